"""Runs the named tests as `python3 -m unittest -v NAMES` does, away from the desktop it was started in.

usage: run_suite.py [--session-bus=DBUS_RUN_SESSION] [--sound-server=ON_SERVER_SH:KIND] NAMES...

The suite's process and all it starts get an environment built from nothing (isolated.py): a home and
runtime directory of the suite's own, no display, no session bus but the suite's own
(--session-bus: dbus-run-session starts it; the accessibility bus it starts on demand puts its
socket in the suite's runtime directory) and sound nowhere but to the suite's own server
(--sound-server: bench/sound_latency/on_server.sh starts it). The desktop's display, bus, runtime
directory, home and sound are noted in MIRELO_DESKTOP, so that isolated.Sandbox refuses them.

Exit code: 0 when every test passed; SKIPPED_CODE when none failed and some were skipped, after a
line per skipped test (ctest's SKIP_RETURN_CODE); 1 otherwise, also when no test ran. The code is
that of the suite's process as it ended, so a crash after the skip lines is a failure."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

import isolated

SKIPPED = "MIRELO-SKIPPED:"
# ctest's SKIP_RETURN_CODE for these suites; on_server.sh's code for a server not installed.
SKIPPED_CODE = 77
SESSION_BUS = "--session-bus="
SOUND_SERVER = "--sound-server="
INNER = "--inner"
OWN_BUS = "--own-bus"
# What the suite's process takes from the environment ctest gave it: its programs and its settings.
PASSED_ON = ("PATH", "PYTHONPATH", "PYTHONDONTWRITEBYTECODE", "TMPDIR")


def suite_environment(sandbox):
    """The suite's own environment: the sandbox's, with no display, and ctest's MIRELO_* settings."""
    env = sandbox.env()
    env.update({key: value for key, value in os.environ.items()
                if key in PASSED_ON or (key.startswith("MIRELO_") and key != isolated.SUITE_BUS)})
    env[isolated.DESKTOP_RECORD] = json.dumps(isolated.desktop())
    return env


def run_away_from_the_desktop(arguments):
    wrappers = []
    inner = [INNER]
    while arguments and arguments[0].startswith("--"):
        option = arguments.pop(0)
        if option.startswith(SESSION_BUS):
            wrappers += [option[len(SESSION_BUS):], "--"]
            inner.append(OWN_BUS)
        elif option.startswith(SOUND_SERVER):
            script, kind = option[len(SOUND_SERVER):].rsplit(":", 1)
            wrappers += [script, kind]
        else:
            sys.exit(f"run_suite.py: unknown option {option}")
    if not arguments:
        sys.exit("run_suite.py: name the tests to run")
    sandbox = isolated.Sandbox(prefix="mirelo-suite-")
    try:
        done = subprocess.call([*wrappers, sys.executable, os.path.abspath(__file__), *inner, *arguments],
                               env=suite_environment(sandbox), cwd=os.getcwd())
    finally:
        sandbox.remove()
    if done == SKIPPED_CODE:
        return SKIPPED_CODE
    if done != 0:
        print(f"run_suite.py: the suite ended with {done}", flush=True)
        return 1
    return 0


def run_here(arguments):
    if arguments and arguments[0] == OWN_BUS:
        arguments = arguments[1:]
        os.environ[isolated.SUITE_BUS] = os.environ["DBUS_SESSION_BUS_ADDRESS"]
    # Names are imported from the working directory, as `python3 -m unittest` does.
    sys.path.insert(0, os.getcwd())
    result = unittest.main(module=None, argv=[sys.argv[0], "-v", *arguments], exit=False).result
    if not result.wasSuccessful():
        return 1
    if result.testsRun == 0:
        print("run_suite.py: no test ran", flush=True)
        return 1
    if result.skipped:
        for test, reason in result.skipped:
            print(f"{SKIPPED} {test.id()}: {reason}", flush=True)
        return SKIPPED_CODE
    return 0


def main():
    arguments = sys.argv[1:]
    if arguments and arguments[0] == INNER:
        sys.exit(run_here(arguments[1:]))
    sys.exit(run_away_from_the_desktop(arguments))


if __name__ == "__main__":
    main()
