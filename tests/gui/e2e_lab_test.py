#!/usr/bin/python3
"""The continuity lab's seam chosen as a user chooses it: the Linux program on its own Xvfb,
"Show seam" from the view's menu, then a click on the green boundary; each picture compared pixel
for pixel with patchjoin-render's (--show-seam, then --seam-at 1,1,rows); a second click on the
seam lets it go. Screenshots go to PATCHJOIN_SCREENS when it names a folder.

Usage: e2e_lab_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import tempfile

from e2e_session import choose_from_menu
from e2e_test import LinuxSession
from layout import START_BUTTON, VISIBLE_IMAGE, image_point, menu_keys
from xsession import Screen, Xvfb

SEAM_GREEN = (0, 160, 0)


def green_pixels(pixels):
    """Returns the bitmap pixels of the visible picture (R, G, B bytes) in the seam's green."""
    width = VISIBLE_IMAGE.width
    return [(i // 3 % width, i // 3 // width) for i in range(0, len(pixels), 3)
            if tuple(pixels[i:i + 3]) == SEAM_GREEN]


def choose_a_seam(session):
    program, view, panel = session.start_program()
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the renderer's picture")
    if not choose_from_menu(session, view, image_point(60, 60), menu_keys("Show seam"), "Show seam"):
        return
    shown = rendered("--show-seam")
    session.view_shows(view, shown, "Show seam draws the seam and its combs")
    greens = green_pixels(session.shown(view))
    if not session.check(bool(greens), f"the seam is drawn in green ({len(greens)} pixels)"):
        return
    x, y = greens[len(greens) // 2]
    screen.focus(view.wid)
    view.click(image_point(x + 2, y))  # within 5 pixels of the boundary
    chosen = rendered("--show-seam", "--seam-at", "1,1,rows")
    session.view_shows(view, chosen, f"a click beside the seam at ({x + 2}, {y}) chooses it: 3 pixels wide")
    session.screenshot("lab-seam-chosen.png")
    view.click(image_point(x, y))
    session.view_shows(view, shown, "a click on the chosen seam lets it go")
    session.end_programs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-lab-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LinuxSession(arguments, work, xvfb, screen)
        try:
            choose_a_seam(session)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
