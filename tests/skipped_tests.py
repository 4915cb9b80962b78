"""Lists each test of a ctest run that did not run, with the reason its output gives, from the
JUnit file that ctest --output-junit wrote."""
import re
import sys
import xml.etree.ElementTree as ElementTree

# GoogleTest: "file:line: Skipped", the message, then "[  SKIPPED ] name (n ms)". A test that ran
# in a fresh process carries that process's output in its message: the last one is the reason.
GTEST_REASON = re.compile(r".*: Skipped\n(.*?)\n\[  SKIPPED \] ", re.S)
# run_suite.py: a line for each skipped Python test; on_server.sh's for a server that is not there.
PYTHON_REASON = re.compile(r"^MIRELO-SKIPPED: (.*)$", re.M)


def reason(case):
    output = case.findtext("system-out") or ""
    found = [" ".join(text.split()) for text in GTEST_REASON.findall(output)]
    found += PYTHON_REASON.findall(output)
    # Else ctest's own word: a test it did not start at all ("Disabled", a missing program).
    skipped = case.find("skipped")
    ctest_says = skipped.get("message", "") if skipped is not None else ""
    if ctest_says == "SKIP_REGULAR_EXPRESSION_MATCHED" or ctest_says.startswith("SKIP_RETURN_CODE"):
        ctest_says = ""
    return "; ".join(text for text in found if text) or ctest_says or "(the output gives no reason)"


def main(path):
    skipped = [case for case in ElementTree.parse(path).getroot().iter("testcase")
               if case.get("status") != "run" and case.find("failure") is None]
    if not skipped:
        return
    print("\nSkipped, and why:")
    for case in skipped:
        print(f"  {case.get('name')}: {reason(case)}")


if __name__ == "__main__":
    main(sys.argv[1])
