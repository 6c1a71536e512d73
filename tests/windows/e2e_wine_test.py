#!/usr/bin/python3
"""patchjoin.exe, the Windows program, as a user meets it under Wine: on its own
Xvfb without a window manager (Wine then draws no frame, and each X window is a
form's client area, placed where it lies inside the invisible frame), driven with
xdotool, read back from the screen and compared pixel for pixel with the headless
renderer's picture.

Usage: e2e_wine_test.py PATCHJOIN_EXE RENDERER [SCREENSHOT_DIR]
Environment: WINEPREFIX, a prefix made beforehand (wineboot); WINE, the loader
(default /usr/lib/wine/wine64).
"""
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "gui"))

from layout import (BOX_CAPTION, Rect, EDIT_X2, EXIT_BUTTON, PANEL_CAPTION, PANEL_OUTER, PANEL_PLACE, SPIN_ALFA,  # noqa: E402
                    START_BUTTON, VIEW_CAPTION, VIEW_CLIENT, VIEW_PLACE, VISIBLE_IMAGE, down_arrow, spin_text,
                    up_arrow)
from xsession import Client, Screen, Xvfb, run, wait_for  # noqa: E402

program, renderer = sys.argv[1:3]
shots = sys.argv[3] if len(sys.argv) > 3 else None
wine = os.environ.get("WINE", "/usr/lib/wine/wine64")
wineserver = os.path.join(os.path.dirname(wine), "wineserver")
work = tempfile.mkdtemp(prefix="patchjoin-wine-e2e-")
failures = []
started = []  # every program this test started, killed at the end if still running

HOLD_S = 3.0    # how long an arrow or key is held while every drawing faults
STARTUP_S = 90  # a first start in a prefix, under load, takes tens of seconds
CLOSE_S = 30    # Wine takes 2 to 4 s for a WM_DELETE_WINDOW; more under load


def check(condition, what):
    print(("ok    " if condition else "FAIL  ") + what, flush=True)
    if not condition:
        failures.append(what)
    return condition


def rendered(*options):
    """Returns the visible part of the renderer's picture for these options, as R, G, B bytes."""
    picture = os.path.join(work, "render.png")
    run([renderer, *options, "-o", picture])
    r = VISIBLE_IMAGE
    return run(["convert", picture, "-crop", f"{r.width}x{r.height}+{r.left - 1}+{r.top - 1}", "+repage",
                "-depth", "8", "rgb:-"])


def differing_pixels(a, b):
    return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3)) if len(a) == len(b) else -1


def view_shows(screen, view, expected, what, timeout=30.0):
    """Checks that the view's visible image comes to equal expected, pixel for pixel."""
    area = VISIBLE_IMAGE.at(view.origin)
    last = [b""]

    def same():
        last[0] = screen.rgb(area)
        return last[0] == expected
    return check(bool(wait_for(same, timeout)), f"{what} (differing pixels: {differing_pixels(last[0], expected)})")


def screenshot(screen, name):
    """Keeps what the screen shows, for a person to look at, when a folder for it was given."""
    if shots:
        os.makedirs(shots, exist_ok=True)
        run(["import", "-silent", "-window", "root", "-crop", "900x650+0+0", os.path.join(shots, name)],
            env=screen.environment)


def start(screen):
    """Starts patchjoin.exe; returns the process and the view's and the panel's client areas."""
    environment = dict(screen.environment, WINEDEBUG="-all")
    log = open(os.path.join(work, "program.log"), "a")
    process = subprocess.Popen([wine, program], env=environment, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    started.append(process)
    both = wait_for(lambda: screen.window(VIEW_CAPTION) and screen.window(PANEL_CAPTION)
                    and (screen.window(VIEW_CAPTION), screen.window(PANEL_CAPTION)), timeout=STARTUP_S)
    if not check(both is not None, "both windows appear"):
        raise RuntimeError("patchjoin.exe did not come up; see " + log.name)
    return process, Client(screen, both[0]), Client(screen, both[1])


def ended(process, timeout=CLOSE_S):
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


def check_places(screen, view, panel):
    """The view's client area is 500 x 505; the panel's outer frame is 306 x 140. Without a window
    manager the frame is invisible; its extents follow from where the view's client area lies:
    a border of the same width on every side, and the caption bar above."""
    border, caption = view.origin[0] - VIEW_PLACE[0], view.origin[1] - VIEW_PLACE[1] - (view.origin[0] - VIEW_PLACE[0])
    check(border > 0 and caption > 0, f"the frame has a border ({border}) and a caption bar ({caption})")
    place = screen.place(view.wid)
    check((place.width, place.height) == VIEW_CLIENT, f"the view's client area is 500 x 505: {place}")
    place = screen.place(panel.wid)
    expected = (PANEL_PLACE[0] + border, PANEL_PLACE[1] + caption + border,
                PANEL_OUTER[0] - 2 * border, PANEL_OUTER[1] - caption - 2 * border)
    check(tuple(place[:4]) == expected, f"the panel's frame is at 42/85, 306 x 140: client {place}, expected {expected}")


def covered_part(box, view):
    """Returns the part of the view's visible image that a window at box covers, on the screen."""
    image = VISIBLE_IMAGE.at(view.origin)
    left, top = max(box.left, image.left), max(box.top, image.top)
    right = min(box.left + box.width, image.left + image.width)
    bottom = min(box.top + box.height, image.top + image.height)
    return Rect(left, top, max(right - left, 0), max(bottom - top, 0))


def fault_and_recovery(screen, view, panel):
    """Equal side bounds: Start reports the division by zero in a modal box; the panel works afterwards."""
    panel.click(spin_text(EDIT_X2))
    screen.keys("Home", "shift+End", "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    if check(box is not None, "equal side bounds: Start shows the message box 'Patchjoin'"):
        screenshot(screen, "wine-fault-box.png")
        covered = covered_part(screen.place(box), view)
        panel.click(up_arrow(SPIN_ALFA))  # dropped while the box is open: the next picture shows it changed nothing
        screen.focus(box)
        screen.keys("Return")
        check(wait_for(lambda: screen.window(BOX_CAPTION) is None), "Enter on OK closes the box")
        # The failed drawing had cleared the bitmap before its fault: what the box uncovers is
        # painted from the bitmap as it is now, white, while the rest still shows the old picture.
        white = bytes([255]) * (covered.width * covered.height * 3)
        check(covered.width > 0 and wait_for(lambda: screen.rgb(covered) == white) is not None,
              f"the view repaints the part the box covered from the bitmap: white ({covered})")
    screen.focus(panel.wid)
    panel.click(spin_text(EDIT_X2))
    screen.keys("Home", "shift+End", "2")
    panel.click(START_BUTTON.centre())
    view_shows(screen, view, rendered("--x2", "2", "--alfa", "1", "--beta", "25"),
               "after the fault the panel draws a new picture")


def first_session(screen):
    process, view, panel = start(screen)
    check_places(screen, view, panel)
    view_shows(screen, view, bytes([255]) * (VISIBLE_IMAGE.width * VISIBLE_IMAGE.height * 3),
               "the view is white before the first request")
    panel.click(START_BUTTON.centre())
    view_shows(screen, view, rendered(), "Start draws the renderer's picture")
    screenshot(screen, "wine-start.png")

    screen.focus(panel.wid)
    panel.click(spin_text(SPIN_ALFA))
    screen.keys("Home", "shift+End", "4", "5")
    view_shows(screen, view, rendered("--alfa", "45"), "typing 45 into the horizontal angle redraws")
    # A letter and Enter are refused (a beep each): the text stays 45, so Up gives 50, where
    # "45a" (no number, read as 1) would give 6.
    screen.keys("a", "Return", "Up")
    view_shows(screen, view, rendered("--alfa", "50"), "a letter and Enter are refused; Up then steps 45 to 50")
    screen.keys("Home", "shift+End", "1", "2", "0")
    view_shows(screen, view, rendered("--alfa", "120"), "a typed 120 reaches the drawing unlimited")
    screen.keys("Tab")
    view_shows(screen, view, rendered("--alfa", "89"), "leaving the horizontal angle by Tab sets it to 89")
    screen.keys("Up")
    view_shows(screen, view, rendered("--alfa", "89", "--beta", "25"), "Up in the vertical angle steps it to 25")
    panel.click(down_arrow(SPIN_ALFA))
    view_shows(screen, view, rendered("--alfa", "84", "--beta", "25"), "the down arrow steps the horizontal angle to 84")
    panel.press(down_arrow(SPIN_ALFA))
    view_shows(screen, view, rendered("--alfa", "1", "--beta", "25"), "holding the down arrow repeats the step down to 1")
    screen.release()

    fault_and_recovery(screen, view, panel)
    screenshot(screen, "wine-after-fault.png")
    panel.click(EXIT_BUTTON.centre())
    status = ended(process)
    check(status == 0, f"Exit ends the process with status 0 ({status})")


def second_session(screen):
    process, view, panel = start(screen)
    screen.close_window(panel.wid)
    check(wait_for(lambda: not screen.viewable(panel.wid), timeout=CLOSE_S) is True, "closing the panel hides it")
    check(process.poll() is None and screen.viewable(view.wid), "the view window goes on running")
    screen.close_window(view.wid)
    status = ended(process)
    check(status == 0, f"closing the view window ends the process with status 0 ({status})")


def hold_under_fault(screen, panel, what, press, release, held_through_box):
    """Holds an arrow or a key of the horizontal angle while every drawing faults (X1 = X2): one
    error box, not a stack, and nothing repeats once it is closed."""
    screen.focus(panel.wid)
    panel.click(spin_text(EDIT_X2))
    screen.keys("Home", "shift+End", "minus", "3")
    press()
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    check(box is not None, f"{what} under a fault: the error box appears")
    most = screen.most_windows(BOX_CAPTION, HOLD_S)
    check(most == 1, f"{what} for {HOLD_S:g} s under a fault: one error box, not a stack ({most})")
    if not held_through_box:
        release()
    if box:
        screen.focus(box)
        screen.keys("Return")
        check(wait_for(lambda: not screen.windows(BOX_CAPTION)) is True, f"{what}: OK closes the only box")
    if held_through_box:
        check(wait_for(lambda: screen.window(BOX_CAPTION), timeout=1.0) is None,
              f"{what}: after the box, nothing repeats while it is still held")
        release()


def third_session(screen):
    """A fault at every step of a held arrow or key: one box, the angle stepped at most once (from 30
    to 35), and the panel working afterwards."""
    process, view, panel = start(screen)
    holds = (  # what is held, how it is pressed and released, whether it stays held while the box is closed
        ("the up arrow held", lambda: panel.press(up_arrow(SPIN_ALFA)), screen.release, True),
        ("the Up key held", lambda: (panel.click(spin_text(SPIN_ALFA)), screen.xdotool("keydown", "Up")),
         lambda: screen.xdotool("keyup", "Up"), False),
    )
    angle = 30
    for (what, press, release, held_through_box), x2 in zip(holds, ("2", "4")):
        hold_under_fault(screen, panel, what, press, release, held_through_box)
        screen.focus(panel.wid)
        panel.click(spin_text(EDIT_X2))
        screen.keys("Home", "shift+End", x2)
        panel.click(START_BUTTON.centre())
        pictures = {a: rendered("--x2", x2, "--alfa", str(a)) for a in (angle, angle + 5)}
        area = VISIBLE_IMAGE.at(view.origin)
        angle = wait_for(lambda: next((a for a, picture in pictures.items() if screen.rgb(area) == picture), None))
        if not check(angle is not None, f"{what}: then Start draws the picture at an angle of at most one step more"):
            break
    panel.click(EXIT_BUTTON.centre())
    check(ended(process) == 0, "Exit ends the process with status 0")


def stop_wineserver(environment):
    """Waits for the prefix's server to end (it lingers a few seconds after its last program), so
    that the next programs start on this test's own display; a program left over in the prefix
    (the build folder's own) is ended."""
    try:
        subprocess.run([wineserver, "-w"], env=environment, timeout=30, check=False)
    except subprocess.TimeoutExpired:
        print("note  a program was still running in the prefix: wineserver -k", flush=True)
        subprocess.run([wineserver, "-k"], env=environment, timeout=30, check=False)


def main():
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        try:
            stop_wineserver(screen.environment)
            first_session(screen)
            second_session(screen)
            third_session(screen)
        finally:
            for process in started:
                if process.poll() is None:
                    os.killpg(process.pid, 9)
            stop_wineserver(screen.environment)
    if failures:
        print(f"{len(failures)} check(s) failed; files in {work}")
        sys.exit(1)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
