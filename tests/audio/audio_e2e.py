#!/usr/bin/env python3
"""What the game plays, captured headless with --audio-capture and measured: the menu music, the two
switches (at once, and remembered), the click that only the Sound switch lets through, and a level played
by the autoplayer with its effects and jingle, or in digital silence with both switches off.
Usage: audio_e2e.py PATH_TO_BRINDLEFROST"""
import array
import os
import subprocess
import sys
import tempfile
import wave

EXE = sys.argv[1]
RATE = 44100
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def run(data, lines, prefs=None, settings=None, state=None):
    os.makedirs(data, exist_ok=True)
    if settings is not None:
        with open(os.path.join(data, "settings.ini"), "w") as f:
            f.write(settings)
    if prefs is not None:
        with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
            f.write(" ; ".join(f"{k} : {v} : System.{'Boolean' if v in ('True', 'False') else 'Int32'}"
                               for k, v in prefs.items()))
    script = os.path.join(data, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(lines + ["quit"]) + "\n")
    capture = os.path.join(data, "capture.wav")
    extra = ["--state-out", state] if state else []
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", script, "--audio-capture", capture] + extra,
                       capture_output=True, text=True, timeout=280)
    check(p.returncode == 0, f"{lines}: exit {p.returncode}: {p.stderr[-300:]}")
    with wave.open(capture) as w:
        check(w.getnchannels() == 2 and w.getsampwidth() == 2 and w.getframerate() == RATE, "16-bit stereo 44.1 kHz")
        samples = array.array("h", w.readframes(w.getnframes()))
    return samples, p.stderr


def window(samples, start, end=None):
    """Seconds start..end (negative counts from the end)."""
    n = len(samples) // 2
    a = int((start if start >= 0 else n / RATE + start) * RATE)
    b = n if end is None else int((end if end >= 0 else n / RATE + end) * RATE)
    return samples[2 * max(0, a):2 * max(0, b)]


def rms(s):
    return (sum(v * v for v in s) / max(1, len(s))) ** 0.5 / 32768


def peak(s):
    return max((abs(v) for v in s), default=0) / 32768


def saved(d, key):
    text = open(os.path.join(d, "PlayerPrefs.txt")).read()
    for entry in text.split(" ; "):
        f = entry.split(" : ")
        if f[0] == key:
            return f[1]
    return None


MENU_LEVEL = ["wait-scene 1", "press PlayPlayerMenu", "wait-tag LevelSelectionMenu 10"]

with tempfile.TemporaryDirectory() as tmp:
    # The menu music, from the start, through a fixed length of game time.
    s, err = run(os.path.join(tmp, "menu"), ["wait-scene 1", "wait 3"])
    check(rms(window(s, -2)) > 0.02, f"menu music heard, RMS {rms(window(s, -2)):.4f}")
    check(len(s) // 2 >= 3 * RATE, "at least the 3 s the script waited")
    check("sound" not in err.lower(), f"a headless run says nothing about sound: {err[-200:]}")

    # Both switches off: not a sample above zero, popups and button clicks included.
    off = {"isMusic": "False", "isSound": "False", "firstTimeGameLaunch": "True"}
    s, _ = run(os.path.join(tmp, "off"), ["wait-scene 1", "wait 1", "press Settings", "wait 1"], off)
    check(peak(s) == 0, f"both switches off: digital silence, peak {peak(s)}")

    # Music on, sound off: the music plays, and a pressed button adds nothing to it, sample for sample.
    music_only = {"isMusic": "True", "isSound": "False", "firstTimeGameLaunch": "True"}
    pressed, _ = run(os.path.join(tmp, "mo1"), ["wait-scene 1", "wait 1", "press PlayPlayerMenu", "wait 1"], music_only)
    idle, _ = run(os.path.join(tmp, "mo2"), ["wait-scene 1", "wait 1", "wait 1"], music_only)
    check(rms(window(pressed, -1)) > 0.02, "music on, sound off: the music is heard")
    check(pressed == idle, "music on, sound off: pressing a button makes no click")
    # ... and with the sound on the same press is heard.
    both = {"isMusic": "True", "isSound": "True", "firstTimeGameLaunch": "True"}
    pressed, _ = run(os.path.join(tmp, "b1"), ["wait-scene 1", "wait 1", "press PlayPlayerMenu", "wait 1"], both)
    idle, _ = run(os.path.join(tmp, "b2"), ["wait-scene 1", "wait 1", "wait 1"], both)
    check(pressed != idle, "sound on: the button's click is in the capture")

    # The Music switch in the settings silences the music at once and is remembered.
    d = os.path.join(tmp, "switch")
    s, _ = run(d, ["wait-scene 1", "wait 1", "press Settings", "wait-tag LevelSettings 5", "press Music", "wait 2"], both)
    check(peak(window(s, -1.5)) == 0, f"music switched off: silence at once, peak {peak(window(s, -1.5))}")
    check(saved(d, "isMusic") == "False", "the music switch is saved")
    s, _ = run(d, ["wait-scene 1", "wait 2"])
    check(peak(window(s, -1.5)) == 0, "the next run starts without music")
    s, _ = run(d, ["wait-scene 1", "wait 1", "press Settings", "wait-tag LevelSettings 5", "press Music",
                   "wait 1", "press Close", "wait 2"])
    check(rms(window(s, -1.5)) > 0.02, "switched on again and the popup closed: the music is back")

    # The Sound switch: the press that opens the settings clicks; once switched off, nothing does, at once
    # (the switch's own click is cut by the mute it causes) and in the next run.
    quiet_music = {"isMusic": "False", "isSound": "True", "firstTimeGameLaunch": "True"}
    d = os.path.join(tmp, "sound_switch")
    s, _ = run(d, ["wait-scene 1", "wait 1", "press Settings", "wait-tag LevelSettings 5", "wait 1", "press Sound",
                   "wait 1", "press Close", "wait 1"], quiet_music)
    # Counted from the end, since the splash before the menu lasts as long as its clip: the Settings press
    # comes three seconds (and the frames of its wait-tag) before it.
    check(peak(window(s, -3.6, -2.9)) > 0.05, "the press that opens the settings clicks")
    check(peak(window(s, -1.5)) == 0, f"sound switched off: the Close press is silent, peak {peak(window(s, -1.5))}")
    check(saved(d, "isSound") == "False", "the sound switch is saved")
    s, _ = run(d, ["wait-scene 1", "wait 1", "press PlayPlayerMenu", "wait 1"])
    check(peak(s) == 0, "the next run: no clicks, no music")

    # A level: the loading screen is silent, the level plays music and its effects, the jingle ends it.
    level = MENU_LEVEL + ["press OnLevelButtonPress:0", "wait 5", "bot on", "wait-tag LevelComplete 600", "wait 3"]
    on = dict(both, currentLevel="10")
    s, _ = run(os.path.join(tmp, "level"), level, on)
    check(rms(window(s, 6, -4)) > 0.02, "the level is heard")
    check(peak(window(s, -3)) > 0.1, "the level-complete jingle is heard over the muted music")
    s, _ = run(os.path.join(tmp, "level_off"), level, dict(off, currentLevel="10"))
    check(len(s) // 2 > 8 * RATE and peak(s) == 0,
          f"a whole level with both switches off: steps, blows, birds and jingle silent, peak {peak(s)}")
    s, _ = run(os.path.join(tmp, "level_mo"), level, dict(music_only, currentLevel="10"))
    check(rms(window(s, 6, -4)) > 0.02, "music on, sound off: the level's music plays")
    check(peak(window(s, -2)) == 0, "music on, sound off: no jingle (and the popup muted the music)")

    # The pause popup: the music goes quiet behind it (the level's clock stops, and its sounds with it), and
    # the way back into the level brings the music back.
    pause = MENU_LEVEL + ["press OnLevelButtonPress:0", "wait 5", "press Play", "wait 2", "press PauseButton",
                          "wait-tag LevelExit 5", "wait 2"]
    s, _ = run(os.path.join(tmp, "pause"), pause, on)
    check(rms(window(s, -3.5, -2.5)) > 0.02, "the level's music before the pause")
    check(peak(window(s, -1.5)) == 0, f"paused: silence behind the popup, peak {peak(window(s, -1.5))}")
    s, _ = run(os.path.join(tmp, "resume"), pause + ["press Resume", "wait-no-tag LevelExit 5", "wait 2"], on)
    check(rms(window(s, -1.5)) > 0.02, "resumed: the music is back")

    # The settings' volumes: the music at half volume is half as loud, at 0 silent, and a change in the
    # settings popup is heard at once. The effects at 0 keep the clicks out of the measure.
    menu = ["wait-scene 1", "wait 3"]
    full, _ = run(os.path.join(tmp, "vol1"), menu, both, "musicVolume = 1\neffectsVolume = 0\n")
    half, _ = run(os.path.join(tmp, "vol05"), menu, both, "musicVolume = 0.5\neffectsVolume = 0\n")
    ratio = rms(window(half, -2)) / max(rms(window(full, -2)), 1e-9)
    check(0.45 < ratio < 0.55, f"music volume 0.5: half the RMS of 1, ratio {ratio:.3f}")
    s, _ = run(os.path.join(tmp, "vol0"), ["wait-scene 1", "wait 1", "press Settings", "wait 1"], both,
               "musicVolume = 0\neffectsVolume = 0\n")
    check(peak(s) == 0, f"both volumes 0: digital silence, button presses included, peak {peak(s)}")
    s, _ = run(os.path.join(tmp, "voldown"), ["wait-scene 1", "wait 1", "press Settings", "wait-tag LevelSettings 5",
                                              "wait 1"] + ["press MusicDown"] * 10 + ["wait 1.5"], both,
               "musicVolume = 1\neffectsVolume = 0\n")
    check(rms(window(s, -2.6, -1.6)) > 0.02 and peak(window(s, -1.4)) == 0,
          f"the music turned down to 0 in the popup goes silent at once, peak {peak(window(s, -1.4))}")

    # The window's focus: without it the game is silent, with it back each switch is as it was.
    s, _ = run(os.path.join(tmp, "focus"), ["wait-scene 1", "wait 1", "focus lost", "wait 1", "press Settings",
                                            "wait 1", "focus gained", "wait 1"], both)
    check(peak(window(s, -2.9, -1.05)) == 0, f"focus lost: silence, a button press included, "
                                               f"peak {peak(window(s, -2.9, -1.05))}")
    check(rms(window(s, -0.9)) > 0.02, "focus back: the music is heard again")
    s, _ = run(os.path.join(tmp, "focus_mo"), ["wait-scene 1", "wait 1", "focus lost", "wait 1", "focus gained",
                                               "wait 1", "press Settings", "wait 1"], music_only)
    check(rms(window(s, -0.9)) > 0.02, "music on, sound off, focus back: the music plays")
    quiet, _ = run(os.path.join(tmp, "focus_mo2"), ["wait-scene 1", "wait 1", "focus lost", "wait 1", "focus gained",
                                                    "wait 1", "wait 1"], music_only)
    check(s == quiet, "music on, sound off, focus back: the Sound switch still keeps the click out")

    # The start-up has its sound: the emblem's second and the clip are heard before the menu's music (off
    # here, so only the splash can sound), and the Sound switch silences it as it does every effect.
    s, _ = run(os.path.join(tmp, "splash"), ["wait-scene 1", "wait 1"], {"isMusic": "False", "isSound": "True",
                                                                          "firstTimeGameLaunch": "True"})
    check(rms(window(s, 0.2, 1.0)) > 0.005 and rms(window(s, 1.5, 4.0)) > 0.02,
          f"the splash is heard: emblem RMS {rms(window(s, 0.2, 1.0)):.4f}, clip RMS {rms(window(s, 1.5, 4.0)):.4f}")
    # Skipped (a tap 2.5 s in), the menu comes in at once and the splash's sound fades out over it rather
    # than stopping dead.
    s, _ = run(os.path.join(tmp, "splash_skip"), ["wait 2.5", "tap 700 400", "wait-scene 1 10", "wait 1"],
               {"isMusic": "False", "isSound": "True", "firstTimeGameLaunch": "True"})
    check(len(s) // 2 < 4 * RATE, f"the tap skipped the splash: {len(s) / 2 / RATE:.1f} s captured")
    check(peak(window(s, 2.55, 2.65)) > 0.1 and peak(window(s, -0.5)) == 0,
          f"the skipped splash fades: peak {peak(window(s, 2.55, 2.65)):.3f} just after, {peak(window(s, -0.5))} at the end")

    # At the default volumes the effects of play carry over the music: level 1 with the autoplayer, the
    # louder seconds of an effects-only capture (the 75th percentile) within 6 dB of the music's median
    # second (music-only). Both captures play the same level, the same seed.
    def seconds(samples):
        return [rms(samples[i:i + 2 * RATE]) for i in range(0, len(samples) - 2 * RATE + 1, 2 * RATE)]

    fight = MENU_LEVEL + ["press OnLevelButtonPress:0", "wait 5", "press Play", "wait 1", "bot on", "wait 30"]
    music, _ = run(os.path.join(tmp, "fight_music"), fight, on, "effectsVolume = 0\n")
    effects, _ = run(os.path.join(tmp, "fight_effects"), fight, on, "musicVolume = 0\n")
    m, e = sorted(seconds(window(music, -30))), sorted(seconds(window(effects, -30)))
    import math
    margin = 20 * math.log10(max(e[int(len(e) * 0.75)], 1e-9) / max(m[len(m) // 2], 1e-9))
    check(margin >= -6, f"effects' 75th-percentile second vs the music's median second: {margin:+.1f} dB")
    print(f"effects over music: {margin:+.1f} dB")

    # One track, chosen at start, plays through the menus and the levels; with the settings' levelMusic on,
    # the level plays its own track and the main menu after it the menu's.
    import json
    st = os.path.join(tmp, "level_music.json")
    into_level = MENU_LEVEL + ["press OnLevelButtonPress:0", "wait-scene 2 10", "wait 1"]
    back_home = ["press Play", "wait 1", "press PauseButton", "wait-tag LevelExit 5", "press Home", "wait-scene 1 10",
                 "wait-tag MainMenu 5", "wait 2"]
    for level_music, in_level, at_home in ((False, "music_menu", "music_menu"), (True, "music_level", "music_menu")):
        settings = f"levelMusic = {'true' if level_music else 'false'}\n"
        run(os.path.join(tmp, f"level_music_{level_music}"), into_level, on, settings, state=st)
        sound = json.load(open(st))["sound"]
        check(sound["music"] == in_level and sound["musicPlaying"],
              f"levelMusic {level_music}: in the level, {in_level}: {sound}")
        run(os.path.join(tmp, f"menu_music_{level_music}"), into_level + back_home, on, settings, state=st)
        sound = json.load(open(st))["sound"]
        check(sound["music"] == at_home and sound["musicPlaying"],
              f"levelMusic {level_music}: back on the main menu, {at_home}: {sound}")

print("audio e2e:", "FAILED" if failures else "ok")
sys.exit(1 if failures else 0)
