#!/usr/bin/env python3
"""Bad input through the real executable: script lines and command-line values that are out of range,
asset files of the wrong shape, damaged and unwritable saves. Usage: hardening_e2e.py PATH_TO_BRINDLEFROST ASSETS"""
import fcntl
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import OPEN_SAVE  # noqa: E402

EXE, ASSETS = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(args, script=None, timeout=180, save=None):
    if save is not None:
        data = args[args.index("--data-dir") + 1]
        os.makedirs(data, exist_ok=True)
        open(os.path.join(data, "PlayerPrefs.txt"), "w").write(save)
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
    open(os.path.join(d, "settings.ini.tmp"), "w").write("fullscreen = tr")
    rc, err = run(["--data-dir", d], "wait-scene 1\npress Settings\nwait-tag LevelSettings 10\npress Sound\nwait 1\nquit\n")
    copies = glob.glob(os.path.join(d, "PlayerPrefs.txt.damaged-*"))
    check(rc == 0 and len(copies) == 1, f"one dated copy of the damaged save (rc {rc}, {os.listdir(d)})")
    check(copies and open(copies[0]).read() == damaged, "the copy holds the damaged file verbatim")
    check(copies and os.path.basename(copies[0]) in err, "the log names the copy")
    check(not glob.glob(os.path.join(d, "*.tmp*")), f"the stale temporary files are gone: {os.listdir(d)}")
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

    # Progress counters from an edited save are range-checked where the level map uses them.
    for level in ("2147483647", "-2147483648"):
        rc, err = run(["--data-dir", os.path.join(tmp, "level" + level)],
                      "wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\nwait 1\nquit\n",
                      save=f"currentLevel : {level} : System.Int32 ; firstTimeGameLaunch : True : System.Boolean",
                      timeout=120)
        check(rc == 0, f"currentLevel {level}: the level map opens and the run quits (rc {rc}): {err[-300:]}")

    # A readable entry of the wrong type is kept in a copy before the default replaces it.
    d = os.path.join(tmp, "wrong-type")
    wrong = "totalCoins : 1.5 : System.Single ; firstTimeGameLaunch : True : System.Boolean"
    rc, err = run(["--data-dir", d], "wait-scene 1\npress Settings\nwait-tag LevelSettings 10\npress Sound\nwait 1\nquit\n",
                  save=wrong)
    copies = glob.glob(os.path.join(d, "PlayerPrefs.txt.damaged-*"))
    check(rc == 0 and len(copies) == 1 and open(copies[0]).read() == wrong,
          f"a wrong-typed entry: the file is kept verbatim (rc {rc}, {os.listdir(d)})")
    check("'totalCoins' holds a System.Single" in err and copies and os.path.basename(copies[0]) in err,
          "the log names the entry and the copy")

    # Input files that are not regular files: a clear message and exit 2, never a hang or an abort.
    fifo = os.path.join(tmp, "fifo")
    os.mkfifo(fifo)
    for option, path in (("--script", "/dev/zero"), ("--settings", "/dev/zero"), ("--settings", fifo),
                         ("--script", fifo)):
        try:
            rc, err = run(["--data-dir", os.path.join(tmp, "in"), option, path, "--frames", "5"], timeout=60)
        except subprocess.TimeoutExpired:
            rc, err = "timeout", ""
        check(rc == 2 and option in err and "not a regular file" in err, f"{option} {path}: exit 2 naming it (rc {rc}): {err[-200:]}")

    # Two games on one data folder: the second says so and plays without saving; the first's save stays.
    d = os.path.join(tmp, "shared")
    os.makedirs(d)
    open(os.path.join(d, "PlayerPrefs.txt"), "w").write(OPEN_SAVE)
    first_script = os.path.join(tmp, "first.txt")
    # Long enough in game time to outlast the second run; it is ended once that has run.
    open(first_script, "w").write("wait-scene 1\nwait 100000\nquit\n")
    first = subprocess.Popen([EXE, "--headless", "--data-dir", d, "--script", first_script],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    held = False
    for _ in range(600):
        try:
            with open(os.path.join(d, ".lock"), "a") as lock:
                fcntl.flock(lock, fcntl.LOCK_EX | fcntl.LOCK_NB)
        except OSError:
            held = True
            break
        time.sleep(0.1)
    check(held, "the first game locks its data folder")
    state = os.path.join(tmp, "second.json")
    rc, err = run(["--data-dir", d, "--state-out", state],
                  "wait-scene 1\npress Settings\nwait-tag LevelSettings 10\npress Sound\nwait 1\nquit\n", save=None)
    st = json.load(open(state)) if os.path.exists(state) else {}
    check(rc == 0 and "another Brindlefrost is running on the data folder" in err,
          f"the second game says so and plays on (rc {rc}): {err[-300:]}")
    check("another Brindlefrost" in (st.get("saveError") or ""), f"its state names why it does not save: {st.get('saveError')}")
    check("isSound : False" not in open(os.path.join(d, "PlayerPrefs.txt")).read(), "the second game wrote no save")
    check(not glob.glob(os.path.join(d, "*.tmp*")), f"no temporary file is left: {os.listdir(d)}")
    check(first.poll() is None, "the first game ran all through the second's run")
    first.terminate()
    first_err = first.communicate(timeout=60)[1]
    check("another Brindlefrost" not in first_err, "the first game plays undisturbed")

    # A data folder whose name is not UTF-8, in a save error: the state file is written all the same.
    odd = os.path.join(os.fsencode(tmp), b"data-\xff\xfe")
    os.makedirs(os.path.join(odd, b"PlayerPrefs.txt"))
    state = os.path.join(tmp, "odd.json")
    script = os.path.join(tmp, "odd.txt")
    open(script, "w").write("wait-scene 1\npress Settings\nwait-tag LevelSettings 10\npress Sound\nquit\n")
    p = subprocess.run([EXE, "--headless", b"--data-dir", odd, "--script", script, "--state-out", state],
                       capture_output=True, timeout=180)
    st = json.load(open(state, encoding="utf-8")) if os.path.exists(state) else {}
    check(p.returncode == 0 and "data-\ufffd\ufffd" in (st.get("saveError") or ""),
          f"a non-UTF-8 folder name in saveError is written replaced (rc {p.returncode}): {st.get('saveError')}")

    # A clean run reports no save error.
    state = os.path.join(tmp, "clean.json")
    rc, _ = run(["--data-dir", os.path.join(tmp, "clean"), "--state-out", state], "wait-scene 1\nquit\n")
    check(rc == 0 and json.load(open(state)).get("saveError", "missing") is None, "saveError is null when saving works")

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
