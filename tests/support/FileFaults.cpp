// SPDX-License-Identifier: AGPL-3.0-or-later
#include "support/FileFaults.h"

#include <QFile>
#include <QProcess>

#include <csignal>

namespace FileFaults {

namespace {

// Runs a command and gives what went wrong, or an empty text when it succeeded.
QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Also false when the program could not be started, or when it outlasts the default 30
    // seconds.
    if (!process.waitForFinished())
        return program + QStringLiteral(": ") + process.errorString();
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return QString();
}

} // namespace

TFileSizeLimit::TFileSizeLimit(rlim_t bytes)
{
    getrlimit(RLIMIT_FSIZE, &m_old);
    // Writing past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
    // the write fail with an error instead.
    m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_old;
    // Only the soft limit is lowered, so the destructor can raise it again without privileges.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TFileSizeLimit::~TFileSizeLimit()
{
    // The limit goes back first, so the old handler is not in force while the low limit still
    // applies.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_oldHandler);
}

TSmallDisk::TSmallDisk(const QString& size)
{
    if (!m_dir.isValid()) {
        m_problem = QStringLiteral("no temporary folder");
        return;
    }
    m_problem = Run(QStringLiteral("mount"),
                    {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                     QStringLiteral("size=") + size, QStringLiteral("tmpfs"), m_dir.path()});
    // Remembered so that the destructor unmounts only what was really mounted.
    m_mounted = m_problem.isEmpty();
}

TSmallDisk::~TSmallDisk()
{
    if (m_mounted)
        Run(QStringLiteral("umount"), {m_dir.path()});
}

void TSmallDisk::Fill() const
{
    // Unbuffered, so that a full disk shows in the result of write itself and ends the loop below.
    QFile filler(Path(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(4096, 'x');
    while (filler.write(block) > 0) {
    }
}

void TSmallDisk::Free() const
{
    QFile::remove(Path(QStringLiteral("filler")));
}

} // namespace FileFaults
