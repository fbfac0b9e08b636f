#!/usr/bin/env bash
# Kills the program's file operations with SIGKILL at random moments and checks after each
# kill, as a fresh start would, that nothing was lost and nothing temporary stays.
#
#   scripts/kill-test.sh [KILLS_PER_OPERATION] [OPERATION...]
#
# KILLS_PER_OPERATION defaults to 100; the operations default to all of them. The driver
# is build/tests/reliability/tessera-killdriver unless TESSERA_KILLDRIVER names another.
# A failing kill keeps its directory and prints where; the exit status is non-zero when
# any check failed.
set -u

kills=${1:-100}
shift || true
root=$(cd "$(dirname "$0")/.." && pwd)
driver=${TESSERA_KILLDRIVER:-$root/build/tests/reliability/tessera-killdriver}
operations=("$@")
[ ${#operations[@]} -eq 0 ] && operations=(pack unpack answer edit library prefs login registers book)
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Without the program's deliberate pauses the kills land in the writes, not in the waits.
export TESSERA_DELAY_SCALE=${TESSERA_DELAY_SCALE:-0}
export TESSERA_WEB_HOST=${TESSERA_WEB_HOST:-127.0.0.1:9}
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

if [ ! -x "$driver" ]; then
    echo "kill-test: no driver at $driver (build the target tessera-killdriver)" >&2
    exit 2
fi

base=$(mktemp -d "${TMPDIR:-/tmp}/tessera-kill-XXXXXX")
total_kills=0
total_passed=0
total_failed=0
kept=()

# Milliseconds to wait: spread over 5..300 ms, most of them short, where the writes are.
random_wait() {
    local r=$((RANDOM % 100))
    if [ $r -lt 60 ]; then echo $((5 + RANDOM % 60)); else echo $((5 + RANDOM % 296)); fi
}

wait_ready() {
    local ready=$1 pid=$2
    for _ in $(seq 1 400); do
        [ -e "$ready" ] && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.01
    done
    return 1
}

printf '%-10s %6s %7s %7s\n' operation kills passed failed
for op in "${operations[@]}"; do
    work="$base/$op"
    mkdir -p "$work"
    if ! "$driver" setup "$op" "$work" 2>"$work/setup.err"; then
        echo "kill-test: $op: setup failed, see $work/setup.err" >&2
        total_failed=$((total_failed + 1))
        kept+=("$work")
        continue
    fi
    passed=0
    failed=0
    for k in $(seq 1 "$kills"); do
        rm -f "$work/harness/ready"
        # A group of its own, so that the kill takes the tools the driver starts as well.
        setsid "$driver" run "$op" "$work" 2>>"$work/run.err" &
        pid=$!
        if ! wait_ready "$work/harness/ready" "$pid"; then
            echo "kill-test: $op: the driver did not start (kill $k), see $work/run.err" >&2
            kill -9 -- -"$pid" 2>/dev/null
            wait "$pid" 2>/dev/null
            failed=$((failed + 1))
            break
        fi
        sleep "$(printf '0.%03d' "$(random_wait)")"
        kill -9 -- -"$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        if "$driver" check "$op" "$work" 2>"$work/check.err"; then
            passed=$((passed + 1))
        else
            failed=$((failed + 1))
            keep="$base/$op-failure-$k"
            cp -a "$work" "$keep"
            kept+=("$keep")
            sed "s/^/  /" "$work/check.err" | grep -v XDG_RUNTIME >&2
            # Later kills would only pile on the same fault.
            break
        fi
    done
    printf '%-10s %6d %7d %7d\n' "$op" "$((passed + failed))" "$passed" "$failed"
    total_kills=$((total_kills + passed + failed))
    total_passed=$((total_passed + passed))
    total_failed=$((total_failed + failed))
done
printf '%-10s %6d %7d %7d\n' total "$total_kills" "$total_passed" "$total_failed"

if [ "$total_failed" -ne 0 ]; then
    for dir in "${kept[@]}"; do echo "kept for inspection: $dir"; done
    exit 1
fi
rm -rf "$base"
exit 0
