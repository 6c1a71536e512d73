#!/usr/bin/python3
"""patchjoin started with a net from a file, as a user turns it: the net turns about its own
middle (a drag to a vertical angle of 150, the arrow keys), each picture compared pixel for
pixel with patchjoin-render's of the panel's state; and the pointer's cursor over a net point,
while dragging it and elsewhere, read from the X server. Run on its own Xvfb like e2e_test.py.

Usage: e2e_turn_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import tempfile

from e2e_test import LinuxSession
from e2e_turn import far_net_file, pointer_shows_press, turn_about_model
from xsession import Screen, Xvfb


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-turn-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LinuxSession(arguments, work, xvfb, screen)
        net = far_net_file(work)
        try:
            program, view, panel = session.start_program(net)
            turn_about_model(session, view, panel, net, session.screenshot)
            pointer_shows_press(session, view, panel, session.screenshot, xvfb.name)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
