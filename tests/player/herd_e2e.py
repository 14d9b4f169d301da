#!/usr/bin/env python3
"""The herds through the real executable, headless: in a level with animals, the state file's
"animals" show them moving over the first half minute of play, on the ground and inside the level.
Usage: herd_e2e.py PATH_TO_BRINDLEFROST"""
import json
import math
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


def animals_after(data, level, seconds):
    """The state file's animals `seconds` of game time after Play in campaign level `level`."""
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write("currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write("wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\n"
                f"press OnLevelButtonPress:{level}\nwait 5\npress Play\nwait {seconds}\nquit\n")
    state = os.path.join(data, "state.json")
    p = subprocess.run([EXE, "--headless", "--seed", "11", "--data-dir", data, "--script", script,
                        "--state-out", state], capture_output=True, text=True, timeout=280)
    check(p.returncode == 0, f"level {level}: exit {p.returncode}: {p.stderr[-300:]}")
    st = json.load(open(state)) if os.path.exists(state) else {}
    return {a["name"]: a for a in st.get("animals", [])}


with tempfile.TemporaryDirectory() as tmp:
    # Level 1 (a clearing, 23 m to its edge from the centre) and level 4 (the forest, the same).
    for level in (0, 3):
        early = animals_after(os.path.join(tmp, f"early{level}"), level, 1)
        late = animals_after(os.path.join(tmp, f"late{level}"), level, 30)
        check(len(early) >= 3 and sorted(early) == sorted(late), f"level {level}: animals {sorted(early)} then {sorted(late)}")
        moved = [n for n in early if n in late and math.dist(early[n]["position"], late[n]["position"]) > 1.0]
        check(len(moved) >= 2, f"level {level}: only {moved} of {sorted(early)} moved more than 1 m in 29 s")
        for name, a in late.items():
            x, y, z = a["position"]
            check(abs(x) <= 23 and abs(z) <= 23 and abs(y) < 0.5, f"level {level}: {name} at {a['position']}")
            check(a["mode"] in ("walking", "grazing", "running"), f"level {level}: {name} mode {a['mode']}")

sys.exit(1 if failures else 0)
