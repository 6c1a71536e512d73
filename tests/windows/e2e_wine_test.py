#!/usr/bin/python3
"""patchjoin.exe, the Windows program, as a user meets it under Wine: on its own
Xvfb without a window manager (Wine then draws no frame, and each X window is a
form's client area, placed where it lies inside the invisible frame), driven with
xdotool, read back from the screen and compared pixel for pixel with the headless
renderer's picture.

Usage: PYTHONPATH=tests/gui e2e_wine_test.py PATCHJOIN_EXE RENDERER [SCREENSHOT_DIR]
(the helpers it shares with the Linux program's test lie in tests/gui)
Environment: WINEPREFIX, a prefix made beforehand (wineboot); WINE, the loader
(default /usr/lib/wine/wine64).
"""
import os
import subprocess
import sys
import tempfile

from e2e_session import (WHITE_PICTURE, Session, close_panel_then_view, fault_then_new_picture, faults_while_held,
                         choose_a_seam, gestures, lab_sliders, legend_and_axes, report_row_chooses, panel_from_menu,
                         picture_follows_window, set_text, surface_by_menu, surface_modes, surface_settings_by_menu,
                         windows_close_on_escape)
from layout import (BOX_CAPTION, EDIT_X2, EXIT_BUTTON, PANEL_CAPTION, PANEL_OUTER, PANEL_PLACE, Rect, SPIN_ALFA,
                    SPIN_BETA, START_BUTTON, VIEW_CAPTION, VIEW_CLIENT, VIEW_PLACE, VISIBLE_IMAGE, down_arrow, spin_text)
from xsession import Client, Screen, Xvfb, run, wait_for

HOLD_S = 3.0    # how long an arrow or key is held while every drawing faults
STARTUP_S = 90  # a first start in a prefix, under load, takes tens of seconds
CLOSE_S = 30    # Wine takes 2 to 4 s for a WM_DELETE_WINDOW; more under load


class WineSession(Session):
    """A run of this test: the shared session, how patchjoin.exe is started, and its screenshots."""

    def __init__(self, work, screen, arguments):
        program, renderer = arguments[:2]
        super().__init__(work, screen, renderer, CLOSE_S)
        self.program = program
        self.shots = arguments[2] if len(arguments) > 2 else None
        self.wine = os.environ.get("WINE", "/usr/lib/wine/wine64")
        self.locale = {}  # LC_ALL for the next start, when it is not the caller's

    def screenshot(self, name):
        """Keeps what the screen shows, for a person to look at, when a folder for it was given."""
        if self.shots:
            os.makedirs(self.shots, exist_ok=True)
            run(["import", "-silent", "-window", "root", "-crop", "900x650+0+0", os.path.join(self.shots, name)],
                env=self.screen.environment)

    def start_program(self, *arguments):
        """Starts patchjoin.exe with arguments; returns the process and the view's and the panel's Client."""
        screen = self.screen
        process = self.start([self.wine, self.program, *arguments],
                             dict(screen.environment, WINEDEBUG="-all", **self.locale))
        both = wait_for(lambda: screen.window(VIEW_CAPTION) and screen.window(PANEL_CAPTION)
                        and (screen.window(VIEW_CAPTION), screen.window(PANEL_CAPTION)), timeout=STARTUP_S)
        if not self.check(both is not None, "both windows appear"):
            raise RuntimeError("patchjoin.exe did not come up; see " + os.path.join(self.work, "program.log"))
        return process, Client(screen, both[0]), Client(screen, both[1])

    def stop_wineserver(self):
        """Waits for the prefix's server to end (it lingers a few seconds after its last program), so
        that the next programs start on this test's own display; a program left over in the prefix
        (the build folder's own) is ended."""
        wineserver = os.path.join(os.path.dirname(self.wine), "wineserver")
        try:
            subprocess.run([wineserver, "-w"], env=self.screen.environment, timeout=30, check=False)
        except subprocess.TimeoutExpired:
            print("note  a program was still running in the prefix: wineserver -k", flush=True)
            subprocess.run([wineserver, "-k"], env=self.screen.environment, timeout=30, check=False)


def check_places(session, view, panel):
    """The view's client area is 500 x 505; the panel's outer frame is 306 x 140. Without a window
    manager the frame is invisible; its extents follow from where the view's client area lies:
    a border of the same width on every side, and the caption bar above."""
    screen, check = session.screen, session.check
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


def box_uncovers_white(session, view):
    """Returns what to do while the error box is open: keep a screenshot and return a check that
    the part of the view it covered is painted from the bitmap once it closes. The failed drawing
    had cleared the bitmap before its fault, so that part turns white, while the rest still shows
    the old picture."""
    screen = session.screen

    def while_open(box):
        session.screenshot("wine-fault-box.png")
        covered = covered_part(screen.place(box), view)
        white = bytes([255]) * (covered.width * covered.height * 3)
        return lambda: session.check(covered.width > 0 and wait_for(lambda: screen.rgb(covered) == white) is not None,
                                     f"the view repaints the part the box covered from the bitmap: white ({covered})")
    return while_open


def first_session(session):
    screen, view_shows, rendered = session.screen, session.view_shows, session.rendered
    process, view, panel = session.start_program()
    check_places(session, view, panel)
    view_shows(view, WHITE_PICTURE, "the view is white before the first request")
    panel.click(START_BUTTON.centre())
    view_shows(view, rendered(), "Start draws the renderer's picture")
    session.screenshot("wine-start.png")

    screen.focus(panel.wid)
    set_text(screen, panel, spin_text(SPIN_ALFA), "4", "5")
    view_shows(view, rendered("--alfa", "45"), "typing 45 into the horizontal angle redraws")
    # A letter and Enter are refused (a beep each): the text stays 45, so Up gives 50, where
    # "45a" (no number, read as 1) would give 6.
    screen.keys("a", "Return", "Up")
    view_shows(view, rendered("--alfa", "50"), "a letter and Enter are refused; Up then steps 45 to 50")
    screen.keys("Home", "shift+End", "1", "2", "0")
    view_shows(view, rendered("--alfa", "120"), "a typed 120 reaches the drawing unlimited")
    screen.keys("Tab")
    view_shows(view, rendered("--alfa", "89"), "leaving the horizontal angle by Tab sets it to 89")
    screen.keys("Up")
    view_shows(view, rendered("--alfa", "89", "--beta", "25"), "Up in the vertical angle steps it to 25")
    panel.click(down_arrow(SPIN_ALFA))
    view_shows(view, rendered("--alfa", "84", "--beta", "25"), "the down arrow steps the horizontal angle to 84")
    panel.press(down_arrow(SPIN_ALFA))
    view_shows(view, rendered("--alfa", "1", "--beta", "25"), "holding the down arrow repeats the step down to 1")
    screen.release()

    fault_then_new_picture(session, view, panel, box_uncovers_white(session, view))
    session.screenshot("wine-after-fault.png")
    panel.click(EXIT_BUTTON.centre())
    status = session.ended(process)
    session.check(status == 0, f"Exit ends the process with status 0 ({status})")


def second_session(session):
    process, view, panel = session.start_program()
    close_panel_then_view(session, process, view, panel)


def third_session(session):
    """A fault at every step of a held arrow or key: one box, the angle stepped at most once (from 30
    to 35), and the panel working afterwards."""
    process, view, panel = session.start_program()
    faults_while_held(session, view, panel, HOLD_S)
    panel.click(EXIT_BUTTON.centre())
    session.check(session.ended(process) == 0, "Exit ends the process with status 0")


def shift_tab_and_focus_after_box(session, view, panel):
    """Shift+Tab moves the focus back along the tab order, and when an error box closes, the control
    that had the focus has it again: in both cases the keys that follow step the horizontal angle."""
    screen, check, rendered = session.screen, session.check, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    panel.click(spin_text(SPIN_BETA))
    screen.keys("shift+Tab", "Up")
    session.view_shows(view, rendered("--alfa", "35"), "Shift+Tab from the vertical angle goes to the horizontal: Up steps it to 35")

    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(spin_text(SPIN_ALFA))
    screen.keys("Up")  # steps to 40; the drawing faults
    for step in ("Up in the horizontal angle", "then Down, with no click after the first box"):
        box = wait_for(lambda: screen.window(BOX_CAPTION))
        if not check(box is not None, f"X1 = X2: {step} shows the error box"):
            return
        screen.focus(box)
        screen.keys("Return")
        check(wait_for(lambda: screen.window(BOX_CAPTION) is None, session.timeout) is True, "Enter on OK closes the box")
        screen.focus(panel.wid)  # as a window manager gives the panel back its input focus
        if step.startswith("Up"):
            screen.keys("Down")  # reaches the horizontal angle only if it has the focus again: 35, and a fault
    set_text(screen, panel, EDIT_X2.centre(), "2")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered("--x2", "2", "--alfa", "35"),
                       "after the box the focus was back in the horizontal angle: Down stepped it to 35")


def fourth_session(session):
    """Shift+Tab and the focus after an error box."""
    process, view, panel = session.start_program()
    shift_tab_and_focus_after_box(session, view, panel)
    panel.click(EXIT_BUTTON.centre())
    session.check(session.ended(process) == 0, "Exit ends the process with status 0")


def comma_session(session):
    """Under a German locale the decimal separator is a comma: a typed comma is taken (4,5 is no
    whole number and draws with 1), a typed full stop only beeps (4.5 becomes 45)."""
    session.locale = {"LC_ALL": "de_DE.UTF-8"}
    process, view, panel = session.start_program()
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, spin_text(SPIN_ALFA), "4", "period", "5")
    session.view_shows(view, session.rendered("--alfa", "45"), "German locale: a typed full stop is refused, 4.5 gives 45")
    set_text(screen, panel, spin_text(SPIN_ALFA), "4", "comma", "5")
    session.view_shows(view, session.rendered("--alfa", "1"), "German locale: a typed comma is taken, 4,5 draws with 1")
    panel.click(EXIT_BUTTON.centre())
    session.check(session.ended(process) == 0, "Exit ends the process with status 0")
    session.locale = {}


def gestures_session(session):
    """The view turned, zoomed, its net shown and a point dragged and put back; the panel closed
    and shown again from the view's menu."""
    process, view, panel = session.start_program()
    gestures(session, view, panel, lambda name: session.screenshot("wine-" + name))
    panel_from_menu(session, view, panel)
    windows_close_on_escape(session, view)
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")


def surface_session(session):
    """The surface's modes from the view's menu, each the renderer's picture."""
    process, view, panel = session.start_program()
    surface_by_menu(session, view, panel, lambda name: session.screenshot("wine-" + name))
    surface_modes(session, view, panel, lambda name: session.screenshot("wine-" + name))
    legend_and_axes(session, view, panel, lambda name: session.screenshot("wine-" + name))
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")
    process, view, panel = session.start_program()
    surface_settings_by_menu(session, view, panel, (), lambda name: session.screenshot("wine-" + name))
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")
    wave = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples", "wave.cpt")
    wave = os.path.normpath(wave)
    process, view, panel = session.start_program("Z:" + wave.replace("/", "\\"))
    surface_settings_by_menu(session, view, panel, ("--net", wave), lambda name: session.screenshot("wine-" + name))
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")


def lab_session(session):
    """The continuity lab's seam chosen by a click on the seam shown, and let go by another; the
    lab's window, each slider by keys, Join again, Undo and Redo; a click on a row of the report."""
    process, view, panel = session.start_program()
    choose_a_seam(session, view, panel, lambda name: session.screenshot("wine-" + name))
    lab_sliders(session, view, lambda name: session.screenshot("wine-" + name))
    report_row_chooses(session, view, lambda name: session.screenshot("wine-" + name))
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")


def resize_session(session):
    """The view resized with "Picture follows the window" on: without a window manager the view's
    X window is its client area, resized as a window manager resizes it at the user's drag, which
    Wine takes as the window's new size; each size is the renderer's --size picture. (Windows keeps
    a window at least as wide as its caption bar's buttons: the small size is wider than Qt's.)"""
    process, view, panel = session.start_program()
    screen = session.screen

    def resize(width, height):
        screen.xdotool("windowsize", str(view.wid), str(width), str(height))
        reached = wait_for(lambda: (p := screen.place(view.wid)) and (p.width, p.height) == (width, height), session.timeout)
        return (width, height) if reached else (0, 0)
    picture_follows_window(session, view, panel, resize, ((700, 560), (333, 611), (150, 41), (500, 505)),
                           lambda name: session.screenshot("wine-" + name))
    session.screen.close_window(view.wid)
    session.check(session.ended(process) == 0, "closing the view ends the process with status 0")


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-wine-e2e-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = WineSession(work, screen, sys.argv[1:])
        try:
            session.stop_wineserver()
            first_session(session)
            second_session(session)
            third_session(session)
            fourth_session(session)
            comma_session(session)
            gestures_session(session)
            lab_session(session)
            surface_session(session)
            resize_session(session)
        finally:
            session.end_programs()
            session.stop_wineserver()
    session.finish()


if __name__ == "__main__":
    main()
