#!/usr/bin/env python3
"""The settings through the real executable: a scripted visit to the settings changes the music
volume, the render scale, the text size and a key, and the next run reads them back while the save file stays byte for byte what
it was; --settings chooses the file; a damaged file falls back with one log line. In a window on a
virtual display, losing the focus pauses a running level. Usage: settings_e2e.py PATH_TO_BRINDLEFROST"""
import json
import os
import shutil
import subprocess
import sys
import tempfile

EXE = sys.argv[1]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(data, script, *extra, wrapper=(), env_extra=None, headless=True):
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    state = data + "-state.json"
    if os.path.exists(state):
        os.remove(state)
    env = dict(os.environ, **(env_extra or {}))
    cmd = [*wrapper, EXE, *(["--headless"] if headless else []), "--data-dir", data, "--script", path,
           "--state-out", state, *extra]
    p = subprocess.run(cmd, capture_output=True, text=True, timeout=240, env=env)
    os.remove(path)
    st = json.load(open(state)) if os.path.exists(state) else {}
    return p.returncode, st, p.stderr


def settings(st):
    return st.get("settings", {})


VISIT = """wait-scene 1
press Settings
wait-tag LevelSettings 5
press MusicDown
press MusicDown
press RenderScale
press RenderScale
press TextSize
press Controls
wait-tag KeyBindings 5
press KeyJump
wait-frames 2
key Q
wait-frames 2
press PadRun
wait-frames 2
key Pad_Start
wait-frames 2
key Escape
wait-no-tag KeyBindings 5
key Escape
wait-no-tag LevelSettings 5
quit
"""

with tempfile.TemporaryDirectory() as tmp:
    d = os.path.join(tmp, "player")
    rc, st, err = run(d, "wait-scene 1\nwait 1\nquit\n")  # a first launch writes the save file
    check(rc == 0 and os.path.exists(os.path.join(d, "PlayerPrefs.txt")), f"first launch saves ({rc}: {err[-300:]})")
    save = open(os.path.join(d, "PlayerPrefs.txt"), "rb").read()
    check(settings(st).get("musicVolume") == 1 and settings(st).get("keys", {}).get("Jump") == "Space",
          f"the defaults before any change: {settings(st)}")

    rc, st, err = run(d, VISIT)
    check(rc == 0, f"the settings visit exits 0 ({rc}: {err[-400:]})")
    check(abs(settings(st).get("musicVolume", -1) - 0.8) < 1e-6, f"two steps down leave 0.8: {settings(st)}")
    check(settings(st).get("keys", {}).get("Jump") == "Q", f"Jump is on Q: {settings(st).get('keys')}")
    check(abs(settings(st).get("renderScale", -1) - 0.75) < 1e-6 and abs(settings(st).get("textScale", -1) - 1.25) < 1e-6,
          f"render scale 100 -> 50 -> 75 %, text size Normal -> Large: {settings(st)}")
    check(settings(st).get("pads", {}).get("Run") == "Pad Start", f"Run is on the pad's Start: {settings(st).get('pads')}")
    text = open(os.path.join(d, "settings.ini")).read() if os.path.exists(os.path.join(d, "settings.ini")) else ""
    check(all(line in text for line in ("musicVolume = 0.8\n", "key.Jump = Q\n", "renderScale = 0.75\n", "textScale = 1.25\n")),
          f"the settings file holds them:\n{text}")
    check(open(os.path.join(d, "PlayerPrefs.txt"), "rb").read() == save, "PlayerPrefs.txt is byte for byte what it was")

    rc, st, err = run(d, "wait-scene 1\nwait 1\nquit\n")
    check(rc == 0 and abs(settings(st).get("musicVolume", -1) - 0.8) < 1e-6
          and abs(settings(st).get("renderScale", -1) - 0.75) < 1e-6 and abs(settings(st).get("textScale", -1) - 1.25) < 1e-6
          and settings(st).get("keys", {}).get("Jump") == "Q", f"the next run reads them back: {settings(st)}")
    check(open(os.path.join(d, "PlayerPrefs.txt"), "rb").read() == save, "and leaves the save alone")

    # --settings: another file, the data folder's one untouched.
    other = os.path.join(tmp, "elsewhere", "mine.ini")
    rc, st, err = run(d, "wait-scene 1\npress Settings\nwait-tag LevelSettings 5\npress MusicDown\nquit\n", "--settings", other)
    check(rc == 0 and abs(settings(st).get("musicVolume", -1) - 0.9) < 1e-6 and os.path.exists(other)
          and "musicVolume = 0.9\n" in open(other).read(), f"--settings FILE is read and written ({rc}: {err[-300:]})")
    check(open(os.path.join(d, "settings.ini")).read() == text, "the data folder's settings stay as they were")

    # A damaged file: defaults for what does not read, one line saying so, progress untouched.
    with open(os.path.join(d, "settings.ini"), "w") as f:
        f.write("musicVolume = loud\n\x00\x01garbage\nkey.Jump = Q\n")
    rc, st, err = run(d, "wait-scene 1\nwait 1\nquit\n")
    lines = [l for l in err.splitlines() if "settings file" in l]
    check(rc == 0 and settings(st).get("musicVolume") == 1 and settings(st).get("keys", {}).get("Jump") == "Q",
          f"a damaged file keeps what reads well ({rc}: {settings(st)})")
    check(len(lines) == 1 and "line 1" in lines[0] and "line 2" in lines[0], f"one log line names the bad lines: {lines}")
    check(open(os.path.join(d, "PlayerPrefs.txt"), "rb").read() == save, "a damaged settings file never touches progress")

    rc, _, err = run(os.path.join(tmp, "bad"), "wait-scene 1\nfocus sideways\n")
    check(rc == 2 and ":2:" in err, f"'focus' takes lost or gained only ({rc})")

    # In a window: the window losing its focus pauses a running level.
    if shutil.which("xvfb-run"):
        w = os.path.join(tmp, "window")
        script = ("wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\npress OnLevelButtonPress:0\n"
                  "wait-scene 2 20\nwait 1\npress Play\nwait 1\nfocus lost\nwait-tag LevelExit 5\nwait 0.5\nquit\n")
        rc, st, err = run(w, script, "--size", "800x500", "--verbose", headless=False,
                          wrapper=("xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"),
                          env_extra={"ASAN_OPTIONS": "detect_leaks=0"})
        check(rc == 0 and "device mode: window" in err and "window focus lost" in err,
              f"the focus-loss run exits 0 in a window ({rc}: {err[-400:]})")
        check(st.get("timeScale") == 0 and "LevelExit" in st.get("openTags", []),
              f"a focus loss pauses the level: time scale {st.get('timeScale')}, tags {st.get('openTags')}")
    else:
        print("xvfb-run not found: the window's focus loss is not checked")

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("settings end to end: all checks passed")
