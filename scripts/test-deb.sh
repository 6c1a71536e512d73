#!/usr/bin/env bash
# Builds the Debian package, checks it with lintian (no error allowed), installs
# it with apt-get, runs the installed renderer, checks the desktop entry, then
# removes it and finds nothing of it left behind.
#
#   scripts/test-deb.sh              # builds build/ and the package first
#   scripts/test-deb.sh DEB_FILE     # an existing package
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
ensure_packages lintian desktop-file-utils
if [ $# -gt 0 ]; then
  deb="$1"
else
  scripts/package-deb.sh >&2
  deb="$(ls -t dist/patchjoin_*_"$(dpkg --print-architecture)".deb | head -1)"
fi
fail() { echo "FAIL  $*"; exit 1; }
apt() { as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@" >/dev/null; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Lintian: warnings are printed and allowed, errors are not.
lintian "$deb" >"$work/lintian.txt" 2>&1 || true
grep -E '^[EW]:' "$work/lintian.txt" || true
! grep -q '^E:' "$work/lintian.txt" || fail "lintian reports errors"

apt install "./$deb"
files=$(dpkg-query -L patchjoin)
[ "$(command -v patchjoin-render)" = /usr/bin/patchjoin-render ] || fail "patchjoin-render is not on the PATH"
[ -x /usr/bin/patchjoin ] || fail "patchjoin is not installed"
# (Through a file: grep -q stops reading at the first match, and a longer help would end on SIGPIPE.)
patchjoin-render --help >"$work/help.txt" && grep -q -- '--format' "$work/help.txt" || fail "the installed renderer gives no help"
# The installed renderer draws what the one just built draws, bit for bit.
(cd "$work" && patchjoin-render -o installed.png --alfa 60 --beta 35 && patchjoin-render --seam >seam.txt)
"$native_build/patchjoin-render" -o "$work/built.png" --alfa 60 --beta 35
cmp -s "$work/installed.png" "$work/built.png" || fail "the installed renderer draws another picture"
grep -q 'The join is C2 and G2, not C3.' "$work/seam.txt" || fail "the installed renderer gives no seam table"
# The Python module, for the system's Python 3 (not one of its own that may come first on the PATH).
if dpkg-query -L patchjoin | grep -q '/dist-packages/patchjoin/__init__.py$'; then
  (cd "$work" && /usr/bin/python3 -c 'import patchjoin; patchjoin.render(alfa=60, beta=35).save("module.png")') ||
    fail "the installed Python module cannot be imported or does not draw"
  cmp -s "$work/module.png" "$work/built.png" || fail "the installed Python module draws another picture"
fi
# The example nets, where the installed program's menu finds them, and listed there (its Examples
# chosen under Xvfb, each picture the renderer's).
for net in examples/*.cpt; do
  cmp -s "$net" "/usr/share/patchjoin/examples/$(basename "$net")" || fail "$net is not installed in /usr/share/patchjoin/examples"
done
/usr/bin/python3 tests/gui/e2e_examples_test.py --prefix /usr . "$native_build" "$native_build/patchjoin-render" ||
  fail "the installed program's menu does not load the examples"
desktop-file-validate /usr/share/applications/patchjoin.desktop || fail "the desktop entry is not valid"
[ -f /usr/share/icons/hicolor/scalable/apps/patchjoin.svg ] || fail "the icon is not installed"

apt remove patchjoin
dpkg-query -W -f='${db:Status-Abbrev}' patchjoin 2>/dev/null | grep -q '^ii' && fail "still installed after removal"
left=""
for f in $files; do
  # The folders that other packages share stay; every file and folder of patchjoin's own goes.
  [ -d "$f" ] && [ -n "$(dpkg-query -S "$f" 2>/dev/null)" ] && continue
  [ -e "$f" ] && left="$left $f"
done
[ -z "$left" ] || fail "left behind after removal:$left"
! /usr/bin/python3 -c 'import patchjoin' 2>/dev/null || fail "the Python module is still importable after removal"
echo "ok    $deb: lintian without errors, installed, ran, removed without a trace"
