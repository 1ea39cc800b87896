// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <functional>

#include <sys/types.h>

// A file written beside the one it replaces and put in its place only once every byte is on the
// disk: a write, the sync or the rename that fails leaves the old file as it was, and Error says
// why in the system's words ("No space left on device").
//
// Only a regular file is ever replaced. A path that is a symbolic link writes the file the link
// leads to, so that the link stays a link; a path (or link) leading to a folder, a pipe, a device
// or a socket is refused, as such a thing renamed over would be lost, and so is a link leading
// to nothing (a new file is never made through a link). A path naming nothing yet makes a new
// file.
//
// The links are followed once: the folder of the file they lead to is opened, and everything
// after is done in that folder, by name, without following a link again. A path swapped for a
// link meanwhile can therefore not send the bytes anywhere else; at worst that link is replaced.
//
// Written as a device, so that everything written is checked on its way: the first write that
// fails makes every later one fail, and Commit then keeps the old file.
class TFileReplacement : public QIODevice {
public:
    // Asked about the regular file a save would replace, given open for reading: why it must be
    // kept, or an empty text.
    using TKeepCheck = std::function<QString(int fd)>;

    explicit TFileReplacement(const QString& fileName, TKeepCheck keep = {});
    // A replacement not committed is dropped: the old file stays.
    ~TFileReplacement() override;

    // Follows the links, checks what they lead to and makes the new file beside it. False (Error
    // set) when the path leads to something other than a regular file or to nothing through a
    // link, when the keep check says the file stays, or when no file can be made there.
    bool Open();
    // Puts the new file in place of the old one once every write reached it. False (Error set,
    // the old file kept) when a write, the sync to disk or the rename failed.
    bool Commit();

    // Why Open, a write or Commit failed; empty while nothing failed.
    const QString& Error() const { return m_error; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    bool FindTarget();
    bool MakeNewFile();
    void Drop();
    void Fail(const QString& reason);

    QString m_fileName;
    TKeepCheck m_keep;
    // The folder of the file replaced, and the names in it of that file and of the new one.
    int m_dir = -1;
    QByteArray m_name;
    QByteArray m_newName;
    int m_file = -1;
    // The permissions of the file replaced, which the new one takes; -1 for a new file.
    int m_mode = -1;
    QString m_error;
};
