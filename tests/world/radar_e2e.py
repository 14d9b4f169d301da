#!/usr/bin/env python3
"""The radar and the arrow through the real executable, headless: at the start of the first level the
radar holds a marker for each of its two bandits, the wanderer and the two fruits and the arrow points
at the nearest of them; once the autoplayer has won it and the beaten bandits' bodies are gone, the
only marker left is the befriended wanderer's, who walks on as a companion, and the arrow falls back on
the level's "Fence" object; in the race the arrow points at the finish.
Usage: radar_e2e.py PATH_TO_BRINDLEFROST"""
import math
import os
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402

EXE = sys.argv[1]
check = Checks()


def run(data, level, tail):
    rc, st, err = run_headless(EXE, data, ENTER_LEVEL.format(index=level) + f"{tail}quit\n")
    check(rc == 0, f"level {level}: exit {rc}: {err[-300:]}")
    return st


with tempfile.TemporaryDirectory() as tmp:
    st = run(os.path.join(tmp, "start"), 0, "press Play\nwait 1\n")
    check(st.get("radarMarkers") == 5, f"level 1 start: 5 markers (2 bandits, wanderer, 2 fruits), got {st.get('radarMarkers')}")
    # The nearest quest object to the hero, from the state file's own positions.
    hero = (st.get("hero") or {}).get("position")
    npcs = [n for n in st.get("npcs") or [] if n.get("tag") in ("Enemy", "Friend")]
    check(st.get("arrowTargetTag") in ("Enemy", "Friend", "Fruits"),
          f"level 1 start: the arrow points at a quest object, got {st.get('arrowTarget')} ({st.get('arrowTargetTag')})")
    # No bandit or wanderer stands nearer than what the arrow chose (it chooses twice a second).
    chosen = st.get("arrowTargetDistance")
    check(hero is not None and npcs and isinstance(chosen, (int, float)), "the state file has the hero, the NPCs and the arrow's distance")
    if hero and npcs and isinstance(chosen, (int, float)):
        nearest = min(npcs, key=lambda n: math.hypot(n["position"][0] - hero[0], n["position"][2] - hero[2]))
        d = math.hypot(nearest["position"][0] - hero[0], nearest["position"][2] - hero[2])
        check(chosen <= d + 0.5, f"arrow at {st['arrowTarget']} {chosen:.1f} m away, but {nearest['name']} is {d:.1f} m away")

    # A beaten bandit's body goes 4 s after his death, as long as the result waits after the last step.
    st = run(os.path.join(tmp, "won"), 0, "bot on\nwait-tag LevelComplete 600\nwait 1\n")
    check(st.get("levelComplete") is True, "level 1: the autoplayer wins it")
    check(st.get("radarMarkers") == 1, f"level 1 won: the companion's marker is left, got {st.get('radarMarkers')}")
    check(st.get("arrowTargetTag") == "Fence", f"level 1 won: the arrow falls back on the Fence object, got {st.get('arrowTarget')}")

    st = run(os.path.join(tmp, "race"), 6, "press Play\nwait 2\n")
    check(st.get("arrowTarget") == "Finish", f"race: the arrow points at the finish, got {st.get('arrowTarget')}")
    # Every fruit the track lays out keeps its marker two seconds in (none lies that close to the start).
    track = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "templates", "level", "Level6.yaml")
    fruit = sum("template: level/Fruit}" in line for line in open(track))
    check(fruit >= 3, f"the race track lays out fruit ({fruit})")
    check(st.get("radarMarkers") == 2 + fruit + 1,
          f"race: 2 racers, {fruit} fruits and the finish, got {st.get('radarMarkers')}")

check.exit()
