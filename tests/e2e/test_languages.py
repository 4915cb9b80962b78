"""End to end: the game started on a German, a French or an Arabic desktop speaks that language, read back
through AT-SPI as a screen reader reads it: captions and names, a start-up error box, and the name box's
refusal; in Arabic the accessible tree's positions show the window laid out from the right."""
import os
import unittest

import pyatspi

import accessible_tree
import isolated
from accessible_tree import press, text_of
import xsession
from catalogue import Catalogue
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]


def applications():
    return [a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "Mirelo"]


class Language:
    """A desktop in one language, as its settings name it."""

    def __init__(self, language, locale):
        self.catalogue = Catalogue(language)
        self.env = {"LANGUAGE": language, "LANG": f"{locale}.UTF-8"}


@unittest.skipUnless(isolated.suite_session_bus(), "needs a session bus of its own (run_suite.py --session-bus)")
class LanguageSession:
    """The tests of one language; a subclass names it."""

    language = None

    def setUp(self):
        self.server = XServer(session_bus=True, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"})
        self.addCleanup(self.server.stop)
        self.workdir = xsession.new_workdir()
        self.addCleanup(xsession.remove_workdir, self.workdir)
        self.tr = self.language.catalogue.text
        self.ball = self.language.catalogue.forms("Ball %1")[0].replace("%1", "")

    def start(self):
        game = Game(self.server, PROGRAM, self.workdir, env=self.language.env)
        self.addCleanup(game.kill)
        return game

    def named(self, frame, role, name):
        return [a for a in accessible_tree.descendants(frame) if a.getRole() == role and a.name == name]

    def test_the_window_names_its_controls_in_the_language(self):
        self.start()
        frame = accessible_tree.find_frame()
        self.assertEqual(frame.name, "Mirelo")
        # Texts that differ from the English ones, so that an English window cannot pass.
        for role, source in ((pyatspi.ROLE_PUSH_BUTTON, "New game"), (pyatspi.ROLE_PUSH_BUTTON, "Exit"),
                             (pyatspi.ROLE_LABEL, "Hall of fame"), (pyatspi.ROLE_CHECK_BOX, "Sound")):
            with self.subTest(source=source):
                name = self.tr(source)
                self.assertNotEqual(name, source)
                self.assertEqual(len(self.named(frame, role, name)), 1, f"no {role} named {name!r}")
        balls = {tile.name for tile in accessible_tree.tiles(frame, self.ball)}
        self.assertEqual(balls, {self.tr("Ball %1", "TForm1", n) for n in range(1, 16)})
        self.assertEqual(len(self.named(frame, pyatspi.ROLE_TEXT, self.tr("New Highscore! Type your name and click OK."))), 1)
        [place] = self.named(frame, pyatspi.ROLE_LABEL, self.tr("Place %1", "TForm1", 1))
        self.assertEqual(text_of(place), "1000")

    def test_a_short_score_file_is_told_in_a_box_in_the_language(self):
        with open(os.path.join(self.workdir, "HISCORE.DAT"), "wb") as short:
            short.write(b"\x06Mirelo")
        self.start()
        message = self.tr("Read beyond end of file", "FileErrors")
        self.assertNotEqual(message, "Read beyond end of file")

        def box_says():
            return any(a.getRole() == pyatspi.ROLE_LABEL and message in (a.name or "") + (text_of(a) or "")
                       for application in applications() for a in accessible_tree.descendants(application))

        accessible_tree.eventually(box_says, timeout=20)

    def test_the_name_box_keeps_a_letter_without_its_accent_refuses_a_sign_with_no_reading_and_says_so(self):
        # Keys of their own for the letter and the sign (the fleuron "❧", which has no reading in
        # Latin letters) before the game reads the keyboard map (see HiscoreEntryTest).
        self.server.run("xmodmap", "-e", "keycode 250 = ntilde Ntilde", "-e", "keycode 251 = U2767")
        game = self.start()
        frame = accessible_tree.find_frame()
        [total] = self.named(frame, pyatspi.ROLE_LABEL, self.tr("Total"))
        for _ in range(15):
            before = text_of(total)
            tiles = accessible_tree.tiles(frame, self.ball)
            names = [tile.name for tile in tiles]
            press(next(tile for tile in tiles if names.count(tile.name) == 2))
            accessible_tree.eventually(lambda: text_of(total) != before)
        [box] = self.named(frame, pyatspi.ROLE_TEXT, self.tr("New Highscore! Type your name and click OK."))
        # The keys go to the window that has the focus; with no window manager, nothing gives it.
        self.server.run("xdotool", "windowfocus", game.window)
        accessible_tree.eventually(lambda: box.getState().contains(pyatspi.STATE_FOCUSED), timeout=20)
        game.type("Muñoz\u2767")
        accessible_tree.eventually(lambda: text_of(box) == "Munoz", timeout=20)
        refusal = self.tr("The hall of fame cannot store the character “%1”.", "TForm1", "\u2767")
        labels = self.named(frame, pyatspi.ROLE_LABEL, refusal)
        self.assertEqual(len(labels), 1, f"no label says {refusal!r}")
        self.assertTrue(labels[0].getState().contains(pyatspi.STATE_SHOWING))


def extents(accessible):
    """Left, top, width and height within the window's client area. From the position and the size:
    Qt 6.4's extents in window coordinates add the window's place on the screen to the size."""
    component = accessible.queryComponent()
    return tuple(component.getPosition(pyatspi.WINDOW_COORDS)) + tuple(component.getSize())


CLIENT_WIDTH = 803


class RightToLeftSession(LanguageSession):
    """A language written from the right: the window is mirrored, its pictures are not."""

    def mirrored(self, left, width):
        return CLIENT_WIDTH - left - width

    def test_the_window_is_laid_out_from_the_right(self):
        game = self.start()
        frame = accessible_tree.find_frame()
        # Row by row as built, column 1 first: from the window's right edge.
        tiles = accessible_tree.tiles(frame, self.ball)
        self.assertEqual([extents(tile) for tile in tiles],
                         [(self.mirrored(column * 160, 160), row * 160, 160, 160) for row in range(4) for column in range(4)])
        # The total and the turn column on the left, left of the board.
        [total] = self.named(frame, pyatspi.ROLE_LABEL, self.tr("Total"))
        x, _, width, _ = extents(total)
        self.assertEqual((x, width), (self.mirrored(648 + 8, 129), 129))
        [turn] = self.named(frame, pyatspi.ROLE_LABEL, self.tr("Turn %1", "TForm1", 1))
        self.assertLess(extents(turn)[0] + extents(turn)[2], 163)
        # The footer in reverse: Exit at the left, then New game and Pause, the title at the right.
        lefts = {}
        for source in ("Exit", "New game", "Pause"):
            [button] = self.named(frame, pyatspi.ROLE_PUSH_BUTTON, self.tr(source))
            lefts[source] = extents(button)[0]
        [sound] = self.named(frame, pyatspi.ROLE_CHECK_BOX, self.tr("Sound"))
        [title] = [label for label in self.named(frame, pyatspi.ROLE_LABEL, "Mirelo") if extents(label)[1] >= 648]
        self.assertLess(lefts["Exit"], lefts["New game"])
        self.assertLess(lefts["New game"], lefts["Pause"])
        self.assertLess(lefts["Pause"], extents(sound)[0])
        self.assertLess(extents(sound)[0], extents(title)[0])
        self.assertEqual(extents(title)[0] + extents(title)[2], self.mirrored(8 + 10, 0))
        # The hall of fame's rows: each score's box ends where the description's begins, mirrored.
        [place] = self.named(frame, pyatspi.ROLE_LABEL, self.tr("Place %1", "TForm1", 1))
        x, y, width, _ = extents(place)
        self.assertEqual((x + width, y), (self.mirrored(336, 0), 272))
        # The arrow that points left moves the frame, and the focus, to the tile left of it.
        self.server.run("xdotool", "windowfocus", game.window)
        accessible_tree.eventually(lambda: tiles[0].getState().contains(pyatspi.STATE_FOCUSED), timeout=20)
        self.server.run("xdotool", "key", "Left")
        accessible_tree.eventually(lambda: tiles[1].getState().contains(pyatspi.STATE_FOCUSED))
        self.assertLess(extents(tiles[1])[0], extents(tiles[0])[0])


class GermanTest(LanguageSession, unittest.TestCase):
    language = Language("de", "de_DE")


class FrenchTest(LanguageSession, unittest.TestCase):
    language = Language("fr", "fr_FR")


class ArabicTest(RightToLeftSession, unittest.TestCase):
    language = Language("ar", "ar_EG")


if __name__ == "__main__":
    unittest.main()
