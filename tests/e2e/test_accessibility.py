"""End to end: what a screen reader sees of the game, through a real AT-SPI bus and pyatspi."""
import os
import unittest

import pyatspi

import accessible_tree
import isolated
from accessible_tree import press, text_of
import xsession
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]


def dump(accessible, depth=0):
    """The tree as text, one object a line: role, name and, where it differs, text."""
    line = "  " * depth + f"{accessible.getRoleName()} '{accessible.name}'"
    text = text_of(accessible)
    if text not in (None, accessible.name):
        line += f": {text}"
    return "\n".join([line] + [dump(child, depth + 1) for child in accessible if child is not None])


def has_value(accessible):
    try:
        accessible.queryValue()
        return True
    except NotImplementedError:
        return False


def shows(accessible):
    """Whether a screen reader's review of the window reads it: showing and visible, or neither."""
    states = accessible.getState()
    showing, visible = states.contains(pyatspi.STATE_SHOWING), states.contains(pyatspi.STATE_VISIBLE)
    assert showing == visible, f"{accessible.name}: showing {showing}, visible {visible}"
    return showing


@unittest.skipUnless(isolated.suite_session_bus(), "needs a session bus of its own (run_suite.py --session-bus)")
class ScreenReaderTest(unittest.TestCase):
    def setUp(self):
        self.server = XServer(session_bus=True, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.workdir = xsession.new_workdir()
        self.game = Game(self.server, PROGRAM, self.workdir)
        self.frame = accessible_tree.find_frame()

    def tearDown(self):
        self.game.kill()
        self.server.stop()
        xsession.remove_workdir(self.workdir)

    def named(self, role, name):
        return [a for a in accessible_tree.descendants(self.frame) if a.getRole() == role and a.name == name]

    def tiles(self):
        return accessible_tree.tiles(self.frame)

    def test_the_board_is_sixteen_named_balls_and_the_twin_is_pressed_through_its_action(self):
        self.assertEqual(self.frame.name, "Mirelo")
        print("\n" + dump(self.frame))
        tiles = self.tiles()
        self.assertEqual(len(tiles), 16)
        names = [tile.name for tile in tiles]
        self.assertEqual(set(names), {f"Ball {n}" for n in range(1, 16)})
        twin = next(tile for tile in tiles if names.count(tile.name) == 2)

        [total] = self.named(pyatspi.ROLE_LABEL, "Total")
        self.assertEqual(text_of(total), "0")
        press(twin)
        accessible_tree.eventually(lambda: text_of(total) != "0")
        [turn_one] = self.named(pyatspi.ROLE_LABEL, "Turn 1")
        self.assertEqual(text_of(total), text_of(turn_one))
        [turn_two] = self.named(pyatspi.ROLE_LABEL, "Turn 2")
        accessible_tree.eventually(lambda: text_of(turn_two) not in ("", None))  # the second turn's points
        for label in (total, turn_one, turn_two):
            self.assertFalse(has_value(label), f"{label.name} offers Increase and Decrease")
        [sound] = self.named(pyatspi.ROLE_CHECK_BOX, "Sound")
        self.assertTrue(sound.getState().contains(pyatspi.STATE_CHECKED))

    def test_the_hall_of_fame_is_read_through_the_tree_while_paused_and_not_while_the_tiles_cover_it(self):
        [hall] = self.named(pyatspi.ROLE_LABEL, "Hall of fame")
        places = [self.named(pyatspi.ROLE_LABEL, f"Place {place}")[0] for place in range(1, 6)]
        [your_score] = self.named(pyatspi.ROLE_LABEL, "Your score")
        for covered in [hall, your_score] + places:
            self.assertFalse(shows(covered), f"{covered.name} shows through the tiles")
        [pause] = self.named(pyatspi.ROLE_PUSH_BUTTON, "Pause")
        press(pause)
        accessible_tree.eventually(lambda: not shows(self.tiles()[0]))
        self.assertTrue(shows(hall))
        for score in places:
            self.assertEqual(text_of(score), "1000")
            self.assertTrue(shows(score))
        self.assertEqual(len(self.named(pyatspi.ROLE_LABEL, "Mirelo")), 6)  # five names and the title
        self.assertEqual(len(self.named(pyatspi.ROLE_TEXT, "New Highscore! Type your name and click OK.")), 1)


    def test_each_arrow_moves_the_focus_to_the_tile_under_the_frame(self):
        self.server.run("xdotool", "windowfocus", self.game.window)
        tiles = self.tiles()  # row by row
        accessible_tree.eventually(lambda: tiles[0].getState().contains(pyatspi.STATE_FOCUSED))
        focused = []
        listener = lambda event: focused.append(event.source.name) if event.detail1 else None
        pyatspi.Registry.registerEventListener(listener, "object:state-changed:focused")
        try:
            for key, index in (("Down", 4), ("Right", 5), ("Right", 6), ("Up", 2), ("Left", 1)):
                focused.clear()
                self.server.run("xdotool", "key", key)
                accessible_tree.eventually(lambda: tiles[index].name in focused)
                states = tiles[index].getState()
                self.assertTrue(states.contains(pyatspi.STATE_FOCUSABLE) and states.contains(pyatspi.STATE_FOCUSED))
                self.assertFalse(tiles[0].getState().contains(pyatspi.STATE_FOCUSED))
        finally:
            pyatspi.Registry.deregisterEventListener(listener, "object:state-changed:focused")


if __name__ == "__main__":
    unittest.main()
