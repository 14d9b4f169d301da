#!/usr/bin/env python3
"""--check-assets reports names in the data that nothing answers to (a button's method, a button ID
passed to a menu, a HUD button's ID), in scenes and in templates no scene places, with file, line
and field, and exits 1. Usage: check_assets_e2e.py PATH_TO_BRINDLEFROST PATH_TO_ASSETS"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

EXE, ASSETS = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def check_assets(folder):
    p = subprocess.run([EXE, "--check-assets", "--assets", folder], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stderr


def misspell(folder, relative, good, bad):
    path = os.path.join(folder, relative)
    text = open(path).read()
    check(good in text, f"{relative} holds '{good}' to misspell")
    open(path, "w").write(text.replace(good, bad, 1))


rc, err = check_assets(ASSETS)
check(rc == 0, f"the shipped assets check clean (got {rc}: {err[-300:]})")

with tempfile.TemporaryDirectory() as tmp:
    folder = os.path.join(tmp, "assets")
    shutil.copytree(ASSETS, folder)
    misspell(folder, "templates/MainMenu.yaml", "method: OnButtonPress", "method: OnButonPress")
    misspell(folder, "templates/Setting.yaml", "stringArgument: Close", "stringArgument: Clsoe")
    misspell(folder, "scenes/GamePlay.yaml", "buttonName: Attack", "buttonName: Atack")
    rc, err = check_assets(folder)
    check(rc == 1, f"misspelt names fail the check with status 1 (got {rc})")
    for file, field, needle in [("templates/MainMenu.yaml", "onClick", "unknown method 'OnButonPress'"),
                                ("templates/Setting.yaml", "onClick", "unknown button ID 'Clsoe'"),
                                ("scenes/GamePlay.yaml", "buttonName", "unknown HUD button ID 'Atack'")]:
        pattern = re.escape(file) + r":\d+: field '" + field + "': .*" + re.escape(needle)
        check(re.search(pattern, err), f"{needle} is reported with {file}, its line and field '{field}'")
    check("3 asset problem(s)" in err, f"each problem is counted once: {err[-200:]}")

    # Names of sound and clip files that lead out of the assets folder are reported too, and the game
    # reads nothing outside it.
    folder = os.path.join(tmp, "outside")
    shutil.copytree(ASSETS, folder)
    open(os.path.join(tmp, "secret.ogg"), "w").write("not for the game")
    misspell(folder, "scenes/GamePlay.yaml", "clip: ambience_rain", "clip: ../../secret.ogg")
    misspell(folder, "scenes/Intro.yaml", "FileName: Splash", "FileName: ../../../outside")
    rc, err = check_assets(folder)
    check(rc == 1, f"paths out of the assets folder fail the check (got {rc})")
    for file, field, needle in [("scenes/GamePlay.yaml", "clip", "the sound '../../secret.ogg' is outside the assets folder"),
                                ("scenes/Intro.yaml", "FileName", "the splash clip '../../../outside' is outside")]:
        pattern = re.escape(file) + r":\d+: field '" + field + "': .*" + re.escape(needle)
        check(re.search(pattern, err), f"{needle} is reported with {file}, its line and field '{field}'")

if failures:
    sys.exit(1)
print("check-assets e2e: all checks passed")
