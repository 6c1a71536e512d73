#!/usr/bin/python3
"""patchjoin's nets and pictures as files, as a user meets them: the program started with a net
file, nets loaded through the menu and Qt's file dialog and dropped on the view from an XDND
drag source, undone, saved; pictures saved and copied; a bad file refused in the error box.
Run on its own Xvfb like e2e_test.py, each picture compared pixel for pixel, each file byte for
byte, with patchjoin-render's.

Usage: e2e_files_test.py SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import os
import subprocess
import tempfile
from urllib.parse import quote

from e2e_session import WHITE_PICTURE, choose_from_menu, set_text, world_window
from e2e_test import LinuxSession
from layout import (BOX_CAPTION, EDIT_X2, START_BUTTON, VIEW_CAPTION, VISIBLE_IMAGE, image_point, menu_keys)
from xdnd import XdndSource
from xsession import Screen, Xvfb, run, wait_for

OPEN_CAPTION, SAVE_CAPTION = "Open", "Save As"  # the Qt backend's file dialogs
MENU_AT = image_point(120, 140)  # where the view's menu is opened

# The nets the user has, each a few rows of X, Y, Z. A fold of 4 x 5 and a wave of 6 x 4, in the
# design net's units (hundreds), each number exactly the real its text names.
NET_FOLD = [[(100 * c - 200, 60 * r * r - 150, 90 * ((r + c) % 2) - 40.5) for c in range(5)] for r in range(4)]
NET_WAVE = [[(80 * c - 120, 70 * r - 180, (-1) ** (r + c) * 55.25 + 10 * r) for c in range(4)] for r in range(6)]
BAD_NET = "# row 2 is short\n1,2,3; 4,5,6; 7,8,9; 1,1,1\n1,2,3; 4,5,6; 7,8,9\n"


def drawn_box(pixels, width=VISIBLE_IMAGE.width):
    """Returns the bitmap's columns and rows (left, top, right, bottom) that its drawing's non-white pixels span, or None."""
    columns, rows = set(), set()
    white = b"\xff\xff\xff"
    for at in range(0, len(pixels), 3):
        if pixels[at:at + 3] != white:
            columns.add(at // 3 % width)
            rows.add(at // 3 // width)
    return (min(columns), min(rows), max(columns), max(rows)) if columns else None


def net_file(folder, name, net, comment="a net of this test"):
    """Writes a net as a file (one row a line, points by ";", coordinates by ","); returns its path."""
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"# {comment}\n")
        for row in net:
            f.write("; ".join(", ".join(repr(float(x)) for x in point) for point in row) + "\n")
    return path


def read_net(path):
    """Returns the net that a net file holds, read on its own: rows of points of floats."""
    rows = []
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                rows.append([tuple(float(x) for x in point.split(",")) for point in line.split(";")])
    return rows


class FilesSession(LinuxSession):
    """The Linux session, with what this test needs beside it: the nets' pictures and the dialogs."""

    def __init__(self, arguments, work, xvfb, screen):
        super().__init__(arguments, work, xvfb, screen)
        self.source = XdndSource(xvfb.name)

    def net_picture(self, view, panel, net, *options):
        """Returns the renderer's picture of a net in the world window the panel shows (its three
        edits read through the clipboard), with the options; the bounds too."""
        bounds = world_window(self.screen, panel)
        screen_bounds = ("--x1", bounds[0], "--x2", bounds[1], "--y1", bounds[2])
        return self.rendered("--net", net, *screen_bounds, *options), screen_bounds

    def shows_net(self, view, panel, net, what, before):
        """Checks that the view comes to show the renderer's picture of net, fitted, once it no longer
        shows the picture before (the panel's edits then hold the new window); returns the bounds."""
        self.check(wait_for(lambda: self.shown(view) != before, self.timeout) is True, f"{what}: the picture changes")
        picture, bounds = self.net_picture(view, panel, net)
        self.screen.focus(view.wid)
        self.view_shows(view, picture, f"{what} (the window {' '.join(bounds[1::2])})")
        return bounds

    def fitted(self, view, what):
        """Checks that the view's drawing fills the picture with 5 % to spare on two opposite sides, centred between the others."""
        box = drawn_box(self.shown(view))
        width, height = VISIBLE_IMAGE.width + 1, VISIBLE_IMAGE.height + 1  # the bitmap's 500 x 505
        def spans(low, high, size):
            return abs(low - 0.05 * size) <= 2 and abs(high + 1 - 0.95 * size) <= 2
        def centred(low, high, size):
            return abs((low + high + 1) / 2 - size / 2) <= 2
        across, down = (box[0], box[2], width), (box[1], box[3], height)
        ok = box is not None and ((spans(*across) and centred(*down)) or (spans(*down) and centred(*across)))
        self.check(ok, f"{what}: fitted, 5 % to spare ({box})")

    def in_dialog(self, caption, view, item, path, while_open=lambda dialog: None):
        """Chooses item from the view's menu; once the file dialog with caption opens, runs
        while_open(dialog), types path and Return; checks that the dialog closes."""
        screen = self.screen
        screen.focus(view.wid)
        if not choose_from_menu(self, view, MENU_AT, menu_keys(item), item):
            return False
        dialog = wait_for(lambda: screen.window(caption), self.timeout)
        if not self.check(dialog is not None, f"{item}: Qt's file dialog '{caption}' opens"):
            return False
        while_open(dialog)
        screen.focus(dialog)
        screen.keys("ctrl+a")
        screen.type_text(path)
        screen.keys("Return")
        closed = wait_for(lambda: screen.window(caption) is None, self.timeout) is True
        if not closed:
            self.screenshot(f"dialog-left-open-{item.replace(' ', '-').lower()}.png")
        return self.check(closed, f"{item}: typing the path and Return closes the dialog")

    def file_appears(self, path, what):
        """Returns the bytes of a file once it exists and stops growing (it is written whole: by a rename)."""
        data = wait_for(lambda: os.path.exists(path) and open(path, "rb").read(), self.timeout)
        self.check(bool(data), f"{what}: {os.path.basename(path)} is written")
        return data or b""

    def close_box(self, what):
        """Waits for the error box, checks its caption, closes it with Return; returns whether it came."""
        screen = self.screen
        box = wait_for(lambda: screen.window(BOX_CAPTION), self.timeout)
        if not self.check(box is not None, f"{what}: the error box '{BOX_CAPTION}' appears"):
            return False
        screen.focus(box)
        screen.keys("Return")
        return self.check(wait_for(lambda: screen.window(BOX_CAPTION) is None, self.timeout) is True,
                          f"{what}: Return on OK closes the box")

    def drop(self, view, uris):
        """Drags the URIs from the XDND source onto the middle of the picture and drops them; returns the outcome."""
        return self.source.drag_and_drop(view.wid, view.point(image_point(250, 250)), uris, self.timeout)


def nets_session(session, fold, wave):
    """One run of the program: started on a net, another loaded, undone, saved, its picture saved
    and copied; a net dropped; a bad file refused."""
    program, view, panel = session.start_program("-platform", "xcb", fold)  # Qt takes its own option away
    session.shows_net(view, panel, fold, "started with Qt's option and a net file, the view shows that net", WHITE_PICTURE)
    session.fitted(view, "the net given at the start")
    session.screenshot("started-on-a-net.png")
    loaded_and_undone(session, view, panel, fold, wave)
    saved(session, view, panel, fold)
    copied(session, view, panel, fold)
    dropped(session, view, panel, wave)
    refused(session, view, panel, wave)
    session.end_programs()


def loaded_and_undone(session, view, panel, fold, wave):
    """Load net… through Qt's dialog; a drag on the view while it is open turns nothing; Ctrl+Z brings back the net before."""
    screen = session.screen

    def turn_meanwhile(dialog):
        # Below the dialog, which lies over the view's middle.
        view.drag(image_point(100, 450), image_point(160, 470), image_point(220, 495))
        screen.release()
    before = session.shown(view)
    if not session.in_dialog(OPEN_CAPTION, view, "Load net", wave, turn_meanwhile):
        return
    bounds = session.shows_net(view, panel, wave, "Load net… loads the net, its angles as before the dialog", before)
    session.fitted(view, "the net loaded")
    session.screenshot("net-loaded.png")
    screen.focus(view.wid)
    screen.keys("ctrl+z")
    session.view_shows(view, session.rendered("--net", fold, *bounds), "Ctrl+Z brings back the net before, in the same window")


def saved(session, view, panel, fold):
    """Save net… writes the net in use (the suffix added); Save picture… the renderer's bytes."""
    bounds = world_window(session.screen, panel)
    window = ("--x1", bounds[0], "--x2", bounds[1], "--y1", bounds[2])
    target = os.path.join(session.work, "saved")
    if session.in_dialog(SAVE_CAPTION, view, "Save net", target):
        saved_net = target + ".cpt"
        session.file_appears(saved_net, "Save net…")
        session.check(read_net(saved_net) == read_net(fold), "the saved net holds the same numbers, bit for bit")
        session.check(session.rendered("--net", saved_net, *window) == session.rendered("--net", fold, *window),
                      "the renderer draws the saved net as the loaded one")
    for name in ("picture.png", "slide.svg"):
        path = os.path.join(session.work, name)
        if session.in_dialog(SAVE_CAPTION, view, "Save picture", path):
            expected = os.path.join(session.work, "expected-" + name)
            run([session.renderer, "--net", fold, *window, "-o", expected])
            data = session.file_appears(path, "Save picture…")
            session.check(data == open(expected, "rb").read(), f"Save picture… writes the renderer's {name} byte for byte")


def clipboard_picture(session):
    """Returns the clipboard's image as the PNG bytes another program gets, or None."""
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "image/png"], capture_output=True,
                            env=session.screen.environment, timeout=10)
    return result.stdout if result.returncode == 0 and result.stdout.startswith(b"\x89PNG") else None


def copied(session, view, panel, fold):
    """Copy picture and Ctrl+C put the whole bitmap on the clipboard: the renderer's picture, pixel for pixel."""
    screen = session.screen
    bounds = world_window(screen, panel)
    expected = os.path.join(session.work, "copy-expected.png")
    run([session.renderer, "--net", fold, "--x1", bounds[0], "--x2", bounds[1], "--y1", bounds[2], "-o", expected])
    whole = run(["convert", expected, "-depth", "8", "rgb:-"])
    for how in ("Copy picture", "ctrl+c"):
        screen.set_clipboard("nothing yet")
        screen.focus(view.wid)
        if how == "ctrl+c":
            screen.keys("ctrl+c")
        elif not choose_from_menu(session, view, MENU_AT, menu_keys(how), how):
            continue
        png = wait_for(lambda: clipboard_picture(session), session.timeout)
        if not session.check(png is not None, f"{how}: the clipboard holds a PNG picture"):
            continue
        got = run(["convert", "png:-", "-depth", "8", "rgb:-"], input=png)
        session.check(got == whole, f"{how}: the clipboard's picture is the renderer's whole 500 x 505 picture")
        session.check(png == open(expected, "rb").read(), f"{how}: its PNG bytes are the renderer's")


def dropped(session, view, panel, wave):
    """A file dragged from another program onto the view loads; a web address is refused and changes nothing."""
    before = session.shown(view)
    outcome = session.drop(view, ["https://example.org/net.cpt"])
    session.check(outcome.status_seen and not outcome.taken, f"a web address dragged over the view is refused ({outcome})")
    session.check(wait_for(lambda: session.shown(view) != before, 1.0) is None, "and the picture stays as it was")
    outcome = session.drop(view, ["file://" + quote(wave)])
    session.check(outcome.taken and outcome.finished and outcome.drop_taken,
                  f"a net file dragged onto the view is taken and the drop finished ({outcome})")
    session.shows_net(view, panel, wave, "the dropped net loads", before)
    session.fitted(view, "the net dropped")
    session.screenshot("net-dropped.png")


def refused(session, view, panel, wave):
    """A bad net, dropped, is refused in the error box; the net in use stays and the panel draws it anew."""
    screen = session.screen
    bad = os.path.join(session.work, "short row.cpt")
    with open(bad, "w") as f:
        f.write(BAD_NET)
    outcome = session.drop(view, ["file://" + quote(bad)])
    session.check(outcome.drop_taken, f"a bad net file's drop is taken ({outcome})")
    if not session.close_box("a bad net dropped"):
        return
    before = session.shown(view)
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "9")
    panel.click(START_BUTTON.centre())
    session.shows_net(view, panel, wave, "after the box the panel draws the net in use, in its new window", before)


def started_on_bad_file(session):
    """Started with a file that is no net: the box says so, and the program goes on with the design net."""
    bad = os.path.join(session.work, "not a net.cpt")
    with open(bad, "wb") as f:
        f.write(b"\x00\x01binary\xff")
    program, view, panel = session.start_program(bad)
    session.close_box("started with a bad net file")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered(), "then Start draws the design net's picture")
    session.end_programs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-files-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = FilesSession(arguments, work, xvfb, screen)
        fold = net_file(work, "fold \u00e4.cpt", NET_FOLD, "a fold, in a file whose name is beyond ASCII")
        wave = net_file(work, "wave.cpt", NET_WAVE, "a wave")
        try:
            nets_session(session, fold, wave)
            started_on_bad_file(session)
        finally:
            session.end_programs()
            session.source.close()
    session.finish()


if __name__ == "__main__":
    main()
