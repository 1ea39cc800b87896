// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pdf/extract/PopplerFontMaps.h"

#include "pdf/extract/FontMapCheck.h"

#include <QFile>
#include <QRegularExpression>

#include <poppler-document.h>
#include <poppler-font.h>
#include <poppler-page.h>

#include <algorithm>

namespace {

const QByteArray kMapKey = "/ToUnicode";
// The same length, so that every offset of the file stays where it was: Poppler ignores the key.
const QByteArray kRenamedKey = "/ToUnicodX";

// A font dictionary is a few kilobytes at most; a key found in a larger object is in a stream.
constexpr qsizetype kLargestFont = qsizetype(64) << 10;

// The dictionary text of the object holding `at`, or nothing when `at` lies outside an object.
QByteArray EnclosingObject(const QByteArray& data, qsizetype at)
{
    const qsizetype start = data.lastIndexOf(" obj", at);
    const qsizetype end = data.indexOf("endobj", at);
    if (start < 0 || end < 0 || data.lastIndexOf("endobj", at) > start ||
        end - start > kLargestFont)
        return {};
    return data.mid(start, end - start);
}

// The base font name of a simple font dictionary declaring a standard encoding, or nothing.
std::string CandidateName(const QByteArray& object)
{
    static const QRegularExpression simple(
        QStringLiteral(R"(/Subtype\s*/(TrueType|Type1|MMType1)\b)"));
    static const QRegularExpression encoding(
        QStringLiteral(R"(/(Base)?Encoding\s*/(WinAnsi|MacRoman|Standard)Encoding\b)"));
    static const QRegularExpression baseFont(QStringLiteral(R"(/BaseFont\s*/([A-Za-z0-9+_.,-]+))"));
    const QString text = QString::fromLatin1(object);
    const QRegularExpressionMatch name = baseFont.match(text);
    if (!simple.match(text).hasMatch() || !encoding.match(text).hasMatch() || !name.hasMatch() ||
        text.contains(QStringLiteral("/DescendantFonts")))
        return {};
    const QString font = name.captured(1);
    if (font == QStringLiteral("Symbol") || font == QStringLiteral("ZapfDingbats"))
        return {};
    return font.toStdString();
}

QString ToQString(const poppler::ustring& text)
{
    return QString(reinterpret_cast<const QChar*>(text.data()), qsizetype(text.size()));
}

// The text of `font`'s words, a blank between words.
QString FontText(const std::vector<poppler::text_box>& words, const std::string& font)
{
    QString text;
    for (const poppler::text_box& word : words) {
        const QString value = ToQString(word.text());
        bool any = false;
        for (qsizetype i = 0; i < value.size(); ++i) {
            if (word.get_font_name(int(i)) == font) {
                text += value[i];
                any = true;
            }
        }
        if (any)
            text += u' ';
    }
    return text;
}

// The pages whose text a font is judged by: a statement's first pages show its fonts' text.
constexpr int kJudgedPages = 4;

struct TMapKey {
    qsizetype at;
    std::string font;
};

// `data` with the map keys of `fonts` renamed.
QByteArray WithoutMaps(QByteArray data, const std::vector<TMapKey>& keys,
                       const std::vector<std::string>& fonts)
{
    for (const TMapKey& key : keys)
        if (std::find(fonts.begin(), fonts.end(), key.font) != fonts.end())
            data.replace(key.at, kRenamedKey.size(), kRenamedKey);
    return data;
}

std::unique_ptr<poppler::document> Load(const QByteArray& data, const std::string& password)
{
    return std::unique_ptr<poppler::document>(poppler::document::load_from_raw_data(
        data.constData(), int(data.size()), password, password));
}

} // namespace

TPopplerFontMaps::TPopplerFontMaps() = default;
TPopplerFontMaps::~TPopplerFontMaps() = default;

void TPopplerFontMaps::Open(const QString& fileName, const poppler::document& document,
                            const std::string& password)
{
    m_fonts.clear();
    m_withoutMaps.reset();
    m_data.clear();
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QByteArray data = file.readAll();
    std::vector<TMapKey> keys;
    std::vector<std::string> fonts;
    for (qsizetype at = data.indexOf(kMapKey); at >= 0; at = data.indexOf(kMapKey, at + 1)) {
        const std::string name = CandidateName(EnclosingObject(data, at));
        if (name.empty())
            continue;
        keys.push_back({at, name});
        if (std::find(fonts.begin(), fonts.end(), name) == fonts.end())
            fonts.push_back(name);
    }
    if (fonts.empty())
        return;
    // A font of the name drawn with its program anywhere in the file keeps its map.
    for (const poppler::font_info& font : document.fonts())
        if (font.is_embedded())
            fonts.erase(std::remove(fonts.begin(), fonts.end(), font.name()), fonts.end());
    if (fonts.empty())
        return;
    // Each font is judged by its text on the first pages, read with and without the maps, and
    // keeps its verdict for the whole document.
    QByteArray trial = WithoutMaps(data, keys, fonts);
    std::unique_ptr<poppler::document> unmapped = Load(trial, password);
    if (!unmapped)
        return;
    std::vector<QString> byEncoding(fonts.size());
    std::vector<QString> byMap(fonts.size());
    for (int index = 0; index < std::min(document.pages(), kJudgedPages); ++index) {
        const std::unique_ptr<poppler::page> mapped(document.create_page(index));
        const std::unique_ptr<poppler::page> other(unmapped->create_page(index));
        if (!mapped || !other)
            continue;
        const auto mappedWords = mapped->text_list(poppler::page::text_list_include_font);
        const auto otherWords = other->text_list(poppler::page::text_list_include_font);
        for (size_t f = 0; f < fonts.size(); ++f) {
            byMap[f] += FontText(mappedWords, fonts[f]);
            byEncoding[f] += FontText(otherWords, fonts[f]);
        }
    }
    for (size_t f = 0; f < fonts.size(); ++f)
        if (ReadsFarBetter(byEncoding[f], byMap[f]))
            m_fonts.push_back(fonts[f]);
    if (m_fonts.empty())
        return;
    if (m_fonts.size() == fonts.size()) {
        m_data = std::move(trial);
        m_withoutMaps = std::move(unmapped);
    } else {
        m_data = WithoutMaps(data, keys, m_fonts);
        m_withoutMaps = Load(m_data, password);
    }
}

std::vector<poppler::text_box> TPopplerFontMaps::Words(const poppler::page& page, int index) const
{
    // The copy differs only in the fonts judged wrong: a page without them reads the same.
    const std::unique_ptr<poppler::page> other(m_withoutMaps ? m_withoutMaps->create_page(index)
                                                             : nullptr);
    return other ? other->text_list() : page.text_list();
}
