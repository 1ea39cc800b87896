// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/workflow/FileIdentity.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Identifies files by the device and inode that stat reports. Key and Same go through this helper,
// as does the path side of Is, so they follow symbolic links; Exists looks at the link itself. An
// empty path fails here before any system call.
bool Stat(const QString& path, struct stat& info)
{
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

namespace FileIdentity {

QString Key(const QString& path)
{
    struct stat info {};
    if (Stat(path, info)) {
        // Both numbers are needed, since an inode number is unique only within its device: device
        // 5, inode 12 gives "5:12".
        return QStringLiteral("%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
    }
    // Depends on the working directory: in /a, a missing "b/../c" gives "/a/c".
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool Exists(const QString& path)
{
    struct stat info {};
    // lstat does not follow a link, so one whose target is gone still counts.
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

bool Is(int fd, const QString& path)
{
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && Stat(path, named) && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

bool Same(const QString& a, const QString& b)
{
    struct stat infoA {};
    struct stat infoB {};
    return Stat(a, infoA) && Stat(b, infoB) && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

} // namespace FileIdentity
