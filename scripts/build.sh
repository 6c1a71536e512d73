#!/usr/bin/env bash
# Configures and builds patchjoin into build/, or into $PATCHJOIN_BUILD_DIR (incrementally).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
build_dir="$native_build"
scripts/install-deps.sh
configure_native "$build_dir"
cmake --build "$build_dir" -j"$(nproc)"
