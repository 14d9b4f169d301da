#!/usr/bin/env python3
"""Makes the characters' low-poly body parts into assets/meshes/characters/ and writes each
character's rig (the `Body` object and everything under it) into its template:

    python3 tools/assets/make_characters.py

A rig keeps the parts the clips drive (Body, Body/Head, Body/ArmL with HandL, Body/ArmR with HandR,
Body/LegL, Body/LegR); under each part hang one mesh per colour (skin, cloth, hair, eyes...). The
meshes are modelled in near-white and the template tints each one, so a blow's white flash and the
camera's see-through fade, which both work on a renderer's colour, keep working. Everything else in a
template (components, effects, the camera) is left as it is. A fixed seed per mesh: the same files
every run. Not part of the build; the committed files are what the game loads.
"""
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_models import Model  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
OUT = os.path.join(ROOT, "meshes", "characters")
TEMPLATES = os.path.join(ROOT, "templates", "characters")
BASE = (0.97, 0.97, 0.97)  # near white: the template's colour is what shows


def rotate(p, centre, rot):
    """Turns point p about centre by rot = (x, y, z) degrees, in that order."""
    x, y, z = (p[i] - centre[i] for i in range(3))
    ax, ay, az = (math.radians(a) for a in rot)
    y, z = y * math.cos(ax) - z * math.sin(ax), y * math.sin(ax) + z * math.cos(ax)
    x, z = x * math.cos(ay) + z * math.sin(ay), -x * math.sin(ay) + z * math.cos(ay)
    x, y = x * math.cos(az) - y * math.sin(az), x * math.sin(az) + y * math.cos(az)
    return (x + centre[0], y + centre[1], z + centre[2])


class Part(Model):
    """A mesh of a body part in its rig object's own space."""

    def __init__(self, name, seed):
        super().__init__(os.path.join("characters", name), seed)

    def tube(self, top, bottom, r_top, r_bottom, sides=8):
        """A closed tube between two rings; radii are (x, z) so cross-sections can be oval."""
        def ring(c, r):
            return [(c[0] + math.cos(2 * math.pi * (i + 0.5) / sides) * r[0], c[1],
                     c[2] + math.sin(2 * math.pi * (i + 0.5) / sides) * r[1]) for i in range(sides)]
        hi, lo = ring(top, r_top), ring(bottom, r_bottom)
        tris = []
        for i in range(sides):
            j = (i + 1) % sides
            tris += [(hi[i], lo[i], lo[j]), (hi[i], lo[j], hi[j]), (top, hi[i], hi[j]), (bottom, lo[j], lo[i])]
        centre = tuple((top[k] + bottom[k]) / 2 for k in range(3))
        self.convex(tris, centre, BASE, vary=0.03)

    def blob(self, centre, radii, sides=9, rings=6, jitter=0.03):
        self.lump(centre, radii, BASE, sides=sides, rings=rings, jitter=jitter)

    def block(self, centre, size, rot=(0.0, 0.0, 0.0)):
        """A box turned about its centre."""
        start = len(self.triangles)
        self.box(centre, size, BASE)
        self.triangles[start:] = [tuple(rotate(p, centre, rot) for p in t[:3]) + (t[3],)
                                  for t in self.triangles[start:]]

    def spike(self, base, radius, length, direction, sides=5):
        """A cone from base along direction (a unit vector)."""
        d = direction
        # Two axes across the direction.
        ref = (0, 1, 0) if abs(d[1]) < 0.9 else (1, 0, 0)
        u = (d[1] * ref[2] - d[2] * ref[1], d[2] * ref[0] - d[0] * ref[2], d[0] * ref[1] - d[1] * ref[0])
        ul = math.sqrt(sum(c * c for c in u))
        u = tuple(c / ul for c in u)
        v = (d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0])
        ring = [tuple(base[k] + radius * (math.cos(2 * math.pi * i / sides) * u[k] + math.sin(2 * math.pi * i / sides) * v[k])
                      for k in range(3)) for i in range(sides)]
        tip = tuple(base[k] + d[k] * length for k in range(3))
        tris = []
        for i in range(sides):
            j = (i + 1) % sides
            tris += [(ring[i], ring[j], tip), (base, ring[j], ring[i])]
        self.convex(tris, tuple(base[k] + d[k] * length / 3 for k in range(3)), BASE, vary=0.03)


# --- The people: the hero, the bandits and the wanderers share the build; the heads set them apart.

def person_eyes(prefix, y=0.19, z=0.178, angry=False):
    whites, pupils, brows = Part(prefix + "_eye_whites", 31), Part(prefix + "_pupils", 32), Part(prefix + "_brows", 33)
    for s in (-1, 1):
        whites.blob((s * 0.075, y, z), (0.05, 0.058 if not angry else 0.04, 0.025), sides=8, rings=5, jitter=0.0)
        pupils.blob((s * 0.072, y - 0.005, z + 0.02), (0.028, 0.036 if not angry else 0.028, 0.014), sides=7, rings=4, jitter=0.0)
        tilt = -22 if angry else 8
        brows.block((s * 0.08, y + 0.075 - (0.01 if angry else 0), z + 0.01), (0.09, 0.022, 0.03), rot=(0, 0, s * tilt))
    return whites, pupils, brows


def person_skull(prefix):
    skin = Part(prefix + "_head", 30)
    skin.blob((0, 0.16, 0), (0.2, 0.215, 0.19), sides=10, rings=7, jitter=0.02)
    skin.blob((0, 0.12, 0.19), (0.035, 0.04, 0.04), sides=6, rings=4, jitter=0.0)  # nose
    for s in (-1, 1):
        skin.blob((s * 0.2, 0.15, -0.01), (0.03, 0.055, 0.04), sides=6, rings=4, jitter=0.0)  # ears
    skin.tube((0, 0.0, 0), (0, -0.1, 0), (0.08, 0.08), (0.09, 0.09), sides=7)  # neck
    return skin


def person_torso(prefix, chest, waist, seed):
    cloth = Part(prefix + "_torso", seed)
    cloth.tube((0, 0.6, 0), (0, -0.06, 0), chest, waist, sides=8)
    cloth.blob((0, 0.6, 0), (chest[0] * 1.02, 0.08, chest[1] * 1.02), sides=8, rings=4, jitter=0.0)  # shoulders
    return cloth


def person_belt(prefix, waist):
    belt = Part(prefix + "_belt", 40)
    belt.tube((0, 0.06, 0), (0, -0.1, 0), (waist[0] + 0.015, waist[1] + 0.015), (waist[0] + 0.02, waist[1] + 0.02))
    belt.block((0, -0.02, waist[1] + 0.02), (0.09, 0.08, 0.03))  # buckle
    return belt


def person_arm(prefix, sleeve_r=0.1):
    sleeve, skin, hand = Part(prefix + "_sleeve", 50), Part(prefix + "_forearm", 51), Part(prefix + "_hand", 52)
    sleeve.blob((0, -0.03, 0), (sleeve_r * 1.05, 0.1, sleeve_r * 1.05), sides=8, rings=5, jitter=0.0)
    sleeve.tube((0, -0.03, 0), (0, -0.32, 0), (sleeve_r, sleeve_r), (sleeve_r * 0.85, sleeve_r * 0.85))
    skin.tube((0, -0.3, 0), (0, -0.6, 0), (0.072, 0.072), (0.058, 0.058), sides=7)
    # The hand object is scaled to the fist's size: model it in a unit box.
    hand.blob((0, 0, 0.02), (0.45, 0.5, 0.5), sides=7, rings=5, jitter=0.04)
    hand.blob((0, 0.1, 0.38), (0.16, 0.16, 0.2), sides=6, rings=4, jitter=0.0)  # thumb
    return sleeve, skin, hand


def person_leg(prefix, r=0.11):
    trousers, boot = Part(prefix + "_leg", 60), Part(prefix + "_boot", 61)
    trousers.tube((0, 0.02, 0), (0, -0.8, 0), (r, r), (r * 0.78, r * 0.78))
    boot.tube((0, -0.74, 0.0), (0, -0.95, 0.0), (0.085, 0.09), (0.1, 0.11))
    boot.blob((0, -0.9, 0.1), (0.095, 0.06, 0.12), sides=8, rings=4, jitter=0.0)  # toe
    return trousers, boot


def hero_hair():
    hair = Part("hero_hair", 70)
    hair.blob((0, 0.26, -0.03), (0.215, 0.14, 0.205), sides=10, rings=5, jitter=0.05)
    hair.blob((0, 0.18, -0.12), (0.2, 0.16, 0.12), sides=8, rings=4, jitter=0.05)  # the back
    for i, (x, z, d) in enumerate([(-0.08, 0.12, (-0.3, 0.8, 0.5)), (0.02, 0.15, (0.1, 0.7, 0.7)),
                                   (0.1, 0.1, (0.5, 0.75, 0.45)), (0.0, -0.05, (0.0, 1.0, -0.1))]):
        n = math.sqrt(sum(c * c for c in d))
        hair.spike((x, 0.33, z), 0.06, 0.14, tuple(c / n for c in d))  # a spiky fringe and crown
    return hair


def hero_scarf():
    scarf = Part("hero_scarf", 71)
    scarf.tube((0, 0.68, 0), (0, 0.56, 0), (0.14, 0.12), (0.2, 0.17), sides=8)
    scarf.block((0.08, 0.42, -0.19), (0.09, 0.28, 0.03), rot=(10, 0, 12))  # a tail down the back
    return scarf


def bandit_hood():
    hood = Part("bandit_hood", 80)
    hood.blob((0, 0.2, -0.03), (0.235, 0.25, 0.225), sides=10, rings=6, jitter=0.02)
    hood.spike((0, 0.3, -0.18), 0.09, 0.22, (0.0, 0.35, -0.94))  # the hood's point
    return hood


def bandit_mask():
    mask = Part("bandit_mask", 81)
    mask.blob((0, 0.07, 0.05), (0.205, 0.1, 0.165), sides=10, rings=4, jitter=0.0)
    mask.spike((0, 0.06, -0.14), 0.04, 0.16, (0.0, -0.5, -0.87))  # the knot's tail
    return mask


def bandit_pads():
    pads = Part("bandit_pads", 82)
    for s in (-1, 1):
        pads.blob((s * 0.3, 0.62, 0), (0.13, 0.07, 0.14), sides=7, rings=4, jitter=0.0)
        for k in (-0.05, 0.05):
            pads.spike((s * 0.33, 0.66, k), 0.035, 0.12, (s * 0.5, 0.86, 0.0))
    return pads


def wanderer_hat():
    hat = Part("wanderer_hat", 90)
    hat.tube((0, 0.33, 0), (0, 0.3, 0), (0.38, 0.38), (0.4, 0.4), sides=12)  # brim
    hat.tube((0, 0.48, 0), (0, 0.32, 0), (0.14, 0.14), (0.21, 0.21), sides=10)
    return hat


def wanderer_pack():
    pack = Part("wanderer_pack", 91)
    pack.block((0, 0.33, -0.25), (0.34, 0.42, 0.16))
    pack.tube((0.0, 0.62, -0.26), (0.0, 0.54, -0.26), (0.16, 0.07), (0.17, 0.08))  # bedroll
    return pack


def wanderer_hair():
    hair = Part("wanderer_hair", 92)
    hair.blob((0, 0.24, -0.05), (0.21, 0.12, 0.2), sides=10, rings=5, jitter=0.04)
    hair.blob((0, 0.13, -0.1), (0.21, 0.13, 0.13), sides=8, rings=4, jitter=0.04)
    return hair


# --- The gorilla: a broad, hunched chest, the head low between the shoulders, long thick arms.

def gorilla_parts():
    fur = Part("gorilla_body", 100)
    fur.blob((0, 0.36, 0.0), (0.44, 0.36, 0.3), sides=10, rings=6, jitter=0.04)
    fur.blob((0, 0.6, -0.06), (0.5, 0.16, 0.28), sides=10, rings=5, jitter=0.04)  # shoulder hump
    fur.blob((0, 0.04, -0.02), (0.32, 0.24, 0.24), sides=9, rings=5, jitter=0.04)
    chest = Part("gorilla_chest", 101)
    for s in (-1, 1):
        chest.blob((s * 0.13, 0.38, 0.24), (0.14, 0.13, 0.08), sides=8, rings=4, jitter=0.02)
    chest.blob((0, 0.14, 0.19), (0.2, 0.15, 0.08), sides=8, rings=4, jitter=0.02)
    head = Part("gorilla_head", 102)
    head.blob((0, 0.05, 0.1), (0.2, 0.2, 0.2), sides=10, rings=6, jitter=0.03)
    head.blob((0, 0.21, 0.02), (0.08, 0.1, 0.16), sides=7, rings=4, jitter=0.0)  # crest
    face = Part("gorilla_face", 103)
    face.blob((0, 0.05, 0.24), (0.14, 0.11, 0.07), sides=9, rings=5, jitter=0.0)
    face.blob((0, -0.06, 0.27), (0.13, 0.09, 0.09), sides=9, rings=5, jitter=0.0)  # muzzle
    brow = Part("gorilla_brow", 104)
    brow.block((0, 0.13, 0.28), (0.3, 0.06, 0.08), rot=(-10, 0, 0))
    for s in (-1, 1):
        brow.blob((s * 0.035, -0.03, 0.355), (0.022, 0.015, 0.01), sides=6, rings=3, jitter=0.0)  # nostrils
    whites, pupils = Part("gorilla_eye_whites", 105), Part("gorilla_pupils", 106)
    for s in (-1, 1):
        whites.blob((s * 0.065, 0.07, 0.3), (0.04, 0.035, 0.015), sides=7, rings=4, jitter=0.0)
        pupils.blob((s * 0.063, 0.065, 0.312), (0.024, 0.026, 0.01), sides=6, rings=4, jitter=0.0)
    arm = Part("gorilla_arm", 107)
    arm.blob((0, -0.04, 0), (0.19, 0.17, 0.19), sides=8, rings=5, jitter=0.04)
    arm.tube((0, -0.05, 0), (0, -0.58, 0), (0.17, 0.16), (0.13, 0.12))
    arm.tube((0, -0.52, 0), (0, -1.04, 0), (0.15, 0.14), (0.12, 0.12))  # forearms as thick as the upper arm
    hand = Part("gorilla_hand", 108)
    hand.blob((0, 0, 0), (0.5, 0.46, 0.55), sides=8, rings=5, jitter=0.05)
    for k in (-0.27, -0.09, 0.09, 0.27):
        hand.blob((k, -0.38, 0.22), (0.12, 0.12, 0.14), sides=6, rings=4, jitter=0.0)  # knuckles
    leg = Part("gorilla_leg", 109)
    leg.tube((0, 0.02, 0), (0, -0.78, 0), (0.16, 0.16), (0.12, 0.12))
    foot = Part("gorilla_foot", 110)
    foot.blob((0, -0.88, 0.08), (0.13, 0.07, 0.18), sides=8, rings=4, jitter=0.02)
    return dict(fur=fur, chest=chest, head=head, face=face, brow=brow, whites=whites, pupils=pupils,
                arm=arm, hand=hand, leg=leg, foot=foot)


# --- The rigs written into the templates.

def node(name, position=None, scale=None, meshes=(), children=()):
    return dict(name=name, position=position, scale=scale, meshes=list(meshes), children=list(children))


def fmt(v):
    return "[" + ", ".join(("%g" % x) for x in v) + "]"


def emit(n, indent):
    pad = " " * indent
    lines = [f"{pad}- name: {n['name']}"]
    if n["position"] is not None:
        lines.append(f"{pad}  position: {fmt(n['position'])}")
    if n["scale"] is not None:
        lines.append(f"{pad}  scale: {fmt(n['scale'])}")
    own = [m for m in n["meshes"] if m[0] is None]
    kids = [node(m[0], meshes=[(None, m[1], m[2])]) for m in n["meshes"] if m[0] is not None] + n["children"]
    if own:
        lines.append(f"{pad}  components:")
        for _, mesh, colour in own:
            lines.append(f"{pad}  - {{type: MeshRenderer, mesh: meshes/{mesh.name}.obj, color: {fmt(list(colour) + [1])}}}")
    if kids:
        lines.append(f"{pad}  children:")
        for k in kids:
            lines += emit(k, indent + 2)
    return lines


def person_rig(kind, arm_x, leg_x, colours, extras_body=(), extras_head=(), chest=(0.27, 0.16), waist=(0.2, 0.14),
               angry=False, sleeve_r=0.1, leg_r=0.11):
    c = colours
    whites, pupils, brows = person_eyes(kind, angry=angry)
    sleeve, forearm, hand = person_arm(kind, sleeve_r)
    leg, boot = person_leg(kind, leg_r)

    def arm(side, x):
        return node("Arm" + side, position=[x, 0.55, 0],
                    meshes=[("Sleeve", sleeve, c["cloth"]), ("Forearm", forearm, c["skin"])],
                    children=[node("Hand" + side, position=[0, -0.66, 0], scale=[0.17, 0.17, 0.17],
                                   meshes=[(None, hand, c["skin"])])])

    def leg_node(side, x):
        return node("Leg" + side, position=[x, 0.02, 0],
                    meshes=[("Thigh", leg, c["legs"]), ("Foot" + side, boot, c["boots"])])

    head = node("Head", position=[0, 0.74, 0],
                meshes=[("Skull", person_skull(kind), c["skin"]), ("EyeWhites", whites, (0.97, 0.97, 0.95)),
                        ("Eyes", pupils, (0.08, 0.08, 0.1)), ("Brows", brows, c["brows"])] + list(extras_head))
    body = node("Body", position=[0, 0.95, 0],
                meshes=[("Torso", person_torso(kind, chest, waist, 20), c["cloth"]),
                        ("Belt", person_belt(kind, waist), c["belt"])] + list(extras_body),
                children=[head, arm("L", -arm_x), arm("R", arm_x), leg_node("L", -leg_x), leg_node("R", leg_x)])
    return body


def gorilla_rig():
    g = gorilla_parts()
    fur, skin = (0.2, 0.19, 0.19), (0.45, 0.4, 0.38)

    def arm(side, x):
        return node("Arm" + side, position=[x, 0.55, 0], meshes=[("Arm", g["arm"], fur)],
                    children=[node("Hand" + side, position=[0, -1.12, 0], scale=[0.2295, 0.2295, 0.2295],
                                   meshes=[(None, g["hand"], skin)])])

    def leg(side, x):
        return node("Leg" + side, position=[x, 0.02, 0],
                    meshes=[("Thigh", g["leg"], fur), ("Foot" + side, g["foot"], (0.62, 0.54, 0.48))])

    head = node("Head", position=[0, 0.74, 0],
                meshes=[("Skull", g["head"], fur), ("Face", g["face"], skin), ("Brow", g["brow"], (0.11, 0.1, 0.1)),
                        ("EyeWhites", g["whites"], (0.9, 0.86, 0.78)), ("Eyes", g["pupils"], (0.08, 0.06, 0.05))])
    return node("Body", position=[0, 0.95, 0], meshes=[("Torso", g["fur"], fur), ("Chest", g["chest"], skin)],
                children=[head, arm("L", -0.5), arm("R", 0.5), leg("L", -0.1755), leg("R", 0.1755)])


def rigs():
    hero = person_rig("hero", 0.33, 0.13,
                      dict(cloth=(0.2, 0.45, 0.85), skin=(0.94, 0.76, 0.6), legs=(0.22, 0.24, 0.32),
                           boots=(0.35, 0.22, 0.12), belt=(0.35, 0.22, 0.12), brows=(0.3, 0.18, 0.08)),
                      extras_body=[("Scarf", hero_scarf(), (0.9, 0.25, 0.2))],
                      extras_head=[("Hair", hero_hair(), (0.3, 0.18, 0.08))])
    # Bandits: broad-shouldered, hooded and masked, with spiked pads; green-skinned as before.
    enemy = person_rig("bandit", 0.37, 0.14,
                       dict(cloth=(0.62, 0.16, 0.14), skin=(0.55, 0.72, 0.45), legs=(0.25, 0.2, 0.18),
                            boots=(0.18, 0.14, 0.12), belt=(0.25, 0.2, 0.18), brows=(0.1, 0.08, 0.08)),
                       extras_body=[("Pads", bandit_pads(), (0.35, 0.33, 0.32))],
                       extras_head=[("Hood", bandit_hood(), (0.32, 0.1, 0.1)), ("Mask", bandit_mask(), (0.15, 0.12, 0.12))],
                       chest=(0.31, 0.17), waist=(0.21, 0.15), angry=True, sleeve_r=0.11, leg_r=0.12)
    # Wanderers: a rounder build under a wide straw hat, a pack on the back.
    def wanderer(cloth, legs):
        return person_rig("wanderer", 0.33, 0.13,
                          dict(cloth=cloth, skin=(0.9, 0.7, 0.55), legs=legs, boots=(0.4, 0.25, 0.15),
                               belt=(0.4, 0.25, 0.15), brows=(0.6, 0.35, 0.12)),
                          extras_body=[("Pack", wanderer_pack(), (0.55, 0.38, 0.22))],
                          extras_head=[("Hair", wanderer_hair(), (0.85, 0.55, 0.2)), ("Hat", wanderer_hat(), (0.93, 0.8, 0.45))],
                          chest=(0.25, 0.17), waist=(0.24, 0.17))
    return {"Hero": hero, "Enemy": enemy, "Friend": wanderer((0.95, 0.75, 0.2), (0.3, 0.45, 0.3)),
            "Companion": wanderer((0.2, 0.7, 0.65), (0.3, 0.3, 0.4)), "Gorilla": gorilla_rig()}


def meshes_of(n, found):
    for m in n["meshes"]:
        found[m[1].name] = m[1]
    for k in n["children"]:
        meshes_of(k, found)
    return found


def splice(template, body):
    """Replaces the template's `Body` object (a child of the root, to the next sibling) by the rig."""
    path = os.path.join(TEMPLATES, template + ".yaml")
    with open(path) as f:
        lines = f.read().split("\n")
    start = lines.index("  - name: Body")
    end = start + 1
    while end < len(lines) and not re.match(r"^  (- |[a-zA-Z])", lines[end]) and lines[end] != "":
        end += 1
    lines[start:end] = emit(body, 2)
    with open(path, "w") as f:
        f.write("\n".join(lines))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    for template, body in rigs().items():
        for name, mesh in sorted(meshes_of(body, {}).items()):
            count = mesh.write(os.path.join(ROOT, "meshes"), "tools/assets/make_characters.py")
            print(f"meshes/{name}.obj: {count} triangles")
        splice(template, body)
        print(f"templates/characters/{template}.yaml: rig written")
