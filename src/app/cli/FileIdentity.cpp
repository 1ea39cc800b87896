// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/FileIdentity.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

// Tells whether two paths lead to one file by device and inode, so links and different spellings
// of a path count as the same. Two paths are never the same when either cannot be examined.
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
        return QStringLiteral("%1:%2").arg(quint64(info.st_dev)).arg(quint64(info.st_ino));
    }
    // Without a file to examine, the absolute path serves as the key, with "." and ".." resolved
    // as text.
    return QDir::cleanPath(QDir::current().absoluteFilePath(path));
}

bool Same(const QString& a, const QString& b)
{
    struct stat infoA {};
    struct stat infoB {};
    return Stat(a, infoA) && Stat(b, infoB) && infoA.st_dev == infoB.st_dev &&
           infoA.st_ino == infoB.st_ino;
}

} // namespace FileIdentity
