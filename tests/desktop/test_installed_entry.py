"""The installed game started from its desktop entry under Xvfb, as the menu starts it: where its scores go."""
import configparser
import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image

from xsession import XServer, read_when_made

BUILD_DIR = os.environ["MIRELO_BUILD_DIR"]
BINDIR = os.environ["MIRELO_INSTALL_BINDIR"]
APP_ID = os.environ["MIRELO_APP_ID"]
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)


def table(name, score):
    """A 160-byte HISCORE.DAT: five records of one name and score, dated 2007-11-09."""
    record = struct.pack("<B20sBHd", len(name), name.encode("cp1250"), 0, score, 39395.5)
    return record * 5


def gone(pid):
    try:
        with open(f"/proc/{pid}/stat") as stat:
            return stat.read().rsplit(")", 1)[1].split()[0] == "Z"
    except FileNotFoundError:
        return True


class InstalledEntryTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.base = tempfile.mkdtemp(prefix="mirelo-install-")
        cls.prefix = os.path.join(cls.base, "prefix")
        subprocess.run(["cmake", "--install", BUILD_DIR, "--prefix", cls.prefix], check=True,
                       capture_output=True, timeout=120)
        cls.entry = os.path.join(cls.prefix, "share", "applications", f"{APP_ID}.desktop")
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(cls.entry)
        cls.startup_wm_class = entry["Desktop Entry"]["StartupWMClass"]
        cls.server = XServer()

    @classmethod
    def tearDownClass(cls):
        cls.server.stop()
        shutil.rmtree(cls.base, ignore_errors=True)

    def test_the_entry_metainfo_icons_and_manual_are_installed_under_the_id(self):
        entry = configparser.ConfigParser(interpolation=None)
        entry.read(self.entry)
        self.assertEqual(entry["Desktop Entry"]["Icon"], APP_ID)
        self.assertEqual(entry["Desktop Entry"]["Exec"].split()[0], "mirelo")
        # The translated entry and metainfo, not the configured English ones.
        self.assertEqual(entry["Desktop Entry"]["GenericName[de]"], "Denkspiel")
        self.assertTrue(os.access(os.path.join(self.prefix, BINDIR, "mirelo"), os.X_OK))

        metainfo = ElementTree.parse(os.path.join(self.prefix, "share", "metainfo", f"{APP_ID}.metainfo.xml"))
        self.assertEqual(metainfo.findtext("id"), APP_ID)
        self.assertEqual(metainfo.findtext("launchable"), os.path.basename(self.entry))
        self.assertEqual([summary.get("{http://www.w3.org/XML/1998/namespace}lang")
                          for summary in metainfo.findall("summary")].count("de"), 1)

        for size in ICON_SIZES:
            with self.subTest(size=size):
                path = os.path.join(self.prefix, "share", "icons", "hicolor", f"{size}x{size}", "apps", f"{APP_ID}.png")
                with Image.open(path) as icon:
                    self.assertEqual((icon.size, icon.mode), ((size, size), "RGBA"))
        self.assertTrue(os.path.isfile(os.path.join(self.prefix, "share", "man", "man6", "mirelo.6")))

    def launch(self, home, xdg_data_home):
        """Starts the entry with gio as a menu would, from home; returns the game's process and window ids."""
        # The server's sandbox but for the home the case names, and its XDG_DATA_HOME when it names one.
        env = self.server.environment({"HOME": home,
                                       "PATH": os.path.join(self.prefix, BINDIR) + os.pathsep + os.environ["PATH"]})
        env.pop("XDG_DATA_HOME")
        if xdg_data_home:
            env["XDG_DATA_HOME"] = xdg_data_home
        # The game inherits gio's output: a file, not a pipe that would stay open while it runs.
        with open(os.path.join(os.path.dirname(home), "launch.log"), "w+") as log:
            launched = subprocess.run(["gio", "launch", self.entry], env=env, cwd=home, stdin=subprocess.DEVNULL,
                                      stdout=log, stderr=log, timeout=30)
            log.seek(0)
            self.assertEqual(launched.returncode, 0, log.read())
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            found = self.server.run("xdotool", "search", "--onlyvisible", "--name", "^Mirelo$", check=False)
            if found.returncode == 0 and found.stdout.split():
                window = found.stdout.split()[0]
                pid = int(self.server.run("xdotool", "getwindowpid", window).stdout)
                return pid, window
            time.sleep(0.1)
        self.fail("no window titled Mirelo appeared")

    def stop(self, pid):
        if not gone(pid):
            os.kill(pid, signal.SIGTERM)
        deadline = time.monotonic() + 10
        while not gone(pid) and time.monotonic() < deadline:
            time.sleep(0.05)

    def test_started_from_the_menu_the_game_keeps_its_table_in_the_data_directory(self):
        home_table, data_table = table("Home", 1000), table("Data", 2000)
        cases = [
            # name, XDG_DATA_HOME below the case's folder, table in $HOME, table already there, expected
            ("the default place, the home table copied", None, home_table, None, home_table),
            ("XDG_DATA_HOME, no home table: a new one made", "xdg", None, None, None),
            ("a table already in the data directory is kept", "xdg", home_table, data_table, data_table),
            ("a relative XDG_DATA_HOME is ignored", "relative/xdg", home_table, None, home_table),
        ]
        for number, (name, xdg, in_home, in_data, expected) in enumerate(cases):
            with self.subTest(name):
                case = os.path.join(self.base, f"case{number}")
                home = os.path.join(case, "home")
                os.makedirs(home)
                absolute = xdg is not None and not xdg.startswith("relative")
                data = os.path.join(case, xdg, "mirelo") if absolute else os.path.join(home, ".local", "share", "mirelo")
                if in_home:
                    with open(os.path.join(home, "HISCORE.DAT"), "wb") as file:
                        file.write(in_home)
                if in_data:
                    os.makedirs(data)
                    with open(os.path.join(data, "HISCORE.DAT"), "wb") as file:
                        file.write(in_data)

                pid, window = self.launch(home, os.path.join(case, xdg) if absolute else xdg)
                try:
                    # The desktop ties the window to its entry by this class.
                    wm_class = self.server.run("xprop", "-id", window, "WM_CLASS").stdout
                    self.assertTrue(wm_class.rstrip().endswith(f'"{self.startup_wm_class}"'), wm_class)
                    self.assertEqual(os.path.realpath(f"/proc/{pid}/exe"),
                                     os.path.realpath(os.path.join(self.prefix, BINDIR, "mirelo")))
                    stored = read_when_made(os.path.join(data, "HISCORE.DAT"))
                    self.assertEqual(len(stored), 160)
                    if expected:
                        self.assertEqual(stored, expected)
                    # The table, and the lock beside it when the start-up had to make the table.
                    self.assertIn(sorted(os.listdir(data)), [["HISCORE.DAT"], ["HISCORE.DAT", "HISCORE.DAT.lock"]])
                    if in_home:
                        with open(os.path.join(home, "HISCORE.DAT"), "rb") as file:
                            self.assertEqual(file.read(), in_home)
                    else:
                        self.assertFalse(os.path.exists(os.path.join(home, "HISCORE.DAT")))
                finally:
                    # The next case must not find this window.
                    self.stop(pid)


if __name__ == "__main__":
    unittest.main()
