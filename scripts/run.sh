#!/usr/bin/env bash
# Builds patchjoin and starts it (from build/, or from $PATCHJOIN_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
exec "${PATCHJOIN_BUILD_DIR:-build}/patchjoin" "$@"
