// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/FileReplacement.h"

#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Links followed before a path is taken for a loop of links, as the system counts them.
constexpr int kMaxLinks = 40;
// The longest name a folder entry may have.
constexpr qsizetype kMaxName = 255;
// Names tried for the new file before giving up: another program making the same random names
// at the same moment is all that makes one taken.
constexpr int kNewNameTries = 100;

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

// The text a link holds, or empty (errno set) when it cannot be read.
QByteArray LinkText(int dir, const QByteArray& name)
{
    QByteArray text(4096, Qt::Uninitialized);
    const ssize_t length = ::readlinkat(dir, name.constData(), text.data(), size_t(text.size()));
    if (length < 0)
        return {};
    if (length >= text.size()) {
        errno = ENAMETOOLONG;
        return {};
    }
    text.truncate(length);
    return text;
}

// `path` as its folder and the name in it; the name is empty for a path that ends in "/".
void SplitPath(const QByteArray& path, QByteArray& folder, QByteArray& name)
{
    const qsizetype slash = path.lastIndexOf('/');
    folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : path.left(slash);
    name = path.mid(slash + 1);
}

} // namespace

TFileReplacement::TFileReplacement(const QString& fileName, TKeepCheck keep)
    : m_fileName(fileName), m_keep(std::move(keep))
{
}

TFileReplacement::~TFileReplacement()
{
    Drop();
}

bool TFileReplacement::Open()
{
    m_error.clear();
    Drop();
    if (!FindTarget() || !MakeNewFile()) {
        Drop();
        return false;
    }
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

// Follows the links of the path one by one, each in the folder it stands in, and keeps that
// folder open once a name is no link.
bool TFileReplacement::FindTarget()
{
    QByteArray path = QFile::encodeName(m_fileName);
    for (int links = 0;; ++links) {
        QByteArray folder;
        SplitPath(path, folder, m_name);
        const QString shown = QFile::decodeName(path);
        m_dir = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_dir < 0) {
            Fail(SystemError(errno));
            return false;
        }
        if (m_name.isEmpty() || m_name == "." || m_name == "..") {
            Fail(QStringLiteral("it is a folder, not a regular file"));
            return false;
        }
        struct stat status {};
        if (::fstatat(m_dir, m_name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                Fail(SystemError(errno));
                return false;
            }
            // As cp does: a link to nothing may be a trap set for whoever writes through it.
            if (links > 0) {
                Fail(QStringLiteral("it is a link to %1, which does not exist; a new file is "
                                    "never made through a link")
                         .arg(shown));
                return false;
            }
            return true;
        }
        if (!S_ISLNK(status.st_mode)) {
            const QString kind = KindOf(status.st_mode);
            if (!kind.isEmpty()) {
                Fail(links == 0 ? QStringLiteral("it is %1, not a regular file").arg(kind)
                                : QStringLiteral("it is a link to %1, %2, not a regular file")
                                      .arg(shown, kind));
                return false;
            }
            m_mode = int(status.st_mode & 07777);
            break;
        }
        if (links + 1 > kMaxLinks) {
            Fail(SystemError(ELOOP));
            return false;
        }
        const QByteArray target = LinkText(m_dir, m_name);
        if (target.isEmpty()) {
            Fail(SystemError(errno));
            return false;
        }
        path = target.startsWith('/') ? target : folder + '/' + target;
        ::close(m_dir);
        m_dir = -1;
    }
    if (!m_keep)
        return true;
    // Opened without following a link and without waiting for a writer, should the name have
    // been swapped meanwhile for a link or a pipe; what was opened is what is looked at.
    const int old = ::openat(m_dir, m_name.constData(),
                             O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (old < 0) {
        Fail(SystemError(errno));
        return false;
    }
    struct stat status {};
    QString reason;
    if (::fstat(old, &status) != 0)
        reason = SystemError(errno);
    else if (!S_ISREG(status.st_mode))
        reason = QStringLiteral("it is %1, not a regular file").arg(KindOf(status.st_mode));
    else
        reason = m_keep(old);
    ::close(old);
    if (!reason.isEmpty()) {
        Fail(reason);
        return false;
    }
    return true;
}

// A new file beside the target, made so that nothing already there (a link set in the way
// above all) is ever opened.
bool TFileReplacement::MakeNewFile()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    for (int attempt = 0; attempt < kNewNameTries; ++attempt) {
        QByteArray name = m_name.left(kMaxName - 7) + '.';
        for (int i = 0; i < 6; ++i)
            name += kLetters[QRandomGenerator::global()->bounded(int(sizeof(kLetters) - 1))];
        m_file = ::openat(m_dir, name.constData(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (m_file < 0 && errno == EEXIST)
            continue;
        if (m_file < 0) {
            Fail(SystemError(errno));
            return false;
        }
        m_newName = name;
        struct stat status {};
        if (::fstat(m_file, &status) != 0 || !S_ISREG(status.st_mode)) {
            Fail(QStringLiteral("the new file is not a regular file"));
            return false;
        }
        // The file replaced keeps its permissions; a new one gets those of the umask.
        if (m_mode >= 0 && ::fchmod(m_file, mode_t(m_mode)) != 0) {
            Fail(SystemError(errno));
            return false;
        }
        return true;
    }
    Fail(SystemError(EEXIST));
    return false;
}

bool TFileReplacement::Commit()
{
    if (!isOpen())
        return false;
    QIODevice::close();
    // The sync reports what a write accepted but the disk could not take; the rename would
    // otherwise put a file with a hole in place of a good one.
    if (m_error.isEmpty() && ::fsync(m_file) != 0)
        Fail(SystemError(errno));
    if (::close(std::exchange(m_file, -1)) != 0)
        Fail(SystemError(errno));
    if (m_error.isEmpty() &&
        ::renameat(m_dir, m_newName.constData(), m_dir, m_name.constData()) != 0)
        Fail(SystemError(errno));
    if (!m_error.isEmpty()) {
        Drop();
        return false;
    }
    m_newName.clear();
    // The rename itself reaches the disk with the folder.
    ::fsync(m_dir);
    Drop();
    return true;
}

// Closes what is open and removes the new file unless it took the old one's place.
void TFileReplacement::Drop()
{
    if (m_file >= 0)
        ::close(std::exchange(m_file, -1));
    if (m_dir >= 0) {
        if (!m_newName.isEmpty())
            ::unlinkat(m_dir, m_newName.constData(), 0);
        ::close(std::exchange(m_dir, -1));
    }
    m_newName.clear();
    m_mode = -1;
}

qint64 TFileReplacement::readData(char* data, qint64 maxSize)
{
    Q_UNUSED(data);
    Q_UNUSED(maxSize);
    return -1;
}

qint64 TFileReplacement::writeData(const char* data, qint64 size)
{
    if (!m_error.isEmpty() || m_file < 0)
        return -1;
    // A write may take only part of the bytes (the disk filled up meanwhile): writing the rest
    // again fails with the reason.
    for (qint64 done = 0; done < size;) {
        const ssize_t written = ::write(m_file, data + done, size_t(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            Fail(written < 0 ? SystemError(errno) : QString());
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
