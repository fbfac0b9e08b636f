#!/usr/bin/env bash
# Installs, builds the whole project with the address and undefined-behaviour sanitizers
# into build-asan/ (or TESSERA_SANITIZED_BUILD_DIR) and runs the whole test suite there.
# A finding (a bad access, undefined behaviour, a leak) stops the test that met it, so the
# run fails; the settings are built into every program and test of that build.
set -euo pipefail
cd "$(dirname "$0")/.."
export TESSERA_BUILD_DIR=${TESSERA_SANITIZED_BUILD_DIR:-build-asan}
export TESSERA_CMAKE_ARGS="${TESSERA_CMAKE_ARGS:-} -DTESSERA_SANITIZE=ON"
exec bash scripts/test.sh
