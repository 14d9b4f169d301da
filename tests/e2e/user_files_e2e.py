#!/usr/bin/env python3
"""Where the game keeps its files, run as a player runs it (no --data-dir): the save in
$XDG_DATA_HOME, the settings in $XDG_CONFIG_HOME (an older settings.ini in the data folder moved there
once, values kept), the log in $XDG_STATE_HOME with the last runs kept, and a crash's stack trace
beside it. The terminal shows warnings and errors only; --verbose adds the information lines.
Usage: user_files_e2e.py EXE"""
import os
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "support"))
from game_run import Checks  # noqa: E402

EXE = sys.argv[1]
check = Checks()
MENU = "wait-scene 1\nwait 0.5\nquit\n"


def xdg_env(root):
    env = {k: v for k, v in os.environ.items() if not k.startswith("XDG_")}
    env.update(HOME=os.path.join(root, "home"), XDG_DATA_HOME=os.path.join(root, "data"),
               XDG_CONFIG_HOME=os.path.join(root, "config"), XDG_STATE_HOME=os.path.join(root, "state"),
               XDG_CACHE_HOME=os.path.join(root, "cache"))
    return env


def run(root, script=MENU, *args):
    path = os.path.join(root, "script.txt")
    with open(path, "w") as f:
        f.write(script)
    return subprocess.run([EXE, "--headless", "--script", path, *args], capture_output=True, text=True,
                          env=xdg_env(root), timeout=240)


def read(path):
    with open(path) as f:
        return f.read()


with tempfile.TemporaryDirectory() as root:
    data, config = os.path.join(root, "data", "brindlefrost"), os.path.join(root, "config", "brindlefrost")
    state = os.path.join(root, "state", "brindlefrost")
    os.makedirs(data)
    with open(os.path.join(data, "PlayerPrefs.txt"), "w") as f:
        f.write("totalCoins : 55 : System.Int32 ; firstTimeGameLaunch : True : System.Boolean")
    with open(os.path.join(data, "settings.ini"), "w") as f:
        f.write("musicVolume = 0.4\nkey.Jump = Q\n")

    p = run(root)
    check(p.returncode == 0, f"a run without --data-dir reaches the menu ({p.returncode}: {p.stderr[-300:]})")
    moved = os.path.join(config, "settings.ini")
    check(os.path.isfile(moved) and not os.path.exists(os.path.join(data, "settings.ini")),
          "the old settings.ini is moved from the data folder to the config folder")
    text = read(moved) if os.path.isfile(moved) else ""
    check("musicVolume = 0.4\n" in text and "key.Jump = Q\n" in text, f"the moved settings keep their values: {text!r}")
    check("totalCoins : 55 :" in read(os.path.join(data, "PlayerPrefs.txt")), "the save stays in the data folder")

    # Information lines go to the log file only; the terminal stays quiet unless asked.
    log = os.path.join(state, "brindlefrost.log")
    check("[info]" not in p.stderr and p.stdout == "", f"a plain run prints no information lines: {p.stderr[:200]!r}")
    check(os.path.isfile(log) and "[info] assets from " in read(log), "the log file has the information lines")
    check("settings: moved " in read(log), "the log says the settings were moved")
    p = run(root, MENU, "--verbose")
    check("[info] assets from " in p.stderr, "--verbose prints the information lines too")

    # An older settings.ini that reappears beside the moved one is left alone; the config folder's is read.
    with open(os.path.join(data, "settings.ini"), "w") as f:
        f.write("musicVolume = 0.9\n")
    run(root)
    check("musicVolume = 0.4\n" in read(moved) and os.path.isfile(os.path.join(data, "settings.ini")),
          "with both files present neither is overwritten nor removed")

    # Offscreen (no display, no XDG_RUNTIME_DIR): the game leaves nothing in the temporary folder.
    tmpdir = os.path.join(root, "tmp")
    os.makedirs(tmpdir)
    env = {k: v for k, v in xdg_env(root).items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR")}
    env["TMPDIR"] = tmpdir
    with open(os.path.join(root, "offscreen.txt"), "w") as f:
        f.write(MENU)
    p = subprocess.run([EXE, "--script", os.path.join(root, "offscreen.txt")], capture_output=True, text=True,
                       env=env, timeout=240)
    check(p.returncode == 0 and os.listdir(tmpdir) == [],
          f"an offscreen run leaves nothing in TMPDIR ({p.returncode}): {os.listdir(tmpdir)}")
    # The stand-in runtime folder SDL asks for was made in TMPDIR and is gone again.
    made = [line.split("XDG_RUNTIME_DIR is unset: ")[1].split(" stands in")[0]
            for line in read(os.path.join(state, "brindlefrost.log")).splitlines() if "XDG_RUNTIME_DIR is unset" in line]
    check(len(made) == 1 and made[0].startswith(tmpdir + os.sep) and not os.path.exists(made[0]),
          f"the runtime folder was made in TMPDIR and removed at exit: {made}")

    # Six more runs: the folder keeps this run's log and the four before it.
    for _ in range(6):
        run(root, "quit\n")
    logs = sorted(f for f in os.listdir(state) if f.endswith(".log"))
    check(logs == ["brindlefrost.1.log", "brindlefrost.2.log", "brindlefrost.3.log", "brindlefrost.4.log",
                   "brindlefrost.log"], f"the last five runs' logs are kept: {logs}")

    # A crash: the trace goes beside the log and one line on stderr says where.
    path = os.path.join(root, "wait.txt")
    with open(path, "w") as f:
        f.write("wait-scene 1\nwait 600\n")
    game = subprocess.Popen([EXE, "--headless", "--script", path], env=xdg_env(root), stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True)
    deadline = time.time() + 120
    while time.time() < deadline and "main menu ready" not in (read(log) if os.path.isfile(log) else ""):
        time.sleep(0.2)
    game.send_signal(signal.SIGSEGV)
    _, err = game.communicate(timeout=120)
    lines = [line for line in err.splitlines() if "stack trace is in" in line]
    check(game.returncode != 0 and len(lines) == 1, f"a crash says where its trace is, in one line: {err[-400:]!r}")
    traces = [f for f in os.listdir(state) if f.startswith("crash-")]
    check(len(traces) == 1 and lines and os.path.join(state, traces[0]) in lines[0],
          f"the trace is in the log folder: {traces}, {lines}")
    if traces:
        trace = read(os.path.join(state, traces[0]))
        check("SIGSEGV" in trace and "brindlefrost 0." in trace and "main" in trace,
              f"the trace names the signal, the version and the functions: {trace[:600]!r}")

print(f"{0 if check.failures else 1} passed, {len(check.failures)} failed")
check.exit()
