#!/usr/bin/env python3
"""Makes the game's generated textures into assets/textures/ and assets/sprites/ (run from anywhere):

    python3 tools/assets/make_textures.py

- textures/ground_detail.png: a tileable grey speckle that the terrain multiplies over its blended
  vertex colours (blades of grass, pebbles), bright on average so the colours stay as chosen.
- sprites/vignette.png: a red rim that fades to nothing in the middle, the hero's hurt flash.
- textures/heart.png, textures/spark.png: white particle shapes (befriending hearts; hit sparks and
  fruit sparkles), coloured by the particle systems.
Deterministic: the same files every run.
"""
import math
import os
import random

from png import write_png

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def tileable_noise(size, cells, rng):
    grid = [[rng.random() for _ in range(cells)] for _ in range(cells)]

    def at(x, y):
        fx, fy = x / size * cells, y / size * cells
        ix, iy = int(fx), int(fy)
        tx, ty = fx - ix, fy - iy
        tx, ty = tx * tx * (3 - 2 * tx), ty * ty * (3 - 2 * ty)
        a, b = grid[iy % cells][ix % cells], grid[iy % cells][(ix + 1) % cells]
        c, d = grid[(iy + 1) % cells][ix % cells], grid[(iy + 1) % cells][(ix + 1) % cells]
        return (a + (b - a) * tx) * (1 - ty) + (c + (d - c) * tx) * ty

    return at


def ground_detail(path):
    size = 128
    rng = random.Random(5)
    coarse, fine = tileable_noise(size, 8, rng), tileable_noise(size, 32, rng)
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            v = 0.55 * coarse(x, y) + 0.45 * fine(x, y)
            speck = 1.0 if rng.random() > 0.06 else 0.86
            g = max(0, min(255, int((0.86 + 0.16 * v) * speck * 255)))
            row.append((g, g, g, 255))
        rows.append(row)
    write_png(path, size, size, rows)


def vignette(path):
    w, h = 256, 144
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            dx, dy = (x + 0.5) / w * 2 - 1, (y + 0.5) / h * 2 - 1
            r = math.sqrt(dx * dx * 0.85 + dy * dy)
            a = max(0.0, min(1.0, (r - 0.55) / 0.6))
            row.append((200, 20, 20, int(a * a * 200)))
        rows.append(row)
    write_png(path, w, h, rows)


def heart(path):
    """A white heart with a soft edge, tinted by the particles' colours (befriending)."""
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            # The classic implicit heart curve, (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up.
            u = (x + 0.5) / size * 2.6 - 1.3
            v = 1.25 - (y + 0.5) / size * 2.6
            f = (u * u + v * v - 1) ** 3 - u * u * v ** 3
            a = max(0.0, min(1.0, 0.5 - f * 6))
            row.append((255, 255, 255, int(a * 255)))
        rows.append(row)
    write_png(path, size, size, rows)


def spark(path):
    """A four-pointed star of light for hits and fruit sparkles (drawn additively)."""
    size = 64
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = abs((x + 0.5) / size * 2 - 1), abs((y + 0.5) / size * 2 - 1)
            core = max(0.0, 1 - math.sqrt(dx * dx + dy * dy) * 2.2)
            rays = max(0.0, 1 - dx * 9) * max(0.0, 1 - dy) + max(0.0, 1 - dy * 9) * max(0.0, 1 - dx)
            a = min(1.0, core + rays * 0.8)
            row.append((255, 255, 255, int(a * 255)))
        rows.append(row)
    write_png(path, size, size, rows)


if __name__ == "__main__":
    os.makedirs(os.path.join(ROOT, "textures"), exist_ok=True)
    ground_detail(os.path.join(ROOT, "textures", "ground_detail.png"))
    vignette(os.path.join(ROOT, "sprites", "vignette.png"))
    heart(os.path.join(ROOT, "textures", "heart.png"))
    spark(os.path.join(ROOT, "textures", "spark.png"))
    print("wrote textures/ground_detail.png, heart.png, spark.png and sprites/vignette.png")
