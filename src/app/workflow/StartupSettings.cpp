// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/StartupSettings.h"

#include "app/mapping/TextMappings.h"
#include "app/settings/MainOptions.h"
#include "app/settings/Storage.h"
#include "recognition/DayValue.h"

#include <QDate>

#include <atomic>

bool TStartupSettings::Apply(const QString& productName, double today, TTextMappings& mappings)
{
    TStorage::InitializeStorages(productName);
    TStorage& storage = TStorage::Application();
    mappings.Load(storage);
    // A file that is there but cannot be read was written by an earlier start.
    const bool firstRun = TMainOptions(storage).MarkFirstRun(today) && !storage.WasDamaged();
    TStorage::MappingFolder();
    return firstRun;
}

namespace {

// Loads on other threads read it.
std::atomic<double> pinnedToday = 0;

} // namespace

double TStartupSettings::Today()
{
    const double pinned = pinnedToday;
    return pinned != 0 ? pinned : DateToDayValue(QDate::currentDate());
}

void TStartupSettings::PinToday(double day)
{
    pinnedToday = day;
}
