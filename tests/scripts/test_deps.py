"""scripts/deps.sh's choice for the tests on a PulseAudio desktop, a PipeWire desktop and a system with
no sound server: the same packages, none of them a sound server, and none that pulls one in or
removes one, as apt resolves them against the archive."""
import os
import re
import shutil
import subprocess
import tempfile
import unittest

DEPS = os.path.join(os.environ["MIRELO_SOURCE_DIR"], "scripts", "deps.sh")
# The packages whose installing could take over or remove a desktop's sound server.
SERVERS = re.compile(r"^(pulseaudio|pipewire|pipewire-bin|pipewire-pulse|pipewire-alsa|pipewire-jack|wireplumber|"
                     r"pipewire-media-session)$")
DESKTOPS = {
    "a PulseAudio desktop": {"pulseaudio", "pulseaudio-utils", "libpulse0"},
    "a PipeWire desktop": {"pipewire", "pipewire-bin", "pipewire-pulse", "pipewire-alsa", "wireplumber",
                           "libpipewire-0.3-0t64"},
    "no sound server": set(),
}


class DepsChoiceTest(unittest.TestCase):
    def chosen(self, installed):
        """The packages deps.sh test would install where only `installed` is, and apt-get's arguments."""
        shims = tempfile.mkdtemp(prefix="mirelo-deps-")
        self.addCleanup(shutil.rmtree, shims, True)
        noted = os.path.join(shims, "apt-get.args")
        with open(os.path.join(shims, "installed"), "w") as listing:
            listing.write("".join(f"{name}\n" for name in sorted(installed)))
        scripts = {
            # dpkg-query -W -f='${Status}' NAME: installed only when the desktop has it.
            "dpkg-query": f'#!/bin/sh\nfor last; do :; done\ngrep -qx "$last" {shims}/installed && '
                          f'printf "install ok installed" || exit 1\n',
            "apt-get": f'#!/bin/sh\necho "$@" >>{noted}\n',
            "sudo": '#!/bin/sh\nexec "$@"\n',
        }
        for name, text in scripts.items():
            path = os.path.join(shims, name)
            with open(path, "w") as script:
                script.write(text)
            os.chmod(path, 0o755)
        env = dict(os.environ, PATH=shims + os.pathsep + os.environ["PATH"])
        subprocess.run(["bash", DEPS, "test"], env=env, check=True, capture_output=True, timeout=60)
        with open(noted) as calls:
            install = [line.split() for line in calls if " install " in f" {line}"]
        self.assertEqual(len(install), 1, install)
        return {word for word in install[0] if not word.startswith("-") and word != "install"}

    def test_every_desktop_gets_the_same_packages_and_no_sound_server(self):
        everything = self.chosen(set())
        self.assertIn("pulseaudio-utils", everything)  # pactl, a client of both
        self.assertEqual(sorted(filter(SERVERS.match, everything)), [])
        for desktop, installed in DESKTOPS.items():
            with self.subTest(desktop):
                self.assertEqual(self.chosen(installed), everything - installed)

    @unittest.skipUnless(shutil.which("apt-get"), "needs apt-get, to resolve the packages against the archive")
    def test_apt_installs_no_sound_server_with_them_and_removes_none(self):
        packages = sorted(self.chosen(set()))
        simulated = subprocess.run(["apt-get", "-s", "-o", "Debug::NoLocking=1", "install", "--no-install-recommends",
                                    *packages], capture_output=True, text=True, timeout=300,
                                   env=dict(os.environ, LC_ALL="C.UTF-8"))
        self.assertEqual(simulated.returncode, 0, simulated.stdout + simulated.stderr)
        installed = re.findall(r"^Inst (\S+)", simulated.stdout, re.M)
        removed = re.findall(r"^Remv (\S+)", simulated.stdout, re.M)
        self.assertEqual(sorted(filter(SERVERS.match, installed)), [])
        self.assertEqual(removed, [])


if __name__ == "__main__":
    unittest.main()
