#!/usr/bin/env python3
"""Runs the game headless with scripts and checks what it writes: the save file, the analytics log
and the state file. Usage: spine_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from analytics_log import events  # noqa: E402

EXE = sys.argv[1]
failures = []


def run(data, script, *extra):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = os.path.join(data, "..", os.path.basename(data) + "-state.json")
    if os.path.exists(state):
        os.remove(state)
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", path, "--state-out", state, *extra],
                       capture_output=True, text=True, timeout=120)
    os.remove(path)
    st = json.load(open(state)) if os.path.exists(state) else None
    return p.returncode, st, p.stderr


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def save_entries(data):
    text = open(os.path.join(data, "PlayerPrefs.txt")).read()
    out = {}
    for e in text.split(" ; "):
        f = e.split(" : ")
        out[f[0]] = (f[1], f[2])
    return text, out


with tempfile.TemporaryDirectory() as tmp:
    # First launch: every key with its start value, the splash event, scene 1 in the state file.
    d = os.path.join(tmp, "fresh")
    rc, st, err = run(d, "wait-scene 1\nquit\n")
    check(rc == 0, f"first launch exits 0 (got {rc}: {err[-200:]})")
    text, entries = save_entries(d)
    check(len(entries) == 11 and not text.endswith("\n"), "eleven keys on one line")
    check(entries.get("currentLevel") == ("5", "System.Int32"), "currentLevel starts at 5")
    check(entries.get("firstTimeGameLaunch") == ("True", "System.Boolean"), "first launch flag stored true")
    check(events(d)[:1] == ["GameLaunch:Splash"], f"the splash event comes first, got {events(d)}")
    check(st and st["scene"] == 1 and st["userPrefs"]["totalCoins"] == 50, "state file says scene 1")
    for key in ("frame", "gameTime", "timeScale", "gameState", "previousGameState", "gameMode", "selectedLevel",
                "openTags"):
        check(st and key in st, f"state has {key}")
    check(st and st["openTags"] == sorted(set(st["openTags"])), "openTags sorted and unique")

    # Second launch leaves the save file untouched.
    before = open(os.path.join(d, "PlayerPrefs.txt"), "rb").read()
    mtime = os.stat(os.path.join(d, "PlayerPrefs.txt")).st_mtime_ns
    rc, _, _ = run(d, "wait-scene 1\nquit\n")
    check(rc == 0 and open(os.path.join(d, "PlayerPrefs.txt"), "rb").read() == before
          and os.stat(os.path.join(d, "PlayerPrefs.txt")).st_mtime_ns == mtime, "second launch does not rewrite")

    # A damaged save: readable entries survive, the game starts, the file is whole again.
    d = os.path.join(tmp, "damaged")
    os.makedirs(d)
    open(os.path.join(d, "PlayerPrefs.txt"), "w").write(
        "totalCoins : 77 : System.Int32 ; junk ; isMusic : perhaps : System.Boolean ; "
        "isSound : False : System.Boolean ; currentLev")
    rc, st, err = run(d, "wait-scene 1\nwait 1\nquit\n")
    check(rc == 0, f"damaged save starts (rc {rc})")
    _, entries = save_entries(d)
    check(entries.get("totalCoins") == ("77", "System.Int32"), "coins kept from a damaged save")
    check(entries.get("isSound") == ("False", "System.Boolean"), "sound switch kept")
    check(entries.get("isMusic") == ("True", "System.Boolean"), "unreadable music switch falls back to its default")
    check(len(entries) == 11, "file rewritten whole")
    check("perhaps" in err, "the warning names the bad entry")

    # Script errors: a bad line exits 2 before running, a timeout exits 3 naming the line.
    rc, st, err = run(os.path.join(tmp, "bad"), "wait-scene 1\nfly away\n")
    check(rc == 2 and ":2:" in err, f"bad script line exits 2 naming line 2 (rc {rc})")
    rc, st, err = run(os.path.join(tmp, "timeout"), "wait-tag NoSuchTag 2\nquit\n")
    check(rc == 3 and ":1:" in err and st is not None, f"timeout exits 3 naming the line (rc {rc})")
    rc, _, err = run(os.path.join(tmp, "noui"), "wait-scene 1\npress Anything\n")
    check(rc == 3, "press of a missing button exits 3")
    p = subprocess.run([EXE, "--headless", "--frames", "abc"], capture_output=True, text=True)
    check(p.returncode == 2, "bad command line exits 2")

    # Frames limit.
    rc, st, _ = run(os.path.join(tmp, "frames"), "wait 100\n", "--frames", "30")
    check(rc == 0 and st["frame"] == 30, "--frames stops the run")

# Keys alone: through the menus into level 1, past its preview, and walking.
with tempfile.TemporaryDirectory() as tmp:
    keys = ("wait-scene 1\nwait 1\nkey Return\nwait 0.2\nkey Return\nwait-tag LevelSelectionMenu 10\nwait 0.5\n"
            "key Return\nwait 0.2\nkey Return\nwait-scene 2 20\nwait 5\nkey Return\nwait 0.3\nkey Return\n"
            "wait 1\nhold W 2\nwait 2.5\nquit\n")
    rc, st, err = run(os.path.join(tmp, "keys"), keys)
    hero = (st or {}).get("hero") or {}
    check(rc == 0 and st["scene"] == 2, f"keys reach level 1 (rc {rc}, scene {(st or {}).get('scene')})")
    check(hero.get("position", [0, 0, -8])[2] > -7.0, f"the hero walks forward on W: {hero.get('position')}")
    check(st and st.get("playerHealth", 100) < 100, "the level has started: health drains")

# No display and nothing asked: the game plays its demo and narrates it, in a home of its own. The
# demo's progress is kept apart from the player's, in the cache, and nothing is left in the temporary folder.
with tempfile.TemporaryDirectory() as home:
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY") and not k.startswith("XDG_")}
    env.update(HOME=home, TMPDIR=os.path.join(home, "tmp"))
    os.makedirs(env["TMPDIR"])
    p = subprocess.run([EXE], capture_output=True, text=True, timeout=300, env=env)
    check(p.returncode == 0, f"the demo ends by itself with status 0 (got {p.returncode}: {p.stderr[-200:]})")
    check("no display" in p.stderr, "the demo says there is no display")
    check("level 1 starts" in p.stdout and ("level complete" in p.stdout or "level failed" in p.stdout),
          f"the demo narrates the level and its outcome: {p.stdout[-300:]}")
    check(os.listdir(env["TMPDIR"]) == [], f"the demo leaves nothing in TMPDIR: {os.listdir(env['TMPDIR'])}")
    check(os.path.isfile(os.path.join(home, ".cache", "brindlefrost", "demo", "PlayerPrefs.txt")),
          "the demo's progress is kept in the cache folder")
    check(not os.path.exists(os.path.join(home, ".local", "share", "brindlefrost", "PlayerPrefs.txt")),
          "the demo does not touch the player's save")
    check(os.path.isfile(os.path.join(home, ".local", "state", "brindlefrost", "brindlefrost.log")),
          "the demo's log is in ~/.local/state/brindlefrost")

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
