// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/settings/Storage.h"

#include "recognition/DayValue.h"
#include "writers/FileReplacement.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QLockFile>
#include <QStandardPaths>

#include <cmath>
#include <map>
#include <memory>

namespace {

const QString kMainSection = QStringLiteral("main");
const QString kListSectionPrefix = QStringLiteral("main_");
const QString kMakerFolder = QStringLiteral("Quarrymoss");
const QString kSharedFileName = QStringLiteral("quarrymoss.ini");
const QString kMappingFolder = QStringLiteral("CSV Mappings");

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
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// The folder holding `fileName`: `base` when an older version left the file there, otherwise the
// maker's subfolder.
QString SettingsFolder(const QString& base, const QString& fileName)
{
    if (QFileInfo(base + fileName).isFile())
        return base;
    const QString folder = base + kMakerFolder + u'/';
    QDir().mkpath(folder);
    return folder;
}

// How long a write waits for another instance writing the same file.
constexpr int kLockWaitMs = 3000;

bool IsListSection(const QString& section)
{
    return section.startsWith(kListSectionPrefix, Qt::CaseInsensitive);
}

// Reads `fileName` into `document`; a missing file reads as empty. False, with the reason in
// words, when there is something else in its place or it cannot be read.
bool ReadDocument(const QString& fileName, TIniDocument& document, QString& error)
{
    document.Clear();
    const QFileInfo info(fileName);
    if (!info.exists())
        return true;
    // A pipe or a device is never read: reading it could wait for ever or never end.
    if (!info.isFile()) {
        error = info.isDir() ? QStringLiteral("it is a folder")
                             : QStringLiteral("it is not a regular file");
        return false;
    }
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    document.Parse(bytes);
    return true;
}

// One change of this instance: a value set or deleted in a section, or a list section replaced
// whole by `Entries` (Key empty).
struct TChange {
    QString Section;
    QString Key;
    bool Deleted = false;
    QString Value;
    QList<std::pair<QString, QString>> Entries;
};

// The sections of both documents, each once, in the order of `current` and then `base`.
QStringList SectionsOf(const TIniDocument& base, const TIniDocument& current)
{
    QStringList sections;
    for (const QString& name : current.Sections() + base.Sections()) {
        if (!name.isEmpty() && !sections.contains(name, Qt::CaseInsensitive))
            sections.append(name);
    }
    return sections;
}

QList<TChange> ChangesBetween(const TIniDocument& base, const TIniDocument& current)
{
    QList<TChange> changes;
    for (const QString& section : SectionsOf(base, current)) {
        if (IsListSection(section)) {
            const auto entries = current.Values(section);
            if (entries != base.Values(section))
                changes.append(TChange{section, QString(), false, QString(), entries});
            continue;
        }
        QStringList keys;
        for (const auto& [key, value] : current.Values(section) + base.Values(section)) {
            if (!keys.contains(key, Qt::CaseInsensitive))
                keys.append(key);
        }
        for (const QString& key : keys) {
            const bool stored = current.HasValue(section, key);
            const QString value = current.Value(section, key, QString());
            if (stored != base.HasValue(section, key) || value != base.Value(section, key, {}))
                changes.append(TChange{section, key, !stored, value, {}});
        }
    }
    return changes;
}

void ApplyChanges(const QList<TChange>& changes, TIniDocument& document)
{
    for (const TChange& change : changes) {
        if (change.Key.isEmpty())
            document.ReplaceSection(change.Section, change.Entries);
        else if (change.Deleted)
            document.DeleteValue(change.Section, change.Key);
        else
            document.SetValue(change.Section, change.Key, change.Value);
    }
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
    m_dirty = false;
    m_backupPending = false;
    m_readError.clear();
    m_backupFileName.clear();
    m_open = !m_fileName.isEmpty();
    m_ini.Clear();
    if (m_open && !ReadDocument(m_fileName, m_ini, m_readError))
        m_backupPending = true;
    m_stored = m_ini;
}

void TStorage::Close()
{
    Flush();
    m_open = false;
    m_ini.Clear();
    m_stored.Clear();
}

void TStorage::Reload()
{
    Close();
    Open();
}

void TStorage::Changed()
{
    m_dirty = true;
    Flush();
}

// The unreadable file is moved, not copied (reading it is what fails), to the first free name of
// "<file>.bak", "<file>.bak2", ... beside the file a link leads to, which is the one replaced.
bool TStorage::KeepBackup()
{
    const QString real = QFileInfo(m_fileName).canonicalFilePath();
    QString name = real + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = real + QStringLiteral(".bak") + QString::number(n);
    if (!QFile::rename(real, name))
        return false;
    m_backupFileName = name;
    return true;
}

bool TStorage::Flush()
{
    if (!m_open || !m_dirty)
        return true;
    if (!WriteChanges())
        return false;
    m_writeError.clear();
    m_dirty = false;
    return true;
}

bool TStorage::WriteChanges()
{
    const QList<TChange> changes = ChangesBetween(m_stored, m_ini);
    if (changes.isEmpty())
        return true;
    const QString lockName = m_fileName + QStringLiteral(".lock");
    QLockFile lock(lockName);
    // A lock file that cannot be made at all (a full disk, a folder not writable) leaves the
    // write to say what is wrong.
    if (!lock.tryLock(kLockWaitMs) && lock.error() == QLockFile::LockFailedError) {
        m_writeError =
            QStringLiteral("another instance of the program holds the lock file %1").arg(lockName);
        return false;
    }
    TIniDocument merged;
    QString readError;
    if (!ReadDocument(m_fileName, merged, readError)) {
        if (!m_backupPending) {
            m_writeError = QStringLiteral("it could not be read again: %1").arg(readError);
            return false;
        }
        // Moved before the new file is made, which would take its permissions otherwise; what
        // is no regular file stays, for the replacement to refuse.
        if (QFileInfo(m_fileName).isFile() && !KeepBackup()) {
            m_writeError = QStringLiteral("the unreadable file could not be moved aside");
            return false;
        }
    }
    TFileReplacement file(m_fileName);
    if (!file.Open()) {
        m_writeError = file.Error();
        return false;
    }
    ApplyChanges(changes, merged);
    const QByteArray bytes = merged.Serialize();
    if (file.write(bytes) != bytes.size() || !file.Commit()) {
        m_writeError = file.Error();
        return false;
    }
    m_backupPending = false;
    // What another instance stored is not taken in: this instance's later writes of values it
    // never changed (a window writes all it shows at closing) must stay no changes.
    m_stored = m_ini;
    return true;
}

QString TStorage::ReadProblem() const
{
    if (m_readError.isEmpty())
        return QString();
    const QString problem = QStringLiteral("The settings in %1 could not be read (%2): the "
                                           "defaults are used")
                                .arg(QDir::toNativeSeparators(m_fileName), m_readError);
    if (!m_backupFileName.isEmpty())
        return problem + QStringLiteral(", and the file was moved to %1.")
                             .arg(QDir::toNativeSeparators(m_backupFileName));
    return problem + QStringLiteral(", and nothing can be saved there.");
}

QString TStorage::ReadString(const QString& key, const QString& value) const
{
    return m_open ? m_ini.Value(kMainSection, key, value) : value;
}

int TStorage::ReadInteger(const QString& key, int value) const
{
    bool ok = false;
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
    // Only the entries present are looked at: a count far beyond them costs nothing.
    std::map<int, QString> entries;
    for (const auto& [index, entry] : m_ini.Values(kListSectionPrefix + key)) {
        bool ok = false;
        const int n = index.toInt(&ok);
        if (ok && n >= 0 && n < count && QString::number(n) == index)
            entries.emplace(n, entry);
    }
    for (const auto& [n, entry] : entries) {
        if (!entry.isEmpty())
            value.append(entry);
    }
}

void TStorage::WriteStringList(const QString& key, const QStringList& value)
{
    if (!m_open)
        return;
    if (value.isEmpty())
        m_ini.DeleteValue(kMainSection, key);
    else
        m_ini.SetValue(kMainSection, key, QString::number(value.size()));
    const QString section = kListSectionPrefix + key;
    QList<std::pair<QString, QString>> entries;
    entries.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i)
        entries.append({QString::number(i), value.at(i)});
    m_ini.ReplaceSection(section, entries);
    Changed();
}

void TStorage::DeleteValue(const QString& key)
{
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
    QDir().mkpath(folder);
    return folder;
}

void TStorage::ResetStorages()
{
    ApplicationInstance().reset();
    SharedInstance().reset();
}
