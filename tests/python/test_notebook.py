"""The example notebook, executed headless as a course would run it: every cell runs without an
error, and the pictures it shows are the renderer's."""

import base64
import os
import subprocess
from pathlib import Path

import nbformat
from nbclient import NotebookClient

EXAMPLES = Path(os.environ["PATCHJOIN_SOURCE_DIR"]) / "examples"


def test_the_continuity_notebook_runs_and_shows_the_renderers_pictures(tmp_path):
    notebook = nbformat.read(EXAMPLES / "continuity.ipynb", as_version=4)
    # The kernel is Debian's (its kernel spec starts /usr/bin/python3), run in the notebook's folder.
    NotebookClient(notebook, timeout=120, kernel_name="python3",
                   resources={"metadata": {"path": str(EXAMPLES)}}).execute()
    outputs = [o for cell in notebook.cells if cell.cell_type == "code" for o in cell.outputs]
    assert not [o for o in outputs if o.output_type == "error"]
    pictures = [base64.b64decode(o.data["image/png"]) for o in outputs if "image/png" in o.get("data", {})]
    assert len(pictures) >= 7
    # The first picture is the design net's, as patchjoin-render draws it by default; the second turned.
    subprocess.run([os.environ["PATCHJOIN_RENDER"], "-o", "design.png"], cwd=tmp_path, check=True)
    subprocess.run([os.environ["PATCHJOIN_RENDER"], "--alfa=120", "--beta=35", "--show-net", "-o", "turned.png"],
                   cwd=tmp_path, check=True)
    assert pictures[0] == (tmp_path / "design.png").read_bytes()
    assert pictures[1] == (tmp_path / "turned.png").read_bytes()
    text = "".join(o.get("text", "") for o in outputs)
    assert "C2, not G1: a crease" in text and "the isoline turns by 77.3 degrees" in text
