"""Helpers for driving the real program on its own Xvfb display: starting the
server, finding windows by caption, and closing them as a window manager would."""
import os
import random
import subprocess
import time

from Xlib import X, display as xdisplay, protocol


def wait_for(predicate, timeout=10.0):
    """Polls predicate until it returns something true; returns that, or None at the timeout."""
    end = time.monotonic() + timeout
    while True:
        result = predicate()
        if result or time.monotonic() > end:
            return result
        time.sleep(0.05)


def start_xvfb(work):
    """Starts Xvfb on a free display well away from the usual ones; returns it and the display name."""
    problems = []
    for _ in range(20):
        number = random.randrange(200, 900)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        read_end, write_end = os.pipe()
        log = open(os.path.join(work, "xvfb.log"), "w+")
        # -noreset: without it the server resets whenever its last client leaves, refusing connections meanwhile.
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end), "-noreset",
                                 "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                pass_fds=[write_end], stdout=log, stderr=log)
        os.close(write_end)
        with os.fdopen(read_end) as announcement:
            ready = announcement.readline().strip()  # the whole line: Xvfb dies if the pipe closes early
        name = f":{number}"
        probe = subprocess.run(["xdpyinfo", "-display", name], capture_output=True, text=True)
        if ready and probe.returncode == 0:
            return xvfb, name
        xvfb.kill()
        xvfb.wait()
        log.seek(0)
        problems.append(f"{name}: ready={ready!r} xdpyinfo: {probe.stderr.strip()} Xvfb: {log.read()[-300:]!r}")
    raise RuntimeError("no Xvfb display could be started:\n" + "\n".join(problems[-3:]))


def x(*args):
    return subprocess.run(list(args), capture_output=True, text=True).stdout


def window(name):
    """Returns the id of the viewable window with this caption, or None."""
    for wid in x("xdotool", "search", "--name", "^" + name + "$").split():
        if "IsViewable" in x("xwininfo", "-id", wid):
            return int(wid)
    return None


def geometry(wid):
    info = {}
    for line in x("xwininfo", "-id", str(wid)).splitlines():
        key, _, value = line.strip().partition(":")
        info[key] = value.strip()
    return (int(info["Absolute upper-left X"]), int(info["Absolute upper-left Y"]),
            int(info["Width"]), int(info["Height"]), info["Map State"])


def close_window(wid):
    """Sends WM_DELETE_WINDOW, as a window manager's close button does."""
    d = xdisplay.Display()
    target = d.create_resource_object("window", wid)
    protocols, delete = d.intern_atom("WM_PROTOCOLS"), d.intern_atom("WM_DELETE_WINDOW")
    message = protocol.event.ClientMessage(window=target, client_type=protocols, data=(32, [delete, X.CurrentTime, 0, 0, 0]))
    target.send_event(message, event_mask=X.NoEventMask)
    d.flush()
    d.close()
