#!/usr/bin/python3
"""patchjoin started with a net from a file, as a user turns it: the net turns about its own
middle (a drag to a vertical angle of 150, the arrow keys), each picture compared pixel for
pixel with patchjoin-render's of the panel's state; and the pointer's cursor over a net point,
while dragging it and elsewhere, read from the X server. Run on its own Xvfb like e2e_test.py.

Usage: e2e_turn_test.py SOURCE_DIR BUILD_DIR RENDERER
"""

from e2e_test import run_linux_test
from e2e_turn import far_net_file, pointer_shows_press, turn_about_model


def turn_session(session, work, xvfb):
    net = far_net_file(work)
    program, view, panel = session.start_program(net)
    turn_about_model(session, view, panel, net, session.screenshot)
    pointer_shows_press(session, view, panel, session.screenshot, xvfb.name)


if __name__ == "__main__":
    run_linux_test(__doc__, "patchjoin-e2e-turn-", turn_session)
