#!/usr/bin/python3
"""patchjoin.exe's files as a user meets them under Wine: a net opened from the command line,
one dropped from another program, one refused and the drop taken back with Ctrl+Z, an example
net loaded through the menu's open dialog; the net and the picture saved through the save
dialog; the picture copied to the clipboard and read back there by another program. Every picture is compared
pixel for pixel with the Linux renderer's for the same net and the world window that the panel
shows (loading fits the view to the net); every file written with the renderer's bytes or,
for a net, the same numbers.

Usage: PYTHONPATH=tests/gui e2e_wine_files_test.py PATCHJOIN_EXE RENDERER [SCREENSHOT_DIR]
(the helpers clipboard_dib.exe and drop_files.exe lie beside patchjoin.exe)
Environment: WINEPREFIX, a prefix made beforehand (wineboot).
"""
import os
import subprocess
import sys
import tempfile

from e2e_session import choose_from_menu, world_window
from e2e_wine_test import WineSession
from layout import BOX_CAPTION, EXIT_BUTTON, SPIN_ALFA, START_BUTTON, VIEW_CAPTION, VISIBLE_IMAGE, image_point, up_arrow
from xsession import Screen, Xvfb, run, wait_for

# The view's menu on Windows, from its top. An item is chosen with Up keys from the bottom: the
# first Up selects the last item, and none of the items from Load net… down is ever greyed.
MENU = ["Show control net", "Fit view", "Reset view", "Picture follows the window", "Turn about the model", "Legend", "Show axes",
        "Undo", "Redo", "Reset net", "Surface", "Show seam", "Seam report\u2026", "Continuity",
        "Load net\u2026", "Examples", "Save net\u2026", "Save picture\u2026", "Copy picture", "Control panel", "Mouse and keys\u2026"]
OPEN_CAPTION, SAVE_CAPTION = "Open", "Save As"  # Wine's common dialogs
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")

# Nets in the file layout, in the coordinates of the design net (hundreds): a saddle of one
# patch, and a wave of three patches along the rows.
SADDLE = "".join(";".join(f"{100 * c}, {100 * r}, {25 * (2 * c - 3) * (2 * r - 3)}" for c in range(4)) + "\n"
                 for r in range(4))
WAVE = "# a wave\n" + "".join(";".join(f"{100 * c}, {80 * r}, {(-1) ** r * 60 + 10 * c}" for c in range(4)) + "\r\n"
                              for r in range(6))
RAGGED = "0,0,0; 1,0,0; 2,0,0; 3,0,0\n0,1,0; 1,1,0; 2,1,0\n"


def windows_path(path):
    """Returns the name Wine gives a file of this machine: its drive Z: is the root."""
    return "Z:" + path.replace("/", "\\")


def numbers(text):
    """Returns a net file's numbers, row by row, as Python reads them (the nearest double)."""
    rows = []
    for line in text.splitlines():
        line = line.split("#")[0].strip()
        if line:
            rows.append([float(x) for point in line.split(";") for x in point.split(",")])
    return rows


class FilesSession:
    """The steps of one Wine session with the files of a work folder, and the state they compare."""

    def __init__(self, session):
        self.session, self.screen, self.view, self.panel = session, session.screen, None, None
        folder = os.path.dirname(session.program)
        self.helpers = {name: os.path.join(folder, name + ".exe") for name in ("clipboard_dib", "drop_files")}
        self.files = {}
        for name, text in (("sattel-\u00e9.cpt", SADDLE), ("welle-\u00fc.cpt", WAVE), ("ragged.cpt", RAGGED)):
            self.files[name] = os.path.join(session.work, name)
            with open(self.files[name], "w", encoding="utf-8", newline="") as file:
                file.write(text)
        # A net shipped with the program, loaded where it lies.
        self.files["fold.cpt"] = os.path.join(EXAMPLES, "fold.cpt")

    def state(self, net):
        """Returns the renderer's options for net with the world window that the panel shows."""
        x1, x2, y1 = world_window(self.screen, self.panel)
        return ["--net", self.files.get(net, net), "--x1", x1, "--x2", x2, "--y1", y1]

    def shows(self, net, what):
        """Checks that the view comes to show net as the renderer draws it in the panel's world window."""
        return self.session.view_shows(self.view, self.session.rendered(*self.state(net)), what)

    def helper(self, name, *arguments):
        """Runs a helper program in the same Wine session; returns its exit status."""
        environment = dict(self.screen.environment, WINEDEBUG="-all", **self.session.locale)
        return subprocess.run([self.session.wine, self.helpers[name], *arguments], env=environment,
                              timeout=self.session.timeout * 2).returncode

    def menu(self, caption):
        """Chooses an item of the view's menu."""
        self.screen.focus(self.view.wid)
        keys = ("Up",) * (len(MENU) - MENU.index(caption)) + ("Return",)
        return choose_from_menu(self.session, self.view, image_point(100, 100), keys, caption)

    def dialog(self, caption, path):
        """Waits for the common dialog of caption, types path into its file name field and
        presses Return; returns whether it closed."""
        screen, check = self.screen, self.session.check
        dialog = wait_for(lambda: screen.window(caption), self.session.timeout)
        if not check(dialog is not None, f"the dialog '{caption}' opens"):
            return False
        self.session.screenshot(f"wine-dialog-{caption.lower().replace(' ', '-')}.png")
        screen.focus(dialog)
        screen.xdotool("type", "--delay", "40", windows_path(path))
        screen.keys("Return")
        return check(wait_for(lambda: screen.window(caption) is None, self.session.timeout) is True,
                     f"Return in the dialog '{caption}' closes it")

    def refused(self, name):
        """Checks that a drop of the file called name shows the error box naming it, and closes the box."""
        screen, check = self.screen, self.session.check
        check(self.helper("drop_files", VIEW_CAPTION, windows_path(self.files[name])) == 0, f"{name} is dropped on the view")
        box = wait_for(lambda: screen.window(BOX_CAPTION), self.session.timeout)
        if check(box is not None, f"the dropped {name} is refused in the error box"):
            self.session.screenshot("wine-refused-net.png")
            screen.focus(box)
            screen.keys("Return")
            check(wait_for(lambda: screen.window(BOX_CAPTION) is None, self.session.timeout) is True, "Enter closes the box")


def opened_dropped_refused(files):
    """The net of the command line, a drop from another program, a refused drop, Ctrl+Z."""
    session, screen = files.session, files.screen
    files.shows("sattel-\u00e9.cpt", "patchjoin.exe FILE.cpt starts with that net (a non-ASCII name), fitted")
    session.screenshot("wine-start-net.png")
    session.check(files.helper("drop_files", VIEW_CAPTION, windows_path(files.files["welle-\u00fc.cpt"])) == 0,
                  "the wave is dropped on the view from another program (a non-ASCII name)")
    files.shows("welle-\u00fc.cpt", "the dropped net is drawn, fitted")
    session.screenshot("wine-dropped-net.png")
    files.refused("ragged.cpt")
    screen.focus(files.panel.wid)
    files.panel.click(START_BUTTON.centre())
    files.shows("welle-\u00fc.cpt", "after the refusal the net in use stays and the panel draws it")
    # A drop leaves the active window as it was (the panel, whose Start was clicked): the user
    # clicks the view before its keys; a click without a move leaves the view as it is.
    screen.focus(files.view.wid)
    files.view.click(image_point(250, 250))
    screen.keys("ctrl+z")
    files.shows("sattel-\u00e9.cpt", "Ctrl+Z takes the drop back: the first net, in the world window of the panel")


def loaded_through_dialog(files):
    """Load net… through Wine's open dialog; a click on the panel meanwhile changes nothing."""
    session, screen = files.session, files.screen
    if not files.menu("Load net\u2026"):
        return
    wait_for(lambda: screen.window(OPEN_CAPTION), session.timeout)
    files.panel.click(up_arrow(SPIN_ALFA))  # held back while the dialog is open
    if files.dialog(OPEN_CAPTION, files.files["fold.cpt"]):
        files.shows("fold.cpt", "Load net\u2026 draws the example net chosen, fitted, at the angles as they were")
        session.screenshot("wine-loaded-example.png")


def example_from_menu(files):
    """Examples > wave, from the examples folder beside patchjoin.exe: the renderer's picture of that file, fitted."""
    session, screen = files.session, files.screen
    names = sorted(name[:-4] for name in os.listdir(EXAMPLES) if name.endswith(".cpt"))
    screen.focus(files.view.wid)
    keys = ("Up",) * (len(MENU) - MENU.index("Examples")) + ("Right",) + ("Down",) * names.index("wave") + ("Return",)
    if choose_from_menu(session, files.view, image_point(100, 100), keys, "Examples, then wave"):
        session.view_shows(files.view, session.rendered("--net", os.path.join(EXAMPLES, "wave.cpt"), "--fit"),
                           "Examples > wave draws the renderer's picture of examples/wave.cpt fitted")
        session.screenshot("wine-example-wave.png")


def saved_through_dialog(files):
    """Save net… and Save picture… through Wine's save dialog; Copy picture read by another program."""
    session, check, work = files.session, files.session.check, files.session.work
    state = files.state("fold.cpt")
    saved_net, saved_png, copied_bmp = (os.path.join(work, name) for name in ("saved.cpt", "saved.png", "copied.bmp"))
    if files.menu("Save net\u2026") and files.dialog(SAVE_CAPTION, saved_net):
        written = wait_for(lambda: os.path.exists(saved_net) and open(saved_net, encoding="utf-8").read(), session.timeout)
        with open(files.files["fold.cpt"], encoding="utf-8") as example:
            check(written and numbers(written) == numbers(example.read()), "Save net\u2026 writes the net's numbers, every bit")
    if files.menu("Save picture\u2026") and files.dialog(SAVE_CAPTION, saved_png):
        expected = os.path.join(work, "expected.png")
        run([session.renderer, *state, "-o", expected])
        written = wait_for(lambda: os.path.exists(saved_png) and open(saved_png, "rb").read(), session.timeout)
        check(written == open(expected, "rb").read(), "Save picture\u2026 writes the renderer's PNG bytes")
    screen = files.screen
    screen.focus(files.view.wid)
    screen.keys("ctrl+c")
    copied = wait_for(lambda: files.helper("clipboard_dib", windows_path(copied_bmp)) == 0 and
                      run(["convert", copied_bmp, "-crop", f"{VISIBLE_IMAGE.width}x{VISIBLE_IMAGE.height}+0+0",
                           "+repage", "-depth", "8", "rgb:-"]), session.timeout)
    check(copied == session.rendered(*state), "Ctrl+C puts the renderer's pixels on the clipboard as CF_DIB")


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-wine-files-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = WineSession(work, screen, sys.argv[1:])
        session.locale = {"LC_ALL": "C.UTF-8"}  # the command line's non-ASCII name reaches Wine as UTF-8
        try:
            session.stop_wineserver()
            files = FilesSession(session)
            process, files.view, files.panel = session.start_program(windows_path(files.files["sattel-\u00e9.cpt"]))
            opened_dropped_refused(files)
            loaded_through_dialog(files)
            saved_through_dialog(files)
            example_from_menu(files)
            files.panel.click(EXIT_BUTTON.centre())
            session.check(session.ended(process) == 0, "Exit ends the process with status 0")
        finally:
            session.end_programs()
            session.stop_wineserver()
    session.finish()


if __name__ == "__main__":
    main()
