#!/usr/bin/env bash
# Installs what Tessera needs from Debian's packages (idempotent), then configures
# and builds into ./build. Called by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

PACKAGES=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-charts-dev qt6-webengine-dev libgl-dev
          xvfb xauth fonts-dejavu-core fonts-liberation tzdata
          openssh-server sshfs)

bash scripts/apt-install.sh "${PACKAGES[@]}"

BUILD_DIR=${TESSERA_BUILD_DIR:-build}
cmake -S . -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=${TESSERA_BUILD_TYPE:-RelWithDebInfo} ${TESSERA_CMAKE_ARGS:-}
cmake --build "$BUILD_DIR" --parallel "$(nproc)"
