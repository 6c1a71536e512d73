#!/usr/bin/env bash
# Checks the arm64 Debian package of a cross build, on a machine that cannot install it:
# lintian finds no error; it depends on the packages of an arm64 Debian system (the one the build
# linked against), not on the cross toolchain's; and its programs, unpacked, run under qemu with
# that system's libraries: the renderer draws what the build's own draws, the Qt program starts
# Qt and reports a missing platform plugin as it should.
#
#   tests/install/arm64_deb_test.sh DEB SYSROOT BUILD_DIR
set -euo pipefail
deb="$1" sysroot="$2" built="$(realpath "$3")/patchjoin-render"
fail() { echo "FAIL  $*"; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

lintian "$deb" >"$work/lintian.txt" 2>&1 || true
grep -E '^[EW]:' "$work/lintian.txt" || true
! grep -q '^E:' "$work/lintian.txt" || fail "lintian reports errors"

[ "$(dpkg-deb -f "$deb" Architecture)" = arm64 ] || fail "the package is not for arm64"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
named="$(sed -E 's/\([^)]*\)//g; s/[,|]/ /g' <<<"$depends" | tr -s ' ' '\n')"
for needed in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
  grep -Fqx "$needed" <<<"$named" || fail "no dependency on $needed"
done
# Every package named is one that the arm64 system has (each keeps its folder in usr/share/doc).
for package in $named; do
  [ -d "$sysroot/usr/share/doc/$package" ] || fail "depends on $package, which arm64 Debian lacks"
done

dpkg-deb -x "$deb" "$work/root"
run() { qemu-aarch64 -L "$sysroot" "$@"; }
(cd "$work" && run root/usr/bin/patchjoin-render --alfa 60 --beta 35 -o packaged.png)
(cd "$work" && run "$built" --alfa 60 --beta 35 -o built.png)
cmp -s "$work/packaged.png" "$work/built.png" || fail "the packaged renderer draws another picture"
status=0
run "$work/root/usr/bin/patchjoin" -platform bogus 2>"$work/start.txt" || status=$?
[ "$status" -eq 1 ] && grep -q 'Could not find the Qt platform plugin "bogus"' "$work/start.txt" ||
  fail "the packaged program did not start Qt (exit $status): $(cat "$work/start.txt")"
echo "ok    $deb: lintian without errors, arm64 Debian's dependencies, its programs run under qemu"
