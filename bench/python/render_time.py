"""Times patchjoin.render() beside patchjoin-render for the same pictures: the design net, the
10 x 10 wave net (49 patches) and a 32 x 32 net (841 patches), each the median of several runs.
The module draws in the calling process; the renderer's time includes starting it and writing
its PNG, which the module's time includes too (Picture.data("png")).

    PYTHONPATH=build/python /usr/bin/python3 bench/python/render_time.py build/patchjoin-render
"""

import math
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

import patchjoin


def median_seconds(work, runs):
    """Returns the median time of work() over runs runs, in seconds."""
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        work()
        times.append(time.perf_counter() - start)
    return statistics.median(times)


def main(renderer, source=Path(__file__).resolve().parents[2]):
    big = patchjoin.Net([[(20 * r - 310, 20 * c - 310, 40 * math.sin(r / 4) * math.cos(c / 5)) for c in range(32)]
                         for r in range(32)])
    cases = [("design net, 2 patches", None, 50), ("wave.cpt, 49 patches", patchjoin.Net.load(source / "examples" / "wave.cpt"), 20),
             ("32 x 32 net, 841 patches", big, 5)]
    with tempfile.TemporaryDirectory() as folder:
        print(f"{'picture':28}{'render()':>12}{'+ PNG':>12}{'renderer':>12}")
        for name, net, runs in cases:
            args = []
            if net is not None:
                net.save(Path(folder) / "net.cpt")
                args = ["--net", "net.cpt"]
            drawn = median_seconds(lambda: patchjoin.render(net, x1=-12, x2=12, y1=-10), runs)
            png = median_seconds(lambda: patchjoin.render(net, x1=-12, x2=12, y1=-10).data("png"), runs)
            rendered = median_seconds(lambda: subprocess.run([renderer, *args, "--x1=-12", "--x2=12", "--y1=-10", "-o", "p.png"],
                                                             cwd=folder, check=True), runs)
            print(f"{name:28}{drawn * 1e3:10.2f}ms{png * 1e3:10.2f}ms{rendered * 1e3:10.2f}ms")


if __name__ == "__main__":
    main(str(Path(sys.argv[1] if len(sys.argv) > 1 else "build/patchjoin-render").resolve()))
