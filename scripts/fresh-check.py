#!/usr/bin/env python3
"""Proves the README's commands and the package on fresh Debian roots, with Debian's own tools.

mmdebstrap makes the roots from the archive apt uses here. In the first, a new user with sudo runs
./scripts/test.sh and ./scripts/play.sh from a clone of the committed HEAD, through systemd-nspawn:
the root is a machine of its own, where the tests get the user namespace they need, and every
process of it ends with it. The package built there is checked by the release's lintian, then tested by autopkgtest and
piuparts on a fresh testbed of the release.

Usage: scripts/fresh-check.py [--suite NAME] [--tests-only] [--with PACKAGES] [--out DIR] [--cache DIR] [--jobs N]
  --suite NAME   bookworm (Debian 12, the default), trixie (Debian 13) or forky (testing)
  --tests-only   only ./scripts/test.sh in the first root: no play, no package
  --with PACKAGES  more packages in the first root, comma-separated, as a player's desktop has them
                 (pulseaudio, or pipewire-pulse,wireplumber: the tests then unpack only the other server)
  --out DIR      logs, screenshots and the package (default: build/fresh-check/SUITE in the repository)
  --cache DIR    downloaded packages kept between runs, a folder a release (default: /var/cache/mirelo-fresh-check)
  --jobs N       parallel compile jobs inside the roots (default: 2)
"""
import argparse
import fcntl
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

REPO = subprocess.run(["git", "-C", os.path.dirname(os.path.abspath(__file__)), "rev-parse", "--show-toplevel"],
                      check=True, capture_output=True, text=True).stdout.strip()
PLAYER = "player"
SUITES = ("bookworm", "trixie", "forky")
# A warning of the compiler, the linker, CMake or the packaging tools fails the step that logged it.
BUILD_WARNING = re.compile(r"^[^ :]+:[0-9]+(:[0-9]+)?: warning: |^(/usr/bin/ld|ld|cc1plus|dpkg-shlibdeps|"
                           r"dpkg-gencontrol|dh_[a-z_]+): warning: |^CMake Warning", re.M)
# test.sh's closing list of skipped tests: a skip in a fresh root is a hole in the proof.
SKIPPED = "Skipped, and why:"
# Played in the first root under Xvfb: play.sh builds and starts the game, which must show a board
# with one twin and end with status 0 on Exit. The end-to-end helpers do the looking.
PLAY = r"""
import os, subprocess, sys, time
sys.path.insert(0, "tests/e2e")
from xsession import Game, XServer, board_shown, identical_pairs
server = XServer()
game = None
try:
    build = subprocess.run(["./scripts/deps.sh", "build"], stdin=subprocess.DEVNULL)
    assert build.returncode == 0, "deps.sh build failed"
    started = time.monotonic()
    # play.sh builds first; the window has the whole build to appear in.
    class Played(Game):
        def _find_window(self):
            while True:
                try:
                    return Game._find_window(self)
                except RuntimeError as error:
                    if "ended early" in str(error) or time.monotonic() - started > 1800:
                        raise
    # play.sh's build writes to a log: a pipe that no one reads while it builds would stop it.
    with open("/tmp/play.sh", "w") as wrapper:
        wrapper.write("#!/bin/sh\nexec ./scripts/play.sh >/tmp/play-build.log 2>&1\n")
    os.chmod("/tmp/play.sh", 0o755)
    # The build's own settings pass through the sandbox, which starts the game from an empty environment.
    build_env = {key: os.environ[key] for key in ("CMAKE_BUILD_PARALLEL_LEVEL", "MIRELO_WERROR") if key in os.environ}
    game = Played(server, "/tmp/play.sh", os.getcwd(), env=build_env)
    look = game.wait_for(board_shown, timeout=60)
    look.save(sys.argv[1])
    assert len(identical_pairs(look)) == 1, "not one twin on the board"
    game.click(8 + 549 + 37, 648 + 14 + 16)  # Exit
    status = game.wait_exit()
    assert status == 0, f"Exit ended the game with status {status}"
    print(f"play.sh: a board with one twin, Exit ended it with 0, {time.monotonic() - started:.0f} s")
finally:
    if game:
        game.kill()
    server.stop()
"""


class Check:
    def __init__(self, options):
        self.suite = options.suite
        self.extra = [name for name in (options.extra or "").split(",") if name]
        self.jobs = options.jobs
        self.out = os.path.realpath(options.out or os.path.join(REPO, "build", "fresh-check", self.suite))
        self.cache = os.path.join(os.path.realpath(options.cache), "archives-" + self.suite)
        os.makedirs(self.out, exist_ok=True)
        os.makedirs(os.path.join(self.cache, "partial"), exist_ok=True)
        self.head = git("rev-parse", "HEAD")
        self.started = time.monotonic()
        self.failures = []
        self.timings = []
        # Roots go on a disk, not a tmpfs: the builds inside need a few gigabytes.
        self.work = tempfile.mkdtemp(prefix="mirelo-fresh-check.", dir="/var/tmp")
        # The roots' host name, which their /etc/hosts knows, as sudo wants; a check's own, since
        # systemd-nspawn keeps a folder by that name while a machine runs.
        self.machine = "mirelo-fresh-check-" + os.path.basename(self.work).split(".")[-1].replace("_", "x").lower()
        self.sources = archive(self.suite)

    def say(self, text):
        elapsed = int(time.monotonic() - self.started)
        print(f"[{elapsed // 60}:{elapsed % 60:02d}] {text}", flush=True)

    def step(self, name, command, log, env=None):
        """Runs command with its output in log; True when it ended with 0. A failure is noted."""
        self.say(name)
        began = time.monotonic()
        with open(os.path.join(self.out, log), "w") as output:
            status = subprocess.call(command, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT,
                                     env=env)
        self.timings.append(f"{int(time.monotonic() - began) // 60}:{int(time.monotonic() - began) % 60:02d} {name}")
        if status != 0:
            self.fail(f"{name}: status {status} (log {os.path.join(self.out, log)})")
            with open(os.path.join(self.out, log), errors="replace") as output:
                print("".join("    " + line for line in output.readlines()[-30:]), end="")
        return status == 0

    def fail(self, what):
        self.failures.append(what)
        self.say("FAILED: " + what)

    def read(self, log):
        with open(os.path.join(self.out, log), errors="replace") as output:
            return output.read()

    def no_warnings(self, log):
        found = BUILD_WARNING.findall(self.read(log))
        if found:
            lines = [line for line in self.read(log).splitlines() if BUILD_WARNING.search(line)]
            self.fail(f"{len(lines)} build warnings in {log}: " + "; ".join(lines[:5]))

    def mmdebstrap(self, target, log, variant, hooks=()):
        """A new root or tarball of the release; the downloads come from and go back to the cache."""
        cache_hooks = [
            "--skip=download/empty",
            '--setup-hook=mkdir -p "$1/var/cache/apt/archives"',
            f"--setup-hook=sync-in {self.cache} /var/cache/apt/archives/",
            f"--customize-hook=sync-out /var/cache/apt/archives {self.cache}",
        ]
        return self.step(f"mmdebstrap --variant={variant} {self.suite} {os.path.basename(target)}",
                         ["mmdebstrap", f"--variant={variant}", *cache_hooks, *hooks,
                          self.suite, target, *self.sources], log)

    def nspawn(self, root, *command, user=PLAYER, directory=None, env=()):
        """The command as user in root, a machine of its own: its own mounts and processes, the apt cache bound."""
        options = ["systemd-nspawn", "--quiet", "--register=no", "--keep-unit", f"--directory={root}",
                   f"--user={user}", f"--machine={self.machine}", "--resolv-conf=copy-host", "--timezone=off",
                   f"--bind={self.cache}:/var/cache/apt/archives", "--setenv=LANG=C.UTF-8",
                   "--setenv=PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games"]
        options += [f"--setenv={item}" for item in env]
        if directory:
            options.append(f"--chdir={directory}")
        return options + ["--", *command]

    def first_root(self):
        root = os.path.join(self.work, "root")
        # A new user with sudo, as the README's reader is.
        hooks = ["--include=" + ",".join(["sudo", "ca-certificates", *self.extra]),
                 f'--customize-hook=chroot "$1" useradd --create-home --shell /bin/bash {PLAYER}',
                 f'--customize-hook=echo "{PLAYER} ALL=(ALL) NOPASSWD: ALL" > "$1/etc/sudoers.d/{PLAYER}"',
                 f'--customize-hook=chmod 0440 "$1/etc/sudoers.d/{PLAYER}"',
                 f'--customize-hook=printf "127.0.0.1 localhost\\n127.0.1.1 {self.machine}\\n::1 localhost ip6-localhost ip6-loopback\\n" > "$1/etc/hosts"']
        if not self.mmdebstrap(root, "root.log", "minbase", hooks):
            return None
        self.say(f"clone of {self.head[:12]} in ~{PLAYER}/mirelo")
        self.clone(root, "mirelo")
        return root

    def clone(self, root, folder):
        """A clean clone of the committed HEAD in the player's home, the player's, as is the folder above it."""
        home = os.path.join(root, "home", PLAYER)
        clone = os.path.join(home, folder)
        subprocess.run(["git", "clone", "-q", "--no-local", REPO, clone], check=True)
        subprocess.run(["git", "-C", clone, "checkout", "-q", "--detach", self.head], check=True)
        owner = player_ids(root)
        for directory, names, files in os.walk(home):
            for name in [directory] + [os.path.join(directory, entry) for entry in names + files]:
                os.lchown(name, *owner)

    def tests(self, root):
        env = ["MIRELO_WERROR=ON", f"CMAKE_BUILD_PARALLEL_LEVEL={self.jobs}"]
        if self.step("./scripts/test.sh as a new user",
                     self.nspawn(root, "./scripts/test.sh", directory=f"/home/{PLAYER}/mirelo", env=env), "test.log"):
            summary = re.findall(r"^.*tests passed.*$", self.read("test.log"), re.M)
            self.say(summary[-1] if summary else "test.sh passed")
        log = self.read("test.log")
        if SKIPPED in log:
            self.fail("tests skipped:" + log[log.index(SKIPPED) + len(SKIPPED):].rstrip())
        self.no_warnings("test.log")
        changed = git("-c", "safe.directory=*", "-C", os.path.join(root, "home", PLAYER, "mirelo"),
                      "status", "--porcelain", "--untracked-files=all")
        if changed:
            self.fail("the tests changed the source tree: " + changed)

    def play(self, root):
        shot = f"/home/{PLAYER}/play.png"
        env = ["MIRELO_WERROR=ON", f"CMAKE_BUILD_PARALLEL_LEVEL={self.jobs}"]
        if self.step("./scripts/play.sh under Xvfb",
                     self.nspawn(root, "python3", "-c", PLAY, shot, directory=f"/home/{PLAYER}/mirelo", env=env),
                     "play.log"):
            shutil.copy(os.path.join(root, shot.lstrip("/")), os.path.join(self.out, "play.png"))
            self.say(([line for line in self.read("play.log").splitlines() if line.startswith("play.sh:")] or ["play.sh"])[-1])

    def package(self, root):
        """The README's package commands in the first root; the .deb, copied to out, or None."""
        build = ("sudo apt-get install -y -qq --no-install-recommends dpkg-dev && sudo apt-get build-dep -y -qq ./ && "
                 f"DEB_BUILD_OPTIONS=parallel={self.jobs} dpkg-buildpackage -b -us -uc")
        # The .deb lands beside the clone, in a folder of the player's.
        self.clone(root, "pkg/mirelo")
        clean = f"/home/{PLAYER}/pkg/mirelo"
        if not self.step("dpkg-buildpackage -b -us -uc", self.nspawn(root, "sh", "-ec", build, directory=clean),
                         "deb-build.log"):
            return None
        self.no_warnings("deb-build.log")
        debs = glob.glob(os.path.join(root, "home", PLAYER, "pkg", "mirelo_*.deb"))
        self.lintian(root, os.path.basename(debs[0]))
        shutil.copy(debs[0], self.out)
        return os.path.join(self.out, os.path.basename(debs[0]))

    def lintian(self, root, deb):
        """The release's own lintian on the source and the package, every tag it can show counted as a failure."""
        # The source package comes from a clean clone: the build's clone holds its build folders now.
        self.clone(root, "lintian/mirelo")
        check = ("sudo apt-get install -y -qq --no-install-recommends lintian && dpkg-source -b mirelo && "
                 "lintian -I --pedantic --display-experimental --fail-on error,warning,info,pedantic,experimental ")
        # Debian 12's lintian knows policy only up to 4.6.2, older than the package's Standards-Version.
        if self.suite == "bookworm":
            check += "--suppress-tags newer-standards-version "
        check += f"mirelo_*.dsc ../pkg/{deb}"
        self.step("lintian -I --pedantic", self.nspawn(root, "sh", "-ec", check, directory=f"/home/{PLAYER}/lintian"),
                  "lintian.log")

    def package_tests(self, deb):
        """autopkgtest and piuparts on a fresh testbed of the release."""
        # autopkgtest's unshare testbed maps its ids from root's subordinate ranges.
        for ids in ("/etc/subuid", "/etc/subgid"):
            if not os.path.exists(ids) or not any(line.startswith("root:") for line in open(ids)):
                self.fail(f"no range for root in {ids}, which autopkgtest's unshare testbed needs: "
                          f"usermod --add-subuids 1000000-1065535 --add-subgids 1000000-1065535 root")
                return
        testbed = os.path.join(self.work, f"{self.suite}.tar.gz")
        if not self.mmdebstrap(testbed, "testbed.log", "minbase"):
            return
        # The tests come from the committed tree, without the build folders of the working tree.
        tree = os.path.join(self.work, "source")
        os.mkdir(tree)
        exported = subprocess.run(["git", "-C", REPO, "archive", "--format=tar", self.head], check=True,
                                  capture_output=True).stdout
        subprocess.run(["tar", "-x", "-C", tree], input=exported, check=True)
        self.step("autopkgtest", ["autopkgtest", "--apt-upgrade", "--output-dir", os.path.join(self.out, "autopkgtest"),
                                  deb, tree + "/", "--", "unshare", "--release", self.suite, "--tarball", testbed],
                  "autopkgtest.log")
        mirror = self.sources[0].split()[1]
        # Debian 13's debconf leaves its scratch folder behind once apt has preconfigured the
        # dependencies' templates; the package itself has no maintainer scripts.
        self.step("piuparts", ["piuparts", "--distribution", self.suite, "--mirror", mirror,
                               "--ignore=/var/cache/debconf/tmp.ci/", "--basetgz", testbed, deb], "piuparts.log")

    def run(self, tests_only):
        extra = f" with {', '.join(self.extra)}" if self.extra else ""
        self.say(f"fresh-check of {self.head[:12]} on {self.suite}{extra}; archive {' | '.join(self.sources)}; in {self.work}")
        try:
            root = self.first_root()
            if root:
                self.tests(root)
                if not tests_only:
                    self.play(root)
                    deb = self.package(root)
                    if deb:
                        self.package_tests(deb)
        finally:
            # The roots are plain folders now: every process of them ended with its machine.
            shutil.rmtree(self.work, ignore_errors=True)
        print("step times:\n" + "".join(f"  {line}\n" for line in self.timings), end="")
        verdict = "FAILED" if self.failures else "PASSED"
        for failure in self.failures:
            print("  failed: " + failure)
        self.say(f"fresh-check: {verdict} (commit {self.head[:12]}); logs in {self.out}")
        return not self.failures


def git(*args):
    return subprocess.run(["git", "-C", REPO, *args], check=True, capture_output=True, text=True).stdout.strip()


def player_ids(root):
    for line in open(os.path.join(root, "etc", "passwd")):
        fields = line.split(":")
        if fields[0] == PLAYER:
            return int(fields[2]), int(fields[3])
    raise RuntimeError(f"no {PLAYER} in {root}")


def archive(suite):
    """The archive apt uses here, as mmdebstrap's source lines of the release: the host's release
    and its -updates and -security, as apt lists them, renamed to the release to check."""
    host = platform_codename()
    targets = subprocess.run(["apt-get", "indextargets", "--format", "$(TARGET_OF) $(REPO_URI) $(RELEASE) $(COMPONENT)",
                              "Identifier: Packages"], check=True, capture_output=True, text=True).stdout
    lines = []
    for tail in ("", "-updates", "-security"):
        for line in sorted(set(targets.splitlines())):
            kind, uri, release, component = line.split()
            entry = f"deb {uri} {suite}{tail} {component}"
            if kind == "deb" and release == host + tail and entry not in lines:
                lines.append(entry)
    if not lines:
        raise SystemExit(f"fresh-check: apt here has no Debian source (release {host!r}) to make a {suite} root from")
    return lines


def platform_codename():
    with open("/etc/os-release") as release:
        for line in release:
            if line.startswith("VERSION_CODENAME="):
                return line.split("=", 1)[1].strip().strip('"')
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--suite", choices=SUITES, default="bookworm")
    parser.add_argument("--tests-only", action="store_true")
    parser.add_argument("--with", dest="extra")
    parser.add_argument("--out")
    parser.add_argument("--cache", default="/var/cache/mirelo-fresh-check")
    parser.add_argument("--jobs", type=int, default=2)
    options = parser.parse_args()
    subprocess.run([os.path.join(REPO, "scripts", "deps.sh"), "check"], check=True, stdin=subprocess.DEVNULL)
    # systemd-nspawn needs root; so mmdebstrap runs as root too.
    if os.geteuid() != 0:
        os.execvp("sudo", ["sudo", "--", sys.executable, os.path.abspath(__file__), *sys.argv[1:]])
    check = Check(options)
    # Two checks of one release share its cache one after the other; two releases run side by side.
    with open(os.path.join(check.cache, ".fresh-check.lock"), "w") as lock:
        try:
            fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except BlockingIOError:
            print(f"fresh-check: waiting for another check of {options.suite} to finish", flush=True)
            fcntl.flock(lock, fcntl.LOCK_EX)
        sys.exit(0 if check.run(options.tests_only) else 1)


if __name__ == "__main__":
    main()
