#!/usr/bin/env python3
"""Checks the includes of the sources against the program's layers (docs/architecture.md).

Run from the project's root without arguments (CI and scripts/test.sh do); --root DIR checks
another tree of the same shape (the test's fixture). Reads every #include of src/, tools/ (with
tools/python/), bench/ and fuzz/ and fails, naming file and line, on
  - an include the table below does not allow (a folder including a later row, or a model of
    src/platform including a backend),
  - an include into another folder that does not name its folder ("Net.h" for
    "ControlPanel/Net.h"), or one that climbs out of its folder ("../Seam/Seam.h"),
  - a circle of files, a header and its source counted as one.
An include that names no file of the tree (the C++ library, a toolkit, GoogleTest) is not checked.
"""

import argparse
import pathlib
import re
import sys

# The layers, ground up: each folder of src/ and what it may include besides itself. "Their rows"
# are followed: a folder may include whatever the folders it names may include.
LAYERS = [
    ("platform", []),
    ("platform/qt", ["platform"]),
    ("platform/win32", ["platform"]),
    ("platform/web", ["platform"]),
    ("Graph3d_2005", ["platform"]),
    ("ControlPanel", ["Graph3d_2005", "platform"]),
    ("Outputs", ["Graph3d_2005", "platform"]),
    ("Seam", ["ControlPanel"]),
    ("Overlays", ["Seam", "Outputs"]),
    ("Formats", ["ControlPanel", "Outputs"]),
    ("Shading", ["Seam", "Overlays"]),
    ("Continuity", ["Seam", "Overlays"]),
    ("Interaction", ["Overlays", "Formats", "Shading", "Continuity"]),
    ("main", ["Interaction", "platform/qt", "platform/win32", "platform/web"]),
]
# The programs outside src/: each may include every layer, and its own files.
PROGRAMS = {"tools": "main", "bench": "main", "fuzz": "main"}
SOURCE_SUFFIXES = {".h", ".hpp", ".hh", ".inc", ".c", ".cc", ".cpp", ".cxx"}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def allowed_table():
    """Returns for each folder the set of folders it may include, itself among them."""
    table = {}
    for folder, below in LAYERS:
        reach = {folder}
        for other in below:
            reach |= table[other]
        table[folder] = reach
    return table


def folder_of(root, path):
    """Returns the layer a file of the tree belongs to (for the programs, their own name)."""
    parts = path.relative_to(root).parts
    if parts[0] == "src":
        if len(parts) > 3 and parts[1] == "platform" and parts[2] in ("qt", "win32", "web"):
            return "platform/" + parts[2]
        return parts[1] if len(parts) > 2 else ""
    return parts[0]


def program_root(root, path):
    """Returns the top folder of a file outside src/ (tools, bench, fuzz)."""
    return root / path.relative_to(root).parts[0]


def unit_of(path):
    """Returns the unit a file counts in for circles: a header and its source are one."""
    return path.with_suffix("")


def sources(root):
    for top in ("src", "tools", "bench", "fuzz"):
        base = root / top
        if base.is_dir():
            for path in sorted(base.rglob("*")):
                if path.is_file() and path.suffix in SOURCE_SUFFIXES:
                    yield path


def resolve(root, path, name, quoted, by_name):
    """Returns (the file an include names, whether it names its folder), or (None, True) for an
    include outside the tree. by_name: the files of src/ by their names."""
    here = path.parent
    src = root / "src"
    if "/" not in name and (here / name).is_file():
        return here / name, True
    if (src / name).is_file() and ".." not in pathlib.PurePosixPath(name).parts:
        return src / name, True
    if path.relative_to(root).parts[0] != "src":
        top = program_root(root, path)
        if (top / name).is_file() and ".." not in pathlib.PurePosixPath(name).parts:
            return top / name, True
    if not quoted:
        return None, True
    if (here / name).is_file():  # climbs out of its folder
        return (here / name).resolve(), False
    # A bare name that only another folder holds: the folder is missing from the include.
    if "/" not in name and name in by_name:
        return by_name[name][0], False
    return None, True


def check(root):
    root = root.resolve()
    table = allowed_table()
    problems = []
    edges = {}  # unit -> {unit: (file, line)}
    by_name = {}
    for path in sources(root):
        if path.relative_to(root).parts[0] == "src":
            by_name.setdefault(path.name, []).append(path)
    for path in sources(root):
        folder = folder_of(root, path)
        layer = PROGRAMS.get(folder, folder)
        rel = path.relative_to(root)
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(2)
            target, named = resolve(root, path, name, match.group(1) == '"', by_name)
            if target is None:
                continue
            target = target.resolve()
            try:
                target_rel = target.relative_to(root)
            except ValueError:
                continue
            where = f"{rel}:{number}"
            if not named:
                problems.append(f'{where}: #include "{name}" does not name its folder: write "{target.relative_to(root / "src") if target_rel.parts[0] == "src" else target_rel}"')
            if target_rel.parts[0] == "src":
                to = folder_of(root, target)
                if layer not in table:
                    problems.append(f"{where}: the folder {folder or 'src'} is no layer of the table")
                elif to not in table[layer]:
                    problems.append(f'{where}: #include "{name}": {folder} may not include {to}')
            elif folder != target_rel.parts[0]:
                problems.append(f'{where}: #include "{name}": {folder} may not include {target_rel.parts[0]}')
            source, goal = unit_of(path), unit_of(target)
            if source != goal:
                edges.setdefault(source, {}).setdefault(goal, (rel, number))
    problems += circles(root, edges)
    return problems


def circles(root, edges):
    """Returns a line for each circle of units (strongly connected, Tarjan), naming one include of it."""
    index, low, stack, on, found = {}, {}, [], set(), []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            group = []
            while True:
                w = stack.pop()
                on.discard(w)
                group.append(w)
                if w == v:
                    break
            if len(group) > 1:
                found.append(sorted(group))

    sys.setrecursionlimit(10000)
    for v in sorted(edges):
        if v not in index:
            visit(v)
    lines = []
    for group in found:
        members = set(group)
        names = " <-> ".join(str(u.relative_to(root)) for u in group)
        for u in group:
            for w, (rel, number) in sorted(edges.get(u, {}).items()):
                if w in members:
                    lines.append(f"{rel}:{number}: includes a circle of files: {names}")
                    break
            else:
                continue
            break
    return lines


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=".", help="the tree to check (default: the working folder)")
    args = parser.parse_args()
    root = pathlib.Path(args.root)
    if not (root / "src").is_dir():
        print(f"check-layers: no src/ in {root.resolve()}: run it from the project's root", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem)
    if problems:
        print(f"check-layers: {len(problems)} include(s) break the layers (docs/architecture.md)", file=sys.stderr)
        return 1
    print("check-layers: every include keeps to the layers")
    return 0


if __name__ == "__main__":
    sys.exit(main())
