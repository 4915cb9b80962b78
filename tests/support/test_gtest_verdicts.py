"""GoogleTest cases as ctest files them: a skip is a skip only from a process that then ends as one
(tests/DiscoverTests.cmake and the tests' main), and the skipped-tests report names each skip with
its reason and nothing else."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

HERE = os.path.dirname(os.path.abspath(__file__))
SKIPPED_TESTS = os.path.join(HERE, "..", "skipped_tests.py")
# The ctest of the CMake that made the build.
CTEST = os.environ["MIRELO_CTEST"]

# The case of VerdictCases.cpp, ctest's verdict, and for a skip the reason the report gives.
CASES = [
    ("Verdicts.Passes", "Passed", None),
    ("Verdicts.Skips", "Skipped", "the reason of a real skip"),
    ("Verdicts.SkipsThenExitsWith3", "Failed", None),
    ("Verdicts.SkipsThenDiesOfASignal", "Failed", None),
    ("Verdicts.FailsThenSkips", "Failed", None),
    ("Verdicts.SkipsInAFreshProcess", "Skipped", "the reason of a skip in a fresh process"),
    ("Verdicts.SkipsInAFreshProcessThenExitsWith3", "Failed", None),
]


def verdict(case):
    if case.find("failure") is not None:
        return "Failed"
    return "Passed" if case.get("status") == "run" else "Skipped"


class GoogleTestVerdictTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        # The cases' ctest file, run in a directory of the test's own: its logs stay out of the build.
        cls.work = tempfile.mkdtemp(prefix="mirelo-gtest-verdicts-")
        shutil.copy(os.environ["MIRELO_VERDICT_CASES"], cls.work)
        cls.junit = os.path.join(cls.work, "results.xml")
        cls.ctest = subprocess.run([CTEST, "--test-dir", cls.work, "--output-junit", cls.junit],
                                   capture_output=True, text=True, timeout=240)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work, True)

    def test_ctest_files_each_case_by_how_its_process_ended(self):
        cases = {case.get("name"): case for case in ElementTree.parse(self.junit).getroot().iter("testcase")}
        self.assertEqual(sorted(cases), sorted(name for name, _, _ in CASES), self.ctest.stdout)
        for name, expected, _ in CASES:
            with self.subTest(name):
                self.assertEqual(verdict(cases[name]), expected, cases[name].findtext("system-out"))

    def test_the_report_names_every_skip_with_its_reason_and_nothing_else(self):
        report = subprocess.run([sys.executable, SKIPPED_TESTS, self.junit], capture_output=True, text=True,
                                check=True, timeout=60).stdout
        named = dict(line.strip().split(": ", 1) for line in report.splitlines() if line.startswith("  "))
        skips = {name: reason for name, word, reason in CASES if word == "Skipped"}
        self.assertEqual(sorted(named), sorted(skips), report)
        for name, reason in skips.items():
            with self.subTest(name):
                self.assertEqual(named[name], reason)

    def test_every_googletest_case_of_the_build_is_filed_by_its_exit_code(self):
        listed = subprocess.run([CTEST, "--show-only=json-v1", "--test-dir", os.environ["MIRELO_BUILD_DIR"]],
                                capture_output=True, text=True, check=True, timeout=120).stdout
        googletest = [test for test in json.loads(listed)["tests"]
                      if any(argument.startswith("--gtest_filter=") for argument in test.get("command", []))]
        self.assertTrue(googletest, "the build lists no GoogleTest case")
        filed_otherwise = []
        for test in googletest:
            properties = {entry["name"]: entry["value"] for entry in test.get("properties", [])}
            if "SKIP_REGULAR_EXPRESSION" in properties or properties.get("SKIP_RETURN_CODE") != 77:
                filed_otherwise.append(test["name"])
        self.assertFalse(filed_otherwise, f"{len(filed_otherwise)} cases, among them {filed_otherwise[:3]}")


if __name__ == "__main__":
    unittest.main()
