#!/usr/bin/python3
"""The menus on Win32 as a user meets them under Wine: menu_sampler.exe (tests/menus/menu_sampler.cpp)
on its own Xvfb without a window manager, its menu opened by a right click and by Shift+F10,
driven with xdotool by keys and the mouse, each choice read from the window's caption.

Usage: PYTHONPATH=tests/gui e2e_wine_menu_test.py MENU_SAMPLER_EXE [SCREENSHOT_DIR]
(the screenshot of the menu with its submenu open is menu-win32.png)
Environment: WINEPREFIX, a prefix made beforehand (wineboot); WINE, the loader
(default /usr/lib/wine/wine64).
"""
import os
import sys
import tempfile

from e2e_session import SAMPLER_CAPTION, menu_sampler
from e2e_wine_test import CLOSE_S, STARTUP_S, WineSession
from xsession import Client, Screen, Xvfb, wait_for


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-wine-e2e-menu-")
    sampler, shots = sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = WineSession(work, screen, [sampler, None, *([shots] if shots else [])])
        try:
            session.stop_wineserver()
            session.start([session.wine, sampler], dict(screen.environment, WINEDEBUG="-all"))
            wid = wait_for(lambda: screen.window(SAMPLER_CAPTION), timeout=STARTUP_S)
            if session.check(wid is not None, "the sampler's window appears"):
                menu_sampler(session, Client(screen, wid), session.screenshot, "menu-win32.png")
        finally:
            session.end_programs()
            session.stop_wineserver()
    session.finish()


if __name__ == "__main__":
    main()
