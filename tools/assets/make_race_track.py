#!/usr/bin/env python3
"""Lays out the race level's winding track and writes it where the game reads it:

    python3 tools/assets/make_race_track.py

- assets/templates/level/Level6.yaml: the terrain with the track as its dirt path, the low rail
  walls along both sides of every leg, rocks that narrow the track, fruit on the racing line, the
  finish arch, and trees, bushes and rocks scattered in the meadows between the legs;
- the "RaceRoutes" block of assets/scenes/GamePlay.yaml (the night scene extends it): the racers' two lanes,
  one point per corner, and the Levels list that names them.

The track is a switchback: every leg that runs north ends in a wall across the hero's way, so a
player who only holds the stick forward walks into it and stays there while the racers run on.
A fixed random seed: the same files every run. Not part of the build; the committed files are what
the game loads.
"""
import math
import os
import random
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")

# The middle of the track, from behind the start line to the wall behind the finish.
CENTRE = [(0, -4), (0, 18), (14, 18), (14, 40), (-14, 40), (-14, 62), (14, 62), (14, 84), (0, 84), (0, 104)]
HALF_WIDTH = 4.5  # middle to the inside of a wall, metres
LANE = 2.0  # middle to a racer's lane
FINISH_Z = 100.0
WALL_HEIGHT, WALL_THICKNESS = 1.0, 0.5
# Rocks that narrow the track (x, z, scale); the lanes pass them.
OBSTACLES = [(17.5, 29, 1.0), (-3, 36.5, 1.1), (-17.5, 51, 1.0), (5, 65.5, 1.1), (10.5, 73, 1.0), (3.5, 92, 0.9)]
# Fruit on the racing line, a boost's length apart or more.
FRUIT = [(0, 8), (7, 18.8), (13.2, 30), (6, 40.6), (-7, 39.4), (-14.8, 51), (-4, 62.6), (8, 61.4),
         (14.6, 73), (6, 83.4), (0.5, 93)]
SCENES = ["assets/scenes/GamePlay.yaml"]  # the night scene extends it


def normal(a, b):
    """The unit vector to the left of the way from a to b (x east, z north)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    n = math.hypot(dx, dz)
    return (-dz / n, dx / n)


def offset(points, d):
    """The polyline `d` metres to the left of `points`, corners mitred."""
    out = []
    for i, p in enumerate(points):
        ns = []
        if i > 0:
            ns.append(normal(points[i - 1], p))
        if i + 1 < len(points):
            ns.append(normal(p, points[i + 1]))
        mx, mz = sum(n[0] for n in ns), sum(n[1] for n in ns)
        m = math.hypot(mx, mz)
        mx, mz = mx / m, mz / m
        scale = d / (mx * ns[0][0] + mz * ns[0][1])
        out.append((p[0] + mx * scale, p[1] + mz * scale))
    return out


def distance_to_track(x, z):
    best = 1e9
    for a, b in zip(CENTRE, CENTRE[1:]):
        dx, dz = b[0] - a[0], b[1] - a[1]
        t = max(0.0, min(1.0, ((x - a[0]) * dx + (z - a[1]) * dz) / (dx * dx + dz * dz)))
        best = min(best, math.hypot(x - a[0] - t * dx, z - a[1] - t * dz))
    return best


def fmt(v):
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def wall(name, a, b):
    """A rail wall from a to b, long enough to close the corner at each end."""
    cx, cz = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
    length = math.hypot(b[0] - a[0], b[1] - a[1]) + WALL_THICKNESS
    yaw = math.degrees(math.atan2(b[0] - a[0], b[1] - a[1])) % 180
    return (f"        - {{name: {name}, layer: Prop, position: [{fmt(cx)}, {fmt(WALL_HEIGHT / 2)}, {fmt(cz)}], "
            f"rotation: [0, {fmt(yaw)}, 0], scale: [{fmt(WALL_THICKNESS)}, {fmt(WALL_HEIGHT)}, {fmt(length)}], "
            f"components: [{{type: MeshRenderer, primitive: Box, color: \"#8A6B48FF\", shading: Flat}}, "
            f"{{type: BoxCollider}}]}}")


def level_yaml():
    left, right = offset(CENTRE, HALF_WIDTH), offset(CENTRE, -HALF_WIDTH)
    walls = []
    for i, (a, b) in enumerate(zip(left, left[1:])):
        walls.append(wall(f"Wall Left {i + 1}", a, b))
    for i, (a, b) in enumerate(zip(right, right[1:])):
        walls.append(wall(f"Wall Right {i + 1}", a, b))
    walls.append(wall("Wall Start", left[0], right[0]))
    walls.append(wall("Wall End", left[-1], right[-1]))

    rng = random.Random(6)
    kinds = ["level/Tree", "level/TreeRound", "level/TreeBirch", "level/Bush", "level/Rock"]
    scenery = []
    tries = 0
    while len(scenery) < 46 and tries < 5000:
        tries += 1
        x, z = rng.uniform(-26, 26), rng.uniform(-14, 124)
        if distance_to_track(x, z) < HALF_WIDTH + 2.2:
            continue
        if any(math.hypot(x - sx, z - sz) < 4.0 for sx, sz, _ in scenery):
            continue
        scenery.append((x, z, rng.choice(kinds)))
    scenery_lines = [
        f"        - {{name: Scenery {i + 1}, position: [{fmt(x)}, 0, {fmt(z)}], "
        f"rotation: [0, {rng.randrange(360)}, 0], template: {kind}}}"
        for i, (x, z, kind) in enumerate(scenery)
    ]
    obstacle_lines = [
        f"        - {{name: Obstacle {i + 1}, position: [{fmt(x)}, 0, {fmt(z)}], rotation: [0, {rng.randrange(360)}, 0], "
        f"scale: [{fmt(s)}, {fmt(s)}, {fmt(s)}], template: level/Rock}}"
        for i, (x, z, s) in enumerate(OBSTACLES)
    ]
    fruit_lines = [
        f"        - {{name: Fruit {i + 1}, position: [{fmt(x)}, 0, {fmt(z)}], template: level/Fruit}}"
        for i, (x, z) in enumerate(FRUIT)
    ]
    paths = ", ".join(f"[{fmt(a[0])}, {fmt(a[1] - 55)}, {fmt(b[0])}, {fmt(b[1] - 55)}]" for a, b in zip(CENTRE, CENTRE[1:]))
    return f"""# The race track (made by tools/assets/make_race_track.py): a switchback from the start line to
# the finish arch, low rail walls on both sides, rocks that narrow it, fruit on the racing line that
# gives a burst of speed. Every northward leg ends in a wall across the way: the stick held forward
# alone walks into the first one. The two racers start at "Point 1" and "Point 2" beside the hero;
# "Finish" is the volume whose entry decides the race.
root:
  name: Level6
  children:
    # The target arrow's home when nothing of the race is left to lead to: the finish.
    - {{name: ArrowHome, tag: Fence, position: [0, 0, {fmt(FINISH_Z)}]}}
    - {{name: Point 1, position: [-2.5, 0, 0]}}
    - {{name: Point 2, position: [2.5, 0, 0]}}
    - name: Ground
      tag: Ground
      layer: Ground
      components:
        - {{type: BoxCollider, center: [0, -0.5, 55], size: [80, 1, 160]}}
    # Meadows round the track and hills all round; the track is the terrain's dirt path.
    - name: Land
      position: [0, 0, 55]
      components:
        - type: Terrain
          size: [420, 520]
          flatHalfExtents: [28, 72]
          ramp: 24
          hillHeight: 12
          rimHeight: 40
          seed: 8
          paths: [{paths}]
          pathWidth: {fmt(HALF_WIDTH * 2 - 0.5)}
          dirtColor: "#B9905BFF"
          detailTexture: textures/ground_detail.png
          detailScale: 0.35
        # The meadows end at the foot of the hills; whatever drops below is put back.
        - {{type: WorldBounds, halfExtents: [27, 71]}}
    - name: Walls
      children:
{chr(10).join(walls)}
    - name: Obstacles
      children:
{chr(10).join(obstacle_lines)}
    # Trees, bushes and rocks in the meadows between the legs (placed by a seeded scatter).
    - name: Scenery
      children:
{chr(10).join(scenery_lines)}
    - name: Fruit
      children:
{chr(10).join(fruit_lines)}
    - name: FinishArch
      position: [0, 0, {fmt(FINISH_Z)}]
      children:
        - name: Post Left
          position: [-{fmt(HALF_WIDTH - 0.4)}, 2.5, 0]
          scale: [0.6, 5, 0.6]
          components:
            - {{type: MeshRenderer, primitive: Box, color: "#F5F5F5FF", shading: Flat}}
            - {{type: BoxCollider}}
        - name: Post Right
          position: [{fmt(HALF_WIDTH - 0.4)}, 2.5, 0]
          scale: [0.6, 5, 0.6]
          components:
            - {{type: MeshRenderer, primitive: Box, color: "#F5F5F5FF", shading: Flat}}
            - {{type: BoxCollider}}
        - name: Banner
          position: [0, 5, 0]
          scale: [{fmt(HALF_WIDTH * 2 - 0.2)}, 1, 0.4]
          components:
            - {{type: MeshRenderer, primitive: Box, color: "#D7263DFF", shading: Flat}}
    - name: Finish
      layer: Trigger
      position: [0, 1.5, {fmt(FINISH_Z)}]
      components:
        - {{type: BoxCollider, size: [{fmt(HALF_WIDTH * 2)}, 3, 1], isTrigger: true}}
        - {{type: BinnacleTrackedObjectScript, radarMarkerImage: hud/RadarFinish}}
"""


def routes_yaml():
    """The RaceRoutes block of a gameplay scene and the Levels list naming its points."""
    lanes = [offset(CENTRE, LANE)[1:-1], offset(CENTRE, -LANE)[1:-1]]  # Route1 left of the middle
    lines = ["      - name: RaceRoutes", "        children:"]
    names = []
    for r, lane in enumerate(lanes):
        lines += [f"          - name: Route{r + 1}", "            children:"]
        route = []
        for i, (x, z) in enumerate(lane):
            lines += [f"              - name: Point {i + 1}", f"                position: [{fmt(x)}, 0, {fmt(z)}]"]
            route.append(f"LevelSetup/RaceRoutes/Route{r + 1}/Point {i + 1}")
        names.append("          - [" + ", ".join(route) + "]")
    return "\n".join(lines) + "\n", "\n".join(names) + "\n"


def main():
    with open(os.path.join(ROOT, "assets/templates/level/Level6.yaml"), "w") as f:
        f.write(level_yaml())
    block, levels = routes_yaml()
    for scene in SCENES:
        path = os.path.join(ROOT, scene)
        text = open(path).read()
        text, n = re.subn(r"      - name: RaceRoutes\n.*?(?=  - name: LevelManager\n)", lambda _: block, text,
                          flags=re.S)
        text, m = re.subn(r"(      - type: Levels\n        objects:\n)(?:          - \[.*\]\n)+",
                          lambda g: g.group(1) + levels, text)
        if n != 1 or m != 1:
            raise SystemExit(f"{scene}: no RaceRoutes block or Levels list to replace")
        with open(path, "w") as f:
            f.write(text)


if __name__ == "__main__":
    main()
