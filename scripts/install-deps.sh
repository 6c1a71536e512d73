#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing patchjoin need.
set -euo pipefail
source "$(dirname "$0")/lib/common.sh"

packages=(
  build-essential cmake ccache pkg-config
  qt6-base-dev libgl-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  libpng-dev zlib1g-dev libstb-dev libmpfr-dev locales
  xvfb xauth xdotool xclip x11-utils x11-xkb-utils python3 python3-xlib imagemagick
  fonts-dejavu-core fonts-urw-base35
  clang libclang-rt-14-dev valgrind desktop-file-utils shared-mime-info librsvg2-bin
  python3-dev pybind11-dev python3-numpy python3-pytest python3-nbconvert python3-nbclient python3-ipykernel
)

ensure_packages "${packages[@]}"

# The conversion tests switch to a German locale, whose decimal separator is a comma.
if ! locale -a 2>/dev/null | grep -qix 'de_DE\.utf-\?8'; then
  as_root localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
