#!/usr/bin/env bash
# Builds patchjoin for the browser with Debian's Emscripten into build-web/ (or
# $PATCHJOIN_WEB_BUILD_DIR): the page in build-web/web/ (index.html and patchjoin.js, the
# WebAssembly inside), the headless renderer for node build-web/patchjoin-render.js, the unit
# tests for node, and build-web/dist/patchjoin-web.zip with the page.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
build_dir="$web_build"

ensure_packages cmake ccache emscripten nodejs googletest libstb-dev chromium chromium-l10n
# Debian's Emscripten finds its own JavaScript modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs

emcmake cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DPATCHJOIN_BACKEND=web -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# The page's files for users: what build-web/web/ holds, in one zip.
dist="$build_dir/dist"
stage="$(new_stage "$dist" patchjoin-web)"
cp "$build_dir/web/index.html" "$build_dir/web/patchjoin.js" "$stage/"
for f in "$stage"/*; do echo "$(basename "$f"): $(stat -c %s "$f") bytes"; done
zip_stage "$dist" patchjoin-web
