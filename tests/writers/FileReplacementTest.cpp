// SPDX-License-Identifier: AGPL-3.0-or-later
#include "writers/FileReplacement.h"

#include "support/FileFaults.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

using TestEnvironment::ReadFileBytes;
using TestEnvironment::WriteFileBytes;

const QByteArray kOld = "old bytes\n";
// Cut short, these bytes equal neither constant, so a partly written file shows up in the
// comparisons.
const QByteArray kNew = "new bytes, written whole\n";

QByteArray Encoded(const QString& path)
{
    return QFile::encodeName(path);
}

// The kind of what `path` itself is (a link is not followed), or 0 when nothing is there.
mode_t KindAt(const QString& path)
{
    struct stat status {};
    // Any failure of lstat counts as nothing there. The mask drops the permission bits, so only
    // the kind is compared.
    return ::lstat(Encoded(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

void MakeFifo(const QString& path)
{
    // A failed ASSERT returns from this helper alone; the test goes on with the failure recorded.
    ASSERT_EQ(::mkfifo(Encoded(path).constData(), 0600), 0);
}

void MakeSocket(const QString& path)
{
    // Zeroed, so that a terminating zero follows the name copied in below.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = Encoded(path);
    // Strictly less keeps room for that zero; a temporary folder with a long path fails here
    // instead of overrunning the array.
    ASSERT_LT(size_t(name.size()), sizeof(address.sun_path));
    std::copy(name.begin(), name.end(), address.sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // EXPECT rather than ASSERT, so that the descriptor is closed even when bind fails. The entry
    // bind makes in the folder outlives the close.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
}

// The target is stored as the text given and need not exist, which the loop and the link to
// nothing rely on. A relative target is resolved from the folder of the link.
void MakeLink(const QString& target, const QString& link)
{
    ASSERT_EQ(::symlink(Encoded(target).constData(), Encoded(link).constData()), 0);
}

// One state of out.ofx before the save. A case fills either `written` or `error` and leaves the
// other empty.
struct TargetCase {
    const char* name;
    // Makes what "out.ofx" is in the folder given.
    std::function<void(const QDir&)> make;
    // Where the new bytes land; empty when the save is refused.
    const char* written;
    // The reason of a refusal; "%1" stands for the folder.
    const char* error;
};

// GoogleTest finds this by argument-dependent lookup and prints the case by name instead of
// dumping its bytes.
void PrintTo(const TargetCase& c, std::ostream* os)
{
    *os << c.name;
}

class FileReplacementTargetTest : public testing::TestWithParam<TargetCase> {};

// Only a regular file is replaced, through any number of links; whatever else the path or its
// link leads to stays as it was, and nothing is left beside it.
TEST_P(FileReplacementTargetTest, OnlyARegularFileIsReplaced)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    GetParam().make(dir);
    // System brings in pipes, sockets and links that lead nowhere, Hidden any leftover whose name
    // starts with a dot; without them the comparison at the end would miss these.
    const QStringList before =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    const mode_t kind = KindAt(path);

    TFileReplacement file(path);
    // The chain stops at the first failure: when Open refuses the target, nothing is written or
    // committed.
    const bool saved = file.Open() && file.write(kNew) == kNew.size() && file.Commit();

    const QString written = QString::fromUtf8(GetParam().written);
    EXPECT_EQ(saved, !written.isEmpty()) << file.Error().toStdString();
    // Compared after a successful save too, where the text must be empty. Only a reason with "%1"
    // in it takes up the folder.
    EXPECT_EQ(file.Error().toStdString(),
              QString::fromUtf8(GetParam().error).arg(dir.path()).toStdString());
    if (!written.isEmpty()) {
        EXPECT_EQ(ReadFileBytes(dir.filePath(written)), kNew);
    }
    // A kind of 0 means that nothing was there, so the save must have made a regular file.
    EXPECT_EQ(KindAt(path), kind ? kind : mode_t(S_IFREG))
        << "a link stays a link, anything else stays what it was";
    QStringList after =
        dir.entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // A file the save was meant to create is taken out before the comparison: for nothing_yet, {}
    // becomes {out.ofx} and is brought back to {}. On a refusal `written` is empty and removes
    // nothing.
    if (!before.contains(written))
        after.removeAll(written);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, FileReplacementTargetTest,
    testing::Values(
        TargetCase{"nothing_yet", [](const QDir&) {}, "out.ofx", ""},
        TargetCase{
            "regular_file",
            [](const QDir& d) { WriteFileBytes(d.filePath(QStringLiteral("out.ofx")), kOld); },
            "out.ofx", ""},
        TargetCase{"link_to_a_file",
                   [](const QDir& d) {
                       WriteFileBytes(d.filePath(QStringLiteral("real.ofx")), kOld);
                       MakeLink(QStringLiteral("real.ofx"), d.filePath(QStringLiteral("out.ofx")));
                   },
                   "real.ofx", ""},
        TargetCase{"link_to_a_link_to_a_file",
                   [](const QDir& d) {
                       ASSERT_TRUE(d.mkdir(QStringLiteral("sub")));
                       WriteFileBytes(d.filePath(QStringLiteral("sub/real.ofx")), kOld);
                       MakeLink(QStringLiteral("real.ofx"), d.filePath(QStringLiteral("sub/l")));
                       MakeLink(d.filePath(QStringLiteral("sub/l")),
                                d.filePath(QStringLiteral("out.ofx")));
                   },
                   "sub/real.ofx", ""},
        TargetCase{"link_to_nothing",
                   [](const QDir& d) {
                       MakeLink(QStringLiteral("new.ofx"), d.filePath(QStringLiteral("out.ofx")));
                   },
                   "",
                   "it is a link to %1/new.ofx, which does not exist; a new file is never made "
                   "through a link"},
        TargetCase{"named_pipe",
                   [](const QDir& d) { MakeFifo(d.filePath(QStringLiteral("out.ofx"))); }, "",
                   "it is a named pipe, not a regular file"},
        TargetCase{"link_to_a_named_pipe",
                   [](const QDir& d) {
                       MakeFifo(d.filePath(QStringLiteral("pipe")));
                       MakeLink(QStringLiteral("pipe"), d.filePath(QStringLiteral("out.ofx")));
                   },
                   "", "it is a link to %1/pipe, a named pipe, not a regular file"},
        TargetCase{"socket",
                   [](const QDir& d) { MakeSocket(d.filePath(QStringLiteral("out.ofx"))); }, "",
                   "it is a socket, not a regular file"},
        TargetCase{"folder", [](const QDir& d) { ASSERT_TRUE(d.mkdir(QStringLiteral("out.ofx"))); },
                   "", "it is a folder, not a regular file"},
        TargetCase{"link_to_a_folder",
                   [](const QDir& d) {
                       ASSERT_TRUE(d.mkdir(QStringLiteral("folder")));
                       MakeLink(d.filePath(QStringLiteral("folder")),
                                d.filePath(QStringLiteral("out.ofx")));
                   },
                   "", "it is a link to %1/folder, a folder, not a regular file"},
        TargetCase{"loop_of_links",
                   [](const QDir& d) {
                       MakeLink(QStringLiteral("other"), d.filePath(QStringLiteral("out.ofx")));
                       MakeLink(QStringLiteral("out.ofx"), d.filePath(QStringLiteral("other")));
                   },
                   "", "Too many levels of symbolic links"}),
    [](const testing::TestParamInfo<TargetCase>& c) { return std::string(c.param.name); });

// The path is looked at once: swapped for a link to a pipe after that (as another program
// racing the save could), the link is what gets replaced, never the pipe it leads to.
TEST(FileReplacementTest, APathSwappedForALinkAfterTheCheckIsNotFollowed)
{
    QTemporaryDir temp;
    const QDir dir(temp.path());
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    const QString pipe = dir.filePath(QStringLiteral("pipe"));
    WriteFileBytes(path, kOld);
    MakeFifo(pipe);
    TFileReplacement file(path, [&](int) {
        EXPECT_TRUE(QFile::remove(path));
        MakeLink(QStringLiteral("pipe"), path);
        return QString();
    });
    EXPECT_TRUE(file.Open() && file.write(kNew) == kNew.size() && file.Commit())
        << file.Error().toStdString();
    EXPECT_EQ(KindAt(pipe), mode_t(S_IFIFO));
    EXPECT_EQ(KindAt(path), mode_t(S_IFREG));
    EXPECT_EQ(ReadFileBytes(path), kNew);
}

// The keep check sees the file a save would replace, and its reason refuses the save.
TEST(FileReplacementTest, TheKeepCheckKeepsTheFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    WriteFileBytes(path, kOld);
    QByteArray seen(kOld.size(), '\0');
    TFileReplacement file(path, [&](int fd) {
        EXPECT_EQ(::read(fd, seen.data(), size_t(seen.size())), seen.size());
        return QStringLiteral("kept");
    });
    EXPECT_FALSE(file.Open());
    EXPECT_EQ(file.Error().toStdString(), "kept");
    EXPECT_EQ(seen, kOld);
    EXPECT_EQ(ReadFileBytes(path), kOld);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.ofx")});
}

// A disk that takes only part of the bytes: the write that fails says why, every later one
// fails too, and the old file stays. The limit on a file's size makes the fault without any
// privilege; a write that crosses it is taken in part, as on a disk that fills up meanwhile.
TEST(FileReplacementTest, AWriteThatFailsKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.ofx"));
    WriteFileBytes(path, kOld);
    {
        // The block ends the life of the replacement before the folder is looked at, so the last
        // checks also cover what its destruction leaves behind.
        TFileReplacement file(path);
        ASSERT_TRUE(file.Open());
        // Set after Open has succeeded, so that the fault strikes the writes: 60 bytes fit under
        // 100, the next 60 do not.
        const FileFaults::TFileSizeLimit limit(100);
        const QByteArray line(60, 'x');
        EXPECT_EQ(file.write(line), line.size());
        EXPECT_EQ(file.write(line), -1) << "40 of these 60 bytes fit";
        EXPECT_EQ(file.Error().toStdString(), "File too large");
        EXPECT_EQ(file.write("x"), -1);
        EXPECT_FALSE(file.Commit());
        // Neither the later write nor the refused Commit replaces the first reason.
        EXPECT_EQ(file.Error().toStdString(), "File too large");
    }
    EXPECT_EQ(ReadFileBytes(path), kOld);
    // Hidden files are listed too, so a temporary file left beside the old one would be seen.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("out.ofx")});
}

} // namespace
