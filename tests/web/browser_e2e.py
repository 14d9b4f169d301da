"""The browser build end to end: tools/web/play.sh runs build/web in headless Chromium with the
executable's options. The autoplayer wins level 1 in the page; a setting saved in one run is there
in the next from the page's own storage; a rendered run draws the menu; touch alone enters level 1
and moves the hero with the on-screen stick; bad input gives the native exit statuses; and nothing
in any run puts an error on the page's console or WebGL's.

    python3 tests/web/browser_e2e.py tools/web/play.sh"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from game_run import ENTER_LEVEL, Checks, run_headless  # noqa: E402
from png_reader import read_png  # noqa: E402

PLAY = os.path.abspath(sys.argv[1])
check = Checks()
BROWSER_ERRORS = ("console error:", "page exception:", "browser error:")


def clean_console(stderr, what):
    bad = [line for line in stderr.splitlines() if line.startswith(BROWSER_ERRORS)]
    check(not bad, f"{what}: the page reported errors: {bad[:3]}")


def play(data, script_text, *args):
    """play.sh with this data folder and script and the given options; the status and stderr."""
    os.makedirs(data, exist_ok=True)
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write(script_text)
    p = subprocess.run([PLAY, "--data-dir", data, "--script", script, *args], capture_output=True, text=True,
                       timeout=280)
    return p.returncode, p.stderr


def save_value(data, key):
    try:
        text = open(os.path.join(data, "PlayerPrefs.txt")).read()
    except OSError:
        return None
    for entry in text.split(" ; "):
        f = entry.split(" : ")
        if len(f) >= 3 and f[0] == key:
            return f[1]
    return None


def png_colours(path):
    """The number of distinct colours in every 8th pixel of every 8th row of an RGB(A) PNG."""
    png = read_png(path) if os.path.exists(path) else None
    if png is None:
        return 0, 0, 0
    width, height, rows = png
    return width, height, len({rows[y][x] for y in range(0, height, 8) for x in range(0, width, 8)})

with tempfile.TemporaryDirectory() as work:
    # The autoplayer wins level 1 from a fresh profile, and the analytics log comes back out.
    data = os.path.join(work, "level1")
    rc, st, err = run_headless(PLAY, data, ENTER_LEVEL.format(index=0) +
                               "press Play\nwait 1\nbot on\nwait-tag LevelComplete 300\nwait 2\nquit\n", seed=1)
    check(rc == 0, f"level 1 run: exit {rc}: {err.strip().splitlines()[-1:]}")
    check(st.get("levelComplete") is True, f"level 1 not complete in the page (levelComplete {st.get('levelComplete')})")
    events = [json.loads(line).get("event_id") for line in open(os.path.join(data, "analytics.jsonl"))
              if line.strip()] if os.path.exists(os.path.join(data, "analytics.jsonl")) else []
    check("GamePlay:LevelComplete:1" in events, f"no GamePlay:LevelComplete:1 in analytics.jsonl: {events[-4:]}")
    check(os.path.isdir(os.path.join(data, "profile")), "no browser profile kept in DIR/profile")
    clean_console(err, "level 1 run")

    # A setting saved in the page is read back from the page's storage alone.
    data = os.path.join(work, "storage")
    rc, st, err = run_headless(PLAY, data, "wait-scene 1\npress Settings\nwait-tag LevelSettings 5\n"
                               "press Music\nkey Escape\nwait-no-tag LevelSettings 5\nwait 1\nquit\n")
    check(rc == 0 and save_value(data, "isMusic") == "False",
          f"first run: exit {rc}, isMusic {save_value(data, 'isMusic')}")
    os.remove(os.path.join(data, "PlayerPrefs.txt"))
    state = os.path.join(data, "state.json")
    rc, err = play(data, "wait-scene 1\nwait 1\nquit\n", "--headless", "--state-out", state)
    after = json.load(open(state)) if os.path.exists(state) else {}
    check(rc == 0 and after.get("userPrefs", {}).get("isMusic") is False,
          f"after a reload: exit {rc}, isMusic {after.get('userPrefs', {}).get('isMusic')}")
    clean_console(err, "storage runs")

    # Rendered (no --headless): WebGL 2 draws the menu, text and all, with no GL error.
    data = os.path.join(work, "rendered")
    shot = os.path.join(work, "menu.png")
    rc, err = play(data, f"wait-scene 1\nwait 2\nscreenshot {shot}\nquit\n", "--size", "640x360")
    check(rc == 0 and os.path.exists(shot), f"rendered run: exit {rc}, screenshot written {os.path.exists(shot)}")
    if os.path.exists(shot):
        w, h, colours = png_colours(shot)
        check((w, h) == (640, 360) and colours > 50, f"menu screenshot: {w}x{h}, {colours} colours")
    clean_console(err, "rendered run")

    # Touch alone, in the page's window (real time, as on a phone): through the DevTools protocol's
    # touch events the player enters level 1 from the menus and walks the hero with the on-screen stick.
    data = os.path.join(work, "touch")
    os.makedirs(data, exist_ok=True)
    at = {k: os.path.join(data, k + ".json") for k in ("menu", "map", "preview", "level", "moved")}
    game_script = (f"wait-scene 1 120\nwait 1\nstate {at['menu']}\nwait-tag LevelSelectionMenu 120\nwait 2\n"
                   f"state {at['map']}\nwait-no-tag LevelSelectionMenu 120\nwait 6\nstate {at['preview']}\n"
                   f"wait-tag Player 120\nwait 2\nstate {at['level']}\nwait 4\nstate {at['moved']}\nquit\n")
    touches = os.path.join(data, "touch.txt")
    with open(touches, "w") as f:
        f.write(f"await {at['menu']}\ntap-button {at['menu']} PlayPlayerMenu\n"
                f"await {at['map']}\ntap-button {at['map']} 1\n"
                f"await {at['preview']}\ntap-button {at['preview']} Play\n"
                f"await {at['level']}\ndrag-stick {at['level']} 1 0 2.5\n")
    rc, err = play(data, game_script, "--touch-actions", touches, "--size", "1400x800")
    states = {k: json.load(open(p)) for k, p in at.items() if os.path.exists(p)}
    check(rc == 0 and "moved" in states, f"touch run: exit {rc}, states written {sorted(states)}: "
                                         f"{[line for line in err.splitlines() if 'play.sh' in line][-1:]}")
    if "level" in states and "moved" in states:
        before, after = states["level"]["hero"]["position"], states["moved"]["hero"]["position"]
        walked = ((after[0] - before[0]) ** 2 + (after[2] - before[2]) ** 2) ** 0.5
        check(states["moved"]["scene"] == 2 and walked > 1.0,
              f"touch run: scene {states['moved']['scene']}, the stick moved the hero {walked:.2f} m")
    clean_console(err, "touch run")

    # Bad input ends the page's run with the native statuses.
    for script_text, want in (("jump-around\n", 2), ("wait-scene 1\npress NoSuchButton\n", 3)):
        rc, st, err = run_headless(PLAY, os.path.join(work, f"status{want}"), script_text)
        check(rc == want, f"script {script_text.split()[0]!r}: exit {rc}, want {want}")

check.exit()
