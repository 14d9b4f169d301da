#!/usr/bin/env python3
"""Draws the game's desktop icon, a white frost crystal on a rounded blue tile, at every size the
hicolor icon theme asks for, into packaging/icons/<N>x<N>/org.brindlefrost.Brindlefrost.png.
Standard library only (the menu sprites' canvas). Usage: make_icon.py [OUTPUT_DIR]"""
import math
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "sprites"))
from make_sprites import Canvas, circle, hexc, rounded_rect, vgradient  # noqa: E402

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "packaging", "icons")
NAME = "org.brindlefrost.Brindlefrost"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)


def segment(ax, ay, bx, by, width):
    ex, ey = bx - ax, by - ay
    length2 = ex * ex + ey * ey

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / length2))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - width / 2
    return d


def crystal(cx, cy, r, width, small):
    """Six arms, each with a pair of branches (left out at small sizes, where they would blur)."""
    parts = []
    for k in range(6):
        a = math.pi / 2 + k * math.pi / 3
        ux, uy = math.cos(a), -math.sin(a)
        parts.append(segment(cx, cy, cx + ux * r, cy + uy * r, width))
        if small:
            continue
        for along, reach in ((0.55, 0.32), (0.8, 0.2)):
            bx, by = cx + ux * r * along, cy + uy * r * along
            for turn in (-1, 1):
                b = a + turn * math.pi / 3
                parts.append(segment(bx, by, bx + math.cos(b) * r * reach, by - math.sin(b) * r * reach, width * 0.8))
    return lambda x, y: min(p(x, y) for p in parts)


def icon(n):
    c = Canvas(n, n)
    inset = n * 0.04
    tile = rounded_rect(inset, inset, n - inset, n - inset, n * 0.2)
    c.shape(tile, vgradient(hexc("4aa8ff"), hexc("2b4fd8"), inset, n - inset), soft=max(1.0, n / 256))
    small = n < 48
    soft = max(1.0, n / 256)
    c.shape(circle(n / 2, n / 2, n * 0.1), (1, 1, 1, 0.95), soft)
    c.shape(crystal(n / 2, n / 2, n * 0.34, max(1.6, n * (0.1 if small else 0.06)), small), (1, 1, 1, 1), soft)
    return c


if __name__ == "__main__":
    for n in SIZES:
        folder = os.path.join(OUT, f"{n}x{n}")
        os.makedirs(folder, exist_ok=True)
        icon(n).write(os.path.join(folder, NAME + ".png"))
    print("icons written under", os.path.normpath(OUT))
