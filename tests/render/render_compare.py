#!/usr/bin/env python3
"""Two builds of the renderer against each other over the sweep, byte for byte.

Usage: render_compare.py REFERENCE CANDIDATE WORK_DIR

REFERENCE and CANDIDATE are command prefixes, split at blanks, for example
  build/patchjoin-render
  "qemu-aarch64 -L /usr/aarch64-linux-gnu build-arm64/patchjoin-render"
  "node --no-experimental-fetch build-web/patchjoin-render.js"
Each case runs in a folder of its own for each side, with the same arguments;
the files it leaves, its standard output and error and its exit status must
be the same bytes. Cases run on two processes.
"""
import os
import shlex
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

from sweep import cases, report


def absolute(prefix):
    """Returns the command prefix with its relative paths made absolute, as cases run elsewhere."""
    words = shlex.split(prefix)
    return [os.path.abspath(w) if os.sep in w and os.path.exists(w) else w for w in words]


def run(command, argv, folder):
    """Runs one case in folder; returns (status, stdout, stderr, files)."""
    os.makedirs(folder)
    r = subprocess.run(command + argv, cwd=folder, capture_output=True, stdin=subprocess.DEVNULL, timeout=300)
    files = {n: open(os.path.join(folder, n), "rb").read() for n in sorted(os.listdir(folder))}
    return r.returncode, r.stdout, r.stderr, files


def shown(value):
    """Returns an exit status as it is, and a stream's first 300 bytes."""
    return value[:300] if isinstance(value, bytes) else value


def differences(i, argv, ref, cand):
    """Returns the differences of case i as text lines."""
    problems = []
    for name, a, b in zip(("exit status", "stdout", "stderr"), ref[:3], cand[:3]):
        if a != b:
            problems.append("{}: {!r} against {!r}".format(name, shown(b), shown(a)))
    if sorted(ref[3]) != sorted(cand[3]):
        problems.append("files {} against {}".format(sorted(cand[3]), sorted(ref[3])))
    for name in sorted(set(ref[3]) & set(cand[3])):
        if ref[3][name] != cand[3][name]:
            problems.append("{} differs ({} bytes against {})".format(name, len(cand[3][name]), len(ref[3][name])))
    return ["case {} {}: {}".format(i, argv, p) for p in problems]


def compare_case(reference, candidate, work, i, argv):
    """Runs case i on both sides; returns (its differences, the reference's exit status)."""
    ref = run(reference, argv, os.path.join(work, "ref", str(i)))
    cand = run(candidate, argv, os.path.join(work, "cand", str(i)))
    return differences(i, argv, ref, cand), ref[0]


def main():
    if len(sys.argv) != 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    reference, candidate = absolute(sys.argv[1]), absolute(sys.argv[2])
    work = os.path.abspath(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    all_cases = cases()
    with ThreadPoolExecutor(max_workers=2) as pool:
        results = list(pool.map(lambda item: compare_case(reference, candidate, work, *item), enumerate(all_cases)))
    problems = [p for found, _ in results for p in found]
    title = "renderer sweep, {} against {}".format(" ".join(candidate), " ".join(reference))
    return report(title, len(all_cases), {status for _, status in results}, problems, work)


if __name__ == "__main__":
    sys.exit(main())
