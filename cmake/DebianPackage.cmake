# SPDX-License-Identifier: AGPL-3.0-or-later
# The Debian package (cpack -G DEB, see scripts/package): what `cmake --install` installs, under
# /usr, with its dependencies computed from the libraries the program and the engine link.
set(CPACK_PACKAGE_NAME fintrove)
set(CPACK_PACKAGE_VENDOR "Fintrove")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "convert bank and credit-card statements to OFX")
set(CPACK_PACKAGE_DESCRIPTION
    "Fintrove reads PDF statements as banks send them, and OFX, QFX, QBO, OFC, ASO, QIF and QMTF \
files, lets you review every transaction and writes them as an OFX file in the dialect your \
accounting program expects. It converts from the command line as well as in its window.")
set(CPACK_PACKAGE_HOMEPAGE_URL ${FINTROVE_HOME_URL})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(FINTROVE_PACKAGE_MAINTAINER "Fintrove maintainers <packages@fintrove.app>"
    CACHE STRING "The Maintainer field of the Debian package")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# RelWithDebInfo builds carry their debugging information; the package does not.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${FINTROVE_PACKAGE_MAINTAINER})
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_LICENSE AGPL-3.0-or-later)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The engine library is the program's own, beside it under lib/fintrove.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${PROJECT_BINARY_DIR}/src)
# Loaded by Qt at start rather than linked: the window needs a platform plugin.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins")
include(CPack)
