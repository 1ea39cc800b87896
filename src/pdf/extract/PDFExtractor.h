#pragma once

#include "pdf/Page.h"

#include <QString>

#include <functional>

// Handed each element for a visual trace of the recognition; extraction itself never calls it.
using TPDFVisualParseCallback = std::function<void(TTextElement*)>;
// Asks the user for the password of a protected PDF: `prompt` is the question to show; false
// when the user cancelled.
using TPDFPasswordCallback = std::function<bool(const QString& prompt, QString& password)>;

// PDF points to page units: this exact decimal, not 25/6, so that positions match to the unit.
constexpr double kPageUnitScale = 4.1666666;

// Nearest integer, ties to even.
int RoundHalfEven(double value);
// The fraction dropped.
int Trunc(double value);

// Turns a PDF file into pages of positioned text. A back-end fills each page's raw pieces
// (Chars); the shared post-pass groups them into lines and merges them into words and phrases.
class TPDFExtractor {
public:
    virtual ~TPDFExtractor() = default;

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
    // Why the last Parse gave no pages, or an empty text.
    const QString& LastError() const { return m_lastError; }

    // The pieces of one page grouped into lines, then merged into the page's Texts.
    static void GroupLines(TPage& page);
    static void MergeWords(TPage& page, const TLine& line);

protected:
    // The user's password, or false when there is no one to ask or the user cancelled.
    // Asks for the password of a protected file until `tryPassword` accepts one, at most
    // kPasswordTries times; a later ask says the one before was wrong. False, with the last
    // error set, when no one is asked, the asking is cancelled or every try was wrong.
    static constexpr int kPasswordTries = 3;
    bool Unlock(const std::function<bool(const QString& password)>& tryPassword);
    void SetLastError(const QString& message) { m_lastError = message; }

private:
    TPDFPasswordCallback m_passwordCallback;
    QString m_lastError;
};

// The texts a user sees when a PDF cannot be read.
namespace PDFExtractorMessages {
QString PasswordPrompt();
QString PasswordNeeded();
QString PasswordWrong();
QString NotReadable();
} // namespace PDFExtractorMessages
