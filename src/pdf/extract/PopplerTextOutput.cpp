/*
 * Decides, for characters drawn in simple fonts, whether the text handed on to TextOutputDev is
 * the one Poppler supplies or the one the font's encoding names. drawChar asks ReadByEncoding the
 * first time it meets a font and keeps the answer in m_byEncoding, so the costly look at the
 * dictionary and the map is not repeated for each character. ReadByEncoding sets both readings of
 * all 256 codes side by side and leaves the verdict to IsPlainlyWrongMap.
 */
#include "pdf/extract/PopplerTextOutput.h"

#include "pdf/extract/FontMapCheck.h"
#include "pdf/extract/ToUnicodeMap.h"

#include <QString>

#include <GfxFont.h>
#include <GfxState.h>
#include <GlobalParams.h>
#include <XRef.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The font descriptor's flag of a font whose glyphs are letters.
constexpr int kNonsymbolic = 1 << 5;

// Zero code points are left out, so a code without a glyph name gives an empty text and not a NUL
// character.
QString Text(const Unicode* codePoints, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        if (codePoints[i] > 0)
            text += QString::fromUcs4(reinterpret_cast<const char32_t*>(&codePoints[i]), 1);
    return text;
}

bool IsStandardEncoding(const Object& name)
{
    return name.isName("WinAnsiEncoding") || name.isName("MacRomanEncoding") ||
           name.isName("StandardEncoding");
}

// The font's ToUnicode map alone, as it is written in the file; empty when it has none.
std::vector<QString> MapOf(const Dict& font)
{
    Object stream = font.lookup("ToUnicode");
    if (!stream.isStream())
        return {};
    std::string text;
    stream.getStream()->fillString(text);
    stream.getStream()->close();
    return ReadSimpleFontMap(QByteArray::fromStdString(text));
}

// What the encoding's glyph name for `code` reads as; 0 for none.
Unicode ByName(Gfx8BitFont& font, CharCode code)
{
    const char* name = font.getEncoding()[code];
    return name ? globalParams->mapNameToUnicodeText(name) : 0;
}

} // namespace

TPopplerTextOutput::TPopplerTextOutput(XRef* xref)
    : TextOutputDev(nullptr, false, 0, false, false), m_xref(xref)
{
}

bool TPopplerTextOutput::ReadByEncoding(Gfx8BitFont& font)
{
    Ref embedded;
    const std::string name = font.getName().value_or(std::string());
    // Symbolic and not nonsymbolic: its codes name no letters whatever the encoding says.
    const bool symbolic = (font.isSymbolic() && (font.getFlags() & kNonsymbolic) == 0) ||
                          name == "Symbol" || name == "ZapfDingbats";
    // The tests that need only the loaded font come first; the file's objects are fetched just for
    // fonts that pass them.
    if ((font.getType() != fontType1 && font.getType() != fontTrueType) ||
        font.getEmbeddedFontID(&embedded) || !font.hasToUnicodeCMap() || symbolic)
        return false;
    const Object dictionary = m_xref->fetch(*font.getID());
    if (!dictionary.isDict())
        return false;
    // The entry is either a name or a dictionary holding the name as BaseEncoding. A dictionary
    // without one fails the test, and the font keeps its map.
    const Object encoding = dictionary.dictLookup("Encoding");
    if (!IsStandardEncoding(encoding.isDict() ? encoding.dictLookup("BaseEncoding")
                                              : encoding.copy()))
        return false;
    const std::vector<QString> map = MapOf(*dictionary.getDict());
    // Empty means that there is no ToUnicode stream. A stream, however damaged, gives 256 texts,
    // which keeps map[code] below in range.
    if (map.empty())
        return false;
    std::vector<TCodeReading> readings(256);
    for (CharCode code = 0; code < 256; ++code) {
        const Unicode byName = ByName(font, code);
        readings[code] = {Text(&byName, 1), map[code]};
    }
    return IsPlainlyWrongMap(readings);
}

void TPopplerTextOutput::drawChar(GfxState* state, double x, double y, double dx, double dy,
                                  double originX, double originY, CharCode c, int nBytes,
                                  const Unicode* u, int uLen)
{
    GfxFont* font = state->getFont().get();
    // Only an 8-bit font has the table of 256 glyph names that ByName indexes, so both tests must
    // hold before the cast and the look-up.
    if (font && !font->isCIDFont() && c < 256) {
        auto& simple = static_cast<Gfx8BitFont&>(*font);
        auto known = m_byEncoding.find(&simple);
        if (known == m_byEncoding.end())
            known = m_byEncoding.emplace(&simple, ReadByEncoding(simple)).first;
        // 0 also stands for a code the encoding has no text for: such a character falls through to
        // Poppler's own text, even in a font read by its encoding.
        const Unicode byName = known->second ? ByName(simple, c) : 0;
        if (byName) {
            TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, &byName, 1);
            return;
        }
    }
    TextOutputDev::drawChar(state, x, y, dx, dy, originX, originY, c, nBytes, u, uLen);
}
