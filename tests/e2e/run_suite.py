"""Runs the named tests as `python3 -m unittest -v NAMES` does. When none failed, it ends with a line
per skipped test, which ctest's SKIP_REGULAR_EXPRESSION turns into a skip: a skipped test would
otherwise show as passed.

With --session-bus=DBUS_RUN_SESSION first, the tests run on a session bus of their own, in a
runtime directory of their own: the accessibility bus that the session starts puts its socket
there, which would otherwise be the desktop's own ($XDG_RUNTIME_DIR/at-spi/bus) or, without one,
~/.cache/at-spi/bus, shared by every session started at the same time."""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

SKIPPED = "MIRELO-SKIPPED:"
SESSION_BUS = "--session-bus="


def in_own_session(dbus_run_session, names):
    runtime = tempfile.mkdtemp(prefix="mirelo-runtime-")
    try:
        env = dict(os.environ, XDG_RUNTIME_DIR=runtime)
        # The bus's services must find no display of the desktop to announce themselves on.
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "AT_SPI_BUS_ADDRESS"):
            env.pop(name, None)
        return subprocess.call([dbus_run_session, "--", sys.executable, os.path.abspath(__file__), *names], env=env)
    finally:
        shutil.rmtree(runtime, ignore_errors=True)


def main():
    if sys.argv[1].startswith(SESSION_BUS):
        sys.exit(in_own_session(sys.argv[1][len(SESSION_BUS):], sys.argv[2:]))
    # Names are imported from the working directory, as `python3 -m unittest` does.
    sys.path.insert(0, os.getcwd())
    result = unittest.main(module=None, argv=[sys.argv[0], "-v", *sys.argv[1:]], exit=False).result
    if result.wasSuccessful():
        for test, reason in result.skipped:
            print(f"{SKIPPED} {test.id()}: {reason}", flush=True)
    sys.exit(0 if result.wasSuccessful() else 1)


if __name__ == "__main__":
    main()
