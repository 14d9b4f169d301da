#!/usr/bin/env python3
"""Plays the first level through the real executable, headless: a hero who starts the level from
its preview and then does nothing loses it to the health drain. Usage: level_e2e.py BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import analytics_log  # noqa: E402

EXE = sys.argv[1]
SCRIPT = """wait-scene 1
press PlayPlayerMenu
wait-tag LevelSelectionMenu 10
press OnLevelButtonPress:0
wait 5
press Play
wait 10
wait-tag LevelFail 900
wait 1
quit
"""

with tempfile.TemporaryDirectory() as tmp:
    data = os.path.join(tmp, "data")
    script = os.path.join(tmp, "idle.txt")
    state_path = os.path.join(tmp, "state.json")
    with open(script, "w") as f:
        f.write(SCRIPT)
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", script, "--state-out", state_path],
                       capture_output=True, text=True, timeout=580)
    failures = []
    if p.returncode != 0:
        failures.append(f"exit {p.returncode}: {p.stderr[-400:]}")
    events = analytics_log.events(data)
    gameplay = [e for e in events if e.startswith("GamePlay:")]
    if gameplay.count("GamePlay:LevelFail:1") != 1 or any(e.startswith("GamePlay:LevelComplete") for e in gameplay):
        failures.append(f"want one GamePlay:LevelFail:1 and no completion, got {gameplay}")
    state = json.load(open(state_path)) if os.path.exists(state_path) else {}
    if state.get("levelFail") is not True or state.get("levelComplete") is not False:
        failures.append(f"state file outcome: levelFail {state.get('levelFail')}, levelComplete {state.get('levelComplete')}")
    if not isinstance(state.get("playerHealth"), (int, float)) or not -0.01 < state["playerHealth"] <= 0:
        failures.append(f"health should have stopped at 0, state says {state.get('playerHealth')}")
    # Drain 0.2/s from 100: the level fails 500 s after Play, the popup 2 s later.
    if not 500 <= state.get("gameTime", 0) <= 540:
        failures.append(f"fail popup at game time {state.get('gameTime')}, want about 510")
    for f in failures:
        print("FAIL:", f)
    sys.exit(1 if failures else 0)
