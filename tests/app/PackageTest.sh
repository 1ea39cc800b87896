#!/usr/bin/env bash
# SPDX-License-Identifier: AGPL-3.0-or-later
# Builds the Debian package from the build (cpack -G DEB) into a temporary folder and checks it
# from a scratch root, as scripts/package does.
#   PackageTest.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1
source=$2
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$out" >/dev/null
"$source/scripts/check-package" "$out"/fintrove_*.deb
