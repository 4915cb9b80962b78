"""End to end under Wayland: the built game as a native client of a headless compositor, GNOME's
mutter and weston, with no X server in the session."""
import glob
import os
import shutil
import signal
import struct
import subprocess
import unittest

import pyatspi
from PIL import Image, ImageChops

import accessible_tree
import isolated
import xsession
from wayland_session import BACKGROUND, Mutter, WaylandGame, Weston, WestonWithXwayland
from xsession import wait_until

PROGRAM = os.environ["MIRELO_PROGRAM"]
APP_ID = "org.example.mirelo"
CLIENT = (803, 713)
BOARD = 640


def extents(accessible):
    return tuple(accessible.queryComponent().getExtents(pyatspi.WINDOW_COORDS))


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible, action="Press"):
    actions = accessible.queryAction()
    actions.doAction([actions.getName(index) for index in range(actions.nActions)].index(action))


def no_game_on_the_bus():
    return all(application is None or application.name != "Mirelo" for application in pyatspi.Registry.getDesktop(0))


@unittest.skipUnless(isolated.suite_session_bus(), "needs a session bus of its own (run_suite.py --session-bus)")
class WaylandSession(unittest.TestCase):
    COMPOSITOR = None

    def setUp(self):
        self.workdir = xsession.new_workdir()
        self.running = []

    def tearDown(self):
        self.end_session()
        xsession.remove_workdir(self.workdir)

    def start(self, scale=1, accessible=False):
        compositor = self.COMPOSITOR(scale)
        self.running.append(compositor)
        game = WaylandGame(compositor, PROGRAM, self.workdir, accessible)
        self.running.append(game)
        return compositor, game

    def end_session(self):
        for part in reversed(self.running):
            if isinstance(part, WaylandGame):
                part.kill()
            else:
                part.stop()
        self.running.clear()

    def native_toplevel(self, compositor, game, scale):
        """The game's window as the compositor knows it, once shown, with what every scale has in common."""
        window = compositor.toplevel(APP_ID)
        plugins = game.platform_plugins()
        self.assertTrue(plugins and all(name.startswith("libqwayland-") for name in plugins), plugins)
        self.assertEqual(window.title, "Mirelo")
        self.assertEqual(window.drawn_scale(), scale)
        width, height = window.geometry
        # Neither compositor draws frames, so the game draws its own title bar around the client area.
        self.assertTrue(width >= CLIENT[0] and height >= CLIENT[1], window.geometry)
        self.assertEqual(window.largest_buffer(), (width * scale, height * scale))
        return window


class WaylandMutterTest(WaylandSession):
    """Headless mutter cannot take a screenshot (that is the shell's, or a screen cast read over PipeWire),
    so the window's contents are read from the accessible tree: its objects and their extents."""
    COMPOSITOR = Mutter

    def end_session(self):
        super().end_session()
        # pyatspi hears of the game's leaving only while its events are delivered; until then the
        # next game would not be listed.
        accessible_tree.eventually(no_game_on_the_bus)

    def start_accessible(self, scale=1):
        compositor, game = self.start(scale, accessible=True)
        return compositor, game, accessible_tree.find_frame()

    def named(self, frame, role, name):
        return [a for a in accessible_tree.descendants(frame) if a.getRole() == role and a.name == name]

    def test_at_scales_1_and_2_the_native_window_is_titled_has_its_app_id_its_size_and_its_controls(self):
        geometries = {}
        for scale in (1, 2):
            with self.subTest(scale=scale):
                try:
                    geometries[scale] = self.look_at_the_window(scale)
                finally:
                    self.end_session()
        # The same logical window, drawn with twice the pixels.
        self.assertEqual(geometries.get(1), geometries.get(2))

    def look_at_the_window(self, scale):
        compositor, game, frame = self.start_accessible(scale)
        geometry = self.native_toplevel(compositor, game, scale).geometry
        self.assertEqual(compositor.current_scale(), scale)
        self.assertEqual(frame.name, "Mirelo")
        self.assertEqual(extents(frame)[2:], CLIENT)

        tiles = accessible_tree.tiles(frame)
        self.assertEqual([extents(tile) for tile in tiles],
                         [(column * 160, row * 160, 160, 160) for row in range(4) for column in range(4)])
        names = [tile.name for tile in tiles]
        self.assertEqual(len(set(names)), 15, names)
        for name in ("Pause", "New game", "Exit"):
            [button] = self.named(frame, pyatspi.ROLE_PUSH_BUTTON, name)
            x, y, width, height = extents(button)
            self.assertTrue(button.getState().contains(pyatspi.STATE_SHOWING), name)
            self.assertTrue(0 <= x and x + width <= CLIENT[0] and BOARD <= y and y + height <= CLIENT[1],
                            f"{name} at {(x, y, width, height)}")
        return geometry

    def test_a_whole_game_is_played_through_the_accessible_actions_the_name_stored_and_exit_ends_with_zero(self):
        compositor, game, frame = self.start_accessible()
        self.native_toplevel(compositor, game, 1)
        points = []
        for turn in range(1, 16):
            names = [tile.name for tile in accessible_tree.tiles(frame)]
            twins = [tile for tile in accessible_tree.tiles(frame) if names.count(tile.name) == 2]
            self.assertEqual(len(twins), 2, f"turn {turn}: {names}")
            press(twins[turn % 2])
            # The next turn's points show once its board is dealt; after the last, the score.
            shown = self.named(frame, pyatspi.ROLE_LABEL, f"Turn {turn + 1}" if turn < 15 else "Your score")
            accessible_tree.eventually(lambda: text_of(shown[0]) not in ("", None))
            [this_turn] = self.named(frame, pyatspi.ROLE_LABEL, f"Turn {turn}")
            points.append(int(text_of(this_turn)))
        [score] = self.named(frame, pyatspi.ROLE_LABEL, "Your score")
        self.assertEqual(text_of(score), f"Your score: {sum(points)}")
        self.assertGreater(sum(points), 1000)

        [name_box] = self.named(frame, pyatspi.ROLE_TEXT, "New Highscore! Type your name and click OK.")
        accessible_tree.eventually(lambda: name_box.getState().contains(pyatspi.STATE_SHOWING))
        name_box.queryEditableText().setTextContents("Ada")
        [ok] = self.named(frame, pyatspi.ROLE_PUSH_BUTTON, "OK")
        press(ok)
        path = os.path.join(self.workdir, "HISCORE.DAT")
        wait_until(lambda: xsession.read_when_made(path)[:4] == b"\x03Ada", "stored the name")
        record = xsession.read_when_made(path)
        self.assertEqual(len(record), 160)
        self.assertEqual(struct.unpack_from("<H", record, 22)[0], sum(points))

        [exit_button] = self.named(frame, pyatspi.ROLE_PUSH_BUTTON, "Exit")
        press(exit_button)
        self.assertEqual(game.wait_exit(), 0, game.output())
        # Played through and ended, the game warns of nothing on Wayland either.
        self.assertEqual(game.output(), "")

    def test_sigterm_ends_the_playing_game_with_exit_code_zero(self):
        compositor, game, frame = self.start_accessible()
        self.native_toplevel(compositor, game, 1)
        self.assertEqual(len(accessible_tree.tiles(frame)), 16)
        game.process.send_signal(signal.SIGTERM)
        self.assertEqual(game.wait_exit(), 0, game.output())


class WaylandWestonTest(WaylandSession):
    """Weston's headless backend takes screenshots (weston-screenshooter, allowed by --debug)."""
    COMPOSITOR = Weston

    def client_area(self, compositor, window, scale, condition, timeout=20):
        """The client area in logical pixels from a screenshot, once condition holds for it. Only the
        window differs from the plain background; the game's title bar is on top, its border around."""
        def look():
            shot = compositor.screenshot()
            box = ImageChops.difference(shot, Image.new("RGB", shot.size, BACKGROUND)).getbbox()
            if box is None or (box[2] - box[0], box[3] - box[1]) != tuple(s * scale for s in window.geometry):
                return shot  # the window not yet whole on the screen
            border = (window.geometry[0] - CLIENT[0]) // 2
            left, bottom = box[0] + border * scale, box[3] - border * scale
            return shot.crop((left, bottom - CLIENT[1] * scale, left + CLIENT[0] * scale, bottom)).reduce(scale)
        return xsession.wait_for_look(look, lambda image: image.size == CLIENT and condition(image), timeout)

    def test_at_scales_1_and_2_the_screenshot_shows_the_native_window_with_a_dealt_board(self):
        for scale in (1, 2):
            with self.subTest(scale=scale):
                try:
                    compositor, game = self.start(scale)
                    window = self.native_toplevel(compositor, game, scale)
                    client = self.client_area(compositor, window, scale, xsession.board_shown)
                    self.assertEqual(len(xsession.identical_pairs(client)), 1)
                    game.process.send_signal(signal.SIGTERM)
                    self.assertEqual(game.wait_exit(), 0, game.output())
                finally:
                    self.end_session()


class XwaylandFallbackTest(WaylandSession):
    """A Wayland desktop whose Qt lacks its Wayland platform (no qt6-wayland): the game opens its
    window through the compositor's X server."""

    def test_without_qts_wayland_platform_the_game_opens_through_xwayland(self):
        compositor = WestonWithXwayland()
        self.running.append(compositor)
        # A copy of the program beside a qt.conf that names plugins without the Wayland platform, as
        # a system without qt6-wayland has them; the other plugins are the system's.
        [xcb] = glob.glob("/usr/lib/*/qt6/plugins/platforms/libqxcb.so")
        system = os.path.dirname(os.path.dirname(xcb))
        root = os.path.join(compositor.sandbox.root, "no-qt6-wayland")
        plugins = os.path.join(root, "plugins")
        os.makedirs(os.path.join(plugins, "platforms"))
        for entry in os.listdir(system):
            if entry != "platforms":
                os.symlink(os.path.join(system, entry), os.path.join(plugins, entry))
        for entry in os.listdir(os.path.join(system, "platforms")):
            if not entry.startswith("libqwayland"):
                os.symlink(os.path.join(system, "platforms", entry), os.path.join(plugins, "platforms", entry))
        program = os.path.join(root, "mirelo")
        shutil.copy(PROGRAM, program)
        with open(os.path.join(root, "qt.conf"), "w", encoding="utf-8") as conf:
            conf.write("[Paths]\nPlugins = plugins\n")
        display = compositor.x_display()
        env = compositor.environment({"DISPLAY": display})
        output = os.path.join(compositor.sandbox.root, "game.log")
        with open(output, "wb") as log:
            process = subprocess.Popen([program], cwd=self.workdir, env=env, stdin=subprocess.DEVNULL, stdout=log,
                                       stderr=subprocess.STDOUT)
        try:
            def window():
                found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Mirelo$"], env=env,
                                       capture_output=True, text=True, timeout=30)
                if process.poll() is not None:
                    with open(output, errors="replace") as log:
                        self.fail(f"the game ended with {process.returncode}: {log.read()[-2000:]}")
                return found.stdout.split()
            wait_until(window, "showed its window on the X display")
            with open(f"/proc/{process.pid}/maps") as maps:
                loaded = {os.path.basename(line.split()[-1]) for line in maps if "/platforms/" in line}
            self.assertEqual(loaded, {"libqxcb.so"})
            process.send_signal(signal.SIGTERM)
            self.assertEqual(process.wait(timeout=30), 0)
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()


if __name__ == "__main__":
    unittest.main()
