#!/usr/bin/env python3
"""Makes the .deb of this build (cpack -G DEB, in a folder of its own) and hands it to lintian,
Debian's checker: no error and no warning may remain. Also checks what the package promises a
distribution: its copyright file, the changelog, the manual page, the game in /usr/games and FFmpeg as
a recommendation only. Usage: package_e2e.py CPACK_COMMAND BUILD_DIR"""
import glob
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from game_run import Checks  # noqa: E402

CPACK, BUILD = sys.argv[1], sys.argv[2]
check = Checks()
with tempfile.TemporaryDirectory() as out:
    p = subprocess.run([CPACK, "-G", "DEB", "-B", out], cwd=BUILD, capture_output=True, text=True, timeout=280)
    debs = glob.glob(os.path.join(out, "*.deb"))
    check(p.returncode == 0 and len(debs) == 1, f"cpack makes one .deb: {p.stdout[-300:]}{p.stderr[-300:]}")
    if debs:
        files = subprocess.run(["dpkg-deb", "-c", debs[0]], capture_output=True, text=True).stdout
        for path in ("./usr/games/brindlefrost", "./usr/share/doc/brindlefrost/copyright",
                     "./usr/share/doc/brindlefrost/changelog.gz", "./usr/share/man/man6/brindlefrost.6.gz"):
            check(f" {path}\n" in files, f"the package holds {path}")
        fields = subprocess.run(["dpkg-deb", "-f", debs[0], "Depends", "Recommends"], capture_output=True,
                                text=True).stdout
        depends = next((line for line in fields.splitlines() if line.startswith("Depends:")), "")
        recommends = next((line for line in fields.splitlines() if line.startswith("Recommends:")), "")
        check("libavcodec" not in depends and "libavcodec" in recommends,
              f"FFmpeg is recommended, not required: {depends} / {recommends}")
        if shutil.which("lintian"):
            lint = subprocess.run(["lintian", "--tag-display-limit", "0", debs[0]], capture_output=True, text=True,
                                  timeout=280)
            problems = [line for line in lint.stdout.splitlines() if line.startswith(("E:", "W:"))]
            check(not problems, f"lintian reports no error and no warning: {problems}")
        else:
            check(False, "lintian is not installed (./tools/install-deps.sh --tests installs it)")

print(f"{0 if check.failures else 1} passed, {len(check.failures)} failed")
check.exit()
