#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them.
# Usage: scripts/fuzz.sh [target ...] [seconds]
#   target   a reader's fuzz target, the name in fuzz/<target>_fuzz.cpp
#            (every target when none is named)
#   seconds  how long each target runs (default 300)
# At most as many targets run at once as there are cores (SQ2_FUZZ_JOBS
# sets fewer). New corpus files and whatever fails are kept outside the tree
# in $SQ2_FUZZ_DIR (default ${XDG_CACHE_HOME:-~/.cache}/sq2-fuzz):
# <target>/corpus, <target>/crashes (crash-, timeout-, leak-, oom- inputs)
# and <target>/log. An input that fails goes into fuzz/regressions/<target>/,
# with a unit test of the fault.
set -euo pipefail
cd "$(dirname "$0")/.."
ROOT=$(pwd)
bash scripts/setup.sh --fuzz

BUILD=${SQ2_FUZZ_BUILD:-build/fuzz}
WORK=${SQ2_FUZZ_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/sq2-fuzz}
JOBS=${SQ2_FUZZ_JOBS:-$(nproc)}
EACH=300
all=()
for src in fuzz/*_fuzz.cpp; do
  name=${src#fuzz/}
  all+=("${name%_fuzz.cpp}")
done
targets=()
for arg in "$@"; do
  if [[ $arg =~ ^[0-9]+$ ]]; then
    EACH=$arg
  elif [ -f "fuzz/${arg}_fuzz.cpp" ]; then
    targets+=("$arg")
  else
    echo "fuzz: no target $arg; the targets are: ${all[*]}" >&2
    exit 2
  fi
done
[ ${#targets[@]} -gt 0 ] || targets=("${all[@]}")

mkdir -p "$BUILD"
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DSQ2_FUZZ=ON -DSQ2_TESTS=OFF -DSQ2_BENCH=OFF -DSQ2_SDL=OFF \
  > "$BUILD/configure.log" 2>&1 || { cat "$BUILD/configure.log"; exit 1; }
cmake --build "$BUILD" -j "$(nproc)" --target fuzz_seeds "${targets[@]/#/fuzz_}"
BUILD=$(cd "$BUILD" && pwd)
export ASAN_SYMBOLIZER_PATH=${ASAN_SYMBOLIZER_PATH:-$(command -v llvm-symbolizer-14 || true)}

# The targets write every input as a file: in memory where possible.
SCRATCH=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && SCRATCH=/dev/shm

# One target: its data folders go to a private temporary folder, removed
# afterwards; every path handed to libFuzzer is absolute, because the
# target makes its data folder the working directory.
run_one() {
  local t=$1 dir="$WORK/$1" tmp
  mkdir -p "$dir/corpus" "$dir/crashes"
  tmp=$(mktemp -d "$SCRATCH/sq2fuzz-run.XXXXXX")
  local extra=()
  [ -f "$ROOT/fuzz/dicts/$t.dict" ] && extra+=("-dict=$ROOT/fuzz/dicts/$t.dict")
  local inputs=("$dir/corpus" "$BUILD/fuzz/seeds/$t")
  [ -d "$ROOT/fuzz/regressions/$t" ] && inputs+=("$ROOT/fuzz/regressions/$t")
  local rc=0
  TMPDIR=$tmp "$BUILD/fuzz/fuzz_$t" -max_total_time="$EACH" -timeout=20 -rss_limit_mb=2560 \
    -close_fd_mask=3 -print_final_stats=1 -artifact_prefix="$dir/crashes/" "${extra[@]}" "${inputs[@]}" \
    > "$dir/log" 2>&1 || rc=$?
  rm -rf "$tmp"
  return $rc
}

echo "fuzz: ${#targets[@]} targets, ${EACH} s each, ${JOBS} at once; results in $WORK"
declare -A pids
for t in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$JOBS" ]; do wait -n || true; done
  run_one "$t" &
  pids[$t]=$!
done
failed=0
for t in "${targets[@]}"; do
  rc=0
  wait "${pids[$t]}" || rc=$?
  log="$WORK/$t/log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  cov=$(grep -o 'cov: [0-9]* ft: [0-9]*' "$log" | tail -1)
  if [ "$rc" -eq 0 ]; then state=ok; else state="FAILED (see $log)"; failed=1; fi
  printf '%-16s runs %-10s per second %-7s %-22s %s\n' "$t" "${runs:-?}" "${rate:-?}" "${cov:-cov: ?}" "$state"
done
exit $failed
