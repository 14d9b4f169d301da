#!/usr/bin/env python3
"""The menus through the real executable, headless, driven by scripts: the campaign flow and its
design events, the locks of a fresh install, the settings switches and the back key.
Usage: menus_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from analytics_log import events  # noqa: E402

EXE = sys.argv[1]
failures = []


def run(data, lines):
    script = os.path.join(data + "-script.txt")
    state = data + "-state.json"
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", script, "--state-out", state],
                       capture_output=True, text=True, timeout=120)
    st = json.load(open(state)) if os.path.exists(state) else {}
    return p.returncode, st, p.stderr


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def saved(data, key):
    text = open(os.path.join(data, "PlayerPrefs.txt")).read()
    for e in text.split(" ; "):
        f = e.split(" : ")
        if f[0] == key:
            return f[1]
    return None


with tempfile.TemporaryDirectory() as tmp:
    # Main menu -> map -> level 1: its day scene, and the six design events in order.
    d = os.path.join(tmp, "campaign")
    rc, st, err = run(d, ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10",
                          "press OnLevelButtonPress:0", "wait-scene 2 10", "quit"])
    check(rc == 0, f"campaign flow exits 0 (rc {rc}: {err[-300:]})")
    check(st.get("selectedLevel") == 0, f"selectedLevel 0, got {st.get('selectedLevel')}")
    # The mediation steps of the level-end ad (loaded at level start) are not the menus' business.
    check([e for e in events(d) if not e.startswith("Tapdaq:")] == ["GameLaunch:Splash", "GameLaunch:SplashShown", "MainMenu:GameStart", "MainMenu:Play", "LevelSelection",
                        "LevelSelection:LevelNumber:1", "GamePlay:Loading"],
          f"events in order, got {events(d)}")

    # Level 3 is a night level: scene 3.
    d = os.path.join(tmp, "night")
    rc, st, err = run(d, ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10",
                          "press OnLevelButtonPress:2", "wait-scene 3 10", "quit"])
    check(rc == 0, f"level 3 loads the night scene (rc {rc}: {err[-300:]})")

    # A fresh install: index 6 offers the unlock and stays in the menu; 7 is not pressable.
    d = os.path.join(tmp, "badge")
    rc, st, err = run(d, ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10",
                          "press OnLevelButtonPress:6", "wait-tag LockedLevelScriptCoinVideo 5", "wait 1", "quit"])
    check(rc == 0 and st.get("scene") == 1, f"badge level opens the offer in scene 1 (rc {rc}, scene {st.get('scene')})")
    d = os.path.join(tmp, "locked")
    rc, st, err = run(d, ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10",
                          "press OnLevelButtonPress:7", "quit"])
    check(rc == 3 and "OnLevelButtonPress:7" in err, f"locked index 7 is not pressable (rc {rc})")

    # Settings: the music switch is saved at once, the back key closes the popup, then quits.
    d = os.path.join(tmp, "settings")
    rc, st, err = run(d, ["wait-scene 1", "press Settings", "wait-tag LevelSettings 5", "press Music",
                          "wait-frames 2", "key Escape", "wait-no-tag LevelSettings 5", "wait 1", "quit"])
    check(rc == 0, f"settings flow exits 0 (rc {rc}: {err[-300:]})")
    check(saved(d, "isMusic") == "False", f"isMusic saved False, got {saved(d, 'isMusic')}")
    check(st.get("scene") == 1 and "MainMenu" in st.get("openTags", []), "the main menu stays after the settings")
    rc, st, err = run(d, ["wait-scene 1", "wait 1", "key Escape", "wait 20", "quit"])
    # The splash takes about 5 s; quitting must come long before the 20 s wait ends.
    check(rc == 0 and st.get("gameTime", 99) < 10, f"back key quits the bare main menu (rc {rc}, t {st.get('gameTime')})")
    check(saved(d, "isMusic") == "False", "the music switch survives a restart")

    # Keys alone: the first Return shows the focus on Play, the second plays, the map focuses level 1.
    d = os.path.join(tmp, "keys")
    rc, st, err = run(d, ["wait-scene 1", "key Return", "wait-frames 3", "key Return", "wait-tag LevelSelectionMenu 5",
                          "wait-frames 3", "key Return", "wait-scene 2 10", "quit"])
    check(rc == 0 and st.get("selectedLevel") == 0, f"keys alone start level 1 (rc {rc}: {err[-300:]})")

    # In a level: the HUD's pause freezes time, Resume restores it, Home returns to the main menu.
    into_level = ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10", "press OnLevelButtonPress:0",
                  "wait-scene 2 10", "wait 1", "press Play", "wait 1", "press PauseButton", "wait-tag LevelExit 5"]
    d = os.path.join(tmp, "pause")
    rc, st, err = run(d, into_level + ["wait 1", "quit"])
    check(rc == 0 and st.get("timeScale") == 0 and "LevelExit" in st.get("openTags", []),
          f"pause freezes the level (rc {rc}, time scale {st.get('timeScale')}: {err[-300:]})")
    rc, st, err = run(d, into_level + ["press Resume", "wait-no-tag LevelExit 5", "wait 1", "quit"])
    check(rc == 0 and st.get("timeScale") == 1 and st.get("scene") == 2, f"resume goes on with the level (rc {rc})")
    rc, st, err = run(d, into_level + ["press Home", "wait-scene 1 10", "wait-tag MainMenu 5", "quit"])
    check(rc == 0 and st.get("timeScale") == 1 and st.get("selectedLevel") == 0, f"home returns to the main menu (rc {rc})")

    # Mode selection: survival locked -> the offer; watching with no video -> ad not available.
    d = os.path.join(tmp, "modes")
    rc, st, err = run(d, ["wait-scene 1", "press Modes", "wait-tag ModeSelectionMenu 5", "press OnSurvivalModeClick",
                          "wait-tag LockedLevelScriptCoinVideo 5", "press WatchVideoSurvival", "wait-tag NoMoreAds 5",
                          "key Escape", "wait-no-tag NoMoreAds 5", "press OnCampaignModeClick",
                          "wait-tag LevelSelectionMenu 5", "quit"])
    check(rc == 0, f"mode selection flow exits 0 (rc {rc}: {err[-300:]})")
    check(st.get("gameMode") == "CareerMode", f"campaign chosen, got {st.get('gameMode')}")
    ev = events(d)
    for e in ("ModeSelection:SurvivalMode", "SurvivalMode:RewardedVideo", "ModeSelection:CareerMode"):
        check(e in ev, f"event {e} sent")

print("menus end to end:", "all passed" if not failures else f"{len(failures)} failed")
sys.exit(1 if failures else 0)
