#include "app/StartupSettings.h"

#include "app/MainOptions.h"
#include "app/Storage.h"
#include "app/TextMappings.h"

#include <QDate>

bool TStartupSettings::Apply(const QString& productName, double today, TTextMappings& mappings)
{
    TStorage::InitializeStorages(productName);
    TStorage& storage = TStorage::Application();
    mappings.Load(storage);
    const bool firstRun = TMainOptions(storage).MarkFirstRun(today);
    TStorage::MappingFolder();
    return firstRun;
}

double TStartupSettings::Today()
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}
