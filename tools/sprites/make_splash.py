#!/usr/bin/env python3
"""Draws the start-up artwork and renders the splash clip.

Writes to assets/sprites/: splash_emblem (the game's badge: a snowflake behind a brindled paw),
splash_night and splash_day (the clip's backdrops, also the still splash's), splash_snow (a layer
of flakes), spinner (the loading screen's) and story_1 .. story_4 (the storyboard's pages). Then, unless --no-video is given, it
renders assets/StreamingAssets/Splash.mp4 (960x540, 30 fps, 4 s, H.264) from those pictures with
Debian's ffmpeg: the badge on a frosty night, snow falling, the badge bouncing up, the title and
tagline coming in while the night turns into the bright day of the main menu.

Standard library plus the ffmpeg command. Usage: make_splash.py [--no-video]"""
import math
import os
import random
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
from make_sprites import Canvas, circle, hexc, polygon  # noqa: E402
from make_sprites import vgradient as vgrad  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
CLIP = os.path.join(ROOT, "assets", "StreamingAssets", "Splash.mp4")
TITLE_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
TEXT_FONT = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"


class Picture(Canvas):
    """A canvas whose shapes are only evaluated inside their bounding box (big pictures stay quick)."""

    def shape_in(self, box, dist, colour, soft=1.2):
        x0, y0, x1, y1 = (max(0, int(box[0]) - 2), max(0, int(box[1]) - 2),
                          min(self.w, int(box[2]) + 3), min(self.h, int(box[3]) + 3))
        for y in range(y0, y1):
            for x in range(x0, x1):
                d = dist(x + 0.5, y + 0.5)
                cov = min(1.0, max(0.0, 0.5 - d / soft))
                if cov > 0:
                    c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                    self.blend(x, y, c[:3], cov * c[3])

    def disc(self, cx, cy, r, colour, soft=1.2):
        m = r + soft  # a soft edge reaches past the radius
        self.shape_in((cx - m, cy - m, cx + m, cy + m), circle(cx, cy, r), colour, soft)

    def ellipse(self, cx, cy, rx, ry, colour, soft=1.2):
        # Distance scaled by the smaller radius: exact enough for soft edges of a few pixels.
        k = min(rx, ry)
        d = lambda x, y: (math.hypot((x - cx) / rx, (y - cy) / ry) - 1) * k
        self.shape_in((cx - rx, cy - ry, cx + rx, cy + ry), d, colour, soft)

    def stroke(self, ax, ay, bx, by, r, colour, soft=1.2):
        self.shape_in((min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r),
                      capsule(ax, ay, bx, by, r), colour, soft)

    def poly(self, pts, colour, soft=1.2):
        xs, ys = [p[0] for p in pts], [p[1] for p in pts]
        self.shape_in((min(xs), min(ys), max(xs), max(ys)), polygon(pts), colour, soft)

    def fill(self, colour):
        self.shape_in((0, 0, self.w, self.h), lambda x, y: -10, colour)

    def save(self, name):
        os.makedirs(SPRITES, exist_ok=True)
        self.write(os.path.join(SPRITES, name + ".png"))


def capsule(ax, ay, bx, by, r):
    ex, ey = bx - ax, by - ay
    ll = ex * ex + ey * ey or 1e-9

    def d(x, y):
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / ll))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - r
    return d


def hills(p, base, colours, seed):
    """Rolling hills: overlapping wide ellipses, back to front."""
    rnd = random.Random(seed)
    for row, colour in enumerate(colours):
        y = base + row * p.h * 0.06
        x = -p.w * 0.1
        while x < p.w * 1.1:
            rx = p.w * rnd.uniform(0.18, 0.3)
            p.ellipse(x + rx * 0.6, y + p.h * 0.12, rx, p.h * 0.16, colour, soft=2)
            x += rx * rnd.uniform(0.9, 1.3)
        p.shape_in((0, y + p.h * 0.1, p.w, p.h), lambda _x, yy, y=y: y + p.h * 0.1 - yy, colour, soft=2)


# ---- the game's badge -------------------------------------------------------------------------
def snowflake(p, cx, cy, r, colour, width):
    for i in range(6):
        a = i * math.pi / 3 - math.pi / 2
        ex, ey = cx + r * math.cos(a), cy + r * math.sin(a)
        p.stroke(cx, cy, ex, ey, width, colour)
        for f in (0.55, 0.8):
            mx, my = cx + r * f * math.cos(a), cy + r * f * math.sin(a)
            for s in (-1, 1):
                b = a + s * math.pi / 4
                L = r * (0.3 if f < 0.7 else 0.18)
                p.stroke(mx, my, mx + L * math.cos(b), my + L * math.sin(b), width * 0.8, colour)


def paw(p, cx, cy, s, fur, stripe):
    """A paw print with brindle stripes across its pads."""
    pads = [(cx, cy + 0.18 * s, 0.34 * s, 0.28 * s)]
    for dx, dy in ((-0.36, -0.2), (-0.13, -0.4), (0.13, -0.4), (0.36, -0.2)):
        pads.append((cx + dx * s, cy + dy * s, 0.13 * s, 0.16 * s))
    for (x, y, rx, ry) in pads:
        p.ellipse(x, y + 0.03 * s, rx, ry, (0, 0, 0, 0.25), soft=3)
    for (x, y, rx, ry) in pads:
        p.ellipse(x, y, rx, ry, fur)
        inside = lambda xx, yy, x=x, y=y, rx=rx, ry=ry: math.hypot((xx - x) / rx, (yy - y) / ry) < 0.92
        for k in (-1, 0, 1):
            # A few slanted stripes, kept inside the pad.
            x0 = x + k * rx * 0.55
            d = capsule(x0 - rx * 0.3, y - ry, x0 + rx * 0.3, y + ry, max(1.5, rx * 0.07))
            p.shape_in((x - rx, y - ry, x + rx, y + ry),
                       lambda xx, yy, d=d, inside=inside: d(xx, yy) if inside(xx, yy) else 5, stripe)


def emblem():
    n = 256
    p = Picture(n, n)
    c = n / 2
    p.disc(c, c + 5, 118, (0, 0, 0, 0.3), soft=6)
    p.disc(c, c, 118, (1, 1, 1, 1))
    p.disc(c, c, 106, vgrad(hexc("3aa0ff"), hexc("1b3f8f"), c - 106, c + 106))
    p.disc(c - 30, c - 40, 58, (1, 1, 1, 0.12), soft=30)
    snowflake(p, c, c, 92, (1, 1, 1, 0.9), 5)
    paw(p, c, c + 8, 130, hexc("f0a23b"), hexc("9a5516", 0.6))
    p.save("splash_emblem")


# ---- backdrops ---------------------------------------------------------------------------------
W, H = 480, 270


def night():
    p = Picture(W, H)
    p.fill(vgrad(hexc("081534"), hexc("24578a"), 0, H * 0.75))
    rnd = random.Random(3)
    for _ in range(60):
        x, y = rnd.uniform(0, W), rnd.uniform(0, H * 0.55)
        p.disc(x, y, rnd.uniform(0.5, 1.3), (1, 1, 1, rnd.uniform(0.4, 0.9)), soft=1)
    p.disc(W * 0.82, H * 0.2, 22, hexc("f4f1e0"), soft=1.5)
    p.disc(W * 0.82, H * 0.2, 40, (1, 1, 0.9, 0.12), soft=25)
    hills(p, H * 0.66, [hexc("9fb9d8"), hexc("c9dcf0"), hexc("eef5fc")], 7)
    p.save("splash_night")


def day():
    p = Picture(W, H)
    p.fill(vgrad(hexc("4fb3ff"), hexc("bfe8ff"), 0, H * 0.7))
    p.disc(W * 0.82, H * 0.2, 26, hexc("fff3a8"), soft=1.5)
    p.disc(W * 0.82, H * 0.2, 60, (1, 0.95, 0.6, 0.25), soft=40)
    for (x, y, s) in ((0.15, 0.16, 1.0), (0.45, 0.1, 0.7), (0.62, 0.3, 0.8)):
        for dx, dy, r in ((-18, 4, 14), (0, -4, 18), (20, 4, 13)):
            p.disc(W * x + dx * s, H * y + dy * s, r * s, (1, 1, 1, 0.9), soft=2)
    hills(p, H * 0.66, [hexc("7cc95a"), hexc("5fb347"), hexc("3e9b3a")], 7)
    p.save("splash_day")


def snow():
    p = Picture(W, H)
    rnd = random.Random(11)
    for _ in range(140):
        x, y, r = rnd.uniform(0, W), rnd.uniform(0, H), rnd.uniform(0.8, 2.4)
        for oy in (0, -H, H):  # drawn across the seam so the layer tiles vertically
            p.disc(x, y + oy, r, (1, 1, 1, rnd.uniform(0.55, 0.95)), soft=1.5)
    p.save("splash_snow")


def spinner():
    """The loading screen's spinner: a ring of dots fading behind the leading one (it turns clockwise)."""
    p = Picture(96, 96)
    n = 10
    for i in range(n):
        a = -math.pi / 2 - i * 2 * math.pi / n  # the lead at the top, the tail counter-clockwise behind it
        k = 1 - i / n
        p.disc(48 + 36 * math.cos(a), 48 + 36 * math.sin(a), 4 + 6 * k, (1, 1, 1, 0.25 + 0.75 * k))
    p.save("spinner")


# ---- the storyboard: four pages of the game's story --------------------------------------------
PW, PH = 640, 360


def hero(p, x, y, s, facing=1):
    """Brin the ranger: red scarf, green cloak, a staff."""
    p.ellipse(x, y + 70 * s, 26 * s, 7 * s, (0, 0, 0, 0.25), soft=3)
    p.stroke(x + 26 * s * facing, y - 40 * s, x + 30 * s * facing, y + 68 * s, 3.5 * s, hexc("7a4a21"))
    p.poly([(x - 24 * s, y + 62 * s), (x + 24 * s, y + 62 * s), (x + 14 * s, y - 12 * s), (x - 14 * s, y - 12 * s)],
           hexc("2f8f4e"))
    p.stroke(x - 7 * s, y + 50 * s, x - 8 * s, y + 68 * s, 5 * s, hexc("4a3222"))
    p.stroke(x + 7 * s, y + 50 * s, x + 8 * s, y + 68 * s, 5 * s, hexc("4a3222"))
    p.disc(x, y - 26 * s, 17 * s, hexc("f2c9a0"))
    p.ellipse(x, y - 38 * s, 18 * s, 9 * s, hexc("5a3a1f"))
    p.stroke(x - 15 * s, y - 10 * s, x + 15 * s, y - 10 * s, 5 * s, hexc("d83a3a"))
    p.stroke(x - 10 * s * facing, y - 10 * s, x - 22 * s * facing, y + 14 * s, 4 * s, hexc("d83a3a"))
    p.disc(x + 6 * s * facing, y - 28 * s, 2.2 * s, hexc("2b1d12"))


def fox(p, x, y, s, colour=None, facing=1):
    """A wild friend: a round little fox-like creature."""
    c = colour or hexc("e8893a")
    p.ellipse(x, y + 34 * s, 30 * s, 6 * s, (0, 0, 0, 0.22), soft=3)
    p.ellipse(x - 30 * s * facing, y + 8 * s, 22 * s, 10 * s, c)
    p.disc(x - 48 * s * facing, y + 4 * s, 7 * s, (1, 1, 1, 1))
    p.ellipse(x, y + 10 * s, 28 * s, 22 * s, c)
    p.disc(x + 22 * s * facing, y - 12 * s, 17 * s, c)
    p.poly([(x + 12 * s * facing, y - 24 * s), (x + 16 * s * facing, y - 44 * s), (x + 24 * s * facing, y - 26 * s)], c)
    p.poly([(x + 26 * s * facing, y - 26 * s), (x + 34 * s * facing, y - 44 * s), (x + 36 * s * facing, y - 22 * s)], c)
    p.ellipse(x + 30 * s * facing, y - 6 * s, 9 * s, 6 * s, (1, 1, 1, 1))
    p.disc(x + 26 * s * facing, y - 14 * s, 2.5 * s, hexc("2b1d12"))
    p.disc(x + 38 * s * facing, y - 8 * s, 2.5 * s, hexc("2b1d12"))


def raider(p, x, y, s, facing=-1):
    """A raider of the frost: a hulking grey shape with glowing eyes."""
    p.ellipse(x, y + 66 * s, 30 * s, 7 * s, (0, 0, 0, 0.3), soft=3)
    p.ellipse(x, y + 20 * s, 30 * s, 46 * s, hexc("4c5566"))
    p.disc(x, y - 30 * s, 20 * s, hexc("5d6677"))
    p.poly([(x - 18 * s, y - 42 * s), (x - 8 * s, y - 66 * s), (x - 2 * s, y - 46 * s)], hexc("c9d6e6"))
    p.poly([(x + 18 * s, y - 42 * s), (x + 8 * s, y - 66 * s), (x + 2 * s, y - 46 * s)], hexc("c9d6e6"))
    for dx in (-7, 7):
        p.disc(x + (dx + 3 * facing) * s, y - 30 * s, 3.5 * s, hexc("7fe8ff"))
    p.stroke(x + 26 * s * facing, y, x + 44 * s * facing, y + 36 * s, 7 * s, hexc("4c5566"))


def page_frost():
    p = Picture(PW, PH)
    p.fill(vgrad(hexc("0b1a3a"), hexc("2d5f8f"), 0, PH * 0.7))
    rnd = random.Random(5)
    for _ in range(50):
        p.disc(rnd.uniform(0, PW), rnd.uniform(0, PH * 0.5), rnd.uniform(0.5, 1.4), (1, 1, 1, 0.8), soft=1)
    hills(p, PH * 0.6, [hexc("a7bfdc"), hexc("d6e4f3")], 2)
    # Bare trees, and creatures running off.
    for tx in (90, 540):
        p.stroke(tx, PH * 0.78, tx, PH * 0.5, 6, hexc("3b2f2a"))
        for k, a in enumerate((-0.8, 0.7, -0.5, 0.9)):
            by = PH * 0.62 - k * 12
            p.stroke(tx, by, tx + 40 * math.sin(a), by - 30, 3, hexc("3b2f2a"))
    fox(p, 230, PH * 0.77, 0.8, facing=-1)
    fox(p, 420, PH * 0.8, 0.6, hexc("b7855a"), facing=1)
    for _ in range(90):
        p.disc(rnd.uniform(0, PW), rnd.uniform(0, PH), rnd.uniform(0.8, 2.2), (1, 1, 1, 0.85), soft=1.4)
    p.save("story_1")


def page_ranger():
    p = Picture(PW, PH)
    p.fill(vgrad(hexc("f7b267"), hexc("a7c7e7"), 0, PH * 0.65))
    p.disc(PW * 0.25, PH * 0.42, 40, hexc("ffe3a3"), soft=2)
    hills(p, PH * 0.55, [hexc("b9cbb0"), hexc("dfe9ef")], 4)
    # A cabin behind the hero.
    p.poly([(420, 210), (520, 210), (520, 270), (420, 270)], hexc("8a5a36"))
    p.poly([(405, 214), (470, 160), (535, 214)], hexc("e9f1f8"))
    p.poly([(458, 232), (482, 232), (482, 270), (458, 270)], hexc("5a3a22"))
    p.disc(440, 230, 7, hexc("ffd36b"))
    hero(p, 300, 232, 1.5)
    p.save("story_2")


def page_raiders():
    p = Picture(PW, PH)
    p.fill(vgrad(hexc("6fa8dc"), hexc("d0e7f5"), 0, PH * 0.6))
    hills(p, PH * 0.56, [hexc("8cc66a"), hexc("d9ead3")], 9)
    hero(p, 200, 230, 1.3, facing=1)
    fox(p, 120, 280, 0.9, facing=1)
    raider(p, 430, 215, 1.2)
    raider(p, 530, 225, 1.0)
    # A clash of blows between them.
    for k in range(8):
        a = k * math.pi / 4
        p.stroke(315 + 12 * math.cos(a), 200 + 12 * math.sin(a), 315 + 30 * math.cos(a), 200 + 30 * math.sin(a),
                 3, hexc("fff176"))
    p.save("story_3")


def page_spring():
    p = Picture(PW, PH)
    p.fill(vgrad(hexc("4fb3ff"), hexc("c8ecff"), 0, PH * 0.65))
    p.disc(PW * 0.5, PH * 0.5, 56, hexc("fff3a8"), soft=2)
    p.disc(PW * 0.5, PH * 0.5, 110, (1, 0.95, 0.6, 0.25), soft=60)
    hills(p, PH * 0.58, [hexc("7cc95a"), hexc("4fae45")], 6)
    rnd = random.Random(8)
    for _ in range(40):
        x, y = rnd.uniform(0, PW), rnd.uniform(PH * 0.78, PH)
        col = rnd.choice([hexc("ff6f91"), hexc("ffd166"), hexc("ffffff")])
        for k in range(5):
            a = k * 2 * math.pi / 5
            p.disc(x + 3 * math.cos(a), y + 3 * math.sin(a), 2.4, col, soft=1)
        p.disc(x, y, 1.6, hexc("f4a261"), soft=1)
    fox(p, 200, 282, 0.9, facing=1)
    hero(p, 320, 240, 1.4)
    fox(p, 440, 285, 0.8, hexc("b7855a"), facing=-1)
    p.save("story_4")


# ---- the clip ------------------------------------------------------------------------------------
def render_clip():
    ffmpeg = shutil.which("ffmpeg")
    if not ffmpeg:
        sys.exit("make_splash.py: the ffmpeg command is needed for the clip (apt-get install ffmpeg)")
    os.makedirs(os.path.dirname(CLIP), exist_ok=True)
    pic = lambda n: os.path.join(SPRITES, n + ".png")
    # Times in seconds. The badge starts where the splash's first second leaves it (centre, 200 px
    # high) and ends where the still splash has it; the title and tagline likewise.
    bounce = "if(lt(t,0.3),1,if(lt(t,1.1),1+0.35*sin((t-0.3)/0.8*PI)*exp(-(t-0.3)*1.5),1))"
    size = f"trunc(200*({bounce})/2)*2"
    rise = "if(lt(t,0.4),0,if(lt(t,1.3),(1-cos((t-0.4)/0.9*PI))/2,1))"
    graph = ";".join([
        "[0:v]scale=960:540,format=rgba[night]",
        "[1:v]scale=960:540,format=rgba,fade=t=in:st=1.6:d=0.9:alpha=1[day]",
        "[2:v]scale=960:540,format=rgba,fade=t=out:st=1.8:d=0.9:alpha=1,split[s1][s2]",
        f"[3:v]format=rgba,scale=w='{size}':h='{size}':eval=frame[badge]",
        "[night][day]overlay=shortest=1[bg]",
        "[bg][s1]overlay=x=0:y='mod(t*70,540)-540':shortest=1[bg1]",
        "[bg1][s2]overlay=x=0:y='mod(t*70,540)':shortest=1[bg2]",
        f"[bg2][badge]overlay=x='(W-w)/2':y='270-h/2-105*({rise})':eval=frame:shortest=1[logo]",
        f"[logo]drawtext=fontfile={TITLE_FONT}:text=BRINDLEFROST:fontsize=75:fontcolor=white"
        ":shadowcolor=0x0d1a40@0.5:shadowx=0:shadowy=4"
        ":x=(w-text_w)/2:y='300+30*(1-min(1,max(0,(t-1.2)/0.5)))':alpha='min(1,max(0,(t-1.2)/0.5))'[title]",
        f"[title]drawtext=fontfile={TEXT_FONT}:text='Befriend the wild. Outlast the frost.':fontsize=22"
        ":fontcolor=white:shadowcolor=0x0d1a40@0.4:shadowx=0:shadowy=2"
        ":x=(w-text_w)/2:y=420:alpha='min(1,max(0,(t-2.3)/0.5))',format=yuv420p[out]",
    ])
    cmd = [ffmpeg, "-hide_banner", "-loglevel", "error", "-y"]
    for n in ("splash_night", "splash_day", "splash_snow", "splash_emblem"):
        cmd += ["-loop", "1", "-framerate", "30", "-t", "4", "-i", pic(n)]
    cmd += ["-filter_complex", graph, "-map", "[out]", "-t", "4", "-r", "30",
            "-c:v", "libx264", "-preset", "slow", "-crf", "26", "-pix_fmt", "yuv420p",
            "-movflags", "+faststart", "-an", CLIP]
    subprocess.run(cmd, check=True)
    print("clip written to", os.path.relpath(CLIP, ROOT), f"({os.path.getsize(CLIP) // 1024} KB)")


if __name__ == "__main__":
    emblem()
    night()
    day()
    snow()
    spinner()
    page_frost()
    page_ranger()
    page_raiders()
    page_spring()
    print("sprites written to", os.path.relpath(SPRITES, ROOT))
    if "--no-video" not in sys.argv[1:]:
        render_clip()
