#!/usr/bin/env bash
# Prints the folder of an arm64 Debian 12 system that the ARM64 build compiles and links against:
# Qt 6 Widgets and the C and C++ libraries as arm64 Debian has them. Made once, without touching
# the machine's packages: debootstrap only downloads the arm64 packages (with --foreign it runs
# nothing of them), which are then unpacked into the folder.
#
# The folder lives outside the checkout, in ${XDG_CACHE_HOME:-~/.cache}/patchjoin/, so that every
# clone on this machine shares it; its name carries a hash of the release and the package list,
# so changing either makes a new one. It is made in a temporary folder and renamed only when
# complete: an interrupted run leaves no half-made system behind.
#
# For dpkg-shlibdeps, which needs to know which package a library comes from, the packages'
# shlibs and symbols control files are gathered into the folder's DEBIAN/: a library found in a
# tree with DEBIAN/ is looked up in that tree's DEBIAN/shlibs and DEBIAN/symbols.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh

suite=bookworm
# Qt 6 Widgets and the C++ library to build against; the font the program falls back to when
# a named one is missing, for its tests.
packages=qt6-base-dev,libstdc++-12-dev,fonts-urw-base35
cache="${XDG_CACHE_HOME:-$HOME/.cache}/patchjoin"
sysroot="$cache/arm64-sysroot-$(echo "$suite $packages" | sha256sum | cut -c1-16)"
if [ -d "$sysroot" ]; then
  echo "$sysroot"
  exit 0
fi

# Prints the first Debian archive that apt is configured with for $suite, or Debian's own.
debian_mirror() {
  local files=(/etc/apt/sources.list.d/*.sources /etc/apt/sources.list /etc/apt/sources.list.d/*.list)
  awk -v suite="$suite" '
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite && uri != "") { print uri; exit } }
    /^deb / && $3 == suite { print $2; exit }
    /^$/ { uri = "" }' "${files[@]}" 2>/dev/null | head -1 | grep . || echo http://deb.debian.org/debian
}

# Prints the major and minor version ("6.4") of the Qt in a libqt6core6 version string.
qt_minor() { sed -E 's/^([0-9]+:)?([0-9]+\.[0-9]+).*/\2/'; }

ensure_packages debootstrap debian-archive-keyring dpkg-dev
mkdir -p "$cache"
work="$(mktemp -d "$cache/.arm64-sysroot-XXXXXX")"
trap 'as_root rm -rf "$work" "$work.log"' EXIT
echo "Making the arm64 system folder $sysroot (once; several minutes)" >&2
as_root debootstrap --arch=arm64 --foreign --variant=minbase --include="$packages" \
  "$suite" "$work" "$(debian_mirror)" >"$work.log" 2>&1 || { cat "$work.log" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || as_root chown -R "$(id -u):$(id -g)" "$work"

# The host's moc, uic and rcc generate the code: they must be of the same Qt release.
arm64_qt="$(dpkg-deb -f "$work"/var/cache/apt/archives/libqt6core6_*.deb Version)"
host_qt="$(dpkg-query -W -f='${Version}' libqt6core6)"
if [ "$(qt_minor <<<"$arm64_qt")" != "$(qt_minor <<<"$host_qt")" ]; then
  echo "arm64 Qt $arm64_qt and this machine's Qt $host_qt differ: the host's moc cannot serve" >&2
  exit 1
fi

mkdir -p "$work/DEBIAN" "$work/.control"
for deb in "$work"/var/cache/apt/archives/*.deb; do
  dpkg-deb -x "$deb" "$work"
  rm -rf "$work/.control"/*
  dpkg-deb -e "$deb" "$work/.control"
  for kind in shlibs symbols; do
    [ ! -f "$work/.control/$kind" ] || cat "$work/.control/$kind" >>"$work/DEBIAN/$kind"
  done
done
rm -rf "$work/.control" "$work"/var/cache/apt/archives/*.deb "$work"/var/lib/apt/lists
mv -T "$work" "$sysroot" 2>/dev/null || echo "another run made $sysroot meanwhile" >&2
echo "$sysroot"
