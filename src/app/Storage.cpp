// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/Storage.h"

#include "recognition/DayValue.h"
#include "writers/FileReplacement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

#include <cmath>
#include <memory>

namespace {

// These names are part of the stored format and its paths: after a change to one, settings already
// on the disk would no longer be found.
const QString kMainSection = QStringLiteral("main");
const QString kListSectionPrefix = QStringLiteral("main_");
const QString kMakerFolder = QStringLiteral("Quarrymoss");
const QString kSharedFileName = QStringLiteral("quarrymoss.ini");
const QString kMappingFolder = QStringLiteral("CSV Mappings");

// Holds a pointer rather than the object itself so that ResetStorages can destroy it; references
// obtained from Application before that are then no longer valid.
std::unique_ptr<TStorage>& ApplicationInstance()
{
    static std::unique_ptr<TStorage> instance;
    return instance;
}

std::unique_ptr<TStorage>& SharedInstance()
{
    static std::unique_ptr<TStorage> instance;
    return instance;
}

TStorage& Instance(std::unique_ptr<TStorage>& instance)
{
    if (!instance)
        instance = std::make_unique<TStorage>();
    return *instance;
}

QString WithSeparator(const QString& folder)
{
    // The test keeps a root folder, whose path is already "/", from becoming "//".
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The folder holding `fileName`: `base` when an older version left the file there, otherwise the
// maker's subfolder.
QString SettingsFolder(const QString& base, const QString& fileName)
{
    // Decided for each file by itself, so the two settings files may lie in different folders.
    // `base` must already end with a separator, as the names are simply joined.
    if (QFileInfo(base + fileName).isFile())
        return base;
    const QString folder = base + kMakerFolder + u'/';
    QDir().mkpath(folder);
    return folder;
}

} // namespace

TStorage::~TStorage()
{
    Flush();
}

void TStorage::AssignFile(const QString& aFileName)
{
    Close();
    m_fileName = aFileName;
    Open();
    Flush();
}

QString TStorage::StorageFolder() const
{
    if (m_fileName.isEmpty())
        return QString();
    return WithSeparator(QFileInfo(m_fileName).absolutePath());
}

void TStorage::Open()
{
    m_ini.Clear();
    m_dirty = false;
    m_damaged = false;
    m_backupPending = false;
    m_backupFileName.clear();
    // A missing file still counts as open: the document starts empty and the first write creates
    // the file.
    m_open = !m_fileName.isEmpty();
    if (!m_open || !QFileInfo::exists(m_fileName))
        return;
    // A pipe or a device is never read: reading it could wait for ever or never end.
    QFile file(m_fileName);
    if (!QFileInfo(m_fileName).isFile() || !file.open(QIODevice::ReadOnly) ||
        !m_ini.Parse(file.readAll())) {
        m_ini.Clear();
        m_damaged = true;
        // Nothing is copied yet. The storage stays open and empty, and Flush makes the copy only
        // when there is a change to write.
        m_backupPending = true;
    }
}

void TStorage::Close()
{
    // Has to come before m_open is cleared: on a closed storage Flush does nothing, and a pending
    // change would go with the document.
    Flush();
    m_open = false;
    m_ini.Clear();
}

void TStorage::Reload()
{
    Close();
    Open();
}

void TStorage::Changed()
{
    m_dirty = true;
    // The result is not passed on to the writer of the value; a failure shows in WriteError.
    Flush();
}

// A copy of the damaged file under the first free name of "<file>.bak", "<file>.bak2", ...
bool TStorage::KeepBackup()
{
    QString name = m_fileName + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = m_fileName + QStringLiteral(".bak") + QString::number(n);
    if (!QFile::copy(m_fileName, name))
        return false;
    m_backupFileName = name;
    m_backupPending = false;
    return true;
}

bool TStorage::Flush()
{
    if (!m_open || !m_dirty)
        return true;
    // Opened first: what is not a regular file is refused before it would be copied aside.
    TFileReplacement file(m_fileName);
    if (!file.Open()) {
        m_writeError = file.Error();
        return false;
    }
    // KeepBackup clears the pending flag itself, so if the write after it fails, the retry makes
    // no second copy. A damaged file that has disappeared in the meantime needs none.
    if (m_backupPending && QFileInfo::exists(m_fileName) && !KeepBackup()) {
        m_writeError = QStringLiteral("the damaged file could not be copied aside");
        return false;
    }
    const QByteArray bytes = m_ini.Serialize();
    if (file.write(bytes) != bytes.size() || !file.Commit()) {
        m_writeError = file.Error();
        return false;
    }
    m_writeError.clear();
    m_backupPending = false;
    m_dirty = false;
    return true;
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    return m_open ? m_ini.Value(kMainSection, key, value) : value;
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    bool ok = false;
    // A missing key reads as empty text, which toInt refuses just as it refuses "7.5"; both give
    // `value`.
    const int stored = ReadString(key, QString()).toInt(&ok);
    return ok ? stored : value;
}

bool TStorage::ReadBoolean(const QString& key, bool value) const
{
    return ReadInteger(key, value ? 1 : 0) != 0;
}

double TStorage::ReadFloat(const QString& key, double value) const
{
    bool ok = false;
    const double stored = ReadString(key, QString()).toDouble(&ok);
    return ok && std::isfinite(stored) ? stored : value;
}

double TStorage::ReadDate(const QString& key, double value) const
{
    const QDate date = QDate::fromString(ReadString(key, QString()), Qt::ISODate);
    return date.isValid() ? DateToDayValue(date) : value;
}

void TStorage::WriteString(const QString& key, const QString& value)
{
    if (!m_open)
        return;
    m_ini.SetValue(kMainSection, key, value);
    Changed();
}

void TStorage::WriteInteger(const QString& key, int value)
{
    WriteString(key, QString::number(value));
}

void TStorage::WriteBoolean(const QString& key, bool value)
{
    WriteString(key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TStorage::WriteFloat(const QString& key, double value)
{
    // The shortest text that reads back as the same double: 0.1 is stored as "0.1", whatever the
    // system locale.
    WriteString(key, QString::number(value, 'g', QLocale::FloatingPointShortest));
}

void TStorage::WriteDate(const QString& key, double value)
{
    WriteString(key, DayValueToDate(value).toString(Qt::ISODate));
}

void TStorage::ReadStringList(const QString& key, QStringList& value) const
{
    value.clear();
    const int count = ReadInteger(key, 0);
    const QString section = kListSectionPrefix + key;
    for (int i = 0; i < count; ++i) {
        // Entries keep their order but not their index: with a count of 3 and entry 1 empty or
        // missing, the result holds entries 0 and 2.
        const QString entry = m_ini.Value(section, QString::number(i), QString());
        if (!entry.isEmpty())
            value.append(entry);
    }
}

void TStorage::WriteStringList(const QString& key, const QStringList& value)
{
    if (!m_open)
        return;
    // Set in the document directly, not through WriteString, so that the count and its entries
    // reach the disk in one write instead of one for each value.
    if (value.isEmpty())
        m_ini.DeleteValue(kMainSection, key);
    else
        m_ini.SetValue(kMainSection, key, QString::number(value.size()));
    const QString section = kListSectionPrefix + key;
    // Without this, a list shrinking from three entries to one would leave "1" and "2" behind in
    // its section.
    m_ini.EraseSection(section);
    for (qsizetype i = 0; i < value.size(); ++i)
        m_ini.SetValue(section, QString::number(i), value.at(i));
    Changed();
}

void TStorage::DeleteValue(const QString& key)
{
    // Touches the main section only. To remove a stored list together with its entries, pass an
    // empty list to WriteStringList.
    if (m_open && m_ini.DeleteValue(kMainSection, key))
        Changed();
}

bool TStorage::ValueStored(const QString& key) const
{
    return m_open && m_ini.HasValue(kMainSection, key);
}

TStorage& TStorage::Application()
{
    return Instance(ApplicationInstance());
}

TStorage& TStorage::Shared()
{
    return Instance(SharedInstance());
}

void TStorage::InitializeStorages(const QString& productName)
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    // Without a home folder there is nowhere to keep settings: the storages stay without files.
    if (config.isEmpty())
        return;
    const QString base = WithSeparator(config);
    const QString appFile = productName + QStringLiteral(".ini");
    Application().AssignFile(SettingsFolder(base, appFile) + appFile);
    Shared().AssignFile(SettingsFolder(base, kSharedFileName) + kSharedFileName);
}

QString TStorage::MappingFolder()
{
    const QString shared = Shared().StorageFolder();
    if (shared.isEmpty())
        return QString();
    const QString folder = shared + kMappingFolder + u'/';
    // mkpath also succeeds when the folder is already there, so this can be called repeatedly.
    QDir().mkpath(folder);
    return folder;
}

void TStorage::ResetStorages()
{
    ApplicationInstance().reset();
    SharedInstance().reset();
}
