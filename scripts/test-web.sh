#!/usr/bin/env bash
# Builds patchjoin for the browser (scripts/build-web.sh) and tests it: the core, platform, model
# and seam tests under node; the node renderer against the native Linux build byte for byte over
# the sweep; and the page in headless Chromium, driven through puppeteer-core and compared pixel
# for pixel with the native renderer (screenshots kept in build-web/e2e-screens/).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
web="$web_build"
linux="$native_build"

scripts/build-web.sh
build_native_targets "$linux" patchjoin-render draw_timing
# Node 20 would fetch the WebAssembly by URL instead of reading its file.
node=(node --no-experimental-fetch)

# puppeteer-core from the lock file; it drives Debian's Chromium and downloads no browser.
command -v npm >/dev/null || ensure_packages npm
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)

checks=()
# shellcheck disable=SC2044 # the programs' paths have no blanks
for program in $(find "$web/tests" -name '*_tests.js' | sort); do
  checks+=("run_test_program ${node[*]} $program")
done
# shellcheck disable=SC2016 # the checks' variables are expanded when each check runs
checks+=(
  'python3 tests/render/render_compare.py "$linux/patchjoin-render" "${node[*]} $web/patchjoin-render.js" "$web/render-compare"'
  'PATCHJOIN_WEB_PAGE="$web/web" PATCHJOIN_RENDER="$linux/patchjoin-render" PATCHJOIN_SCREENS="$web/e2e-screens" node --test tests/web/'
)
read -r passed failed < <(count_checks "${checks[@]}")

echo "Time of a whole drawing as WebAssembly under node and on Linux, measured now:"
"${node[@]}" "$web/tests/timing/draw_timing.js" | sed 's/^/  node:   /' || true
"$linux/tests/timing/draw_timing" 15 shade | sed 's/^/  Linux:  /' || true
echo "The page in headless Chromium, measured now:"
node tests/web/measure.js "$web/web" "$web/tests/timing/draw_timing.js" | sed 's/^/  /'

echo "web: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
