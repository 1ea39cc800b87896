// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/StartupSettings.h"

#include "app/MainOptions.h"
#include "app/Storage.h"
#include "app/TextMappings.h"
#include "recognition/DayValue.h"

#include <QDate>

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

double TStartupSettings::Today()
{
    return DateToDayValue(QDate::currentDate());
}
