// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QString>

// Whether a file may be replaced by a conversion without asking: it holds nothing, or it is an
// OFX file this program wrote, told by the header and sign-on block every file it writes begins
// with (whatever the target, encoding and time). A bank's statement, or any other file, is not.
namespace OwnOutput {

// `fd` open for reading at the start of the file.
bool Replaceable(int fd);
// False too when `path` cannot be opened or is no regular file.
bool Replaceable(const QString& path);

} // namespace OwnOutput
