#pragma once

#include <TextOutputDev.h>

#include <map>

class Gfx8BitFont;
class XRef;

// Poppler's text output, except that a font drawn without an embedded program whose ToUnicode map
// is plainly wrong (IsPlainlyWrongMap) is read by its declared encoding.
class TPopplerTextOutput : public TextOutputDev {
public:
    // `xref`: the document's, to look at its fonts' dictionaries.
    explicit TPopplerTextOutput(XRef* xref);

    void drawChar(GfxState* state, double x, double y, double dx, double dy, double originX,
                  double originY, CharCode c, int nBytes, const Unicode* u, int uLen) override;

private:
    bool ReadByEncoding(Gfx8BitFont& font);

    XRef* m_xref;
    std::map<const Gfx8BitFont*, bool> m_byEncoding; // the simple fonts of the page seen so far
};
