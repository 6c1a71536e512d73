#!/usr/bin/python3
"""The view window resized by the user with "Picture follows the window" on: the Linux program on
its own Xvfb (no window manager: xdotool resizes the view's X window as a window manager would at
the user's drag); at each size the view shows patchjoin-render --size of the bounds the panel
then shows. Screenshots go to PATCHJOIN_SCREENS when it names a folder.

Usage: e2e_resize_test.py SOURCE_DIR BUILD_DIR RENDERER
"""

from e2e_session import picture_follows_window
from e2e_test import run_linux_test
from xsession import wait_for

# Wider and lower, odd both ways, small, back to the design size.
SIZES = ((700, 560), (333, 611), (40, 23), (500, 505))


def resize_session(session, work, xvfb):
    program, view, panel = session.start_program()
    screen = session.screen

    def resize(width, height):
        screen.xdotool("windowsize", str(view.wid), str(width), str(height))
        reached = wait_for(lambda: (p := screen.place(view.wid)) and (p.width, p.height) == (width, height), session.timeout)
        return (width, height) if reached else (0, 0)
    picture_follows_window(session, view, panel, resize, SIZES, session.screenshot)
    session.end_programs()


if __name__ == "__main__":
    run_linux_test(__doc__, "patchjoin-e2e-resize-", resize_session)
