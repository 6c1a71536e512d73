"""The renderer's sweep: argument lists that cover its outputs, its messages and its faults.

Shared by every comparison of one build of the renderer against another.
"""
import os
import shutil

NETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "nets")


def cases():
    """Returns the argument lists of the sweep."""
    out = [[], ["--help"], ["--seam"]]
    picture = ["-o", "pic.bmp", "--points", "pts.csv"]
    alfas = [-400, -360, -271, -181, -180, -91, -90, -89, -46, -1, 0, 1, 2, 5, 30, 45, 62, 88, 89, 90, 91,
             135, 179, 180, 181, 269, 270, 271, 359, 360, 361, 400, 1000, 100000]
    betas = [-400, -90, -89, -1, 0, 1, 20, 45, 62, 88, 89, 90, 91, 180, 270, 400]
    for a in alfas:
        for b in (20, 0, 90, -45, 400):
            out.append(["--alfa", str(a), "--beta", str(b)] + picture)
    for b in betas:
        for a in (30, 62, 88):
            out.append(["--alfa", str(a), "--beta", str(b)] + picture)
    windows = [("-3", "3", "-2"), ("0", "1e-300", "0"), ("3", "-3", "-2"), ("1", "1", "0"), ("-1e300", "1e300", "0"),
               ("-1e308", "1e308", "-1e308"), ("1e5000", "2", "0"), ("-3", "3", "1e5000"), ("1,5", "3", "-2"),
               (" 2", "  4", " -1"), ("2.", ".5", "-.25"), ("abc", "3", "-2"), ("", "", ""), ("1e-320", "3", "-2"),
               ("-0.001", "0.001", "-0.0005"), ("100", "100.0000001", "0"), ("-3", "3", "-1e-310"),
               ("-4", "5", "-3"), ("-3E0", "3e+0", "-2.0e-0"), ("0.1", "0.3", "0.2"), ("-3", "-3.0000000000000004", "0")]
    for x1, x2, y1 in windows:
        for a, b in ((30, 20), (75, 60), (1, 89)):
            out.append(["--x1=" + x1, "--x2=" + x2, "--y1=" + y1, "--alfa", str(a), "--beta", str(b)] + picture)
    for a in ("abc", "$1E", "$ff", "2147483648", "-2147483648", "30.5", " 7", "", "+5", "-0"):
        out.append(["--alfa=" + a] + picture)
        out.append(["--beta=" + a, "--alfa", "62"] + picture)
    for a, b in ((30, 20), (62, 88), (-271, 400), (1, 89), (89, 1)):
        out.append(["--alfa", str(a), "--beta", str(b), "-o", "pic.svg"])
    out.append(["--x1=1", "--x2=1", "-o", "fault.svg", "--points", "pts.csv"])
    out.append(["--x1=-1e-300", "--x2=1e-300", "--y1=0", "-o", "narrow.svg"])
    # The seam's combs: their scale, hairs half outside the frame, pixels beyond 32 bits.
    for window in ((), ("--x1=-12", "--x2=9", "--y1=-7"), ("--x1=-0.001", "--x2=0.001", "--y1=-0.0005"),
                   ("--x1=-1e-9", "--x2=1e-9", "--y1=1")):
        for a, b in ((30, 20), (200, 35), (62, 88), (1, 89)):
            out.append(["--show-seam", "--alfa", str(a), "--beta", str(b), *window, "-o", "seam.bmp"])
    out.append(["--show-seam", "--show-net", "--x1=-12", "--x2=9", "--y1=-7", "-o", "both.png"])
    out += [["-o", "pic.png"], ["-o", "PIC.PNG", "--alfa", "62", "--beta", "88"], ["-o", "pic.BMP"],
            ["--x1", "1", "--x2", "1", "-o", "fault.png"], ["--bogus"], ["--x1"], ["-o"], ["--x1", "--x2", "-o", "q.png"],
            ["-o", "missing/pic.bmp"], ["--points", "missing/pts.csv"], ["-o", "pic.txt"], ["-o", ""], ["-o", "x"],
            ["-o", "same.bmp", "--points", "same.bmp"], ["--seam", "--alfa", "10"], ["--seam", "-o", "s.png"],
            ["--x1=-3", "--x1=-4", "-o", "twice.bmp"], ["positional"], ["-", "--"], ["--help", "--bogus"]]
    return out + window_cases(picture) + net_cases(picture) + shade_cases(picture) + legend_cases()


def legend_cases():
    """Returns the sweep's legends and axes: the design net and an example net, in the wireframe
    with every overlay, in shading and curvature modes, turned and at small and large sizes."""
    wave = os.path.normpath(os.path.join(NETS, "..", "..", "..", "examples", "wave.cpt"))
    both = ["--legend", "--axes"]
    out = []
    for a, b in ((30, 20), (90, 20), (200, 35), (300, 150), (1, 89)):
        out.append(both + ["--alfa", str(a), "--beta", str(b), "-o", "legend.bmp"])
    out += [both + ["--show-seam", "--show-net", "--show-bezier", "-o", "legend.bmp"],
            both + ["--shade", "shaded", "--show-net", "-o", "legend.bmp"],
            both + ["--shade", "gauss", "--show-seam", "--alfa", "62", "--beta", "88", "-o", "legend.bmp"],
            both + ["--shade", "zebra", "--isolines", "--break", "kink=10", "--show-bezier", "-o", "legend.bmp"],
            both + ["--net", wave, "--fit", "--show-seam", "--show-net", "-o", "legend.bmp"],
            both + ["--net", wave, "--fit", "--shade", "isophotes", "--alfa", "120", "--beta", "50", "-o", "legend.bmp"],
            both + ["--net", wave, "--fit", "--shade", "maxcurv", "--size", "1200x700", "-o", "legend.bmp"],
            both + ["--size", "16x16", "-o", "legend.bmp"], both + ["--size", "240x80", "--show-seam", "-o", "legend.bmp"],
            both + ["--x1=-0.001", "--x2=0.001", "--y1=-0.0005", "-o", "legend.bmp"], both + ["--x1=1", "--x2=1", "-o", "fault.bmp"],
            both + ["-o", "legend.svg"], ["--seam", "--legend"]]
    return out


def window_cases(picture):
    """Returns the sweep's fitted windows, picture sizes and mesh files, and their refusals."""
    six, doubled = os.path.join(NETS, "six.cpt"), os.path.join(NETS, "..", "..", "..", "examples", "doubled.cpt")
    mesh = ["--obj", "m.obj", "--stl", "m.stl"]
    return [["--fit"] + picture, ["--fit", "--alfa", "62", "--beta", "150", "-o", "fit.svg"],
            ["--fit", "--alfa", "1", "--beta", "89", "--show-seam", "-o", "fit.bmp"],
            ["--net", six, "--fit", "--show-net", "--size", "640x360"] + picture,
            ["--size", "1000x1010", "-o", "big.png"], ["--size", "16x16", "-o", "tiny.bmp"],
            ["--size", "8192x16", "--alfa", "200", "-o", "strip.bmp"], ["--size", "333x4000", "--fit", "-o", "tall.svg"],
            ["--size", "0x0"], ["--size", "100"], ["--size=16x8193"], ["--fit", "--x1=3"], ["--seam", "--size", "20x20"],
            mesh + picture, ["--net", six, "--fit"] + mesh, ["--net", doubled, "--alfa", "75"] + mesh,
            ["--x1=1", "--x2=1", "-o", "fault.bmp"] + mesh, ["--obj", "missing/m.obj"], ["--obj", "-"],
            ["--obj", "same.mtl"], ["--obj", "m.obj", "--points", "m.mtl"]]


def shade_cases(picture):
    """Returns the sweep's surface modes: every mode of the design net and of two example nets,
    their settings, and the values refused."""
    examples = os.path.join(os.path.dirname(NETS), "..", "..", "examples")
    wave, fold = (os.path.normpath(os.path.join(examples, n)) for n in ("wave.cpt", "fold.cpt"))
    modes = ["wireframe", "hidden", "shaded", "zebra", "isophotes", "gauss", "mean", "maxcurv"]
    out = []
    for mode in modes:
        out.append(["--shade", mode] + picture)
        out.append(["--shade", mode, "--net", wave, "--x1=-10", "--x2=10", "--y1=-8", "-o", "pic.bmp"])
        out.append(["--shade", mode, "--net", fold, "--x1=-10", "--x2=10", "--y1=-8", "--alfa", "80", "--beta", "35",
                    "-o", "pic.bmp"])
    out += [["--shade", "zebra", "--stripes", "2", "-o", "pic.bmp"], ["--shade", "zebra", "--stripes", "64", "-o", "pic.bmp"],
            ["--shade", "zebra", "--break", "kink=10", "-o", "pic.bmp"],
            ["--shade", "zebra", "--break", "kink=10,gap=0.2", "--isolines", "--alfa", "200", "--beta", "60", "-o", "pic.bmp"],
            ["--shade", "zebra", "--stripes-follow", "model", "--alfa", "200", "--beta", "60", "-o", "pic.bmp"],
            ["--shade", "isophotes", "--stripes", "5", "--isolines", "--show-seam", "-o", "pic.bmp"],
            ["--shade", "mean", "--range", "0.3", "--show-net", "--x1=-12", "--x2=9", "--y1=-7", "-o", "pic.bmp"],
            ["--shade", "gauss", "--range", "1e-3", "--alfa", "300", "--beta", "170", "-o", "pic.bmp"],
            ["--shade", "hidden", "--alfa", "62", "--beta", "88", "-o", "pic.svg"],
            ["--shade", "maxcurv", "--x1=-0.001", "--x2=0.001", "--y1=-0.0005", "-o", "pic.bmp"],
            ["--shade", "zebra", "--x1=-1e-9", "--x2=1e-9", "--y1=1", "-o", "pic.bmp"],
            # Zebra's outline where the surface meets the background, and none at the picture's edge.
            ["--shade", "zebra", "--x1=-1", "--x2=1", "--y1=-0.5", "-o", "pic.bmp"],
            ["--shade", "zebra", "--size", "16x16", "-o", "pic.bmp"],
            ["--shade", "shaded", "--x1=1", "--x2=1", "-o", "fault.bmp"],
            ["--shade", "bogus"], ["--stripes", "1"], ["--stripes", "65"], ["--stripes-follow", "x"],
            ["--range", "0"], ["--range", "nan"], ["--shade", "zebra", "-o", "pic.svg"], ["--seam", "--shade", "gauss"]]
    return out


def net_cases(picture):
    """Returns the sweep's nets from files: drawn, measured and refused."""
    six, saddle, design = (os.path.join(NETS, n) for n in ("six.cpt", "saddle_crlf_bom.cpt", "design.cpt"))
    return [["--net", six] + picture, ["--net", six, "--alfa", "62", "--beta", "88", "--x1=-5"] + picture,
            ["--net", saddle] + picture, ["--net", saddle, "--alfa", "200", "-o", "pic.svg"],
            ["--net", os.path.join(NETS, "strip.cpt"), "--show-net", "--beta", "60"] + picture,
            ["--net", design, "--show-net", "-o", "pic.png"], ["--net", six, "--seam"],
            ["--net", six, "--show-seam", "--show-net", "--x1=-5", "--x2=5"] + picture,
            ["--net", os.path.join(NETS, "ragged.cpt")] + picture, ["--net", "missing.cpt", "-o", "pic.bmp"],
            ["--net", NETS], ["--net", "-", "-o", "pic.bmp"], ["--net="]] + seam_cases()


def seam_cases():
    """Returns the seam report of every example net, as the table and as JSON: the same bits on every build."""
    examples = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
    out = [["--seam-json"], ["--seam-json", "--net", os.path.join(NETS, "six.cpt")]]
    for name in ("wave", "saddle", "fold", "doubled"):
        net = os.path.abspath(os.path.join(examples, name + ".cpt"))
        out += [["--seam", "--net", net], ["--seam-json", "--net", net]]
    # The continuity lab: each setting broken, reported and drawn with its Bézier nets and combs.
    fold = os.path.abspath(os.path.join(examples, "fold.cpt"))
    for setting in ("gap=0.3", "kink=-12.5", "speed=2.5", "bend=0.4", "drift=-0.6", "kink=30,speed=0.25,drift=1"):
        out += [["--seam", "--break", setting], ["--seam-json", "--break", setting],
                ["--break", setting, "--show-bezier", "--show-seam", "--x1=-4", "--x2=5", "--y1=-3", "-o", "lab.bmp"]]
    out += [["--net", fold, "--seam-at", "3,2,rows", "--break", "kink=10", "--show-seam", "--comb-scale", "2.5",
             "-o", "fold.bmp"], ["--net", fold, "--seam-at", "2,1,columns", "--seam"],
            ["--show-seam", "--comb-scale", "0.3", "--alfa", "200", "-o", "short.bmp"], ["--break", "kink=31"]]
    # The combs of a broken join, measured from the broken patch: on the lab's seam alone, and on
    # every seam of a net, the broken patch's other three among them.
    wave = os.path.abspath(os.path.join(examples, "wave.cpt"))
    out += [["--break", "bend=1", "--show-seam", "-o", "bend.bmp"],
            ["--break", "gap=-0.5,speed=0.5", "--show-seam", "--comb-scale", "1.5", "--alfa", "75", "-o", "gap.bmp"],
            ["--net", wave, "--break", "gap=0.3,bend=-0.5", "--show-seam", "-o", "wave.bmp"],
            ["--net", wave, "--seam-at", "3,4,columns", "--break", "kink=-8,drift=0.7", "--show-seam", "-o", "seam.bmp"]]
    # The combs of a larger net ranked and cut: scales that cut most hairs or none, turned, in a
    # window that puts the hairs' squared lengths near the doubles' range.
    for scale, alfa, beta in (("100", "30", "20"), ("3", "200", "-60"), ("0.01", "95", "45"), ("1.7", "1", "89")):
        out.append(["--net", wave, "--fit", "--show-seam", "--comb-scale", scale, "--alfa", alfa, "--beta", beta,
                    "-o", "wave.bmp"])
    out.append(["--net", wave, "--show-seam", "--comb-scale", "2", "--x1=-1e-290", "--x2=1e-290", "--y1=-1e-290",
                "-o", "far.bmp"])
    return out


def report(title, count, statuses, problems, work):
    """Prints the outcome of a sweep (the first 40 differences); removes work when there are none.

    Returns the exit status: 1 when there are differences, else 0."""
    print("{}: {} cases (exit statuses {}), {} differences".format(title, count, sorted(statuses), len(problems)))
    for p in problems[:40]:
        print("  " + p)
    if not problems:
        shutil.rmtree(work)
    return 1 if problems else 0
