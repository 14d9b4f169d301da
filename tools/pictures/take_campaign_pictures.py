#!/usr/bin/env python3
"""Renders the campaign's pictures offscreen (no X server needed) by driving the real executable.

    tools/pictures/take_campaign_pictures.py BINARY OUTDIR [--size WxH] [--only NAME ...]

Writes, for every campaign level and survival, the level preview (`preview-L<number>.png`, survival as
`preview-survival.png`) and a moment of play with the autoplayer (`play-L<number>.png`). Each picture is
its own run with a fresh data folder whose save opens every level, seeded, so a rerun gives the same
pictures.
"""
import argparse
import os
import subprocess
import sys
import tempfile

SAVE = "currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean ; IsSurvivalModeUnlocked : True : System.Boolean"
INTO_LEVEL = "wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\npress OnLevelButtonPress:{index}\n"
INTO_SURVIVAL = "wait-scene 1\npress Modes\nwait-tag ModeSelectionMenu 10\npress OnSurvivalModeClick\n"
# Seconds of autoplay before the picture of play: long enough to be in the thick of the level.
PLAY_SECONDS = 12


def runs(out, size):
    jobs = {}
    for index in range(10):
        number = index + 1
        enter = INTO_LEVEL.format(index=index)
        jobs[f"preview-L{number}"] = enter + f"wait 4\nscreenshot {out}/preview-L{number}-{size}.png\nquit\n"
        jobs[f"play-L{number}"] = (enter + f"wait 4\nbot on\nwait {PLAY_SECONDS}\n"
                                   f"screenshot {out}/play-L{number}-{size}.png\nquit\n")
    jobs["preview-survival"] = INTO_SURVIVAL + f"wait 4\nscreenshot {out}/preview-survival-{size}.png\nquit\n"
    jobs["play-survival"] = (INTO_SURVIVAL + f"wait 4\nbot on\nwait 40\n"
                             f"screenshot {out}/play-survival-{size}.png\nquit\n")
    return jobs


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("binary")
    ap.add_argument("outdir")
    ap.add_argument("--size", default="1400x800")
    ap.add_argument("--only", action="append", default=[], help="pictures to make (e.g. preview-L3)")
    a = ap.parse_args()
    out = os.path.abspath(a.outdir)
    os.makedirs(out, exist_ok=True)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    failures = 0
    for name, script in runs(out, a.size).items():
        if a.only and name not in a.only:
            continue
        with tempfile.TemporaryDirectory() as tmp:
            data = os.path.join(tmp, "data")
            os.makedirs(data)
            with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
                f.write(SAVE)
            path = os.path.join(tmp, "script.txt")
            with open(path, "w") as f:
                f.write(script)
            r = subprocess.run([a.binary, "--data-dir", data, "--seed", "7", "--size", a.size, "--script", path],
                               env=env, capture_output=True, text=True, timeout=900)
            status = "ok" if r.returncode == 0 else f"exit {r.returncode}: {r.stderr.strip().splitlines()[-1:]}"
            print(f"{name}: {status}", flush=True)
            failures += r.returncode != 0
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
