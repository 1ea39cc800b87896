// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/OwnOutput.h"

#include "writers/OFXOutput.h"
#include "writers/OFXWriter.h"

#include <QByteArray>
#include <QFile>
#include <QList>

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The header as written, apart from the time in DTSERVER: what comes before it and after it.
struct THeaderForm {
    // Runs from the first byte up to and including the "<DTSERVER>" tag.
    QByteArray beforeTime;
    // Starts with the character that ends the time, "<" or a carriage return. IsOwnHeader searches
    // for that character.
    QByteArray afterTime;
    bool operator==(const THeaderForm&) const = default;
};

// Every header the writer makes, one per target, encoding and tag style that differ.
const QList<THeaderForm>& HeaderForms()
{
    // Built on the first call and kept, since it takes a writer run for each combination. Options
    // other than these three stay at their defaults, so a header that came to depend on another
    // option would need a loop of its own here.
    static const QList<THeaderForm> forms = [] {
        QList<THeaderForm> made;
        QStringList targets;
        TOFXWriter::FillOFXVersions(targets);
        for (int target = 0; target < targets.size(); ++target) {
            for (const char* encoding : {"Western", "Unicode", "UTF8", "Hebrew", "Japanese"}) {
                for (const bool closed : {false, true}) {
                    TOFXWriterOptions options;
                    options.Target = target;
                    options.Encoding = QString::fromLatin1(encoding);
                    options.CloseAllTags = closed;
                    TOFXOutput out(options.Encoding);
                    TOFXWriter(options).AddOFXHeader(out, QString());
                    const QByteArray& bytes = out.Bytes();
                    // 10 is the length of "<DTSERVER>", so `time` is the first byte of the time
                    // itself.
                    const qsizetype time = bytes.indexOf("<DTSERVER>") + 10;
                    const qsizetype end = bytes.indexOf('\r', time);
                    const qsizetype close = bytes.indexOf('<', time);
                    // A closed DTSERVER ends with its closing tag, the time before it.
                    const qsizetype after = close >= 0 && close < end ? close : end;
                    const THeaderForm form{bytes.left(time), bytes.mid(after)};
                    // Combinations that give the same bytes are kept once, which shortens the
                    // search in IsOwnHeader.
                    if (!made.contains(form))
                        made.append(form);
                }
            }
        }
        return made;
    }();
    return forms;
}

// The longest header, and room for the longest time ("20240315102030.000[-12]").
qsizetype LongestHeader()
{
    qsizetype longest = 0;
    for (const THeaderForm& form : HeaderForms())
        longest = std::max(longest, form.beforeTime.size() + form.afterTime.size());
    // The time shown above has 23 characters, so 32 leaves 9 to spare.
    return longest + 32;
}

// Checks which characters occur, not their order or the date they make. Neither "<" nor a carriage
// return passes, so a time cannot run past its own end.
bool IsTime(const QByteArray& text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= '0' && c <= '9') || c == '.' || c == '[' || c == ']' || c == '-' || c == '+';
    });
}

bool IsOwnHeader(const QByteArray& head)
{
    return std::any_of(HeaderForms().begin(), HeaderForms().end(), [&](const THeaderForm& form) {
        if (!head.startsWith(form.beforeTime))
            return false;
        const qsizetype time = form.beforeTime.size();
        // The first possible end after the time. When there is none the index is -1, and `after >
        // time` refuses it along with an empty time.
        const qsizetype after = head.indexOf(form.afterTime.left(1), time);
        return after > time && IsTime(head.mid(time, after - time)) &&
               head.mid(after).startsWith(form.afterTime);
    });
}

} // namespace

namespace OwnOutput {

// Reads from the current position and leaves it moved. The descriptor stays open and belongs to
// the caller.
bool Replaceable(int fd)
{
    QByteArray head(LongestHeader(), Qt::Uninitialized);
    qsizetype filled = 0;
    // A read may return fewer bytes than asked for, so it goes on until the buffer is full or the
    // file ends.
    while (filled < head.size()) {
        const ssize_t got = ::read(fd, head.data() + filled, size_t(head.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
    }
    head.truncate(filled);
    return head.isEmpty() || IsOwnHeader(head);
}

bool Replaceable(const QString& path)
{
    // Without waiting, should it be a pipe.
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // The type is asked of the open descriptor, not of the path, so it is that of the very file
    // read next. Being tested first, it also keeps pipes and devices from being read.
    struct stat status {};
    const bool replaceable =
        ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && Replaceable(fd);
    ::close(fd);
    return replaceable;
}

} // namespace OwnOutput
