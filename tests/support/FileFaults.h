// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>
#include <QTemporaryDir>

#include <sys/resource.h>

// Faults of a disk made for a test, without touching any disk but the test's own.
namespace FileFaults {

// While it lives, no file of this process may grow beyond `bytes`: a write past it fails with
// "File too large" (the signal the system sends with it is ignored meanwhile). Needs no
// privilege, so it runs anywhere.
class TFileSizeLimit {
public:
    explicit TFileSizeLimit(rlim_t bytes);
    ~TFileSizeLimit();
    TFileSizeLimit(const TFileSizeLimit&) = delete;
    TFileSizeLimit& operator=(const TFileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldHandler)(int) = nullptr;
};

// A file system of its own, `size` of memory mounted on a temporary folder, so that it can be
// filled up without filling any other. Mounting needs the right to (root); Problem says why it
// could not be mounted. Unmounted when destroyed.
class TSmallDisk {
public:
    explicit TSmallDisk(const QString& size);
    ~TSmallDisk();
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return m_mounted; }
    const QString& Problem() const { return m_problem; }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Writes a file "filler" until the disk takes no more.
    void Fill() const;
    // Removes "filler": the disk has room again.
    void Free() const;

private:
    QTemporaryDir m_dir;
    bool m_mounted = false;
    QString m_problem;
};

} // namespace FileFaults
