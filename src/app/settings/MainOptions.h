// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/settings/RowOptions.h"

#include <QString>
#include <QStringList>

class TStorage;

// The options of the main window as the application storage keeps them, one typed accessor per
// key with the default the window starts from. The window reads them when it is created and
// writes them when it closes; the quiet command line reads the same ones. Options chosen from a
// list are read as the list entry with the stored text (ignoring letter case), or the first
// entry when the stored text is not in the list.
class TMainOptions {
public:
    explicit TMainOptions(TStorage& storage);

    // The entry of `items` equal to `text` ignoring case; 0 when there is none.
    static int SelectEntry(const QStringList& items, const QString& text);

    static const QStringList& InputDateFormats(); // "M/D/Y", "D/M/Y", "Y/M/D"
    static const QStringList& OutputEncodings();  // "Western", "Unicode", "Hebrew", "Japanese"
    static const QStringList& ShowDatesFormats(); // "MM/DD/YYYY", "DD/MM/YYYY", ...
    static QStringList Targets();                 // the writer's target list
    static QStringList Currencies();              // the writer's currency list
    static QStringList PDFLibraries();

    // --- texts; the default is what the window shows before reading
    QString Language(const QString& current) const;
    void SetLanguage(const QString& language);
    QString LoadPath() const;
    void SetLoadPath(const QString& path);
    QString SavePath() const;
    void SetSavePath(const QString& path);
    QString DefaultBankID(const QString& fieldText) const;
    void SetDefaultBankID(const QString& bankID);
    // Written for the bank id field's drop-down; never read back.
    void SetBankIDList(const QStringList& list);
    QString BranchNumber(const QString& fieldText) const;
    void SetBranchNumber(const QString& branch);

    // --- choices from a list
    QString InputDateFormat() const;
    void SetInputDateFormat(const QString& format);
    QString OFXOutputEncoding() const;
    void SetOFXOutputEncoding(const QString& encoding);
    QString DefaultCurrency() const;
    void SetDefaultCurrency(const QString& currency);
    // The target's index in Targets(), stored by name.
    int OFXVersion() const;
    void SetOFXVersion(int target);
    // The library's index in PDFLibraries(); the older names "Foxit" and "PDFium" still select.
    int PDFLibrary() const;
    void SetPDFLibrary(int library);
    // The longest a PDF library may take over one file, in seconds; above 0.
    double TimeLimit() const;
    void SetTimeLimit(double seconds);
    QString ShowDates() const;
    void SetShowDates(const QString& format);

    // --- check boxes
    bool ForceCurrency() const;
    void SetForceCurrency(bool value);
    bool DeterministicReference() const;
    void SetDeterministicReference(bool value);
    bool OpenAfterSave() const;
    void SetOpenAfterSave(bool value);
    // "Switch Payee and Memo", "Allow empty name" and "Get Memo from Name" (checked by default).
    TRowOptions RowOptions() const;
    void SetRowOptions(const TRowOptions& options);

    // --- conversions of a folder
    // What the conversions running side by side may take in memory, in MiB: a whole number
    // from 1 stored by hand (the window has no field for it), else `defaultMiB`.
    int BatchMemoryBudgetMiB(int defaultMiB) const;

    // --- window
    int PayeeMappingHeight(int designHeight) const;
    void SetPayeeMappingHeight(int height);
    int CategoryMappingHeight(int designHeight) const;
    void SetCategoryMappingHeight(int height);
    struct TBounds {
        int Top = 0;
        int Left = 0;
        int Width = 0;
        int Height = 0;
    };
    TBounds FormBounds(const TBounds& design) const;
    void SetFormBounds(const TBounds& bounds);
    // Written at closing; never read back.
    void SetMaximized(bool maximized);

    // --- first run
    // The day of the first start as a whole day number text; empty before it.
    QString Installed() const;
    // On the first start (no "installed" yet) stores `today` as the day of the first start and
    // returns true; later starts return false.
    bool MarkFirstRun(double today);

private:
    QString Choice(const QString& key, const QStringList& items) const;

    TStorage& m_storage;
};
