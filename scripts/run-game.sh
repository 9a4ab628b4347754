#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
# Usage: scripts/run-game.sh [data-folder]
# Without a data folder, a sample data set is generated under build/release/sample-data.
# A later start builds only what changed, and writes the sample data set again only
# when mksample changed: the set keeps the mksample that wrote it in mksample.stamp.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=build/release
# A new build tree is generated for Ninja, as the test build is; one made earlier keeps
# its generator and its options, and configures itself again when a CMake file changed.
if ! [ -f "$BUILD/CMakeCache.txt" ]; then
  GENERATOR=()
  if command -v ninja > /dev/null; then GENERATOR=(-G Ninja); fi
  cmake -S . -B "$BUILD" "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Release -DSQ2_TESTS=OFF -DSQ2_BENCH=OFF > /dev/null
fi
# Quiet when nothing changed (Ninja's lines for its check of the sources).
cmake --build "$BUILD" -j "$(nproc)" --target sq2 mksample |
  sed -e '/^ninja: no work to do\.$/d' -e '/^\[[0-9]*\/[0-9]*\] Re-checking globbed directories\.\.\.$/d'
if [ $# -ge 1 ]; then
  DATA=$(cd "$1" && pwd)
else
  DATA=$(pwd)/$BUILD/sample-data
  STAMP="mksample $(sha256sum "$BUILD/tools/mksample" | cut -d ' ' -f 1)"
  if [ "$(cat "$DATA/mksample.stamp" 2> /dev/null)" != "$STAMP" ]; then
    rm -f "$DATA/mksample.stamp"
    if ! "$BUILD/tools/mksample" "$DATA" > "$BUILD/mksample.log" 2>&1; then
      cat "$BUILD/mksample.log" >&2
      exit 1
    fi
    echo "$STAMP" > "$DATA/mksample.stamp"
    echo "run-game: sample data set written to $DATA" >&2
  fi
fi
cd "$DATA"
exec "$OLDPWD/$BUILD/app/sq2"
