// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/MuPDFSeenText.h"

#include <algorithm>
#include <cmath>

// fz_try / fz_catch are setjmp / longjmp, and the device's functions are called from MuPDF's C
// code: everything below holds plain data only.
namespace {

// The colours of marked characters. The text device keeps sRGB values from 0 to 0xFFFFFF and
// reads a character's colour no more once it has placed it.
constexpr int kInvisible = -1;
constexpr int kWhite = -2;

// White, or a grey no reader tells from the paper.
constexpr float kWhiteLevel = 0.98f;

bool IsWhiteRgb(int rgb)
{
    const int level = int(std::ceil(kWhiteLevel * 255));
    return ((rgb >> 16) & 0xFF) >= level && ((rgb >> 8) & 0xFF) >= level && (rgb & 0xFF) >= level;
}

bool IsWhite(fz_context* ctx, fz_colorspace* colorspace, const float* color, fz_color_params params)
{
    if (!colorspace || !color)
        return false;
    float rgb[3] = {0, 0, 0};
    fz_convert_color(ctx, colorspace, color, fz_device_rgb(ctx), rgb, nullptr, params);
    return rgb[0] >= kWhiteLevel && rgb[1] >= kWhiteLevel && rgb[2] >= kWhiteLevel;
}

// Where something is drawn on the page, in the cells of a grid over it: coarse, so that text
// next to a filled band counts as on it and is kept.
constexpr int kCells = 64;

class TCover {
public:
    void Add(const fz_rect& page, const fz_rect& r)
    {
        int x0, y0, x1, y1;
        if (!Cells(page, r, x0, y0, x1, y1))
            return;
        for (int y = y0; y <= y1; ++y)
            std::fill(m_cells[y] + x0, m_cells[y] + x1 + 1, true);
    }

    bool Touches(const fz_rect& page, const fz_rect& r) const
    {
        int x0, y0, x1, y1;
        if (!Cells(page, r, x0, y0, x1, y1))
            return false;
        for (int y = y0; y <= y1; ++y)
            if (std::any_of(m_cells[y] + x0, m_cells[y] + x1 + 1, [](bool c) { return c; }))
                return true;
        return false;
    }

private:
    static int Cell(float v, float low, float high)
    {
        if (!(high > low))
            return 0;
        return std::clamp(int(std::floor((v - low) / (high - low) * kCells)), 0, kCells - 1);
    }

    // The cells `r` covers; false when it lies off the page.
    static bool Cells(const fz_rect& page, const fz_rect& r, int& x0, int& y0, int& x1, int& y1)
    {
        if (!(r.x1 >= page.x0 && r.x0 <= page.x1 && r.y1 >= page.y0 && r.y0 <= page.y1))
            return false;
        x0 = Cell(r.x0, page.x0, page.x1);
        x1 = Cell(r.x1, page.x0, page.x1);
        y0 = Cell(r.y0, page.y0, page.y1);
        y1 = Cell(r.y1, page.y0, page.y1);
        return true;
    }

    bool m_cells[kCells][kCells] = {};
};

// The end of the structured text so far. The text device only appends: to the last line of
// the last block, or in new lines and blocks after it.
struct TTail {
    fz_stext_block* block = nullptr;
    fz_stext_line* line = nullptr;
    fz_stext_char* ch = nullptr;
};

TTail Tail(const fz_stext_page* page)
{
    fz_stext_block* block = page->last_block;
    fz_stext_line* line =
        block && block->type == FZ_STEXT_BLOCK_TEXT ? block->u.t.last_line : nullptr;
    return {block, line, line ? line->last_char : nullptr};
}

// Calls `f` for every character placed after `tail`.
template <class F> void ForEachAfter(const fz_stext_page* page, const TTail& tail, F f)
{
    const auto chars = [&](fz_stext_char* ch) {
        for (; ch; ch = ch->next)
            f(*ch);
    };
    const auto lines = [&](fz_stext_line* line) {
        for (; line; line = line->next)
            chars(line->first_char);
    };
    fz_stext_block* block = page->first_block;
    if (tail.block) {
        if (tail.line) {
            chars(tail.ch ? tail.ch->next : tail.line->first_char);
            lines(tail.line->next);
        } else if (tail.block->type == FZ_STEXT_BLOCK_TEXT) {
            lines(tail.block->u.t.first_line);
        }
        block = tail.block->next;
    }
    for (; block; block = block->next)
        if (block->type == FZ_STEXT_BLOCK_TEXT)
            lines(block->u.t.first_line);
}

fz_rect Box(const fz_stext_char& ch)
{
    return fz_rect_from_quad(ch.quad);
}

// Passes every text call on to the structured-text device and marks the characters it placed;
// notes where colour and images are drawn.
struct TSeenDevice {
    fz_device super;
    fz_device* text;
    fz_stext_page* page;
    fz_rect bounds;
    TCover drawn;  // anything but white: fills, images, shadings
    TCover images; // what a scan's text layer lies over
    // The text filled last and the end before it: a text both filled and stroked reaches the
    // text device once, with the fill.
    const fz_text* lastFill;
    TTail beforeLastFill;
    int seen; // characters but spaces that a reader sees
};

TSeenDevice& Seen(fz_device* dev)
{
    return *reinterpret_cast<TSeenDevice*>(dev);
}

void CountSeen(TSeenDevice& d, fz_stext_char& ch)
{
    if (IsUnseen(ch))
        ch.color = 0;
    if (ch.c != ' ')
        ++d.seen;
}

void FillText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    const TTail tail = Tail(d.page);
    d.text->fill_text(ctx, d.text, text, ctm, colorspace, color, alpha, params);
    d.lastFill = text;
    d.beforeLastFill = tail;
    ForEachAfter(d.page, tail, [&](fz_stext_char& ch) {
        if (alpha <= 0)
            ch.color = kInvisible;
        else if (IsWhiteRgb(ch.color) && !d.drawn.Touches(d.bounds, Box(ch)))
            ch.color = kWhite;
        else
            CountSeen(d, ch);
    });
}

void StrokeText(fz_context* ctx, fz_device* dev, const fz_text* text, const fz_stroke_state* stroke,
                fz_matrix ctm, fz_colorspace* colorspace, const float* color, float alpha,
                fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    // A white fill with a dark outline is seen.
    const TTail tail = text == d.lastFill ? d.beforeLastFill : Tail(d.page);
    d.text->stroke_text(ctx, d.text, text, stroke, ctm, colorspace, color, alpha, params);
    d.lastFill = nullptr;
    ForEachAfter(d.page, tail, [&](fz_stext_char& ch) { CountSeen(d, ch); });
}

// Text that clips what is painted next (a gradient through the letters) counts as seen.
void ClipText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm, fz_rect scissor)
{
    TSeenDevice& d = Seen(dev);
    const TTail tail = Tail(d.page);
    d.text->clip_text(ctx, d.text, text, ctm, scissor);
    d.lastFill = nullptr;
    ForEachAfter(d.page, tail, [&](fz_stext_char& ch) { CountSeen(d, ch); });
}

void ClipStrokeText(fz_context* ctx, fz_device* dev, const fz_text* text,
                    const fz_stroke_state* stroke, fz_matrix ctm, fz_rect scissor)
{
    TSeenDevice& d = Seen(dev);
    const TTail tail = Tail(d.page);
    d.text->clip_stroke_text(ctx, d.text, text, stroke, ctm, scissor);
    d.lastFill = nullptr;
    ForEachAfter(d.page, tail, [&](fz_stext_char& ch) { CountSeen(d, ch); });
}

void IgnoreText(fz_context* ctx, fz_device* dev, const fz_text* text, fz_matrix ctm)
{
    TSeenDevice& d = Seen(dev);
    const TTail tail = Tail(d.page);
    d.text->ignore_text(ctx, d.text, text, ctm);
    d.lastFill = nullptr;
    ForEachAfter(d.page, tail, [](fz_stext_char& ch) { ch.color = kInvisible; });
}

void FillPath(fz_context* ctx, fz_device* dev, const fz_path* path, int, fz_matrix ctm,
              fz_colorspace* colorspace, const float* color, float alpha, fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    if (alpha > 0 && !IsWhite(ctx, colorspace, color, params))
        d.drawn.Add(d.bounds, fz_bound_path(ctx, path, nullptr, ctm));
}

void FillShade(fz_context* ctx, fz_device* dev, fz_shade* shade, fz_matrix ctm, float alpha,
               fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    d.drawn.Add(d.bounds, fz_bound_shade(ctx, shade, ctm));
    if (d.text->fill_shade)
        d.text->fill_shade(ctx, d.text, shade, ctm, alpha, params);
}

void AddImage(TSeenDevice& d, fz_matrix ctm)
{
    const fz_rect area = fz_transform_rect(fz_unit_rect, ctm);
    d.drawn.Add(d.bounds, area);
    d.images.Add(d.bounds, area);
}

void FillImage(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm, float alpha,
               fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    AddImage(d, ctm);
    if (d.text->fill_image)
        d.text->fill_image(ctx, d.text, image, ctm, alpha, params);
}

// A black-and-white scan is often a mask painted in one colour.
void FillImageMask(fz_context* ctx, fz_device* dev, fz_image* image, fz_matrix ctm,
                   fz_colorspace* colorspace, const float* color, float alpha,
                   fz_color_params params)
{
    TSeenDevice& d = Seen(dev);
    AddImage(d, ctm);
    if (d.text->fill_image_mask)
        d.text->fill_image_mask(ctx, d.text, image, ctm, colorspace, color, alpha, params);
}

// A scan's text layer lies over its image, drawn before or after it; a page whose text is all
// unseen keeps it: that text is all there is.
void KeepWhatIsThere(const TSeenDevice& d)
{
    ForEachAfter(d.page, TTail{}, [&](fz_stext_char& ch) {
        if (IsUnseen(ch) &&
            (d.seen == 0 || (ch.color == kInvisible && d.images.Touches(d.bounds, Box(ch)))))
            ch.color = 0;
    });
}

TSeenDevice* NewSeenDevice(fz_context* ctx, fz_device* text, fz_stext_page* page,
                           const fz_rect& bounds)
{
    auto* d = fz_new_derived_device(ctx, TSeenDevice);
    d->super.hints = text->hints;
    d->super.fill_text = FillText;
    d->super.stroke_text = StrokeText;
    d->super.clip_text = ClipText;
    d->super.clip_stroke_text = ClipStrokeText;
    d->super.ignore_text = IgnoreText;
    d->super.fill_path = FillPath;
    d->super.fill_shade = FillShade;
    d->super.fill_image = FillImage;
    d->super.fill_image_mask = FillImageMask;
    d->text = text;
    d->page = page;
    d->bounds = bounds;
    return d;
}

} // namespace

fz_stext_page* NewSeenTextPage(fz_context* ctx, fz_page* page, const fz_stext_options& options,
                               fz_cookie* cookie)
{
    fz_stext_options clipped = options;
    clipped.flags |= FZ_STEXT_MEDIABOX_CLIP;
    const fz_rect bounds = fz_bound_page(ctx, page);
    fz_stext_page* text = fz_new_stext_page(ctx, bounds);
    fz_device* inner = nullptr;
    TSeenDevice* device = nullptr;
    fz_var(inner);
    fz_var(device);
    fz_try(ctx)
    {
        inner = fz_new_stext_device(ctx, text, &clipped);
        device = NewSeenDevice(ctx, inner, text, bounds);
        fz_run_page_contents(ctx, page, &device->super, fz_identity, cookie);
        fz_close_device(ctx, &device->super);
        fz_close_device(ctx, inner);
        KeepWhatIsThere(*device);
    }
    fz_always(ctx)
    {
        fz_drop_device(ctx, device ? &device->super : nullptr);
        fz_drop_device(ctx, inner);
    }
    fz_catch(ctx)
    {
        fz_drop_stext_page(ctx, text);
        fz_rethrow(ctx);
    }
    return text;
}

bool IsUnseen(const fz_stext_char& ch)
{
    return ch.color == kInvisible || ch.color == kWhite;
}
