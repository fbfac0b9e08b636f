#!/usr/bin/env bash
# Four computers change the users register at once while a fifth reads it, ROUNDS changes
# each (default 1000): on a local folder, then on a real network mount (sshfs to an SSH
# server on 127.0.0.1). Prints the figures of each run; exits non-zero when one fails.
#   bash scripts/contention.sh [ROUNDS]
set -euo pipefail
cd "$(dirname "$0")/.."
ROUNDS=${1:-1000}
BUILD=${TESSERA_BUILD_DIR:-build}
[ -x "$BUILD/tests/test_registers" ] || bash scripts/setup.sh
# A long run outlasts the test library's five-minute watch of one test function.
export QT_QPA_PLATFORM=offscreen TESSERA_DELAY_SCALE=0 TESSERA_CONTENTION_ROUNDS=$ROUNDS
export QTEST_FUNCTION_TIMEOUT=${QTEST_FUNCTION_TIMEOUT:-7200000}
status=0
run() {
  local where=$1; shift
  local out
  if out=$("$@" 2>&1); then
    echo "$where: $(grep -o 'contention: .*' <<<"$out" | head -1)"
  else
    echo "$where: FAILED"; echo "$out" | grep -E 'FAIL|Loc' | head -5; status=1
  fi
}
run "local folder" "$BUILD/tests/test_registers" fourComputersChangeTheRegisterAtOnce

root=$(mktemp -d)
trap 'bash scripts/network-share.sh stop "$root/mount" "$root/state" >/dev/null 2>&1 || true; rm -rf "$root"' EXIT
if bash scripts/network-share.sh start "$root/served" "$root/mount" "$root/state" >/dev/null 2>&1; then
  TESSERA_SHARE_DIR="$root/mount" run "network mount" "$BUILD/tests/test_registers" fourComputersChangeTheRegisterAtOnce
else
  echo "network mount: this machine cannot mount (skipped)"
fi
exit $status
