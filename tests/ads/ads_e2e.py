#!/usr/bin/env python3
"""Ads, rewards and rate-us through the real executable, headless, driven by scripts: survival and
a locked level unlocked by rewarded videos, the interstitial and the video ad at level ends, no ad
step with ads removed, a network with no fill, and the rate-us stars.
Usage: ads_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from analytics_log import events  # noqa: E402

EXE = sys.argv[1]
failures = []


def run(data, lines, extra=(), timeout=300):
    script, state = data + "-script.txt", data + "-state.json"
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    # --verbose: the information lines (the ad steps' "GT >> ..." among them) are read from the terminal.
    p = subprocess.run([EXE, "--headless", "--verbose", "--data-dir", data, "--script", script, "--state-out", state,
                        *extra],
                       capture_output=True, text=True, timeout=timeout)
    st = json.load(open(state)) if os.path.exists(state) else {}
    return p.returncode, st, p.stderr


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)




def in_order(seq, wanted):
    i = 0
    for e in seq:
        if i < len(wanted) and e == wanted[i]:
            i += 1
    return i == len(wanted)


def saved(data, key):
    try:
        text = open(os.path.join(data, "PlayerPrefs.txt")).read()
    except OSError:
        return None
    for e in text.split(" ; "):
        f = e.split(" : ")
        if f[0] == key:
            return f[1]
    return None


def write_save(data, *items):
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(" ; ".join("%s : %s : System.%s" % tuple(i.split()) for i in items))


SURVIVAL_OFFER = ["wait-scene 1", "press Modes", "wait-tag ModeSelectionMenu 10", "press OnSurvivalModeClick", "wait 1",
                  "press WatchVideoSurvival", "wait-tag NoMoreAds 10", "press OK", "wait 3", "press OnSurvivalModeClick",
                  "wait 1", "press WatchVideoSurvival"]


def enter_level(i):
    return ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10", "press OnLevelButtonPress:%d" % i, "wait 5"]


with tempfile.TemporaryDirectory() as tmp:
    # Survival: no video yet (the popup and a load), then one that plays to its end and starts the run
    # under the ad, which is closed over the loaded gameplay scene.
    d = os.path.join(tmp, "survival")
    rc, st, err = run(d, SURVIVAL_OFFER + ["wait 8", "press CloseAd", "wait-no-tag ModeSelectionMenu 30", "wait 3", "quit"])
    check(rc == 0, f"survival by video exits 0 (rc {rc}: {err[-300:]})")
    check(st.get("scene") in (2, 3) and st.get("selectedLevel") == 24, f"survival runs, got {st.get('scene')}/{st.get('selectedLevel')}")
    check("HouseAd" not in st.get("openTags", []), "the ad is closed")
    check(saved(d, "IsSurvivalModeUnlocked") == "True", "survival unlock saved")
    ev = events(d)
    check("SurvivalMode:RewardedVideo" in ev, "the offer's watch button sent its event")
    check(in_order(ev, ["Tapdaq:rAd:Request", "Tapdaq:rAd:Loaded", "Tapdaq:rAd:ShowCall",
                        "Tapdaq:rAd:WillDisplay", "Tapdaq:rAd:Displayed", "ModeSelection:SurvivalMode"]),
          f"rewarded video events in order, got {[e for e in ev if 'Tapdaq' in e or 'Survival' in e]}")
    check("GT >> OnRewardVideoValidated" in err, "the reward was validated")

    # A network that never fills: every press opens the popup and grants nothing.
    d = os.path.join(tmp, "nofill")
    cfg = d + "-ads.yaml"
    with open(cfg, "w") as f:
        f.write("fillRate: 0\n")
    rc, st, err = run(d, SURVIVAL_OFFER + ["wait-tag NoMoreAds 5", "press OK", "wait 3", "quit"], ["--ads-config", cfg])
    check(rc == 0, f"no fill exits 0 (rc {rc}: {err[-300:]})")
    check(saved(d, "IsSurvivalModeUnlocked") == "False", "no fill grants nothing")
    check(events(d).count("Tapdaq:rAd:NoInventory") >= 1, "no fill reported")
    check("HouseAd" not in st.get("openTags", []) and "Tapdaq:rAd:Displayed" not in events(d), "no fill shows no ad")
    rc, _, err = run(d + "-bad", ["quit"], ["--ads-config", d])  # a folder is no settings file
    check(rc == 2, f"a bad --ads-config is refused with status 2 (rc {rc})")

    # A locked level bought with a video is saved while the game still runs; a new run opens it.
    d = os.path.join(tmp, "level")
    run(d, ["wait-scene 1", "quit"])
    before = int(saved(d, "currentLevel"))
    lines = ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10", "press OnLevelButtonPress:%d" % (before + 1),
             "wait-tag LockedLevelScriptCoinVideo 10", "press WatchVideo", "wait-tag NoMoreAds 10", "press OK", "wait 3",
             "press OnLevelButtonPress:%d" % (before + 1), "wait-tag LockedLevelScriptCoinVideo 10", "press WatchVideo",
             "wait 8", "press CloseAd", "wait 600"]
    with open(d + "-reward.txt", "w") as f:
        f.write("\n".join(lines) + "\n")
    p = subprocess.Popen([EXE, "--headless", "--data-dir", d, "--script", d + "-reward.txt"],
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    after = before
    for _ in range(240):
        time.sleep(0.25)
        after = int(saved(d, "currentLevel") or before)
        if after != before or p.poll() is not None:
            break
    p.kill()
    p.wait()
    check(after == before + 1, f"currentLevel {before} -> {after} on disk while the game ran")
    rc, st, err = run(d, ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10",
                          "press OnLevelButtonPress:%d" % (before + 1), "wait 3", "quit"])
    check(rc == 0 and st.get("scene") in (2, 3), f"a new run opens the bought level (rc {rc}, scene {st.get('scene')})")

    # Rate-us: the third star opens the store page 1.5 s later, remembers the rating and closes.
    d = os.path.join(tmp, "rate")
    rc, st, err = run(d, ["wait-scene 1", "press RateUs", "wait-tag RateUs 10", "press StarsClick:3", "wait 1", "quit"])
    check(rc == 0 and st.get("openedUrls") == [] and "RateUs" in st.get("openTags", []), "nothing opens before 1.5 s")
    rc, st, err = run(d, ["wait-scene 1", "press RateUs", "wait-tag RateUs 10", "press StarsClick:3", "wait 2", "quit"])
    check(st.get("openedUrls") == ["market://details?id=com.quorvel.brindlefrost"], f"store page opened, got {st.get('openedUrls')}")
    check(saved(d, "isRatesUS") == "True" and "RateUs" not in st.get("openTags", []), "rating saved, window closed")
    d = os.path.join(tmp, "rate-back")
    rc, st, err = run(d, ["wait-scene 1", "press RateUs", "wait-tag RateUs 10", "key Escape", "wait-no-tag RateUs 5",
                          "wait 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10", "quit"])
    check(rc == 0 and saved(d, "isRatesUS") == "False", f"the back key closes rate-us and the game goes on (rc {rc})")

    # Level ends: the interstitial of level 1 on Next, closed over level 2; the video ad of level 4.
    for level, kind in ((0, "iAd"), (3, "vAd")):
        d = os.path.join(tmp, "end%d" % level)
        write_save(d, "currentLevel 10 Int32", "firstTimeGameLaunch True Boolean")
        rc, st, err = run(d, enter_level(level) + ["bot on", "wait-tag LevelComplete 900", "bot off", "wait 6", "press Next",
                                                   "wait 3", "press CloseAd", "wait 3", "quit"], timeout=900)
        ev = events(d)
        check(rc == 0, f"level {level + 1} end: exit 0 (rc {rc}: {err[-300:]})")
        check(in_order(ev, ["Tapdaq:%s:Request" % kind, "Tapdaq:%s:Loaded" % kind, "GamePlay:LevelComplete:%d" % (level + 1),
                            "Tapdaq:%s:ShowCall" % kind, "Tapdaq:%s:Displayed" % kind]),
              f"level {level + 1}: {kind} shown on Next, got {[e for e in ev if 'Tapdaq' in e or 'Complete' in e]}")
        check(st.get("selectedLevel") == level + 1 and "HouseAd" not in st.get("openTags", []), f"level {level + 2} runs, ad closed")

    # Ads removed: a watch-video press neither shows a video nor opens the popup; a level loads no ad.
    d = os.path.join(tmp, "noads")
    write_save(d, "currentLevel 10 Int32", "isIgnoreAds True Boolean", "firstTimeGameLaunch True Boolean")
    rc, st, err = run(d, ["wait-scene 1", "press Modes", "wait-tag ModeSelectionMenu 10", "press OnSurvivalModeClick",
                          "wait 1", "press WatchVideoSurvival", "wait 3", "quit"])
    check(rc == 0 and "NoMoreAds" not in st.get("openTags", []), f"ads removed: no popup (rc {rc}, {st.get('openTags')})")
    check(saved(d, "IsSurvivalModeUnlocked") != "True", "ads removed: nothing granted")
    rc, st, err = run(d, enter_level(0) + ["quit"])
    ad_events = [e for e in events(d) if e.startswith(("Tapdaq:iAd", "Tapdaq:vAd", "Tapdaq:rAd"))]
    check(rc == 0 and st.get("scene") in (2, 3), f"ads removed: level 1 runs (rc {rc})")
    check(ad_events == [], f"ads removed: no ad step, got {ad_events}")

print("ads e2e:", "all passed" if not failures else "%d failed" % len(failures))
sys.exit(1 if failures else 0)
