#!/usr/bin/env bash
# Cross-builds patchjoin for 64-bit ARM Linux into build-arm64/ (or $PATCHJOIN_ARM64_BUILD_DIR):
# the renderer build-arm64/patchjoin-render and the unit tests, which run on this machine under
# qemu's user-mode emulator (scripts/test-arm64.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
build_dir="$arm64_build"

ensure_packages cmake ccache g++-aarch64-linux-gnu qemu-user googletest libstb-dev

cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATCHJOIN_BACKEND=none -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
