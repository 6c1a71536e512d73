#!/usr/bin/python3
"""Where the picture shows the middle of a net's surface box: the end-to-end tests' own route to
it, independent of the program under test. The box is taken over the points the renderer lists
(--points), the axonometry worked out again here in Python's doubles, and the world-to-pixel
mapping of a 500 x 505 picture applied: the result is the place before rounding, which agrees
with the program's to far better than a pixel.

Usage: middle_place.py RENDERER NET ALFA BETA X1 X2 Y1  (prints "column row")
"""
import math
import os
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 500, 505


def surface_middle(renderer, net):
    """Returns the middle (x, y, z) of the box around every point the renderer evaluates for the net."""
    with tempfile.TemporaryDirectory() as folder:
        listed = subprocess.run([renderer, "--net", net, "--points", "-", "-o", os.path.join(folder, "unused.png")],
                                check=True, capture_output=True, text=True).stdout.splitlines()[1:]
    points = [tuple(float(v) for v in line.split(",")[6:9]) for line in listed]
    return tuple((min(p[k] for p in points) + max(p[k] for p in points)) / 2 for k in range(3))


def _cosine_at(v, p, q):
    u = [p[k] - v[k] for k in range(3)]
    w = [q[k] - v[k] for k in range(3)]
    dot = sum(u[k] * w[k] for k in range(3))
    return dot / math.sqrt(sum(c * c for c in u)) / math.sqrt(sum(c * c for c in w))


def axis_images(alfa, beta):
    """Returns the picture-plane images of the unit vectors along x, y, z for the angles in degrees:
    the trace triangle of the picture plane, then the quadrant's signs and swaps."""
    a = alfa
    for _ in range(2):
        if a > 90:
            a -= 90
    ar, br = math.pi * a / 180, math.pi * beta / 180
    d = (math.cos(br) * math.cos(ar), math.cos(br) * math.sin(ar), math.sin(br))
    origin = (0.0, 0.0, 0.0)
    tx, ty, tz = (1 / d[0], 0.0, 0.0), (0.0, 1 / d[1], 0.0), (0.0, 0.0, 1 / d[2])
    c1, c2 = _cosine_at(d, tx, tz), _cosine_at(d, ty, tz)
    c3, c4 = _cosine_at(tx, origin, d), _cosine_at(ty, origin, d)
    ix = [-c3 * math.sqrt(1 - c1 * c1), c3 * c1]
    iy = [c4 * math.sqrt(1 - c2 * c2), c4 * c2]
    iz = [0.0, math.cos(br)]
    if alfa > 90:
        if alfa >= 270:
            ix[0], iy[1] = -ix[0], -iy[1]
        else:
            r = alfa
            while True:
                r -= 90
                ix, iy = [-iy[0], -iy[1]], ix
                if r <= 90:
                    break
    return ix, iy, iz


def place_of(point, alfa, beta, x1, x2, y1):
    """Returns the picture place (column, row) before rounding of a model point in that view."""
    ix, iy, iz = axis_images(alfa, beta)
    px = ix[0] * point[0] + iy[0] * point[1] + iz[0] * point[2]
    py = ix[1] * point[0] + iy[1] * point[1] + iz[1] * point[2]
    y2 = HEIGHT * (x2 - x1) / WIDTH + y1
    scale_x, scale_y = WIDTH / (x2 - x1), HEIGHT / (y2 - y1)
    return scale_x * px - x1 * scale_x, y2 * scale_y - scale_y * py


def middle_place(renderer, net, alfa, beta, x1, x2, y1):
    """Returns where the picture of that view shows the middle of the net's surface box."""
    return place_of(surface_middle(renderer, net), alfa, beta, x1, x2, y1)


if __name__ == "__main__":
    renderer, net, *numbers = sys.argv[1:]
    print(*middle_place(renderer, net, *(float(n) for n in numbers)))
