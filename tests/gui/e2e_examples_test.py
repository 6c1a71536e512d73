#!/usr/bin/python3
"""The view menu's Examples as a user meets them: the menu opened on the view, Examples, one of
its nets chosen; the view then shows what patchjoin-render draws for that file fitted (--fit),
pixel for pixel. Run on its own Xvfb like e2e_test.py, on the build tree's program (its examples
folder is the source's examples/) or, with --install, on the program installed under a new
prefix by `cmake --install` (its examples in share/patchjoin/examples), or with --prefix PREFIX
on the one installed there already (/usr: the Debian package, scripts/test-deb.sh).

Usage: e2e_examples_test.py [--install | --prefix PREFIX] SOURCE_DIR BUILD_DIR RENDERER
"""
import argparse
import os
import subprocess
import tempfile

from e2e_session import choose_from_menu, open_menu
from e2e_test import LinuxSession
from layout import VIEW_MENU, image_point
from xsession import Screen, Xvfb, wait_for

MENU_AT = image_point(120, 140)  # where the view's menu is opened


def example_keys(index):
    """Returns the keys that choose the index-th net of Examples in the view's open menu: up from the
    bottom to Examples (the items below it are never greyed), Right opens it at its first net."""
    return ("Up",) * (len(VIEW_MENU) - VIEW_MENU.index("Examples")) + ("Right",) + ("Down",) * index + ("Return",)


def examples(session, folder, names):
    """Chooses each of names (the nets in folder, sorted) from Examples in one run of the program."""
    program, view, panel = session.start_program()
    for index, name in enumerate(names):
        path = os.path.join(folder, name + ".cpt")
        session.screen.focus(view.wid)
        if choose_from_menu(session, view, MENU_AT, example_keys(index), f"Examples, then {name}"):
            session.view_shows(view, session.rendered("--net", path, "--fit"),
                               f"Examples > {name} draws the renderer's picture of {name}.cpt fitted")
            session.screenshot(f"example-{name}.png")
    # The submenu open, for a person to look at; Escape twice closes both menus.
    screen = session.screen
    menu = open_menu(session, view, MENU_AT)
    if session.check(menu is not None, "the menu opens again"):
        before = screen.top_windows()
        screen.keys(*example_keys(0)[:-1])
        submenu = screen.new_window(before, session.timeout)
        if session.check(submenu is not None, "Right on Examples opens its submenu"):
            session.screenshot("examples-submenu.png")
        screen.keys("Escape", "Escape")
        session.check(wait_for(lambda: not screen.viewable(menu), session.timeout) is True, "Escape closes the menus")
    session.end_programs()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--install", action="store_true", help="install the build under a new prefix and run that")
    parser.add_argument("--prefix", help="run the program installed under PREFIX")
    parser.add_argument("source_dir")
    parser.add_argument("build_dir")
    parser.add_argument("renderer")
    arguments = parser.parse_args()
    work = tempfile.mkdtemp(prefix="patchjoin-e2e-examples-")
    source_examples = os.path.join(arguments.source_dir, "examples")
    names = sorted(f[:-4] for f in os.listdir(source_examples) if f.endswith(".cpt"))
    with Xvfb(work) as xvfb, Screen(xvfb) as screen:
        session = LinuxSession(arguments, work, xvfb, screen)
        folder = source_examples
        if arguments.install or arguments.prefix:
            prefix = arguments.prefix
            if arguments.install:
                prefix = os.path.join(work, "prefix")
                subprocess.run(["cmake", "--install", arguments.build_dir, "--prefix", prefix], check=True,
                               stdout=subprocess.DEVNULL)
            folder = os.path.join(prefix, "share", "patchjoin", "examples")
            installed = sorted(f[:-4] for f in os.listdir(folder))
            session.check(installed == names, f"the examples are installed in share/patchjoin/examples ({installed})")
            session.program = os.path.join(prefix, "bin", "patchjoin")
        try:
            examples(session, folder, names)
        finally:
            session.end_programs()
    session.finish()


if __name__ == "__main__":
    main()
