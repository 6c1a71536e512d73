#!/usr/bin/python3
"""patchjoin.exe started with a net from a file under Wine, as a user turns it: the net turns
about its own middle (a drag to a vertical angle of 150, the arrow keys), each picture compared
pixel for pixel with the Linux renderer's of the panel's state; and the pointer's cursor over a
net point, while dragging it and elsewhere, as Wine shows it on the X server. The steps are the
Linux test's (tests/gui/e2e_turn.py).

Usage: PYTHONPATH=tests/gui e2e_wine_turn_test.py PATCHJOIN_EXE RENDERER [SCREENSHOT_DIR]
Environment: WINEPREFIX, a prefix made beforehand (wineboot).
"""
import sys
import tempfile

from e2e_turn import far_net_file, pointer_shows_press, turn_about_model
from e2e_wine_files_test import windows_path
from e2e_wine_test import WineSession
from xsession import Screen, Xvfb


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-wine-turn-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = WineSession(work, screen, sys.argv[1:])
        net = far_net_file(work)
        try:
            session.stop_wineserver()
            process, view, panel = session.start_program(windows_path(net))
            shot = lambda name: session.screenshot("wine-" + name)
            turn_about_model(session, view, panel, net, shot)
            pointer_shows_press(session, view, panel, shot, xvfb.name)
            session.screen.close_window(view.wid)
            session.check(session.ended(process) == 0, "closing the view ends the process with status 0")
        finally:
            session.end_programs()
            session.stop_wineserver()
    session.finish()


if __name__ == "__main__":
    main()
