"""A drag and drop source on an X display that speaks XDND (version 5) as a file manager does:
it offers a text/uri-list, moves over a target window that says it is XdndAware, drops there
and hands the list over through the XdndSelection when the target asks for it. Every step
waits for the target's answer, never for a time."""
import time

from Xlib import X, Xatom, display as xdisplay, protocol

XDND_VERSION = 5
URI_LIST = "text/uri-list"


class DragOutcome:
    """What the target answered: whether it took the drag over the point (XdndStatus), whether
    it asked for the list, and whether it finished the drop and took it (XdndFinished)."""

    def __init__(self):
        self.status_seen, self.taken, self.asked, self.finished, self.drop_taken = False, False, False, False, False

    def __repr__(self):
        return (f"status={self.status_seen} taken={self.taken} asked={self.asked} "
                f"finished={self.finished} drop_taken={self.drop_taken}")


class XdndSource:
    """A drag source of its own connection to a display: an unmapped window that owns the XdndSelection."""

    def __init__(self, display_name):
        self.display = xdisplay.Display(display_name)
        self.root = self.display.screen().root
        self.window = self.root.create_window(-10, -10, 1, 1, 0, X.CopyFromParent, X.InputOnly, X.CopyFromParent)
        names = ("XdndAware", "XdndEnter", "XdndPosition", "XdndStatus", "XdndDrop", "XdndLeave", "XdndFinished",
                 "XdndSelection", "XdndActionCopy", "TARGETS", URI_LIST)
        self.atoms = {name: self.display.intern_atom(name) for name in names}
        self.uris = b""

    def close(self):
        """Closes the connection after a round trip, so that nothing sent before is lost."""
        self.display.sync()
        self.display.close()

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        self.close()

    def aware_version(self, wid):
        """Returns the XDND version the window says it speaks (its XdndAware property), or None."""
        window = self.display.create_resource_object("window", wid)
        aware = window.get_full_property(self.atoms["XdndAware"], Xatom.ATOM)
        return aware.value[0] if aware is not None and len(aware.value) else None

    def drag_and_drop(self, wid, point, uris, timeout=10.0):
        """Drags the URIs (strings) to the screen point over the window and drops them there if the
        target takes the drag, else leaves; returns the DragOutcome."""
        target = self.display.create_resource_object("window", wid)
        self.uris = "".join(uri + "\r\n" for uri in uris).encode()
        self.window.set_selection_owner(self.atoms["XdndSelection"], X.CurrentTime)
        outcome = DragOutcome()
        version = min(self.aware_version(wid) or XDND_VERSION, XDND_VERSION)
        self.send(target, "XdndEnter", version << 24, self.atoms[URI_LIST], 0, 0)
        self.send(target, "XdndPosition", 0, (point[0] << 16) | point[1], X.CurrentTime, self.atoms["XdndActionCopy"])
        status = self.answer(outcome, "XdndStatus", timeout)
        outcome.status_seen = status is not None
        outcome.taken = bool(status and status.data[1][1] & 1)
        if not outcome.taken:
            self.send(target, "XdndLeave", 0, 0, 0, 0)
            return outcome
        self.send(target, "XdndDrop", 0, X.CurrentTime, 0, 0)
        finished = self.answer(outcome, "XdndFinished", timeout)
        outcome.finished = finished is not None
        outcome.drop_taken = bool(finished and finished.data[1][1] & 1)
        return outcome

    def send(self, target, kind, *data):
        """Sends the target an XDND client message of kind from this source: data after the source window."""
        message = protocol.event.ClientMessage(window=target, client_type=self.atoms[kind],
                                               data=(32, [self.window.id, *data]))
        target.send_event(message, event_mask=X.NoEventMask)
        self.display.flush()

    def answer(self, outcome, kind, timeout):
        """Returns the target's next client message of kind, serving its requests for the list meanwhile; None after the timeout."""
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            if not self.display.pending_events():
                time.sleep(0.01)  # the connection has no blocking read with a timeout; this only polls it
                continue
            event = self.display.next_event()
            if event.type == X.SelectionRequest:
                outcome.asked |= event.target == self.atoms[URI_LIST]
                self.serve(event)
            elif event.type == X.ClientMessage and event.client_type == self.atoms[kind]:
                return event
        return None

    def serve(self, request):
        """Answers a request for the XdndSelection: the URI list, or the list of targets; refuses any other form."""
        prop = request.property or request.target
        if request.target == self.atoms[URI_LIST]:
            request.requestor.change_property(prop, self.atoms[URI_LIST], 8, self.uris)
        elif request.target == self.atoms["TARGETS"]:
            request.requestor.change_property(prop, Xatom.ATOM, 32, [self.atoms["TARGETS"], self.atoms[URI_LIST]])
        else:
            prop = X.NONE
        notify = protocol.event.SelectionNotify(time=request.time, requestor=request.requestor,
                                                selection=request.selection, target=request.target, property=prop)
        request.requestor.send_event(notify, event_mask=X.NoEventMask)
        self.display.flush()
