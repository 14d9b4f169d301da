#!/usr/bin/env python3
"""The game plays the same at any frame rate: one scripted fight on the first level (walk up to the
bandits, then strike every 0.4 s), run headless with five seeds at 1/60 s and at 1/15 s a frame
(--frame-time), ends alike: both bandits beaten in every run, and over the seeds the median time to
beat them within a second and a half, the median health left within half a blow. (One run alone
may differ more: the bandits wander at random, and a small difference in when one of them turns
decides whether he comes at once or a few seconds later.) A bad --frame-time is refused.
Usage: frame_rate_e2e.py PATH_TO_BRINDLEFROST"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from game_run import ENTER_LEVEL, OPEN_SAVE, Checks  # noqa: E402

EXE = sys.argv[1]
check = Checks()
SEEDS = (1, 2, 3, 4, 5)
SAMPLES = 60  # one every 0.4 s: 24 s of fighting
# Every wait is a whole number of frames at both rates, so the two runs press at the same game times.
SCRIPT = ENTER_LEVEL.format(index=0) + "press Play\nwait 1\nhold W 4\nwait 4\n" + "".join(
    f"key J\nwait 0.4\nstate {{data}}/s{i}.json\n" for i in range(SAMPLES)) + "quit\n"


def fight(tmp, frame_time, seed):
    """The fight's outcome at `frame_time`: (game time when both bandits were down, the hero's
    health then), or None when they were not both beaten."""
    data = os.path.join(tmp, frame_time.replace("/", "_") + f"-{seed}")
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(OPEN_SAVE)
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write(SCRIPT.replace("{data}", data))
    p = subprocess.run([EXE, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script,
                        "--frame-time", frame_time], capture_output=True, text=True, timeout=280)
    check(p.returncode == 0, f"{frame_time}, seed {seed}: exit {p.returncode}: {p.stderr[-400:]}")
    for i in range(SAMPLES):
        path = os.path.join(data, f"s{i}.json")
        if not os.path.exists(path):
            break
        s = json.load(open(path))
        bandits = [n for n in s.get("npcs", []) if n["name"].startswith("Bandit")]
        if all(n["health"] <= 0 for n in bandits):
            return s["gameTime"], s["playerHealth"]
    return None


def median(values):
    v = sorted(values)
    return v[len(v) // 2]


with tempfile.TemporaryDirectory() as tmp:
    runs = [(ft, seed) for ft in ("1/60", "1/15") for seed in SEEDS]
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        outcomes = dict(zip(runs, pool.map(lambda r: fight(tmp, *r), runs)))
    for run, outcome in sorted(outcomes.items()):
        print(run, "(time both bandits down, hero health):", outcome)
        check(outcome is not None, f"{run}: the fight beats both bandits")
    done = {ft: [outcomes[(ft, seed)] for seed in SEEDS if outcomes[(ft, seed)]] for ft in ("1/60", "1/15")}
    if all(len(v) == len(SEEDS) for v in done.values()):
        times = {ft: median(o[0] for o in v) for ft, v in done.items()}
        health = {ft: median(o[1] for o in v) for ft, v in done.items()}
        print("median time:", times, "median health:", health)
        check(abs(times["1/60"] - times["1/15"]) <= 1.5, f"the bandits go down at {times} (medians)")
        check(abs(health["1/60"] - health["1/15"]) <= 5.0, f"the hero ends with {health} health (medians)")

    for bad in ("0", "1/5", "fast", "1/0"):
        p = subprocess.run([EXE, "--headless", "--frames", "1", "--frame-time", bad], capture_output=True,
                           text=True, timeout=60)
        check(p.returncode == 2 and "--frame-time" in p.stderr, f"--frame-time {bad}: exit {p.returncode}")
check.exit()
