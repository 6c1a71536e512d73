#!/usr/bin/python3
"""patchjoin as a user meets it: started by scripts/run.sh on its own Xvfb (the X11
platform, no window manager), driven with xdotool, read back from the screen and
compared pixel for pixel with patchjoin-render. What it needs is installed
beforehand by scripts/install-deps.sh, as for every test.

Usage: e2e_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import os
import subprocess
import tempfile

from e2e_session import (WHITE_PICTURE, Session, close_panel_then_view, fault_then_new_picture, faults_while_held,
                         gestures, legend_and_axes, panel_from_menu, set_text, surface_by_menu, surface_modes,
                         surface_settings_by_menu,
                         windows_close_on_escape)
from layout import (BOX_CAPTION, EDIT_X2, EXIT_BUTTON, PANEL_CAPTION, PANEL_OUTER, PANEL_PLACE, SPIN_ALFA, Rect,
                    START_BUTTON, VIEW_CAPTION, VIEW_CLIENT, VIEW_PLACE, VISIBLE_IMAGE, down_arrow, spin_text,
                    up_arrow)
from xsession import Client, Screen, Xvfb, wait_for

HOLD_SECONDS = 3.0  # how long a user holds an arrow or key: the input itself, nothing waits on it
TIMEOUT = 10.0      # how long the program may take to show a picture, close a window or end


class LinuxSession(Session):
    """A run of this test: the shared session, and how the Linux program is started."""

    def __init__(self, arguments, work, xvfb, screen):
        super().__init__(work, screen, arguments.renderer, TIMEOUT)
        self.arguments, self.xvfb = arguments, xvfb
        self.program = None  # the program to start instead of the build's (an installed one)

    def screenshot(self, name):
        """Keeps what the screen shows, for a person to look at, when PATCHJOIN_SCREENS names a folder."""
        folder = os.environ.get("PATCHJOIN_SCREENS")
        if folder:
            os.makedirs(folder, exist_ok=True)
            subprocess.run(["import", "-silent", "-window", "root", "-crop", "900x650+0+0", os.path.join(folder, name)],
                           env=self.screen.environment, check=True)

    def start_program(self, *program_arguments):
        """Starts the build under test through run.sh (or self.program) with the arguments; returns the process and the view's and the panel's Client."""
        environment = dict(self.xvfb.environment(), PATCHJOIN_BUILD_DIR=self.arguments.build_dir,
                           PATCHJOIN_NO_BUILD="1")
        command = [self.program] if self.program else [os.path.join(self.arguments.source_dir, "scripts", "run.sh")]
        program = self.start([*command, *program_arguments], environment)
        screen = self.screen
        windows = wait_for(lambda: screen.window(VIEW_CAPTION) and screen.window(PANEL_CAPTION)
                           and (screen.window(VIEW_CAPTION), screen.window(PANEL_CAPTION)), timeout=30)
        self.check(windows is not None, "both windows appear")
        if windows is None:
            raise RuntimeError("patchjoin did not come up; see " + os.path.join(self.work, "program.log"))
        return program, Client(screen, windows[0]), Client(screen, windows[1])


def first_session(session):
    """Start, the angles by typing, keys and arrows, a fault, and Exit, in one run of the program."""
    program, view, panel = session.start_program()
    places_and_first_drawing(session, view, panel)
    angle_inputs(session, view, panel)
    fault_then_new_picture(session, view, panel)
    panel.click(EXIT_BUTTON.centre())
    status = session.ended(program)
    session.check(status == 0, f"Exit ends the process with status 0 ({status})")


def places_and_first_drawing(session, view, panel):
    screen = session.screen
    expected_view = (*VIEW_PLACE, *VIEW_CLIENT, True)
    expected_panel = (*PANEL_PLACE, *PANEL_OUTER, True)
    session.check(screen.place(view.wid) == expected_view, f"view at 350/90 with client 500 x 505: {screen.place(view.wid)}")
    session.check(screen.place(panel.wid) == expected_panel, f"panel at 42/85, 306 x 140: {screen.place(panel.wid)}")
    session.view_shows(view, WHITE_PICTURE, "the view is white before the first request")
    panel.click(START_BUTTON.centre())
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


def second_session(session):
    """Closing the panel only hides it; closing the view ends the program."""
    program, view, panel = session.start_program()
    close_panel_then_view(session, program, view, panel)


def gestures_session(session):
    """The view turned, zoomed, its net shown and a point dragged and put back; the panel closed and shown again."""
    program, view, panel = session.start_program()
    gestures(session, view, panel, session.screenshot)
    panel_from_menu(session, view, panel)
    windows_close_on_escape(session, view)
    session.end_programs()


def surface_session(session):
    """The surface's modes from the view's menu, each the renderer's picture."""
    program, view, panel = session.start_program()
    surface_by_menu(session, view, panel, session.screenshot)
    surface_modes(session, view, panel, session.screenshot)
    legend_and_axes(session, view, panel, session.screenshot)
    session.end_programs()
    program, view, panel = session.start_program()
    surface_settings_by_menu(session, view, panel, (), session.screenshot)
    session.end_programs()
    wave = os.path.join(session.arguments.source_dir, "examples", "wave.cpt")
    program, view, panel = session.start_program("-platform", "xcb", wave)  # Qt takes its own option away
    surface_settings_by_menu(session, view, panel, ("--net", wave), session.screenshot)
    session.end_programs()


def fault_while_held(session):
    """A fault at every step of a held arrow or key: one error box, and the panel working afterwards."""
    program, view, panel = session.start_program()
    faults_while_held(session, view, panel, HOLD_SECONDS)
    session.end_programs()


def repaint_after_fault(session):
    """After a drawing that faulted right after clearing the bitmap, uncovering the view shows the
    bitmap (white), not the picture from before the fault; the fault itself repaints nothing."""
    screen = session.screen
    program, view, panel = session.start_program()
    panel.click(START_BUTTON.centre())
    before = session.rendered()
    session.view_shows(view, before, "a first drawing shows the renderer's picture")
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, "X1 = X2: Start shows the error box")
    if box is None:
        return
    view_place, box_place = screen.place(view.wid), screen.place(box)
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
    screen.focus(panel.wid)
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


def run_linux_test(description, prefix, run, session_class=LinuxSession):
    """Runs run(session, work, xvfb) on a fresh Xvfb with the Linux program of the command line's
    SOURCE_DIR BUILD_DIR RENDERER, ends every program it started, and prints the summary (its
    status is the test's)."""
    parser = argparse.ArgumentParser(description=description.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix=prefix)
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = session_class(arguments, work, xvfb, screen)
        try:
            run(session, work, xvfb)
        finally:
            session.end_programs()
    session.finish()


def all_sessions(session, work, xvfb):
    first_session(session)
    second_session(session)
    gestures_session(session)
    surface_session(session)
    fault_while_held(session)
    repaint_after_fault(session)
    without_display(session)


if __name__ == "__main__":
    run_linux_test(__doc__, "patchjoin-e2e-", all_sessions)
