#!/usr/bin/env python3
"""Draws the game's desktop icon, a white frost crystal on a rounded blue tile, at every size the
hicolor icon theme asks for, into packaging/icons/<N>x<N>/org.brindlefrost.Brindlefrost.png, the same
drawing as an SVG in packaging/icons/scalable/, and the window's own icon, assets/sprites/window-icon.png.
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


def svg(n=512):
    """The large drawing as vector shapes: round-capped strokes are the canvas's capsules."""
    inset, r, width = n * 0.04, n * 0.34, n * 0.06
    lines = []

    def stroke(ax, ay, bx, by, w):
        lines.append(f'  <line x1="{ax:.2f}" y1="{ay:.2f}" x2="{bx:.2f}" y2="{by:.2f}" stroke-width="{w:.2f}"/>')
    cx = cy = n / 2
    for k in range(6):
        a = math.pi / 2 + k * math.pi / 3
        ux, uy = math.cos(a), -math.sin(a)
        stroke(cx, cy, cx + ux * r, cy + uy * r, width)
        for along, reach in ((0.55, 0.32), (0.8, 0.2)):
            bx, by = cx + ux * r * along, cy + uy * r * along
            for turn in (-1, 1):
                b = a + turn * math.pi / 3
                stroke(bx, by, bx + math.cos(b) * r * reach, by - math.sin(b) * r * reach, width * 0.8)
    return "\n".join([
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{n}" height="{n}" viewBox="0 0 {n} {n}">',
        '  <defs><linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#4aa8ff"/><stop offset="1" stop-color="#2b4fd8"/></linearGradient></defs>',
        f'  <rect x="{inset:.2f}" y="{inset:.2f}" width="{n - 2 * inset:.2f}" height="{n - 2 * inset:.2f}" '
        f'rx="{n * 0.2:.2f}" fill="url(#tile)"/>',
        f'  <circle cx="{cx}" cy="{cy}" r="{n * 0.1:.2f}" fill="#ffffff" fill-opacity="0.95"/>',
        '  <g stroke="#ffffff" stroke-linecap="round">',
        *["  " + line for line in lines],
        "  </g>",
        "</svg>",
        ""])


if __name__ == "__main__":
    folder = os.path.join(OUT, "scalable")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, NAME + ".svg"), "w") as f:
        f.write(svg())
    window_icon = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites", "window-icon.png")
    icon(64).write(window_icon)
    for n in SIZES:
        folder = os.path.join(OUT, f"{n}x{n}")
        os.makedirs(folder, exist_ok=True)
        icon(n).write(os.path.join(folder, NAME + ".png"))
    print("icons written under", os.path.normpath(OUT))
