"""End to end: the built game in a real X server, looked at and clicked like a player would."""
import json
import os
import shutil
import signal
import struct
import subprocess
import sys
import time
import unittest

from PIL import ImageChops

import xsession
from xsession import Game, XServer, identical_pairs, board_shown, count_colour, wait_until

PROGRAM = os.environ["MIRELO_PROGRAM"]
SCREENSHOT = os.environ.get("MIRELO_SCREENSHOT")
WEB_ADDRESS = os.environ["MIRELO_WEB_ADDRESS"]

HALL_OF_FAME_SILVER = (0xC0, 0xC0, 0xC0)
YOUR_SCORE_BLUE = (0x49, 0x73, 0x9C)
NAME_GREY = (0x80, 0x80, 0x80)


def is_first_start_table(data):
    """Whether data is the table a first start writes: five records of "Mirelo" at 1000, each all
    zero but for its name, its score and one date, the moment of that start."""
    if len(data) != 160:
        return False
    records = [data[at:at + 32] for at in range(0, 160, 32)]
    dates = {record[24:32] for record in records}
    return (all(record[:24] == b"\x06Mirelo" + bytes(15) + (1000).to_bytes(2, "little") for record in records)
            and len(dates) == 1 and struct.unpack("<d", dates.pop())[0] > 45000)


def section_spans(path, names):
    """The file offsets (start, end) of the named sections of an ELF64 file, read from its headers."""
    with open(path, "rb") as elf:
        data = elf.read(64)
        shoff, = struct.unpack_from("<Q", data, 0x28)
        shentsize, shnum, shstrndx = struct.unpack_from("<HHH", data, 0x3A)
        elf.seek(shoff)
        headers = [struct.unpack("<IIQQQQIIQQ", elf.read(shentsize)[:64]) for _ in range(shnum)]
        names_offset, names_size = headers[shstrndx][4], headers[shstrndx][5]
        elf.seek(names_offset)
        table = elf.read(names_size)
    spans = {}
    for name_at, _, _, _, offset, size, *_ in headers:
        name = table[name_at:table.index(b"\0", name_at)].decode()
        if name in names:
            spans[name] = (offset, offset + size)
    return spans


def resident_pages(pid, path, start, end):
    """How many pages of the file's bytes [start, end) the process has mapped, by its page map; an
    error where no mapping of the file spans them, which would count none."""
    page = os.sysconf("SC_PAGE_SIZE")
    real = os.path.realpath(path)
    mapped = spanned = 0
    with open(f"/proc/{pid}/maps") as maps, open(f"/proc/{pid}/pagemap", "rb") as pagemap:
        for line in maps:
            fields = line.split(maxsplit=5)
            if len(fields) < 6 or fields[5].strip() != real:
                continue
            low, high = (int(value, 16) for value in fields[0].split("-"))
            offset = int(fields[2], 16)
            first, last = max(start, offset), min(end, offset + high - low)
            for address in range(low + (first - offset) // page * page, low + (last - offset), page):
                pagemap.seek(address // page * 8)
                entry, = struct.unpack("<Q", pagemap.read(8))
                mapped += entry >> 63
                spanned += 1
    if not spanned:
        raise AssertionError(f"{real} is not mapped over its bytes {start:#x}-{end:#x}")
    return mapped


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
        return xsession.play_to_the_end(game)

    def stored(self):
        with open(os.path.join(self.workdir, "HISCORE.DAT"), "rb") as stored:
            return stored.read()

    def stored_when(self, condition, timeout=10):
        """The table on disk once condition holds for it: the game stores a name just after OK, in
        one rename, so each read sees one whole table."""
        xsession.wait_until(lambda: condition(self.stored()), f"stored: {self.stored()[:24]!r}", timeout)
        return self.stored()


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
        self.assertEqual(game.printed(), "")
        # The start found no table and made the one of a first start.
        self.assertTrue(is_first_start_table(self.stored()), self.stored().hex())

    def test_an_english_start_maps_no_page_of_the_pictures_the_catalogues_or_the_sounds(self):
        # The board is drawn from the file's pages through reads, English loads no catalogue and no
        # sound has played: none of those contents is mapped, only the trees and constants beside them.
        game = self.start()
        game.wait_for(board_shown)
        spans = section_spans(PROGRAM, {"mirelo_pixels", "mirelo_resource_data"})
        self.assertEqual(set(spans), {"mirelo_pixels", "mirelo_resource_data"})
        for name, (start, end) in spans.items():
            with self.subTest(name):
                self.assertGreater(end - start, 1 << 20)
                self.assertEqual(resident_pages(game.process.pid, PROGRAM, start, end), 0)

    def test_a_german_start_reads_its_catalogue_but_maps_no_page_of_qts_own_before_one_of_its_texts(self):
        # The first frame shows none of Qt's texts (a box's button, a context menu): its catalogue,
        # there to be loaded, waits. The game's own, among the resources' contents, is read.
        qt_catalogue = "qtbase_de.qm"
        self.assertTrue(os.path.exists(os.path.join("/usr/share/qt6/translations", qt_catalogue)))  # Debian's Qt
        game = Game(self.server, PROGRAM, self.workdir, env={"LANGUAGE": "de", "LANG": "de_DE.UTF-8"})
        self.games.append(game)
        game.wait_for(board_shown)
        start, end = section_spans(PROGRAM, {"mirelo_resource_data"})["mirelo_resource_data"]
        self.assertGreater(resident_pages(game.process.pid, PROGRAM, start, end), 0)
        with open(f"/proc/{game.process.pid}/maps") as maps:
            self.assertNotIn(qt_catalogue, maps.read())

    def test_the_web_address_opens_in_the_browser_with_the_environment_the_game_was_started_with(self):
        # A browser of the test's own: it notes what it was given.
        browser_dir = os.path.join(self.workdir, "browser")
        os.mkdir(browser_dir)
        noted = os.path.join(self.workdir, "opened.json")
        browser = os.path.join(browser_dir, "xdg-open")
        with open(browser, "w") as script:
            script.write(f"#!{sys.executable}\nimport json, os, sys\n"
                         f"json.dump({{'args': sys.argv[1:], 'env': dict(os.environ)}}, open({noted!r}, 'w'))\n")
        os.chmod(browser, 0o755)
        game = Game(self.server, PROGRAM, self.workdir, env={"PATH": browser_dir + os.pathsep + os.environ["PATH"]})
        self.games.append(game)
        game.wait_for(board_shown)
        game.click(8 + 120 + 86, 648 + 31 + 7)  # the web address under the maker's notice
        opened = json.loads(xsession.read_when_made(noted))
        self.assertEqual(opened["args"], [WEB_ADDRESS])
        # The variable the game sets to name its own sound streams stays with the game.
        started_with = self.server.environment()
        self.assertNotIn("PIPEWIRE_ALSA", opened["env"])
        for name in ("DISPLAY", "HOME", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "PULSE_SERVER"):
            self.assertEqual(opened["env"][name], started_with[name], name)


class WholeGameTest(GameSession):
    def test_a_whole_game_ends_with_the_score_and_the_name_box_focused_and_pause_shows_the_hall(self):
        game = self.start()
        end = self.play_to_the_end(game)
        self.assertGreater(count_colour(end, (56, 24, 601, 65), YOUR_SCORE_BLUE), 100, "no final score")
        self.assertGreater(count_colour(end, (64, 112, 597, 221), HALL_OF_FAME_SILVER, 8), 1000)
        # Typing goes straight into the name box: it has the keyboard focus (wait_for fails otherwise).
        empty_box = end.crop((114, 586, 455, 613))
        game.type("Ada")
        game.wait_for(lambda shot: ImageChops.difference(shot.crop((114, 586, 455, 613)), empty_box).getbbox())
        # A whole game and its end, and the exit, warn of nothing.
        game.click(8 + 549 + 37, 648 + 14 + 16)  # Exit
        self.assertEqual(game.wait_exit(), 0)
        self.assertEqual(game.printed(), "")

        again = self.start()
        again.wait_for(board_shown)
        again.click(8 + 373 + 40, 648 + 14 + 16)  # Pause
        paused = again.wait_for(lambda shot: not board_shown(shot))
        self.assertGreater(count_colour(paused, (64, 112, 597, 221), HALL_OF_FAME_SILVER, 8), 1000)
        self.assertEqual(count_colour(paused, (56, 24, 601, 65), YOUR_SCORE_BLUE, 8), 0)
        again.click(8 + 549 + 37, 648 + 14 + 16)  # Exit
        self.assertEqual(again.wait_exit(), 0)
        self.assertEqual(again.printed(), "")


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
        record = self.stored_when(lambda data: data[0:6] == b"\x05Zo\xeb \xd5")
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


class NamesInOtherScriptsTest(GameSession):
    """A name typed in another script is stored in Latin letters, Windows-1250 byte for byte."""

    def enter_name(self, keys, typed):
        # The script's letters get keys of their own before the game reads the keyboard map, as a
        # Russian or Greek layout has them; xdotool types each with Shift where it is a capital.
        self.server.run("xmodmap", *[arg for code, pair in enumerate(keys, start=240)
                                     for arg in ("-e", f"keycode {code} = {pair}")])
        game = self.start()
        self.play_to_the_end(game)
        game.type(typed)
        game.click(463 + 37, 583 + 16)  # OK
        return game

    def stored_name(self, expected):
        data = self.stored_when(lambda data: data[0:7] != b"\x06Mirelo")
        self.assertEqual(len(data), 160)
        self.assertEqual(data[0:1 + data[0]], bytes([len(expected)]) + expected, f"HISCORE.DAT starts {data[:22]!r}")
        self.assertGreater(struct.unpack_from("<H", data, 22)[0], 1000)
        self.assertEqual(data[32:39], b"\x06Mirelo")  # the old first place moved down

    def test_a_russian_name_typed_key_by_key_is_stored_in_latin_letters(self):
        self.enter_name(["Cyrillic_i Cyrillic_I", "Cyrillic_ve Cyrillic_VE", "Cyrillic_a Cyrillic_A",
                         "Cyrillic_en Cyrillic_EN", "Cyrillic_shcha Cyrillic_SHCHA", "Cyrillic_u Cyrillic_U",
                         "Cyrillic_ka Cyrillic_KA"], "Иван Щукин")
        self.stored_name(b"Ivan Shchukin")

    def test_a_greek_name_typed_key_by_key_is_stored_with_its_stress_accent(self):
        self.enter_name(["Greek_nu Greek_NU", "Greek_iotaaccent Greek_IOTAaccent", "Greek_kappa Greek_KAPPA",
                         "Greek_omicron Greek_OMICRON", "Greek_finalsmallsigma Greek_SIGMA"], "Νίκος")
        self.stored_name(b"N\xedkos")  # "í" is byte ED of Windows-1250


def visible_windows(server):
    """The ids of the visible windows titled Mirelo: the main window and any error box over it."""
    found = server.run("xdotool", "search", "--onlyvisible", "--name", "^Mirelo$", check=False)
    return found.stdout.split() if found.returncode == 0 else []


def catches(pid, number):
    """True once the process catches the signal: its handler is installed."""
    try:
        with open(f"/proc/{pid}/status") as status:
            fields = dict(line.split(":", 1) for line in status if ":" in line)
    except FileNotFoundError:
        return False
    return bool(int(fields["SigCgt"], 16) & (1 << (number - 1)))


def processes_in(directory):
    """Processes whose working directory lies in directory: what is left of a game started there."""
    left = []
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                cwd = os.readlink(f"/proc/{entry}/cwd")
            except OSError:
                continue
            if cwd == directory or cwd.startswith(directory + "/"):
                left.append(int(entry))
    return left


class SignalTest(GameSession):
    """SIGTERM, SIGINT and SIGHUP end the game with exit code 0 in every state, and leave the file as it was."""

    def starting(self):
        process = self.server.popen([PROGRAM], cwd=self.workdir, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        wait_until(lambda: catches(process.pid, signal.SIGTERM) or process.poll() is not None,
                   "caught the end signals")
        return process

    def startup_box(self):
        with open(os.path.join(self.workdir, "HISCORE.DAT"), "wb") as short:
            short.write(b"\x06Mirelo")
        game = self.start()
        wait_until(lambda: len(visible_windows(self.server)) == 2, "showed the start-up box")
        return game.process

    def playing(self):
        game = self.start()
        game.wait_for(board_shown)
        return game.process

    def paused(self):
        game = self.start()
        game.wait_for(board_shown)
        game.click(8 + 373 + 40, 648 + 14 + 16)  # Pause
        game.wait_for(lambda shot: not board_shown(shot))
        return game.process

    def name_box(self):
        game = self.start()
        self.play_to_the_end(game)
        game.type("Ada")
        return game.process

    def failed_store_box(self):
        game = self.start()
        self.play_to_the_end(game)
        # A directory where the file was: the store says "File access denied" in a box.
        path = os.path.join(self.workdir, "HISCORE.DAT")
        os.remove(path)
        os.mkdir(path)
        game.type("Ada")
        game.click(463 + 37, 583 + 16)  # OK
        wait_until(lambda: len(visible_windows(self.server)) == 2, "showed the error box")
        return game.process

    def contents(self):
        path = os.path.join(self.workdir, "HISCORE.DAT")
        if not os.path.isfile(path):
            return None
        with open(path, "rb") as stored:
            return stored.read()

    def test_an_end_signal_ends_the_game_with_exit_code_zero_in_every_state(self):
        states = [self.starting, self.startup_box, self.playing, self.paused, self.name_box, self.failed_store_box]
        timings = []
        for state in states:
            for number in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
                with self.subTest(state=state.__name__, signal=number.name):
                    shutil.rmtree(self.workdir)
                    os.mkdir(self.workdir)
                    process = state()
                    before = self.contents()
                    sent = time.monotonic()
                    process.send_signal(number)
                    try:
                        code = process.wait(timeout=10)
                    finally:
                        if process.poll() is None:
                            process.kill()
                            process.wait()
                        if process.stdout:
                            process.stdout.close()
                    timings.append(f"{state.__name__} {number.name}: {time.monotonic() - sent:.3f} s")
                    self.assertEqual(code, 0)  # the signal's own death would be negative
                    self.assertEqual(processes_in(self.workdir), [])
                    # Never half written: as it was, or, where a start made the missing file just
                    # before the signal, the whole table of a first start.
                    after = self.contents()
                    if before is None and after is not None:
                        self.assertTrue(is_first_start_table(after), after.hex())
                    else:
                        self.assertEqual(after, before)
                    self.assertEqual(visible_windows(self.server), [])
        print("\nsignal to exit: " + "; ".join(timings))

if __name__ == "__main__":
    unittest.main()
