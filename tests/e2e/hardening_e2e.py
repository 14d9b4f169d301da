#!/usr/bin/env python3
"""Bad input through the real executable: script lines and command-line values that are out of range,
asset files of the wrong shape, damaged and unwritable saves. Usage: hardening_e2e.py PATH_TO_BRINDLEFROST ASSETS"""
import glob
import json
import os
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


def run(args, script=None, timeout=180):
    path = None
    if script is not None:
        with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
            f.write(script)
            path = f.name
        args = [*args, "--script", path]
    p = subprocess.run([EXE, "--headless", "--verbose", *args], capture_output=True, text=True, timeout=timeout)
    if path:
        os.remove(path)
    return p.returncode, p.stderr


with tempfile.TemporaryDirectory() as tmp:
    # Script lines and command-line values: exit 2 with a message naming what is wrong.
    for line in ("tap 1e39 0", "swipe 0 0 1e-50 0 1", "joystick 22222222222222222222222222222222222222222 0",
                 "wait-frames 5e39", "wait-scene 4444444444"):
        rc, err = run(["--data-dir", os.path.join(tmp, "s")], f"wait-scene 1\n{line}\nquit\n")
        check(rc == 2 and ":2:" in err and line.split()[0] in err, f"'{line}' exits 2 naming line 2 (rc {rc}): {err[-200:]}")
    for args in (["--frames", "99999999999999999999999"], ["--frames", "-5"], ["--seed", "-1"],
                 ["--seed", "999999999999999999999999"], ["--size", "99999999999x5"]):
        rc, err = run(args)
        check(rc == 2 and args[0] in err, f"{args} exits 2 naming the option (rc {rc}): {err[-200:]}")

    # Asset files of the wrong shape: --check-assets names the file and exits 1; the game exits 1.
    assets = os.path.join(tmp, "assets")
    shutil.copytree(ASSETS, assets)
    scene = sorted(f for f in glob.glob(os.path.join(assets, "scenes", "*.yaml")) if not f.endswith("build.yaml"))[0]
    open(scene, "w").write("1\n")
    rc, err = run(["--check-assets", "--assets", assets])
    check(rc == 1 and os.path.basename(scene) in err, f"--check-assets names the non-map scene and exits 1 (rc {rc})")
    open(os.path.join(assets, "scenes", "build.yaml"), "w").write("\x00\x01garbage: [")
    rc, err = run(["--assets", assets, "--frames", "600"])
    check(rc == 1 and "build.yaml" in err, f"a garbage build list exits 1 naming it (rc {rc}): {err[-200:]}")

    # A damaged save: the first rewrite keeps the file beside it, verbatim; the new save is whole.
    d = os.path.join(tmp, "damaged")
    os.makedirs(d)
    damaged = ("totalCoins : 99999999999 : System.Int32 ; isMusic : yes : System.Boolean ; "
               "firstTimeGameLaunch : True : System.Boolean")
    open(os.path.join(d, "PlayerPrefs.txt"), "w").write(damaged)
    open(os.path.join(d, "PlayerPrefs.txt.tmp"), "w").write("left by a killed run")
    rc, err = run(["--data-dir", d], "wait-scene 1\npress Settings\nwait-tag LevelSettings 10\npress Sound\nwait 1\nquit\n")
    copies = glob.glob(os.path.join(d, "PlayerPrefs.txt.damaged-*"))
    check(rc == 0 and len(copies) == 1, f"one dated copy of the damaged save (rc {rc}, {os.listdir(d)})")
    check(copies and open(copies[0]).read() == damaged, "the copy holds the damaged file verbatim")
    check(copies and os.path.basename(copies[0]) in err, "the log names the copy")
    check(not os.path.exists(os.path.join(d, "PlayerPrefs.txt.tmp")), "the stale temporary file is gone")
    saved = dict(e.split(" : ")[0:2] for e in open(os.path.join(d, "PlayerPrefs.txt")).read().split(" ; "))
    check(len(saved) == 11 and saved.get("isSound") == "False", f"the new save is whole: {saved}")

    # A save that cannot be written: the player is told once, the state file says so, the run goes on.
    blocked = os.path.join(tmp, "blocked")
    os.makedirs(os.path.join(blocked, "PlayerPrefs.txt"))
    open(os.path.join(tmp, "a-file"), "w").write("")
    for data in (blocked, os.path.join(tmp, "a-file", "data")):
        state = os.path.join(tmp, "state.json")
        rc, err = run(["--data-dir", data, "--state-out", state],
                      "wait-scene 1\nwait-tag SaveProblem 5\npress Settings\nwait-tag LevelSettings 10\npress Sound\n"
                      "wait 7\nwait-no-tag SaveProblem 1\nquit\n")
        st = json.load(open(state)) if os.path.exists(state) else {}
        check(rc == 0, f"{data}: the game plays on (rc {rc}): {err[-300:]}")
        check("PlayerPrefs.txt" in (st.get("saveError") or ""), f"{data}: the state file names the failure: {st.get('saveError')}")
        check(err.count("the player was told") == 1, f"{data}: the player is told once")

    # A clean run reports no save error.
    state = os.path.join(tmp, "clean.json")
    rc, _ = run(["--data-dir", os.path.join(tmp, "clean"), "--state-out", state], "wait-scene 1\nquit\n")
    check(rc == 0 and json.load(open(state)).get("saveError", "missing") is None, "saveError is null when saving works")

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
