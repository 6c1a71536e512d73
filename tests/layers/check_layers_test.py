#!/usr/bin/env python3
"""scripts/check-layers.py on a small tree with one fault of each kind, and on the project.

Each row of the table is a line the script must print (file and line first, then what is
wrong); the fixture's other includes keep to the layers and must not be named."""

import pathlib
import subprocess
import sys
import unittest

SOURCE = pathlib.Path(sys.argv.pop(1) if len(sys.argv) > 1 else ".").resolve()
SCRIPT = SOURCE / "scripts" / "check-layers.py"
FIXTURE = SOURCE / "tests" / "layers" / "fixture"

# (the place, what the line says, why the fixture has it)
EXPECTED = [
    ("src/ControlPanel/Net.h:3:", "ControlPanel may not include Seam", "an include upwards, into a later row"),
    ("src/ControlPanel/Surface.h:3:", 'does not name its folder: write "Graph3d_2005/Draw3D.h"', "a folder left out"),
    ("src/Seam/Seam.cpp:2:", 'does not name its folder: write "ControlPanel/Surface.h"', "a climb out of the folder"),
    ("src/ControlPanel/Net.h:3:", "circle of files: src/ControlPanel/Net <-> src/Seam/Seam", "a circle of two headers"),
    ("src/ControlPanel/Basis.cpp:3:", "circle of files: src/ControlPanel/Basis <-> src/ControlPanel/Patch",
     "a circle only with a header and its source as one"),
    ("tools/render.cpp:3:", None, "a program's own header: allowed"),
    ("bench/bench.cpp:", None, "a benchmark's includes: allowed"),
    ("src/Graph3d_2005/Draw3D.h:", None, "an include of an earlier row: allowed"),
    ("src/ControlPanel/Surface.h:4:", None, "a library's header: not checked"),
]


def run(root):
    return subprocess.run([sys.executable, str(SCRIPT), "--root", str(root)], capture_output=True, text=True)


class CheckLayers(unittest.TestCase):
    def test_each_fault_of_the_fixture_is_named_by_file_and_line(self):
        result = run(FIXTURE)
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        lines = result.stdout.splitlines()
        for place, says, why in EXPECTED:
            with self.subTest(why=why):
                named = [line for line in lines if line.startswith(place)]
                if says is None:
                    self.assertEqual(named, [], why)
                else:
                    self.assertTrue(any(says in line for line in named), f"{why}: no line {place} ...{says}... in\n{result.stdout}")
        self.assertEqual(len(lines), sum(1 for _, says, _ in EXPECTED if says), result.stdout)

    def test_the_project_keeps_to_its_layers(self):
        result = run(SOURCE)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)


if __name__ == "__main__":
    unittest.main()
