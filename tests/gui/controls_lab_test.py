#!/usr/bin/python3
"""The platform's slider and typed keys as a user meets them, in controls_lab (tests/lab) on its
own Xvfb without a window manager: the Qt build, or with --wine the Windows build under Wine.
The slider is moved by its keys and by the mouse, its value read from the lines the program
writes; keys are typed in a window without controls (as the view) from the main keys, the
number pad and, after `setxkbmap de`, a German keyboard, where the keys of a US keyboard's Y
and Z type "z" and "y" and AltGr+8 types "[".

Usage: controls_lab_test.py [--wine] PROGRAM [SCREENSHOT_DIR]
(with --wine: WINEPREFIX, a prefix made beforehand; WINE, the loader, default /usr/lib/wine/wine64)
"""
import os
import subprocess
import sys
import tempfile

from e2e_session import Session
from xsession import Client, Screen, Xvfb, run, wait_for

LAB_CAPTION, KEYS_CAPTION = "Controls lab", "Typed keys"
SLIDER = (70, 8, 200, 32)  # the slider's place in the lab's client area (controls_lab.cpp)
STARTUP_S = 90  # a first start in a Wine prefix, under load, takes tens of seconds
WAIT_S = 30

# X keycodes of the evdev keymap (Xvfb's): the physical keys, whatever the layout.
KEY_Y, KEY_Z, KEY_8, KEY_RIGHT_ALT = "29", "52", "17", "108"


class LabSession(Session):
    """A run of controls_lab: how it is started, the lines it wrote, and the screenshots."""

    def __init__(self, work, screen, arguments):
        super().__init__(work, screen, None, WAIT_S)
        self.wine = "--wine" in arguments
        arguments = [a for a in arguments if a != "--wine"]
        self.program = arguments[0]
        self.shots = arguments[1] if len(arguments) > 1 else None
        self.loader = os.environ.get("WINE", "/usr/lib/wine/wine64")
        self.log = os.path.join(work, "lab.log")
        self.read = 0  # how many of the log's lines the test has taken

    def screenshot(self, name, lab, keys):
        """Keeps what the two windows show, side by side, for a person to look at."""
        if not self.shots:
            return
        os.makedirs(self.shots, exist_ok=True)
        left = min(lab.origin[0], keys.origin[0]) - 10
        top = min(lab.origin[1], keys.origin[1]) - 10
        run(["import", "-silent", "-window", "root", "-crop", f"720x160+{left}+{top}", os.path.join(self.shots, name)],
            env=self.screen.environment)

    def start_lab(self):
        """Starts the program; returns the process and the Clients of its two windows."""
        command = [self.loader, self.program] if self.wine else [self.program]
        environment = dict(self.screen.environment, WINEDEBUG="-all") if self.wine else self.screen.environment
        with open(self.log, "a") as log:
            process = subprocess.Popen(command, env=environment, stdout=log, stderr=subprocess.DEVNULL,
                                       start_new_session=True)
        self.started.append(process)
        screen = self.screen
        both = wait_for(lambda: screen.window(LAB_CAPTION) and screen.window(KEYS_CAPTION)
                        and (screen.window(LAB_CAPTION), screen.window(KEYS_CAPTION)), timeout=STARTUP_S)
        if not self.check(both is not None and self.next_lines(1) == ["ready"], "both windows appear"):
            raise RuntimeError("controls_lab did not come up; see " + self.log)
        return process, Client(screen, both[0]), Client(screen, both[1])

    def lines(self):
        """Returns every line the program wrote so far."""
        with open(self.log, "rb") as log:
            return log.read().decode(errors="replace").replace("\r", "").splitlines()

    def next_lines(self, count, timeout=WAIT_S):
        """Returns the next count lines the program writes (fewer if they do not come in time)."""
        wait_for(lambda: len(self.lines()) >= self.read + count, timeout)
        got = self.lines()[self.read:self.read + count]
        self.read += len(got)
        return got

    def quiet(self):
        """Returns whether the program wrote nothing beyond the lines taken, once a key of the test's
        own has been seen: a line that does not come is checked for by sending one that does."""
        return len(self.lines()) == self.read

    def stop(self, process, lab):
        """Closes the lab (the main window), which ends the program; checks its status."""
        self.screen.close_window(lab.wid)
        try:
            status = process.wait(WAIT_S * 2)
        except subprocess.TimeoutExpired:
            status = None
        self.check(status == 0, f"closing the lab ends the program with status 0 ({status})")
        self.stop_wineserver()

    def stop_wineserver(self):
        """Under Wine: waits for the prefix's server to end, which lingers after its last program, so
        that the next start is on this test's own display and keyboard."""
        if self.wine:
            subprocess.run([os.path.join(os.path.dirname(self.loader), "wineserver"), "-w"],
                           env=self.screen.environment, timeout=60, check=False)


def keys_reach(session, window, point, key, line):
    """Clicks at a point of window and gives it the input focus, as a user does, then presses key
    until the program writes line; lines before it (of the click) are left. Wine activates a
    window only on a click into it, and a little later: the keys before that are lost."""
    window.click(point)
    session.screen.focus(window.wid)
    for _ in range(20):
        session.screen.keys(key)
        for got in iter(lambda: session.next_lines(1, timeout=2), []):
            if got == [line]:
                return True
    return session.check(False, f"{key} reaches the window")


def slider_by_keys(session, lab):
    """Each key moves the thumb as the slider's rules say; a key that changes nothing writes no line."""
    screen, check = session.screen, session.check
    left, top, width, height = SLIDER
    # A click on the thumb (at 50, the middle) moves nothing; End then goes to 100, again nothing.
    keys_reach(session, lab, (left + width // 2, top + height // 2), "End", "slider 100")
    # The key, and the value it gives from the one before (0..100 by 5, Page Up and Down by 10).
    steps = [("Home", 0), ("Right", 5), ("Right", 10), ("Left", 5), ("Prior", 15), ("Next", 5), ("Up", 10), ("Down", 5),
             ("End", 100), ("Right", None), ("Home", 0), ("Left", None), ("Prior", 10)]
    for key, value in steps:
        screen.keys(key)
        if value is None:
            continue
        got = session.next_lines(1)
        check(got == [f"slider {value}"], f"{key} moves the thumb to {value}: {got}")
    check(session.quiet(), "Right at the top and Left at the bottom change nothing")


def slider_by_mouse(session, lab):
    """A drag of the thumb past the track's right end takes it to 100 through snapped values; a
    click on the track left of the thumb moves it down, onto a step."""
    screen, check = session.screen, session.check
    screen.keys("Home")
    check(session.next_lines(1) == ["slider 0"], "Home: the thumb at 0, at the track's left end")
    left, top, width, height = SLIDER
    thumb = (left + 10, top + height // 2)
    lab.drag(thumb, (left + 60, thumb[1]), (left + 120, thumb[1]), (left + width + 40, thumb[1]))
    screen.release()
    values = []

    def at_top():
        values.extend(int(line.split()[1]) for line in session.next_lines(1, timeout=0.5))
        return values and values[-1] == 100
    check(wait_for(at_top, WAIT_S) is True, f"the drag past the right end takes the thumb to 100: {values}")
    check(all(v % 5 == 0 for v in values) and values == sorted(values), f"through values on the steps, rising: {values}")
    lab.click((left + 30, thumb[1]))
    got = session.next_lines(1)
    value = int(got[0].split()[1]) if got else None
    check(value is not None and value < 100 and value % 5 == 0, f"a click on the track left of the thumb moves it down onto a step: {got}")


def typed_keys(session, keys, names, expected, what):
    """Types keys (xdotool's names or keycodes) in the keys window; checks the lines they give,
    then that nothing more came (a final '1' of the test's own must be the next line)."""
    screen, check = session.screen, session.check
    keys_reach(session, keys, (150, 80), "0", "typed 0030 0")
    for name in names:
        if isinstance(name, tuple):  # a key held while another is pressed: AltGr
            screen.xdotool("keydown", name[0], "key", name[1], "keyup", name[0])
        else:
            screen.keys(name)
    screen.keys("1")
    got = session.next_lines(len(expected) + 1)
    check(got == expected + ["typed 0031 1"], f"{what}: {got}")


def us_keyboard(session, keys):
    typed_keys(session, keys, ["1", "KP_1", "bracketleft", "bracketright", "less", "greater", "KP_8"],
               ["typed 0031 1", "typed 0031 1", "typed 005B [", "typed 005D ]", "typed 003C <", "typed 003E >",
                "typed 0038 8"],
               "US keyboard: the digits of the main keys and the number pad, brackets, < and > are typed")
    typed_keys(session, keys, ["plus", "KP_Add", "f", "minus", "ctrl+z"],
               ["code +", "code +", "code F", "typed 002D -"],
               "'+' and F are bound by their codes and type nothing; '-' is typed; Ctrl+Z is a shortcut")


def german_keyboard(session, keys):
    typed_keys(session, keys, [KEY_Y, KEY_Z, (KEY_RIGHT_ALT, KEY_8), "KP_2"],
               ["typed 007A z", "typed 0079 y", "typed 005B [", "typed 0032 2"],
               "German keyboard: the US Y and Z keys type z and y, AltGr+8 types [, the number pad its digits")


def main():
    work = tempfile.mkdtemp(prefix="patchjoin-lab-")
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LabSession(work, screen, sys.argv[1:])
        backend = "win32" if session.wine else "qt"
        try:
            run(["setxkbmap", "us"], env=screen.environment)
            session.stop_wineserver()
            process, lab, keys = session.start_lab()
            slider_by_keys(session, lab)
            slider_by_mouse(session, lab)
            us_keyboard(session, keys)
            screen.focus(lab.wid)
            session.screenshot(f"slider-{backend}.png", lab, keys)
            session.stop(process, lab)

            run(["setxkbmap", "de"], env=screen.environment)
            process, lab, keys = session.start_lab()
            german_keyboard(session, keys)
            session.stop(process, lab)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
