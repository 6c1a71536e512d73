#!/usr/bin/env bash
# Configures, builds and tests patchjoin with every combination of the build
# options PATCHJOIN_BACKEND (qt or none), PATCHJOIN_TOOLS, PATCHJOIN_BENCHMARKS and
# PATCHJOIN_TESTS, each in its own folder build-opt-GTBX (1 on, 0 off, in that order;
# G is the Qt program).
# Usage: scripts/test-options.sh [GTBX...]   (default: all sixteen)
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
combinations=("$@")
if [ ${#combinations[@]} -eq 0 ]; then
  for n in $(seq 0 15); do
    combinations+=("$(( n >> 3 & 1 ))$(( n >> 2 & 1 ))$(( n >> 1 & 1 ))$(( n & 1 ))")
  done
fi
scripts/install-deps.sh
onoff() { [ "$1" = 1 ] && echo ON || echo OFF; }
backend() { [ "$1" = 1 ] && echo qt || echo none; }
for c in "${combinations[@]}"; do
  dir="$options_build-$c"
  echo "== BACKEND=$(backend "${c:0:1}") TOOLS=$(onoff "${c:1:1}") BENCHMARKS=$(onoff "${c:2:1}") TESTS=$(onoff "${c:3:1}")"
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPATCHJOIN_BACKEND="$(backend "${c:0:1}")" \
    -DPATCHJOIN_TOOLS="$(onoff "${c:1:1}")" -DPATCHJOIN_BENCHMARKS="$(onoff "${c:2:1}")" \
    -DPATCHJOIN_TESTS="$(onoff "${c:3:1}")" >/dev/null
  cmake --build "$dir" -j"$(nproc)" >/dev/null
  if [ "${c:3:1}" = 1 ]; then
    ctest --test-dir "$dir" --output-on-failure -j"$(nproc)" | tail -n 3
  fi
done
echo "all combinations built and tested"
