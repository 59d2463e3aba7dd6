#!/usr/bin/env python3
"""Writes the stage scenes from their maps: python3 tools/stagemap/stagemap.py

A map is drawn in characters of half a unit: '#' wall, '.' floor, 'S' where the player starts,
'E' the exit, '*' a secret. Walls are merged into as few boxes as the rows allow, which keeps
the physics world and the lit geometry small. Everything else a stage has (hints, lights,
sounds) is listed beside its map below.
"""
import json
import os
import sys
from collections import deque

CELL = 0.5
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def compact(v):
    return json.dumps(v, separators=(", ", ": "))


def format_object(o, depth):
    pad = "  " * depth
    head = ", ".join(f'"{k}": {compact(o[k])}' for k in o if k not in ("components", "children"))
    parts = [head]
    if "components" in o:
        parts.append('"components": [\n' + pad + "  " +
                     (",\n" + pad + "  ").join(compact(c) for c in o["components"]) + "]")
    if "children" in o:
        parts.append('"children": [\n' + ",\n".join(format_object(c, depth + 1) for c in o["children"]) + "]")
    return pad + "{" + ", ".join(parts) + "}"


def format_scene(objects):
    return '{\n  "objects": [\n' + ",\n".join(format_object(o, 2) for o in objects) + "\n  ]\n}\n"


class Map:
    def __init__(self, text):
        self.rows = [r for r in text.strip("\n").split("\n")]
        width = max(len(r) for r in self.rows)
        self.rows = [r.ljust(width, "#") for r in self.rows]

    def cells(self, ch):
        return [(c, r) for r, row in enumerate(self.rows) for c, x in enumerate(row) if x == ch]

    @staticmethod
    def centre(c, r):
        return [round(c * CELL + CELL / 2, 3), round(-r * CELL - CELL / 2, 3)]

    def box_of(self, ch):
        cells = self.cells(ch)
        cs = [c for c, _ in cells]
        rs = [r for _, r in cells]
        lo = self.centre(min(cs), max(rs))
        hi = self.centre(max(cs), min(rs))
        centre = [round((lo[0] + hi[0]) / 2, 3), round((lo[1] + hi[1]) / 2, 3)]
        size = [round(hi[0] - lo[0] + CELL, 3), round(hi[1] - lo[1] + CELL, 3)]
        return centre, size

    def wall_boxes(self):
        # Runs along each row, then runs of equal rows stacked into one box.
        runs = {}
        for r, row in enumerate(self.rows):
            c = 0
            while c < len(row):
                if row[c] != "#":
                    c += 1
                    continue
                start = c
                while c < len(row) and row[c] == "#":
                    c += 1
                runs.setdefault((start, c), []).append(r)
        boxes = []
        for (start, end), rs in sorted(runs.items()):
            rs.sort()
            first = prev = rs[0]
            for r in rs[1:] + [None]:
                if r is not None and r == prev + 1:
                    prev = r
                    continue
                width = (end - start) * CELL
                height = (prev - first + 1) * CELL
                x = start * CELL + width / 2
                y = -first * CELL - height / 2
                boxes.append(([round(x, 3), round(y, 3)], [round(width, 3), round(height, 3)]))
                if r is not None:
                    first = prev = r
        return boxes

    def path_length(self):
        """Shortest walk in units from the start to the exit, or None when there is none."""
        start = self.cells("S")[0]
        goals = set(self.cells("E"))
        seen = {start: 0}
        queue = deque([start])
        while queue:
            cell = queue.popleft()
            if cell in goals:
                return seen[cell] * CELL
            c, r = cell
            for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                if n not in seen and 0 <= n[1] < len(self.rows) and 0 <= n[0] < len(self.rows[0]) \
                        and self.rows[n[1]][n[0]] != "#":
                    seen[n] = seen[cell] + 1
                    queue.append(n)
        return None


def stage_objects(name, level_map, next_scene, hints, extras):
    objects = [
        {"name": "Main Camera", "components": [
            {"class": "Camera", "orthographicSize": 3.2, "backgroundColor": [0, 0, 0, 1]},
            # Framed by width: every screen shape shows the same 3.6 units across.
            {"class": "ScaleCamera", "sceneWidth": 3.6},
            {"class": "FollowCamera", "target": "Player", "smoothTime": 0.35}]},
        {"name": "Stage", "components": [
            {"class": "Stage", "transitioner": {"object": "Cover", "component": "Transitioner"},
             "nextScene": next_scene,
             "badgeCollected": {"object": "Hud/Badges", "component": "BadgeCollected"},
             "hud": {"object": "Hud", "component": "Hud"},
             "AdManager": {"object": "Stage", "component": "AdManager"}},
            {"class": "AdManager", "AdMenu": "AdMenu",
             "clapsLeftText": {"object": "AdMenu/Panel/ClapsLeft", "component": "Text"},
             "PauseMenu": "Hud/PauseMenu"}]},
    ]
    walls = [{"name": f"Wall{i}", "position": p, "components": [{"class": "BoxCollider2D", "size": s}]}
             for i, (p, s) in enumerate(level_map.wall_boxes())]
    objects.append({"name": "Level", "children": walls})
    exit_centre, exit_size = level_map.box_of("E")
    objects.append({"name": "Exit", "position": exit_centre, "components": [
        {"class": "BoxCollider2D", "size": exit_size, "isTrigger": True},
        {"class": "AudioSource", "clip": "exit_chime"},
        {"class": "Exit", "exitSound": {"object": "Exit", "component": "AudioSource"}},
        # A faint warm shimmer, so the way out can be found once an echo has shown the room.
        {"class": "ParticleSystem", "looping": True, "startLifetime": 1.6, "startSpeed": 0.25,
         "startSize": 0.05, "startColor": [[1, 0.8, 0.4, 0.5], [1, 0.95, 0.7, 0.8]],
         "maxParticles": 40, "simulationSpace": "World", "rateOverTime": 7,
         "shape": {"type": "Circle", "radius": min(exit_size) / 2, "radiusThickness": 1},
         "colorOverLifetime": [[0, [1, 1, 1, 0]], [0.3, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
         "lightRadius": 0.25}]})
    start = Map.centre(*level_map.cells("S")[0])
    objects.append({"include": "Player", "position": start})
    # A hint is written on the floor (or a wall) at its cell; lines are kept short enough that
    # a hint fits the width of an upright phone's view (about 3.6 units).
    for i, (text, cell) in enumerate(hints):
        objects.append({"name": f"Hint{i}", "position": Map.centre(*cell), "components": [
            {"class": "RichTextLabel", "text": text, "fontSize": 0.2, "color": [0.55, 0.6, 0.68, 1]},
            # Hints give way to the HUD and to each other wherever the camera goes.
            {"class": "WorldLabelFade"}]})
    objects.extend(extras(level_map))
    objects.append({"include": "StageUi"})
    return objects


STAGE1 = """
#########################
#######..............EE##
#######..............EE##
#######..############EE##
#######..################
#######..################
#######..################
#######..################
#######..################
#######..################
####........#############
####........#############
####........#############
####...S....#############
####........#############
#########################
"""

STAGE2 = """
###############################
#..........#............#...EE#
#..........#............#...EE#
#..######..#..########..#..####
#..#*...#..#..#......#..#.....#
#..#....#.....#......#..#.....#
#..##..##.....#..##..#..####..#
#.............#..##..#........#
#.............#..##..#........#
######..#######..##..######..##
#.......#........##.......#...#
#.......#........##.......#...#
#..######..#########..#####...#
#..........#.......#..........#
#..........#.......#..........#
#..#########..S....############
#.............................#
#.............................#
###############################
"""


def stage2_extras(level_map):
    centre, _ = level_map.box_of("*")
    return [{"name": "Secret", "position": centre, "components": [
        # Only an echo shows it; touching it where it lies finds the secret.
        {"class": "SpriteRenderer", "shape": "Circle", "size": [0.28, 0.28], "color": [0.6, 0.9, 1, 1],
         "geometry": True},
        {"class": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": True},
        {"class": "InvokeOnTouch",
         "m_touched": [{"target": "Player", "component": "Player", "operation": "SecretFound"}]}]}]


STAGES = [
    ("Stage1", STAGE1, "Stage2",
     [("W A S D or tilt to walk", (7, 14)), ("hold, then let go: clap", (8, 6)),
      ("walk slowly\n(1-4, or a gentle tilt)\nand you are quiet", (14, 0))],
     lambda m: []),
    ("Stage2", STAGE2, "Credits",
     [("a long hold claps louder", (14, 16))],
     stage2_extras),
]


def main():
    for name, text, next_scene, hints, extras in STAGES:
        level_map = Map(text)
        length = level_map.path_length()
        if length is None:
            sys.exit(f"{name}: no way from the start to the exit")
        path = os.path.join(ROOT, "assets", "scenes", name + ".json")
        with open(path, "w") as f:
            f.write(format_scene(stage_objects(name, level_map, next_scene, hints, extras)))
        print(f"{name}: {len(level_map.wall_boxes())} wall boxes, shortest walk {length:.1f} units")


if __name__ == "__main__":
    main()
