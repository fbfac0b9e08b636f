#!/usr/bin/env bash
# Fuzzes every reader of outside data with libFuzzer and the address and undefined-behaviour
# sanitizers. Usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]
# Installs clang and its fuzzer runtime (as setup.sh installs the rest), builds build-fuzz/,
# makes the seed corpora in build-fuzz/corpus/<target>/ from the installation content, the
# sample books and fuzz/seeds/, runs each target, and prints per target its executions, its
# corpus size and its findings (crash, leak, timeout and out-of-memory files, kept in
# build-fuzz/findings/<target>/). Exits 1 when anything was found.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD

SECONDS_PER_TARGET=${1:-60}
shift || true
case "$SECONDS_PER_TARGET" in
  ''|*[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS_PER_TARGET] [TARGET...]" >&2; exit 2 ;;
esac

ALL_TARGETS=(container_unpack open_book container_header bookreader records history activity
             parameters language tips suggestions userdat bars_dat library_dat books_dat netdat netconfig
             users_dat computers_dat netbooks_dat books_user_dat cont_dat id_disk_dat news
             news_fetch helpbook create_csv)
if [ $# -gt 0 ]; then TARGETS=("$@"); else TARGETS=("${ALL_TARGETS[@]}"); fi
for t in "${TARGETS[@]}"; do
  [[ " ${ALL_TARGETS[*]} " == *" $t "* ]] || { echo "unknown target: $t" >&2; exit 2; }
done

PACKAGES=(build-essential cmake ninja-build pkg-config
          qt6-base-dev qt6-charts-dev qt6-webengine-dev libgl-dev
          clang clang-14 libclang-rt-14-dev llvm-14)
bash "$ROOT/scripts/apt-install.sh" "${PACKAGES[@]}"

BUILD=$ROOT/build-fuzz
LAUNCHER=()
command -v ccache >/dev/null && LAUNCHER=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DCMAKE_CXX_COMPILER=clang++ -DTESSERA_FUZZ=ON "${LAUNCHER[@]}" >/dev/null
BINARIES=(fuzz_seedmaker)
for t in "${TARGETS[@]}"; do BINARIES+=("fuzz_$t"); done
nice cmake --build "$BUILD" --parallel "$(nproc)" --target "${BINARIES[@]}"

export ASAN_OPTIONS=${ASAN_OPTIONS:-abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || command -v llvm-symbolizer || true)}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/fuzz/lsan.supp}
export QT_QPA_PLATFORM=offscreen
export TESSERA_DELAY_SCALE=0

# The sample books of the normal build (or of TESSERA_FUZZ_APP); without them, the fuzz
# build makes them.
APP=${TESSERA_FUZZ_APP:-$ROOT/build/app}
if ! ls "$APP"/books/*.tsb >/dev/null 2>&1; then
  echo "No build/app/books: building the sample books in build-fuzz"
  ASAN_OPTIONS=detect_leaks=0 nice cmake --build "$BUILD" --parallel "$(nproc)" --target app_data
  APP=$BUILD/app
fi

CORPUS=$BUILD/corpus
FINDINGS=$BUILD/findings
mkdir -p "$CORPUS"

seed_files() { # target file...
  local target=$1; shift
  mkdir -p "$CORPUS/$target"
  for f in "$@"; do [ -f "$f" ] && cp "$f" "$CORPUS/$target/seed-$(basename "$f" | tr ' ' '_')"; done
  return 0
}

BOOKS=("$APP"/books/*.tsb)
[ -f "$APP/empty.ts_" ] && BOOKS+=("$APP/empty.ts_")
"$BUILD/fuzz/fuzz_seedmaker" "$CORPUS" "${BOOKS[@]}"
seed_files container_unpack "$APP/empty.ts_"
seed_files open_book "$APP/empty.ts_"
seed_files container_header "$APP/empty.ts_"
seed_files bookreader "$APP/empty.ts_"
seed_files parameters data/param.dat
seed_files language data/txt_*.txt
seed_files tips data/tip_*.txt
seed_files suggestions data/sug_*.txt
seed_files library_dat data/library_*.dat
# A whole help file is some 180 KB, too long an input to try many variations of: the seeds
# are pieces of a few headings each.
mkdir -p "$CORPUS/helpbook"
for f in data/*.HLP; do
  awk -v out="$CORPUS/helpbook/seed-$(basename "$f")" \
      '/<h[12][ >]/ { if (++headings % 4 == 0) part++ } { print > (out "-" part+0) }' "$f"
done
seed_files create_csv data/books/*.csv
for dir in fuzz/seeds/*/; do seed_files "$(basename "$dir")" "$dir"*; done

total_runs=0
total_found=0
printf '%-18s %12s %8s %s\n' target executions corpus findings
for t in "${TARGETS[@]}"; do
  mkdir -p "$CORPUS/$t"
  rm -rf "$FINDINGS/$t"
  mkdir -p "$FINDINGS/$t"
  log=$FINDINGS/$t/fuzz.log
  status=0
  nice "$BUILD/fuzz/fuzz_$t" -max_total_time="$SECONDS_PER_TARGET" -rss_limit_mb=2048 -timeout=10 \
       -print_final_stats=1 -artifact_prefix="$FINDINGS/$t/" "$CORPUS/$t" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  [ -n "$runs" ] || runs=$( (grep -o '^#[0-9]*' "$log" || true) | tail -1 | tr -d '#')
  runs=${runs:-0}
  corpus=$(find "$CORPUS/$t" -type f | wc -l)
  found=$(find "$FINDINGS/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'timeout-*' \
          -o -name 'oom-*' \) | wc -l)
  note=""
  if [ "$found" -eq 0 ] && [ "$status" -ne 0 ]; then
    found=1
    note=" (exit $status without an input file, see $log)"
  elif [ "$found" -gt 0 ]; then
    note=" ($(cd "$FINDINGS/$t" && (ls crash-* leak-* timeout-* oom-* 2>/dev/null || true) | tr '\n' ' '))"
  fi
  printf '%-18s %12s %8s %s%s\n' "$t" "$runs" "$corpus" "$found" "$note"
  total_runs=$((total_runs + runs))
  total_found=$((total_found + found))
done
printf '%-18s %12s %8s %s\n' total "$total_runs" "" "$total_found"
[ "$total_found" -eq 0 ]
