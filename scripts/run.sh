#!/usr/bin/env bash
# Builds patchjoin and starts it (from build/, or from $PATCHJOIN_BUILD_DIR).
# With PATCHJOIN_NO_BUILD set it starts what is built, as the tests do.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
[ -n "${PATCHJOIN_NO_BUILD:-}" ] || scripts/build.sh
exec "$native_build/patchjoin" "$@"
