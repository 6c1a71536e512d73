#!/usr/bin/env bash
# Builds the Debian package of patchjoin: dist/patchjoin_<version>_<arch>.deb.
#
#   scripts/package-deb.sh                       # builds build/ ($PATCHJOIN_BUILD_DIR) first, for this machine
#   scripts/package-deb.sh BUILD_DIR ARCH        # an already built folder, e.g. build-arm64 arm64
#
# The package holds what `cmake --install` installs, stripped; its dependencies
# are computed from the binaries by dpkg-shlibdeps.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
ensure_packages dpkg-dev file
build_dir="${1:-$native_build}"
arch="${2:-$(dpkg --print-architecture)}"
[ $# -gt 0 ] || scripts/build.sh
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# dpkg-shlibdeps reads another architecture's binaries with that architecture's objdump.
DEB_HOST_ARCH="$arch" cpack --config "$build_dir/CPackConfig.cmake" -B "$work" -D CPACK_DEBIAN_PACKAGE_ARCHITECTURE="$arch" >"$work/cpack.log" ||
  { cat "$work/cpack.log"; exit 1; }
mkdir -p dist
for deb in "$work"/*.deb; do
  mv "$deb" dist/
  echo "dist/$(basename "$deb")"
done
