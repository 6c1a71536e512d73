"""What the end-to-end tests of the Linux program (tests/gui/e2e_test.py) and of the
Windows program under Wine (tests/windows/e2e_wine_test.py) share: a run's checks and
programs, the renderer's picture to compare with, and the steps a user takes in both.
The Wine test finds this module through PYTHONPATH, which scripts/test-windows.sh sets."""
import os
import shutil
import subprocess
import sys

from layout import (BOX_CAPTION, EDIT_X1, EDIT_X2, EDIT_Y1, NET_SHARED, SPIN_ALFA, START_BUTTON, VIEW_MENU,
                    VISIBLE_IMAGE, Rect, image_point, menu_keys, spin_text, up_arrow)
from xsession import Client, run, wait_for

WHITE_PICTURE = bytes([255]) * (VISIBLE_IMAGE.width * VISIBLE_IMAGE.height * 3)


class Session:
    """One run of an end-to-end test: its work folder, the screen, the renderer, the programs
    it started, the checks that failed, and how long it waits for the program under test."""

    def __init__(self, work, screen, renderer, timeout):
        self.work, self.screen, self.renderer, self.timeout = work, screen, renderer, timeout
        self.failures = []
        self.started = []  # every program started, to be killed at the end if still running

    def check(self, condition, what):
        """Prints the outcome of one check and records a failure; returns the condition."""
        print(("ok    " if condition else "FAIL  ") + what, flush=True)
        if not condition:
            self.failures.append(what)
        return condition

    def start(self, command, environment):
        """Starts a program in a session of its own, its output appended to program.log; returns the process."""
        with open(os.path.join(self.work, "program.log"), "a") as log:
            process = subprocess.Popen(command, env=environment, stdout=log, stderr=subprocess.STDOUT,
                                       start_new_session=True)
        self.started.append(process)
        return process

    def end_programs(self):
        """Kills every program this test started that still runs."""
        for process in self.started:
            if process.poll() is None:
                os.killpg(process.pid, 9)
                process.wait()

    def finish(self):
        """Ends the run: exits with status 1 if a check failed (the work folder kept), else removes the folder."""
        if self.failures:
            print(f"{len(self.failures)} check(s) failed; files in {self.work}")
            sys.exit(1)
        shutil.rmtree(self.work)

    def rendered(self, *options):
        """Returns the visible part of the renderer's picture for these options, as R, G, B bytes."""
        picture = os.path.join(self.work, "render.png")
        run([self.renderer, *options, "-o", picture])
        r = VISIBLE_IMAGE
        return run(["convert", picture, "-crop", f"{r.width}x{r.height}+{r.left - 1}+{r.top - 1}", "+repage",
                    "-depth", "8", "rgb:-"])

    def shown(self, view):
        """Returns the visible part of the image in the view window (a Client) as R, G, B bytes."""
        return self.screen.rgb(VISIBLE_IMAGE.at(view.origin))

    def view_shows(self, view, expected, what):
        """Checks that the view (a Client) comes to show the expected picture, pixel for pixel."""
        last = [b""]

        def same():
            last[0] = self.shown(view)
            return last[0] == expected
        shown = wait_for(same, self.timeout)
        return self.check(bool(shown), f"{what} (differing pixels: {differing_pixels(last[0], expected)})")

    def ended(self, process):
        """Returns the process's exit status once it has ended, or None if it still runs after the timeout."""
        try:
            return process.wait(self.timeout)
        except subprocess.TimeoutExpired:
            return None


def differing_pixels(a, b):
    """Returns how many pixels of two R, G, B pictures differ, or -1 if their sizes do."""
    return sum(a[i:i + 3] != b[i:i + 3] for i in range(0, len(a), 3)) if len(a) == len(b) else -1


def set_text(screen, panel, place, *keys):
    """Replaces the text of the panel edit at place by typing keys (Home, Shift+End selects all, in Qt and in Wine)."""
    panel.click(place)
    screen.keys("Home", "shift+End", *keys)


def fault_then_new_picture(session, view, panel, while_open=lambda box: None):
    """Equal side bounds: Start reports the division by zero in a modal box; a click on an arrow
    meanwhile changes nothing, Enter on OK closes the box, and the panel then draws a new picture
    (from a horizontal angle of 1 and a vertical one of 25). while_open(box) runs while the box is
    open and may return what to check once it is closed."""
    screen = session.screen
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    panel.click(START_BUTTON.centre())
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    if session.check(box is not None, "equal side bounds: Start shows the message box 'Patchjoin'"):
        after_close = while_open(box)
        panel.click(up_arrow(SPIN_ALFA))  # dropped while the box is open: the next picture shows it changed nothing
        screen.focus(box)
        screen.keys("Return")
        session.check(wait_for(lambda: screen.window(BOX_CAPTION) is None, session.timeout), "Enter on OK closes the box")
        if after_close:
            after_close()
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "2")
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered("--x2", "2", "--alfa", "1", "--beta", "25"),
                       "after the fault the panel draws a new picture")


def close_panel_then_view(session, process, view, panel):
    """Closing the panel only hides it; closing the view (the main window) ends the program with status 0."""
    screen = session.screen
    screen.close_window(panel.wid)
    session.check(wait_for(lambda: not screen.viewable(panel.wid), session.timeout) is True, "closing the panel hides it")
    session.check(process.poll() is None and screen.viewable(view.wid), "the view window goes on running")
    screen.close_window(view.wid)
    status = session.ended(process)
    session.check(status == 0, f"closing the view window ends the process with status 0 ({status})")


def hold_under_fault(session, panel, what, press, release, held_through_box, seconds):
    """Holds an arrow or a key of the horizontal angle for some seconds while every drawing faults
    (X1 = X2); checks for one error box, not a stack, and that nothing repeats once it is closed.
    press and release are the user's input; held_through_box keeps it held while the box is closed."""
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), "minus", "3")
    press()
    box = wait_for(lambda: screen.window(BOX_CAPTION))
    session.check(box is not None, f"{what} under a fault: the error box appears")
    most = screen.most_windows(BOX_CAPTION, seconds)
    session.check(most == 1, f"{what} for {seconds:g} s under a fault: one error box, not a stack ({most})")
    if not held_through_box:
        release()
    if box:
        screen.focus(box)
        screen.keys("Return")
        session.check(wait_for(lambda: not screen.windows(BOX_CAPTION)) is True, f"{what}: OK closes the only box")
    if held_through_box:
        again = wait_for(lambda: screen.window(BOX_CAPTION), timeout=1.0)
        session.check(again is None, f"{what}: after the box, nothing repeats while it is still held")
        release()


def panel_draws_after(session, view, panel, x2, angles):
    """Sets X2 by typing the keys x2, clicks Start and checks that the view shows the renderer's
    picture at one of the horizontal angles; returns the angle shown, or None."""
    screen = session.screen
    screen.focus(panel.wid)
    set_text(screen, panel, EDIT_X2.centre(), *x2)
    panel.click(START_BUTTON.centre())
    x2_text = "".join({"minus": "-", "period": "."}.get(key, key) for key in x2)
    pictures = {angle: session.rendered("--x2", x2_text, "--alfa", str(angle)) for angle in angles}
    angle = wait_for(lambda: next((a for a, picture in pictures.items() if session.shown(view) == picture), None),
                     session.timeout)
    session.check(angle is not None, f"then Start draws the renderer's picture at a horizontal angle of {angles} ({angle})")
    return angle


def faults_while_held(session, view, panel, seconds):
    """A fault at every step of a held arrow or key opens one error box, steps the angle at most
    once, and leaves the panel working; the arrow first, then the Up key."""
    screen = session.screen
    holds = (  # what is held, how it is pressed and released, whether it stays held while the box is closed
        ("the up arrow held", lambda: panel.press(up_arrow(SPIN_ALFA)), screen.release, True),
        ("the Up key held", lambda: (panel.click(spin_text(SPIN_ALFA)), screen.xdotool("keydown", "Up")),
         lambda: screen.xdotool("keyup", "Up"), False),
    )
    angle = 30
    for (what, press, release, held_through_box), x2 in zip(holds, ("2", "4")):  # each picture differs from the last
        hold_under_fault(session, panel, what, press, release, held_through_box, seconds)
        angle = panel_draws_after(session, view, panel, (x2,), (angle, angle + 5))
        if angle is None:
            break


# How dragging turns the view: each angle changes by the pointer's offset from the press, in
# pixels, divided by 2 and rounded toward zero, with these signs (horizontal, vertical).
TURN_SIGNS = (-1, 1)


def turned(start, offset):
    """Returns the angles (horizontal, vertical) after a drag by offset from start, as the view's rule says."""
    def step(d, sign):
        return sign * int(d / 2)
    alfa = (start[0] + step(offset[0], TURN_SIGNS[0]) - 1) % 360 + 1
    beta = min(max(start[1] + step(offset[1], TURN_SIGNS[1]), 1), 179)
    return alfa, beta


def edit_text(screen, panel, place, session_timeout=10):
    """Returns the text of the panel's edit at place, as a user copies it (Home, Shift+End, Ctrl+C)."""
    screen.focus(panel.wid)
    panel.click(place)
    screen.set_clipboard("\x01")
    screen.keys("End", "shift+Home", "ctrl+c")
    return wait_for(lambda: (text := screen.clipboard()) is not None and text != "\x01" and text, session_timeout)


def world_window(screen, panel):
    """Returns the texts of X1, X2 and Y1 as the panel shows them."""
    return tuple(edit_text(screen, panel, place.centre()) for place in (EDIT_X1, EDIT_X2, EDIT_Y1))


def marker_centres(pixels, colour, width=VISIBLE_IMAGE.width, size=5):
    """Returns the bitmap places of the centres of the size x size squares of colour in a picture
    (R, G, B bytes of the visible image, which begins at the bitmap's pixel (0, 0))."""
    colour, hits, at = bytes(colour), set(), pixels.find(bytes(colour))
    while at >= 0:
        if at % 3 == 0:
            hits.add((at // 3 % width, at // 3 // width))
        at = pixels.find(colour, at + 1)
    return sorted((c + size // 2, r + size // 2) for c, r in hits
                  if (c - 1, r) not in hits and (c, r - 1) not in hits
                  and all((c + i, r + j) in hits for i in range(size) for j in range(size)))


def open_menu(session, view, point, tries=3):
    """Right-clicks the view at a client point; returns the menu's window once it shows, or None.
    A press that comes while the toolkit still closes the menu before it is taken for closing that
    one (seen under Qt right after a choice), so a click that opened nothing is given again."""
    screen = session.screen
    for _ in range(tries):
        before = screen.top_windows()
        view.right_click(point)
        menu = screen.new_window(before, session.timeout)
        if menu is not None:
            return menu
    return None


def choose_from_menu(session, view, point, keys, what):
    """Opens the view's menu at point and picks an item with keys (Down, Up, Return); checks that it closes."""
    screen = session.screen
    menu = open_menu(session, view, point)
    if not session.check(menu is not None, f"a right click on the view opens its menu ({what})"):
        return False
    screen.keys(*keys)
    return session.check(wait_for(lambda: not screen.viewable(menu), session.timeout) is True, f"the menu closes: {what}")


def gestures(session, view, panel, screenshot=lambda name: None):
    """The view as a user turns it, zooms it, shows its net, drags a point and undoes that; each
    picture compared with the renderer's for the state the panel then shows."""
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the renderer's picture")
    # Turn: a drag by (+40, +22) from the middle.
    press, offset = image_point(250, 250), (40, 22)
    alfa, beta = turned((30, 20), offset)
    screen.focus(view.wid)
    view.drag(press, (press[0] + 15, press[1] + 5), (press[0] + offset[0], press[1] + offset[1]))
    angles = ("--alfa", str(alfa), "--beta", str(beta))
    session.view_shows(view, rendered(*angles), f"dragging the picture by {offset} turns it to {alfa}/{beta}")
    screen.release()
    # Zoom: one notch away from the user, over the bitmap's pixel (150, 300): that world point stays put.
    place = (150, 300)
    before = world_window(screen, panel)
    screen.focus(view.wid)
    view.wheel(image_point(*place), 1)
    after = wait_for(lambda: (w := world_window(screen, panel)) != before and w, session.timeout)
    if not session.check(bool(after), f"a notch of the wheel changes the world window ({before})"):
        return
    session.check(zoom_kept(before, after, place), f"the wheel zooms by 1.25 about the pointer: {before} -> {after}")
    bounds = ("--x1", after[0], "--x2", after[1], "--y1", after[2])
    session.view_shows(view, rendered(*angles, *bounds), "and the view shows the renderer's picture of that window")
    # The menu's first item shows the control net.
    if choose_from_menu(session, view, image_point(100, 100), ("Down", "Return"), "Show control net"):
        session.view_shows(view, rendered(*angles, *bounds, "--show-net"), "Show control net draws the net")
    # Fit view, the menu's second item, brings the whole net into the picture.
    if choose_from_menu(session, view, image_point(100, 100), ("Down", "Down", "Return"), "Fit view"):
        fitted = wait_for(lambda: (w := world_window(screen, panel)) != after and w, session.timeout)
        if session.check(bool(fitted), f"Fit view changes the world window ({after} -> {fitted})"):
            bounds = ("--x1", fitted[0], "--x2", fitted[1], "--y1", fitted[2])
    net_picture = rendered(*angles, *bounds, "--show-net")
    session.view_shows(view, net_picture, "the view shows the renderer's picture of the whole net")
    screenshot("net-shown.png")
    drag_a_point(session, view, net_picture, screenshot)


def drag_a_point(session, view, net_picture, screenshot):
    """Drags a shared point of the net by (30, -24) and checks that its marker follows; Ctrl+Z puts it back."""
    screen = session.screen
    centres = marker_centres(session.shown(view), NET_SHARED)
    if not session.check(bool(centres), f"the net shows its shared points ({len(centres)})"):
        return
    point = centres[len(centres) // 2]
    target = (point[0] + 30, point[1] - 24)
    screen.focus(view.wid)
    view.drag(image_point(*point), image_point(point[0] + 12, point[1] - 10), image_point(*target))
    moved = wait_for(lambda: any(abs(c[0] - target[0]) <= 1 and abs(c[1] - target[1]) <= 1
                                 for c in marker_centres(session.shown(view), NET_SHARED)), session.timeout)
    session.check(bool(moved), f"dragging the point at {point} moves its marker under the pointer at {target}")
    screen.release()
    screenshot("point-dragged.png")
    session.check(session.shown(view) != net_picture, "the patches are drawn from the moved net")
    screen.keys("ctrl+z")
    session.view_shows(view, net_picture, "Ctrl+Z puts the point back: the renderer's picture with the net")


def zoom_kept(before, after, place, factor=1.25):
    """Returns whether the world window after a zoom by 1/factor keeps the world point under place."""
    (x1, x2, y1), (u1, u2, v1) = (map(float, before), map(float, after))
    width, height = VISIBLE_IMAGE.width + 1, VISIBLE_IMAGE.height + 1
    y2, v2 = y1 + height * (x2 - x1) / width, v1 + height * (u2 - u1) / width

    def world(a1, a2, b1, b2):
        return a1 + place[0] * (a2 - a1) / width, b2 - place[1] * (b2 - b1) / height
    old, new = world(x1, x2, y1, y2), world(u1, u2, v1, v2)
    close = all(abs(p - q) <= 1e-9 * (abs(x2 - x1) + 1) for p, q in zip(old, new))
    return close and abs((u2 - u1) * factor - (x2 - x1)) <= 1e-9 * abs(x2 - x1)


def panel_from_menu(session, view, panel):
    """Closing the panel hides it; the view's menu item "Control panel" shows it again."""
    screen = session.screen
    screen.close_window(panel.wid)
    session.check(wait_for(lambda: not screen.viewable(panel.wid), session.timeout) is True, "closing the panel hides it")
    screen.focus(view.wid)
    if choose_from_menu(session, view, image_point(200, 200), ("Up", "Up", "Return"), "Control panel"):
        session.check(wait_for(lambda: screen.viewable(panel.wid), session.timeout) is True,
                      "the menu's Control panel shows the panel again")


def green_pixels(pixels, colour=(0, 160, 0)):
    """Returns the bitmap pixels of the visible picture (R, G, B bytes) in the seam's green."""
    width = VISIBLE_IMAGE.width
    return [(i // 3 % width, i // 3 // width) for i in range(0, len(pixels), 3) if tuple(pixels[i:i + 3]) == colour]


def choose_a_seam(session, view, panel, screenshot=lambda name: None):
    """The continuity lab's seam chosen as a user chooses it: "Show seam" from the view's menu, a
    click beside the green boundary (the renderer's --seam-at picture: the seam 3 pixels wide),
    and a click on it again, which lets it go."""
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the renderer's picture")
    if not choose_from_menu(session, view, image_point(60, 60), menu_keys("Show seam"), "Show seam"):
        return
    shown = rendered("--show-seam")
    session.view_shows(view, shown, "Show seam draws the seam and its combs")
    greens = green_pixels(session.shown(view))
    if not session.check(bool(greens), f"the seam is drawn in green ({len(greens)} pixels)"):
        return
    x, y = greens[len(greens) // 2]
    screen.focus(view.wid)
    view.click(image_point(x + 2, y))  # within 5 pixels of the boundary
    session.view_shows(view, rendered("--show-seam", "--seam-at", "1,1,rows"),
                       f"a click beside the seam at ({x + 2}, {y}) chooses it: 3 pixels wide")
    screenshot("lab-seam-chosen.png")
    view.click(image_point(x, y))
    session.view_shows(view, shown, "a click on the chosen seam lets it go")


# The continuity lab's window (src/Interaction/ContinuityLabForm.cpp): its rows, 28 pixels apart
# below an 8-pixel margin: the seam's words, the five sliders (170 pixels wide, 58 from the left),
# Join again, the verdict.
LAB_ROW, LAB_MARGIN = 28, 8
LAB_JOIN_AGAIN = (LAB_MARGIN + 45, LAB_MARGIN + 6 * LAB_ROW + 12)
# Each slider in turn: a key that takes it to an end (pressed again, it changes nothing), the
# setting that gives, then the arrow or page keys that move it on and the setting they give
# (--break's words): Gap to 1, two positions down (0.02 a position); Kink to -30 degrees, five up
# (0.6 degrees a position); Speed to 4; Bend to -1, five up; Drift to 1, a page (ten positions) down.
LAB_SLIDER_STEPS = (("End", "gap=1", ("Left", "Left"), "gap=0.96"),
                    ("Home", "kink=-30", ("Right",) * 5, "kink=-27"),
                    ("End", "speed=4", (), "speed=4"),
                    ("Home", "bend=-1", ("Right",) * 5, "bend=-0.9"),
                    ("End", "drift=1", ("Next",), "drift=0.8"))


def lab_slider_centre(n):
    """Returns the client point of the n-th slider's thumb at rest (position 50: the middle)."""
    return (LAB_MARGIN + 50 + 170 // 2, LAB_MARGIN + (n + 1) * LAB_ROW + 12)


def open_lab(session, view):
    """Opens the "Continuity lab" window from the view's Continuity submenu; returns its window, or None."""
    screen = session.screen
    screen.focus(view.wid)
    keys = menu_keys("Continuity")[:-1] + ("Right", "Return")
    if not choose_from_menu(session, view, image_point(60, 60), keys, "Continuity lab"):
        return None
    lab = wait_for(lambda: screen.window("Continuity lab"), session.timeout)
    session.check(lab is not None, "the Continuity lab window opens")
    return lab


def key_until_shown(session, view, key, expected, tries=10):
    """Presses key (one that, pressed again, changes nothing) until the view shows expected; returns
    whether it came. Wine activates a window a little after the click into it: keys before are lost."""
    for _ in range(tries):
        session.screen.keys(key)
        if wait_for(lambda: session.shown(view) == expected, 2.0):
            return True
    return False


def lab_sliders(session, view, screenshot=lambda name: None):
    """The continuity lab as a user works it, with the seams shown: each slider clicked on its
    thumb (which moves nothing) and moved by its keys, the view then the renderer's --break
    picture of every setting so far; Join again; Undo, which brings the whole break back, and
    again, which takes back the last slider's run only; Redo, twice."""
    screen, rendered = session.screen, session.rendered
    lab = open_lab(session, view)
    if lab is None:
        return
    window = Client(screen, lab)
    settings = []
    for n, (end, at_end, keys, moved) in enumerate(LAB_SLIDER_STEPS):
        name = moved.split("=")[0]
        window.click(lab_slider_centre(n))
        screen.focus(lab)
        reached = key_until_shown(session, view, end, rendered("--show-seam", "--break", ",".join(settings + [at_end])))
        session.check(reached, f"{end} takes the lab's {name} slider to its end: --break {','.join(settings + [at_end])}")
        if keys:
            screen.keys(*keys)
        settings.append(moved)
        session.view_shows(view, rendered("--show-seam", "--break", ",".join(settings)),
                           f"then {' '.join(keys) or 'nothing'}: --break {','.join(settings)}")
    screenshot("lab-window-all.png")
    joined = rendered("--show-seam")
    window.click(LAB_JOIN_AGAIN)
    session.view_shows(view, joined, "Join again draws the B-spline join")
    # From the top: nothing above Undo is ever disabled (Qt's menus pass over a disabled item,
    # Windows' do not), and Undo, above Redo, is enabled whenever Redo is chosen here.
    undo = ("Down",) * (VIEW_MENU.index("Undo") + 1) + ("Return",)
    redo = ("Down",) * (VIEW_MENU.index("Redo") + 1) + ("Return",)
    for keys, shown, what in ((undo, settings, "Undo after Join again brings the whole break back"),
                              (undo, settings[:-1], "Undo again takes back the last slider's run only"),
                              (redo, settings, "Redo brings it again")):
        if choose_from_menu(session, view, image_point(5, 5), keys, what):
            session.view_shows(view, rendered("--show-seam", "--break", ",".join(shown)), what)
    screenshot("lab-undone-redone.png")
    if choose_from_menu(session, view, image_point(5, 5), redo, "Redo"):
        session.view_shows(view, joined, "Redo again: joined")


def report_row_chooses(session, view, screenshot=lambda name: None):
    """A click on a row of the seam report chooses that seam in the view, as a click on the seam
    does: the design net's report has one seam, which every row of its section names."""
    screen, rendered = session.screen, session.rendered
    screen.focus(view.wid)
    if not choose_from_menu(session, view, image_point(200, 200), menu_keys("Seam report"), "Seam report"):
        return
    report = wait_for(lambda: screen.window("Seam report"), session.timeout)
    if not session.check(report is not None, "the menu's Seam report opens it"):
        return
    Client(screen, report).click((60, 8 + 9 * 15))  # the 10th line, a row of the seam's figures
    session.view_shows(view, rendered("--show-seam", "--seam-at", "1,1,rows"),
                       "a click on a row of the seam report chooses its seam")
    screenshot("lab-report-row-chosen.png")
    screen.close_window(report)


# The menu sampler (tests/menus/menu_sampler.cpp): its window's caption at the start and after each
# choice, which names the item chosen and every item checked then.
SAMPLER_CAPTION = "Menu sampler"


def sampler_says(chosen, checked):
    """Returns the sampler's caption once the item chosen was taken, with the items then checked."""
    return f"{SAMPLER_CAPTION}: {chosen}; checked: {', '.join(checked)}"


def menu_sampler(session, sampler, screenshot, shot_name):
    """The sampler's menu driven as a user would, by keys and by the mouse: a radio item and a check
    item in a submenu and in a submenu of it, a submenu closed with Left, the menu dismissed with
    Escape; each choice checked in the caption. sampler is the window's Client; the menu open with
    its submenu showing is kept as the screenshot shot_name."""
    screen, check, timeout = session.screen, session.check, session.timeout

    def caption_becomes(expected, what):
        shown = wait_for(lambda: screen.caption(sampler.wid) == expected, timeout)
        return check(shown is True, f"{what}: the caption says {expected!r} ({screen.caption(sampler.wid)!r})")

    def open_by_click():
        menu = open_menu(session, sampler, (60, 60))
        check(menu is not None, "a right click opens the menu")
        return menu

    def open_by_keys():
        screen.focus(sampler.wid)
        before = screen.top_windows()
        screen.keys("shift+F10")
        menu = screen.new_window(before, timeout)
        check(menu is not None, "Shift+F10 opens the menu")
        return menu

    def open_submenu(keys, what):
        """Types keys (the last one opens a submenu); returns the submenu's window once it shows."""
        before = screen.top_windows()
        if keys:
            screen.keys(*keys)
        submenu = screen.new_window(before, timeout)
        check(submenu is not None, f"{what} opens the submenu")
        return submenu

    def all_closed(menus, what):
        closed = wait_for(lambda: not any(screen.viewable(m) for m in menus if m is not None), timeout)
        return check(closed is True, f"{what}: the menus close")

    # Keys: Down to Surface, Right opens it at its first item, Down to Shaded, Return.
    menu = open_by_click()
    if menu is None:
        return
    submenu = open_submenu(["Down", "Right"], "Right on Surface")
    screenshot(shot_name)
    screen.keys("Down", "Return")
    all_closed([menu, submenu], "Return on Shaded")
    caption_becomes(sampler_says("Shaded", ["Shaded", "Left"]), "the radio item Shaded, chosen by keys, unchecks Wireframe")

    # The mouse: a click on Surface opens it, a click on its first item chooses Wireframe.
    menu = open_by_click()
    if menu is None:
        return
    before = screen.top_windows()
    place = screen.place(menu)
    screen.click((place.left + 30, place.top + 11))
    submenu = screen.new_window(before, timeout)
    if check(submenu is not None, "a click on Surface opens the submenu"):
        place = screen.place(submenu)
        screen.click((place.left + 30, place.top + 11))
    all_closed([menu, submenu], "a click on Wireframe")
    caption_becomes(sampler_says("Wireframe", ["Wireframe", "Left"]), "Wireframe, clicked, is the one checked again")

    # Shift+F10, then a submenu of the submenu: Surface, Wireframe, Shaded, (the separator passed
    # over) Mesh lines, Lit from; Right opens it at Left, Down to Right, Return.
    menu = open_by_keys()
    if menu is None:
        return
    submenu = open_submenu(["Down", "Right"], "Right on Surface")
    inner = open_submenu(["Down", "Down", "Down", "Right"], "Right on Lit from")
    screen.keys("Down", "Return")
    all_closed([menu, submenu, inner], "Return on Right")
    caption_becomes(sampler_says("Right", ["Wireframe", "Right"]), "the radio item Right in the inner submenu")

    # Left closes the submenu only; the keys then go on in the menu: Down to Show net, Return.
    menu = open_by_keys()
    if menu is None:
        return
    submenu = open_submenu(["Down", "Right"], "Right on Surface")
    screen.keys("Left")
    check(wait_for(lambda: not screen.viewable(submenu), timeout) is True and screen.viewable(menu),
          "Left closes the submenu, the menu stays")
    screen.keys("Down", "Return")
    all_closed([menu], "Return on Show net")
    caption_becomes(sampler_says("Show net", ["Wireframe", "Right", "Show net"]), "the check item Show net checks")

    # Escape closes the menu without a choice.
    menu = open_by_click()
    if menu is None:
        return
    before = screen.caption(sampler.wid)
    screen.keys("Escape")
    all_closed([menu], "Escape")
    check(screen.caption(sampler.wid) == before, "Escape chooses nothing")


def windows_close_on_escape(session, view):
    """Mouse and keys and the seam report close on Escape; the report opens beside the view,
    not over it."""
    screen = session.screen
    screen.focus(view.wid)
    help_window = None
    if choose_from_menu(session, view, image_point(200, 200), menu_keys("Mouse and keys"), "Mouse and keys"):
        help_window = wait_for(lambda: screen.window("Mouse and keys"), session.timeout)
    if session.check(help_window is not None, "the menu's Mouse and keys opens it"):
        screen.focus(help_window)
        screen.keys("Escape")
        session.check(wait_for(lambda: not screen.viewable(help_window), session.timeout) is True,
                      "Escape closes Mouse and keys")
    screen.focus(view.wid)
    if not choose_from_menu(session, view, image_point(200, 200), menu_keys("Seam report"), "Seam report"):
        return
    report = wait_for(lambda: screen.window("Seam report"), session.timeout)
    if not session.check(report is not None, "the menu's Seam report opens it"):
        return
    shown, beside = screen.place(report), screen.place(view.wid)
    apart = (shown.left >= beside.left + beside.width or shown.top >= beside.top + beside.height or
             shown.left + shown.width <= beside.left)
    session.check(apart, f"the seam report opens beside the view, not over it ({shown} beside {beside})")
    screen.focus(report)
    screen.keys("Escape")
    session.check(wait_for(lambda: not screen.viewable(report), session.timeout) is True, "Escape closes the seam report")


# The modes of the view's "Surface" submenu, top to bottom, as --shade names them.
SURFACE_MODES = ("wireframe", "hidden", "shaded", "zebra", "isophotes", "gauss", "mean", "maxcurv")


def surface_keys(mode):
    """Returns the keys that choose mode in the view's open menu: up from the bottom to "Surface"
    (the items below it are never greyed), Right opens it at its first item, then down to mode."""
    up = ("Up",) * (len(VIEW_MENU) - VIEW_MENU.index("Surface"))
    return up + ("Right",) + ("Down",) * SURFACE_MODES.index(mode) + ("Return",)


# The items of the "Surface" submenu below its modes (past a separator), top to bottom.
SURFACE_ITEMS = ("Fewer stripes", "More stripes", "Stripes follow the model", "Show isolines", "Lock colour range")


def surface_item_keys(item):
    """Returns the keys that choose a setting of the "Surface" submenu in the view's open menu, in
    Zebra or Isophotes with 3 to 63 stripes, where none of its items is greyed."""
    return surface_keys("wireframe")[:-1] + ("Down",) * (len(SURFACE_MODES) + SURFACE_ITEMS.index(item)) + ("Return",)


def surface_last_item_keys():
    """Returns the keys that choose the submenu's last item, "Lock colour range", in any mode: Up
    from its first item goes round to its last, past the items greyed in that mode."""
    return surface_keys("wireframe")[:-1] + ("Up", "Return")


def range_of(rendered, *options):
    """Returns the colour range the renderer finds for a curvature picture of these options: the
    number 1, 2 or 5 x 10^k whose --range draws the same picture, or None."""
    found = rendered(*options)
    for k in range(-9, 5):
        for m in (1, 2, 5):
            r = f"{m}e{k}"
            if rendered(*options, "--range", r) == found:
                return r
    return None


def surface_settings_by_menu(session, view, panel, net=(), screenshot=lambda name: None):
    """Every mode and every setting of the "Surface" submenu chosen from the view's menu, as a user
    chooses them, on the net the view shows (net: the renderer's options for it; none: Start draws
    the design net); each picture compared with the renderer's for the same state: the stripes
    one more and one fewer, following the model after a turn, the isolines shown, a curvature
    range locked while the view turns back and let go again."""
    screen, rendered = session.screen, session.rendered
    if not net:
        screen.focus(panel.wid)
        panel.click(START_BUTTON.centre())
    x1, x2, y1 = world_window(screen, panel)
    state = [*net, "--x1", x1, "--x2", x2, "--y1", y1]
    name = "example" if net else "design"
    session.view_shows(view, rendered(*state), f"{name}: the view shows the wireframe")

    def settled(what, *options):
        """Waits until the view shows the renderer's picture of the world window the panel shows
        (a turn of a net from a file moves it); returns that state."""
        def same():
            x1, x2, y1 = world_window(screen, panel)
            now = [*net, "--x1", x1, "--x2", x2, "--y1", y1]
            return now if session.shown(view) == rendered(*now, *options) else None
        now = wait_for(same, session.timeout)
        session.check(now is not None, f"{name}: {what}")
        return now or state

    def chosen(keys, what, *options):
        screen.focus(view.wid)
        if not choose_from_menu(session, view, image_point(100, 100), keys, f"{name}: {what}"):
            return False
        return session.view_shows(view, rendered(*state, *options), f"{name}: {what} draws the renderer's picture")

    for mode in SURFACE_MODES[1:] + SURFACE_MODES[:1]:
        if chosen(surface_keys(mode), f"Surface, then {mode}", *(("--shade", mode) if mode != "wireframe" else ())):
            screenshot(f"menu-{name}-{mode}.png")
    zebra = ["--shade", "zebra"]
    chosen(surface_keys("zebra"), "Surface, then zebra", *zebra)
    chosen(surface_item_keys("More stripes"), "More stripes", *zebra, "--stripes", "13")
    chosen(surface_item_keys("Fewer stripes"), "Fewer stripes", *zebra)
    # Turned by a drag, the view's stripes differ from the model's.
    press, offset = image_point(250, 250), (40, 22)
    alfa, beta = turned((30, 20), offset)
    screen.focus(view.wid)
    view.drag(press, (press[0] + 15, press[1] + 5), (press[0] + offset[0], press[1] + offset[1]))
    screen.release()
    angles = ["--alfa", str(alfa), "--beta", str(beta)]
    state = settled(f"a drag turns the zebra picture to {alfa}/{beta}", *zebra, *angles)
    follow = ["--stripes-follow", "model"]
    session.check(rendered(*state, *zebra, *angles) != rendered(*state, *zebra, *angles, *follow),
                  f"{name}: turned, the model's stripes are not the view's")
    chosen(surface_item_keys("Stripes follow the model"), "Stripes follow the model", *zebra, *angles, *follow)
    if chosen(surface_item_keys("Show isolines"), "Show isolines", *zebra, *angles, *follow, "--isolines"):
        screenshot(f"menu-{name}-zebra-isolines.png")
    shown = [*angles, *follow, "--isolines"]
    gauss = ["--shade", "gauss"]
    chosen(surface_keys("gauss"), "Surface, then gauss", *gauss, *shown)
    # The range found at these angles, locked, stays while a drag turns the view back.
    locked = range_of(rendered, *state, *gauss, *shown)
    if not session.check(locked is not None, f"{name}: the renderer's range of the turned gauss picture is found"):
        return
    chosen(surface_last_item_keys(), f"Lock colour range ({locked})", *gauss, *shown, "--range", locked)
    screen.focus(view.wid)
    back = image_point(250, 250)
    view.drag(back, (back[0] - 15, back[1] - 5), (back[0] - offset[0], back[1] - offset[1]))
    screen.release()
    alfa, beta = turned((alfa, beta), (-offset[0], -offset[1]))
    angles = ["--alfa", str(alfa), "--beta", str(beta)]
    shown = [*angles, *follow, "--isolines"]
    state = settled(f"turned back to {alfa}/{beta}, gauss keeps the locked range {locked}", *gauss, *shown, "--range", locked)
    screenshot(f"menu-{name}-gauss-locked.png")
    # The largest curvature, in other units, drawn in the locked range: not the range it would find.
    largest = ["--shade", "maxcurv"]
    session.check(rendered(*state, *largest, *shown, "--range", locked) != rendered(*state, *largest, *shown),
                  f"{name}: the largest curvature's own range is not {locked}")
    chosen(surface_keys("maxcurv"), "Surface, then maxcurv, in the locked range", *largest, *shown, "--range", locked)
    chosen(surface_last_item_keys(), "Lock colour range again: let go", *largest, *shown)
    chosen(surface_keys("wireframe"), "Surface, then wireframe", *angles)


def surface_by_menu(session, view, panel, screenshot=lambda name: None):
    """The view's surface chosen from its menu's "Surface" submenu, as a user chooses it; each
    picture compared with the renderer's for the same state."""
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the wireframe")
    for mode in ("zebra", "gauss", "hidden"):
        screen.focus(view.wid)
        if choose_from_menu(session, view, image_point(100, 100), surface_keys(mode), f"Surface, then {mode}"):
            if session.view_shows(view, rendered("--shade", mode), f"the menu's Surface draws {mode}"):
                screenshot(f"menu-surface-{mode}.png")
    screen.focus(view.wid)
    choose_from_menu(session, view, image_point(100, 100), surface_keys("wireframe"), "Surface, then wireframe")
    session.view_shows(view, rendered(), "and Wireframe the wireframe again, bit for bit")


def view_group_keys(caption):
    """Returns the keys that choose caption: from the top for the view's group (Qt's keys pass over
    the disabled Undo and Redo below it, Win32's stop on them), else from below."""
    index = VIEW_MENU.index(caption)
    return ("Down",) * (index + 1) + ("Return",) if index < VIEW_MENU.index("Undo") else menu_keys(caption)


def legend_and_axes(session, view, panel, screenshot=lambda name: None):
    """"Legend" and "Show axes" turned on from the view's menu, as a user turns them on, in the
    wireframe with the seam and in a shading mode; each picture the renderer's for the same state;
    both turned off again give the picture without them."""
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the wireframe")
    steps = (("Legend", ("--legend",), "Legend draws the legend in the upper right corner"),
             ("Show axes", ("--legend", "--axes"), "Show axes draws the triad and the u, v arrows"),
             ("Show seam", ("--legend", "--axes", "--show-seam"), "the legend gets the seam's rows"))
    for caption, options, what in steps:
        screen.focus(view.wid)
        if choose_from_menu(session, view, image_point(100, 100), view_group_keys(caption), caption):
            session.view_shows(view, rendered(*options), what)
    screenshot("legend-axes-seam.png")
    screen.focus(view.wid)
    if choose_from_menu(session, view, image_point(100, 100), surface_keys("shaded"), "Surface, then shaded"):
        if session.view_shows(view, rendered("--legend", "--axes", "--show-seam", "--shade", "shaded"),
                              "in the shaded mode the legend shows the shaded colours"):
            screenshot("legend-axes-shaded.png")
    screen.focus(view.wid)
    choose_from_menu(session, view, image_point(100, 100), surface_keys("wireframe"), "Surface, then wireframe")
    for caption in ("Show seam", "Show axes", "Legend"):
        screen.focus(view.wid)
        choose_from_menu(session, view, image_point(100, 100), view_group_keys(caption), caption)
    session.view_shows(view, rendered(), "all three off again: the wireframe as before, bit for bit")


def surface_modes(session, view, panel, screenshot=lambda name: None):
    """The view's surface chosen by the typed keys 1 to 8, [ and ]; each picture compared with the
    renderer's for the same state."""
    screen, rendered = session.screen, session.rendered
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, rendered(), "Start draws the wireframe")
    # A user clicks the picture before typing (a click without a move leaves the view as it is);
    # Wine activates a window only on a click into it, and a little later: keys before that are
    # lost, so the first key, which does the same however often, is typed until it is taken.
    view.click(image_point(5, 5))
    screen.focus(view.wid)
    zebra = rendered("--shade", "zebra")
    for _ in range(10):
        screen.keys("4")
        if wait_for(lambda: session.shown(view) == zebra, 2):
            break
    for key, mode in (("4", "zebra"), ("2", "hidden"), ("3", "shaded"), ("5", "isophotes"), ("6", "gauss"),
                      ("7", "mean"), ("8", "maxcurv")):
        screen.keys(key)
        if session.view_shows(view, rendered("--shade", mode), f"the key {key} draws {mode}"):
            screenshot(f"surface-{mode}.png")
    screen.keys("4", "bracketright", "bracketright")
    session.view_shows(view, rendered("--shade", "zebra", "--stripes", "14"), "4 and ] twice: zebra with 14 stripes")
    screen.keys("bracketleft")
    session.view_shows(view, rendered("--shade", "zebra", "--stripes", "13"), "[: one stripe fewer")
    screen.keys("1")
    session.view_shows(view, rendered(), "1 brings back the wireframe, bit for bit")


def rendered_at_size(session, width, height, *options):
    """Returns the part of the renderer's width x height picture that a view of that client size
    shows (all but the last column and row, as VISIBLE_IMAGE of the design picture), as R, G, B bytes."""
    picture = os.path.join(session.work, "render.png")
    run([session.renderer, "--size", f"{width}x{height}", *options, "-o", picture])
    return run(["convert", picture, "-crop", f"{width - 1}x{height - 1}+0+0", "+repage", "-depth", "8", "rgb:-"])


def scale_and_middle(bounds, width, height):
    """Returns the picture plane's length a pixel and the middle (x, y) of the window that
    bounds (X1, X2, Y1 texts) give a width x height picture, its top bound derived as a drawing does."""
    x1, x2, y1 = map(float, bounds)
    y2 = (x2 - x1) * height / width + y1
    return (x2 - x1) / width, ((x1 + x2) / 2, (y1 + y2) / 2)


def picture_follows_window(session, view, panel, resize, sizes, screenshot=lambda name: None):
    """"Picture follows the window" from the view's menu, then the view resized by the user:
    resize(width, height) does it as the window system lets a user and returns the client size
    reached. At each size the view shows the renderer's --size picture of the bounds the panel
    then shows, at the design scale and middle; back at 500 x 505 today's picture and bounds."""
    screen, check = session.screen, session.check
    screen.focus(panel.wid)
    panel.click(START_BUTTON.centre())
    session.view_shows(view, session.rendered(), "Start draws the renderer's picture")
    # From the top: Undo and Redo below it are passed over while there is nothing to undo.
    keys = ("Down",) * (VIEW_MENU.index("Picture follows") + 1) + ("Return",)
    if not choose_from_menu(session, view, image_point(60, 60), keys, "Picture follows the window"):
        return
    design_scale, design_middle = scale_and_middle(("-3", "3", "-2"), 500, 505)
    bounds = ("-3", "3", "-2")
    for wanted in sizes:
        width, height = resize(*wanted)
        if not check((width, height) != (0, 0), f"the view is resized to {width} x {height} (asked {wanted})"):
            return
        if (width, height) == (500, 505):
            shown = wait_for(lambda: world_window(screen, panel) == ("-3", "3", "-2"), session.timeout)
            check(shown is True, "back at 500 x 505 the panel shows the design bounds again")
            session.view_shows(view, session.rendered(), "and the view shows today's picture, bit for bit")
            bounds = ("-3", "3", "-2")
            continue
        before = bounds
        bounds = wait_for(lambda: (w := world_window(screen, panel)) != before and w, session.timeout)
        if not check(bool(bounds), f"at {width} x {height} the panel's bounds follow ({before} -> {bounds})"):
            return
        scale, middle = scale_and_middle(bounds, width, height)
        check(abs(scale - design_scale) <= 1e-12 and all(abs(a - b) <= 1e-9 for a, b in zip(middle, design_middle)),
              f"the scale ({scale}) and the middle ({middle}) stay")
        expected = rendered_at_size(session, width, height, "--x1", bounds[0], "--x2", bounds[1], "--y1", bounds[2])
        picture = Rect(1, 1, width - 1, height - 1)
        last = [b""]

        def same():
            last[0] = screen.rgb(picture.at(view.origin))
            return last[0] == expected
        check(wait_for(same, session.timeout) is True,
              f"at {width} x {height} the view shows patchjoin-render --size {width}x{height} of those bounds "
              f"(differing pixels: {differing_pixels(last[0], expected)})")
        screenshot(f"follows-{width}x{height}.png")
