// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "app/settings/IniDocument.h"

#include <QString>
#include <QStringList>

// One settings file. Single values live in the section "main"; a list stored under a key K is
// its count as the value of K and its entries under "0", "1", ... in the section "main_" + K.
// Booleans are stored as 1 and 0, floats with a decimal point, dates as yyyy-MM-dd. Every write
// reaches the disk at once, through a temporary file renamed over the old one only once it is
// whole (TFileReplacement), so the file is never left half written or empty; a file reached
// through a symbolic link is written where the link leads, and only when that is a regular file.
//
// Several instances of the program share the file: a write reads the file again, under a lock
// file beside it, and puts in only what this instance changed since it last read or wrote it, so
// a value or a list another instance stored meanwhile stays. A list is one change: the one
// written last is kept whole. Reads go on giving what this instance read and wrote.
//
// Without an assigned file, reads give their defaults and writes do nothing. Any text is read
// (see TIniDocument). A file that cannot be read, or is no regular file (a pipe is never read),
// reads as empty; before it is first rewritten it is moved aside (BackupFileName), and when that
// fails it is never rewritten. Why a write failed is kept in words (WriteError).
//
// The program keeps two process-wide instances: the application storage (the program's own
// options and mappings) and the shared storage (the maker's file, beside the mapping folder and
// the user's translations).
class TStorage {
public:
    TStorage() = default;
    // Writes what is still pending.
    ~TStorage();
    TStorage(const TStorage&) = delete;
    TStorage& operator=(const TStorage&) = delete;

    // Closes the open file (writing it out), then opens `aFileName`.
    void AssignFile(const QString& aFileName);
    const QString& FileName() const { return m_fileName; }
    // The folder of the file, with a trailing separator; empty without a file.
    QString StorageFolder() const;

    QString ReadString(const QString& key, const QString& value) const;
    // `value` also when the stored text is not a whole number.
    int ReadInteger(const QString& key, int value) const;
    // Any whole number but 0 reads as true; `value` when the text is not a whole number.
    bool ReadBoolean(const QString& key, bool value) const;
    double ReadFloat(const QString& key, double value) const;
    // A day value (days since 30 December 1899) without time.
    double ReadDate(const QString& key, double value) const;

    void WriteString(const QString& key, const QString& value);
    void WriteInteger(const QString& key, int value);
    void WriteBoolean(const QString& key, bool value);
    void WriteFloat(const QString& key, double value);
    // Stores the day of a day value; the time of day is dropped.
    void WriteDate(const QString& key, double value);

    // Clears `value` and fills it from the list stored under `key`, skipping empty entries.
    void ReadStringList(const QString& key, QStringList& value) const;
    // An empty list removes the key and its section.
    void WriteStringList(const QString& key, const QStringList& value);

    void DeleteValue(const QString& key);
    bool ValueStored(const QString& key) const;

    // Writes the file out when it changed. False when it could not be written (it stays
    // pending and is tried again at the next write); the old file is then kept as it was.
    bool Flush();
    // Why the last write of the file failed, in words ("No space left on device"); empty once
    // one succeeded.
    const QString& WriteError() const { return m_writeError; }
    // Closes and reopens the file.
    void Reload();

    // Whether the file was there but could not be read when it was last opened.
    bool WasDamaged() const { return !m_readError.isEmpty(); }
    // Where the unreadable file was moved before a new one was written; empty when it was not.
    const QString& BackupFileName() const { return m_backupFileName; }
    // What the user is told when the file could not be read: that the defaults are used, and
    // where the file was moved or that nothing is saved there. Empty when the file was read.
    QString ReadProblem() const;

    // --- the process-wide instances, created on first use
    static TStorage& Application();
    static TStorage& Shared();
    // Assigns both files for the product `productName`, inside the user's configuration folder
    // (the roaming application data of the program): "<product>.ini" and "quarrymoss.ini" each
    // directly there when a file of that name exists (settings of older versions), otherwise in
    // its subfolder "Quarrymoss", created when missing.
    static void InitializeStorages(const QString& productName);
    // The folder "CSV Mappings" beside the shared file, with a trailing separator, created when
    // missing; empty while the shared storage has no file.
    static QString MappingFolder();
    // Writes out and destroys both instances; the next use creates them anew, without files.
    static void ResetStorages();

private:
    void Open();
    void Close();
    void Changed();
    bool KeepBackup();
    bool WriteChanges();

    QString m_fileName;
    bool m_open = false;
    bool m_dirty = false;
    bool m_backupPending = false;
    QString m_readError;
    QString m_backupFileName;
    QString m_writeError;
    // What this instance sees, and the file as it last read or wrote it: the difference is what
    // it changed.
    TIniDocument m_ini;
    TIniDocument m_stored;
};
