"""Runs the named tests as `python3 -m unittest -v NAMES` does. When none failed, it ends with a line
per skipped test, which ctest's SKIP_REGULAR_EXPRESSION turns into a skip: a skipped test would
otherwise show as passed."""
import os
import sys
import unittest

SKIPPED = "MIRELO-SKIPPED:"


def main():
    # Names are imported from the working directory, as `python3 -m unittest` does.
    sys.path.insert(0, os.getcwd())
    result = unittest.main(module=None, argv=[sys.argv[0], "-v", *sys.argv[1:]], exit=False).result
    if result.wasSuccessful():
        for test, reason in result.skipped:
            print(f"{SKIPPED} {test.id()}: {reason}", flush=True)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
