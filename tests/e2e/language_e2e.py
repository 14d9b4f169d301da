#!/usr/bin/env python3
"""The game in the player's language: the main menu's button labels (the state's `buttons`) follow
LANGUAGE and the locale as gettext does, and the settings file's `language` wins over both.
Usage: language_e2e.py EXE"""
import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from game_run import Checks  # noqa: E402

EXE = sys.argv[1]
check = Checks()


def labels(tmp, name, env, settings=None):
    data = os.path.join(tmp, name)
    os.makedirs(data)
    if settings is not None:
        with open(os.path.join(data, "settings.ini"), "w") as f:
            f.write(settings)
    script, state = os.path.join(data, "s.txt"), os.path.join(data, "st.json")
    with open(script, "w") as f:
        f.write("wait-scene 1\nwait 1\nquit\n")
    environment = {k: v for k, v in os.environ.items() if k not in ("LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG")}
    environment.update(env)
    p = subprocess.run([EXE, "--headless", "--data-dir", data, "--script", script, "--state-out", state],
                       capture_output=True, text=True, env=environment, timeout=120)
    st = json.load(open(state)) if os.path.exists(state) else {}
    check(p.returncode == 0, f"{name}: the run reaches the menu ({p.returncode}: {p.stderr[-300:]})")
    return {b["path"].split("/")[-1]: b.get("label") for b in st.get("buttons", [])}


with tempfile.TemporaryDirectory() as tmp:
    cases = [
        ("english", {"LANG": "en_GB.UTF-8"}, None, {"Settings": "Settings", "PlayPlayerMenu": "PLAY"}),
        ("german", {"LANGUAGE": "de", "LANG": "de_DE.UTF-8"}, None,
         {"Settings": "Optionen", "PlayPlayerMenu": "START", "Facebook": "Facebook"}),
        ("spanish-locale", {"LC_ALL": "es_ES.UTF-8", "LANG": "de_DE.UTF-8"}, None,
         {"Settings": "Ajustes", "MoreGames": "Más juegos"}),
        ("language-list", {"LANGUAGE": "fr:es", "LANG": "fr_FR.UTF-8"}, None, {"Settings": "Ajustes"}),
        ("c-locale", {"LANGUAGE": "de", "LANG": "C.UTF-8"}, None, {"Settings": "Settings"}),
        ("setting", {"LANGUAGE": "de", "LANG": "de_DE.UTF-8"}, "language = es\n", {"Settings": "Ajustes"}),
    ]
    for name, env, settings, want in cases:
        got = labels(tmp, name, env, settings)
        for button, label in want.items():
            check(got.get(button) == label, f"{name}: {button} reads {label!r}, not {got.get(button)!r}")

print(f"{0 if check.failures else 1} passed, {len(check.failures)} failed")
check.exit()
