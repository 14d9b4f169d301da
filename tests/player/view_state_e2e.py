#!/usr/bin/env python3
"""What outside checks read of a level in play, through the real executable, headless: `state FILE`
writes the state mid-run (later snapshots further on in game time); the hero shows on screen where
the camera looks; every HUD button is listed with its rect and label; the arrow's direction on the
ground points from the hero at the target it names; and `press` takes an object path.
Usage: view_state_e2e.py PATH_TO_BRINDLEFROST"""
import json
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()
W, H = 1400, 800

with tempfile.TemporaryDirectory() as tmp:
    data = os.path.join(tmp, "d")
    shots = [os.path.join(tmp, f"s{i}.json") for i in range(8)]
    script = ENTER_LEVEL.format(index=1) + "press Play\nwait 1\nbot on\n"
    script += "".join(f"wait 1.5\nstate {s}\n" for s in shots)
    script += "press HUD/Pause\nwait 0.5\nquit\n"
    rc, end, err = run_headless(EXE, data, script)
    check(rc == 0, f"exit {rc}: {err[-300:]}")
    states = [json.load(open(s)) for s in shots if os.path.exists(s)]
    check(len(states) == len(shots), f"{len(states)} of {len(shots)} snapshots written")
    times = [s.get("gameTime", 0) for s in states]
    check(times == sorted(times) and len(set(times)) == len(times), f"snapshots later and later: {times}")
    check(end.get("timeScale") == 0, f"press HUD/Pause paused the level: time scale {end.get('timeScale')}")

    pointed = 0
    for i, s in enumerate(states):
        at = s.get("heroScreen")
        check(at is not None and 0 <= at[0] <= W and 0 <= at[1] <= H, f"snapshot {i}: the hero on screen: {at}")
        cam = s.get("camera") or {}
        check(len(cam.get("position", [])) == 3 and cam.get("fovY", 0) > 0, f"snapshot {i}: the camera: {cam}")
        hud = {b["path"]: b for b in s.get("buttons", []) if b["path"].startswith("HUD/")}
        for path, label in (("HUD/Attack", "ATTACK"), ("HUD/Jump", "JUMP"), ("HUD/Pause", "II")):
            b = hud.get(path)
            check(b is not None and b["label"] == label, f"snapshot {i}: {path} labelled {label}: {b}")
            if b:
                x, y, w, h = b["rect"]
                check(w > 0 and h > 0 and x >= 0 and y >= 0 and x + w <= W and y + h <= H, f"{path} on screen: {b['rect']}")
        a = s.get("arrow") or {}
        hero = (s.get("hero") or {}).get("position")
        if a.get("visible") and hero and "targetPosition" in a and "direction" in a:
            dx, _, dz = a["direction"]
            check(abs(math.hypot(dx, dz) - 1) < 1e-3, f"snapshot {i}: the arrow's direction is a unit vector: {a}")
            vx, vz = a["targetPosition"][0] - hero[0], a["targetPosition"][2] - hero[2]
            if math.hypot(vx, vz) > 2:
                pointed += 1
                off = abs(math.degrees(math.atan2(vx * dz - vz * dx, vx * dx + vz * dz)))
                check(off < 5, f"snapshot {i}: the arrow points {off:.0f} degrees off its target {a.get('target')}")
    check(pointed >= 4, f"the arrow judged in {pointed} snapshots")

check.exit()
