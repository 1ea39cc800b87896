// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/MuPDFFontMaps.h"

#include "pdf/extract/FontMapCheck.h"

#include <QString>

#include <cstring>
#include <memory>

extern "C" {
#include <mupdf/fitz.h>
#include <mupdf/pdf.h>
}

// fz_try / fz_catch are setjmp / longjmp: the functions that use them hold plain data only.
namespace {

// Form XObjects inside form XObjects this deep still have their fonts looked at.
constexpr int kFormDepth = 4;
constexpr int kMaxFonts = 256;

struct TFontList {
    pdf_obj* fonts[kMaxFonts];
    int count = 0;
};

void AddFont(TFontList& list, pdf_obj* font)
{
    for (int i = 0; i < list.count; ++i)
        if (list.fonts[i] == font)
            return;
    if (list.count < kMaxFonts)
        list.fonts[list.count++] = font;
}

// The fonts of `resources` and of the forms it draws.
void CollectFonts(fz_context* ctx, pdf_obj* resources, int depth, TFontList& list)
{
    fz_try(ctx)
    {
        pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
        for (int i = 0; i < pdf_dict_len(ctx, fonts); ++i)
            AddFont(list, pdf_dict_get_val(ctx, fonts, i));
        pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
        for (int i = 0; depth < kFormDepth && i < pdf_dict_len(ctx, xobjects); ++i) {
            pdf_obj* xobject = pdf_dict_get_val(ctx, xobjects, i);
            if (pdf_name_eq(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Subtype)), PDF_NAME(Form)))
                CollectFonts(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Resources)), depth + 1, list);
        }
    }
    fz_catch(ctx)
    {
    }
}

bool CollectPageFonts(fz_context* ctx, pdf_document* pdf, int number, TFontList& list)
{
    bool found = true;
    fz_var(found);
    fz_try(ctx)
    {
        pdf_obj* page = pdf_lookup_page_obj(ctx, pdf, number);
        CollectFonts(ctx, pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources)), 0, list);
    }
    fz_catch(ctx) found = false;
    return found;
}

// A code's readings as code points: the one its encoding's glyph name gives (0 for none) and the
// one its ToUnicode map gives.
struct TFontCodes {
    int encoding[256];
    int map[256][PDF_MRANGE_CAP];
    int mapLength[256];
};

bool IsStandardEncoding(const char* name)
{
    return !strcmp(name, "WinAnsiEncoding") || !strcmp(name, "MacRomanEncoding") ||
           !strcmp(name, "StandardEncoding");
}

// A simple font drawn without its program, not the Symbol or Dingbats font, with a standard
// encoding declared and a ToUnicode map: its codes as both read them. Its symbolic flag is not
// asked: writers flag text fonts so too, and a font drawn without its program shows the glyphs
// of its encoding either way. False for every other font.
bool ReadFontCodes(fz_context* ctx, pdf_document* pdf, pdf_obj* font, TFontCodes& codes)
{
    bool read = false;
    pdf_cmap* cmap = nullptr;
    fz_var(read);
    fz_var(cmap);
    fz_try(ctx)
    {
        pdf_obj* subtype = pdf_dict_get(ctx, font, PDF_NAME(Subtype));
        pdf_obj* descriptor = pdf_dict_get(ctx, font, PDF_NAME(FontDescriptor));
        pdf_obj* encoding = pdf_dict_get(ctx, font, PDF_NAME(Encoding));
        pdf_obj* base = pdf_is_dict(ctx, encoding)
                            ? pdf_dict_get(ctx, encoding, PDF_NAME(BaseEncoding))
                            : encoding;
        pdf_obj* toUnicode = pdf_dict_get(ctx, font, PDF_NAME(ToUnicode));
        const bool simple = pdf_name_eq(ctx, subtype, PDF_NAME(TrueType)) ||
                            pdf_name_eq(ctx, subtype, PDF_NAME(Type1)) ||
                            pdf_name_eq(ctx, subtype, PDF_NAME(MMType1));
        const bool embedded = pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile)) ||
                              pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile2)) ||
                              pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile3));
        const char* baseFont = pdf_dict_get_name(ctx, font, PDF_NAME(BaseFont));
        const bool symbolFont =
            baseFont && (!strcmp(baseFont, "Symbol") || !strcmp(baseFont, "ZapfDingbats"));
        if (simple && !embedded && !symbolFont && IsStandardEncoding(pdf_to_name(ctx, base)) &&
            pdf_is_stream(ctx, toUnicode)) {
            const char* names[256];
            pdf_load_encoding(names, pdf_to_name(ctx, base));
            pdf_obj* differences = pdf_dict_get(ctx, encoding, PDF_NAME(Differences));
            int code = 0;
            for (int i = 0; i < pdf_array_len(ctx, differences); ++i) {
                pdf_obj* item = pdf_array_get(ctx, differences, i);
                if (pdf_is_int(ctx, item))
                    code = pdf_to_int(ctx, item);
                else if (pdf_is_name(ctx, item) && code >= 0 && code < 256)
                    names[code++] = pdf_to_name(ctx, item);
            }
            cmap = pdf_load_embedded_cmap(ctx, pdf, toUnicode);
            for (code = 0; code < 256; ++code) {
                codes.encoding[code] = names[code] ? fz_unicode_from_glyph_name(names[code]) : 0;
                codes.mapLength[code] = pdf_lookup_cmap_full(cmap, unsigned(code), codes.map[code]);
            }
            read = true;
        }
    }
    fz_always(ctx) pdf_drop_cmap(ctx, cmap);
    fz_catch(ctx) read = false;
    return read;
}

// The codes a font shows on a page, a blank (kBlank) after each showing operator; enough of them
// to judge its text by.
constexpr int kMaxDrawn = 4096;
constexpr int kBlank = 256;

struct TDrawnCodes {
    short codes[kMaxDrawn];
    int count = 0;
};

bool IsWhite(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == 0;
}

// Past an inline image's data, up to the "EI" that ends it.
void SkipImageData(fz_context* ctx, fz_stream* stm)
{
    int before = ' ', previous = ' ', last = ' ';
    for (;;) {
        const int c = fz_read_byte(ctx, stm);
        if (c == EOF || (IsWhite(before) && previous == 'E' && last == 'I' && IsWhite(c)))
            return;
        before = previous;
        previous = last;
        last = c;
    }
}

bool ShowsText(const char* op)
{
    return !strcmp(op, "Tj") || !strcmp(op, "TJ") || !strcmp(op, "'") || !strcmp(op, "\"");
}

// The codes `font` shows in the content stream `contents` drawn with `resources`. The strings of
// an operator that shows none (a marked-content property) are not taken.
void ReadDrawnCodes(fz_context* ctx, pdf_document* pdf, pdf_obj* contents, pdf_obj* resources,
                    pdf_obj* font, TDrawnCodes& drawn)
{
    fz_stream* stm = nullptr;
    pdf_lexbuf buf;
    pdf_lexbuf_init(ctx, &buf, PDF_LEXBUF_SMALL);
    fz_var(stm);
    fz_try(ctx)
    {
        pdf_obj* fonts = pdf_dict_get(ctx, resources, PDF_NAME(Font));
        pdf_obj* named = nullptr;
        bool selected = false;
        int shown = drawn.count;
        stm = pdf_open_contents_stream(ctx, pdf, contents);
        for (pdf_token token = pdf_lex(ctx, stm, &buf);
             token != PDF_TOK_EOF && token != PDF_TOK_ERROR && drawn.count < kMaxDrawn;
             token = pdf_lex(ctx, stm, &buf)) {
            if (token == PDF_TOK_NAME) {
                named = pdf_resolve_indirect(ctx, pdf_dict_gets(ctx, fonts, buf.scratch));
            } else if (token == PDF_TOK_STRING && selected) {
                for (size_t i = 0; i < buf.len && drawn.count < kMaxDrawn; ++i)
                    drawn.codes[drawn.count++] = short(static_cast<unsigned char>(buf.scratch[i]));
            } else if (token == PDF_TOK_KEYWORD) {
                if (ShowsText(buf.scratch) && drawn.count < kMaxDrawn)
                    drawn.codes[drawn.count++] = kBlank;
                else
                    drawn.count = shown;
                shown = drawn.count;
                if (!strcmp(buf.scratch, "Tf"))
                    selected = named && named == pdf_resolve_indirect(ctx, font);
                else if (!strcmp(buf.scratch, "ID"))
                    SkipImageData(ctx, stm);
            }
        }
    }
    fz_always(ctx)
    {
        fz_drop_stream(ctx, stm);
        pdf_lexbuf_fin(ctx, &buf);
    }
    fz_catch(ctx)
    {
    }
}

// The codes `font` shows in `resources`' forms, and theirs.
void ReadFormCodes(fz_context* ctx, pdf_document* pdf, pdf_obj* resources, int depth, pdf_obj* font,
                   TDrawnCodes& drawn)
{
    fz_try(ctx)
    {
        pdf_obj* xobjects = pdf_dict_get(ctx, resources, PDF_NAME(XObject));
        for (int i = 0; depth < kFormDepth && i < pdf_dict_len(ctx, xobjects); ++i) {
            pdf_obj* xobject = pdf_dict_get_val(ctx, xobjects, i);
            if (!pdf_name_eq(ctx, pdf_dict_get(ctx, xobject, PDF_NAME(Subtype)), PDF_NAME(Form)))
                continue;
            pdf_obj* own = pdf_dict_get(ctx, xobject, PDF_NAME(Resources));
            ReadDrawnCodes(ctx, pdf, xobject, own, font, drawn);
            ReadFormCodes(ctx, pdf, own, depth + 1, font, drawn);
        }
    }
    fz_catch(ctx)
    {
    }
}

void ReadPageCodes(fz_context* ctx, pdf_document* pdf, int number, pdf_obj* font,
                   TDrawnCodes& drawn)
{
    fz_try(ctx)
    {
        pdf_obj* page = pdf_lookup_page_obj(ctx, pdf, number);
        pdf_obj* resources = pdf_dict_get_inheritable(ctx, page, PDF_NAME(Resources));
        ReadDrawnCodes(ctx, pdf, pdf_dict_get(ctx, page, PDF_NAME(Contents)), resources, font,
                       drawn);
        ReadFormCodes(ctx, pdf, resources, 0, font, drawn);
    }
    fz_catch(ctx)
    {
    }
}

void DropMap(fz_context* ctx, pdf_obj* font)
{
    fz_try(ctx) pdf_dict_del(ctx, font, PDF_NAME(ToUnicode));
    fz_catch(ctx)
    {
    }
}

QString Text(const int* codePoints, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        if (codePoints[i] > 0)
            text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoints[i]), 1);
    return text;
}

} // namespace

void PassOverWrongFontMaps(fz_context* ctx, fz_document* doc, int number)
{
    pdf_document* pdf = pdf_specifics(ctx, doc);
    if (!pdf)
        return;
    TFontList list;
    if (!CollectPageFonts(ctx, pdf, number, list))
        return;
    for (int i = 0; i < list.count; ++i) {
        auto codes = std::make_unique<TFontCodes>();
        if (!ReadFontCodes(ctx, pdf, list.fonts[i], *codes))
            continue;
        auto drawn = std::make_unique<TDrawnCodes>();
        ReadPageCodes(ctx, pdf, number, list.fonts[i], *drawn);
        QString byEncoding;
        QString byMap;
        for (int k = 0; k < drawn->count; ++k) {
            const int code = drawn->codes[k];
            byEncoding += code == kBlank ? QStringLiteral(" ") : Text(&codes->encoding[code], 1);
            byMap += code == kBlank ? QStringLiteral(" ")
                                    : Text(codes->map[code], codes->mapLength[code]);
        }
        if (ReadsFarBetter(byEncoding, byMap))
            DropMap(ctx, list.fonts[i]);
    }
}
