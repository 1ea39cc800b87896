// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/settings/MainOptions.h"

#include "app/settings/Storage.h"
#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PDFLibraries.h"
#include "writers/OFXWriter.h"

#include <cmath>

namespace {

// Reads and writes the program's options, each under its own key in the storage passed to the
// constructor. Nothing read is kept here, so a getter asks the storage again at each call. Setters
// store what they are given, and the getters deal with unusable values: a choice from a list goes
// through SelectEntry, which falls back to the first entry, and the time limit and memory budget
// fall back to a default. The keys below are the names under which values are stored, so renaming
// one cuts it off from what was saved before.
const QString kLanguage = QStringLiteral("language");
const QString kLoadPath = QStringLiteral("loadpath");
const QString kSavePath = QStringLiteral("savepath");
const QString kPayeeMappingHeight = QStringLiteral("PayeeMapping.height");
const QString kCategoryMappingHeight = QStringLiteral("CategoryMapping.height");
const QString kInputDateFormat = QStringLiteral("inputdateformat");
const QString kOutputEncoding = QStringLiteral("ofxoutputencoding");
const QString kDefaultBankID = QStringLiteral("DefaultBankID");
const QString kBankIDList = QStringLiteral("BankIDList");
const QString kBranchNumber = QStringLiteral("BranchNumber");
const QString kDefaultCurrency = QStringLiteral("DefaultCurrency");
const QString kForceCurrency = QStringLiteral("ForceCurrency");
const QString kDeterministicReference = QStringLiteral("deterministicreference");
const QString kMemoPayeeDuplicate = QStringLiteral("memopayeeduplicate");
const QString kAllowEmptyName = QStringLiteral("allowemptyname");
const QString kOFXVersion = QStringLiteral("ofxversion");
const QString kPDFLibrary = QStringLiteral("pdflib");
const QString kSwitchPayeeDescription = QStringLiteral("switchpayeedescription");
const QString kTimeLimit = QStringLiteral("timelimit");
const QString kShowDates = QStringLiteral("showdates");
const QString kOpenAfterSave = QStringLiteral("OpenAfterSave");
const QString kFormTop = QStringLiteral("formtop");
const QString kFormLeft = QStringLiteral("formleft");
const QString kFormWidth = QStringLiteral("formwidth");
const QString kFormHeight = QStringLiteral("formheight");
const QString kMaximized = QStringLiteral("Maximized");
const QString kInstalled = QStringLiteral("installed");
const QString kBatchMemory = QStringLiteral("BatchMemoryMiB");

} // namespace

// No option is read here; the storage is first asked when a getter is called.
TMainOptions::TMainOptions(TStorage& storage) : m_storage(storage)
{
}

// The result 0 means either a match with the first entry or no match at all, so callers can't tell
// an unknown text from the default. In OutputEncodings(), "unicode" gives 1 and "Greek" gives 0.
int TMainOptions::SelectEntry(const QStringList& items, const QString& text)
{
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    }
    return 0;
}

const QStringList& TMainOptions::InputDateFormats()
{
    // The first entry is also the default when nothing usable is stored, so putting another in
    // front changes the default. Choices are stored as text, so the order of the others is free.
    static const QStringList items = {QStringLiteral("M/D/Y"), QStringLiteral("D/M/Y"),
                                      QStringLiteral("Y/M/D")};
    return items;
}

const QStringList& TMainOptions::OutputEncodings()
{
    // "Western" stands first and is therefore what an unknown or missing encoding reads as.
    static const QStringList items = {QStringLiteral("Western"), QStringLiteral("Unicode"),
                                      QStringLiteral("Hebrew"), QStringLiteral("Japanese")};
    return items;
}

const QStringList& TMainOptions::ShowDatesFormats()
{
    // An unknown or missing choice reads as "MM/DD/YYYY", the first entry.
    static const QStringList items = {QStringLiteral("MM/DD/YYYY"), QStringLiteral("DD/MM/YYYY"),
                                      QStringLiteral("YYYY-MM-DD"), QStringLiteral("DD.MM.YYYY")};
    return items;
}

// The position in this list is the target number that OFXVersion returns and SetOFXVersion takes.
QStringList TMainOptions::Targets()
{
    QStringList list;
    TOFXWriter::FillOFXVersions(list);
    return list;
}

QStringList TMainOptions::Currencies()
{
    QStringList list;
    TOFXWriter::FillCurrencies(list);
    return list;
}

// SetPDFLibrary looks up its caption by position in this list, so its order has to agree with the
// indexes of TPDFLibraries::IndexOfCaption.
QStringList TMainOptions::PDFLibraries()
{
    QStringList list;
    TPDFLibraries::FillPDFLibraries(list);
    return list;
}

QString TMainOptions::Choice(const QString& key, const QStringList& items) const
{
    // Returns the list's spelling, not the stored one: a stored "yyyy-mm-dd" comes back as
    // "YYYY-MM-DD" from ShowDatesFormats(). value() gives an empty text for an empty list, where
    // SelectEntry still returns 0.
    return items.value(SelectEntry(items, m_storage.ReadString(key, QString())));
}

// `current` is handed on as the default, so the caller decides the language to use when none is
// stored.
QString TMainOptions::Language(const QString& current) const
{
    return m_storage.ReadString(kLanguage, current);
}

void TMainOptions::SetLanguage(const QString& language)
{
    m_storage.WriteString(kLanguage, language);
}

QString TMainOptions::LoadPath() const
{
    return m_storage.ReadString(kLoadPath, QString());
}

void TMainOptions::SetLoadPath(const QString& path)
{
    m_storage.WriteString(kLoadPath, path);
}

QString TMainOptions::SavePath() const
{
    return m_storage.ReadString(kSavePath, QString());
}

void TMainOptions::SetSavePath(const QString& path)
{
    m_storage.WriteString(kSavePath, path);
}

QString TMainOptions::DefaultBankID(const QString& fieldText) const
{
    // The text of the field serves as the default, so the caller's own value stands until one is
    // saved.
    return m_storage.ReadString(kDefaultBankID, fieldText);
}

void TMainOptions::SetDefaultBankID(const QString& bankID)
{
    m_storage.WriteString(kDefaultBankID, bankID);
}

void TMainOptions::SetBankIDList(const QStringList& list)
{
    m_storage.WriteStringList(kBankIDList, list);
}

QString TMainOptions::BranchNumber(const QString& fieldText) const
{
    return m_storage.ReadString(kBranchNumber, fieldText);
}

void TMainOptions::SetBranchNumber(const QString& branch)
{
    m_storage.WriteString(kBranchNumber, branch);
}

QString TMainOptions::InputDateFormat() const
{
    return Choice(kInputDateFormat, InputDateFormats());
}

void TMainOptions::SetInputDateFormat(const QString& format)
{
    // Stored without a check against the list; InputDateFormat turns a text that isn't in it into
    // the first entry.
    m_storage.WriteString(kInputDateFormat, format);
}

QString TMainOptions::OFXOutputEncoding() const
{
    return Choice(kOutputEncoding, OutputEncodings());
}

void TMainOptions::SetOFXOutputEncoding(const QString& encoding)
{
    m_storage.WriteString(kOutputEncoding, encoding);
}

QString TMainOptions::DefaultCurrency() const
{
    // The default currency is whichever one TOFXWriter::FillCurrencies lists first.
    return Choice(kDefaultCurrency, Currencies());
}

void TMainOptions::SetDefaultCurrency(const QString& currency)
{
    m_storage.WriteString(kDefaultCurrency, currency);
}

int TMainOptions::OFXVersion() const
{
    // The stored text is the caption, not the number, so a saved target is still found if the list
    // is reordered. A caption no longer in the list reads as 0.
    return SelectEntry(Targets(), m_storage.ReadString(kOFXVersion, QString()));
}

void TMainOptions::SetOFXVersion(int target)
{
    // value() gives an empty text for a target outside the list, where at() would require a valid
    // index.
    m_storage.WriteString(kOFXVersion, Targets().value(target));
}

int TMainOptions::PDFLibrary() const
{
    const int index = TPDFLibraries::IndexOfCaption(m_storage.ReadString(kPDFLibrary, QString()));
    // IndexOfCaption reports an unknown caption as a negative number; the first library is used
    // then.
    return index >= 0 ? index : 0;
}

void TMainOptions::SetPDFLibrary(int library)
{
    m_storage.WriteString(kPDFLibrary, PDFLibraries().value(library));
}

double TMainOptions::TimeLimit() const
{
    const double seconds = m_storage.ReadFloat(kTimeLimit, TPDFExtractor::kDefaultTimeLimit);
    // Zero, a negative number and NaN all fail this test and give the default, so callers get a
    // limit above zero as long as the default is one. SetTimeLimit doesn't check, which makes this
    // the only guard.
    return seconds > 0 ? seconds : TPDFExtractor::kDefaultTimeLimit;
}

void TMainOptions::SetTimeLimit(double seconds)
{
    m_storage.WriteFloat(kTimeLimit, seconds);
}

QString TMainOptions::ShowDates() const
{
    return Choice(kShowDates, ShowDatesFormats());
}

void TMainOptions::SetShowDates(const QString& format)
{
    m_storage.WriteString(kShowDates, format);
}

bool TMainOptions::ForceCurrency() const
{
    return m_storage.ReadBoolean(kForceCurrency, false);
}

void TMainOptions::SetForceCurrency(bool value)
{
    m_storage.WriteBoolean(kForceCurrency, value);
}

bool TMainOptions::DeterministicReference() const
{
    return m_storage.ReadBoolean(kDeterministicReference, false);
}

void TMainOptions::SetDeterministicReference(bool value)
{
    m_storage.WriteBoolean(kDeterministicReference, value);
}

bool TMainOptions::OpenAfterSave() const
{
    return m_storage.ReadBoolean(kOpenAfterSave, false);
}

void TMainOptions::SetOpenAfterSave(bool value)
{
    m_storage.WriteBoolean(kOpenAfterSave, value);
}

TRowOptions TMainOptions::RowOptions() const
{
    // A default-made TRowOptions supplies the defaults, so they are set in one place, with the
    // type. Two keys are named unlike their fields: "switchpayeedescription" holds
    // SwitchPayeeAndMemo and "memopayeeduplicate" holds GetMemoFromName.
    const TRowOptions defaults;
    TRowOptions options;
    options.SwitchPayeeAndMemo =
        m_storage.ReadBoolean(kSwitchPayeeDescription, defaults.SwitchPayeeAndMemo);
    options.AllowEmptyName = m_storage.ReadBoolean(kAllowEmptyName, defaults.AllowEmptyName);
    options.GetMemoFromName = m_storage.ReadBoolean(kMemoPayeeDuplicate, defaults.GetMemoFromName);
    return options;
}

// Writes the same three keys that RowOptions reads; a new field needs a line in both, or it
// returns to its default at the next read.
void TMainOptions::SetRowOptions(const TRowOptions& options)
{
    m_storage.WriteBoolean(kSwitchPayeeDescription, options.SwitchPayeeAndMemo);
    m_storage.WriteBoolean(kAllowEmptyName, options.AllowEmptyName);
    m_storage.WriteBoolean(kMemoPayeeDuplicate, options.GetMemoFromName);
}

int TMainOptions::BatchMemoryBudgetMiB(int defaultMiB) const
{
    const int stored = m_storage.ReadInteger(kBatchMemory, defaultMiB);
    // A stored 0 or -5 gives `defaultMiB`, which is itself returned unchecked.
    return stored >= 1 ? stored : defaultMiB;
}

int TMainOptions::PayeeMappingHeight(int designHeight) const
{
    // The stored height is returned as it is, with no limits applied; the design height is only
    // the default.
    return m_storage.ReadInteger(kPayeeMappingHeight, designHeight);
}

void TMainOptions::SetPayeeMappingHeight(int height)
{
    m_storage.WriteInteger(kPayeeMappingHeight, height);
}

int TMainOptions::CategoryMappingHeight(int designHeight) const
{
    return m_storage.ReadInteger(kCategoryMappingHeight, designHeight);
}

void TMainOptions::SetCategoryMappingHeight(int height)
{
    m_storage.WriteInteger(kCategoryMappingHeight, height);
}

TMainOptions::TBounds TMainOptions::FormBounds(const TBounds& design) const
{
    // Each side has its own key and its own default, so a partly stored set is mixed: with only
    // "formwidth" stored as 900, the width is 900 and the other three come from `design`. The
    // order here must follow the members of TBounds.
    return TBounds{m_storage.ReadInteger(kFormTop, design.Top),
                   m_storage.ReadInteger(kFormLeft, design.Left),
                   m_storage.ReadInteger(kFormWidth, design.Width),
                   m_storage.ReadInteger(kFormHeight, design.Height)};
}

void TMainOptions::SetFormBounds(const TBounds& bounds)
{
    m_storage.WriteInteger(kFormTop, bounds.Top);
    m_storage.WriteInteger(kFormLeft, bounds.Left);
    m_storage.WriteInteger(kFormWidth, bounds.Width);
    m_storage.WriteInteger(kFormHeight, bounds.Height);
}

void TMainOptions::SetMaximized(bool maximized)
{
    // Kept apart from the four bounds, so storing this state leaves the saved position and size as
    // they were.
    m_storage.WriteBoolean(kMaximized, maximized);
}

QString TMainOptions::Installed() const
{
    // An empty text means that no first run has been recorded, which is what MarkFirstRun tests.
    return m_storage.ReadString(kInstalled, QString());
}

bool TMainOptions::MarkFirstRun(double today)
{
    if (!Installed().isEmpty())
        return false;
    // Only the whole day is stored: 45000.75 becomes "45000". The text is never empty, so once it
    // is stored, later calls return false and the first date stays.
    m_storage.WriteString(kInstalled, QString::number(static_cast<qint64>(std::floor(today))));
    return true;
}
