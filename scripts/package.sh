#!/usr/bin/env bash
# Builds the Debian package build/tessera_<version>_<arch>.deb: configures build/, builds
# the programs, the installation content and the icons (nothing else), checks the menu entry
# and the software-centre description, and lets CPack lay out the installation under /usr.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(desktop-file-utils appstream dpkg-dev fakeroot)
bash scripts/apt-install.sh "${PACKAGES[@]}"

BUILD_DIR=${TESSERA_BUILD_DIR:-build}
# The package needs the programs and their content, not the tests: installing does not
# build everything first.
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${TESSERA_BUILD_TYPE:-RelWithDebInfo} \
  -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON ${TESSERA_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" --parallel "$(nproc)" \
  --target tessera tessera-book tessera-admin app_data tessera_icons tessera_manpages tessera_changelog

desktop-file-validate packaging/org.tessera.Tessera.desktop
appstreamcli validate --no-net "$BUILD_DIR/packaging/org.tessera.Tessera.metainfo.xml"

BUILD_DIR=$(cd "$BUILD_DIR" && pwd)
(cd "$BUILD_DIR" && cpack -G DEB -B "$BUILD_DIR/package" >/dev/null)
deb=$(ls -t "$BUILD_DIR"/package/tessera_*.deb | head -n 1)
mv -f "$deb" "$BUILD_DIR/"
echo "$BUILD_DIR/$(basename "$deb")"
