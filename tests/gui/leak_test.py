#!/usr/bin/python3
"""No memory leaks in a whole run of patchjoin: start-up, one drawing and Exit
of the real program on its own Xvfb, under valgrind's leak checker. A block
that the program loses makes valgrind end with status 99; blocks that the
system libraries under Qt give up are listed in tests/sanitizers/valgrind.supp.

Usage: leak_test.py PROGRAM
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

from layout import EXIT_BUTTON, PANEL_CAPTION, RED, START_BUTTON, VIEW_CAPTION, VISIBLE_IMAGE
from xsession import Client, Screen, Xvfb, wait_for

LEAK_STATUS = 99


def view_has_red(screen, view):
    """Returns whether the view shows a pixel of the second patch's red."""
    pixels = screen.rgb(VISIBLE_IMAGE.at(Client(screen, view).origin))
    return any(pixels[i:i + 3] == bytes(RED) for i in range(0, len(pixels), 3))


def drive(screen, process):
    """Draws once and exits through the panel; returns what went wrong, or None."""
    panel = wait_for(lambda: screen.window(PANEL_CAPTION), timeout=90)
    if not panel:
        return "the panel did not appear"
    view = screen.window(VIEW_CAPTION)
    if not view:
        return "the view window did not appear"
    Client(screen, panel).click(START_BUTTON.centre())
    if not wait_for(lambda: view_has_red(screen, view), timeout=60):
        return "Start drew nothing"
    Client(screen, panel).click(EXIT_BUTTON.centre())
    try:
        status = process.wait(timeout=90)
    except subprocess.TimeoutExpired:
        return "Exit did not end the program"
    if status == LEAK_STATUS:
        return "valgrind found lost memory"
    return None if status == 0 else f"exit status {status}"


def run(program, xvfb, screen, log):
    """Runs the program under valgrind and drives it; returns what went wrong, or None."""
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sanitizers", "valgrind.supp")
    process = subprocess.Popen(["valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite",
                                f"--error-exitcode={LEAK_STATUS}", f"--suppressions={supp}", f"--log-file={log}",
                                program], env=xvfb.environment(), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        return drive(screen, process)
    finally:
        if process.poll() is None:
            process.kill()
            process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("program")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-leak-")
    log = os.path.join(work, "valgrind.log")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        problem = run(arguments.program, xvfb, screen, log)
    if problem:
        print(f"FAIL  {problem}; valgrind's report follows")
        if os.path.exists(log):
            with open(log) as report:
                print(report.read())
        sys.exit(1)
    print("ok    start-up, one drawing and Exit lose no memory")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
