"""Small screens under a real window manager: openbox frames the game, a panel of the test's own
reserves the top of the screen, and the whole frame must lie in what is left, with a game playable by
mouse at the zoom the game chose."""
import contextlib
import os
import subprocess
import sys
import time
import types
import unittest

from PIL import ImageChops

import xsession
from xsession import Game, XServer

PROGRAM = os.environ["MIRELO_PROGRAM"]
HERE = os.path.dirname(os.path.abspath(__file__))
PANEL = 32
# A netbook, a 1920x1080 laptop at 150 %, and a common laptop.
SCREENS = [(1024, 600), (1280, 720), (1366, 768)]
CLIENT = (803, 713)
# The footer's buttons in the window's design: Pause, New game, Exit.
BUTTONS = [(8 + 373, 648 + 14, 81, 33), (8 + 461, 648 + 14, 81, 33), (8 + 549, 648 + 14, 75, 33)]


def wait_until(condition, timeout=15):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out")
        time.sleep(0.1)


def root_property(server, name):
    return server.run("xprop", "-root", name, check=False).stdout


def client_box(server, window):
    """The client area's place on the screen, as the X server has it after the manager framed it."""
    info = server.run("xwininfo", "-id", window).stdout
    values = {key.strip(): value.strip() for key, value in
              (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
            int(values["Width"]), int(values["Height"]))


def frame_extents(server, window):
    text = server.run("xprop", "-id", window, "_NET_FRAME_EXTENTS", check=False).stdout
    if "=" not in text:
        return None
    return tuple(int(value) for value in text.split("=", 1)[1].split(","))  # left, right, top, bottom


def wait_for_openbox(server):
    """Until openbox has started: it names itself on the root window before it has worked out the
    free area, and a dock mapped in between is left out of that area (seen with Debian 13's openbox)."""
    wait_until(lambda: "window id" in root_property(server, "_NET_SUPPORTING_WM_CHECK"))
    wait_until(lambda: "= " in root_property(server, "_NET_WORKAREA"))


@contextlib.contextmanager
def under_openbox(width, height):
    """An X server of the test's own with openbox framing its windows; the game a test sets on the
    session and every helper it appends are stopped with it."""
    server = XServer(width, height)
    session = types.SimpleNamespace(server=server, workdir=xsession.new_workdir(), helpers=[], game=None)
    try:
        # openbox's log and configuration land in the server's sandbox, not in the player's home.
        session.helpers.append(server.popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL))
        wait_for_openbox(server)
        yield session
    finally:
        if session.game:
            session.game.kill()
            session.game.process.stdout.close()
        for helper in session.helpers:
            helper.kill()
            helper.wait()
            for pipe in (helper.stdin, helper.stdout):
                if pipe:
                    pipe.close()
        server.stop()
        xsession.remove_workdir(session.workdir)


class SmallScreenTest(unittest.TestCase):
    def run_on(self, width, height):
        with under_openbox(width, height) as session:
            server, workdir = session.server, session.workdir
            panel = server.popen([sys.executable, os.path.join(HERE, "strut_panel.py"), str(width), str(PANEL)],
                                 stdin=subprocess.PIPE, stdout=subprocess.PIPE)
            session.helpers.append(panel)
            self.assertEqual(panel.stdout.readline().strip(), b"mapped")
            workarea = f"0, {PANEL}, {width}, {height - PANEL}"
            wait_until(lambda: workarea in root_property(server, "_NET_WORKAREA"))
            free = (0, PANEL, width, height - PANEL)

            game = session.game = Game(server, PROGRAM, workdir)
            # The game takes its zoom again once it is framed: the look that counts is the one at the
            # zoom its frame leaves room for, in fortieths (worked out here from the free area and
            # the frame), placed in the free area once more.
            def settled():
                extents = frame_extents(server, game.window)
                if not extents:
                    return None
                box = client_box(server, game.window)
                fl, fr, ft, fb = extents
                fit = min((free[2] - fl - fr) / CLIENT[0], (free[3] - ft - fb) / CLIENT[1])
                want = 1 if fit >= 1 else max(int(fit * 40) / 40, 0.6)
                placed = box[0] - fl >= free[0] and box[1] - ft >= free[1]
                return (box, extents) if abs(box[2] - CLIENT[0] * want) <= 1 and placed else None
            try:
                (left, top, client_width, client_height), (fl, fr, ft, fb) = wait_until(settled, timeout=60)
            except AssertionError:
                self.fail(f"{width}x{height}: never at its zoom in the free area: {client_box(server, game.window)}, "
                          f"frame {frame_extents(server, game.window)}, free {free}")
            game.left, game.top, game.width, game.height = left, top, client_width, client_height
            frame = (left - fl, top - ft, client_width + fl + fr, client_height + ft + fb)
            zoom = client_width / CLIENT[0]
            report = f"{width}x{height}: zoom {zoom:.3f}, frame {frame}, free {free}"
            print(report)

            # The whole frame in the free area, the window the same, only smaller.
            self.assertGreaterEqual(frame[0], free[0], report)
            self.assertGreaterEqual(frame[1], free[1], report)
            self.assertLessEqual(frame[0] + frame[2], free[0] + free[2], report)
            self.assertLessEqual(frame[1] + frame[3], free[1] + free[3], report)
            self.assertLessEqual(zoom, 1)
            self.assertAlmostEqual(client_height / CLIENT[1], zoom, delta=2 / CLIENT[1])

            tile = round(160 * zoom)
            image = game.wait_for(lambda shot: len(self.pairs(shot, tile)) == 1)
            self.assert_captions_whole(image, zoom, report)
            for turn in range(1, 16):
                pairs = self.pairs(image, tile)
                self.assertEqual(len(pairs), 1, f"{report}, turn {turn}: {pairs}")
                row, column = pairs[0][0]
                before = image.crop((0, 0, 4 * tile, 4 * tile))
                game.click((column - 1) * tile + tile // 2, (row - 1) * tile + tile // 2)
                if turn < 15:
                    image = game.wait_for(lambda shot: ImageChops.difference(
                        shot.crop((0, 0, 4 * tile, 4 * tile)), before).getbbox() is not None)
            # The board goes and the hall of fame shows: no two tiles alike any more.
            game.wait_for(lambda shot: not self.pairs(shot, tile))

    @staticmethod
    def pairs(image, tile):
        found = {(row, column): image.crop(((column - 1) * tile, (row - 1) * tile, column * tile, row * tile))
                 for row in range(1, 5) for column in range(1, 5)}
        cells = sorted(found)
        # A tile that is all one colour is no ball: the hall of fame shows there.
        return [(a, b) for i, a in enumerate(cells) for b in cells[i + 1:]
                if found[a].getextrema() != ((255, 255), (255, 255), (255, 255))
                and ImageChops.difference(found[a], found[b]).getbbox() is None]

    def assert_captions_whole(self, image, zoom, report):
        """Each button's caption shows in full: its ink keeps clear of the button's edges."""
        for left, top, width, height in BUTTONS:
            box = (round(left * zoom), round(top * zoom), round((left + width) * zoom), round((top + height) * zoom))
            button = image.crop(box).convert("L")
            inner = button.crop((3, 3, button.width - 3, button.height - 3))
            ink = inner.point(lambda level: 255 if level < 170 else 0).getbbox()
            self.assertIsNotNone(ink, f"{report}: no caption in {box}")
            self.assertGreater(ink[0], 0, f"{report}: caption cut at the left of {box}")
            self.assertLess(ink[2], inner.width, f"{report}: caption cut at the right of {box}")

    def test_a_screen_too_small_even_for_the_least_zoom_tells_so_once_across_its_fits(self):
        # 640x400: too small at the first fit, before the frame is known, and again at
        # the fit once the window is framed.
        with under_openbox(640, 400) as session:
            server, workdir = session.server, session.workdir
            game = session.game = Game(server, PROGRAM, workdir)
            seen = set()

            def messages():
                found = server.run("xdotool", "search", "--onlyvisible", "--name", "^Mirelo$", check=False).stdout.split()
                seen.update(window for window in found if window != game.window)
                return seen

            wait_until(messages)
            wait_until(lambda: messages() is not None and frame_extents(server, game.window))
            # Past the fit after framing: the clock has ticked twice since, as the turn's points at
            # the window's right show. A shot of another size is the fit still under way, and
            # starts the wait for that tick again.
            right = lambda shot: shot.crop((int(shot.width * 0.6), 0, shot.width, shot.height))
            for _ in range(2):
                before = [game.client()]

                def ticked():
                    messages()
                    now = game.client()
                    if now.size != before[0].size:
                        before[0] = now
                        return False
                    return ImageChops.difference(right(now), right(before[0])).getbbox() is not None
                wait_until(ticked)
            messages()
            self.assertEqual(len(seen), 1, f"the message showed {len(seen)} times")
            self.assertEqual(game.process.poll(), None)

    def test_the_window_managers_close_button_ends_the_game(self):
        with under_openbox(1280, 1024) as session:
            server, workdir = session.server, session.workdir
            game = session.game = Game(server, PROGRAM, workdir)
            game.wait_for(xsession.board_shown)
            fl, fr, ft, fb = wait_until(lambda: frame_extents(server, game.window))
            left, top, client_width, _ = client_box(server, game.window)
            # openbox's title bar ends with its close button, a square as high as the bar.
            x, y = left + client_width + fr - ft // 2 - 1, top - ft // 2
            server.run("xdotool", "mousemove", str(x), str(y), "click", "1")
            self.assertEqual(game.process.wait(timeout=30), 0)
            self.assertNotIn(game.window, server.run("xdotool", "search", "--name", "^Mirelo$", check=False).stdout.split())

    def test_the_frame_lies_in_the_free_area_captions_are_whole_and_a_game_plays_by_mouse(self):
        for width, height in SCREENS:
            with self.subTest(screen=f"{width}x{height}"):
                self.run_on(width, height)


if __name__ == "__main__":
    unittest.main()
