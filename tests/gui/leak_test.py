#!/usr/bin/python3
"""No memory leaks in a whole run of patchjoin: start-up, one drawing and Exit
of the real program on its own Xvfb, under valgrind's leak checker. A block
that the program loses makes valgrind end with status 99; blocks that the
system libraries under Qt give up are listed in tests/sanitizers/valgrind.supp.

Usage: leak_test.py PROGRAM
"""
import os
import shutil
import subprocess
import sys
import tempfile

from Xlib import X, display as xdisplay

from xsession import start_xvfb, wait_for, window, x

PANEL = "Quillmere - Control Panel"
VIEW = "Orthographical Axonometry of Parametric Surface"
START = (42 + 197 + 19, 85 + 85 + 10)
EXIT = (42 + 242 + 20, 85 + 85 + 10)
LEAK_STATUS = 99


def view_has_red(wid):
    """Returns whether the view's client area shows a pixel of the second patch's red."""
    d = xdisplay.Display()
    try:
        image = d.create_resource_object("window", wid).get_image(0, 0, 500, 505, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        return any(data[i + 2] == 200 and data[i + 1] == 0 and data[i] == 0 for i in range(0, len(data), 4))
    finally:
        d.close()


def click(place):
    x("xdotool", "mousemove", str(place[0]), str(place[1]), "click", "1")


def run(program, work):
    supp = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sanitizers", "valgrind.supp")
    log = os.path.join(work, "valgrind.log")
    process = subprocess.Popen(["valgrind", "--leak-check=full", "--errors-for-leak-kinds=definite",
                                f"--error-exitcode={LEAK_STATUS}", f"--suppressions={supp}", f"--log-file={log}",
                                program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        if not wait_for(lambda: window(PANEL), timeout=90):
            return "the panel did not appear", log
        click(START)
        view = window(VIEW)
        if not view or not wait_for(lambda: view_has_red(view), timeout=60):
            return "Start drew nothing", log
        click(EXIT)
        status = process.wait(timeout=90)
    finally:
        if process.poll() is None:
            process.kill()
    if status == LEAK_STATUS:
        return "valgrind found lost memory", log
    return (None if status == 0 else f"exit status {status}"), log


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-leak-")
    xvfb, name = start_xvfb(work)
    os.environ["DISPLAY"] = name
    os.environ.pop("QT_QPA_PLATFORM", None)
    try:
        problem, log = run(sys.argv[1], work)
    finally:
        xvfb.kill()
        xvfb.wait()
    if problem:
        print(f"FAIL  {problem}; valgrind's report follows")
        with open(log) as report:
            print(report.read())
        sys.exit(1)
    print("ok    start-up, one drawing and Exit lose no memory")
    shutil.rmtree(work)


if __name__ == "__main__":
    main()
