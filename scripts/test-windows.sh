#!/usr/bin/env bash
# Builds patchjoin for Windows (scripts/build-windows.sh) and tests it under Wine:
# every unit test program, and the renderer against the Linux build byte for byte
# over a sweep of inputs. Then prints the time of a drawing under Wine and on Linux, and from a
# mouse move over the picture to the repainted window under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
source scripts/lib/common.sh
windows="$windows_build"
linux="$native_build"

scripts/build-windows.sh
build_native_targets "$linux" patchjoin-render draw_timing

wine=/usr/lib/wine/wine64
export WINEPREFIX="$root/$windows/wineprefix" WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "Creating the Wine prefix (first start only)"
  "$wine" wineboot -i >/dev/null 2>&1
fi
# Wine's server outlives the programs it runs: end it with the script.
trap '/usr/lib/wine/wineserver -k 2>/dev/null || true' EXIT

checks=()
# shellcheck disable=SC2044 # the programs' paths have no blanks
for program in $(find "$windows/tests" -name '*_tests.exe' | sort); do
  case "$program" in
    # Real windows, the clipboard and the dialogs: on a display of their own, in a Wine session
    # of their own (Wine's clipboard keeps to the display of the session's first window).
    */tests/windows/*) checks+=("/usr/lib/wine/wineserver -w; run_test_program xvfb-run -a $wine $program") ;;
    *) checks+=("run_test_program $wine $program") ;;
  esac
done
# shellcheck disable=SC2016 # the checks' variables are expanded when each check runs
checks+=(
  'PYTHONPATH="$root/tests/render" python3 tests/windows/render_diff.py "$linux/patchjoin-render" "$windows/patchjoin-render.exe" "$windows/render-diff"'
  # The Windows program as a user meets it: its windows on a private Xvfb under Wine, driven with
  # xdotool and compared pixel for pixel with the Linux renderer's picture; screenshots kept.
  # Its helpers are those of the Linux program's end-to-end test, in tests/gui.
  'PYTHONPATH="$root/tests/gui" /usr/bin/python3 tests/windows/e2e_wine_test.py "$windows/patchjoin.exe" "$linux/patchjoin-render" "$windows/e2e-screens"'
  # Its files: nets from the command line, drops, the common dialogs and the clipboard, with the
  # helpers beside patchjoin.exe that stand for the user's other programs.
  'PYTHONPATH="$root/tests/gui" /usr/bin/python3 tests/windows/e2e_wine_files_test.py "$windows/patchjoin.exe" "$linux/patchjoin-render" "$windows/e2e-screens"'
  # A net from the command line turned about its middle; the pointer's cursor over the picture.
  'PYTHONPATH="$root/tests/gui:$root/tests/windows" /usr/bin/python3 tests/windows/e2e_wine_turn_test.py "$windows/patchjoin.exe" "$linux/patchjoin-render" "$windows/e2e-screens"'
  # The zip ships the example nets in the examples folder beside the programs, where the menu's
  # Examples finds them.
  'diff <(cd examples && ls ./*.cpt | sed "s|^\./||") <(python3 -c "import sys, zipfile; print(*sorted(n.split(\"/\")[-1] for n in zipfile.ZipFile(sys.argv[1]).namelist() if \"/examples/\" in n and n.endswith(\".cpt\")), sep=\"\n\")" "$windows/dist/patchjoin-windows-x86_64.zip")'
  # The menus' tree: the menu sampler beside patchjoin.exe, driven by keys and the mouse.
  'PYTHONPATH="$root/tests/gui" /usr/bin/python3 tests/windows/e2e_wine_menu_test.py "$windows/menu_sampler.exe" "$windows/e2e-screens"'
  # The platform's slider and typed keys in controls_lab.exe: keys, the mouse, the number pad and
  # a German keyboard, with the test of the Qt build's (tests/gui).
  'PYTHONPATH="$root/tests/gui" /usr/bin/python3 tests/gui/controls_lab_test.py --wine "$windows/controls_lab.exe" "$windows/e2e-screens"'
)
read -r passed failed < <(count_checks "${checks[@]}")

echo "Time of a whole drawing, measured now on both builds:"
"$linux/tests/timing/draw_timing" | sed 's/^/  Linux:        /' || true
"$wine" "$windows/tests/timing/draw_timing.exe" | tr -d '\r' | sed 's/^/  Wine (.exe):  /' || true
echo "The Windows program under Wine, on its own Xvfb, measured now:"
xvfb-run -a "$wine" "$windows/tests/timing/gesture_timing.exe" 2>/dev/null | tr -d '\r' | sed 's/^/  /' || true

echo "windows: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
