#!/usr/bin/env python3
"""Installs the build into a fresh prefix the way `cmake --install` does for a player and checks the
result: the game in games/ starts from there (also when found through PATH) and reaches the main
menu on the assets in share/brindlefrost/; the desktop entry, the hicolor icons and the AppStream
metainfo are in place and pass their validators where those are installed; the copyright file, the
changelog and the manual page are where Debian looks for them.
Usage: install_e2e.py CMAKE_COMMAND BUILD_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

CMAKE, BUILD = sys.argv[1], sys.argv[2]
APP = "org.brindlefrost.Brindlefrost"
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


with tempfile.TemporaryDirectory() as prefix:
    p = subprocess.run([CMAKE, "--install", BUILD, "--prefix", prefix], capture_output=True, text=True)
    check(p.returncode == 0, f"cmake --install succeeds: {p.stderr[-400:]}")
    share = os.path.join(prefix, "share")
    for rel in ("games/brindlefrost", "share/brindlefrost/scenes/build.yaml", f"share/applications/{APP}.desktop",
                f"share/metainfo/{APP}.metainfo.xml", f"share/icons/hicolor/scalable/apps/{APP}.svg",
                "share/doc/brindlefrost/copyright", "share/doc/brindlefrost/changelog.gz",
                "share/man/man6/brindlefrost.6.gz"):
        check(os.path.isfile(os.path.join(prefix, rel)), f"{rel} is installed")
    for size in (16, 24, 32, 48, 64, 128, 256, 512):
        icon = os.path.join(share, "icons", "hicolor", f"{size}x{size}", "apps", APP + ".png")
        ok = os.path.isfile(icon) and open(icon, "rb").read(8) == b"\x89PNG\r\n\x1a\n"
        check(ok, f"a {size}x{size} icon")

    with tempfile.TemporaryDirectory() as work:
        script = os.path.join(work, "s.txt")
        with open(script, "w") as f:
            f.write("wait-scene 1\nwait-tag MainMenu 10\nquit\n")
        state = os.path.join(work, "state.json")
        # Started by name through PATH from another folder, as a desktop launcher does.
        env = dict(os.environ, PATH=os.path.join(prefix, "games") + os.pathsep + os.environ.get("PATH", ""))
        p = subprocess.run(["brindlefrost", "--verbose", "--headless", "--data-dir", os.path.join(work, "d"), "--script", script,
                            "--state-out", state], capture_output=True, text=True, cwd=work, env=env, timeout=120)
        st = json.load(open(state)) if os.path.exists(state) else {}
        check(p.returncode == 0 and st.get("scene") == 1 and "MainMenu" in st.get("openTags", []),
              f"the installed game reaches the main menu ({p.returncode}: {p.stderr[-300:]})")
        check(f"assets from {os.path.join(prefix, 'share', 'brindlefrost')}" in p.stderr,
              "it finds its assets beside itself, not in the source tree")

    for tool, args in (("desktop-file-validate", [os.path.join(share, "applications", APP + ".desktop")]),
                       ("appstreamcli", ["validate", "--no-net", os.path.join(share, "metainfo", APP + ".metainfo.xml")])):
        if shutil.which(tool):
            p = subprocess.run([tool, *args], capture_output=True, text=True)
            check(p.returncode == 0, f"{tool} accepts it: {p.stdout[-300:]}{p.stderr[-300:]}")
        else:
            print(f"{tool} not found: not validated")

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("install: all checks passed")
