#!/usr/bin/env python3
"""Makes the throwable weapons' models into assets/meshes/ (same kind of OBJ as make_models.py):

    python3 tools/assets/make_weapons.py

A throwing stone, a short log and a spear. Each lies along +Z (the way it flies) with its centre of
mass at the origin, so the physics body and the model turn about the same point. Not part of the
build; the committed files are what the game loads.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_models import Model, hexcolour, STONE, STONE_DARK, BARK, BARK_LIGHT, WOOD, WOOD_DARK  # noqa: E402


def lying(model):
    """Turns a model built upright (+Y) to lie along +Z: (x, y, z) -> (x, -z, y), a proper rotation."""
    turn = lambda p: (p[0], -p[2], p[1])
    model.triangles = [(turn(a), turn(b), turn(c), col) for a, b, c, col in model.triangles]
    return model


def stone():
    m = Model("weapon_stone", 21)
    m.lump((0, 0, 0), (0.2, 0.16, 0.22), STONE, sides=7, rings=5, jitter=0.18)
    m.lump((0.08, 0.05, -0.04), (0.1, 0.08, 0.1), STONE_DARK, jitter=0.2)
    return m


def log():
    m = Model("weapon_log", 22)
    m.frustum((0, -0.55, 0), 0.13, 0.12, 1.1, 7, BARK, jitter=0.06)
    m.frustum((0, 0.54, 0), 0.1, 0.09, 0.02, 7, BARK_LIGHT)  # the sawn end
    m.frustum((0.09, 0.1, 0), 0.03, 0.0, 0.22, 4, BARK, tilt=(0.6, 0.0))  # a broken-off twig
    return lying(m)


def spear():
    m = Model("weapon_spear", 23)
    m.frustum((0, -0.8, 0), 0.03, 0.035, 1.4, 6, WOOD)
    m.frustum((0, 0.58, 0), 0.05, 0.05, 0.06, 6, WOOD_DARK)  # the binding
    m.cone((0, 0.62, 0), 0.06, 0.3, 4, hexcolour("#B8BCC2"))  # the head
    m.frustum((0, -0.84, 0), 0.045, 0.035, 0.1, 5, hexcolour("#C0392B"))  # a red butt wrap
    return lying(m)


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "meshes")
    for model in (stone(), log(), spear()):
        print(f"meshes/{model.name}.obj: {model.write(out, 'tools/assets/make_weapons.py')} triangles")
