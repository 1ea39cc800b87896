// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/FileReplacement.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed before a path is taken for a loop of links, as the system counts them.
constexpr int kMaxLinks = 40;

QString SystemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// What a file that is not a regular one is, in words; empty for a regular file.
QString KindOf(mode_t mode)
{
    switch (mode & S_IFMT) {
    case S_IFREG:
        return QString();
    case S_IFDIR:
        return QStringLiteral("a folder");
    case S_IFIFO:
        return QStringLiteral("a named pipe");
    case S_IFCHR:
    case S_IFBLK:
        return QStringLiteral("a device");
    case S_IFSOCK:
        return QStringLiteral("a socket");
    default:
        return QStringLiteral("a special file");
    }
}

} // namespace

TFileReplacement::TFileReplacement(const QString& fileName) : m_fileName(fileName)
{
}

// The new file not committed is removed with m_file.
TFileReplacement::~TFileReplacement() = default;

bool TFileReplacement::Open()
{
    m_error.clear();
    QFileInfo info(m_fileName);
    int links = 0;
    while (info.isSymLink()) {
        if (++links > kMaxLinks) {
            Fail(SystemError(ELOOP));
            return false;
        }
        info.setFile(info.symLinkTarget());
    }
    const QString target = info.filePath();

    struct stat status {};
    if (::stat(QFile::encodeName(target).constData(), &status) == 0) {
        const QString kind = KindOf(status.st_mode);
        if (!kind.isEmpty()) {
            Fail(links == 0 ? QStringLiteral("it is %1, not a regular file").arg(kind)
                            : QStringLiteral("it is a link to %1, %2, not a regular file")
                                  .arg(target, kind));
            return false;
        }
    } else if (errno != ENOENT) {
        Fail(SystemError(errno));
        return false;
    }

    // Unbuffered: each write reaches the file at once, so its fault shows at once.
    m_file.setFileName(target);
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        Fail(m_file.errorString());
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TFileReplacement::Commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    // The sync reports what a write accepted but the disk could not take; the rename would
    // otherwise put a file with a hole in place of a good one.
    if (m_error.isEmpty() && ::fsync(m_file.handle()) != 0)
        Fail(SystemError(errno));
    if (!m_error.isEmpty()) {
        m_file.cancelWriting();
        return false;
    }
    if (!m_file.commit()) {
        Fail(m_file.errorString());
        return false;
    }
    return true;
}

qint64 TFileReplacement::readData(char* data, qint64 maxSize)
{
    Q_UNUSED(data);
    Q_UNUSED(maxSize);
    return -1;
}

qint64 TFileReplacement::writeData(const char* data, qint64 size)
{
    if (!m_error.isEmpty())
        return -1;
    // A write may take only part of the bytes (the disk filled up meanwhile): writing the rest
    // again fails with the reason.
    for (qint64 done = 0; done < size;) {
        const qint64 written = m_file.write(data + done, size - done);
        if (written <= 0) {
            Fail(m_file.errorString());
            return -1;
        }
        done += written;
    }
    return size;
}

void TFileReplacement::Fail(const QString& reason)
{
    if (!m_error.isEmpty())
        return;
    m_error = reason.isEmpty() ? QStringLiteral("the file could not be written whole") : reason;
    setErrorString(m_error);
}
