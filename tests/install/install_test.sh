#!/usr/bin/env bash
# Installs the build into a temporary prefix and starts the installed renderer:
# the programs, the desktop entry and the icon land where a desktop finds them.
set -euo pipefail
build_dir="$1"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build_dir" --prefix "$prefix" >/dev/null

for f in bin/patchjoin bin/patchjoin-render share/applications/patchjoin.desktop \
         share/icons/hicolor/scalable/apps/patchjoin.svg share/mime/packages/patchjoin.xml; do
  [ -e "$prefix/$f" ] || { echo "FAIL  $f is not installed"; exit 1; }
done
# The example nets, where the installed program's Examples finds them (tests/gui/e2e_examples_test.py
# chooses them there), and only the nets.
source_dir="$(dirname "$0")/../.."
[ "$(ls "$prefix/share/patchjoin/examples")" = "$(cd "$source_dir/examples" && ls ./*.cpt | sed 's|^\./||')" ] ||
  { echo "FAIL  share/patchjoin/examples does not hold the example nets"; exit 1; }
for net in "$source_dir"/examples/*.cpt; do
  cmp -s "$net" "$prefix/share/patchjoin/examples/$(basename "$net")" || { echo "FAIL  $net is installed changed"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/patchjoin.desktop" || { echo "FAIL  desktop entry is not valid"; exit 1; }
grep -qx 'Exec=patchjoin %f' "$prefix/share/applications/patchjoin.desktop" || { echo "FAIL  desktop entry does not start patchjoin with the file"; exit 1; }
# The file type the desktop entry opens is the one the MIME package defines, for *.cpt.
update-mime-database "$prefix/share/mime" >"$prefix/mime.log" 2>&1 || { cat "$prefix/mime.log"; echo "FAIL  update-mime-database refuses the MIME package"; exit 1; }
type="$(sed -n 's/^MimeType=\(.*\);$/\1/p' "$prefix/share/applications/patchjoin.desktop")"
grep -qx "50:$type:\*\.cpt" "$prefix/share/mime/globs2" || { echo "FAIL  *.cpt is not of the desktop entry's type '$type'"; exit 1; }
[ "$(cat "$prefix/share/mime/subclasses")" = "$type text/plain" ] || { echo "FAIL  the net type is no kind of text"; exit 1; }
grep -qx 'Icon=patchjoin' "$prefix/share/applications/patchjoin.desktop" || { echo "FAIL  desktop entry names another icon"; exit 1; }

cd "$prefix"
"$prefix/bin/patchjoin-render" -o picture.png
[ "$(head -c 8 picture.png | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "FAIL  the installed renderer wrote no PNG"; exit 1; }
"$prefix/bin/patchjoin-render" --seam | grep -q 'The join is C2 and G2, not C3.' || { echo "FAIL  the installed renderer gives no seam table"; exit 1; }
# The Python module, where the build has it: installed for Debian's Python 3, and it draws there
# the picture the installed renderer draws.
if [ -d "$build_dir/python/patchjoin" ]; then
  packages="$prefix/lib/python3/dist-packages"
  [ -f "$packages/patchjoin/__init__.py" ] && ls "$packages"/patchjoin/_patchjoin.*.so >/dev/null 2>&1 ||
    { echo "FAIL  the Python module is not installed in lib/python3/dist-packages"; exit 1; }
  PYTHONPATH="$packages" /usr/bin/python3 -c 'import patchjoin; patchjoin.render().save("module.png")' ||
    { echo "FAIL  the installed Python module does not draw"; exit 1; }
  cmp -s module.png picture.png || { echo "FAIL  the installed Python module draws another picture"; exit 1; }
fi
# The copyright names what the binaries hold of others: stb_image_write's PNG writer in each, and
# pybind11 in the Python module.
copyright="$prefix/share/doc/patchjoin/copyright"
grep -q '^Files: usr/bin/patchjoin usr/bin/patchjoin-render$' "$copyright" && grep -q 'stb_image_write' "$copyright" ||
  { echo "FAIL  the copyright does not name stb_image_write, which the programs hold"; exit 1; }
if [ -d "$prefix/lib/python3/dist-packages/patchjoin" ]; then
  grep -q '^Files: usr/lib/python3/dist-packages/patchjoin/\*$' "$copyright" && grep -q '^License: BSD-3-Clause+CLA$' "$copyright" ||
    { echo "FAIL  the copyright does not name pybind11, which the Python module holds"; exit 1; }
fi
echo "ok    installed under a prefix, the renderer runs from there"
