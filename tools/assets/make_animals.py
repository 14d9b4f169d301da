#!/usr/bin/env python3
"""Writes the herd animal: its rig template and its clips (run from anywhere):

    python3 tools/assets/make_animals.py

- assets/templates/characters/Deer.yaml: a deer of boxes, spheres and capsules in the characters'
  style. The rig uses the characters' part names so the same kind of clips drive it: the front legs
  are Body/ArmL and Body/ArmR, the hind legs Body/LegL and Body/LegR.
- assets/animation/Animal.controller.yaml and Animal.clips.yaml: Idle, Walk and Run, switched by the
  triggers "Walk" and "Run" that a wandering animal fires (and "Idle").
Deterministic; not part of the build.
"""
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
FUR, BELLY, DARK, ANTLER = [0.62, 0.42, 0.24, 1], [0.9, 0.82, 0.68, 1], [0.16, 0.12, 0.1, 1], [0.85, 0.78, 0.6, 1]


def part(name, shape, pos, scale, colour, indent, rot=None):
    pad = " " * indent
    s = f"{pad}- name: {name}\n{pad}  position: {pos}\n"
    if rot:
        s += f"{pad}  rotation: {rot}\n"
    s += f"{pad}  scale: {scale}\n{pad}  components:\n{pad}  - type: MeshRenderer\n{pad}    primitive: {shape}\n"
    s += f"{pad}    color: {colour}\n{pad}    shading: Flat\n"
    return s


def leg(name, x, z, colour):
    s = f"    - name: {name}\n      position: [{x}, -0.1, {z}]\n      children:\n"
    s += part("Upper", "Capsule", [0, -0.25, 0], [0.13, 0.22, 0.13], colour, 6)
    s += part("Lower", "Capsule", [0, -0.6, 0], [0.08, 0.2, 0.08], colour, 6)
    s += part("Hoof", "Box", [0, -0.82, 0.02], [0.09, 0.07, 0.12], DARK, 6)
    return s


def template():
    s = """# A deer for the wandering herds (written by tools/assets/make_animals.py; edit there). Its
# front legs are the rig's arms, so the characters' kind of clips drive it (animation/Animal.*).
root:
  name: Deer
  tag: Untagged
  layer: Default
  components:
  - {type: Animator, controller: animation/Animal.controller.yaml, clipLibrary: animation/Animal.clips.yaml}
  # Walks the level's navigation mesh, which keeps it off the props and inside the level; it has
  # no capsule, nothing bumps into it. The wandering itself (AnimalBehaviour) is added by each
  # level's herd, which knows the waypoints.
  - {type: NavMeshAgent, speed: 0.5, angularSpeed: 300, acceleration: 6, stoppingDistance: 0.3}
  # Its sense of the hero: while he is inside this volume the animal runs.
  - {type: SphereCollider, center: [0, 0.9, 0], radius: 6, isTrigger: true}
  children:
  - name: Body
    position: [0, 0.95, 0]
    children:
"""
    s += part("Trunk", "Capsule", [0, 0.05, 0], [0.42, 0.42, 0.42], FUR, 4, rot=[90, 0, 0])
    s += part("Belly", "Box", [0, -0.1, 0], [0.3, 0.12, 0.7], BELLY, 4)
    s += part("Tail", "Sphere", [0, 0.15, -0.55], [0.12, 0.14, 0.1], BELLY, 4)
    s += "    - name: Head\n      position: [0, 0.35, 0.5]\n      children:\n"
    s += part("Neck", "Capsule", [0, 0.05, 0.0], [0.16, 0.22, 0.16], FUR, 6, rot=[35, 0, 0])
    s += part("Skull", "Sphere", [0, 0.3, 0.14], [0.24, 0.22, 0.3], FUR, 6)
    s += part("Snout", "Box", [0, 0.25, 0.32], [0.12, 0.1, 0.16], BELLY, 6)
    s += part("Nose", "Box", [0, 0.27, 0.41], [0.06, 0.05, 0.03], DARK, 6)
    for side, x in (("L", -0.08), ("R", 0.08)):
        s += part("Eye" + side, "Box", [x * 1.2, 0.35, 0.27], [0.04, 0.05, 0.03], DARK, 6)
        s += part("Ear" + side, "Box", [x * 1.6, 0.43, 0.06], [0.1, 0.05, 0.04], FUR, 6, rot=[0, 0, 25 if x > 0 else -25])
        s += part("Antler" + side, "Box", [x * 1.1, 0.55, 0.08], [0.03, 0.22, 0.03], ANTLER, 6, rot=[-10, 0, 20 if x > 0 else -20])
        s += part("Tine" + side, "Box", [x * 1.6, 0.6, 0.12], [0.03, 0.12, 0.03], ANTLER, 6, rot=[30, 0, 45 if x > 0 else -45])
    # The hips and shoulders carry the legs: front legs as the rig's arms, hind legs as its legs.
    s += leg("ArmL", -0.17, 0.33, FUR) + leg("ArmR", 0.17, 0.33, FUR)
    s += leg("LegL", -0.17, -0.33, FUR) + leg("LegR", 0.17, -0.33, FUR)
    return s


def track(path, keys):
    s = f"    {path}:\n      rotation:\n"
    for t, v in keys:
        s += f"      - time: {t}\n        value: {v}\n"
    return s


def gait(name, length, swing, bob):
    h = round(length / 2, 4)
    s = f"- name: {name}\n  length: {length}\n  loop: true\n  tracks:\n"
    s += f"    Body:\n      position:\n      - time: 0\n        value: [0, 0.95, 0]\n      - time: {round(length / 4, 4)}\n        value: [0, {0.95 + bob}, 0]\n"
    s += f"      - time: {h}\n        value: [0, 0.95, 0]\n      - time: {round(3 * length / 4, 4)}\n        value: [0, {0.95 + bob}, 0]\n      - time: {length}\n        value: [0, 0.95, 0]\n"
    # Diagonal pairs move together, as a trotting deer's do.
    for path, sign in (("Body/ArmL", 1), ("Body/LegR", 1), ("Body/ArmR", -1), ("Body/LegL", -1)):
        s += track(path, [(0, [sign * swing, 0, 0]), (h, [-sign * swing, 0, 0]), (length, [sign * swing, 0, 0])])
    s += track("Body/Head", [(0, [0, 0, 0]), (h, [4, 0, 0]), (length, [0, 0, 0])])
    return s


def clips():
    s = "# The herd animal's clips (written by tools/assets/make_animals.py; edit there).\nclips:\n"
    s += "- name: Idle\n  length: 3.0\n  loop: true\n  tracks:\n"
    s += track("Body/Head", [(0, [0, 0, 0]), (1.2, [25, 10, 0]), (2.2, [25, -5, 0]), (3.0, [0, 0, 0])])
    s += track("Body/ArmL", [(0, [0, 0, 0])]) + track("Body/ArmR", [(0, [0, 0, 0])])
    s += track("Body/LegL", [(0, [0, 0, 0])]) + track("Body/LegR", [(0, [0, 0, 0])])
    s += gait("Walk", 1.0, 22, 0.02) + gait("Run", 0.45, 40, 0.08)
    return s


CONTROLLER = """# The herd animal (written by tools/assets/make_animals.py; edit there): walks on "Walk", runs on
# "Run", stands on "Idle".
name: Animal
parameters:
  - {name: Walk, type: trigger}
  - {name: Run, type: trigger}
  - {name: Idle, type: trigger}
rig:
  Hips: Body
  Head: Body/Head
defaultState: Idle
states:
  - {name: Idle, clip: Idle}
  - {name: Walk, clip: Walk}
  - {name: Run, clip: Run}
transitions:
  - {from: Any, to: Walk, conditions: [{parameter: Walk, mode: If}], duration: 0.2}
  - {from: Any, to: Run, conditions: [{parameter: Run, mode: If}], duration: 0.15}
  - {from: Any, to: Idle, conditions: [{parameter: Idle, mode: If}], duration: 0.3}
"""

if __name__ == "__main__":
    with open(os.path.join(ROOT, "templates", "characters", "Deer.yaml"), "w") as f:
        f.write(template())
    with open(os.path.join(ROOT, "animation", "Animal.clips.yaml"), "w") as f:
        f.write(clips())
    with open(os.path.join(ROOT, "animation", "Animal.controller.yaml"), "w") as f:
        f.write(CONTROLLER)
    print("wrote templates/characters/Deer.yaml, animation/Animal.clips.yaml, animation/Animal.controller.yaml")
