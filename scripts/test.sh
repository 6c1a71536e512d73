#!/usr/bin/env bash
# Builds patchjoin and runs all its tests.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
scripts/build.sh
ctest --test-dir "$native_build" --output-on-failure -j2
