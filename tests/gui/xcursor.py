"""What the X pointer shows: the cursor's image as the X server draws it now (XFixes, through
ctypes on libX11 and libXfixes, which the window system's packages bring), for the end-to-end
tests of the Linux program and of the Windows program under Wine alike."""
import ctypes
import ctypes.util


class _CursorImage(ctypes.Structure):
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


class XCursor:
    """A connection to the X display named, that reads the pointer's cursor image."""

    def __init__(self, display):
        self._x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self._xfixes = ctypes.CDLL(ctypes.util.find_library("Xfixes") or "libXfixes.so.3")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._x11.XFree.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(_CursorImage)
        self._xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        self._xfixes.XFixesQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                      ctypes.POINTER(ctypes.c_int)]
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")
        event, error = ctypes.c_int(), ctypes.c_int()
        if not self._xfixes.XFixesQueryExtension(self._display, ctypes.byref(event), ctypes.byref(error)):
            raise RuntimeError("the X server has no XFixes")

    def image(self):
        """Returns the cursor shown now as (width, height, hot spot, ARGB pixels, name or "")."""
        shown = self._xfixes.XFixesGetCursorImage(self._display)
        if not shown:
            return None
        c = shown.contents
        pixels = tuple(c.pixels[i] & 0xFFFFFFFF for i in range(c.width * c.height))
        name = (c.name or b"").decode(errors="replace")
        result = (c.width, c.height, (c.xhot, c.yhot), pixels, name)
        self._x11.XFree(shown)
        return result

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()
