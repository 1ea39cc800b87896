// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <string>
#include <vector>

namespace poppler {
class document;
class page;
class text_box;
} // namespace poppler

// What MuPDFFontMaps does for MuPDF, for Poppler, whose public interfaces give neither a font's
// codes nor its map: the fonts whose map may be wrong (simple fonts drawn without their program,
// declaring a standard encoding, carrying a ToUnicode map) are found in the file's own font
// dictionaries, and a second copy of the document is opened with their maps renamed out of the
// way, so that it reads those fonts by their encoding. A font whose text on the first pages reads
// far more plausibly so (ReadsFarBetter) is read from such a copy throughout. Font dictionaries
// kept in compressed object streams are not looked at.
class TPopplerFontMaps {
public:
    TPopplerFontMaps();
    ~TPopplerFontMaps();
    TPopplerFontMaps(const TPopplerFontMaps&) = delete;
    TPopplerFontMaps& operator=(const TPopplerFontMaps&) = delete;

    // Looks at `fileName`, open as `document`, and opens the second copy when it has such fonts.
    void Open(const QString& fileName, const poppler::document& document,
              const std::string& password);
    // The words of page `index` (from 0) of the document, `page`, read from the copy that reads
    // its fonts right.
    std::vector<poppler::text_box> Words(const poppler::page& page, int index) const;

private:
    std::vector<std::string> m_fonts; // the base font names of the fonts read without their maps
    QByteArray m_data;                // the second copy's bytes, which it reads in place
    std::unique_ptr<poppler::document> m_withoutMaps;
};
