"""What patchjoin's windows are called and where their parts are, for the tests that
drive the real program: the Linux program under Xvfb and the Windows program under
Wine alike. Places inside a window are relative to its client area, so that a test
adds the client origin it reads from the screen (Wine puts an invisible frame
around the client area, Qt without a window manager none)."""
from typing import NamedTuple

VIEW_CAPTION = "Orthographical Axonometry of Parametric Surface"
PANEL_CAPTION = "Quillmere - Control Panel"
BOX_CAPTION = "Patchjoin"  # the error box: the program file's name

WHITE = (255, 255, 255)
BLUE = (0, 0, 200)  # the first patch
RED = (200, 0, 0)   # the second patch


class Rect(NamedTuple):
    left: int
    top: int
    width: int
    height: int

    def centre(self):
        """Returns the middle of the rectangle, rounded down."""
        return (self.left + self.width // 2, self.top + self.height // 2)

    def at(self, origin):
        """Returns the rectangle moved by origin (a client origin on the screen)."""
        return Rect(self.left + origin[0], self.top + origin[1], self.width, self.height)


# The windows' places on the screen: the view's left and top edge and its client size,
# the panel's left and top edge and its outer size (frame included where there is one).
VIEW_PLACE = (350, 90)
VIEW_CLIENT = (500, 505)
PANEL_PLACE = (42, 85)
PANEL_OUTER = (306, 140)

# The part of the 500 x 505 picture that the view shows: the image sits one pixel in
# from the client's corner, behind the panel's bevel, and its last column and row lie
# beyond the panel's edge. Its pixels are the bitmap's columns 0..498 and rows 0..503.
VISIBLE_IMAGE = Rect(1, 1, 499, 504)

# The panel's controls in its client area.
START_BUTTON = Rect(197, 85, 39, 20)
EXIT_BUTTON = Rect(242, 85, 40, 20)
EDIT_X1 = Rect(193, 33, 40, 21)
EDIT_X2 = Rect(239, 33, 39, 21)
EDIT_Y1 = Rect(193, 59, 40, 21)
EDIT_Y2 = Rect(239, 59, 39, 21)
SPIN_ALFA = Rect(104, 32, 49, 22)
SPIN_BETA = Rect(104, 56, 49, 22)


def spin_text(spin):
    """Returns a point in a spin edit's text, clear of its arrows."""
    return (spin.left + 15, spin.top + spin.height // 2)


def up_arrow(spin):
    """Returns the middle of a spin edit's up arrow (the upper half of its right end)."""
    return (spin.left + spin.width - 7, spin.top + 5)


def down_arrow(spin):
    """Returns the middle of a spin edit's down arrow (the lower half of its right end)."""
    return (spin.left + spin.width - 7, spin.top + spin.height - 6)


def image_point(x, y):
    """Returns the point of the view's client area that shows the bitmap's pixel (x, y)."""
    return (VISIBLE_IMAGE.left + x, VISIBLE_IMAGE.top + y)


# The colours of the control net's markers: a point that both patches use.
NET_SHARED = (160, 0, 160)

# The view's menu, top to bottom, by the start of each caption. Undo and Redo are taken only with
# something to undo or redo, and Qt's arrow keys pass over an item not taken: the items below
# them are reached from the bottom.
VIEW_MENU = ("Show control net", "Fit view", "Reset view", "Picture follows", "Turn about the model", "Legend", "Show axes",
             "Undo", "Redo", "Reset net", "Surface", "Show seam", "Seam report", "Continuity", "Load net", "Examples",
             "Save net", "Save picture", "Copy picture", "Control panel", "Mouse and keys")


def menu_keys(caption):
    """Returns the keys that choose the item of the view's menu that begins with caption, from below."""
    return ("Up",) * (len(VIEW_MENU) - VIEW_MENU.index(caption)) + ("Return",)
