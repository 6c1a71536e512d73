#!/usr/bin/env python3
"""The renderer's Linux build against its Windows build under Wine, byte for byte.

Usage: render_diff.py LINUX_RENDERER WINDOWS_RENDERER_EXE WORK_DIR

Every case runs in a folder of its own in each build: the same arguments, then
the same files (picture, points), the same exit status and the same messages.
Windows' console writes a line end as CR LF, so its messages must be exactly
the Linux ones with each LF written as CR LF. The Windows cases run in one
Wine session through a batch file, as starting Wine costs seconds.
"""
import os
import shutil
import subprocess
import sys

WINE = os.environ.get("PATCHJOIN_WINE", "/usr/lib/wine/wine64")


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
    out += [["-o", "pic.png"], ["-o", "PIC.PNG", "--alfa", "62", "--beta", "88"], ["-o", "pic.BMP"],
            ["--x1", "1", "--x2", "1", "-o", "fault.png"], ["--bogus"], ["--x1"], ["-o"], ["--x1", "--x2", "-o", "q.png"],
            ["-o", "missing/pic.bmp"], ["--points", "missing/pts.csv"], ["-o", "pic.txt"], ["-o", ""], ["-o", "x"],
            ["-o", "same.bmp", "--points", "same.bmp"], ["--seam", "--alfa", "10"], ["--seam", "-o", "s.png"],
            ["--x1=-3", "--x1=-4", "-o", "twice.bmp"], ["positional"], ["-", "--"], ["--help", "--bogus"]]
    return out


def quote_for_cmd(arg):
    """Returns arg as one argument of a command in a batch file."""
    if any(c in arg for c in '"%!^&|<>'):
        raise ValueError("no such character in a case: " + arg)
    return '"' + arg + '"' if arg == "" or " " in arg or "," in arg or "=" in arg or ";" in arg else arg


def run_linux(renderer, argv, folder):
    """Runs one case; returns (status, stdout, stderr) as bytes."""
    r = subprocess.run([renderer] + argv, cwd=folder, capture_output=True, timeout=60)
    return r.returncode, r.stdout, r.stderr


def run_windows(exe, all_cases, work):
    """Runs every case in one Wine session; returns the batch's own exit status."""
    lines = ["@echo off"]
    for i, argv in enumerate(all_cases):
        lines.append('cd /d "%~dp0w\\{}"'.format(i))
        lines.append("..\\..\\patchjoin-render.exe {} >stdout.out 2>stderr.out".format(
            " ".join(quote_for_cmd(a) for a in argv)))
        lines.append(">status.out echo %ERRORLEVEL%")
    with open(os.path.join(work, "cases.bat"), "w", newline="\r\n") as f:
        f.write("\n".join(lines) + "\n")
    shutil.copy(exe, os.path.join(work, "patchjoin-render.exe"))
    env = dict(os.environ, WINEDEBUG="-all")
    r = subprocess.run([WINE, "cmd", "/c", os.path.join(work, "cases.bat")], cwd=work, env=env,
                       stdin=subprocess.DEVNULL, capture_output=True, timeout=1800)
    return r.returncode


def files_of(folder):
    """Returns {name: bytes} of the files a case left, its captured streams aside."""
    return {n: open(os.path.join(folder, n), "rb").read() for n in sorted(os.listdir(folder))
            if not n.endswith(".out")}


def compare(i, argv, linux, wfolder, lfolder):
    """Returns the differences of case i, as text lines."""
    status, out, err = linux
    wout = open(os.path.join(wfolder, "stdout.out"), "rb").read()
    werr = open(os.path.join(wfolder, "stderr.out"), "rb").read()
    wstatus = int(open(os.path.join(wfolder, "status.out")).read().strip())
    problems = []
    if wstatus != status:
        problems.append("exit status {} against {}".format(wstatus, status))
    for name, lin, win in (("stdout", out, wout), ("stderr", err, werr)):
        if win != lin.replace(b"\n", b"\r\n"):
            problems.append("{}: {!r} against {!r}".format(name, win[:300], lin[:300]))
    lf, wf = files_of(lfolder), files_of(wfolder)
    if sorted(lf) != sorted(wf):
        problems.append("files {} against {}".format(sorted(wf), sorted(lf)))
    for name in sorted(set(lf) & set(wf)):
        if lf[name] != wf[name]:
            problems.append("{} differs ({} bytes against {})".format(name, len(wf[name]), len(lf[name])))
    return ["case {} {}: {}".format(i, argv, p) for p in problems]


def main():
    renderer, exe, work = (os.path.abspath(a) for a in sys.argv[1:4])
    shutil.rmtree(work, ignore_errors=True)
    all_cases = cases()
    linux = []
    for i, argv in enumerate(all_cases):
        for side in ("l", "w"):
            os.makedirs(os.path.join(work, side, str(i)))
        linux.append(run_linux(renderer, argv, os.path.join(work, "l", str(i))))
    run_windows(exe, all_cases, work)
    problems = []
    for i, argv in enumerate(all_cases):
        problems += compare(i, argv, linux[i], os.path.join(work, "w", str(i)), os.path.join(work, "l", str(i)))
    statuses = sorted({s for s, _, _ in linux})
    print("renderer sweep: {} cases (exit statuses {}), {} differences".format(len(all_cases), statuses, len(problems)))
    for p in problems[:40]:
        print("  " + p)
    if not problems:
        shutil.rmtree(work)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
