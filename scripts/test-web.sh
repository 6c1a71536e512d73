#!/usr/bin/env bash
# Builds patchjoin for the browser (scripts/build-web.sh) and tests it: the core, platform, model
# and seam tests under node; the node renderer against the native Linux build byte for byte over
# the sweep; and the page in headless Chromium, driven through puppeteer-core and compared pixel
# for pixel with the native renderer (screenshots kept in build-web/e2e-screens/).
set -euo pipefail
cd "$(dirname "$0")/.."
web="${PATCHJOIN_WEB_BUILD_DIR:-build-web}"
linux="${PATCHJOIN_BUILD_DIR:-build}"

scripts/build-web.sh
source scripts/lib/common.sh
build_native_targets "$linux" patchjoin-render draw_timing
# Node 20 would fetch the WebAssembly by URL instead of reading its file.
node=(node --no-experimental-fetch)

passed=0
failed=0
# shellcheck disable=SC2046 # the programs' paths have no blanks
run_test_programs "${node[@]}" -- $(find "$web/tests" -name '*_tests.js' | sort)

if python3 tests/render/render_compare.py "$linux/patchjoin-render" "${node[*]} $web/patchjoin-render.js" \
  "$web/render-compare"; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

# puppeteer-core from the lock file; it drives Debian's Chromium and downloads no browser.
command -v npm >/dev/null || ensure_packages npm
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
if PATCHJOIN_WEB_PAGE="$web/web" PATCHJOIN_RENDER="$linux/patchjoin-render" PATCHJOIN_SCREENS="$web/e2e-screens" \
  node --test tests/web/; then
  passed=$((passed + 1))
else
  failed=$((failed + 1))
fi

echo "Time of a whole drawing as WebAssembly under node and on Linux, measured now:"
echo "  node:   $("${node[@]}" "$web/tests/timing/draw_timing.js")"
echo "  Linux:  $("$linux/tests/timing/draw_timing")"
echo "The page in headless Chromium, measured now:"
node tests/web/measure.js "$web/web" "$web/tests/timing/draw_timing.js" | sed 's/^/  /'

echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
