#!/usr/bin/env bash
# Cross-builds patchjoin for 64-bit ARM Linux into build-arm64/ (or $PATCHJOIN_ARM64_BUILD_DIR):
# the Qt program build-arm64/patchjoin, the renderer build-arm64/patchjoin-render and the tests,
# which run on this machine under qemu's user-mode emulator (scripts/test-arm64.sh). It compiles
# and links against an arm64 Debian system folder (scripts/arm64-sysroot.sh, made on first use).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
build_dir="$arm64_build"

# The host's Qt supplies moc, uic and rcc and their CMake packages.
ensure_packages cmake ccache g++-aarch64-linux-gnu qemu-user googletest libstb-dev qt6-base-dev
sysroot="$(scripts/arm64-sysroot.sh)"

# A folder configured against another system folder (or none) starts afresh: the compiler's
# own search paths, found when it was first configured, depend on it.
grep -qsx "PATCHJOIN_ARM64_SYSROOT:[A-Z]*=$sysroot" "$build_dir/CMakeCache.txt" ||
  rm -rf "$build_dir/CMakeCache.txt" "$build_dir/CMakeFiles"
cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/aarch64-linux-gnu.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATCHJOIN_ARM64_SYSROOT="$sysroot" \
  -DPATCHJOIN_BACKEND=qt -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"
