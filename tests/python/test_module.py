"""The Python module patchjoin against patchjoin-render: the same bytes for the same options,
the same points, the same refusals; and the module's own guards against bad arguments."""

import json
import math
import os
import struct
import subprocess
import threading
import warnings
from pathlib import Path

import numpy as np
import pytest

import patchjoin

RENDER = os.environ["PATCHJOIN_RENDER"]
EXAMPLES = Path(os.environ["PATCHJOIN_SOURCE_DIR"]) / "examples"


def run_renderer(args, cwd):
    """Returns the renderer's run with args in folder cwd."""
    return subprocess.run([RENDER, *args], cwd=cwd, capture_output=True, text=True)


def one_patch_net():
    """A 4 x 4 net: the design net's first patch alone."""
    return patchjoin.Net(patchjoin.Net.design().array[:4])


def tall_net():
    """A 32 x 4 net: the most rows, 29 patches in one column, a bend along its length."""
    rows = np.arange(32, dtype=float)
    return patchjoin.Net([[(20 * r - 300, 60 * c - 90, 30 * math.sin(r / 3) + 10 * c) for c in range(4)]
                          for r in rows])


# Each row: why, the keywords of render(), the net (or None), and the renderer's arguments that
# must draw the same, written out here rather than derived.
CASES = [
    ("the defaults: the design net's two patches", {}, None, []),
    ("other angles", dict(alfa=60, beta=35), None, ["--alfa", "60", "--beta", "35"]),
    ("angles beyond the spin edits' range, as turning gives them", dict(alfa=200, beta=100), None,
     ["--alfa=200", "--beta=100"]),
    ("bounds as floats, written as repr writes them", dict(x1=-4.5, x2=4.25, y1=-3.125), None,
     ["--x1=-4.5", "--x2=4.25", "--y1=-3.125"]),
    ("a bound whose repr needs 17 digits", dict(x1=-2.9999999999999996), None, ["--x1=-2.9999999999999996"]),
    ("a bound whose repr has an exponent", dict(x2=1e-05), None, ["--x2=1e-05"]),
    ("the renderer's texts as they are", dict(x1="-3.5e0", alfa="$1E"), None, ["--x1=-3.5e0", "--alfa=$1E"]),
    ("a text that is no number, read as the panel reads it", dict(x2="4a", beta="12.5"), None,
     ["--x2=4a", "--beta=12.5"]),
    ("the control net shown", dict(show_net=True), None, ["--show-net"]),
    ("the seam and its combs shown", dict(show_seam=True, alfa=45), None, ["--show-seam", "--alfa=45"]),
    ("a net from a file, zoomed out", dict(x1=-12, x2=12, y1=-10), EXAMPLES / "wave.cpt",
     ["--x1=-12", "--x2=12", "--y1=-10"]),
    ("the crease of a tripled row, with the combs", dict(show_seam=True, show_net=True), EXAMPLES / "fold.cpt",
     ["--show-seam", "--show-net"]),
    ("a doubled row", dict(beta=60), EXAMPLES / "doubled.cpt", ["--beta=60"]),
    ("a net of one patch from an array", {}, one_patch_net, []),
    ("hidden lines, with the visible runs in an SVG", dict(shade="hidden", beta=30), None, ["--shade=hidden", "--beta=30"]),
    ("the window Fit view sets, on a larger picture", dict(fit=True, size=(800, 600), alfa=60, show_net=True),
     EXAMPLES / "wave.cpt", ["--fit", "--size", "800x600", "--alfa", "60", "--show-net"]),
    ("a small picture, the window kept", dict(size=(120, 90), show_seam=True), None, ["--size=120x90", "--show-seam"]),
    ("the size as the renderer's text", dict(size="640x480", fit=True), None, ["--size=640x480", "--fit"]),
    ("the default size given", dict(size=(500, 505)), None, []),
    ("a net of 32 rows from a list", dict(x1=-14, x2=10, y1=-12, show_seam=True), tall_net,
     ["--x1=-14", "--x2=10", "--y1=-12", "--show-seam"]),
    ("the continuity lab's keywords", dict(break_="kink=10,drift=0.5", seam_at="1,1,rows", show_bezier=True,
                                           show_seam=True, comb_scale=1.5),
     None, ["--break=kink=10,drift=0.5", "--seam-at=1,1,rows", "--show-bezier", "--show-seam", "--comb-scale=1.5"]),
    ("the legend and the axes, with the seam's rows", dict(legend=True, axes=True, show_seam=True), None,
     ["--legend", "--axes", "--show-seam"]),
    ("the lab's settings as a dict, its seam as a tuple", dict(break_={"gap": 0.25, "speed": 2}, seam_at=(2, 1, "columns"),
                                                              show_bezier=True),
     EXAMPLES / "wave.cpt", ["--break=gap=0.25,speed=2", "--seam-at=2,1,columns", "--show-bezier"]),
]


def net_of(spec):
    """Returns the net a case names: None, a net file or a function that makes one."""
    if spec is None:
        return None
    return patchjoin.Net.load(spec) if isinstance(spec, Path) else spec()


def net_args(net, folder):
    """Returns the renderer's --net arguments for net, written to a file in folder."""
    if net is None:
        return []
    net.save(folder / "net.cpt")
    return ["--net", "net.cpt"]


@pytest.mark.parametrize("why,keywords,net_spec,args", CASES, ids=[c[0] for c in CASES])
@pytest.mark.parametrize("extension", ["png", "bmp", "svg"])
def test_the_picture_has_the_renderers_bytes(tmp_path, why, keywords, net_spec, args, extension):
    net = net_of(net_spec)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", patchjoin.InputWarning)
        picture = patchjoin.render(net, **keywords)
    picture.save(tmp_path / f"module.{extension}")
    run = run_renderer([*args, *net_args(net, tmp_path), "-o", f"renderer.{extension}"], tmp_path)
    assert run.returncode == 0, run.stderr
    assert (tmp_path / f"module.{extension}").read_bytes() == (tmp_path / f"renderer.{extension}").read_bytes()
    assert picture.data(extension) == (tmp_path / f"renderer.{extension}").read_bytes()


@pytest.mark.parametrize("keywords,args", [
    (dict(shade="zebra", stripes=20), ["--shade=zebra", "--stripes=20"]),
    (dict(shade="zebra", stripes_follow="model", alfa=75), ["--shade=zebra", "--stripes-follow=model", "--alfa=75"]),
    (dict(shade="isophotes", isolines=True), ["--shade=isophotes", "--isolines"]),
    (dict(shade="gauss", range=0.25, show_seam=True), ["--shade=gauss", "--range=0.25", "--show-seam"]),
    (dict(shade="maxcurv"), ["--shade=maxcurv"]),
    (dict(shade="shaded", legend=True, axes=True, alfa=120), ["--shade=shaded", "--legend", "--axes", "--alfa=120"]),
], ids=["zebra", "zebra following the model", "isophotes with isolines", "gauss in a locked range", "maxcurv",
        "shaded with the legend and the axes"])
def test_the_surface_modes_are_keywords_with_the_renderers_pictures(tmp_path, keywords, args):
    picture = patchjoin.render(**keywords)
    run = run_renderer([*args, "-o", "renderer.png"], tmp_path)
    assert run.returncode == 0, run.stderr
    assert picture.data("png") == (tmp_path / "renderer.png").read_bytes()
    with pytest.raises(ValueError, match="svg"):
        patchjoin.render(shade="zebra").data("svg")


def bmp_pixels(data):
    """Returns the pixels of a 24-bit BMP, read here: rows bottom-up, padded to 4 bytes, B G R."""
    offset, = struct.unpack_from("<I", data, 10)
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (3 * width + 3) // 4 * 4
    rows = [np.frombuffer(data, np.uint8, 3 * width, offset + y * stride).reshape(width, 3)[:, ::-1]
            for y in range(height)]
    return np.array(rows[::-1])


@pytest.mark.parametrize("keywords,args,shape", [({}, [], (505, 500, 3)),
                                                 (dict(show_net=True, alfa=120), ["--show-net", "--alfa=120"], (505, 500, 3)),
                                                 (dict(size=(301, 207)), ["--size=301x207"], (207, 301, 3))])
def test_the_array_is_the_bitmap_the_renderer_writes(tmp_path, keywords, args, shape):
    picture = patchjoin.render(**keywords)
    assert picture.array.shape == shape and picture.array.dtype == np.uint8
    assert (picture.width, picture.height) == (shape[1], shape[0])
    run_renderer([*args, "-o", "r.bmp"], tmp_path)
    assert np.array_equal(picture.array, bmp_pixels((tmp_path / "r.bmp").read_bytes()))
    # Blue and red isolines on white, as the program draws the two patches.
    colours = {tuple(c) for c in picture.array.reshape(-1, 3)}
    assert {(255, 255, 255), (0, 0, 200), (200, 0, 0)} <= colours
    assert picture._repr_png_() == picture.data("png")
    assert picture.array is not picture.array  # a copy each time: changing it changes no picture


def test_the_same_net_given_or_left_out_draws_the_same():
    assert np.array_equal(patchjoin.render(patchjoin.Net.design()).array, patchjoin.render().array)
    assert np.array_equal(patchjoin.render(patchjoin.Net.design().array.tolist()).array, patchjoin.render().array)


def test_a_text_the_renderer_warns_of_gives_its_warning_and_its_picture(tmp_path):
    with pytest.warns(patchjoin.InputWarning) as caught:
        picture = patchjoin.render(x1="abc", alfa="")
    run = run_renderer(["--x1=abc", "--alfa=", "-o", "r.png"], tmp_path)
    said = [line.removeprefix("patchjoin-render: ") for line in run.stderr.splitlines()]
    assert [str(w.message) for w in caught] == said
    assert said == ["--x1 'abc' is no number; the panel reads it as 0",
                    "--alfa '' is no whole number; the panel reads it as 1"]
    assert picture.data("png") == (tmp_path / "r.png").read_bytes()
    with warnings.catch_warnings():
        warnings.simplefilter("error")
        patchjoin.render(x1=-3.0, x2="3", y1=-2)  # numbers warn of nothing


# Each row: why, the keywords and net of a drawing that faults, the renderer's arguments, the message.
FAULTS = [
    ("equal bounds: the world window has no width", dict(x1=1, x2=1), None, ["--x1=1", "--x2=1"],
     "Floating point division by zero."),
    ("a net far out: the second patch's pixels leave the integers", {},
     lambda: patchjoin.Net([[(1e12 * r * r, 100 * c, 0) for c in range(4)] for r in range(5)]), [],
     "Invalid floating point operation."),
]


@pytest.mark.parametrize("why,keywords,net_spec,args,message", FAULTS, ids=[f[0] for f in FAULTS])
def test_a_fault_carries_the_picture_as_far_as_it_was_drawn(tmp_path, why, keywords, net_spec, args, message):
    net = net_of(net_spec)
    with pytest.raises(patchjoin.FloatingPointFault) as fault:
        patchjoin.render(net, **keywords)
    assert isinstance(fault.value, FloatingPointError)
    assert str(fault.value) == message
    run = run_renderer([*args, *net_args(net, tmp_path), "-o", "r.png", "--points", "r.csv"], tmp_path)
    assert run.returncode == 1 and run.stderr == f"patchjoin-render: {message}\n"
    assert fault.value.picture.data("png") == (tmp_path / "r.png").read_bytes()
    # The SVG holds the isolines up to the last segment drawn, as the renderer's does.
    run_renderer([*args, *net_args(net, tmp_path), "-o", "r.svg"], tmp_path)
    assert fault.value.picture.data("svg") == (tmp_path / "r.svg").read_bytes()
    with pytest.raises(patchjoin.FloatingPointFault) as fault:
        patchjoin.points(net, **keywords)
    assert np.array_equal(fault.value.points, csv_points(tmp_path / "r.csv").reshape(-1, 3))


def csv_points(path):
    """Returns the X, Y, Z columns of the renderer's points CSV, read back bit for bit."""
    lines = path.read_text().splitlines()
    assert lines[0] == "patch,family,line,index,u,v,X,Y,Z"
    return np.array([[float(x) for x in line.split(",")[6:]] for line in lines[1:]])


@pytest.mark.parametrize("net_spec", [None, EXAMPLES / "wave.cpt", EXAMPLES / "saddle.cpt", tall_net],
                         ids=["design", "wave", "saddle", "tall"])
def test_the_points_are_the_csvs(tmp_path, net_spec):
    net = net_of(net_spec)
    points = patchjoin.points(net, alfa=75)
    patches = 2 if net is None else net.patches
    assert points.shape == (patches, 42, 21, 3)
    run_renderer([*net_args(net, tmp_path), "--alfa=75", "--points", "p.csv"], tmp_path)
    assert np.array_equal(points.reshape(-1, 3), csv_points(tmp_path / "p.csv"))


def test_the_design_nets_points_are_the_closed_forms():
    points = patchjoin.points()
    # The first patch at u = 0, v = 0 (the first point of the first line of constant u) is
    # (-25/12, -875/648, 475/216); the first patch at u = 1 is the second's at u = 0.
    assert np.allclose(points[0, 0, 0], (-25 / 12, -875 / 648, 475 / 216), rtol=0, atol=1e-9)
    assert np.array_equal(points[0, 20], points[1, 0])
    # Lines of constant u then of constant v: the same grid, crossed.
    assert np.array_equal(points[0, :21, :, :], points[0, 21:, :, :].transpose(1, 0, 2))


# Each row: why, the net, the keywords of seam() and seam_text(), the renderer's arguments.
SEAM_REPORTS = [
    ("the design net's one seam", None, {}, []),
    ("a crease", EXAMPLES / "fold.cpt", {}, []),
    ("a tight bend", EXAMPLES / "doubled.cpt", {}, []),
    ("one patch: no seam", one_patch_net, {}, []),
    ("31 seams in one column", tall_net, {}, []),
    ("the lab's seam, kinked", None, dict(break_={"kink": 10}), ["--break=kink=10"]),
    ("a seam of the wave chosen and bent", EXAMPLES / "wave.cpt", dict(seam_at=(3, 4, "columns"), break_="bend=0.5"),
     ["--seam-at=3,4,columns", "--break=bend=0.5"]),
    ("a Bezier point moved by hand, as a tuple", None, dict(break_={"kink": 2, "b12": (0.5, 0, -0.25)}),
     ["--break=kink=2,b12=0.5/0/-0.25"]),
]


@pytest.mark.parametrize("why,net_spec,keywords,args", SEAM_REPORTS, ids=[r[0] for r in SEAM_REPORTS])
def test_the_seam_reports_are_the_renderers(tmp_path, why, net_spec, keywords, args):
    net = net_of(net_spec)
    run = run_renderer(["--seam-json", *args, *net_args(net, tmp_path)], tmp_path)
    assert run.returncode == 0, run.stderr
    assert patchjoin.seam(net, **keywords) == json.loads(run.stdout)
    run = run_renderer(["--seam", *args, *net_args(net, tmp_path)], tmp_path)
    assert patchjoin.seam_text(net, **keywords) == run.stdout


def test_the_seam_reports_verdicts_are_the_joins():
    # Uniform B-splines join C2 whatever the net; a tripled row (fold.cpt) loses the tangent plane.
    assert (patchjoin.seam()["c"], patchjoin.seam()["g"]) == (2, 2)
    fold = patchjoin.seam(patchjoin.Net.load(EXAMPLES / "fold.cpt"))
    assert (fold["c"], fold["g"]) == (2, 0) and "crease" in fold["verdict"]
    assert patchjoin.seam(one_patch_net())["families"] == []


def test_a_net_survives_saving_and_loading_bit_for_bit(tmp_path):
    array = patchjoin.Net.design().array
    array[0, 0] = (-0.0, 5e-324, 0.1)
    array[4, 3] = (1.7976931348623157e308, -1 / 3, 123456.789)
    net = patchjoin.Net(array)
    net.save(tmp_path / "n.cpt")
    back = patchjoin.Net.load(tmp_path / "n.cpt")
    assert back == net and back.array.tobytes() == array.tobytes()
    assert (tmp_path / "n.cpt").read_text() == str(net)
    assert net != patchjoin.Net.design()
    assert (net.rows, net.columns, net.patches) == (5, 4, 2)


# Each row: why, the file's content, the refusal after "cannot load net from 'FILE': ".
REFUSED_FILES = [
    ("a row too short", "0,0,0; 0,0,0; 0,0,0; 0,0,0\n0,0,0; 0,0,0; 0,0,0\n", "line 2, column 20: row 2 has 3 points, row 1 has 4"),
    ("no number", "0,0,x\n", "line 1, column 5: expected a number"),
    ("a number beyond the reals", "1e400, 0, 0\n", "line 1, column 1: number out of range"),
    ("comments only", "# nothing\n", "the file holds no net"),
]


@pytest.mark.parametrize("why,text,problem", REFUSED_FILES, ids=[r[0] for r in REFUSED_FILES])
def test_a_refused_net_file_is_a_value_error_with_the_renderers_text(tmp_path, why, text, problem):
    (tmp_path / "bad.cpt").write_text(text)
    with pytest.raises(ValueError) as refused:
        patchjoin.Net.load(tmp_path / "bad.cpt")
    name = str(tmp_path / "bad.cpt")
    assert str(refused.value) == f"cannot load net from '{name}': {problem}"
    run = run_renderer(["--net", name], tmp_path)
    assert run.returncode == 2 and run.stderr == f"patchjoin-render: {refused.value}\n"


def test_files_that_cannot_be_read_or_written_are_value_errors(tmp_path):
    with pytest.raises(ValueError, match="is a folder"):
        patchjoin.Net.load(tmp_path)
    with pytest.raises(ValueError, match="cannot write .*No such file or directory"):
        patchjoin.Net.design().save(tmp_path / "no" / "n.cpt")
    with pytest.raises(ValueError, match="cannot write .*No such file or directory"):
        patchjoin.render().save(tmp_path / "no" / "p.png")
    with pytest.raises(ValueError, match=r"no picture extension .*\.png, \.bmp or \.svg"):
        patchjoin.render().save(tmp_path / "p.txt")
    patchjoin.render().save(tmp_path / "p.txt", format="BMP")
    assert (tmp_path / "p.txt").read_bytes()[:2] == b"BM"
    assert not list((tmp_path).glob(".*"))  # no temporary file left behind


# Each row: why, a call, the exception, a text its message holds (naming the argument).
BAD_CALLS = [
    ("a NaN in the net", lambda: patchjoin.Net([[[0, 0, math.nan]] * 4] * 4), ValueError, "row 0, column 0 is not finite"),
    ("an infinity", lambda: patchjoin.Net(np.full((4, 4, 3), np.inf)), ValueError, "not finite"),
    ("too few rows", lambda: patchjoin.Net(np.zeros((3, 4, 3))), ValueError, "4 to 32 rows, not 3"),
    ("too many columns", lambda: patchjoin.Net(np.zeros((4, 33, 3))), ValueError, "4 to 32 columns, not 33"),
    ("points of two coordinates", lambda: patchjoin.Net(np.zeros((4, 4, 2))), ValueError, "rows x columns x 3"),
    ("a flat list", lambda: patchjoin.Net([1.0, 2.0, 3.0]), ValueError, "rows x columns x 3"),
    ("ragged rows", lambda: patchjoin.Net([[[0, 0, 0]] * 4] * 3 + [[[0, 0, 0]] * 5]), ValueError, "points"),
    ("a huge list, refused before it is converted", lambda: patchjoin.Net([[[0, 0, 0]] * 4] * 10**7), ValueError,
     "not 10000000"),
    ("a huge row", lambda: patchjoin.Net([[[0, 0, 0]] * 10**7] * 4), ValueError, "not 10000000"),
    ("texts as coordinates", lambda: patchjoin.Net([[["1", "2", "3"]] * 4] * 4), TypeError, "real numbers"),
    ("an integer beyond the reals", lambda: patchjoin.Net([[[10**400, 0, 0]] * 4] * 4), TypeError, "real numbers"),
    ("a net as a file name", lambda: patchjoin.render("examples/wave.cpt"), TypeError, "net takes a patchjoin.Net"),
    ("an angle as a float", lambda: patchjoin.render(alfa=30.5), TypeError, "alfa takes a whole number"),
    ("an angle as a bool", lambda: patchjoin.render(beta=True), TypeError, "beta takes a number"),
    ("a bound that is NaN", lambda: patchjoin.render(x1=math.nan), ValueError, "x1 must be finite"),
    ("a bound that is infinite", lambda: patchjoin.points(y1=-math.inf), ValueError, "y1 must be finite"),
    ("a bound as a list", lambda: patchjoin.render(x2=[3]), TypeError, "x2 takes a number"),
    ("a NUL in a text", lambda: patchjoin.render(x1="1\0"), ValueError, "x1 holds a NUL"),
    ("a lone surrogate in a text", lambda: patchjoin.render(x1="\ud800"), ValueError, "x1 is no UTF-8"),
    ("an overlay as a number", lambda: patchjoin.render(show_seam=1), TypeError, "show_seam takes True or False"),
    ("a lab setting the renderer lacks", lambda: patchjoin.render(break_={"twist": 1}), ValueError,
     "'--break' takes gap, kink"),
    ("lab settings named by numbers", lambda: patchjoin.seam(break_={1: 2}), TypeError, "break_ takes settings"),
    ("a lab seam the net lacks", lambda: patchjoin.seam(seam_at=(2, 1, "rows")), ValueError, "has no seam between"),
    ("a drawing option for the seam report", lambda: patchjoin.seam(alfa=45), ValueError, "takes no '--alfa'"),
    ("fit with a bound", lambda: patchjoin.render(fit=True, x1=-4), ValueError, "'--fit'"),
    ("a picture too small", lambda: patchjoin.render(size=(3, 3)), ValueError, "'--size' takes WIDTHxHEIGHT"),
    ("a size of reals", lambda: patchjoin.render(size=(1.5, 2)), TypeError, "size takes"),
    ("a size of three", lambda: patchjoin.render(size=(4, 5, 6)), TypeError, "size takes"),
    ("a mesh file", lambda: patchjoin.render(stl="m.stl"), TypeError, "points() returns the grid points"),
    ("an option the renderer lacks", lambda: patchjoin.render(zoom=2), TypeError, "'zoom'"),
    ("a file option", lambda: patchjoin.render(points="p.csv"), TypeError, "patchjoin.points()"),
    ("a report option", lambda: patchjoin.points(seam_json=True), TypeError, "patchjoin.seam()"),
    ("a picture format at drawing", lambda: patchjoin.render(format="svg"), TypeError, "Picture.save"),
    ("an unknown picture format", lambda: patchjoin.render().data("gif"), ValueError, "png, bmp or svg, not 'gif'"),
    ("a file name that is none", lambda: patchjoin.Net.load(3), TypeError, "path takes a file name"),
]


@pytest.mark.parametrize("why,call,exception,text", BAD_CALLS, ids=[b[0] for b in BAD_CALLS])
def test_bad_arguments_raise_and_name_the_argument(why, call, exception, text):
    with pytest.raises(exception) as raised:
        call()
    assert text in str(raised.value)


def test_threads_calling_at_once_get_the_pictures_of_one_at_a_time():
    wave = patchjoin.Net.load(EXAMPLES / "wave.cpt")
    jobs = [dict(alfa=5 * k, show_seam=k % 2 == 0) for k in range(1, 13)]
    alone = [patchjoin.render(wave, **job).array for job in jobs]
    results = {}

    def draw(k):
        for _ in range(3):
            results[k] = patchjoin.render(wave, **jobs[k]).array

    threads = [threading.Thread(target=draw, args=(k,)) for k in range(len(jobs))]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(np.array_equal(results[k], alone[k]) for k in range(len(jobs)))


def test_the_readmes_three_lines_draw_the_renderers_picture(tmp_path, monkeypatch):
    readme = (EXAMPLES.parent / "README.md").read_text()
    section = readme.split("\n## Python\n", 1)[1].split("\n## ", 1)[0]
    block = section.split("\n\n    ", 1)[1].split("\n\n", 1)[0]
    lines = [line.removeprefix("    ") for line in ("    " + block).splitlines()]
    assert len(lines) == 3 and lines[0] == "import patchjoin"
    (tmp_path / "examples").symlink_to(EXAMPLES)
    monkeypatch.chdir(tmp_path)
    exec("\n".join(lines), {})
    run_renderer(["--net", "examples/wave.cpt", "--alfa", "60", "--beta", "35", "--x1=-12", "--x2=12", "--y1=-10",
                  "-o", "renderer.png"], tmp_path)
    assert (tmp_path / "wave.png").read_bytes() == (tmp_path / "renderer.png").read_bytes()
