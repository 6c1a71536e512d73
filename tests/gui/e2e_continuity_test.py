#!/usr/bin/python3
"""The continuity lab as a user works it: the Linux program on its own Xvfb, "Show seam" from the
view's menu, then a click on the green boundary; each picture compared pixel for pixel with
patchjoin-render's (--show-seam, then --seam-at 1,1,rows); a second click on the seam lets it go;
the lab's window, each slider moved by keys (the renderer's --break picture), Join again, Undo
and Redo; a click on a row of the seam report. Screenshots go to PATCHJOIN_SCREENS when it names
a folder.

Usage: e2e_continuity_test.py SOURCE_DIR BUILD_DIR RENDERER
"""

from e2e_session import choose_a_seam, lab_sliders, report_row_chooses
from e2e_test import run_linux_test


def lab_session(session, work, xvfb):
    program, view, panel = session.start_program()
    choose_a_seam(session, view, panel, session.screenshot)
    lab_sliders(session, view, session.screenshot)
    report_row_chooses(session, view, session.screenshot)
    session.end_programs()


if __name__ == "__main__":
    run_linux_test(__doc__, "patchjoin-e2e-continuity-", lab_session)
