#!/usr/bin/python3
"""The view window resized by the user with "Picture follows the window" on: the Linux program on
its own Xvfb (no window manager: xdotool resizes the view's X window as a window manager would at
the user's drag); at each size the view shows patchjoin-render --size of the bounds the panel
then shows. Screenshots go to PATCHJOIN_SCREENS when it names a folder.

Usage: e2e_resize_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import tempfile

from e2e_session import picture_follows_window
from e2e_test import LinuxSession
from xsession import Xvfb, Screen, wait_for

# Wider and lower, odd both ways, small, back to the design size.
SIZES = ((700, 560), (333, 611), (40, 23), (500, 505))


def resize_session(session):
    program, view, panel = session.start_program()
    screen = session.screen

    def resize(width, height):
        screen.xdotool("windowsize", str(view.wid), str(width), str(height))
        reached = wait_for(lambda: (p := screen.place(view.wid)) and (p.width, p.height) == (width, height), session.timeout)
        return (width, height) if reached else (0, 0)
    picture_follows_window(session, view, panel, resize, SIZES, session.screenshot)
    session.end_programs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-resize-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LinuxSession(arguments, work, xvfb, screen)
        try:
            resize_session(session)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
