#!/usr/bin/python3
"""patchjoin as a user meets it: set up by scripts/install-deps.sh, started by
scripts/run.sh on its own Xvfb (the X11 platform, no window manager), driven
with xdotool, read back with xwininfo and screenshots, and compared pixel for
pixel with patchjoin-render.

Usage: e2e_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import os
import shutil
import subprocess
import sys
import tempfile

from xsession import close_window, geometry, start_xvfb, wait_for, window, x

VIEW = "Orthographical Axonometry of Parametric Surface"
PANEL = "Quillmere - Control Panel"
TITLE = "Patchjoin"

# Places in the panel's client area (the panel sits at 42, 85; no frame without a window manager).
PANEL_ORIGIN = (42, 85)
START = (197 + 19, 85 + 10)
EXIT = (242 + 20, 85 + 10)
EDIT_X2 = (239 + 19, 33 + 10)
ALFA_TEXT = (104 + 15, 32 + 11)
ALFA_UP_ARROW = (104 + 42, 32 + 5)
ALFA_DOWN_ARROW = (104 + 42, 32 + 16)

# The image's visible part: from the view's client (1, 1) on, 499 x 504 pixels.
VIEW_ORIGIN = (350, 90)
VISIBLE = (499, 504)

source_dir, build_dir, renderer = sys.argv[1:4]
work = tempfile.mkdtemp(prefix="patchjoin-e2e-")
failures = []
started = []  # every program this test started, to be killed at the end if still running


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)












def click(place):
    x("xdotool", "mousemove", str(PANEL_ORIGIN[0] + place[0]), str(PANEL_ORIGIN[1] + place[1]), "click", "1")


def press(place):
    x("xdotool", "mousemove", str(PANEL_ORIGIN[0] + place[0]), str(PANEL_ORIGIN[1] + place[1]), "mousedown", "1")


def release():
    x("xdotool", "mouseup", "1")


def keys(*names):
    x("xdotool", "key", "--delay", "60", *names)


def rgb_of(png, left, top):
    """Returns the visible image area of a PNG as raw R, G, B bytes."""
    w, h = VISIBLE
    return subprocess.run(["convert", png, "-crop", f"{w}x{h}+{left}+{top}", "+repage", "-depth", "8", "rgb:-"],
                          capture_output=True, check=True).stdout


def screen():
    shot = os.path.join(work, "screen.png")
    subprocess.run(["import", "-silent", "-window", "root", shot], check=True)
    return rgb_of(shot, VIEW_ORIGIN[0] + 1, VIEW_ORIGIN[1] + 1)


def rendered(*options):
    picture = os.path.join(work, "render.png")
    subprocess.run([renderer, *options, "-o", picture], check=True)
    return rgb_of(picture, 0, 0)


def differing_pixels(a, b):
    return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3)) if len(a) == len(b) else -1


def view_shows(expected, what, timeout=10.0):
    last = [b""]

    def same():
        last[0] = screen()
        return last[0] == expected
    shown = wait_for(same, timeout)
    check(bool(shown), f"{what} (differing pixels: {differing_pixels(last[0], expected)})")




def install():
    """Installs what the program needs, as scripts/run.sh does before it builds."""
    with open(os.path.join(work, "install.log"), "w") as log:
        subprocess.run([os.path.join(source_dir, "scripts", "install-deps.sh")], stdout=log, stderr=subprocess.STDOUT,
                       check=True)


def start_program():
    # The build under test is the one ctest runs in: started as it is, not rebuilt.
    environment = dict(os.environ, PATCHJOIN_BUILD_DIR=build_dir, PATCHJOIN_NO_BUILD="1")
    log = open(os.path.join(work, "program.log"), "a")
    program = subprocess.Popen([os.path.join(source_dir, "scripts", "run.sh")], env=environment,
                               stdout=log, stderr=subprocess.STDOUT, start_new_session=True)
    started.append(program)
    windows = wait_for(lambda: window(VIEW) and window(PANEL) and (window(VIEW), window(PANEL)), timeout=30)
    check(windows is not None, "both windows appear")
    if windows is None:
        raise RuntimeError("patchjoin did not come up; see " + log.name)
    return program, windows


def ended(program, timeout=10.0):
    try:
        return program.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


def first_session():
    program, (view, panel) = start_program()
    check(geometry(view) == (350, 90, 500, 505, "IsViewable"), f"view at 350/90 with client 500 x 505: {geometry(view)}")
    check(geometry(panel) == (42, 85, 306, 140, "IsViewable"), f"panel at 42/85, 306 x 140: {geometry(panel)}")
    view_shows(bytes([255]) * (VISIBLE[0] * VISIBLE[1] * 3), "the view is white before the first request")

    click(START)
    view_shows(rendered(), "Start draws the renderer's picture")

    x("xdotool", "windowfocus", str(panel))
    click(ALFA_TEXT)
    keys("ctrl+a", "4", "5")
    view_shows(rendered("--alfa", "45"), "typing 45 into the horizontal angle redraws")
    keys("Tab", "Up")
    view_shows(rendered("--alfa", "45", "--beta", "25"), "Tab, then Up in the vertical angle steps it to 25")
    click(ALFA_UP_ARROW)
    view_shows(rendered("--alfa", "50", "--beta", "25"), "the up arrow steps the horizontal angle to 50")
    press(ALFA_DOWN_ARROW)
    view_shows(rendered("--alfa", "1", "--beta", "25"), "holding the down arrow repeats the step down to 1")
    release()

    click(EDIT_X2)
    keys("ctrl+a", "minus", "3")
    click(START)
    box = wait_for(lambda: window(TITLE))
    check(box is not None, "equal side bounds: Start shows the message box 'Patchjoin'")
    if box:
        click(ALFA_UP_ARROW)  # the box is modal: this click must change nothing (checked by the next picture)
        x("xdotool", "windowfocus", str(box))
        keys("Return")
        check(wait_for(lambda: window(TITLE) is None), "OK closes the box")
    x("xdotool", "windowfocus", str(panel))
    click(EDIT_X2)
    keys("ctrl+a", "2")
    click(START)
    view_shows(rendered("--x2", "2", "--alfa", "1", "--beta", "25"), "after the fault the panel draws a new picture")

    click(EXIT)
    status = ended(program)
    check(status == 0, f"Exit ends the process with status 0 ({status})")


def second_session():
    program, (view, panel) = start_program()
    close_window(panel)
    check(wait_for(lambda: geometry(panel)[4] != "IsViewable") is True, "closing the panel hides it")
    check(program.poll() is None and geometry(view)[4] == "IsViewable", "the view window goes on running")
    close_window(view)
    status = ended(program)
    check(status == 0, f"closing the view window ends the process with status 0 ({status})")


def without_display():
    environment = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
    result = subprocess.run([os.path.join(build_dir, "patchjoin")], env=environment, capture_output=True, text=True,
                            timeout=30)
    lines = result.stderr.strip().splitlines()
    check(result.returncode == 1 and len(lines) == 1 and "xvfb-run" in lines[0],
          f"without a display: one line naming xvfb-run ({result.returncode}: {result.stderr.strip()!r})")


def main():
    install()
    xvfb, number = start_xvfb(work)
    os.environ["DISPLAY"] = number
    for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY"):
        os.environ.pop(name, None)
    try:
        first_session()
        second_session()
        without_display()
    finally:
        for program in started:
            if program.poll() is None:
                os.killpg(program.pid, 9)
        xvfb.kill()
        xvfb.wait()
    if failures:
        print(f"{len(failures)} check(s) failed; files in {work}")
        sys.exit(1)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
