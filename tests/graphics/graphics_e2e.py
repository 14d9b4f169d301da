#!/usr/bin/env python3
"""Runs the game without a display, so that it renders offscreen, and checks the screenshots it
writes: a PNG of the requested size, not blank, with the colours where a tiny fixture game puts its
camera, box and button. Usage: graphics_e2e.py PATH_TO_BRINDLEFROST FIXTURE_ASSETS"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from png_reader import read_png  # noqa: E402

EXE, FIXTURE = sys.argv[1], sys.argv[2]
failures = []


def check(cond, what):
    if not cond:
        failures.append(what)
        print("FAIL:", what)


def write_png(path, width, height, pixel):
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


def run(args, script, wrapper=(), extra_env=None):
    env = {k: v for k, v in os.environ.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env.update(extra_env or {})
    with tempfile.NamedTemporaryFile("w", suffix=".txt", delete=False) as f:
        f.write(script)
        path = f.name
    p = subprocess.run([*wrapper, EXE, "--script", path, *args], capture_output=True, text=True, timeout=90,
                       env=env)
    os.remove(path)
    return p.returncode, p.stderr


def near(got, want, tolerance=10):
    return all(abs(g - w) <= tolerance for g, w in zip(got, want))


with tempfile.TemporaryDirectory() as tmp:
    # The real game: the main menu, offscreen, at a size of our choosing.
    shot, last = os.path.join(tmp, "menu.png"), os.path.join(tmp, "last.png")
    rc, err = run(["--data-dir", os.path.join(tmp, "d1"), "--size", "640x360", "--screenshot", last],
                  f"wait-scene 1\nwait 0.5\nscreenshot {shot}\nquit\n")
    check(rc == 0, f"main menu run exits 0 (got {rc}: {err[-400:]})")
    check("no display" in err, "says on stderr that there is no display")
    for path in (shot, last):
        png = read_png(path) if os.path.exists(path) else None
        check(png is not None, f"{os.path.basename(path)} is a PNG")
        if png:
            w, h, rows = png
            check((w, h) == (640, 360), f"{os.path.basename(path)} is 640x360, got {w}x{h}")
            colours = {px for row in rows[::8] for px in row[::8]}
            check(len(colours) > 1, f"{os.path.basename(path)} is not blank ({len(colours)} colour)")

    # A fixture game whose layout we know: blue background, red box in the middle, green button.
    assets = os.path.join(tmp, "assets")
    shutil.copytree(FIXTURE, assets)
    os.makedirs(os.path.join(assets, "sprites"), exist_ok=True)  # git keeps no empty folders
    write_png(os.path.join(assets, "sprites", "panel.png"), 16, 16, lambda x, y: (255, 255, 255, 255))
    with open(os.path.join(assets, "sprites", "panel.yaml"), "w") as f:
        f.write("border: [4, 4, 4, 4]\n")
    shot = os.path.join(tmp, "stage.png")
    rc, err = run(["--assets", assets, "--data-dir", os.path.join(tmp, "d2"), "--size", "640x360"],
                  f"wait 0.2\nscreenshot {shot}\nquit\n")
    check(rc == 0, f"fixture run exits 0 (got {rc}: {err[-400:]})")
    png = read_png(shot) if os.path.exists(shot) else None
    check(png is not None and png[:2] == (640, 360), "fixture screenshot is a 640x360 PNG")
    if png:
        rows = png[2]
        check(near(rows[180][320], (255, 0, 0)), f"box in the middle, got {rows[180][320]}")
        check(near(rows[340][600], (0, 0, 255)), f"background in the corner, got {rows[340][600]}")
        check(near(rows[50][80], (0, 255, 0)), f"button at its layout rectangle, got {rows[50][80]}")
        check(near(rows[85][80], (0, 0, 255)), f"below the button, got {rows[85][80]}")

    # A real window on a virtual X display, when the machine has one.
    if shutil.which("xvfb-run"):
        shot = os.path.join(tmp, "window.png")
        # SDL's X11 back end leaves libdbus's connection to the sanitizer's leak checker at exit.
        rc, err = run(["--verbose", "--data-dir", os.path.join(tmp, "d5"), "--size", "800x500"],
                      f"wait-scene 1\nwait 0.5\nscreenshot {shot}\nquit\n",
                      wrapper=("xvfb-run", "-a", "-s", "-screen 0 1280x1024x24"),
                      extra_env={"ASAN_OPTIONS": "detect_leaks=0"})
        check(rc == 0 and "device mode: window" in err, f"window run exits 0 in a window ({rc}: {err[-300:]})")
        png = read_png(shot) if os.path.exists(shot) else None
        check(png is not None and png[:2] == (800, 500), "window screenshot is an 800x500 PNG")
        if png:
            check(len({px for row in png[2][::8] for px in row[::8]}) > 1, "window screenshot is not blank")
    else:
        print("xvfb-run not found: window mode not checked")

    # Headless draws nothing: screenshots fail with a clear message.
    rc, err = run(["--headless", "--assets", assets, "--data-dir", os.path.join(tmp, "d3")],
                  f"screenshot {os.path.join(tmp, 'none.png')}\nquit\n")
    check(rc == 3 and "--headless draws none" in err, f"headless script screenshot fails clearly ({rc}: {err[-300:]})")
    rc, err = run(["--headless", "--assets", assets, "--data-dir", os.path.join(tmp, "d4"), "--screenshot",
                   os.path.join(tmp, "none.png")], "wait 0.1\nquit\n")
    check(rc == 1 and "--headless draws none" in err, f"headless --screenshot fails clearly ({rc}: {err[-300:]})")
    check(not os.path.exists(os.path.join(tmp, "none.png")), "no file from a headless run")
    rc, err = run(["--headless", "--size", "big"], "quit\n")
    check(rc == 2 and "--size" in err, f"a bad --size is refused ({rc})")

if failures:
    print(f"{len(failures)} check(s) failed")
    sys.exit(1)
print("graphics end-to-end: all checks passed")
