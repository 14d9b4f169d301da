#!/usr/bin/env python3
"""A level added by data alone plays: a copy of the game's assets whose campaign lists a fixture
level file second (fixtures/added_level) is played headless through the menus by the autoplayer to
its level-complete popup. The level's file decides the scene it is played in, the hero's start, the
quest and the weather. Usage: new_level_e2e.py BRINDLEFROST"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import analytics_log  # noqa: E402
from game_run import Checks  # noqa: E402

EXE = sys.argv[1]
ASSETS = os.path.normpath(os.path.join(HERE, "..", "..", "assets"))
FIXTURE = os.path.join(HERE, "fixtures", "added_level", "01-rainy-clearing.yaml")
SAVE = "currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean"
check = Checks()


def assets_with_the_fixture(root):
    """The game's assets, linked, but for a levels folder whose campaign has the fixture second."""
    os.makedirs(root)
    for entry in os.listdir(ASSETS):
        if entry != "levels":
            os.symlink(os.path.join(ASSETS, entry), os.path.join(root, entry))
    shutil.copytree(os.path.join(ASSETS, "levels"), os.path.join(root, "levels"))
    shutil.copy(FIXTURE, os.path.join(root, "levels"))
    campaign = os.path.join(root, "levels", "campaign.yaml")
    with open(campaign) as f:
        text = f.read()
    second = "  - levels/01-village.yaml\n"
    check(second in text, "the campaign lists the village second")
    with open(campaign, "w") as f:
        f.write(text.replace(second, "  - levels/01-rainy-clearing.yaml\n"))


with tempfile.TemporaryDirectory() as tmp:
    assets = os.path.join(tmp, "assets")
    assets_with_the_fixture(assets)
    data = os.path.join(tmp, "data")
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(SAVE)
    preview = os.path.join(tmp, "preview.json")
    script = os.path.join(tmp, "play.txt")
    with open(script, "w") as f:
        f.write(f"""wait-scene 1
press PlayPlayerMenu
wait-tag LevelSelectionMenu 10
press OnLevelButtonPress:1
wait 5
state {preview}
bot on
wait-tag LevelComplete 400
quit
""")
    state_path = os.path.join(tmp, "state.json")
    p = subprocess.run([EXE, "--headless", "--seed", "3", "--assets", assets, "--data-dir", data,
                        "--script", script, "--state-out", state_path], capture_output=True, text=True, timeout=580)
    check(p.returncode == 0, f"exit {p.returncode}: {p.stderr[-400:]}")
    check("[error]" not in p.stderr, "no error: " + "\n".join(l for l in p.stderr.splitlines() if "[error]" in l)[:400])
    at_preview = json.load(open(preview)) if os.path.exists(preview) else {}
    state = json.load(open(state_path)) if os.path.exists(state_path) else {}
    check(at_preview.get("scene") == 3, f"its file plays it in the night scene: scene {at_preview.get('scene')}")
    check(at_preview.get("questCount") == 3, f"its quest: {at_preview.get('questCount')}")
    start = at_preview.get("hero", {}).get("position", [])
    check(len(start) == 3 and abs(start[0] - 3) < 0.05 and abs(start[2] + 10) < 0.05, f"its start pose: {start}")
    events = analytics_log.events(data)
    check("GamePlay:LevelComplete:2" in events, f"completed: {[e for e in events if e.startswith('GamePlay:')]}")
    check(state.get("levelComplete") is True and state.get("questCount", 1) <= 0,
          f"the popup after its quest: complete {state.get('levelComplete')}, quest {state.get('questCount')}")

print("game time at the popup:", state.get("gameTime"), "events:", [e for e in events if e.startswith("GamePlay:")])
check.exit()
