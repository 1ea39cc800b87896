// SPDX-License-Identifier: AGPL-3.0-or-later
#include "recognition/RegionalSettings.h"

#include <optional>

namespace {

// Keeps one shared copy of the regional settings and builds such settings from a locale. Current
// fills the copy from the system locale if nothing was set before; SetCurrent overwrites it and
// raises the revision, and SetDecimalSeparator goes through both. The revision therefore counts
// replacements, not the first fill.
struct TRegionalState {
    std::optional<TRegionalSettings> settings;
    int revision = 0;
};

TRegionalState& State()
{
    static TRegionalState state;
    return state;
}

// The first character of a locale's date separator, read off its short date format.
QChar DateSeparatorOf(const QString& format)
{
    // "M/d/yyyy" gives "/", "dd.MM.yy" gives "."; a format of letters and spaces alone falls
    // through to "/".
    for (const QChar c : format) {
        if (!c.isLetter() && !c.isSpace())
            return c;
    }
    return u'/';
}

} // namespace

TRegionalSettings TRegionalSettings::English()
{
    return FromLocale(QLocale(QLocale::English, QLocale::UnitedStates));
}

TRegionalSettings TRegionalSettings::FromLocale(const QLocale& locale)
{
    TRegionalSettings s;
    const QString decimal = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // front() needs a non-empty text, hence the fallbacks; of a longer separator only the first
    // UTF-16 unit is kept.
    s.DecimalSeparator = decimal.isEmpty() ? QChar(u'.') : decimal.front();
    s.ThousandSeparator = group.isEmpty() ? QChar(u',') : group.front();
    s.ShortDateFormat = locale.dateFormat(QLocale::ShortFormat);
    s.DateSeparator = DateSeparatorOf(s.ShortDateFormat);
    for (int month = 1; month <= 12; ++month) {
        s.ShortMonthNames << locale.standaloneMonthName(month, QLocale::ShortFormat);
        s.LongMonthNames << locale.standaloneMonthName(month, QLocale::LongFormat);
    }
    return s;
}

const TRegionalSettings& TRegionalSettings::Current()
{
    TRegionalState& state = State();
    if (!state.settings)
        state.settings = FromLocale(QLocale::system());
    return *state.settings;
}

void TRegionalSettings::SetCurrent(const TRegionalSettings& settings)
{
    TRegionalState& state = State();
    state.settings = settings;
    ++state.revision;
}

void TRegionalSettings::SetDecimalSeparator(QChar separator)
{
    // Changed on a copy, as Current returns a const reference, and stored by SetCurrent so that
    // the revision rises.
    TRegionalSettings settings = Current();
    settings.DecimalSeparator = separator;
    SetCurrent(settings);
}

int TRegionalSettings::Revision()
{
    return State().revision;
}
