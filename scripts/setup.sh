#!/usr/bin/env bash
# Installs the Debian packages the project needs, only those that are missing.
# Usage: scripts/setup.sh [--tests] [--fuzz]
#   --tests also clang, with which the test clang_syntax checks that the fuzz
#           targets' sources still build with clang
#   --fuzz  also what the fuzz targets need: clang with libFuzzer and the
#           sanitizer runtimes, and the symbolizer for their reports
set -euo pipefail
PACKAGES=(
  g++ cmake make ninja-build lld pkg-config
  libsdl2-dev libsdl2-mixer-dev libx11-dev
  libfreetype-dev fonts-arphic-uming libpng-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xauth
)
for arg in "$@"; do
  case "$arg" in
    --tests) PACKAGES+=(clang-14) ;;
    --fuzz) PACKAGES+=(clang-14 libclang-rt-14-dev llvm-14) ;;
    *) echo "setup: unknown option $arg" >&2; exit 2 ;;
  esac
done
# One query for them all (every start of scripts/run-game.sh comes through here).
declare -A installed=()
while IFS=$'\t' read -r name status; do
  if [ "$status" = "install ok installed" ]; then installed[$name]=1; fi
done < <(dpkg-query -W -f='${Package}\t${Status}\n' "${PACKAGES[@]}" 2>/dev/null || true)
missing=()
for p in "${PACKAGES[@]}"; do
  if [ -z "${installed[$p]:-}" ]; then missing+=("$p"); fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}" >&2
  SUDO=""
  if [ "$(id -u)" != 0 ]; then SUDO=sudo; fi
  $SUDO apt-get update -q
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
