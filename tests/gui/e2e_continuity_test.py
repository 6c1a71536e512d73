#!/usr/bin/python3
"""The continuity lab's seam chosen as a user chooses it: the Linux program on its own Xvfb,
"Show seam" from the view's menu, then a click on the green boundary; each picture compared pixel
for pixel with patchjoin-render's (--show-seam, then --seam-at 1,1,rows); a second click on the
seam lets it go. Screenshots go to PATCHJOIN_SCREENS when it names a folder.

Usage: e2e_continuity_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import tempfile

from e2e_session import choose_a_seam, choose_from_menu
from e2e_test import LinuxSession
from layout import image_point, menu_keys
from xsession import Screen, Xvfb, wait_for

def lab_window(session, view):
    """The "Continuity lab" window from the view's Continuity submenu; its Kink slider moved five
    positions by the Right key (3 degrees): the view shows the renderer's --break kink=3."""
    screen = session.screen
    keys = menu_keys("Continuity")[:-1] + ("Right", "Return")
    if not choose_from_menu(session, view, image_point(60, 60), keys, "Continuity lab"):
        return
    lab = wait_for(lambda: screen.window("Continuity lab"), session.timeout)
    if not session.check(lab is not None, "the Continuity lab window opens"):
        return
    screen.focus(lab)
    screen.keys("Tab", "Right", "Right", "Right", "Right", "Right")
    session.view_shows(view, session.rendered("--show-seam", "--break", "kink=3"),
                       "five Right keys on the Kink slider break the join by 3 degrees")
    session.screenshot("lab-window-kink.png")


def lab_session(session):
    program, view, panel = session.start_program()
    choose_a_seam(session, view, panel, session.screenshot)
    lab_window(session, view)
    session.end_programs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-continuity-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LinuxSession(arguments, work, xvfb, screen)
        try:
            lab_session(session)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
