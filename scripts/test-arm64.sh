#!/usr/bin/env bash
# Builds patchjoin for ARM64 (scripts/build-arm64.sh) and tests it under qemu: every test, the Qt
# program's on the offscreen platform among them; the renderer against the x86-64 build byte for
# byte over a sweep of inputs; and the arm64 Debian package (scripts/package-deb.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
arm64="$arm64_build"
native="$native_build"

scripts/build-arm64.sh
sysroot="$(scripts/arm64-sysroot.sh)"
# ctest starts every test program through the toolchain's emulator, qemu.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$arm64" --output-on-failure -j2

build_native_targets "$native" patchjoin-render
python3 tests/render/render_compare.py "$native/patchjoin-render" \
  "qemu-aarch64 -L $sysroot $arm64/patchjoin-render" "$arm64/render-compare"

ensure_packages lintian
deb="$(scripts/package-deb.sh "$arm64" arm64 | tail -1)"
tests/install/arm64_deb_test.sh "$deb" "$sysroot" "$arm64"
