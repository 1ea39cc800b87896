// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/MuPDFFontMaps.h"

#include "pdf/extract/FontMapCheck.h"

#include <QString>

#include <cstring>
#include <memory>
#include <vector>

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

// A simple font drawn without its program, not a symbol font, with a standard encoding declared
// and a ToUnicode map: its codes as both read them. False for every other font.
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
        const int flags = pdf_dict_get_int(ctx, descriptor, PDF_NAME(Flags));
        const bool simple = pdf_name_eq(ctx, subtype, PDF_NAME(Type1)) ||
                            pdf_name_eq(ctx, subtype, PDF_NAME(TrueType)) ||
                            pdf_name_eq(ctx, subtype, PDF_NAME(MMType1));
        const bool embedded = pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile)) ||
                              pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile2)) ||
                              pdf_dict_get(ctx, descriptor, PDF_NAME(FontFile3));
        // Symbolic and not nonsymbolic: its codes name no letters whatever the encoding says.
        const bool symbolic = (flags & 4) != 0 && (flags & 32) == 0;
        const char* baseFont = pdf_dict_get_name(ctx, font, PDF_NAME(BaseFont));
        const bool symbolFont =
            baseFont && (!strcmp(baseFont, "Symbol") || !strcmp(baseFont, "ZapfDingbats"));
        if (simple && !embedded && !symbolic && !symbolFont &&
            IsStandardEncoding(pdf_to_name(ctx, base)) && pdf_is_stream(ctx, toUnicode)) {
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
        std::vector<TCodeReading> readings(256);
        for (int code = 0; code < 256; ++code)
            readings[size_t(code)] = {Text(&codes->encoding[code], 1),
                                      Text(codes->map[code], codes->mapLength[code])};
        if (IsPlainlyWrongMap(readings))
            DropMap(ctx, list.fonts[i]);
    }
}
