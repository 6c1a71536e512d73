#!/usr/bin/env bash
# Cross-builds patchjoin for 64-bit Windows into build-windows/ (or $PATCHJOIN_WINDOWS_BUILD_DIR):
# patchjoin.exe, patchjoin-render.exe, the unit tests as .exe, and
# dist/patchjoin-windows-x86_64.zip with the two programs, the example nets and a text for Windows users.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/lib/common.sh
build_dir="$windows_build"

ensure_packages cmake ccache g++-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64 googletest libstb-dev wine64

cmake -S . -B "$build_dir" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DPATCHJOIN_BACKEND=win32 -DPATCHJOIN_TOOLS=ON -DPATCHJOIN_TESTS=ON -DPATCHJOIN_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j"$(nproc)"

# The programs for users, stripped of their debugging information.
dist="$build_dir/dist"
stage="$(new_stage "$dist" patchjoin-windows-x86_64)"
programs=(patchjoin.exe patchjoin-render.exe)
for exe in "${programs[@]}"; do
  x86_64-w64-mingw32-strip -o "$stage/$exe" "$build_dir/$exe"
done
sed 's/$/\r/' packaging/windows/README.txt >"$stage/README.txt"
# The example nets, in the examples folder beside the programs, where the menu's Examples finds them.
mkdir -p "$stage/examples"
cp examples/*.cpt "$stage/examples/"

# Only the system's own DLLs may be imported: the zip must run on a bare Windows.
for exe in "${programs[@]}"; do
  imports=$(x86_64-w64-mingw32-objdump -p "$stage/$exe" | sed -n 's/^\s*DLL Name: //p' | tr 'A-Z' 'a-z' | sort -u)
  for dll in $imports; do
    case "$dll" in
      kernel32.dll | user32.dll | gdi32.dll | comctl32.dll | comdlg32.dll | shell32.dll | msvcrt.dll | ucrtbase.dll | api-ms-win-crt-*.dll) ;;
      *) echo "build-windows.sh: $exe imports $dll, which Windows does not ship" >&2; exit 1 ;;
    esac
  done
  echo "$exe: $(stat -c %s "$build_dir/$exe") bytes, $(stat -c %s "$stage/$exe") stripped; imports" $imports
done

zip_stage "$dist" patchjoin-windows-x86_64
