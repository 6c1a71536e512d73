#!/usr/bin/env bash
# Builds patchjoin with the extended real computed in software (PATCHJOIN_SOFT_EXTENDED=ON)
# into build-soft/ and runs its whole suite (every picture hash as in the x87 build); then
# compares its renderer with the x87 build's (build/) byte for byte over the renderer sweep.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
soft="$soft_build"
x87="$native_build"
scripts/install-deps.sh

configure_native "$soft" -DPATCHJOIN_SOFT_EXTENDED=ON
cmake --build "$soft" -j"$(nproc)"
ctest --test-dir "$soft" --output-on-failure -j2

build_native_targets "$x87" patchjoin-render
python3 tests/render/render_compare.py "$x87/patchjoin-render" "$soft/patchjoin-render" "$soft/render-compare"
