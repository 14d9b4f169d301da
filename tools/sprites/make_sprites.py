#!/usr/bin/env python3
"""Draws the menu sprites (panels, buttons, stars, locks, the video badge, switches, bars) and
writes them as PNGs to assets/sprites/<name>.png, with <name>.yaml giving nine-slice borders.
Standard library only. Usage: make_sprites.py [OUTPUT_DIR]"""
import math
import os
import struct
import sys
import zlib

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sprites")


class Canvas:
    """An RGBA float canvas; shapes are drawn with a coverage from their signed distance."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = [[0.0, 0.0, 0.0, 0.0] for _ in range(w * h)]

    def blend(self, x, y, rgb, a):
        if a <= 0:
            return
        p = self.px[y * self.w + x]
        out_a = a + p[3] * (1 - a)
        if out_a <= 0:
            return
        for i in range(3):
            p[i] = (rgb[i] * a + p[i] * p[3] * (1 - a)) / out_a
        p[3] = out_a

    def shape(self, dist, colour, soft=1.2, box=None):
        """Fills where dist(x, y) < 0; colour is an (r, g, b, a) tuple or a function of (x, y).
        box (x0, y0, x1, y1) limits the pixels looked at, for speed on large pictures."""
        x0, y0, x1, y1 = box or (0, 0, self.w, self.h)
        x0, y0 = max(0, int(x0) - 2), max(0, int(y0) - 2)
        x1, y1 = min(self.w, int(x1) + 3), min(self.h, int(y1) + 3)
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = dist(x + 0.5, y + 0.5)
                cov = min(1.0, max(0.0, 0.5 - d / soft))
                if cov > 0:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, c[:3], cov * c[3])

    def write(self, path):
        raw = bytearray()
        for y in range(self.h):
            raw.append(0)
            for x in range(self.w):
                r, g, b, a = self.px[y * self.w + x]
                raw += bytes(int(round(min(1, max(0, v)) * 255)) for v in (r, g, b, a))

        def chunk(tag, body):
            return struct.pack(">I", len(body)) + tag + body + struct.pack(">I", zlib.crc32(tag + body) & 0xFFFFFFFF)

        png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8, 6, 0, 0, 0))
        png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
        with open(path, "wb") as f:
            f.write(png)


def rounded_rect(x0, y0, x1, y1, r):
    cx, cy, hx, hy = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2

    def d(x, y):
        qx, qy = abs(x - cx) - hx + r, abs(y - cy) - hy + r
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r
    return d


def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, width):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - width / 2


def polygon(points):
    """Signed distance to a simple polygon (negative inside)."""
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(x - ax - ex * t, y - ay - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def star_points(cx, cy, outer, inner):
    pts = []
    for i in range(10):
        a = -math.pi / 2 + i * math.pi / 5
        r = outer if i % 2 == 0 else inner
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def vgradient(top, bottom, y0, y1):
    def c(_x, y):
        t = min(1, max(0, (y - y0) / (y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return c


def hexc(h, a=1.0):
    return (int(h[0:2], 16) / 255, int(h[2:4], 16) / 255, int(h[4:6], 16) / 255, a)


WHITE = (1, 1, 1, 1)
SHADOW = (0, 0, 0, 0.28)


def save(c, name, border=None):
    os.makedirs(OUT, exist_ok=True)
    c.write(os.path.join(OUT, name + ".png"))
    meta = os.path.join(OUT, name + ".yaml")
    if border:
        with open(meta, "w") as f:
            f.write("# Nine-slice borders in pixels: left, top, right, bottom.\nborder: [%d, %d, %d, %d]\n" % tuple(border))
    elif os.path.exists(meta):
        os.remove(meta)


def panel():
    # White so the Image colour tints it; a soft shadow under a rounded card.
    c = Canvas(96, 96)
    c.shape(rounded_rect(6, 10, 90, 92, 26), SHADOW, soft=6)
    c.shape(rounded_rect(4, 4, 92, 88, 24), WHITE)
    save(c, "panel", [32, 32, 32, 36])


def button():
    # A pill with a lit top and a darker lip at the bottom; tinted by the Image colour.
    c = Canvas(96, 96)
    c.shape(rounded_rect(4, 10, 92, 92, 26), (0.62, 0.62, 0.66, 1))  # the lip
    c.shape(rounded_rect(4, 4, 92, 84, 26), vgradient((1, 1, 1, 1), (0.86, 0.86, 0.88, 1), 4, 84))
    c.shape(rounded_rect(12, 8, 84, 30, 12), (1, 1, 1, 0.35))  # gloss
    save(c, "button", [34, 30, 34, 36])


def round_button():
    c = Canvas(128, 128)
    c.shape(circle(64, 70, 56), (0.62, 0.62, 0.66, 1))
    c.shape(circle(64, 62, 56), vgradient((1, 1, 1, 1), (0.85, 0.85, 0.88, 1), 6, 118))
    c.shape(rounded_rect(30, 14, 98, 40, 13), (1, 1, 1, 0.3))
    save(c, "button_round")


def star(name, fill_top, fill_bottom, edge):
    c = Canvas(128, 128)
    pts = star_points(64, 68, 60, 27)
    c.shape(polygon(star_points(64, 72, 60, 27)), (0, 0, 0, 0.25), soft=3)
    c.shape(polygon(pts), edge)
    c.shape(polygon(star_points(64, 68, 51, 22)), vgradient(fill_top, fill_bottom, 10, 120))
    save(c, name)


def lock():
    c = Canvas(96, 112)
    shackle = hexc("e3e7ee")
    c.shape(ring(48, 44, 24, 11), shackle)
    c.shape(rounded_rect(14, 46, 82, 106, 12), (0, 0, 0, 0.25), soft=3)
    c.shape(rounded_rect(12, 42, 84, 102, 12), vgradient(hexc("ffd54a"), hexc("f0a020"), 42, 102))
    c.shape(circle(48, 66, 8), hexc("7a4a08"))
    c.shape(rounded_rect(44, 66, 52, 88, 3), hexc("7a4a08"))
    save(c, "lock")


def video_badge():
    c = Canvas(96, 96)
    c.shape(circle(48, 50, 44), (0, 0, 0, 0.25), soft=3)
    c.shape(circle(48, 48, 44), vgradient(hexc("ff6b6b"), hexc("d7263d"), 4, 92))
    c.shape(ring(48, 48, 40, 4), (1, 1, 1, 0.9))
    c.shape(polygon([(38, 28), (38, 68), (70, 48)]), WHITE)
    save(c, "video_badge")


def switch(name, on):
    c = Canvas(128, 64)
    track = vgradient(hexc("5ee07a"), hexc("2fb34f"), 4, 60) if on else vgradient(hexc("c9ced6"), hexc("9aa1ad"), 4, 60)
    c.shape(rounded_rect(2, 4, 126, 62, 29), (0, 0, 0, 0.2), soft=3)
    c.shape(rounded_rect(2, 2, 126, 60, 29), track)
    kx = 96 if on else 32
    c.shape(circle(kx, 33, 24), (0, 0, 0, 0.25), soft=3)
    c.shape(circle(kx, 31, 24), vgradient((1, 1, 1, 1), (0.9, 0.9, 0.92, 1), 7, 55))
    save(c, name)


def bar(name, colour_top, colour_bottom, radius=15):
    c = Canvas(64, 32)
    c.shape(rounded_rect(1, 1, 63, 31, radius), vgradient(colour_top, colour_bottom, 1, 31))
    c.shape(rounded_rect(6, 4, 58, 12, min(radius, 4)), (1, 1, 1, 0.3))
    save(c, name, [16, 15, 16, 15])


def marker():
    # A glowing ring that sits over the highest open level.
    c = Canvas(160, 160)
    c.shape(ring(80, 80, 64, 26), (1, 0.95, 0.45, 0.35), soft=10)
    c.shape(ring(80, 80, 64, 9), hexc("ffe066"))
    save(c, "marker")


def focus_ring():
    # The keyboard and gamepad focus: a bright rounded outline around the focused button.
    c = Canvas(96, 96)
    c.shape(lambda x, y: abs(rounded_rect(6, 6, 90, 90, 30)(x, y)) - 7, (1, 0.88, 0.25, 0.45), soft=5)
    c.shape(lambda x, y: abs(rounded_rect(6, 6, 90, 90, 30)(x, y)) - 3.5, (1, 0.95, 0.5, 1))
    save(c, "focus_ring", [36, 36, 36, 36])


def level_node():
    c = Canvas(128, 128)
    c.shape(circle(64, 70, 58), (0, 0, 0, 0.25), soft=4)
    c.shape(circle(64, 64, 58), hexc("ffffff"))
    c.shape(circle(64, 64, 50), vgradient((1, 1, 1, 1), (0.82, 0.84, 0.9, 1), 14, 114))
    c.shape(rounded_rect(34, 20, 94, 44, 12), (1, 1, 1, 0.4))
    save(c, "level_node")


def sky():
    # The menus' backdrop: a bright sky over a green meadow, stretched to the screen.
    c = Canvas(32, 256)
    c.shape(lambda x, y: -1, vgradient(hexc("4fb3ff"), hexc("bfe8ff"), 0, 170))
    c.shape(lambda x, y: 170 - y, vgradient(hexc("8fd96b"), hexc("3e9b3a"), 170, 256), soft=2)
    save(c, "menu_background")


def dots():
    # The dotted trail between level nodes on the map.
    c = Canvas(32, 32)
    c.shape(circle(16, 16, 9), (1, 1, 1, 0.9))
    save(c, "trail_dot")


def radar():
    # The HUD's radar: a dark glass disc with range rings, cross hairs and a bright rim; the hero's
    # own mark (an arrowhead pointing up, the way he faces); and the white dot each tracked object
    # gets, tinted per kind by its Image colour.
    c = Canvas(256, 256)
    c.shape(circle(128, 132, 124), (0, 0, 0, 0.3), soft=6)
    c.shape(circle(128, 128, 122), lambda x, y: (0.06, 0.16, 0.2, 0.78 - 0.18 * math.hypot(x - 128, y - 128) / 122))
    for r in (40, 81):
        c.shape(ring(128, 128, r, 2), (0.55, 0.95, 0.9, 0.35))
    c.shape(rounded_rect(127, 12, 129, 244, 1), (0.55, 0.95, 0.9, 0.25))
    c.shape(rounded_rect(12, 127, 244, 129, 1), (0.55, 0.95, 0.9, 0.25))
    c.shape(ring(128, 128, 120, 6), (0.85, 1, 0.96, 0.9))
    save(c, "radar_disc")
    c = Canvas(64, 64)
    c.shape(polygon([(32, 6), (54, 56), (32, 44), (10, 56)]), (0, 0, 0, 0.45), soft=4)
    c.shape(polygon([(32, 8), (51, 52), (32, 41), (13, 52)]), WHITE)
    save(c, "radar_you")
    c = Canvas(48, 48)
    c.shape(circle(24, 25, 19), (0, 0, 0, 0.45), soft=3)
    c.shape(circle(24, 24, 17), (0.1, 0.1, 0.12, 1))
    c.shape(circle(24, 24, 13), WHITE)
    save(c, "radar_dot")


# ---- the house ads' artwork: the game's modes and levels, 480 x 270 ----------------------------
AW, AH = 480, 270


def disc(c, cx, cy, r, colour, soft=1.2):
    e = r + soft  # a soft edge reaches beyond the radius
    c.shape(circle(cx, cy, r), colour, soft, (cx - e, cy - e, cx + e, cy + e))


def pine(c, x, base, h, colour):
    for k in range(3):
        w, top = h * (0.42 - 0.1 * k), base - h * (0.35 + 0.3 * k)
        y = base - h * 0.25 * k
        c.shape(polygon([(x, top), (x + w, y), (x - w, y)]), colour, 1.2, (x - w, top, x + w, y))
    c.shape(rounded_rect(x - 4, base - 4, x + 4, base + 10, 2), colour, 1.2, (x - 4, base - 4, x + 4, base + 10))


def hero(c, x, ground, scale, body, glow=None):
    if glow:
        disc(c, x, ground - 46 * scale, 58 * scale, glow, soft=40 * scale)
    c.shape(rounded_rect(x - 16 * scale, ground - 62 * scale, x + 16 * scale, ground, 12 * scale), body, 1.2,
            (x - 17 * scale, ground - 63 * scale, x + 17 * scale, ground))
    disc(c, x, ground - 76 * scale, 15 * scale, hexc("f2c9a0"))
    c.shape(rounded_rect(x - 16 * scale, ground - 92 * scale, x + 16 * scale, ground - 80 * scale, 6 * scale),
            hexc("7a4a2a"), 1.2, (x - 17 * scale, ground - 93 * scale, x + 17 * scale, ground - 79 * scale))


def heart(c, cx, cy, r, colour):
    disc(c, cx - r * 0.5, cy, r * 0.58, colour)
    disc(c, cx + r * 0.5, cy, r * 0.58, colour)
    c.shape(polygon([(cx - r * 1.05, cy + r * 0.2), (cx + r * 1.05, cy + r * 0.2), (cx, cy + r * 1.3)]), colour, 1.2,
            (cx - r * 1.1, cy, cx + r * 1.1, cy + r * 1.4))


def animal(c, x, ground, scale, fur):
    disc(c, x, ground - 26 * scale, 28 * scale, fur)
    disc(c, x + 24 * scale, ground - 50 * scale, 18 * scale, fur)
    disc(c, x + 14 * scale, ground - 66 * scale, 7 * scale, fur)
    disc(c, x + 34 * scale, ground - 66 * scale, 7 * scale, fur)
    disc(c, x + 30 * scale, ground - 52 * scale, 3 * scale, hexc("1b1b1b"))


def ad_survival():
    c = Canvas(AW, AH)
    c.shape(lambda x, y: -1, vgradient(hexc("0b1233"), hexc("4a2a6e"), 0, 200))
    for i in range(40):
        x, y = (i * 97) % AW, (i * 53) % 150
        disc(c, x, y, 1.2 + (i % 3) * 0.5, (1, 1, 1, 0.85))
    disc(c, 390, 62, 52, hexc("fff3c4", 0.25), soft=30)
    disc(c, 390, 62, 34, hexc("fff6d8"))
    c.shape(lambda x, y: 205 - y - 10 * math.sin(x / 40), vgradient(hexc("dfe8ff"), hexc("9fb0d8"), 190, 270), 2,
            (0, 180, AW, AH))
    for x, h in ((30, 120), (80, 90), (430, 130), (470, 95), (150, 70), (330, 80)):
        pine(c, x, 214, h, hexc("141a33"))
    hero(c, 240, 236, 1.25, hexc("ff7a1a"), glow=hexc("ffb347", 0.55))
    for x, y in ((110, 190), (370, 186), (60, 206), (420, 210)):
        disc(c, x - 6, y, 3.5, hexc("ff3b3b"))
        disc(c, x + 6, y, 3.5, hexc("ff3b3b"))
    save(c, "ad_survival")


def ad_campaign():
    c = Canvas(AW, AH)
    c.shape(lambda x, y: -1, vgradient(hexc("4fb3ff"), hexc("d5f0ff"), 0, 170))
    disc(c, 70, 60, 50, hexc("fff3a0", 0.4), soft=30)
    disc(c, 70, 60, 30, hexc("ffe45c"))
    disc(c, 120, 420, 260, hexc("6cc35a"), soft=2)
    disc(c, 400, 440, 280, hexc("4fae46"), soft=2)
    nodes = [(60, 195), (140, 170), (220, 186), (300, 160), (380, 174), (440, 135)]
    for (x0, y0), (x1, y1) in zip(nodes, nodes[1:]):
        for k in range(1, 4):
            t = k / 4
            disc(c, x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, 4, (1, 1, 1, 0.9))
    colours = ["ff9f1c", "3ccf6e", "3a9bff", "ff9f1c", "3ccf6e"]
    for (x, y), col in zip(nodes, colours):
        disc(c, x, y + 3, 20, (0, 0, 0, 0.25), soft=4)
        disc(c, x, y, 20, WHITE)
        disc(c, x, y, 15, hexc(col))
    fx, fy = nodes[-1]
    c.shape(rounded_rect(fx - 2, fy - 60, fx + 2, fy, 1), hexc("5b3a1e"), 1.2, (fx - 3, fy - 61, fx + 3, fy))
    c.shape(polygon([(fx + 2, fy - 60), (fx + 34, fy - 50), (fx + 2, fy - 38)]), hexc("ff5a5f"), 1.2,
            (fx, fy - 61, fx + 35, fy - 37))
    hero(c, 140, 165, 0.8, hexc("2b6cff"))
    save(c, "ad_campaign")


def ad_friends():
    c = Canvas(AW, AH)
    c.shape(lambda x, y: -1, vgradient(hexc("8fd3ff"), hexc("e8f7ff"), 0, 160))
    c.shape(lambda x, y: 180 - y + 8 * math.sin(x / 50), vgradient(hexc("9be07a"), hexc("3e9b3a"), 170, 270), 2,
            (0, 160, AW, AH))
    for x, h in ((40, 110), (440, 120)):
        pine(c, x, 190, h, hexc("2e7d32"))
    hero(c, 240, 238, 1.2, hexc("3ccf6e"))
    animal(c, 120, 238, 1.2, hexc("8d5a32"))
    animal(c, 330, 238, 1.0, hexc("9e9e9e"))
    for x, y, r in ((200, 90, 16), (290, 70, 12), (250, 50, 9), (160, 120, 10)):
        heart(c, x, y, r, hexc("ff5a7a"))
    save(c, "ad_friends")


if __name__ == "__main__":
    ad_survival()
    ad_campaign()
    ad_friends()
    panel()
    button()
    round_button()
    star("star", hexc("fff176"), hexc("ffb300"), hexc("c77800"))
    star("star_empty", hexc("b0b7c3"), hexc("8a93a3"), hexc("5d6675"))
    lock()
    video_badge()
    switch("switch_on", True)
    switch("switch_off", False)
    bar("bar_back", hexc("2b3a55"), hexc("1c2840"))
    bar("bar_fill", hexc("ffe066"), hexc("ff9f1c"), radius=2)
    marker()
    focus_ring()
    level_node()
    sky()
    dots()
    radar()
    print("sprites written to", os.path.normpath(OUT))
