#!/usr/bin/env python3
"""The herds through the real executable, headless: in a level with animals, the state file's
"animals" show them moving over the first half minute of play, on the ground and inside the level.
Usage: herd_e2e.py PATH_TO_BRINDLEFROST"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()


def animals_after(data, level, seconds):
    """The state file's animals `seconds` of game time after Play in campaign level `level`."""
    rc, st, err = run_headless(EXE, data, ENTER_LEVEL.format(index=level) + f"press Play\nwait {seconds}\nquit\n", seed=11)
    check(rc == 0, f"level {level}: exit {rc}: {err[-300:]}")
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

check.exit()
