"""The game's command line, run as real processes: options that need no display, refusals, no display."""
import os
import subprocess
import tempfile
import unittest

from isolated import Sandbox

PROGRAM = os.environ["MIRELO_PROGRAM"]
VERSION = os.environ["MIRELO_VERSION"]


def setUpModule():
    global SANDBOX
    SANDBOX = Sandbox()


def tearDownModule():
    SANDBOX.remove()


def without_display(**extra):
    """The sandbox's environment, which has no display, with the test's own variables."""
    return SANDBOX.env(extra)


def missing_display():
    """A display number that no X server here answers to."""
    for number in range(917, 1017):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise RuntimeError("no free display number")


def run(args, env, cwd=None):
    return subprocess.run([PROGRAM, *args], env=env, cwd=cwd, capture_output=True, text=True, timeout=60)


class CommandLineTest(unittest.TestCase):
    def test_help_and_version_print_and_exit_0_with_no_display_at_all(self):
        cases = [
            (["--help"], ["Usage: mirelo", "--data-dir", "--help", "--version", "~/.local/share/mirelo"]),
            (["--version"], [f"mirelo {VERSION}\n"]),
            (["--data-dir", "--help"], ["Usage: mirelo"]),
        ]
        with tempfile.TemporaryDirectory() as home:
            for args, expected in cases:
                with self.subTest(args=args):
                    done = run(args, without_display(HOME=home, XDG_DATA_HOME=os.path.join(home, "data")), cwd=home)
                    self.assertEqual((done.returncode, done.stderr), (0, ""))
                    for text in expected:
                        self.assertIn(text, done.stdout)
                    # Only playing touches the files: no table, no data directory.
                    self.assertEqual(os.listdir(home), [])

    def test_any_other_argument_is_one_line_on_stderr_and_exit_2(self):
        cases = [
            (["--bogus"], "--bogus"),
            (["HISCORE.DAT"], "HISCORE.DAT"),
            (["--help", "extra"], "extra"),
            (["--data-dir=/tmp"], "--data-dir=/tmp"),
            # Qt's own options are not taken either.
            (["-platform", "offscreen"], "-platform"),
        ]
        for args, named in cases:
            with self.subTest(args=args):
                done = run(args, without_display())
                self.assertEqual(done.returncode, 2, done.stderr)
                self.assertEqual(done.stdout, "")
                lines = done.stderr.splitlines()
                self.assertEqual(len(lines), 1, done.stderr)
                self.assertIn(named, lines[0])

    def test_the_texts_speak_the_desktops_language_before_any_display_is_opened(self):
        # Read before Qt's application object exists: the catalogue is asked directly.
        cases = [
            (["--help"], "de", 0, "stdout", "Aufruf: mirelo [--data-dir]\n"),
            (["--bogus"], "de", 2, "stderr", "mirelo: unbekannte Option „--bogus“ (siehe mirelo --help)\n"),
            ([], "ru", 1, "stderr", "mirelo: не удаётся открыть дисплей: не задана ни DISPLAY, ни WAYLAND_DISPLAY\n"),
            (["--help"], "en:de", 0, "stdout", "Usage: mirelo [--data-dir]\n"),
        ]
        with tempfile.TemporaryDirectory() as workdir:
            for args, language, code, stream, expected in cases:
                with self.subTest(args=args, language=language):
                    done = run(args, without_display(LANGUAGE=language, LANG="C.UTF-8"), cwd=workdir)
                    self.assertEqual(done.returncode, code, done.stderr)
                    self.assertTrue(getattr(done, stream).startswith(expected), getattr(done, stream))

    def test_no_display_to_open_is_one_line_and_exit_1_not_an_abort(self):
        with tempfile.TemporaryDirectory() as workdir, tempfile.TemporaryDirectory() as runtime:
            cases = [
                ("nothing set", without_display()),
                ("a display that does not exist", without_display(DISPLAY=missing_display())),
                # libwayland itself prints a line when XDG_RUNTIME_DIR is unset: give it an empty one.
                ("a Wayland socket that does not exist",
                 without_display(WAYLAND_DISPLAY="mirelo-none", QT_QPA_PLATFORM="wayland", XDG_RUNTIME_DIR=runtime)),
            ]
            for name, env in cases:
                with self.subTest(name):
                    done = run([], env, cwd=workdir)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    lines = done.stderr.splitlines()
                    self.assertEqual(len(lines), 1, done.stderr)
                    self.assertRegex(lines[0], r"^mirelo: cannot open a display: \S")
                    self.assertEqual(os.listdir(workdir), [], "nothing is written before a window opens")

    def test_a_data_directory_that_cannot_be_had_is_one_line_and_exit_1(self):
        # fontconfig keeps a user's cache under XDG_CACHE_HOME or HOME: not the game's writing.
        with tempfile.TemporaryDirectory() as base, tempfile.TemporaryDirectory() as cache:
            blocked = os.path.join(base, "blocked")
            with open(blocked, "w") as file:
                file.write("a file where the directory's parent should be")
            cases = [
                ("no absolute path to start from", {"HOME": "relative", "XDG_DATA_HOME": "relative"},
                 "absolute path"),
                ("a file in the way", {"HOME": base, "XDG_DATA_HOME": blocked}, blocked),
            ]
            for name, extra, named in cases:
                with self.subTest(name):
                    done = run(["--data-dir"], without_display(QT_QPA_PLATFORM="offscreen", XDG_CACHE_HOME=cache,
                                                               **extra), cwd=base)
                    self.assertEqual(done.returncode, 1, done.stderr)
                    lines = [line for line in done.stderr.splitlines() if line.startswith("mirelo:")]
                    self.assertEqual(len(lines), 1, done.stderr)
                    self.assertIn(named, lines[0])
            self.assertEqual(sorted(os.listdir(base)), ["blocked"])


if __name__ == "__main__":
    unittest.main()
