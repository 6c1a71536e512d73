#!/usr/bin/env bash
# Configures and builds patchjoin into build/, or into $PATCHJOIN_BUILD_DIR (incrementally).
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir="${PATCHJOIN_BUILD_DIR:-build}"
scripts/install-deps.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATCHJOIN_GUI=ON -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=ON >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
