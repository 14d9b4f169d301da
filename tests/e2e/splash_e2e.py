#!/usr/bin/env python3
"""The start-up through the real executable: the splash clip plays and then the main menu opens,
headless, offscreen and in a window; a missing or damaged clip costs one log line and the still
splash; a key skips the clip after its first second; a low-memory device runs at "Fastest".
Usage: splash_e2e.py PATH_TO_BRINDLEFROST ASSET_DIR"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import analytics_log  # noqa: E402
from png_reader import read_png  # noqa: E402

EXE, ASSETS = sys.argv[1], sys.argv[2]
CLIP = os.path.join("StreamingAssets", "Splash.mp4")
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(tmp, name, script, *extra, mode="--headless", wrapper=(), env_extra=None):
    data = os.path.join(tmp, name)
    os.makedirs(data, exist_ok=True)
    script_path, state_path = os.path.join(tmp, name + ".txt"), os.path.join(tmp, name + ".json")
    with open(script_path, "w") as f:
        f.write(script)
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.update(env_extra or {})
    args = [*wrapper, EXE, *([mode] if mode else []), "--verbose", "--data-dir", data, "--script", script_path,
            "--state-out", state_path, *extra]
    p = subprocess.run(args, capture_output=True, text=True, timeout=240, env=env)
    state = json.load(open(state_path)) if os.path.exists(state_path) else {}
    log = os.path.join(data, "analytics.jsonl")
    events = analytics_log.events(data)
    problems = [l for l in p.stderr.splitlines() if l.startswith(("[warning]", "[error]"))]
    return p.returncode, state, events, problems, p.stderr


ORDER = ["GameLaunch:Splash", "GameLaunch:SplashShown", "MainMenu:GameStart"]

with tempfile.TemporaryDirectory() as tmp:
    # A fresh run: one second of the emblem, the four-second clip, then the menu. Nothing to complain about.
    rc, st, ev, problems, err = run(tmp, "fresh", "wait-scene 1 30\nquit\n")
    check(rc == 0 and st.get("scene") == 1, f"fresh run reaches the main menu (rc {rc}: {err[-300:]})")
    check(ev[:3] == ORDER, f"launch events in order, got {ev}")
    check(4.5 <= st.get("gameTime", 0) <= 6.0, f"the menu opens as the clip ends, at game time {st.get('gameTime')}")
    check(problems == [], f"a fresh start logs no warning or error, got {problems}")
    check(st.get("qualityLevel") == "Fantastic", f"this machine keeps the build's quality, got {st.get('qualityLevel')}")

    # A key after the clip's first second skips the rest of it.
    rc, st, ev, problems, err = run(tmp, "skip", "wait 2.5\nkey Space\nwait-scene 1 1\nquit\n")
    check(rc == 0 and st.get("gameTime", 9) < 3, f"a key skips the clip (rc {rc}, t {st.get('gameTime')})")
    check(ev[:3] == ORDER, f"a skipped clip still sends SplashShown before the menu, got {ev}")

    # A device with little memory.
    rc, st, ev, problems, err = run(tmp, "lowmem", "wait-scene 1 30\nquit\n", "--system-memory", "1024")
    check(rc == 0 and st.get("qualityLevel") == "Fastest", f"1024 MB runs at Fastest, got {st.get('qualityLevel')}")

    # Without the clip, and with a damaged one: one clear line, the still splash, the menu. (A clip
    # cut to a third plays its first part, then the still splash stands in for the rest.)
    broken = {}
    for name, damage in (("noclip", lambda p: os.remove(p)),
                         ("cutclip", lambda p: open(p, "r+b").truncate(os.path.getsize(p) // 3)),
                         ("textclip", lambda p: open(p, "w").write("not a clip"))):
        assets = os.path.join(tmp, "assets-" + name)
        shutil.copytree(ASSETS, assets)
        damage(os.path.join(assets, CLIP))
        broken[name] = assets
        rc, st, ev, problems, err = run(tmp, name, "wait-scene 1 30\nquit\n", "--assets", assets)
        check(rc == 0 and st.get("scene") == 1, f"{name}: the game reaches the main menu (rc {rc}: {err[-300:]})")
        check(ev[:3] == ORDER, f"{name}: launch events in order, got {ev}")
        check(len(problems) == 1 and "Splash.mp4" in problems[0], f"{name}: one log line, naming the clip: {problems}")

    # Pixels, offscreen: the clip full screen between thin black bars; the still splash without it.
    shot = os.path.join(tmp, "clip.png")
    rc, st, ev, problems, err = run(tmp, "pixels", f"wait 3\nscreenshot {shot}\nwait-scene 1 30\nquit\n",
                                    "--size", "640x400", mode=None)
    if "offscreen" in err:
        check(rc == 0 and st.get("scene") == 1, f"offscreen run reaches the menu (rc {rc}: {err[-300:]})")
        rows = read_png(shot)[2]
        # 640 wide at 16:9 is 360 high: 20 rows of black above the picture.
        check(max(rows[5][320]) < 20 and max(rows[200][320]) > 60, f"the clip between black bars: {rows[5][320]} {rows[200][320]}")
        check(len({px for row in rows[30::8] for px in row[::8]}) > 50, "the clip's picture is not flat")
        shot = os.path.join(tmp, "still.png")
        rc, st, ev, problems, err = run(tmp, "stillpixels", f"wait 1.5\nscreenshot {shot}\nwait-scene 1 30\nquit\n",
                                        "--size", "640x400", "--assets", broken["noclip"], mode=None)
        rows = read_png(shot)[2]
        check(rc == 0 and max(rows[5][320]) > 60, f"the still splash fills the screen, top row {rows[5][320]}")
        check(any(px == (255, 255, 255) for row in rows[200:300] for px in row), "the still splash shows the white title")
    else:
        print("no offscreen GL context: pixels not checked")

    # A real window on a virtual X display, with no clip.
    if shutil.which("xvfb-run"):
        rc, st, ev, problems, err = run(tmp, "window", "wait-scene 1 30\nquit\n", "--assets", broken["noclip"],
                                        mode=None, wrapper=("xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"),
                                        env_extra={"ASAN_OPTIONS": "detect_leaks=0"})
        check(rc == 0 and "device mode: window" in err and st.get("scene") == 1,
              f"in a window without the clip the menu opens ({rc}: {err[-300:]})")
        # A machine without a sound card says so in a line of its own; the clip costs one more.
        about_clip = [l for l in problems if "no sound device" not in l]
        check(len(about_clip) == 1, f"in a window: one log line about the clip, got {problems}")
    else:
        print("xvfb-run not found: window mode not checked")

print("splash end to end:", "ok" if not failures else f"{len(failures)} failed")
sys.exit(1 if failures else 0)
