#!/usr/bin/env python3
"""The herds through the real executable, headless: in a level with animals, the state file's
"animals" show them moving over the first half minute of play, on the ground and inside the level.
Usage: herd_e2e.py PATH_TO_BRINDLEFROST"""
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()


def animals_over(data, level, seconds):
    """The state file's animals each second from 1 to `seconds` of game time after Play in campaign
    level `level`, as a list of {name: animal}."""
    script = ENTER_LEVEL.format(index=level) + "press Play\nwait 1\n"
    for t in range(1, seconds + 1):
        script += f"state {os.path.join(data, f's{t}.json')}\nwait 1\n"
    rc, _, err = run_headless(EXE, data, script + "quit\n", seed=11)
    check(rc == 0, f"level {level}: exit {rc}: {err[-300:]}")
    samples = []
    for t in range(1, seconds + 1):
        path = os.path.join(data, f"s{t}.json")
        samples.append({a["name"]: a for a in json.load(open(path)).get("animals", [])} if os.path.exists(path) else {})
    return samples


with tempfile.TemporaryDirectory() as tmp:
    # Level 1 (a clearing, 23 m to its edge from the centre) and level 4 (the forest, the same).
    for level in (0, 3):
        samples = animals_over(os.path.join(tmp, f"level{level}"), level, 30)
        early, late = samples[0], samples[-1]
        check(len(early) >= 3 and sorted(early) == sorted(late), f"level {level}: animals {sorted(early)} then {sorted(late)}")
        # How far each got from where it stood at 1 s at any moment: an animal that walks to and fro
        # may stand near its first place again at the end.
        moved = [n for n in early
                 if max(math.dist(early[n]["position"], s[n]["position"]) for s in samples if n in s) > 1.0]
        check(len(moved) >= 2, f"level {level}: only {moved} of {sorted(early)} moved more than 1 m in 29 s")
        for name, a in late.items():
            x, y, z = a["position"]
            check(abs(x) <= 23 and abs(z) <= 23 and abs(y) < 0.5, f"level {level}: {name} at {a['position']}")
            check(a["mode"] in ("walking", "grazing", "running"), f"level {level}: {name} mode {a['mode']}")

check.exit()
