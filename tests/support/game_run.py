"""Runs the real executable headless for the end-to-end tests: a fresh data folder with a save,
a script, and the state file read back."""
import json
import os
import subprocess
import sys

# A save with every campaign level open, past the first launch.
OPEN_SAVE = "currentLevel : 10 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean"
# From the main menu into campaign level INDEX, past the loading screen to its preview.
ENTER_LEVEL = ("wait-scene 1\npress PlayPlayerMenu\nwait-tag LevelSelectionMenu 10\n"
               "press OnLevelButtonPress:{index}\nwait 5\n")


def run_headless(exe, data, script, seed=None, save=OPEN_SAVE, timeout=280, extra=()):
    """Writes `save` and `script` into the folder `data` and runs them headless there.
    Returns the exit status, the state file's contents ({} when none was written) and stderr, with
    the information lines (--verbose) that the tests read."""
    os.makedirs(data, exist_ok=True)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write(save)
    path = os.path.join(data, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    state = os.path.join(data, "state.json")
    args = [exe, "--headless", "--verbose", "--data-dir", data, "--script", path, "--state-out", state]
    if seed is not None:
        args += ["--seed", str(seed)]
    args += list(extra)
    p = subprocess.run(args, capture_output=True, text=True, timeout=timeout)
    st = json.load(open(state)) if os.path.exists(state) else {}
    return p.returncode, st, p.stderr


class Checks:
    """Collects failed checks, printing each, so one run reports every fault it finds."""

    def __init__(self):
        self.failures = []

    def __call__(self, cond, what):
        if not cond:
            self.failures.append(what)
            print("FAIL:", what)

    def exit(self):
        sys.exit(1 if self.failures else 0)
