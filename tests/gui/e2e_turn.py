"""The steps a user takes with a net from a file, shared by the Linux program's test
(e2e_turn_test.py) and the Windows program's under Wine (tests/windows/e2e_wine_turn_test.py):
a drag and the arrow keys turn the net about its own middle, which stays within a pixel of its
place (middle_place.py finds it independently); the pointer shows a grab hand over a net point,
the move cross while dragging it and the arrow elsewhere, and moves without a button change
nothing else."""
import os

from e2e_session import choose_from_menu, marker_centres, world_window
from layout import NET_SHARED, image_point
from middle_place import middle_place
from xcursor import XCursor
from xsession import wait_for

# A net of 6 x 7 points far from the world's origin, with a wave: about the origin it would leave
# the picture at the first turn. Each number exactly the real its text names.
NET_FAR = [[(4000 + 60 * r, -2500 + 55 * c, 900 + 12.5 * (((r * 7 + c * 5) % 11) - 5)) for c in range(7)] for r in range(6)]


def far_net_file(work):
    """Writes NET_FAR as a net file; returns its path."""
    path = os.path.join(work, "far.cpt")
    with open(path, "w") as f:
        for row in NET_FAR:
            f.write("; ".join(",".join(repr(v) for v in point) for point in row) + "\n")
    return path


def shows_view(session, view, panel, net, angles, what, before=None):
    """Waits for the picture to change from before (if given) and for the panel's window to be read;
    checks that the view shows the renderer's picture of that state; returns the bounds as numbers."""
    if before is not None:
        session.check(wait_for(lambda: session.shown(view) != before, session.timeout) is True, f"{what}: the picture changes")
    bounds = world_window(session.screen, panel)
    options = ("--net", net, "--alfa", str(angles[0]), "--beta", str(angles[1]),
               "--x1", bounds[0], "--x2", bounds[1], "--y1", bounds[2])
    session.screen.focus(view.wid)
    session.view_shows(view, session.rendered(*options), f"{what}: the renderer's picture of {' '.join(bounds)}")
    return tuple(float(b) for b in bounds)


def middle_kept(session, net, angles0, bounds0, angles1, bounds1, what):
    """Checks that the middle of the net's surface box lies within a pixel of its place before."""
    before = middle_place(session.renderer, net, *angles0, *bounds0)
    after = middle_place(session.renderer, net, *angles1, *bounds1)
    off = max(abs(after[0] - before[0]), abs(after[1] - before[1]))
    session.check(off < 1, f"{what}: the middle stays at ({before[0]:.3f}, {before[1]:.3f}), now "
                           f"({after[0]:.3f}, {after[1]:.3f})")


def turn_about_model(session, view, panel, net, screenshot):
    """The program started with net: fitted at 30/20; a drag to 50/150 and then Left twice keep the
    middle of its surface in place, each picture the renderer's of the panel's state."""
    screen = session.screen
    bounds = shows_view(session, view, panel, net, (30, 20), "started with a net far from the origin")
    screenshot("turn-start.png")
    # A drag left and far down: 30 + 20 = 50, 20 + 130 = 150, the view from beyond the top.
    before = session.shown(view)
    screen.focus(view.wid)
    press = image_point(260, 110)
    view.drag(press, (press[0] - 20, press[1] + 130), (press[0] - 40, press[1] + 260))
    screen.release()
    turned = shows_view(session, view, panel, net, (50, 150), "dragged to 50/150", before)
    middle_kept(session, net, (30, 20), bounds, (50, 150), turned, "the drag to 50/150")
    screenshot("turn-dragged-150.png")
    # The arrow keys: Left twice, 60/150. A user clicks the picture first (a click without a move
    # changes nothing); Wine activates a window only on a click into it, and a little later: a
    # key before that is lost, so the first Left is typed until the picture changes.
    view.click(image_point(5, 5))
    screen.focus(view.wid)
    taken = 0
    for presses in range(1, 6):
        before = session.shown(view)
        screen.keys("Left")
        if wait_for(lambda: session.shown(view) != before, 5):
            taken = presses
            break
    session.check(taken > 0, f"the view takes the Left key (typed {taken or 5} times)")
    before = session.shown(view)
    screen.keys("Left")
    keyed = shows_view(session, view, panel, net, (60, 150), "Left twice", before)
    middle_kept(session, net, (30, 20), bounds, (60, 150), keyed, "Left twice after it")


def pointer_shows_press(session, view, panel, screenshot, display):
    """With the net shown: the pointer over a shared point shows another cursor than over nothing,
    another again while the point is dragged, and the first once away; the moves without a button
    draw nothing and change no edit."""
    screen = session.screen
    with XCursor(display) as cursor:
        blank = image_point(3, 3)  # a corner Fit view leaves empty
        screen.xdotool("mousemove", *map(str, view.point(blank)))
        # The arrow once the program has set it: until a window takes the move, the X server may
        # still show the cursor of the window the pointer was over before (Wine under load).
        arrow = wait_for(lambda: (c := cursor.image()) and c[4] in ("left_ptr", "default", "arrow") and c, session.timeout)
        session.check(bool(arrow), "over the picture: the system's arrow")
        arrow = arrow or cursor.image()
        before = session.shown(view)
        if not choose_from_menu(session, view, image_point(3, 3), ("Down", "Return"), "Show control net"):
            return
        session.check(wait_for(lambda: session.shown(view) != before, session.timeout) is True, "the net is shown")
        centres = marker_centres(session.shown(view), NET_SHARED)
        if not session.check(bool(centres), f"the net shows its shared points ({len(centres)})"):
            return
        shown, window = session.shown(view), world_window(screen, panel)
        point = centres[len(centres) // 2]
        screen.xdotool("mousemove", *map(str, view.point(blank)))
        session.check(wait_for(lambda: cursor.image() == arrow, session.timeout) is True, "over nothing: the arrow")
        screen.xdotool("mousemove", *map(str, view.point(image_point(*point))))
        grab = wait_for(lambda: (c := cursor.image()) != arrow and c, session.timeout)
        session.check(bool(grab), f"over a net point: another cursor ({grab and grab[4]!r} after {arrow and arrow[4]!r})")
        for offset in ((2, -1), (-3, 3), (1, 0)):
            screen.xdotool("mousemove", *map(str, view.point(image_point(point[0] + offset[0], point[1] + offset[1]))))
        session.check(wait_for(lambda: cursor.image() == grab, session.timeout) is True, "within 5 pixels: still the grab")
        screenshot("cursor-grab.png")
        session.check(session.shown(view) == shown, "moves without a button draw nothing")
        session.check(world_window(screen, panel) == window, "and change no edit")
        screen.focus(view.wid)
        screen.xdotool("mousemove", *map(str, view.point(image_point(*point))), "mousedown", "1")
        view_point = view.point(image_point(point[0] + 20, point[1] + 15))
        screen.xdotool("mousemove", *map(str, view_point), "mousemove", *map(str, view_point))
        moving = wait_for(lambda: (c := cursor.image()) not in (arrow, grab, None) and c, session.timeout)
        session.check(bool(moving), f"dragging the point: the move cross ({moving and moving[4]!r})")
        session.check(wait_for(lambda: session.shown(view) != shown, session.timeout) is True, "and the point moves")
        screen.release()
        session.check(wait_for(lambda: cursor.image() == grab, session.timeout) is True,
                      "released over the moved point: the grab again")
        screen.xdotool("mousemove", *map(str, view.point(blank)))
        session.check(wait_for(lambda: cursor.image() == arrow, session.timeout) is True, "away from the net: the arrow")
