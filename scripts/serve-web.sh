#!/usr/bin/env bash
# Serves the page that scripts/build-web.sh built (build-web/web/) on 127.0.0.1 and prints its
# address; a port may be given, else the system picks a free one. Ctrl+C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
page_dir="$web_build/web"
[ -f "$page_dir/index.html" ] || { echo "serve-web.sh: no page in $page_dir; run scripts/build-web.sh first" >&2; exit 1; }
exec python3 -u -m http.server "${1:-0}" --bind 127.0.0.1 --directory "$page_dir"
