// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/CommandLineOptions.h"

#include "app/settings/MainOptions.h"
#include "app/workflow/InputFormats.h"
#include "model/ParsedAccount.h"
#include "pdf/extract/PDFExtractor.h"
#include "pdf/extract/PDFLibraries.h"
#include "recognition/AmountHelper.h"
#include "recognition/CurrencyList.h"
#include "recognition/DateContext.h"
#include "writers/OFXWriter.h"

#include <cmath>

namespace {

using TSettings = TCommandLineSettings;

// Matched without regard to letter case but stored as spelled here: "utf8" becomes "UTF8". The
// help and the error text list them in this order.
const QStringList kEncodings = {QStringLiteral("Western"), QStringLiteral("Unicode"),
                                QStringLiteral("UTF8"), QStringLiteral("Hebrew"),
                                QStringLiteral("Japanese")};

// The spellings OFX gives two of the account types, taken as well.
struct TAccountTypeAlias {
    const char16_t* name;
    quint8 code;
};
// Tried before the names of AccountTypeNames and stored by code, so they appear in the settings
// exactly as the names they stand for.
constexpr TAccountTypeAlias kAccountTypeAliases[] = {
    {u"CHECKING", TParsedAccount::kTypeChequing},
    {u"SAVINGS", TParsedAccount::kTypeSaving},
};

// The entry of `list` equal to `value` ignoring letter case, as written in the list.
std::optional<qsizetype> FindIgnoringCase(const QStringList& list, const QString& value)
{
    // Gives the position and not the text, because callers use it in different ways: as the
    // target's number, as an account type code less one, or to fetch the listed spelling.
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).compare(value, Qt::CaseInsensitive) == 0)
            return i;
    }
    return std::nullopt;
}

QString Quoted(const QStringList& names)
{
    // The separator carries the inner quotes and the ends add the outer ones: Western and Unicode
    // become "Western", "Unicode".
    return u'"' + names.join(QStringLiteral("\", \"")) + u'"';
}

// Each option reads its value into the settings, or gives what is wrong with it.
// `value` as one of `choices` (letter case ignored): its index, or the error text naming the
// choices, such as `unknown encoding "x"; the encodings are ...`.
std::optional<qsizetype> ReadChoice(const QStringList& choices, const QString& value,
                                    const QString& what, QString& error)
{
    // Spaces around the value are ignored in the comparison, but the error quotes the value as it
    // was typed.
    const std::optional<qsizetype> index = FindIgnoringCase(choices, value.trimmed());
    if (!index) {
        // The "s" after the second %1 makes the plural, so `what` must be a word that takes a
        // plain "s". All three texts go in with one arg call, which keeps a "%1" inside the user's
        // value from being replaced in turn.
        error =
            QStringLiteral("unknown %1 \"%2\"; the %1s are %3").arg(what, value, Quoted(choices));
    }
    return index;
}

QString ReadTarget(TSettings& settings, const QString& value)
{
    // Stays empty when the choice is found, and an empty text is what tells Read that the value
    // was taken. On an unknown name the settings are left as they were. The target is stored as
    // its position in the list, so the order of Targets() has a meaning.
    QString error;
    if (const auto index =
            ReadChoice(TMainOptions::Targets(), value, QStringLiteral("target"), error))
        settings.Target = static_cast<int>(*index);
    return error;
}

QString ReadEncoding(TSettings& settings, const QString& value)
{
    QString error;
    if (const auto index = ReadChoice(kEncodings, value, QStringLiteral("encoding"), error))
        settings.Encoding = kEncodings.at(*index);
    return error;
}

QString ReadCurrency(TSettings& settings, const QString& value)
{
    // Put in capitals before the check, so "eur" is taken and stored as "EUR".
    const QString code = value.trimmed().toUpper();
    if (!TOFXWriter::IsCurrencyCode(code))
        return QStringLiteral("unknown currency code \"%1\"").arg(value);
    settings.Currency = code;
    return QString();
}

// A plain number with a decimal point, as a script would write it: "-1234.5".
QString ReadBalance(TSettings& settings, const QString& value)
{
    bool isNumber = false;
    const double balance = value.trimmed().toDouble(&isNumber);
    if (!isNumber || !std::isfinite(balance))
        return QStringLiteral("the balance \"%1\" is not a number such as -1234.56").arg(value);
    settings.Balance = balance;
    return QString();
}

// A balance the file cannot hold as given would be written as another: 1e308 has no digits a
// statement takes, 0.001 is 0.00 in cents. The currency is known once every option is read.
QString CheckBalance(const TSettings& settings)
{
    if (!settings.Balance)
        return QString();
    const double balance = *settings.Balance;
    // Only a currency given on this command line counts here; without one the balance is judged by
    // the decimals of USD, even if the settings name another.
    const QString currency = settings.Currency.value_or(QStringLiteral("USD"));
    const int decimals = TCurrencyList::WrittenDecimals(currency);
    // The test is a round trip: the balance is formatted as it would be written and read back.
    // With 2 decimals 12.5 gives "12.50", which reads as 12.5 and passes, while 0.001 gives
    // "0.00", which reads as 0 and is refused. In a currency with no decimals 12.5 would be
    // refused too.
    const QString written = FormatAmount(balance, decimals);
    if (std::abs(balance) > kMaxAmount || written.toDouble() != balance) {
        // Printed with 17 significant digits, enough to tell any two doubles apart, so the message
        // shows the number really held. The later arg calls fill the lowest marker left, so
        // decimals must come before the limit.
        return QStringLiteral("the balance %1 cannot be written in %2 (at most %3 decimals and "
                              "%4; --currency names another currency)")
            .arg(QString::number(balance, 'g', 17), currency)
            .arg(decimals)
            .arg(FormatAmount(kMaxAmount));
    }
    return QString();
}

QString ReadBankID(TSettings& settings, const QString& value)
{
    // Tested apart from the digits, so that an empty value gets a message of its own instead of a
    // pair of empty quotes.
    if (value.trimmed().isEmpty())
        return QStringLiteral("the bank id is empty");
    if (!TOFXWriter::IsBankID(value.trimmed()))
        return QStringLiteral("the bank id \"%1\" is not a number of 1 to %2 digits")
            .arg(value)
            .arg(TOFXWriter::kBankIDLimit);
    // Kept as text and not as a number, so leading zeros survive: "000123" stays six characters.
    settings.BankID = value.trimmed();
    return QString();
}

// Empty is a value of its own: no branch id, over a stored one.
QString ReadBranchID(TSettings& settings, const QString& value)
{
    settings.BranchID = value.trimmed();
    return QString();
}

QString ReadAccountID(TSettings& settings, const QString& value)
{
    if (value.trimmed().isEmpty())
        return QStringLiteral("the account id is empty");
    if (!TOFXWriter::IsAccountNumber(value))
        return QStringLiteral("the account id \"%1\" holds no letter or digit").arg(value);
    // Appended, not replaced: the option may be given again, and the position in the list decides
    // which account the number is for.
    settings.AccountIDs.append(value.trimmed());
    return QString();
}

QString ReadAccountType(TSettings& settings, const QString& value)
{
    const QString name = value.trimmed();
    // The OFX spellings are looked up first; a name that is none of them goes on to the regular
    // list, whose error text then names the choices.
    for (const TAccountTypeAlias& alias : kAccountTypeAliases) {
        if (name.compare(QStringView(alias.name), Qt::CaseInsensitive) == 0) {
            settings.AccountTypes.append(alias.code);
            return QString();
        }
    }
    QString error;
    // AccountTypeNames starts with the name of kTypeChequing and follows the codes upwards, so the
    // position plus one is the code: the first name gives 1, the second 2. This holds only while
    // the codes start at 1 and have no gap.
    if (const auto index = ReadChoice(TCommandLineOptions::AccountTypeNames(), name,
                                      QStringLiteral("account type"), error))
        settings.AccountTypes.append(quint8(*index + 1));
    return error;
}

QString ReadDateOrder(TSettings& settings, const QString& value)
{
    QString error;
    // Stored as the text of the list and not as its position, unlike the target and the PDF
    // library.
    const QStringList& orders = TMainOptions::InputDateFormats();
    if (const auto index = ReadChoice(orders, value, QStringLiteral("date order"), error))
        settings.DateOrder = orders.at(*index);
    return error;
}

QString ReadPDFLibrary(TSettings& settings, const QString& value)
{
    // Takes a library's name or its number; a negative result means neither matched. The "(or 0,
    // 1)" of the message is fixed text and has to follow the list when a library is added or
    // removed.
    const int index = TPDFLibraries::IndexOfChoice(value.trimmed());
    if (index < 0) {
        return QStringLiteral("unknown PDF library \"%1\"; the PDF libraries are %2 (or 0, 1)")
            .arg(value, Quoted(TMainOptions::PDFLibraries()));
    }
    settings.PDFLibrary = index;
    return QString();
}

// The range the window's year field offers.
QString ReadYear(TSettings& settings, const QString& value)
{
    bool isNumber = false;
    const int year = value.trimmed().toInt(&isNumber);
    // The upper end moves with the clock: when ClockYear gives 2024, 2124 is the last year taken
    // and 2125 is refused.
    const int last = TDateContext::ClockYear() + 100;
    if (!isNumber || year < 1900 || year > last)
        return QStringLiteral("the year \"%1\" is not from 1900 to %2")
            .arg(value, QString::number(last));
    settings.Year = year;
    return QString();
}

QString ReadTimeLimit(TSettings& settings, const QString& value)
{
    bool isNumber = false;
    const double seconds = value.trimmed().toDouble(&isNumber);
    // Written as "not above 0" rather than "0 or less" so that NaN, for which every comparison is
    // false, is refused as well. Fractions such as "0.5" are taken; infinity falls to the last
    // test.
    if (!isNumber || !(seconds > 0) || !std::isfinite(seconds))
        return QStringLiteral("the time limit \"%1\" is not a number of seconds above 0")
            .arg(value);
    settings.TimeLimit = seconds;
    return QString();
}

// A password is taken as given, spaces and all.
QString ReadPassword(TSettings& settings, const QString& value)
{
    settings.Password = value;
    return QString();
}

// A whole number of MiB, as the settings file keeps it.
QString ReadMemoryBudget(TSettings& settings, const QString& value)
{
    bool isNumber = false;
    const int mebibytes = value.trimmed().toInt(&isNumber);
    // toInt fails on "1.5", on "2G" and on numbers above 2147483647. Zero has to be refused here
    // because TBatchSchedule reads a budget of 0 as no bound at all.
    if (!isNumber || mebibytes < 1)
        return QStringLiteral("the memory budget \"%1\" is not a whole number of MiB from 1")
            .arg(value);
    settings.MemoryBudgetMiB = mebibytes;
    return QString();
}

QString ReadReport(TSettings& settings, TSettings::TReport report)
{
    // The same option given twice passes, as the report already has that value. The two different
    // ones are refused in either order, since whichever comes second finds the other's value and
    // not Normal.
    if (settings.Report != TSettings::TReport::Normal && settings.Report != report)
        return QStringLiteral("--quiet and --verbose do not go together");
    settings.Report = report;
    return QString();
}

// A check box of the window: the option and its "--no-" form set it for this run.
template <std::optional<bool> TSettings::*member, bool value>
QString SetSwitch(TSettings& settings, const QString&)
{
    // The member is an optional, so "off" differs from "not given" and can override a stored "on".
    // When both forms are given, the later one counts. Member and value are template arguments so
    // that each use is a plain function that fits TOptionEntry::read.
    settings.*member = value;
    return QString();
}

template <bool TSettings::*member> QString SetFlag(TSettings& settings, const QString&)
{
    // For options without a "--no-" form: the member is a plain bool, and leaving the option out
    // is the same as off.
    settings.*member = true;
    return QString();
}

// One row describes one option, and Read works from the row alone: it finds the row by name,
// fetches a value if the row wants one, and calls its function. A new option needs a row in the
// table below and its lines in Usage.
struct TOptionEntry {
    // Written with its dashes, as typed, and without a "=".
    const char16_t* name;
    const char16_t* shortName; // or null
    // Decides whether the next argument is used up as the value. When false, "--name=x" is refused
    // and the function gets an empty text.
    bool takesValue;
    // The first such option given is remembered, and TCommandLine::Parse refuses it when the start
    // would open the window.
    bool conversion; // used by conversions only, not by --help or --version
    // Gives an empty text when the value was taken, else the message to show the user.
    QString (*read)(TSettings&, const QString&);
};

// In the order the help lists them. --dump-text, which takes the arguments after it as its own,
// is handled before these are read.
const TOptionEntry kOptions[] = {
    {u"--target", nullptr, true, true, ReadTarget},
    {u"--encoding", nullptr, true, true, ReadEncoding},
    {u"--currency", nullptr, true, true, ReadCurrency},
    {u"--force-currency", nullptr, false, true, SetSwitch<&TSettings::ForceCurrency, true>},
    {u"--no-force-currency", nullptr, false, true, SetSwitch<&TSettings::ForceCurrency, false>},
    {u"--balance", nullptr, true, true, ReadBalance},
    {u"--bank-id", nullptr, true, true, ReadBankID},
    {u"--branch-id", nullptr, true, true, ReadBranchID},
    {u"--account-id", nullptr, true, true, ReadAccountID},
    {u"--account-type", nullptr, true, true, ReadAccountType},
    {u"--stable-ids", nullptr, false, true, SetSwitch<&TSettings::StableIDs, true>},
    {u"--no-stable-ids", nullptr, false, true, SetSwitch<&TSettings::StableIDs, false>},
    {u"--force", nullptr, false, true, SetFlag<&TSettings::Force>},
    {u"--date-order", nullptr, true, true, ReadDateOrder},
    {u"--year", nullptr, true, true, ReadYear},
    {u"--pdf-library", nullptr, true, true, ReadPDFLibrary},
    {u"--password", nullptr, true, true, ReadPassword},
    {u"--time-limit", nullptr, true, true, ReadTimeLimit},
    {u"--switch-payee-memo", nullptr, false, true, SetSwitch<&TSettings::SwitchPayeeMemo, true>},
    {u"--no-switch-payee-memo", nullptr, false, true,
     SetSwitch<&TSettings::SwitchPayeeMemo, false>},
    {u"--allow-empty-name", nullptr, false, true, SetSwitch<&TSettings::AllowEmptyName, true>},
    {u"--no-allow-empty-name", nullptr, false, true, SetSwitch<&TSettings::AllowEmptyName, false>},
    {u"--memo-from-name", nullptr, false, true, SetSwitch<&TSettings::MemoFromName, true>},
    {u"--no-memo-from-name", nullptr, false, true, SetSwitch<&TSettings::MemoFromName, false>},
    {u"--memory-budget", nullptr, true, true, ReadMemoryBudget},
    {u"--strict", nullptr, false, true, SetFlag<&TSettings::Strict>},
    {u"--quiet", u"-q", false, true,
     [](TSettings& s, const QString&) { return ReadReport(s, TSettings::TReport::Quiet); }},
    {u"--verbose", nullptr, false, true,
     [](TSettings& s, const QString&) { return ReadReport(s, TSettings::TReport::Verbose); }},
    {u"--help", u"-h", false, false, SetFlag<&TSettings::Help>},
    {u"--version", u"-v", false, false, SetFlag<&TSettings::Version>},
};

const TOptionEntry* FindOption(const QString& name)
{
    // The whole name must match, letter case included: "--targ" and "--Target" are both unknown.
    // The pointer leads into the static table, so it stays valid for the whole run.
    for (const TOptionEntry& option : kOptions) {
        if (name == QStringView(option.name) ||
            (option.shortName && name == QStringView(option.shortName)))
            return &option;
    }
    return nullptr;
}

// "-" alone names a file, as it does for most programs.
bool IsOption(const QString& argument)
{
    // This holds for "--" too, so Read has to deal with that before looking up a name. A file
    // whose name starts with "-" must be given after "--" or with a path in front.
    return argument.size() > 1 && argument.startsWith(u'-');
}

// The names (in double quotes when `quoted`), separated by commas, in lines of at most `width`
// characters, each indented by `indent`; a name is never broken.
QString WrappedNames(const QStringList& names, int indent, int width, bool quoted)
{
    QStringList lines;
    QString line;
    for (qsizetype i = 0; i < names.size(); ++i) {
        QString item = quoted ? u'"' + names.at(i) + u'"' : names.at(i);
        // The comma is part of the item, so it is counted in the width and cannot end up at the
        // start of the next line.
        if (i + 1 < names.size())
            item += u',';
        // The 1 is the space between two names. With an indent of 22 and a width of 80, a line of
        // 50 characters takes an item of 7 (22 + 50 + 1 + 7 = 80), but one of 8 starts a new line.
        // A name too long for any line stands alone, and the test for an empty line keeps a blank
        // one from being put before it.
        if (!line.isEmpty() && indent + line.size() + 1 + item.size() > width) {
            lines.append(line);
            line.clear();
        }
        line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + item;
    }
    // The line being filled when the names run out is still to be added. Without names this adds
    // an empty line, and the result is the margin alone.
    lines.append(line);
    const QString margin(indent, u' ');
    // The margin goes in front of the first line and after each break, but no line break ends the
    // text: the help supplies that after its marker.
    return margin + lines.join(u'\n' + margin);
}

} // namespace

// Goes through the arguments once, from left to right, and gives the names that are not options,
// in their order. On an error the list is empty and the settings may be partly filled. An empty
// list is also a valid result, so the caller has to look at `error` to tell the two apart.
QStringList TCommandLineOptions::Read(const QStringList& arguments, TCommandLineSettings& settings,
                                      QString& error)
{
    QStringList files;
    bool optionsEnded = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Once "--" has been seen, every argument is a name, a second "--" included.
        if (optionsEnded || !IsOption(argument)) {
            files.append(argument);
            continue;
        }
        if (argument == u"--") {
            optionsEnded = true;
            continue;
        }
        // "--target Xero" or "--target=Xero".
        const qsizetype equals = argument.startsWith(u"--") ? argument.indexOf(u'=') : -1;
        const QString name = equals < 0 ? argument : argument.left(equals);
        const TOptionEntry* option = FindOption(name);
        if (!option) {
            error = QStringLiteral("unknown option \"%1\"").arg(name);
            return {};
        }
        QString value;
        if (!option->takesValue) {
            // The presence of "=" is what counts, not the text after it, so "--strict=" is refused
            // as well.
            if (equals >= 0) {
                error = QStringLiteral("option \"%1\" takes no value").arg(name);
                return {};
            }
        } else if (equals >= 0) {
            // May be empty: "--branch-id=" reaches ReadBranchID as an empty text, which that
            // function accepts, while ReadBankID turns one down.
            value = argument.mid(equals + 1);
        } else if (i + 1 < arguments.size()) {
            // Taken whatever it looks like: "--balance -12.50".
            value = arguments.at(++i);
        } else {
            // Reached only when the option is the last argument and has no "=".
            error = QStringLiteral("option \"%1\" needs a value").arg(name);
            return {};
        }
        // Options act in the order given, so for those that hold a single value, such as --target,
        // the last one counts.
        error = option->read(settings, value);
        if (!error.isEmpty())
            return {};
        // Just the first is kept, as one is enough for the message in TCommandLine::Parse. It is
        // noted under the table's long name, so "-q" is told as "--quiet".
        if (option->conversion && settings.ConversionOption.isEmpty())
            settings.ConversionOption = QString::fromUtf16(option->name);
        // Whatever follows is not looked at: "--help --bogus" shows the help, while "--bogus
        // --help" is an error.
        if (settings.Help || settings.Version)
            break;
    }
    // Has to wait until after the loop, because "--currency" may stand behind "--balance" and
    // decides how many decimals are allowed.
    error = CheckBalance(settings);
    if (!error.isEmpty())
        return {};
    return files;
}

QStringList TCommandLineOptions::Names()
{
    QStringList names;
    for (const TOptionEntry& option : kOptions) {
        if (option.shortName)
            names.append(QString::fromUtf16(option.shortName));
        names.append(QString::fromUtf16(option.name));
    }
    // Added by hand since it has no row in the table; without this line the list would lack an
    // option the program takes.
    names.append(QStringLiteral("--dump-text"));
    return names;
}

QStringList TCommandLineOptions::AccountTypeNames()
{
    QStringList names;
    // Walks the codes from kTypeChequing to kTypeSaving, both included. The order must stay that
    // of the codes, as ReadAccountType turns a position in this list back into a code.
    for (quint8 code = TParsedAccount::kTypeChequing; code <= TParsedAccount::kTypeSaving; ++code)
        names.append(TParsedAccount::GetAccountRawType(code));
    return names;
}

QString TCommandLineOptions::Usage()
{
    const QStringList targets = TMainOptions::Targets();
    // Built only to read the defaults from it, so the help shows the values the writer starts
    // with. Defaults spelled out in the text below, such as M/D/Y or 1024, do not follow by
    // themselves.
    const TOFXWriterOptions defaults;
    // The eleven texts at the end fill %1 to %11 by position in a single call, so a "%" inside one
    // of them is not taken for a marker. A text added in the middle shifts all later numbers. The
    // lists at %3 and %8 are wrapped with an indent of 22, the column where the descriptions
    // start, within 80 characters.
    return QStringLiteral(
               "Usage: fintrove [OPTION]... [FILE]...\n"
               "Convert bank and credit-card statements to OFX.\n"
               "Statements are read from %1 files.\n"
               "\n"
               "Without files, or with files only, the window opens with them loaded for\n"
               "review.\n"
               "\n"
               "With two or more files of which the last ends in \".ofx\", the others are\n"
               "converted into that file without opening a window:\n"
               "\n"
               "  fintrove january.qfx february.qif out.ofx\n"
               "  fintrove statement.pdf out.ofx --target YNAB\n"
               "\n"
               "With a folder last, each of the others is converted into its own file there,\n"
               "named after it (\"name.ofx\", or \"name-2.ofx\" when another input or a file\n"
               "fintrove did not write has that name), several at once:\n"
               "\n"
               "  fintrove statements/*.pdf converted/\n"
               "\n"
               "An output file that is one of the inputs is refused, and one that fintrove did\n"
               "not write is kept unless --force is given; a file named twice is read once.\n"
               "\n"
               "Options may stand before, between or after the file names, with their value\n"
               "as the next argument or after \"=\" (\"--target=YNAB\"); \"--\" ends them. An\n"
               "option not given takes the value the window keeps in its settings; one given\n"
               "counts for this run only and is never stored.\n"
               "\n"
               "What is written:\n"
               "  --target NAME       the program the file is for (default \"%2\"):\n"
               "%3\n"
               "  --encoding NAME     %4; default %5\n"
               "  --currency CODE     currency of statements that name none; default %6\n"
               "  --force-currency, --no-force-currency\n"
               "                      write that currency for every statement, or not\n"
               "  --balance AMOUNT    end balance of every statement, such as -1234.56; 0\n"
               "                      writes each statement's own (the default)\n"
               "  --bank-id ID        bank id of bank statements, 1 to 9 digits; default %7\n"
               "  --branch-id ID      branch id of bank statements; default none\n"
               "  --account-id ID     account number of an account; given again, of the\n"
               "                      next account, in the order the accounts are read\n"
               "  --account-type TYPE account type of an account, in the same order:\n"
               "%8\n"
               "                      (CHECKING and SAVINGS are taken too)\n"
               "  --stable-ids, --no-stable-ids\n"
               "                      make references the file lacks from date, amount,\n"
               "                      payee and check number, so that a statement converted\n"
               "                      again, or one that overlaps it, gives the same ones;\n"
               "                      identical rows are told apart by their order\n"
               "  --force             replace an output file fintrove did not write (a\n"
               "                      statement, say); without it, such a file is kept\n"
               "\n"
               "How the statements are read:\n"
               "  --date-order ORDER  day/month order assumed for dates: %9\n"
               "                      (the data can prove another); default M/D/Y\n"
               "  --year YYYY         year of dates printed without one; default this year\n"
               "  --pdf-library NAME|N\n"
               "                      library reading the text of PDF statements:\n"
               "                      %10 (or 0, 1); default the first\n"
               "  --password PASSWORD password of protected PDF statements; without it,\n"
               "                      asked for when standard input is a terminal\n"
               "  --time-limit SECONDS\n"
               "                      longest a PDF library may take over one file; a file\n"
               "                      taking longer is not read; default %11\n"
               "  --switch-payee-memo, --no-switch-payee-memo\n"
               "                      exchange the payee and the memo a statement gives\n"
               "  --allow-empty-name, --no-allow-empty-name\n"
               "                      leave a missing payee empty instead of making one\n"
               "  --memo-from-name, --no-memo-from-name\n"
               "                      give an empty memo the payee (on by default)\n"
               "\n"
               "Conversions of a folder:\n"
               "  --memory-budget MIB memory the conversions running at once may take, in MiB;\n"
               "                      a file needing more is converted alone; default\n"
               "                      BatchMemoryMiB of the settings, else 1024 (or half\n"
               "                      the machine's memory when that is less)\n"
               "\n"
               "What is told:\n"
               "  --strict            write no output for inputs not read as written (a value\n"
               "                      changed, a file cut short or skipped): exit status 1\n"
               "  -q, --quiet         no summary line unless something went wrong\n"
               "  --verbose           one line more per input: what it was read as, the bank,\n"
               "                      its transactions and messages\n"
               "\n"
               "Other actions:\n"
               "  --dump-text FILE [--pdf-library NAME|N] [--password P]\n"
               "                      print the positioned text of a PDF statement and exit\n"
               "  -h, --help          show this help and exit\n"
               "  -v, --version       show the version and exit\n"
               "\n"
               "A summary line per output file goes to standard error, naming the values that\n"
               "did not read as written and what was used instead, and the problems of each\n"
               "input (an error status the bank sent, a PDF without a transaction table).\n"
               "\n"
               "Exit status: 0 when every output was written; 1 when one was not (it could not\n"
               "be saved, or its inputs hold no transaction and no statement); 2 for a wrong\n"
               "command line.\n"
               "\n"
               "The window's settings are kept in ~/.config/Quarrymoss/Fintrove.ini; see\n"
               "fintrove(1).\n")
        .arg(TInputFormats::Names(QStringLiteral("and")), targets.value(defaults.Target),
             WrappedNames(targets, 22, 80, true), kEncodings.join(QStringLiteral(", ")),
             defaults.Encoding, defaults.DefaultCurrency, defaults.DefaultBankID,
             WrappedNames(AccountTypeNames(), 22, 80, false),
             TMainOptions::InputDateFormats().join(QStringLiteral(", ")),
             TMainOptions::PDFLibraries().join(QStringLiteral(", ")),
             QString::number(TPDFExtractor::kDefaultTimeLimit));
}
