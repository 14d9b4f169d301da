#!/usr/bin/env python3
"""Makes the game's low-poly prop models into assets/meshes/ as OBJ files with vertex colours:

    python3 tools/assets/make_models.py

Each model is put together from a few convex pieces (cones, frustums, boxes, lumpy spheres) with
per-vertex colours and one normal per face, so it reads faceted whatever the material's shading.
Coordinates are metres in the game's left-handed space (+Y up, +Z forward), the model's foot at the
origin, faces clockwise seen from the front. A fixed random seed per model: the same files every run.
Not part of the build; the committed files are what the game loads.
"""
import math
import os
import random

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes")


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def norm(a):
    length = math.sqrt(dot(a, a)) or 1.0
    return (a[0] / length, a[1] / length, a[2] / length)


def hexcolour(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


def shade(c, f):
    return tuple(max(0.0, min(1.0, x * f)) for x in c)


class Model:
    def __init__(self, name, seed):
        self.name = name
        self.rng = random.Random(seed)
        self.triangles = []  # (a, b, c, colour)

    def convex(self, triangles, centre, colour, vary=0.06):
        """Adds triangles of a convex piece, turning each to face away from `centre`."""
        for a, b, c in triangles:
            n = cross(sub(b, a), sub(c, a))
            mid = tuple((a[i] + b[i] + c[i]) / 3 for i in range(3))
            if dot(n, sub(mid, centre)) < 0:
                b, c = c, b
            self.triangles.append((a, b, c, shade(colour, 1 + self.rng.uniform(-vary, vary))))

    def frustum(self, base, r0, r1, height, sides, colour, jitter=0.0, tilt=(0.0, 0.0)):
        x, y, z = base
        ring = lambda r, h, k: [(x + tilt[0] * h + math.cos(2 * math.pi * (i + k) / sides) * r * (1 + self.rng.uniform(-jitter, jitter)),
                                 y + h,
                                 z + tilt[1] * h + math.sin(2 * math.pi * (i + k) / sides) * r * (1 + self.rng.uniform(-jitter, jitter)))
                                for i in range(sides)]
        low, high = ring(r0, 0, 0), ring(r1, height, 0.5 if r1 > 0 else 0)
        tris = []
        top = (x + tilt[0] * height, y + height, z + tilt[1] * height)
        for i in range(sides):
            j = (i + 1) % sides
            if r1 > 0:
                tris += [(low[i], low[j], high[i]), (high[i], low[j], high[j]), (top, high[i], high[j])]
            else:
                tris.append((low[i], low[j], top))
            tris.append(((x, y, z), low[j], low[i]))
        self.convex(tris, (x + tilt[0] * height / 2, y + height / 2, z + tilt[1] * height / 2), colour)

    def cone(self, base, radius, height, sides, colour, jitter=0.0):
        self.frustum(base, radius, 0.0, height, sides, colour, jitter)

    def lump(self, centre, radii, colour, sides=7, rings=5, jitter=0.12):
        """A lumpy ellipsoid: a coarse sphere with its vertices pushed in or out a little."""
        cx, cy, cz = centre
        rings_pts = []
        for r in range(1, rings):
            phi = math.pi * r / rings
            row = []
            for s in range(sides):
                th = 2 * math.pi * (s + 0.5 * (r % 2)) / sides
                k = 1 + self.rng.uniform(-jitter, jitter)
                row.append((cx + math.sin(phi) * math.cos(th) * radii[0] * k, cy + math.cos(phi) * radii[1] * k,
                            cz + math.sin(phi) * math.sin(th) * radii[2] * k))
            rings_pts.append(row)
        top, bottom = (cx, cy + radii[1], cz), (cx, cy - radii[1], cz)
        tris = []
        for s in range(sides):
            t = (s + 1) % sides
            tris.append((top, rings_pts[0][s], rings_pts[0][t]))
            tris.append((bottom, rings_pts[-1][t], rings_pts[-1][s]))
            for r in range(len(rings_pts) - 1):
                a, b = rings_pts[r][s], rings_pts[r][t]
                c, d = rings_pts[r + 1][s], rings_pts[r + 1][t]
                tris += [(a, c, b), (b, c, d)]
        # Lumps are only nearly convex: orient each face by the centre all the same.
        self.convex(tris, centre, colour)

    def box(self, centre, size, colour, yaw=0.0):
        cx, cy, cz = centre
        hx, hy, hz = size[0] / 2, size[1] / 2, size[2] / 2
        cy_, sy_ = math.cos(math.radians(yaw)), math.sin(math.radians(yaw))
        corner = lambda i: (cx + ((hx if i & 1 else -hx) * cy_ - (hz if i & 4 else -hz) * sy_),
                            cy + (hy if i & 2 else -hy),
                            cz + ((hx if i & 1 else -hx) * sy_ + (hz if i & 4 else -hz) * cy_))
        p = [corner(i) for i in range(8)]
        quads = [(0, 1, 3, 2), (4, 6, 7, 5), (0, 2, 6, 4), (1, 5, 7, 3), (0, 4, 5, 1), (2, 3, 7, 6)]
        tris = []
        for a, b, c, d in quads:
            tris += [(p[a], p[b], p[c]), (p[a], p[c], p[d])]
        self.convex(tris, centre, colour, vary=0.03)

    def prism_roof(self, centre, width, depth, height, colour):
        """A ridge roof along z: two slopes and two gables."""
        cx, cy, cz = centre
        w, d = width / 2, depth / 2
        a, b, c, e = (cx - w, cy, cz - d), (cx + w, cy, cz - d), (cx + w, cy, cz + d), (cx - w, cy, cz + d)
        r0, r1 = (cx, cy + height, cz - d), (cx, cy + height, cz + d)
        tris = [(a, r0, r1), (a, r1, e), (b, c, r1), (b, r1, r0), (a, b, r0), (e, r1, c), (a, e, c), (a, c, b)]
        self.convex(tris, (cx, cy + height / 3, cz), colour, vary=0.02)

    def write(self, out=OUT, maker="tools/assets/make_models.py"):
        path = os.path.join(out, self.name + ".obj")
        with open(path, "w") as f:
            f.write(f"# {os.path.basename(self.name)}: made by {maker} (do not edit by hand)\n")
            for i, (a, b, c, col) in enumerate(self.triangles):
                for p in (a, b, c):
                    f.write("v %.4f %.4f %.4f %.3f %.3f %.3f\n" % (p[0], p[1], p[2], col[0], col[1], col[2]))
            for a, b, c, _ in self.triangles:
                n = norm(cross(sub(b, a), sub(c, a)))
                f.write("vn %.4f %.4f %.4f\n" % n)
            for i in range(len(self.triangles)):
                v = 3 * i + 1
                f.write(f"f {v}//{i + 1} {v + 1}//{i + 1} {v + 2}//{i + 1}\n")
        return len(self.triangles)


BARK, BARK_LIGHT = hexcolour("#6B4A2B"), hexcolour("#8A6840")
PINE, PINE_DARK = hexcolour("#2F7A3A"), hexcolour("#23612E")
LEAF, LEAF_LIGHT = hexcolour("#4E9A3A"), hexcolour("#7CB847")
STONE, STONE_DARK = hexcolour("#8C8C88"), hexcolour("#6F6E6A")
WOOD, WOOD_DARK = hexcolour("#A0764A"), hexcolour("#7A5532")
THATCH, WALL = hexcolour("#C8A24E"), hexcolour("#E6D7B8")


def pine():
    m = Model("tree_pine", 1)
    m.frustum((0, 0, 0), 0.28, 0.2, 1.4, 6, BARK)
    for i, (y, r, h) in enumerate([(0.9, 1.5, 1.9), (1.9, 1.15, 1.7), (2.8, 0.8, 1.5)]):
        m.cone((0, y, 0), r, h, 8, PINE if i % 2 == 0 else PINE_DARK, jitter=0.08)
    return m


def round_tree():
    m = Model("tree_round", 2)
    m.frustum((0, 0, 0), 0.26, 0.18, 2.0, 6, BARK)
    m.frustum((0, 1.4, 0), 0.1, 0.06, 0.8, 5, BARK, tilt=(0.5, 0.1))
    m.lump((0, 2.8, 0), (1.5, 1.2, 1.5), LEAF, sides=9, rings=6)
    m.lump((0.8, 2.4, 0.4), (0.9, 0.8, 0.9), LEAF_LIGHT)
    m.lump((-0.7, 2.5, -0.5), (0.9, 0.8, 0.9), LEAF)
    return m


def birch():
    m = Model("tree_birch", 3)
    m.frustum((0, 0, 0), 0.17, 0.11, 3.2, 6, hexcolour("#E8E4DA"))
    for y in (0.6, 1.3, 2.1):
        m.box((0, y, 0.14), (0.14, 0.06, 0.06), hexcolour("#3A3A36"), yaw=40 * y)
    m.lump((0, 3.6, 0), (0.95, 1.5, 0.95), hexcolour("#8CC152"), sides=8, rings=6)
    return m


def bush():
    m = Model("bush", 4)
    m.lump((0, 0.35, 0), (0.7, 0.45, 0.7), LEAF)
    m.lump((0.45, 0.3, 0.2), (0.45, 0.35, 0.45), LEAF_LIGHT)
    m.lump((-0.4, 0.28, -0.15), (0.45, 0.33, 0.45), hexcolour("#3E8E41"))
    return m


def rock(name, seed, radii):
    m = Model(name, seed)
    m.lump((0, radii[1] * 0.7, 0), radii, STONE, sides=7, rings=5, jitter=0.2)
    m.lump((radii[0] * 0.7, radii[1] * 0.35, radii[2] * 0.3), tuple(r * 0.45 for r in radii), STONE_DARK, jitter=0.2)
    return m


def fence():
    m = Model("fence", 6)
    for x in (-1.0, 1.0):
        m.box((x, 0.55, 0), (0.16, 1.1, 0.16), WOOD_DARK)
    for y in (0.45, 0.85):
        m.box((0, y, 0), (2.2, 0.12, 0.07), WOOD, yaw=m.rng.uniform(-1.5, 1.5))
    return m


def hut():
    m = Model("hut", 7)
    m.box((0, 1.1, 0), (3.0, 2.2, 3.6), WALL)
    m.box((0, 0.9, -1.81), (0.9, 1.8, 0.04), WOOD_DARK)  # door on the south side
    m.box((1.51, 1.3, 0.4), (0.04, 0.6, 0.7), hexcolour("#5B7FA8"))  # window
    m.box((-1.51, 1.3, -0.4), (0.04, 0.6, 0.7), hexcolour("#5B7FA8"))
    m.prism_roof((0, 2.15, 0), 3.8, 4.3, 1.6, THATCH)
    for x in (-1.45, 1.45):
        for z in (-1.75, 1.75):
            m.box((x, 1.1, z), (0.16, 2.2, 0.16), WOOD_DARK)
    return m


def bridge():
    m = Model("bridge", 8)
    for i in range(10):
        z = -2.25 + i * 0.5
        y = 0.35 + 0.25 * math.cos(z / 2.4 * math.pi / 2)
        m.box((0, y, z), (2.2, 0.1, 0.45), WOOD if i % 2 else WOOD_DARK, yaw=m.rng.uniform(-2, 2))
    for x in (-1.05, 1.05):
        for z in (-2.2, 0.0, 2.2):
            m.box((x, 0.6 + 0.25 * math.cos(z / 2.4 * math.pi / 2), z), (0.12, 0.9, 0.12), WOOD_DARK)
        m.box((x, 1.0, 0), (0.08, 0.08, 4.6), WOOD)
    return m


def apple():
    m = Model("apple", 9)
    m.lump((0, 0.5, 0), (0.5, 0.46, 0.5), hexcolour("#D7263D"), sides=9, rings=6, jitter=0.04)
    m.frustum((0, 0.9, 0), 0.04, 0.03, 0.22, 4, hexcolour("#5A3A1E"))
    m.box((0.12, 1.02, 0), (0.24, 0.03, 0.12), hexcolour("#4E9A3A"), yaw=25)
    return m


def club():
    m = Model("club", 10)
    m.frustum((0, 0, 0), 0.05, 0.11, 0.9, 7, WOOD)
    m.lump((0, 0.95, 0), (0.13, 0.16, 0.13), WOOD_DARK, jitter=0.15)
    return m


def target_arrow():
    """The guide on the ground round the hero's feet: a flat chevron well clear of his boots,
    pointing along +Z (target_arrow.obj), and a thin broken ring at his feet that ties it to him
    (target_ring.obj)."""
    m = Model("target_arrow", 12)
    h = 0.05
    gold, rim = hexcolour("#FFC629"), hexcolour("#FF9F1C")

    def slab(points, colour):
        """A flat convex piece `h` thick over the (x, z) outline `points`."""
        low = [(x, 0.0, z) for x, z in points]
        high = [(x, h, z) for x, z in points]
        n = len(points)
        tris = [(high[0], high[i], high[i + 1]) for i in range(1, n - 1)]
        tris += [(low[0], low[i + 1], low[i]) for i in range(1, n - 1)]
        for i in range(n):
            j = (i + 1) % n
            tris += [(low[i], low[j], high[j]), (low[i], high[j], high[i])]
        cx = sum(x for x, _ in points) / n
        cz = sum(z for _, z in points) / n
        m.convex(tris, (cx, h / 2, cz), colour, vary=0.0)

    tip, notch = (0.0, 2.3), (0.0, 1.72)
    slab([tip, (-0.5, 1.42), (-0.32, 1.36), notch], gold)
    slab([tip, notch, (0.32, 1.36), (0.5, 1.42)], gold)
    chevron = m
    ring = Model("target_ring", 13)
    # The ring: short arcs, a gap where the chevron points.
    m = ring
    segments, r0, r1 = 16, 0.72, 0.82
    for i in range(segments):
        if i in (0, 1, segments - 1):
            continue
        a0 = 2 * math.pi * (i + 0.1) / segments + math.pi / 2 - math.pi / segments
        a1 = 2 * math.pi * (i + 0.9) / segments + math.pi / 2 - math.pi / segments
        pts = [(math.cos(a) * r, math.sin(a) * r) for a, r in ((a0, r1), (a1, r1), (a1, r0), (a0, r0))]
        slab(pts, rim)
    return chevron, ring


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    models = [pine(), round_tree(), birch(), bush(), rock("rock_a", 5, (1.0, 0.6, 0.8)),
              rock("rock_b", 15, (0.7, 0.8, 0.6)), fence(), hut(), bridge(), apple(), club(),
              *target_arrow()]
    for model in models:
        print(f"meshes/{model.name}.obj: {model.write()} triangles")
