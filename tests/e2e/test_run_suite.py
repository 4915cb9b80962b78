"""run_suite.py's verdicts as ctest takes them: a skip is a skip only from a suite that then ends well,
and a crash after the skip lines is a failure."""
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
RUN_SUITE = os.path.join(HERE, "run_suite.py")

PASSES = "def test_passes(self):\n    pass\n"
SKIPS = "def test_skips(self):\n    self.skipTest('the reason')\n"
FAILS = "def test_fails(self):\n    self.fail('the fault')\n"
# The process dies of a signal once the tests and the skip lines are done.
CRASH_AT_EXIT = "import atexit, os, signal\natexit.register(os.kill, os.getpid(), signal.SIGSEGV)\n"
# A program of the suite says "skipped" in its output, then the suite fails.
CHILD_SAYS_SKIPPED = ("def test_child_skips_then_fails(self):\n"
                      "    print('MIRELO-SKIPPED: a child that skipped', flush=True)\n"
                      "    print('[  SKIPPED ] Child.Test (0 ms)', flush=True)\n"
                      "    self.fail('and then failed')\n")

# name, the suite's module, run_suite's exit code, ctest's word.
CASES = [
    ("every test passes", [PASSES], "", 0, "Passed"),
    ("a test skipped, the others pass", [PASSES, SKIPS], "", 77, "Skipped"),
    ("every test skipped", [SKIPS], "", 77, "Skipped"),
    ("a test skipped, then the process crashes", [PASSES, SKIPS], CRASH_AT_EXIT, 1, "Failed"),
    ("a test passes, then the process crashes", [PASSES], CRASH_AT_EXIT, 1, "Failed"),
    ("a test skipped, another fails", [SKIPS, FAILS], "", 1, "Failed"),
    ("a skip line, then a failure", [CHILD_SAYS_SKIPPED], "", 1, "Failed"),
    ("no test at all", [], "", 1, "Failed"),
]


def suite_module(methods, prelude):
    body = "".join(textwrap.indent(method, "    ") for method in methods) or "    pass\n"
    return f"import unittest\n{prelude}\n\nclass Cases(unittest.TestCase):\n{body}"


class RunSuiteVerdictTest(unittest.TestCase):
    def setUp(self):
        self.work = tempfile.mkdtemp(prefix="mirelo-run-suite-")
        self.addCleanup(shutil.rmtree, self.work, True)
        for index, (_, methods, prelude, _, _) in enumerate(CASES):
            with open(os.path.join(self.work, f"case{index}.py"), "w") as module:
                module.write(suite_module(methods, prelude))

    def test_the_exit_code_names_pass_skip_and_failure(self):
        for index, (name, _, _, code, _) in enumerate(CASES):
            with self.subTest(name):
                done = subprocess.run([sys.executable, RUN_SUITE, f"case{index}"], cwd=self.work,
                                      capture_output=True, text=True, timeout=60)
                self.assertEqual(done.returncode, code, done.stdout + done.stderr)
                if code == 77:
                    self.assertIn("MIRELO-SKIPPED: case", done.stdout)

    def test_ctest_files_each_suite_by_its_exit_code(self):
        cmake, ctest = shutil.which("cmake"), shutil.which("ctest")
        lines = ["cmake_minimum_required(VERSION 3.20)", "project(verdicts NONE)", "enable_testing()"]
        for index, _ in enumerate(CASES):
            # As tests/e2e/CMakeLists.txt declares the suites.
            lines += [f"add_test(NAME case{index} COMMAND {sys.executable} {RUN_SUITE} case{index}",
                      f"  WORKING_DIRECTORY {self.work})",
                      f"set_tests_properties(case{index} PROPERTIES SKIP_RETURN_CODE 77)"]
        source, build = os.path.join(self.work, "project"), os.path.join(self.work, "build")
        os.mkdir(source)
        with open(os.path.join(source, "CMakeLists.txt"), "w") as project:
            project.write("\n".join(lines) + "\n")
        subprocess.run([cmake, "-S", source, "-B", build], check=True, capture_output=True, timeout=120)
        done = subprocess.run([ctest, "--test-dir", build, "-j4"], capture_output=True, text=True, timeout=300)
        for index, (name, _, _, _, word) in enumerate(CASES):
            with self.subTest(name):
                [line] = [line for line in done.stdout.splitlines() if "Test #" in line and f" case{index} " in line]
                self.assertIn(word, line.split(f" case{index} ")[1])


if __name__ == "__main__":
    unittest.main()
