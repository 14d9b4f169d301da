#!/usr/bin/env python3
"""Renders the game's pictures offscreen (no X server needed) by driving the real executable with scripts.

    tools/pictures/take_pictures.py BINARY OUTDIR [--size WxH ...]

Writes, per size, main-menu, level-map, level1-preview, level1-play, level1-fight, radar-arrow, race, herd,
herd-flee, throw, night, fight-village, fight-night-huts, fight-companions, walk-forest, death and result pictures named <what>-<W>x<H>.png. Each scene is its own run with a fresh data
folder whose save has every level up to the tenth open, seeded, so a rerun gives the same pictures.
"""
import argparse
import os
import subprocess
import sys
import tempfile

INTO_LEVEL = "wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\npress OnLevelButtonPress:{level}\n"
# Past the preview into play, with the autoplayer on.
INTO_PLAY = ("wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\nwait 1\npress OnLevelButtonPress:{level}\n"
             "wait 5\npress Play\nwait 1\nbot on\n")


def scenes(out, tag):
    p = lambda name: os.path.join(out, f"{name}-{tag}.png")
    return {
        "menus": f"wait-scene 1\nwait 2\nscreenshot {p('main-menu')}\npress PlayPlayerMenu\n"
                 f"wait-tag LevelSelectionMenu 10\nwait 1.5\nscreenshot {p('level-map')}\nquit\n",
        "level1": INTO_LEVEL.format(level=0) + f"wait 4\nscreenshot {p('level1-preview')}\nbot on\nwait 1.5\n"
                  f"screenshot {p('level1-play')}\nwait 6\nscreenshot {p('level1-fight')}\n"
                  f"wait-tag LevelComplete 240\nwait 1.5\nscreenshot {p('result')}\nquit\n",
        # The radar and the arrow in a fight in the village: bandits, the wanderer and fruit around.
        "radar": INTO_LEVEL.format(level=1) + f"wait 4\nbot on\nwait 7\nscreenshot {p('radar-arrow')}\nquit\n",
        "race": INTO_LEVEL.format(level=6) + f"wait 4\nbot on\nwait 1.5\nscreenshot {p('race')}\nquit\n",
        # The hero turns right towards the deer grazing at the clearing's edge.
        "herd": INTO_LEVEL.format(level=0) + "wait 4\npress Play\nwait 0.5\njoystick 0.6 0\nwait 1.4\n"
                f"joystick 0 0\nwait 0.8\nscreenshot {p('herd')}\nquit\n",
        # Then walks on towards them until they take fright and run.
        "herd-flee": INTO_LEVEL.format(level=0) + "wait 4\npress Play\nwait 0.5\njoystick 0.6 0\nwait 1.4\n"
                     f"joystick 0 1\nwait 3.8\nscreenshot {p('herd-flee')}\nquit\n",
        # Level 2: the hero takes up the stone by his start, walks up the lane, stands, and flicks it
        # at the nearest bandit; the picture catches it in the air with its trail. The swipe is the
        # one tests/player/throw_e2e.py works out for this run (same seed, same moves).
        "throw": INTO_LEVEL.format(level=1) + "wait 5\npress Play\nwait 1\ntap 700 250\nwait 0.5\n"
                 "joystick 0 1\nwait 2\njoystick 0 0\nswipe 1230 640 700 300 0.15\nwait 1.5\nswipe 423.6 661.3 185.8 344.2 0.15\n"
                 f"wait 0.45\nscreenshot {p('throw')}\nquit\n",
        "night": INTO_LEVEL.format(level=2) + f"wait 4\nbot on\nwait 4\nscreenshot {p('night')}\nquit\n",
        # How the camera shows a fight, and a walk: the autoplayer plays on; each moment picked from a
        # run of snapshots (docs/camera.md says how).
        "fight-village": INTO_PLAY.format(level=1) + f"wait 7.25\nscreenshot {p('fight-village')}\nquit\n",
        "fight-night-huts": INTO_PLAY.format(level=2) + f"wait 6.5\nscreenshot {p('fight-night-huts')}\nquit\n",
        "fight-companions": INTO_PLAY.format(level=5) + f"wait 18.5\nscreenshot {p('fight-companions')}\nquit\n",
        "walk-forest": INTO_PLAY.format(level=3) + f"wait 15.5\nscreenshot {p('walk-forest')}\nquit\n",
        # The hero walks in among the bandits and stands there until they beat him; the picture is
        # taken while he falls (DEATH_WAIT is filled in by a headless run that times it).
        "death": DEATH_WALK + f"wait DEATH_WAIT\nscreenshot {p('death')}\nquit\n",
    }


DEATH_WALK = INTO_LEVEL.format(level=0) + "wait 4\npress Play\nwait 0.5\njoystick 0 1\nwait 3.5\njoystick 0 0\n"
# The level-fail popup comes 2 s after the hero's last blow; the fall is under way 0.8 s after it.
DEATH_BEFORE_POPUP = 1.2


def game_time(binary, env, script):
    """Game seconds when a headless run of `script` ends (the same seed gives the same run)."""
    import json
    with tempfile.TemporaryDirectory() as tmp:
        data = os.path.join(tmp, "data")
        os.makedirs(data)
        with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
            f.write("currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
        path, state = os.path.join(tmp, "s.txt"), os.path.join(tmp, "state.json")
        with open(path, "w") as f:
            f.write(script)
        subprocess.run([binary, "--headless", "--data-dir", data, "--seed", "7", "--script", path,
                        "--state-out", state], env=env, capture_output=True, timeout=600, check=True)
        with open(state) as f:
            return float(json.load(f)["gameTime"])


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("outdir")
    ap.add_argument("--size", action="append", default=[])
    ap.add_argument("--only", action="append", default=[], help="scene runs to make (menus, level1, radar, race, herd, herd-flee, throw, night, fight-village, "
                         "fight-night-huts, fight-companions, walk-forest, death)")
    a = ap.parse_args()
    sizes = a.size or ["1400x800", "2340x1080"]
    os.makedirs(a.outdir, exist_ok=True)
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    env.pop("WAYLAND_DISPLAY", None)
    failures = 0
    death_wait = None
    for size in sizes:
        for name, script in scenes(os.path.abspath(a.outdir), size).items():
            if a.only and name not in a.only:
                continue
            if name == "death":
                if death_wait is None:
                    walked = game_time(a.binary, env, DEATH_WALK + "quit\n")
                    failed = game_time(a.binary, env, DEATH_WALK + "wait-tag LevelFail 240\nquit\n")
                    death_wait = max(failed - walked - DEATH_BEFORE_POPUP, 0.0)
                script = script.replace("DEATH_WAIT", "%.3f" % death_wait)
            with tempfile.TemporaryDirectory() as tmp:
                data = os.path.join(tmp, "data")
                os.makedirs(data)
                with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
                    f.write("currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
                path = os.path.join(tmp, "script.txt")
                with open(path, "w") as f:
                    f.write(script)
                r = subprocess.run([a.binary, "--data-dir", data, "--seed", "7", "--size", size, "--script", path],
                                   env=env, capture_output=True, text=True, timeout=900)
                status = "ok" if r.returncode == 0 else f"exit {r.returncode}: {r.stderr.strip().splitlines()[-1:]}"
                print(f"{size} {name}: {status}", flush=True)
                failures += r.returncode != 0
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
