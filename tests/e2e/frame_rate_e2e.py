#!/usr/bin/env python3
"""The game plays the same at any frame rate: one scripted fight on the first level (walk up to the
bandits, then strike every 0.4 s) run headless at 1/60 s and at 1/15 s a frame (--frame-time) ends
alike: both bandits beaten, within a second and a half of each other, the hero's health within one
blow. A bad --frame-time is refused. Usage: frame_rate_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from game_run import ENTER_LEVEL, OPEN_SAVE, Checks  # noqa: E402

EXE = sys.argv[1]
check = Checks()
SAMPLES = 60  # one every 0.4 s: 24 s of fighting
# Every wait is a whole number of frames at both rates, so the two runs press at the same game times.
SCRIPT = ENTER_LEVEL.format(index=0) + "press Play\nwait 1\nhold W 4\nwait 4\n" + "".join(
    f"key J\nwait 0.4\nstate {{data}}/s{i}.json\n" for i in range(SAMPLES)) + "quit\n"


def fight(tmp, frame_time):
    """The fight's outcome at `frame_time`: (game time when both bandits were down, the hero's
    health then), or None when they were not both beaten."""
    data = os.path.join(tmp, frame_time.replace("/", "_"))
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(OPEN_SAVE)
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write(SCRIPT.replace("{data}", data))
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", script, "--frame-time", frame_time],
                       capture_output=True, text=True, timeout=280)
    check(p.returncode == 0, f"{frame_time}: exit {p.returncode}: {p.stderr[-400:]}")
    for i in range(SAMPLES):
        path = os.path.join(data, f"s{i}.json")
        if not os.path.exists(path):
            break
        s = json.load(open(path))
        bandits = [n for n in s.get("npcs", []) if n["name"].startswith("Bandit")]
        if all(n["health"] <= 0 for n in bandits):
            return s["gameTime"], s["playerHealth"]
    return None


with tempfile.TemporaryDirectory() as tmp:
    outcomes = {ft: fight(tmp, ft) for ft in ("1/60", "1/15")}
    print("outcomes (time both bandits down, hero health):", outcomes)
    fast, slow = outcomes["1/60"], outcomes["1/15"]
    check(fast is not None and slow is not None, "the fight beats both bandits at both frame rates")
    if fast and slow:
        check(abs(fast[0] - slow[0]) <= 1.5, f"the bandits go down at {fast[0]:.2f} s and {slow[0]:.2f} s")
        check(abs(fast[1] - slow[1]) <= 10.5, f"the hero ends with {fast[1]:.1f} and {slow[1]:.1f} health")

    for bad in ("0", "1/5", "fast", "1/0"):
        p = subprocess.run([EXE, "--headless", "--frames", "1", "--frame-time", bad], capture_output=True,
                           text=True, timeout=60)
        check(p.returncode == 2 and "--frame-time" in p.stderr, f"--frame-time {bad}: exit {p.returncode}")
check.exit()
