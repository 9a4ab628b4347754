#!/usr/bin/env bash
# Installs what is missing, builds the game and runs it.
# Usage: scripts/run-game.sh [data-folder]
# Without a data folder, a sample data set is generated under build/release/sample-data.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
BUILD=build/release
cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE=Release -DSQ2_TESTS=OFF -DSQ2_BENCH=OFF > /dev/null
cmake --build "$BUILD" -j "$(nproc)" --target sq2 mksample
if [ $# -ge 1 ]; then
  DATA=$(cd "$1" && pwd)
else
  DATA=$(pwd)/$BUILD/sample-data
  "$BUILD/tools/mksample" "$DATA"
fi
cd "$DATA"
exec "$OLDPWD/$BUILD/app/sq2"
