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

from layout import (BOX_CAPTION, EDIT_X2, EXIT_BUTTON, PANEL_CAPTION, PANEL_OUTER, PANEL_PLACE, SPIN_ALFA,
                    START_BUTTON, VIEW_CAPTION, VIEW_CLIENT, VIEW_PLACE, VISIBLE_IMAGE, down_arrow, spin_text,
                    up_arrow)
from xsession import Client, Screen, Xvfb, run, wait_for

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
    screen = session.screen
    program, view, panel_id = session.start_program()
    expected_view = (*VIEW_PLACE, *VIEW_CLIENT, True)
    expected_panel = (*PANEL_PLACE, *PANEL_OUTER, True)
    session.check(screen.place(view) == expected_view, f"view at 350/90 with client 500 x 505: {screen.place(view)}")
    session.check(screen.place(panel_id) == expected_panel, f"panel at 42/85, 306 x 140: {screen.place(panel_id)}")
    session.view_shows(view, WHITE_PICTURE, "the view is white before the first request")
    panel = Client(screen, panel_id)

    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered(), "Start draws the renderer's picture")

    screen.focus(panel_id)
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

    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, "equal side bounds: Start shows the message box 'Patchjoin'")
    if box:
        panel.click(up_arrow(SPIN_ALFA))  # the box is modal: this click must change nothing (checked by the next picture)
        screen.focus(box)
        screen.keys("Return")
        session.check(wait_for(lambda: screen.window(BOX_CAPTION) is None), "OK closes the box")
    screen.focus(panel_id)
    set_text(screen, panel, EDIT_X2.centre(), "2")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered("--x2", "2", "--alfa", "1", "--beta", "25"),
                       "after the fault the panel draws a new picture")

    panel.click(EXIT_BUTTON.centre())
    status = ended(program)
    session.check(status == 0, f"Exit ends the process with status 0 ({status})")


def second_session(session):
    screen = session.screen
    program, view, panel = session.start_program()
    screen.close_window(panel)
    session.check(wait_for(lambda: not screen.viewable(panel)) is True, "closing the panel hides it")
    session.check(program.poll() is None and screen.viewable(view), "the view window goes on running")
    screen.close_window(view)
    status = ended(program)
    session.check(status == 0, f"closing the view window ends the process with status 0 ({status})")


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
            without_display(session)
        finally:
            session.end_programs()
    if session.failures:
        print(f"{len(session.failures)} check(s) failed; files in {work}")
        sys.exit(1)
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
