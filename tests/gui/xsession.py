"""Driving programs on a private Xvfb display: the server, and the screen as a user
meets it (top-level windows found by caption, read back pixel for pixel and closed
as a window manager would; mouse and keys through xdotool). Every helper waits on
something it can observe and checks the status of what it runs."""
import os
import subprocess
import time
from typing import NamedTuple

from Xlib import X, display as xdisplay, error as xerror, protocol


def wait_for(predicate, timeout=10.0):
    """Returns predicate's first true result, polling until the timeout; None if it never held."""
    end = time.monotonic() + timeout
    while True:
        result = predicate()
        if result:
            return result
        if time.monotonic() > end:
            return None
        time.sleep(0.05)


def run(command, **options):
    """Returns the standard output of a command run to its end; raises if its status is not 0."""
    result = subprocess.run(command, capture_output=True, **options)
    if result.returncode != 0:
        message = result.stderr.decode(errors="replace").strip()
        raise RuntimeError(f"{' '.join(command)} ended with status {result.returncode}: {message}")
    return result.stdout


class Xvfb:
    """An Xvfb server on a display number of its own choosing (-displayfd), for a with block."""

    def __init__(self, work, screen="1280x1024x24"):
        self.log = os.path.join(work, "xvfb.log")
        read_end, write_end = os.pipe()
        # -noreset: without it the server resets whenever its last client leaves, refusing connections meanwhile.
        with open(self.log, "w") as log:
            self.process = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-noreset", "-screen", "0", screen,
                                             "-nolisten", "tcp"], pass_fds=[write_end], stdout=log, stderr=log)
        os.close(write_end)
        # Read the whole line: Xvfb dies if the pipe closes before it has written it. An empty line
        # means it ended without choosing a display.
        with os.fdopen(read_end) as announcement:
            number = announcement.readline().strip()
        if not number.isdigit():
            self.stop()
            with open(self.log) as log:
                raise RuntimeError(f"Xvfb chose no display ({number!r}): {log.read()[-500:]}")
        self.name = ":" + number

    def environment(self):
        """Returns this process's environment for programs on this display, on Qt's X11 platform."""
        hidden = ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")
        return dict({k: v for k, v in os.environ.items() if k not in hidden}, DISPLAY=self.name)

    def stop(self):
        """Ends the server and waits for it; returns its exit status."""
        if self.process.poll() is None:
            self.process.terminate()
            try:
                return self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
        return self.process.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.stop()


class Place(NamedTuple):
    """A window's client origin on the screen, its client size, and whether it is viewable."""
    left: int
    top: int
    width: int
    height: int
    viewable: bool


class Screen:
    """A connection to an X display: its top-level windows, its pixels, its mouse and keyboard."""

    def __init__(self, xvfb):
        self.environment = xvfb.environment()
        self.display = xdisplay.Display(xvfb.name)
        self.root = self.display.screen().root
        self.atoms = {name: self.display.intern_atom(name)
                      for name in ("_NET_WM_NAME", "UTF8_STRING", "WM_PROTOCOLS", "WM_DELETE_WINDOW")}
        probe = self.root.get_image(0, 0, 1, 1, X.ZPixmap, 0xFFFFFFFF)
        if probe.depth != 24 or len(probe.data) != 4:
            raise RuntimeError("the screen is not 24 bits deep with pixels of 4 bytes: rgb cannot read it")

    def close(self):
        """Closes the connection after a round trip, so that no request sent before is lost."""
        self.display.sync()
        self.display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def caption(self, wid):
        """Returns a window's caption (its EWMH name, else its ICCCM one), or None if it has none or is gone."""
        window = self.display.create_resource_object("window", wid)
        try:
            name = window.get_full_property(self.atoms["_NET_WM_NAME"], self.atoms["UTF8_STRING"])
            if name is not None:
                return name.value.decode("utf-8", errors="replace")
            name = window.get_wm_name()
            return name.decode("latin-1") if isinstance(name, bytes) else name
        except xerror.XError:
            return None

    def windows(self, caption):
        """Returns the ids of the viewable top-level windows with this caption, oldest first."""
        found = []
        for window in self.root.query_tree().children:
            place = self.place(window.id)
            if place is not None and place.viewable and self.caption(window.id) == caption:
                found.append(window.id)
        return found

    def most_windows(self, caption, seconds):
        """Returns the largest number of windows with this caption open at once while watching for some seconds."""
        end, most = time.monotonic() + seconds, 0
        while time.monotonic() < end:
            most = max(most, len(self.windows(caption)))
            time.sleep(0.05)
        return most

    def window(self, caption):
        """Returns the id of a viewable top-level window with this caption, or None."""
        found = self.windows(caption)
        return found[0] if found else None

    def place(self, wid):
        """Returns a window's Place, or None once it is gone."""
        window = self.display.create_resource_object("window", wid)
        try:
            origin = self.root.translate_coords(window, 0, 0)
            size = window.get_geometry()
            viewable = window.get_attributes().map_state == X.IsViewable
        except xerror.XError:
            return None
        return Place(origin.x, origin.y, size.width, size.height, viewable)

    def viewable(self, wid):
        """Returns whether the window exists and is viewable."""
        place = self.place(wid)
        return place is not None and place.viewable

    def rgb(self, rect):
        """Returns what the screen shows in a rectangle as R, G, B bytes, row by row."""
        image = self.root.get_image(rect.left, rect.top, rect.width, rect.height, X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        pixels = bytearray(rect.width * rect.height * 3)
        pixels[0::3], pixels[1::3], pixels[2::3] = data[2::4], data[1::4], data[0::4]
        return bytes(pixels)

    def close_window(self, wid):
        """Sends WM_DELETE_WINDOW, as a window manager's close button does, and makes sure the server has it."""
        target = self.display.create_resource_object("window", wid)
        message = protocol.event.ClientMessage(window=target, client_type=self.atoms["WM_PROTOCOLS"],
                                               data=(32, [self.atoms["WM_DELETE_WINDOW"], X.CurrentTime, 0, 0, 0]))
        target.send_event(message, event_mask=X.NoEventMask)
        self.display.sync()

    def cover(self, rect):
        """Returns a plain black window of our own, mapped over rect, once the screen shows it there."""
        screen = self.display.screen()
        window = self.root.create_window(rect.left, rect.top, rect.width, rect.height, 0, screen.root_depth,
                                         X.InputOutput, X.CopyFromParent, background_pixel=screen.black_pixel,
                                         override_redirect=True)
        window.map()
        self.display.sync()
        black = bytes(rect.width * rect.height * 3)
        if not wait_for(lambda: self.rgb(rect) == black):
            raise RuntimeError(f"the covering window did not show over {rect}")
        return window

    def uncover(self, window):
        """Destroys a window made by cover, so that what lay under it is exposed."""
        window.destroy()
        self.display.sync()

    def xdotool(self, *arguments):
        """Runs xdotool on this display; raises if it fails."""
        run(["xdotool", *arguments], env=self.environment)

    def click(self, point):
        """Clicks the left button at a screen point."""
        self.xdotool("mousemove", str(point[0]), str(point[1]), "click", "1")

    def press(self, point):
        """Presses the left button at a screen point and holds it."""
        self.xdotool("mousemove", str(point[0]), str(point[1]), "mousedown", "1")

    def release(self):
        """Releases the left button."""
        self.xdotool("mouseup", "1")

    def drag(self, start, *points, button=1):
        """Presses a button at the screen point start, moves through points (the last one twice, so
        that at least one move reaches it) and holds the button there."""
        moves = [a for point in (*points, points[-1]) for a in ("mousemove", str(point[0]), str(point[1]))]
        self.xdotool("mousemove", str(start[0]), str(start[1]), "mousedown", str(button), *moves)

    def release_button(self, button):
        """Releases a mouse button."""
        self.xdotool("mouseup", str(button))

    def wheel(self, point, notches):
        """Turns the wheel at a screen point by notches: positive away from the user (X's button 4), negative toward (5)."""
        button = "4" if notches > 0 else "5"
        self.xdotool("mousemove", str(point[0]), str(point[1]), "click", "--repeat", str(abs(notches)),
                     "--delay", "80", button)

    def right_click(self, point):
        """Clicks the right button at a screen point."""
        self.xdotool("mousemove", str(point[0]), str(point[1]), "click", "3")

    def top_windows(self):
        """Returns the ids of every top-level window, viewable or not."""
        return {window.id for window in self.root.query_tree().children}

    def new_window(self, before, timeout=10.0):
        """Returns the id of a viewable top-level window not among the ids before (a menu just opened), or None."""
        def new():
            return next((w for w in self.top_windows() - before if self.viewable(w)), None)
        return wait_for(new, timeout)

    def clipboard(self):
        """Returns the text of the clipboard, or None when nothing holds it."""
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True, env=self.environment,
                                timeout=10)
        return result.stdout.decode(errors="replace") if result.returncode == 0 else None

    def set_clipboard(self, text):
        """Puts text on the clipboard (xclip holds it in the background until another program takes it)."""
        subprocess.run(["xclip", "-selection", "clipboard", "-i"], input=text.encode(), env=self.environment,
                       check=True, timeout=10)

    def keys(self, *names):
        """Types keys by keysym name (xdotool's "minus", not "-": Xvfb's bare keymap loses some characters)."""
        self.xdotool("key", "--delay", "60", *names)

    def type_text(self, text):
        """Types text key by key, each character by its keysym's name (see keys)."""
        names = {"/": "slash", ".": "period", "-": "minus", "_": "underscore", " ": "space", "~": "asciitilde"}
        self.keys(*(names.get(c, c if c.isascii() and c.isalnum() else f"U{ord(c):04X}") for c in text))

    def focused(self):
        """Returns the id of the window that has the input focus (or X's code for none or the pointer's root)."""
        focus = self.display.get_input_focus().focus
        return getattr(focus, "id", focus)

    def focus(self, wid):
        """Gives a window the input focus (nothing does on a click without a window manager); raises if it stays elsewhere."""
        self.xdotool("windowfocus", str(wid))
        if not wait_for(lambda: self.focused() == wid, timeout=5):
            raise RuntimeError(f"window {wid:#x} did not get the input focus")


class Client:
    """A window's client area on the screen: its own points turned into screen points for the mouse."""

    def __init__(self, screen, wid):
        place = screen.place(wid)
        if place is None:
            raise RuntimeError(f"window {wid:#x} is gone")
        self.screen, self.wid, self.origin = screen, wid, (place.left, place.top)

    def point(self, point):
        """Returns the screen point of a point of the client area."""
        return (self.origin[0] + point[0], self.origin[1] + point[1])

    def click(self, point):
        """Clicks the left button at a point of the client area."""
        self.screen.click(self.point(point))

    def press(self, point):
        """Presses the left button at a point of the client area and holds it."""
        self.screen.press(self.point(point))

    def drag(self, start, *points, button=1):
        """Presses a button at a point of the client area, moves through points and holds it there."""
        self.screen.drag(self.point(start), *(self.point(p) for p in points), button=button)

    def wheel(self, point, notches):
        """Turns the wheel by notches at a point of the client area (positive: away from the user)."""
        self.screen.wheel(self.point(point), notches)

    def right_click(self, point):
        """Clicks the right button at a point of the client area."""
        self.screen.right_click(self.point(point))
