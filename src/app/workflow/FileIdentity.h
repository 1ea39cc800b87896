// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// Whether two names name one file, the way the system sees it: through symbolic links, as a
// relative and an absolute name, or as two hard links of one file.
namespace FileIdentity {

// A text equal for every name of one file: its device and inode when it exists, else its clean
// absolute path.
QString Key(const QString& path);
// Whether anything has the name `path`: a file, a folder, or a link, one leading nowhere too.
bool Exists(const QString& path);
// Whether the open file `fd` is the existing file `path` names.
bool Is(int fd, const QString& path);
// Whether `a` and `b` name one existing file.
bool Same(const QString& a, const QString& b);

} // namespace FileIdentity
