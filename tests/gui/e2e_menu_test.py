#!/usr/bin/python3
"""The menus on Qt as a user meets them: the menu sampler (tests/menus/menu_sampler.cpp) on its
own Xvfb (the X11 platform, no window manager), its menu opened by a right click and by
Shift+F10, driven with xdotool by keys and the mouse, each choice read from the window's caption.

Usage: e2e_menu_test.py MENU_SAMPLER [SCREENSHOT_DIR]
(the screenshot of the menu with its submenu open is menu-qt.png)
"""
import os
import sys
import tempfile

from e2e_session import SAMPLER_CAPTION, Session, menu_sampler
from xsession import Client, Screen, Xvfb, run, wait_for

TIMEOUT = 10.0


def main():
    sampler_program = sys.argv[1]
    shots = sys.argv[2] if len(sys.argv) > 2 else os.environ.get("PATCHJOIN_SCREENS")
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-menu-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = Session(work, screen, None, TIMEOUT)

        def screenshot(name):
            if shots:
                os.makedirs(shots, exist_ok=True)
                run(["import", "-silent", "-window", "root", "-crop", "640x420+0+0", os.path.join(shots, name)],
                    env=screen.environment)
        try:
            session.start([sampler_program], xvfb.environment())
            wid = wait_for(lambda: screen.window(SAMPLER_CAPTION), timeout=30)
            if session.check(wid is not None, "the sampler's window appears"):
                menu_sampler(session, Client(screen, wid), screenshot, "menu-qt.png")
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
