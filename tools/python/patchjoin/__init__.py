"""patchjoin: bicubic uniform B-spline patches drawn exactly as patchjoin-render draws them.

    import patchjoin
    net = patchjoin.Net.load("examples/wave.cpt")
    patchjoin.render(net, alfa=60, beta=35).save("wave.png")

render() returns a Picture (shown inline in a notebook); points() the evaluated patch points;
seam() the seam figures and verdicts, seam_text() the seam table. Every keyword of render() is
an option of patchjoin-render of the same name (show_net is --show-net) and takes the
renderer's text (str) or a number, and the picture has the bits the renderer's has for the same
options.
"""

import json
import math
import numbers
import os
import warnings

import numpy as _np

from . import _patchjoin

__all__ = ["Net", "Picture", "render", "points", "seam", "seam_text", "FloatingPointFault", "InputWarning"]
__version__ = "1.0"


class FloatingPointFault(FloatingPointError):
    """A floating-point fault of the drawing, its text the program's message ("Floating point
    division by zero."); .picture is the picture as far as it was drawn, .points the points
    evaluated until then (for points())."""

    def __init__(self, message, picture=None, points=None):
        super().__init__(message)
        self.picture = picture
        self.points = points


class InputWarning(UserWarning):
    """A text that is no number, which the drawing reads as the panel reads it (the renderer's
    warning, naming its option)."""


_MAX_NET_SIZE = 32


def _net_array(points):
    """Returns points as a float64 array, checking the shape of nested sequences before
    converting them, so that a huge list is refused at once."""
    if isinstance(points, (list, tuple)):
        if len(points) > _MAX_NET_SIZE:
            raise ValueError(f"points: a net has 4 to {_MAX_NET_SIZE} rows, not {len(points)}")
        for row in points:
            if isinstance(row, (list, tuple)) and len(row) > _MAX_NET_SIZE:
                raise ValueError(f"points: a net has 4 to {_MAX_NET_SIZE} columns, not {len(row)}")
            for point in row if isinstance(row, (list, tuple)) else ():
                if isinstance(point, (list, tuple)) and len(point) != 3:
                    raise ValueError(f"points: a point is 3 coordinates X, Y, Z, not {len(point)}")
    try:
        array = _np.asarray(points)
    except (ValueError, TypeError) as e:
        raise ValueError(f"points: a net is rows x columns x 3 coordinates ({e})") from None
    if array.dtype.kind == "O":
        try:
            array = array.astype(_np.float64)
        except (ValueError, TypeError, OverflowError) as e:
            raise TypeError(f"points: the coordinates must be real numbers ({e})") from None
    if array.dtype.kind not in "iuf":
        raise TypeError(f"points: the coordinates must be real numbers, not {array.dtype}")
    with _np.errstate(over="raise"):
        try:
            return array.astype(_np.float64)
        except FloatingPointError:
            raise ValueError("points: a coordinate is beyond the 64-bit reals") from None


class Net:
    """A control net of 4 to 32 rows and 4 to 32 columns of points X, Y, Z: the surface of
    (rows - 3) x (columns - 3) bicubic patches. Net(points) takes a nested list or an array of
    shape (rows, columns, 3) of finite reals; a Net does not change (change its .array and make
    a new one)."""

    __slots__ = ("_net",)

    def __init__(self, points):
        if isinstance(points, Net):
            self._net = points._net
            return
        self._net = _patchjoin._Net.from_array(_net_array(points))

    @classmethod
    def _of(cls, net):
        self = cls.__new__(cls)
        self._net = net
        return self

    @classmethod
    def design(cls):
        """Returns the design net: 5 rows of 4 points, the program's two joined patches."""
        return cls._of(_patchjoin._Net.design())

    @classmethod
    def load(cls, path):
        """Returns the net in the net file (.cpt) at path; a file that holds no net raises
        ValueError with the renderer's refusal: the file, the line, the column and why."""
        return cls._of(_patchjoin._Net.load(_path_bytes(path, "path")))

    def save(self, path):
        """Writes the net to the net file at path, whole or not at all, so that it loads back
        bit for bit; raises ValueError with the writer's message when it cannot."""
        self._net.save(_path_bytes(path, "path"))

    @property
    def array(self):
        """The points as a new array of shape (rows, columns, 3)."""
        return self._net.array()

    @property
    def rows(self):
        return self._net.rows

    @property
    def columns(self):
        return self._net.columns

    @property
    def patches(self):
        """The number of patches: (rows - 3) x (columns - 3)."""
        return (self.rows - 3) * (self.columns - 3)

    def __eq__(self, other):
        """Whether both nets have the same size and the same bits in every coordinate."""
        return isinstance(other, Net) and self._net == other._net

    __hash__ = None

    def __str__(self):
        """The net in the layout of a net file."""
        return self._net.text()

    def __repr__(self):
        return f"<patchjoin.Net of {self.rows} rows and {self.columns} columns>"


class Picture:
    """A drawn picture: .array (height x width x 3 bytes R, G, B), .save(path) and .data(format)
    the files patchjoin-render writes; a notebook shows it."""

    __slots__ = ("_picture",)

    def __init__(self, picture):
        self._picture = picture

    @property
    def width(self):
        return self._picture.width

    @property
    def height(self):
        return self._picture.height

    @property
    def array(self):
        """The pixels as a new array of shape (height, width, 3), R, G, B bytes, the top row first."""
        return self._picture.rgb()

    def data(self, format="png"):
        """Returns the picture's file as bytes, in format "png", "bmp" or "svg" (in any case)."""
        if not isinstance(format, str):
            raise TypeError(f"format takes {_patchjoin.format_list('')}, not {type(format).__name__}")
        return self._picture.bytes(format)

    def save(self, path, format=None):
        """Writes the picture to path, whole or not at all, with the bytes patchjoin-render writes:
        in format, or else as the name's extension (in any case) says; raises ValueError when
        neither says or the file cannot be written."""
        name = _path_bytes(path, "path")
        if format is None:
            format = _patchjoin.format_of_name(name)
            if format is None:
                raise ValueError(f"path {os.fsdecode(name)!r} has no picture extension the renderer writes "
                                 f"({_patchjoin.format_list('.')}): choose the format with format="
                                 f"{_patchjoin.format_list('')}")
        _patchjoin.write_file(name, self.data(format))

    def _repr_png_(self):
        return self.data("png")

    def __repr__(self):
        return f"<patchjoin.Picture {self.width} x {self.height}>"


def _path_bytes(path, argument):
    """Returns a file name (str, bytes or path-like) as the bytes the system takes."""
    try:
        return os.fsencode(os.fspath(path))
    except TypeError:
        raise TypeError(f"{argument} takes a file name, not {type(path).__name__}") from None


# The renderer's options that the functions take otherwise: the net as an argument, the files
# through Picture.save, the seam table through seam_text().
_NOT_KEYWORDS = {
    "net": "pass a patchjoin.Net (Net.load(path) reads a file)",
    "o": "write the picture with Picture.save(path)",
    "output": "write the picture with Picture.save(path)",
    "format": "choose the format with Picture.save(path, format=...)",
    "points": "patchjoin.points() returns the points",
    "seam": "patchjoin.seam_text() returns the seam table",
    "seam-json": "patchjoin.seam() returns the seam report",
    "help": "help(patchjoin) describes the module",
    "obj": "patchjoin-render --obj writes the mesh; points() returns the grid points",
    "stl": "patchjoin-render --stl writes the mesh; points() returns the grid points",
}
# The options whose values are whole numbers: a float is refused rather than read as 1.
_WHOLE_NUMBERS = {"alfa", "beta"}
# The options whose values are a width and a height, written WIDTHxHEIGHT.
_PAIRS = {"size"}
# The options whose values are lists, written with commas (seam_at=(1, 2, "rows") is 1,2,rows).
_LISTS = {"seam_at"}
# The options whose values are named settings, written name=value with commas
# (break_={"kink": 10, "drift": 0.5} is kink=10,drift=0.5); a setting of three numbers, a Bezier
# point moved by hand, is written X/Y/Z (break_={"b12": (0.5, 0, -0.25)} is b12=0.5/0/-0.25).
_SETTINGS = {"break_"}


def _option_text(function, keyword, value):
    """Returns the renderer's text of value for the option of keyword."""
    if isinstance(value, str):
        if "\0" in value:
            raise ValueError(f"{function}(): {keyword} holds a NUL character")
        try:
            value.encode("utf-8")
        except UnicodeEncodeError:
            raise ValueError(f"{function}(): {keyword} is no UTF-8 text") from None
        return value
    if isinstance(value, (bool, _np.bool_)):
        raise TypeError(f"{function}(): {keyword} takes a number or the renderer's text (str), not bool")
    if isinstance(value, numbers.Integral):
        return str(int(value))
    if isinstance(value, numbers.Real):
        if keyword in _WHOLE_NUMBERS:
            raise TypeError(f"{function}(): {keyword} takes a whole number (int) or the renderer's text (str), "
                            f"not {type(value).__name__}")
        value = float(value)
        if not math.isfinite(value):
            raise ValueError(f"{function}(): {keyword} must be finite, not {value!r}")
        return repr(value)
    if keyword in _PAIRS and isinstance(value, (tuple, list)) and len(value) == 2 and all(
            isinstance(n, numbers.Integral) and not isinstance(n, (bool, _np.bool_)) for n in value):
        return f"{int(value[0])}x{int(value[1])}"  # a size: width x height
    if keyword in _LISTS and isinstance(value, (tuple, list)):
        return ",".join(_option_text(function, f"{keyword}[{i}]", v) for i, v in enumerate(value))
    if keyword in _SETTINGS and isinstance(value, dict):
        for name in value:
            if not isinstance(name, str):
                raise TypeError(f"{function}(): {keyword} takes settings named by texts, not {type(name).__name__}")
        def setting(name, v):
            if isinstance(v, (tuple, list)):
                return "/".join(_option_text(function, f"{keyword}[{name!r}][{i}]", x) for i, x in enumerate(v))
            return _option_text(function, f"{keyword}[{name!r}]", v)
        return ",".join(f"{name}={setting(name, v)}" for name, v in value.items())
    raise TypeError(f"{function}(): {keyword} takes a number or the renderer's text (str), not {type(value).__name__}")


def _arguments(function, keywords):
    """Returns the renderer's command line for the keywords, in their order."""
    args = []
    for keyword, value in keywords.items():
        name = keyword.rstrip("_").replace("_", "-")
        if name in _NOT_KEYWORDS:
            raise TypeError(f"{function}() takes no keyword {keyword!r}: {_NOT_KEYWORDS[name]}")
        option = "--" + name
        kind = _patchjoin.option_kind(option)
        if kind == "unknown":
            raise TypeError(f"{function}() got an unexpected keyword argument {keyword!r} "
                            f"(patchjoin-render has no option {option})")
        if kind == "flag":
            if not isinstance(value, (bool, _np.bool_)):
                raise TypeError(f"{function}(): {keyword} takes True or False, not {type(value).__name__}")
            if value:
                args.append(option)
        else:
            args.append(f"{option}={_option_text(function, keyword, value)}")
    return args


def _drawn_net(function, net):
    """Returns the extension's net of the argument net (None: the design net, left as the program starts)."""
    if net is None:
        return None
    if isinstance(net, (str, bytes, os.PathLike)):
        raise TypeError(f"{function}(): net takes a patchjoin.Net, not a file name (Net.load(path) reads one)")
    return (net if isinstance(net, Net) else Net(net))._net


def _draw(function, net, keywords, points):
    args = _arguments(function, keywords)
    try:
        picture, said, faults, evaluated = _patchjoin.draw(args, _drawn_net(function, net), points)
    except ValueError as e:  # the renderer refuses the options' values, naming the option
        raise ValueError(f"{function}(): {e}") from None
    for warning in said:
        warnings.warn(warning, InputWarning, stacklevel=3)
    if faults:
        raise FloatingPointFault("\n".join(faults), Picture(picture), evaluated)
    return Picture(picture), evaluated


# The values that render() and points() take by default: the renderer's own defaults, left out of
# its command line (so that fit=True, which takes no bounds, goes with them).
_DEFAULTS = dict(alfa=30, beta=20, x1=-3, x2=3, y1=-2, size=(500, 505))


def _given(keywords):
    """Returns the keywords without those that hold their default: an int or pair equal to it."""
    return {k: v for k, v in keywords.items()
            if not (k in _DEFAULTS and type(v) is type(_DEFAULTS[k]) and v == _DEFAULTS[k])}


def render(net=None, alfa=30, beta=20, x1=-3, x2=3, y1=-2, *, fit=False, size=(500, 505), show_net=False,
           show_seam=False, **options):
    """Returns the Picture that patchjoin-render draws of net (None: the design net) for the
    options: the angles in degrees (int, or the renderer's text), the world window's left,
    right and bottom bounds (float or int, written as repr writes them, or the renderer's
    text), fit (the window that Fit view sets, instead of the bounds), size (width, height) in
    pixels, the overlays, and every other option of patchjoin-render by the same name (a
    trailing _ and - as _: break_ is --break). A text that is no number draws as the panel
    reads it, with an InputWarning; a floating-point fault raises FloatingPointFault, which
    carries the picture as far as it was drawn."""
    keywords = dict(alfa=alfa, beta=beta, x1=x1, x2=x2, y1=y1, fit=fit, size=size, show_net=show_net,
                    show_seam=show_seam, **options)
    return _draw("render", net, _given(keywords), False)[0]


def points(net=None, alfa=30, beta=20, x1=-3, x2=3, y1=-2, **options):
    """Returns the points the drawing of render() with these arguments evaluates, as an array of
    shape (patches, 42, 21, 3) in the order of the renderer's --points CSV: patch by patch in
    the drawing's order, its 21 lines of constant u then 21 of constant v, 21 points each, X,
    Y, Z. A fault raises FloatingPointFault, its .points those evaluated, shape (n, 3)."""
    keywords = dict(alfa=alfa, beta=beta, x1=x1, x2=x2, y1=y1, **options)
    return _draw("points", net, _given(keywords), True)[1]


def _seam_report(function, option, net, options):
    args = [option] + _arguments(function, options)
    try:
        text, fault = _patchjoin.seam_report(args, _drawn_net(function, net))
    except ValueError as e:  # the renderer refuses the options, naming them
        raise ValueError(f"{function}(): {e}") from None
    if fault:
        raise FloatingPointFault(fault + ".")
    return text


def seam(net=None, **options):
    """Returns how smoothly the patches of net (None: the design net) join, as the dict that
    patchjoin-render --seam-json prints (docs/seam-json.md): per family of seams the parametric
    and geometric figures, and the orders kept, "c" and "g", and the "verdict". It takes the
    options --seam-json takes: break_ and seam_at report the continuity lab's seam alone."""
    return json.loads(_seam_report("seam", "--seam-json", net, options))


def seam_text(net=None, **options):
    """Returns the seam table of net (None: the design net) as patchjoin-render --seam prints it:
    how smoothly its patches join; it takes the options that seam() takes."""
    return _seam_report("seam_text", "--seam", net, options)
