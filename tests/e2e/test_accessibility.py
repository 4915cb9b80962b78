"""End to end: what a screen reader sees of the game, through a real AT-SPI bus and pyatspi."""
import os
import time
import unittest

import pyatspi
from gi.repository import GLib

import xsession
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]


def descendants(accessible):
    for index in range(accessible.childCount):
        child = accessible.getChildAtIndex(index)
        if child is not None:
            yield child
            yield from descendants(child)


def dump(accessible, depth=0):
    """The tree as text, one object a line: role, name and value."""
    line = "  " * depth + f"{accessible.getRoleName()} '{accessible.name}'"
    value = value_of(accessible)
    if value is not None:
        line += f" = {value:g}"
    return "\n".join([line] + [dump(child, depth + 1) for child in accessible if child is not None])


def value_of(accessible):
    try:
        return accessible.queryValue().currentValue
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


@unittest.skipUnless(os.environ.get("DBUS_SESSION_BUS_ADDRESS"), "needs a session bus (run under dbus-run-session)")
class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.server = XServer()
        self.server.env["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        self.workdir = xsession.new_workdir()
        self.game = Game(self.server, PROGRAM, self.workdir)
        self.frame = self.find_frame()

    def tearDown(self):
        self.game.kill()
        self.server.stop()
        xsession.remove_workdir(self.workdir)

    def find_frame(self):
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

    def named(self, role, name):
        return [a for a in descendants(self.frame) if a.getRole() == role and a.name == name]

    def tiles(self):
        return [a for a in descendants(self.frame) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON
                and a.name.startswith("Ball ")]

    def test_the_board_is_sixteen_named_balls_and_the_twin_is_pressed_through_its_action(self):
        self.assertEqual(self.frame.name, "Mirelo")
        print("\n" + dump(self.frame))
        tiles = self.tiles()
        self.assertEqual(len(tiles), 16)
        names = [tile.name for tile in tiles]
        self.assertEqual(set(names), {f"Ball {n}" for n in range(1, 16)})
        twin = next(tile for tile in tiles if names.count(tile.name) == 2)

        [total] = self.named(pyatspi.ROLE_LABEL, "Total")
        self.assertEqual(value_of(total), 0)
        announced = []
        listener = lambda event: announced.append(event.source.name)
        pyatspi.Registry.registerEventListener(listener, "object:property-change:accessible-value")
        try:
            press(twin)
            eventually(lambda: "Total" in announced)
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "object:property-change:accessible-value")
        self.assertGreater(value_of(total), 0)
        [turn_one] = self.named(pyatspi.ROLE_LABEL, "Turn 1")
        self.assertEqual(value_of(total), value_of(turn_one))
        [turn_two] = self.named(pyatspi.ROLE_LABEL, "Turn 2")
        eventually(lambda: value_of(turn_two) > 0)  # the second turn's points
        [sound] = self.named(pyatspi.ROLE_CHECK_BOX, "Sound")
        self.assertTrue(sound.getState().contains(pyatspi.STATE_CHECKED))

    def test_the_hall_of_fame_is_read_through_the_tree_while_paused(self):
        [pause] = self.named(pyatspi.ROLE_PUSH_BUTTON, "Pause")
        press(pause)
        eventually(lambda: not self.tiles()[0].getState().contains(pyatspi.STATE_VISIBLE))
        self.assertEqual(len(self.named(pyatspi.ROLE_LABEL, "Hall of fame")), 1)
        for place in range(1, 6):
            [score] = self.named(pyatspi.ROLE_LABEL, f"Place {place}")
            self.assertEqual(value_of(score), 1000)
            self.assertTrue(score.getState().contains(pyatspi.STATE_VISIBLE))
        self.assertEqual(len(self.named(pyatspi.ROLE_LABEL, "Mirelo")), 6)  # five names and the title
        self.assertEqual(len(self.named(pyatspi.ROLE_TEXT, "New Highscore! Type your name and click OK.")), 1)


if __name__ == "__main__":
    unittest.main()
