"""End to end: the built game in a real X server, looked at and clicked like a player would."""
import os
import shutil
import signal
import struct
import unittest

from PIL import ImageChops

import xsession
from xsession import Game, XServer, identical_pairs, board_shown, count_colour

PROGRAM = os.environ["MIRELO_PROGRAM"]
SCREENSHOT = os.environ.get("MIRELO_SCREENSHOT")

HALL_OF_FAME_SILVER = (0xC0, 0xC0, 0xC0)
YOUR_SCORE_BLUE = (0x49, 0x73, 0x9C)
NAME_GREY = (0x80, 0x80, 0x80)


class GameSession(unittest.TestCase):
    def setUp(self):
        self.server = XServer()
        self.workdir = xsession.new_workdir()
        self.games = []

    def tearDown(self):
        for game in self.games:
            game.kill()
        self.server.stop()
        xsession.remove_workdir(self.workdir)

    def start(self):
        game = Game(self.server, PROGRAM, self.workdir)
        self.games.append(game)
        return game

    def play_to_the_end(self, game):
        """Finds the twin in each screenshot and clicks it, fifteen times."""
        image = game.wait_for(board_shown)
        for turn in range(1, 16):
            pairs = identical_pairs(image)
            self.assertEqual(len(pairs), 1, f"turn {turn}: {pairs}")
            row, column = pairs[0][0]
            before = image.crop((0, 0, 640, 640))
            game.click((column - 1) * 160 + 80, (row - 1) * 160 + 80)
            if turn < 15:
                image = game.wait_for(
                    lambda shot: ImageChops.difference(shot.crop((0, 0, 640, 640)), before).getbbox() is not None)
        return game.wait_for(lambda shot: not board_shown(shot))


class WindowTest(GameSession):
    def test_the_window_shows_a_dealt_board_new_game_deals_again_and_exit_ends_cleanly(self):
        game = self.start()
        self.assertEqual((game.width, game.height), (803, 713))
        first = game.wait_for(board_shown)
        self.assertEqual(len(identical_pairs(first)), 1)
        if SCREENSHOT:
            first.save(SCREENSHOT)

        game.click(8 + 461 + 40, 648 + 14 + 16)  # New game
        second = game.wait_for(
            lambda shot: ImageChops.difference(shot.crop((0, 0, 640, 640)), first.crop((0, 0, 640, 640))).getbbox())
        self.assertEqual(len(identical_pairs(second)), 1)

        game.click(8 + 549 + 37, 648 + 14 + 16)  # Exit
        self.assertEqual(game.wait_exit(), 0)
        self.assertTrue(os.path.exists(os.path.join(self.workdir, "HISCORE.DAT")))


class WholeGameTest(GameSession):
    def test_a_whole_game_ends_with_the_score_and_the_name_box_focused_and_pause_shows_the_hall(self):
        game = self.start()
        end = self.play_to_the_end(game)
        self.assertGreater(count_colour(end, (56, 24, 601, 65), YOUR_SCORE_BLUE), 100, "no final score")
        self.assertGreater(count_colour(end, (64, 112, 597, 221), HALL_OF_FAME_SILVER, 8), 1000)
        # Typing goes straight into the name box: it has the keyboard focus.
        empty_box = end.crop((114, 586, 455, 613))
        game.type("Ada")
        typed = game.wait_for(lambda shot: ImageChops.difference(shot.crop((114, 586, 455, 613)), empty_box).getbbox())
        self.assertIsNotNone(typed)
        game.kill()

        again = self.start()
        shown = again.wait_for(board_shown)
        again.click(8 + 373 + 40, 648 + 14 + 16)  # Pause
        paused = again.wait_for(lambda shot: not board_shown(shot))
        self.assertGreater(count_colour(paused, (64, 112, 597, 221), HALL_OF_FAME_SILVER, 8), 1000)
        self.assertEqual(count_colour(paused, (56, 24, 601, 65), YOUR_SCORE_BLUE, 8), 0)
        self.assertIsNotNone(shown)


class HiscoreEntryTest(GameSession):
    def test_a_name_with_accents_is_stored_in_the_file_and_shown_on_the_next_start(self):
        # Give the accented letters keys of their own before the game reads the keyboard map;
        # otherwise xdotool remaps a key while typing, and the game may see the old map.
        self.server.run("xmodmap", "-e", "keycode 250 = ediaeresis Ediaeresis",
                        "-e", "keycode 251 = odoubleacute Odoubleacute")
        game = self.start()
        self.play_to_the_end(game)
        game.type("Zoë Ő")
        game.click(463 + 37, 583 + 16)  # OK
        path = os.path.join(self.workdir, "HISCORE.DAT")
        record = None
        for _ in range(100):
            with open(path, "rb") as stored:
                data = stored.read()
            if data[0:6] == b"\x05Zo\xeb \xd5":
                record = data
                break
            game.wait_for(lambda shot: True, timeout=0)
        self.assertIsNotNone(record, f"HISCORE.DAT starts {data[:8]!r}")
        self.assertEqual(len(record), 160)
        score = struct.unpack_from("<H", record, 22)[0]
        self.assertGreater(score, 1000)
        self.assertEqual(record[32:39], b"\x06Mirelo")  # the old first place moved down
        game.kill()

        again = self.start()
        again.wait_for(board_shown)
        again.click(8 + 373 + 40, 648 + 14 + 16)  # Pause
        paused = again.wait_for(lambda shot: not board_shown(shot))
        first_row = paused.crop((24, 272, 330, 303))
        second_row = paused.crop((24, 320, 330, 351))
        self.assertGreater(count_colour(paused, (24, 272, 330, 303), NAME_GREY, 40), 50)
        self.assertIsNotNone(ImageChops.difference(first_row, second_row).getbbox(),
                             "the first row should show the new name, not Mirelo")

    def test_sigterm_with_the_name_box_open_ends_the_game_like_exit_and_leaves_the_file(self):
        game = self.start()
        self.play_to_the_end(game)
        path = os.path.join(self.workdir, "HISCORE.DAT")
        with open(path, "rb") as stored:
            before = stored.read()
        game.type("Ada")
        game.process.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0)  # a signal's death would be -15
        with open(path, "rb") as stored:
            self.assertEqual(stored.read(), before)
        self.assertEqual(len(before), 160)


if __name__ == "__main__":
    unittest.main()
