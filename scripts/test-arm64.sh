#!/usr/bin/env bash
# Builds patchjoin for ARM64 (scripts/build-arm64.sh) and tests it under qemu: every unit test,
# and the renderer against the x86-64 build byte for byte over a sweep of inputs.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
arm64="$arm64_build"
native="$native_build"

scripts/build-arm64.sh
# ctest starts every test program through the toolchain's emulator, qemu.
ctest --test-dir "$arm64" --output-on-failure -j2

build_native_targets "$native" patchjoin-render
python3 tests/render/render_compare.py "$native/patchjoin-render" \
  "qemu-aarch64 -L /usr/aarch64-linux-gnu $arm64/patchjoin-render" "$arm64/render-compare"
