#!/usr/bin/env python3
"""The autoplayer through the real executable, headless: it wins the first level and the race from the
level map with the player's inputs only, and the state file describes the hero and every NPC.
Usage: bot_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import analytics_log  # noqa: E402

EXE = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(data, script):
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write("currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
    path = os.path.join(data, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    state = os.path.join(data, "state.json")
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", path, "--state-out", state],
                       capture_output=True, text=True, timeout=280)
    st = json.load(open(state)) if os.path.exists(state) else {}
    events = analytics_log.events(data)
    return p.returncode, st, events, p.stderr


def enter(level):
    return f"wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\npress OnLevelButtonPress:{level}\nwait 5\n"


with tempfile.TemporaryDirectory() as tmp:
    for level, seconds in ((0, 600), (6, 300)):
        rc, st, events, err = run(os.path.join(tmp, f"level{level}"),
                                  enter(level) + f"bot on\nwait-tag LevelComplete {seconds}\nwait 1\nquit\n")
        check(rc == 0, f"level {level}: the bot reaches the level-complete popup (exit {rc}: {err[-300:]})")
        check(f"GamePlay:LevelComplete:{level + 1}" in events, f"level {level}: completion event, got {events[-3:]}")
        check(not any(e.startswith("GamePlay:LevelFail") for e in events), f"level {level}: no failure event")
        hero = st.get("hero") or {}
        check(len(hero.get("position", [])) == 3 and not hero.get("dead"), f"level {level}: a live hero with a position")
        npcs = st.get("npcs", [])
        check(npcs and all({"tag", "position", "health"} <= set(n) for n in npcs),
              f"level {level}: every NPC with tag, position and health, got {npcs[:2]}")
        if level == 6:
            check(sum(1 for n in npcs if n["name"] == "Gorilla") == 2, "the race has two gorilla racers")
            check(all(n["position"][2] < hero["position"][2] for n in npcs), "the hero finished ahead of both racers")
        else:
            check(not any(n["tag"] == "Enemy" for n in npcs), "no enemy left standing on the first level")

print("bot e2e:", "FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
