#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Installs the build into a temporary prefix and checks what a desktop needs of it: the program
# runs from there, its desktop entry is valid and opens the statement types, the icon is in the
# hicolor theme, the shared MIME database takes the file types, and the manual page and the
# licence are in place.
#   InstallTest.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

"$prefix/bin/fintrove" --version | grep -q '^Fintrove '
entry=$prefix/share/applications/fintrove.desktop
desktop-file-validate "$entry"
grep -qx 'Exec=fintrove %F' "$entry"
for type in application/pdf application/x-ofx application/vnd.intu.qfx application/vnd.intu.qbo \
            application/x-qw; do
  grep -q "^MimeType=.*$type;" "$entry" || { echo "$type missing from the desktop entry" >&2; exit 1; }
done
test -s "$prefix/share/icons/hicolor/scalable/apps/fintrove.svg"
zcat "$prefix/share/man/man1/fintrove.1.gz" | grep -q '^\.SH OPTIONS'
test -s "$prefix/share/doc/fintrove/copyright"
update-mime-database "$prefix/share/mime"
for glob in '*.ofx' '*.qfx' '*.qbo'; do
  grep -qF ":$glob" "$prefix/share/mime/globs2" || { echo "$glob not registered" >&2; exit 1; }
done
echo "installed and checked in $prefix"
