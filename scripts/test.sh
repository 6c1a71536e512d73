#!/usr/bin/env bash
# Builds patchjoin and runs all its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
scripts/build.sh
# The includes keep to the layers (docs/architecture.md); python3 came with the build's packages.
python3 scripts/check-layers.py
ctest --test-dir "$native_build" --output-on-failure -j2
