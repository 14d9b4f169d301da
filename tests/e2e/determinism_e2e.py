#!/usr/bin/env python3
"""Determinism through the real executable: the same seed and script give the same state hash
(every active object's pose, the random generator, health, quest and progress) after a fixed
number of frames of level 1 and of the race, played by the autoplayer, also when the run is split
by a pause; one frame more gives another hash. Usage: determinism_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def play(tmp, name, level, frames, seed, pause_after=None):
    data = os.path.join(tmp, name)
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write("currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write(f"wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\npress OnLevelButtonPress:{level}\n"
                f"wait-tag Player 30\nbot on\n")
        if pause_after is None:
            f.write(f"wait-frames {frames}\nquit\n")
        else:
            # The frame in which the pause is pressed is frozen; the resume frame plays, and so does the
            # next, in which the closed menu is gone: pausing after P frames and playing Q more plays
            # as many frames as P + Q + 1 in one go.
            f.write(f"wait-frames {pause_after}\npress PauseButton\nwait-tag LevelExit 5\nwait-frames 90\n"
                    f"press Resume\nwait-no-tag LevelExit 5\nwait-frames {frames - pause_after - 1}\nquit\n")
    state = os.path.join(data, "state.json")
    p = subprocess.run([EXE, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=280)
    st = json.load(open(state)) if os.path.exists(state) else {}
    check(p.returncode == 0 and st.get("scene", 0) >= 2, f"{name}: plays the level (exit {p.returncode}: {p.stderr[-200:]})")
    return st


with tempfile.TemporaryDirectory() as tmp:
    for level, frames in ((0, 1500), (6, 1500)):
        a = play(tmp, f"l{level}a", level, frames, 7)
        b = play(tmp, f"l{level}b", level, frames, 7)
        later = play(tmp, f"l{level}c", level, frames + 1, 7)
        split = play(tmp, f"l{level}p", level, frames, 7, pause_after=frames // 2)
        h = a.get("stateHash")
        check(h and len(h) == 16, f"level {level}: a 16-digit state hash, got {h}")
        check(h == b.get("stateHash"), f"level {level}: same seed and script, same hash ({h} / {b.get('stateHash')})")
        check(a.get("hero") == b.get("hero") and a.get("npcs") == b.get("npcs"), f"level {level}: same poses")
        check(h != later.get("stateHash"), f"level {level}: one frame more changes the hash")
        check(split.get("stateHash") == h and split.get("frame", 0) > a.get("frame", 0) + 90,
              f"level {level}: a run split by a pause ends in the same state ({split.get('stateHash')} / {h})")
        # The slowest frames are reported (and kept out of the hash, which two runs share).
        fs = a.get("frameStats", {})
        check(set(fs) == {"medianUs", "p99Us", "maxUs", "maxCpuUs", "maxCpuFrame"}
              and 0 < fs["medianUs"] <= fs["p99Us"] <= fs["maxUs"] and fs["maxCpuUs"] > 0
              and 1 <= fs["maxCpuFrame"] <= a.get("frame", 0), f"level {level}: frameStats {fs}")
        # Each fruit eaten gives 10 health (the race has eleven on its line).
        check(a.get("hero", {}).get("position") != [0, 0, 0] and a.get("playerHealth", 100) < 100 + 10 * 11 + 10,
              f"level {level}: the hero has moved and the health is live: {a.get('hero')}")

print(f"{0 if failures else 1} passed, {len(failures)} failed")
sys.exit(1 if failures else 0)
