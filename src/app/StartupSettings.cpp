#include "app/StartupSettings.h"

#include "app/MainOptions.h"
#include "app/Storage.h"
#include "app/TextMappings.h"

#include <QDate>

bool TStartupSettings::Apply(const QString& productName, double today, TRowOptions& rowOptions,
                             TTextMappings& mappings)
{
    TStorage::InitializeStorages(productName);
    TStorage& storage = TStorage::Application();
    TMainOptions options(storage);
    rowOptions = options.RowOptions();
    mappings.Load(storage);
    const bool firstRun = options.MarkFirstRun(today);
    TStorage::MappingFolder();
    return firstRun;
}

double TStartupSettings::Today()
{
    return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate()));
}
