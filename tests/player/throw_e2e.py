#!/usr/bin/env python3
"""The swipe throw through the real executable, headless, on a level with weapons (level 2, the
village): a tap on the swipe area takes up the stone by the hero's start, a swipe that starts on a
button throws nothing, and a swipe that ends over a bandit throws the stone at him and he takes a
blow; and the autoplayer, playing the same level, throws and hits too. The aim comes from a first run's state file (where the bandit stands, where he shows on
screen); the same seed and script replay it exactly in the second run.
Usage: throw_e2e.py PATH_TO_BRINDLEFROST"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()


def run(data, script):
    return run_headless(EXE, data, script, seed=7, timeout=120)


ENTER = ENTER_LEVEL.format(index=1)
# Into level 2, take up the stone with a tap high on the screen, walk a few steps up the lane.
# The swipe that starts on the Attack button (bottom right) must be the button's, not a throw.
# Then a moment for the follow camera to settle behind the hero.
APPROACH = ENTER + """press Play
wait 1
tap 700 250
wait 0.5
joystick 0 1
wait 2
joystick 0 0
swipe 1230 640 700 300 0.15
wait 1.5
"""

with tempfile.TemporaryDirectory() as tmp:
    rc, st, err = run(os.path.join(tmp, "look"), APPROACH + "quit\n")
    check(rc == 0, f"the approach runs (exit {rc}: {err[-300:]})")
    weapons = {w["name"]: w for w in st.get("weapons", [])}
    stone = weapons.get("Stone 1", {})
    check(stone.get("carried") and stone.get("tag") == "Weapons",
          f"a tap on the swipe area takes up the stone by the start and throws nothing: {stone}")
    check("The hero throws" not in err, "a swipe that starts on the Attack button throws nothing")
    hero = (st.get("hero") or {}).get("position", [0, 0, 0])
    screen = {n["name"]: n["screen"] for n in st.get("npcScreen", [])}
    # Only bandits the player can see: a swipe must end on the screen (a null is behind the camera).
    def on_screen(at):
        return at is not None and 0 <= at[0] < 1400 and 0 <= at[1] < 800
    bandits = [n for n in st.get("npcs", []) if n["tag"] == "Enemy" and on_screen(screen.get(n["name"]))]
    check(bandits, "bandits show on screen")
    if not check.failures:
        name = min(bandits, key=lambda n: math.dist(n["position"][::2], hero[::2]))["name"]
        before = next(n for n in bandits if n["name"] == name)

        def flight(position):
            """Range, swipe pixels and seconds in the air to come down on a chest (1 m up) there: the
            throw leaves the hand 1.5 m up with forward speed v and v/8 up, and a swipe of p pixels
            gives the 0.6 kg stone v = p / 35 / 0.6."""
            rng = math.dist(position[::2], hero[::2])
            speed = math.sqrt(9.81 * rng * rng / (2 * (1.5 - 1.0 + rng / 8)))
            return rng, 35 * 0.6 * speed, rng / speed

        # Bandits walk: aim where this one will be when the stone arrives (the swipe takes 0.15 s
        # and a frame), looked up by running on that long without throwing.
        rng, pixels, seconds = flight(before["position"])
        for _ in range(2):
            rc, ahead, err = run(os.path.join(tmp, "ahead"), APPROACH + f"wait {seconds + 0.17:.3f}\nquit\n")
            at = next(n for n in ahead.get("npcs", []) if n["name"] == name)
            rng, pixels, seconds = flight(at["position"])
        x, y = next(n["screen"] for n in ahead.get("npcScreen", []) if n["name"] == name)
        sx, sy = x + pixels * 0.6, y + pixels * 0.8
        if sy > 790:  # keep the start on the screen: swipe in from the side instead
            sx, sy = x + pixels, y
        throw = APPROACH + f"swipe {sx:.1f} {sy:.1f} {x:.1f} {y:.1f} 0.15\nwait 2\nquit\n"
        rc, st, err = run(os.path.join(tmp, "throw"), throw)
        check(rc == 0, f"the throw runs (exit {rc}: {err[-300:]})")
        struck = next((n for n in st.get("npcs", []) if n["name"] == name), {})
        check(struck.get("health") == before["health"] - 50,
              f"{name} {rng:.1f} m away takes the stone's blow of 50: {before['health']} -> {struck.get('health')}")
        check(f"'{name}' is struck by a thrown 'Stone 1'" in err, "the log tells of the hit")
        others = [n for n in st.get("npcs", []) if n["name"] != name and n["health"] != 100]
        check(not others, f"nobody else is hurt: {others}")
        stone = {w["name"]: w for w in st.get("weapons", [])}.get("Stone 1", {})
        check(stone.get("tag") == "Untagged" and not stone.get("carried"),
              f"the thrown stone is no longer one of the level's weapons: {stone}")

    # The autoplayer plays the village through the same inputs: it takes up a weapon on its way,
    # throws it with a swipe at a bandit a few steps off, and still wins. Whether a bandit stands
    # at throwing range with the view settled depends on the run, so it plays three seeds.
    throws = hits = 0
    for seed in (1, 2, 3):
        rc, st, err = run_headless(EXE, os.path.join(tmp, f"bot{seed}"),
                                   ENTER + "bot on\nwait-tag LevelComplete 240\nquit\n", seed=seed, timeout=120)
        check(rc == 0 and "LevelComplete" in st.get("openTags", []), f"the autoplayer wins level 2, seed {seed} (exit {rc})")
        throws += err.count("The hero throws")
        hits += err.count("is struck by a thrown")
    check(throws >= 1 and hits >= 1, f"the autoplayer throws and hits: {throws} throws, {hits} hits in three runs")

print("FAILED" if check.failures else "OK")
check.exit()
