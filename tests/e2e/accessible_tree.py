"""The game's accessible tree as a screen reader reaches it over AT-SPI, through pyatspi."""
import atexit
import os
import shutil
import tempfile
import time

import pyatspi
from gi.repository import Gio, GLib

import isolated


def _private_bus_directory():
    """The accessibility bus, started on demand, puts its socket in $XDG_RUNTIME_DIR, or else in
    ~/.cache/at-spi, where every other test's bus uses the same name and replaces it. On the test's
    own bus, whatever it starts gets a runtime directory and home of this run's own."""
    home = tempfile.mkdtemp(prefix="mirelo-session-")
    atexit.register(shutil.rmtree, home, True)
    Gio.bus_get_sync(Gio.BusType.SESSION).call_sync(
        "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "UpdateActivationEnvironment",
        GLib.Variant("(a{ss})", ({"XDG_RUNTIME_DIR": home, "HOME": home},)), None, Gio.DBusCallFlags.NONE, 5000, None)


# Before anything asks for the accessibility bus.
if isolated.suite_session_bus():
    _private_bus_directory()


def find_frame():
    """The game's window on the accessibility bus, once the game has joined it."""
    deadline = time.monotonic() + 20
    while time.monotonic() < deadline:
        for application in pyatspi.Registry.getDesktop(0):
            if application is not None and application.name == "Mirelo":
                frames = [child for child in application if child is not None
                          and child.getRole() == pyatspi.ROLE_FRAME]
                if frames:
                    return frames[0]
        time.sleep(0.2)
    raise AssertionError("no application named Mirelo on the accessibility bus")


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def tiles(frame, ball="Ball "):
    """The board's sixteen buttons, row by row as the board is built; ball is what their names start with."""
    return [a for a in descendants(frame) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON and a.name.startswith(ball)]


def text_of(accessible):
    try:
        return accessible.queryText().getText(0, -1)
    except NotImplementedError:
        return None


def press(accessible):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    actions.doAction(names.index("Press"))


def eventually(condition, timeout=10):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise AssertionError("the accessible tree never showed what was expected")
        # Delivers the bus's events to the listeners while waiting.
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.05)
