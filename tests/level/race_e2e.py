#!/usr/bin/env python3
"""The race through the real executable, headless, with two seeds each:
- a player who only holds the stick forward (running, too) walks into the first bend's wall and
  loses the race to the racers, whose pace differs from seed to seed;
- the autoplayer, taking the bends on their inside and the fruit on the way, wins it.
Usage: race_e2e.py BRINDLEFROST"""
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import analytics_log  # noqa: E402

EXE = sys.argv[1]
ENTER = """wait-scene 1
press PlayPlayerMenu
wait-tag LevelSelectionMenu 10
press OnLevelButtonPress:6
wait 5
"""
FORWARD = ENTER + """press Play
wait 1
joystick 0 1
hold Run 200
wait-tag LevelFail 200
quit
"""
BOT = ENTER + """bot on
wait-tag LevelComplete 200
quit
"""
SAVE = "currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean"


def play(tmp, name, script, seed):
    data = os.path.join(tmp, name)
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(SAVE)
    script_path = os.path.join(tmp, name + ".txt")
    with open(script_path, "w") as f:
        f.write(script)
    state_path = os.path.join(tmp, name + ".json")
    p = subprocess.run([EXE, "--headless", "--seed", str(seed), "--data-dir", data, "--script", script_path,
                        "--state-out", state_path], capture_output=True, text=True, timeout=580)
    state = json.load(open(state_path)) if os.path.exists(state_path) else {}
    gameplay = [e for e in analytics_log.events(data) if e.startswith("GamePlay:Level")]
    return p, state, gameplay


failures = []
with tempfile.TemporaryDirectory() as tmp:
    runs = {(kind, seed): None for kind in ("forward", "bot") for seed in (2, 5)}
    with concurrent.futures.ThreadPoolExecutor(max_workers=4) as pool:
        futures = {key: pool.submit(play, tmp, f"{key[0]}{key[1]}", FORWARD if key[0] == "forward" else BOT, key[1])
                   for key in runs}
        runs = {key: f.result() for key, f in futures.items()}
    for (kind, seed), (p, state, gameplay) in runs.items():
        where = f"{kind}, seed {seed}"
        if p.returncode != 0:
            failures.append(f"{where}: exit {p.returncode}: {p.stderr[-400:]}")
            continue
        hero_z = state["hero"]["position"][2]
        racer_z = [n["position"][2] for n in state.get("npcs", []) if n.get("name") == "Gorilla"]
        if len(racer_z) != 2:
            failures.append(f"{where}: want two racers in the state file, got {state.get('npcs')}")
            continue
        if kind == "forward":
            if gameplay != ["GamePlay:LevelFail:7"]:
                failures.append(f"{where}: want the race lost, events {gameplay}")
            if not 15 < hero_z < 25:
                failures.append(f"{where}: the hero should stand at the first bend's wall, z = {hero_z:.1f}")
            if max(racer_z) < 95:
                failures.append(f"{where}: no racer reached the finish (z {racer_z})")
        else:
            if gameplay != ["GamePlay:LevelComplete:7"]:
                failures.append(f"{where}: want the race won, events {gameplay}")
            if not hero_z > max(racer_z):
                failures.append(f"{where}: the hero (z {hero_z:.1f}) should lead the racers (z {racer_z})")
    # The racers' pace comes from the seed: the two forward-only races end at different times.
    ends = [runs[("forward", s)][1].get("gameTime") for s in (2, 5)]
    if None in ends or abs(ends[0] - ends[1]) < 0.2:
        failures.append(f"the racers finished at the same game time with seeds 2 and 5: {ends}")
for f in failures:
    print("FAIL:", f)
sys.exit(1 if failures else 0)
