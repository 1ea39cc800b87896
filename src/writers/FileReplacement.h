// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QIODevice>
#include <QSaveFile>
#include <QString>

// A file written beside the one it replaces and put in its place only once every byte is on the
// disk: a write, the sync or the rename that fails leaves the old file as it was, and Error says
// why in the system's words ("No space left on device").
//
// Only a regular file is ever replaced. A path that is a symbolic link writes the file the link
// leads to, so that the link stays a link; a path (or link) leading to a folder, a pipe, a device
// or a socket is refused, as such a thing renamed over would be lost. A path naming nothing yet
// makes a new file.
//
// Written as a device, so that everything written is checked on its way: the first write that
// fails makes every later one fail, and Commit then keeps the old file.
class TFileReplacement : public QIODevice {
public:
    explicit TFileReplacement(const QString& fileName);
    // A replacement not committed is dropped: the old file stays.
    ~TFileReplacement() override;

    // Checks what the path leads to and makes the new file beside it. False (Error set) when
    // the path leads to something other than a regular file, or no file can be made there.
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
    void Fail(const QString& reason);

    QString m_fileName;
    QSaveFile m_file;
    QString m_error;
};
