// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "pdf/Page.h"
#include "pdf/extract/ReadLimit.h"

#include <QString>

#include <functional>

// Handed each element for a visual trace of the recognition; extraction itself never calls it.
using TPDFVisualParseCallback = std::function<void(TTextElement*)>;
// Asks the user for the password of a protected PDF: `prompt` is the question to show; false
// when the user cancelled.
using TPDFPasswordCallback = std::function<bool(const QString& prompt, QString& password)>;

// PDF points to page units: this exact decimal, not 25/6, so that positions match to the unit.
constexpr double kPageUnitScale = 4.1666666;

// How far text may lean and still be read along the page's lines: the left edge of upright
// text per unit of its height, or a baseline per unit of its length. A synthetic italic leans by
// a fifth to a quarter, a skewed scan's text layer far less; text turned by more than some 17
// degrees is rotated text, which both back-ends pass over.
constexpr double kSteepestLean = 0.3;

// Nearest integer, ties to even.
int RoundHalfEven(double value);
// The fraction dropped.
int Trunc(double value);

// Turns a PDF file into pages of positioned text. A back-end fills each page's raw pieces
// (Chars); the shared post-pass groups them into lines and merges them into words and phrases.
class TPDFExtractor {
public:
    virtual ~TPDFExtractor() = default;

    // The library that reads the file, as the choice list names it.
    virtual QString LibraryName() const = 0;
    // The other library of the choice list, which a message may suggest for a file this one
    // cannot read in time.
    void SetAlternative(const QString& library) { m_alternative = library; }

    // Parse, then PostParse. The elements read their dates in `dates`.
    void Process(const QString& fileName, TPageList& pages, TDateContext& dates,
                 const TPDFVisualParseCallback& visualparsecallback = {});
    // Appends one page per PDF page (numbered from 1) with its raw pieces. A file that cannot be
    // read adds no pages; LastError() then says why (nothing for a missing file).
    virtual void Parse(const QString& fileName, TPageList& pages, TDateContext& dates,
                       const TPDFVisualParseCallback& visualparsecallback);
    // Fills Lines and Texts of every page from its Chars.
    void PostParse(TPageList& pages, const TPDFVisualParseCallback& visualparsecallback);

    void SetPasswordCallback(TPDFPasswordCallback callback)
    {
        m_passwordCallback = std::move(callback);
    }
    // The longest a library may take over one file, in seconds (none when not above 0, as
    // before it is set), and what says that the reader was told to stop (asked from other
    // threads too). A file that takes longer, or is stopped, gives no pages and says why. A
    // conversion gives files kDefaultTimeLimit unless the user chose another limit.
    static constexpr double kDefaultTimeLimit = 60;
    void SetTimeLimit(double seconds, std::function<bool()> stopRequested = {})
    {
        m_timeLimit = seconds;
        m_stopRequested = std::move(stopRequested);
    }
    // True, with the last error saying why, once the limit of the last Process has expired: the
    // recognition of its pages keeps to it too.
    bool CheckLimit();
    // Why the last Parse gave no pages, or an empty text.
    const QString& LastError() const { return m_lastError; }

    // Limits no bank statement comes near: a file that passes one is refused whole, before its
    // text takes the machine's memory. A page of 6-point type, margin to margin, holds about
    // 20,000 characters; a statement page about 4,000.
    static constexpr int kMaxPages = 2000;
    static constexpr qsizetype kMaxPageCharacters = 30000;
    static constexpr qint64 kMaxCharacters = 6000000;
    // Objects a file may claim: a statement of kMaxPages pages holds some tens of thousands, and
    // Poppler takes about 200 bytes for each object claimed.
    static constexpr qint64 kMaxObjects = 500000;

    // The pieces of one page grouped into lines, then merged into the page's Texts.
    static void GroupLines(TPage& page);
    static void MergeWords(TPage& page, const TLine& line);

protected:
    // The user's password, or false when there is no one to ask or the user cancelled.
    // Asks for the password of a protected file until `tryPassword` accepts one, at most
    // kPasswordTries times; a later ask says the one before was wrong. False, with the last
    // error set, when no one is asked, the asking is cancelled or every try was wrong.
    static constexpr int kPasswordTries = 3;
    // Pages in a row that do not load: past the last page of a tree that claims more than it
    // holds. The pages a tree claims are no more than a bound; only pages that load count.
    static constexpr int kUnloadableRun = 8;
    bool Unlock(const std::function<bool(const QString& password)>& tryPassword);
    // Running from the start of Process; paused while the user is asked for a password.
    const TReadLimit& Limit() const { return m_limit; }
    // Drops the pages this Parse added from `firstAdded` on because the limit expired.
    void LimitExpired(TPageList& pages, size_t firstAdded);
    void SetLastError(const QString& message) { m_lastError = message; }
    // Counts a page of `characters` characters, numbered `number`, read after the pages counted
    // before; false when it passes a limit: the pages this Parse added from `firstAdded` on are
    // dropped and the last error says which limit.
    bool AdmitPage(TPageList& pages, size_t firstAdded, int number, qsizetype characters);
    // Drops the pages this Parse added from `firstAdded` on and says why.
    void Refuse(TPageList& pages, size_t firstAdded, const QString& message);

private:
    TPDFPasswordCallback m_passwordCallback;
    double m_timeLimit = 0;
    std::function<bool()> m_stopRequested;
    TReadLimit m_limit;
    QString m_alternative;
    QString m_lastError;

    QString LimitMessage() const;
    int m_pagesAdmitted = 0;
    qint64 m_charactersAdmitted = 0;
};

// The texts a user sees when a PDF cannot be read.
namespace PDFExtractorMessages {
QString PasswordPrompt();
QString PasswordNeeded();
QString PasswordWrong();
QString NotReadable();
// The library named `library` failed on a file other PDF readers may read.
QString LibraryFailed(const QString& library, const QString& reason);
QString TooManyPages();
QString TooManyObjects();
QString TooMuchText(qint64 characters, int page = 0);
QString TooMuchMemory(qint64 megabytes, int page);
// `alternative`: the library to try instead; empty when none is named.
QString TookTooLong(const QString& library, const QString& alternative, double seconds);
QString Stopped();
} // namespace PDFExtractorMessages
