#!/usr/bin/python3
"""patchjoin as a user meets it: started by scripts/run.sh on its own Xvfb (the X11
platform, no window manager), driven with xdotool, read back from the screen and
compared pixel for pixel with patchjoin-render. What it needs is installed
beforehand by scripts/install-deps.sh, as for every test.

Usage: e2e_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from layout import (BOX_CAPTION, EDIT_X2, EXIT_BUTTON, PANEL_CAPTION, PANEL_OUTER, PANEL_PLACE, SPIN_ALFA, Rect,
                    START_BUTTON, VIEW_CAPTION, VIEW_CLIENT, VIEW_PLACE, VISIBLE_IMAGE, down_arrow, spin_text,
                    up_arrow)
from xsession import Client, Screen, Xvfb, run, wait_for

HOLD_SECONDS = 3.0  # how long a user holds an arrow or key: the input itself, nothing waits on it
WHITE_PICTURE = bytes([255]) * (VISIBLE_IMAGE.width * VISIBLE_IMAGE.height * 3)


class Session:
    """One run of this test: its folders and programs, the screen, and the checks that failed."""

    def __init__(self, arguments, work, xvfb, screen):
        self.arguments, self.work, self.xvfb, self.screen = arguments, work, xvfb, screen
        self.failures = []
        self.started = []  # every program started, to be killed at the end if still running

    def check(self, condition, what):
        """Prints the outcome of one check and records a failure; returns the condition."""
        print(("ok    " if condition else "FAIL  ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return condition

    def rendered(self, *options):
        """Returns the visible part of the renderer's picture for these options, as R, G, B bytes."""
        picture = os.path.join(self.work, "render.png")
        run([self.arguments.renderer, *options, "-o", picture])
        return run(["convert", picture, "-crop", f"{VISIBLE_IMAGE.width}x{VISIBLE_IMAGE.height}+0+0", "+repage",
                    "-depth", "8", "rgb:-"])

    def shown(self, view):
        """Returns the visible part of the image in the view window as R, G, B bytes."""
        return self.screen.rgb(VISIBLE_IMAGE.at(Client(self.screen, view).origin))

    def view_shows(self, view, expected, what, timeout=10.0):
        """Checks that the view comes to show the expected picture within the timeout."""
        last = [b""]

        def same():
            last[0] = self.shown(view)
            return last[0] == expected
        shown = wait_for(same, timeout)
        return self.check(bool(shown), f"{what} (differing pixels: {differing_pixels(last[0], expected)})")

    def start_program(self):
        """Starts the build under test through run.sh; returns the process, the view's and the panel's ids."""
        environment = dict(self.xvfb.environment(), PATCHJOIN_BUILD_DIR=self.arguments.build_dir,
                           PATCHJOIN_NO_BUILD="1")
        with open(os.path.join(self.work, "program.log"), "a") as log:
            program = subprocess.Popen([os.path.join(self.arguments.source_dir, "scripts", "run.sh")],
                                       env=environment, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
        self.started.append(program)
        screen = self.screen
        windows = wait_for(lambda: screen.window(VIEW_CAPTION) and screen.window(PANEL_CAPTION)
                           and (screen.window(VIEW_CAPTION), screen.window(PANEL_CAPTION)), timeout=30)
        self.check(windows is not None, "both windows appear")
        if windows is None:
            raise RuntimeError("patchjoin did not come up; see " + log.name)
        return program, windows[0], windows[1]

    def end_programs(self):
        """Kills every program this test started that still runs."""
        for program in self.started:
            if program.poll() is None:
                os.killpg(program.pid, 9)
                program.wait()


def differing_pixels(a, b):
    """Returns how many pixels of two R, G, B pictures differ, or -1 if their sizes do."""
    return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3)) if len(a) == len(b) else -1


def ended(program, timeout=10.0):
    """Returns the program's exit status once it has ended, or None if it still runs after the timeout."""
    try:
        return program.wait(timeout)
    except subprocess.TimeoutExpired:
        return None


def set_text(screen, panel, place, *keys):
    """Replaces the text of the panel edit at place by typing keys (Home, Shift+End selects all, in Qt and in Wine)."""
    panel.click(place)
    screen.keys("Home", "shift+End", *keys)


def first_session(session):
    """Start, the angles by typing, keys and arrows, a fault, and Exit, in one run of the program."""
    program, view, panel_id = session.start_program()
    places_and_first_drawing(session, view, panel_id)
    panel = Client(session.screen, panel_id)
    angle_inputs(session, view, panel)
    fault_then_new_picture(session, view, panel)
    panel.click(EXIT_BUTTON.centre())
    status = ended(program)
    session.check(status == 0, f"Exit ends the process with status 0 ({status})")


def places_and_first_drawing(session, view, panel_id):
    screen = session.screen
    expected_view = (*VIEW_PLACE, *VIEW_CLIENT, True)
    expected_panel = (*PANEL_PLACE, *PANEL_OUTER, True)
    session.check(screen.place(view) == expected_view, f"view at 350/90 with client 500 x 505: {screen.place(view)}")
    session.check(screen.place(panel_id) == expected_panel, f"panel at 42/85, 306 x 140: {screen.place(panel_id)}")
    session.view_shows(view, WHITE_PICTURE, "the view is white before the first request")
    Client(screen, panel_id).click(START_BUTTON.centre())
    session.view_shows(view, session.rendered(), "Start draws the renderer's picture")


def angle_inputs(session, view, panel):
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, spin_text(SPIN_ALFA), "4", "5")
    session.view_shows(view, session.rendered("--alfa", "45"), "typing 45 into the horizontal angle redraws")
    screen.keys("Tab", "Up")
    session.view_shows(view, session.rendered("--alfa", "45", "--beta", "25"),
                       "Tab, then Up in the vertical angle steps it to 25")
    panel.click(up_arrow(SPIN_ALFA))
    session.view_shows(view, session.rendered("--alfa", "50", "--beta", "25"), "the up arrow steps the horizontal angle to 50")
    panel.press(down_arrow(SPIN_ALFA))
    session.view_shows(view, session.rendered("--alfa", "1", "--beta", "25"),
                       "holding the down arrow repeats the step down to 1")
    screen.release()


def fault_then_new_picture(session, view, panel):
    screen = session.screen
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, "equal side bounds: Start shows the message box 'Patchjoin'")
    if box:
        panel.click(up_arrow(SPIN_ALFA))  # the box is modal: this click must change nothing (checked by the next picture)
        screen.focus(box)
        screen.keys("Return")
        session.check(wait_for(lambda: screen.window(BOX_CAPTION) is None), "OK closes the box")
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "2")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered("--x2", "2", "--alfa", "1", "--beta", "25"),
                       "after the fault the panel draws a new picture")


def second_session(session):
    """Closing the panel only hides it; closing the view ends the program."""
    screen = session.screen
    program, view, panel = session.start_program()
    screen.close_window(panel)
    session.check(wait_for(lambda: not screen.viewable(panel)) is True, "closing the panel hides it")
    session.check(program.poll() is None and screen.viewable(view), "the view window goes on running")
    screen.close_window(view)
    status = ended(program)
    session.check(status == 0, f"closing the view window ends the process with status 0 ({status})")


def hold_under_fault(session, panel, what, press, release, held_through_box):
    """Holds an arrow or a key of the horizontal angle while every drawing faults (X1 = X2), for
    HOLD_SECONDS; checks for one error box, and that nothing repeats once it is closed."""
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    press(screen, panel)
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, f"{what} under a fault: the error box appears")
    most = screen.most_windows(BOX_CAPTION, HOLD_SECONDS)
    session.check(most == 1, f"{what} for {HOLD_SECONDS:g} s under a fault: one error box, not a stack ({most})")
    if not held_through_box:
        release(screen)
    if box:
        screen.focus(box)
        screen.keys("Return")
        session.check(wait_for(lambda: not screen.windows(BOX_CAPTION)) is True, f"{what}: OK closes the only box")
    if held_through_box:
        again = wait_for(lambda: screen.window(BOX_CAPTION), timeout=1.0)
        session.check(again is None, f"{what}: after the box, nothing repeats while it is still held")
        release(screen)


def panel_draws_after(session, view, panel, x2, angles):
    """Sets X2, clicks Start and checks that the view shows the renderer's picture at one of the angles;
    returns the angle shown, or None."""
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), *x2)
    panel.click(START_BUTTON.centre())
    x2_text = "".join({"minus": "-", "period": "."}.get(key, key) for key in x2)
    pictures = {angle: session.rendered("--x2", x2_text, "--alfa", str(angle)) for angle in angles}
    angle = wait_for(lambda: next((a for a, picture in pictures.items() if session.shown(view) == picture), None))
    session.check(angle is not None, f"then Start draws the renderer's picture at a horizontal angle of {angles} ({angle})")
    return angle


def fault_while_held(session):
    """A fault at every step of a held arrow or key opens one error box, steps the angle at most once,
    and leaves the panel working."""
    program, view, panel_id = session.start_program()
    panel = Client(session.screen, panel_id)
    holds = (  # what is held, how it is pressed and released, whether it stays held while the box is closed
        ("the up arrow held", lambda screen, panel: panel.press(up_arrow(SPIN_ALFA)), Screen.release, True),
        ("the Up key held", lambda screen, panel: (panel.click(spin_text(SPIN_ALFA)), screen.xdotool("keydown", "Up")),
         lambda screen: screen.xdotool("keyup", "Up"), False),
    )
    angle, x2_values = 30, (("2",), ("4",))  # each drawing afterwards differs from the one before it
    for (what, press, release, held_through_box), x2 in zip(holds, x2_values):
        hold_under_fault(session, panel, what, press, release, held_through_box)
        angle = panel_draws_after(session, view, panel, x2, (angle, angle + 5))
        if angle is None:
            break
    session.end_programs()


def repaint_after_fault(session):
    """After a drawing that faulted right after clearing the bitmap, uncovering the view shows the
    bitmap (white), not the picture from before the fault; the fault itself repaints nothing."""
    screen = session.screen
    program, view, panel_id = session.start_program()
    panel = Client(screen, panel_id)
    panel.click(START_BUTTON.centre())
    before = session.rendered()
    session.view_shows(view, before, "a first drawing shows the renderer's picture")
    screen.focus(panel_id)
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, "X1 = X2: Start shows the error box")
    if box is None:
        return
    view_place, box_place = screen.place(view), screen.place(box)
    image = VISIBLE_IMAGE.at(view_place)
    old_uncovered = outside(before, image, box_place)
    repainted = wait_for(lambda: outside(session.shown(view), image, box_place) != old_uncovered, timeout=1.0)
    session.check(repainted is None, "the failed drawing repaints nothing: beside the box the view keeps the old picture")
    screen.focus(box)
    screen.keys("Return")
    session.check(wait_for(lambda: screen.window(BOX_CAPTION) is None) is True, "OK closes the box")
    cover = screen.cover(Rect(*view_place[:4]))
    screen.uncover(cover)
    session.view_shows(view, WHITE_PICTURE, "covered and uncovered, the view shows the bitmap, white after the fault")
    screen.focus(panel_id)
    set_text(screen, panel, EDIT_X2.centre(), "2")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered("--x2", "2"), "a good drawing afterwards shows its picture")
    session.end_programs()


def outside(pixels, image, box):
    """Returns the R, G, B bytes of a picture shown at image (a screen rectangle) that a box does not hide."""
    left = min(max(box.left - image.left, 0), image.width)
    right = min(max(box.left + box.width - image.left, 0), image.width)
    kept = bytearray()
    for row in range(image.height):
        line = pixels[row * image.width * 3:(row + 1) * image.width * 3]
        if box.top <= image.top + row < box.top + box.height:
            line = line[:left * 3] + line[right * 3:]
        kept += line
    return bytes(kept)


def without_display(session):
    hidden = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
    environment = {k: v for k, v in os.environ.items() if k not in hidden}
    result = subprocess.run([os.path.join(session.arguments.build_dir, "patchjoin")], env=environment,
                            capture_output=True, text=True, timeout=30)
    lines = result.stderr.strip().splitlines()
    session.check(result.returncode == 1 and len(lines) == 1 and "xvfb-run" in lines[0],
                  f"without a display: one line naming xvfb-run ({result.returncode}: {result.stderr.strip()!r})")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = Session(arguments, work, xvfb, screen)
        try:
            first_session(session)
            second_session(session)
            fault_while_held(session)
            repaint_after_fault(session)
            without_display(session)
        finally:
            session.end_programs()
    if session.failures:
        print(f"{len(session.failures)} check(s) failed; files in {work}")
        sys.exit(1)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
