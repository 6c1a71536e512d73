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

from sweep import cases, report  # tests/render, on PYTHONPATH

WINE = os.environ.get("PATCHJOIN_WINE", "/usr/lib/wine/wine64")


def quote_for_cmd(arg):
    """Returns arg as one argument of a command in a batch file."""
    if any(c in arg for c in '"%!^&|<>'):
        raise ValueError("no such character in a case: " + arg)
    return '"' + arg + '"' if arg == "" or " " in arg or "," in arg or "=" in arg or ";" in arg else arg


def run_linux(renderer, argv, folder):
    """Runs one case; returns (status, stdout, stderr) as bytes."""
    r = subprocess.run([renderer] + argv, cwd=folder, capture_output=True, timeout=60)
    return r.returncode, r.stdout, r.stderr


# The status cmd gives a command it could not start at all. Wine's cmd, in a prefix just made,
# now and then fails to start a program that it starts fine a moment later.
NOT_STARTED = 9009


def run_windows(exe, all_cases, work, which=None):
    """Runs the cases numbered which (all by default) in one Wine session; returns the batch's
    own exit status."""
    lines = ["@echo off"]
    for i, argv in enumerate(all_cases):
        if which is not None and i not in which:
            continue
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


def windows_status(wfolder):
    """Returns the exit status a Windows case left."""
    return int(open(os.path.join(wfolder, "status.out")).read().strip())


def compare(i, argv, linux, wfolder, lfolder):
    """Returns the differences of case i, as text lines."""
    status, out, err = linux
    wout = open(os.path.join(wfolder, "stdout.out"), "rb").read()
    werr = open(os.path.join(wfolder, "stderr.out"), "rb").read()
    wstatus = windows_status(wfolder)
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
    unstarted = {i for i in range(len(all_cases)) if windows_status(os.path.join(work, "w", str(i))) == NOT_STARTED}
    if unstarted:  # the renderer's own statuses are 0, 1 and 2: run those again, once
        print("renderer sweep: {} cases not started by Wine's cmd, run again".format(len(unstarted)))
        run_windows(exe, all_cases, work, unstarted)
    problems = []
    for i, argv in enumerate(all_cases):
        problems += compare(i, argv, linux[i], os.path.join(work, "w", str(i)), os.path.join(work, "l", str(i)))
    return report("renderer sweep", len(all_cases), {s for s, _, _ in linux}, problems, work)


if __name__ == "__main__":
    sys.exit(main())
