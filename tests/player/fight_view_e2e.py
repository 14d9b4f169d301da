#!/usr/bin/env python3
"""In every fight the camera shows the hero and his foe inside the safe part of the screen, through
the real executable, headless: the autoplayer plays the village and the forest levels at a desktop
and a phone size; in each snapshot with an enemy within 3.5 m of the hero, both his and the foe's
chest lie on the screen, under none of the HUD's buttons and clear of the on-screen stick.
Usage: fight_view_e2e.py PATH_TO_BRINDLEFROST"""
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()
SNAPSHOTS, EVERY = 120, 0.3


def judge(s, w, h):
    """The names of what lies outside the safe area in a fight snapshot; None when no fight."""
    hero = (s.get("hero") or {}).get("position")
    if not hero or s.get("levelComplete") or s.get("levelFail"):
        return None
    foes = [(math.hypot(n["position"][0] - hero[0], n["position"][2] - hero[2]), n) for n in s.get("npcs", [])
            if n["tag"] == "Enemy" and n["active"] and n["health"] > 0]
    if not foes or min(foes, key=lambda f: f[0])[0] > 3.5:
        return None
    foe = min(foes, key=lambda f: f[0])[1]
    screen = {n["name"]: n["screen"] for n in s.get("npcScreen", [])}
    hud = [b for b in s.get("buttons", []) if b["path"].startswith("HUD/")]
    outside = []
    for who, p in (("hero", s.get("heroScreen")), (foe["name"], screen.get(foe["name"]))):
        if p is None or not (0 <= p[0] <= w and 0 <= p[1] <= h):
            outside.append(f"{who} off screen")
            continue
        for b in hud:
            x, y, bw, bh = b["rect"]
            if x <= p[0] <= x + bw and y <= p[1] <= y + bh:
                outside.append(f"{who} under {b['path']}")
        # The stick's ring: 130 canvas units round (210, 210) from the bottom-left corner; the canvas
        # scales by the geometric mean of the width's and the height's ratios to 1400x800.
        scale = math.sqrt(w / 1400 * h / 800)
        if math.hypot(p[0] - 210 * scale, p[1] - (h - 210 * scale)) < 150 * scale:
            outside.append(f"{who} on the stick")
    return outside


with tempfile.TemporaryDirectory() as tmp:
    for level in (1, 3):
        for size in ("1400x800", "800x480"):
            w, h = map(int, size.split("x"))
            data = os.path.join(tmp, f"{level}-{size}")
            shots = [os.path.join(data, f"s{i}.json") for i in range(SNAPSHOTS)]
            script = ENTER_LEVEL.format(index=level) + "press Play\nwait 1\nbot on\n"
            script += "".join(f"wait {EVERY}\nstate {f}\n" for f in shots) + "quit\n"
            os.makedirs(data, exist_ok=True)
            rc, _, err = run_headless(EXE, data, script, extra=["--size", size])
            check(rc == 0, f"level {level} at {size}: exit {rc}: {err[-300:]}")
            fights, bad = 0, []
            for i, f in enumerate(shots):
                if not os.path.exists(f):
                    break
                verdict = judge(json.load(open(f)), w, h)
                if verdict is None:
                    continue
                fights += 1
                if verdict:
                    bad.append(f"{i * EVERY:.1f}s: {', '.join(verdict)}")
            check(fights >= 10, f"level {level} at {size}: only {fights} fight snapshots")
            check(not bad, f"level {level} at {size}: {len(bad)} of {fights} fight snapshots leave the safe area: {bad[:5]}")

check.exit()
