// SPDX-License-Identifier: AGPL-3.0-or-later
#include "app/cli/PasswordPrompt.h"

#include <QByteArray>

#include <mutex>

#include <termios.h>
#include <unistd.h>

namespace {

void WriteError(const QByteArray& text)
{
    qsizetype done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::write(STDERR_FILENO, text.constData() + done, size_t(text.size() - done));
        if (n <= 0)
            return;
        done += n;
    }
}

// Echo off for as long as it lives; the terminal is put back as it was, also when the line could
// not be read.
class TNoEcho {
public:
    TNoEcho()
    {
        m_saved = ::tcgetattr(STDIN_FILENO, &m_old) == 0;
        if (!m_saved)
            return;
        termios quiet = m_old;
        quiet.c_lflag &= ~tcflag_t(ECHO);
        quiet.c_lflag |= tcflag_t(ECHONL);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    ~TNoEcho()
    {
        if (m_saved)
            ::tcsetattr(STDIN_FILENO, TCSANOW, &m_old);
    }
    TNoEcho(const TNoEcho&) = delete;
    TNoEcho& operator=(const TNoEcho&) = delete;

private:
    termios m_old{};
    bool m_saved = false;
};

} // namespace

namespace PasswordPrompt {

bool Available()
{
    return ::isatty(STDIN_FILENO) == 1;
}

bool Ask(const QString& question, QString& answer)
{
    static std::mutex oneAtATime;
    const std::lock_guard<std::mutex> lock(oneAtATime);
    // Echo goes off before the question shows: switching drops what was typed before it, so
    // nothing typed after the question may be lost that way.
    const TNoEcho noEcho;
    WriteError(question.toLocal8Bit());
    QByteArray line;
    char c = 0;
    ssize_t n = 0;
    while ((n = ::read(STDIN_FILENO, &c, 1)) == 1 && c != '\n')
        line.append(c);
    if (n != 1 && line.isEmpty())
        return false;
    if (line.endsWith('\r'))
        line.chop(1);
    answer = QString::fromLocal8Bit(line);
    return true;
}

} // namespace PasswordPrompt
