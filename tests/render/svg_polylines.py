#!/usr/bin/env python3
"""Reads an SVG file with a real XML parser and prints what a test compares.

Line 1: "svg WIDTH HEIGHT VIEWBOX"; line 2: "background FILL" of a rect covering
the frame; then one line per polyline: its stroke and its points. Exits with
status 1 when the file is no well-formed SVG document.
"""
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def main():
    root = ET.parse(sys.argv[1]).getroot()
    if root.tag != SVG + "svg":
        print("root element is " + root.tag)
        return 1
    width, height = root.get("width"), root.get("height")
    print("svg", width, height, root.get("viewBox"))
    covering = [r for r in root.iter(SVG + "rect")
                if r.get("x", "0") == "0" and r.get("y", "0") == "0"
                and r.get("width") == width and r.get("height") == height]
    print("background", covering[0].get("fill") if covering else "none")
    for line in root.iter(SVG + "polyline"):
        print(line.get("stroke"), line.get("points"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
