#!/usr/bin/env python3
"""Writes the stage scenes, and a walk through each, from their maps.

    python3 tools/stagemap/stagemap.py

A map is drawn in characters of half a unit. The symbols every stage shares:

    #  wall                 .  floor               S  where the player starts
    E  the exit             *  a secret (tap it)   e  an enemy, asleep
    d  an enemy already chasing the player         o  an egg
    f  a friend to lead out                        F  a friend that only glows
    p  a pit (a region)     ~  water (a region)    b  a boulder
    c  a chain's anchor     Z  a zoom trigger (a region)
    > < ^ v  a wind stream blowing that way (a region)
    @  a wind pocket, on and off

Any other letter is the stage's own (saws, gates and switches, lights): each stage lists what
its letters place, in stages.py. Walls are merged into as few boxes as the rows allow, which
keeps the physics world and the lit geometry small.

Beside each map is a route: the walk a good player takes, in cells and actions. The tool
turns it into world points along the shortest way (tests/playthrough/routes/<Stage>.route),
which the playthrough tests walk on the real scene.
"""
import copy
import heapq
import json
import os
import sys

CELL = 0.5
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
PIECES = os.path.join(ROOT, "assets", "scenes", "pieces")
ROUTES = os.path.join(ROOT, "tests", "playthrough", "routes")
REGION_SYMBOLS = "E~pZ><^v"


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


def piece(name):
    """A copy of a piece's one root object, for placements that change more than its place."""
    with open(os.path.join(PIECES, name + ".json")) as f:
        return copy.deepcopy(json.load(f)["objects"][0])


def component(obj, cls):
    return next(c for c in obj["components"] if c["class"] == cls)


def child(obj, name):
    return next(c for c in obj["children"] if c["name"] == name)


def ref(obj, cls):
    return {"object": obj, "component": cls}


class Map:
    def __init__(self, text):
        self.rows = [r for r in text.strip("\n").split("\n")]
        width = max(len(r) for r in self.rows)
        self.rows = [r.ljust(width, "#") for r in self.rows]
        self.width = width
        self.height = len(self.rows)

    def at(self, c, r):
        if 0 <= r < self.height and 0 <= c < self.width:
            return self.rows[r][c]
        return "#"

    def cells(self, ch):
        return [(c, r) for r, row in enumerate(self.rows) for c, x in enumerate(row) if x == ch]

    def cell(self, ch):
        found = self.cells(ch)
        if len(found) != 1:
            sys.exit(f"expected one '{ch}' on the map, found {len(found)}")
        return found[0]

    @staticmethod
    def centre(c, r):
        return [round(c * CELL + CELL / 2, 3), round(-r * CELL - CELL / 2, 3)]

    @staticmethod
    def box(cells):
        cs = [c for c, _ in cells]
        rs = [r for _, r in cells]
        lo = Map.centre(min(cs), max(rs))
        hi = Map.centre(max(cs), min(rs))
        centre = [round((lo[0] + hi[0]) / 2, 3), round((lo[1] + hi[1]) / 2, 3)]
        size = [round(hi[0] - lo[0] + CELL, 3), round(hi[1] - lo[1] + CELL, 3)]
        return centre, size

    def box_of(self, ch):
        return self.box(self.cells(ch))

    def regions(self, ch):
        """The boxes of each group of touching cells of one symbol, top to bottom."""
        left = set(self.cells(ch))
        groups = []
        for start in sorted(left, key=lambda cr: (cr[1], cr[0])):
            if start not in left:
                continue
            group, todo = [], [start]
            left.discard(start)
            while todo:
                c, r = todo.pop()
                group.append((c, r))
                for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                    if n in left:
                        left.discard(n)
                        todo.append(n)
            groups.append(self.box(group))
        return groups

    def bounds(self):
        return [self.width * CELL / 2, -self.height * CELL / 2], [self.width * CELL, self.height * CELL]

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

    def way(self, start, goals, avoid):
        """The cheapest walk between cells: walls are closed, `avoid` symbols are closed, water
        costs more and so does hugging a wall, so routes keep to the middle of a corridor, and
        so does passing near a sleeping creature."""
        goals = set(goals)
        # Sleepers are given a wide berth: a quiet step still echoes about a unit.
        near = {(c + dc, r + dr) for ch in avoid if ch in "edo" for c, r in self.cells(ch)
                for dc in range(-3, 4) for dr in range(-3, 4)}
        best = {start: 0}
        came = {}
        queue = [(0, start)]
        while queue:
            cost, cell = heapq.heappop(queue)
            if cell in goals:
                path = [cell]
                while path[-1] in came:
                    path.append(came[path[-1]])
                return path[::-1]
            if cost > best[cell]:
                continue
            c, r = cell
            for n in ((c + 1, r), (c - 1, r), (c, r + 1), (c, r - 1)):
                ch = self.at(*n)
                # The exit is left alone until it is the goal: stepping on it ends the stage.
                if ch == "#" or ((ch in avoid or ch == "E") and n not in goals):
                    continue
                step = 1.0 + (2.0 if ch == "~" else 0.0) + (3.0 if n in near else 0.0)
                step += 0.4 * sum(self.at(n[0] + dc, n[1] + dr) == "#"
                                  for dc in (-1, 0, 1) for dr in (-1, 0, 1))
                if cost + step < best.get(n, 1e9):
                    best[n] = cost + step
                    came[n] = cell
                    heapq.heappush(queue, (cost + step, n))
        return None


def corners(path):
    """The cells of a path where it turns, and its end."""
    keep = []
    for i, cell in enumerate(path[1:], 1):
        if i == len(path) - 1:
            keep.append(cell)
            continue
        before = (cell[0] - path[i - 1][0], cell[1] - path[i - 1][1])
        after = (path[i + 1][0] - cell[0], path[i + 1][1] - cell[1])
        if before != after:
            keep.append(cell)
    return keep


class Stage:
    def __init__(self, name, text, next_scene, hints=(), marks=None, route=(),
                 avoid="", exit_class="Exit", zoom=None, rescan=False):
        self.name = name
        self.map = Map(text)
        self.next_scene = next_scene
        self.hints = hints
        self.marks = marks or {}
        self.route = route
        self.avoid = avoid
        self.exit_class = exit_class
        self.zoom = zoom or {}
        self.rescan = rescan


def navigation(m, rescan):
    centre, size = m.bounds()
    comps = [{"class": "NavigationGraphHost"},
             {"class": "NavigationGraph", "center": centre, "size": size, "tileCells": 16}]
    if rescan:
        # Gates open and boulders roll: paths are remade from what stands now.
        comps.append({"class": "AstarScan", "Rescan": 1.0})
    return {"name": "Navigation", "components": comps}


def exit_object(m, exit_class):
    centre, size = m.box_of("E")
    # The trigger sits a little inside its cells, so a walker can pass beside it (and a friend,
    # stopping short of the walker, still reaches it).
    inset = [round(max(v - 0.2, 0.3), 3) for v in size]
    comps = [
        {"class": "BoxCollider2D", "size": inset, "isTrigger": True},
        {"class": "AudioSource", "clip": "exit_chime"},
        {"class": exit_class, "exitSound": ref("Exit", "AudioSource")},
        # A faint warm shimmer, so the way out can be found once an echo has shown the room.
        {"class": "ParticleSystem", "looping": True, "startLifetime": 1.6, "startSpeed": 0.25,
         "startSize": 0.05, "startColor": [[1, 0.8, 0.4, 0.5], [1, 0.95, 0.7, 0.8]],
         "maxParticles": 40, "simulationSpace": "World", "rateOverTime": 7,
         "shape": {"type": "Circle", "radius": min(size) / 2, "radiusThickness": 1},
         "colorOverLifetime": [[0, [1, 1, 1, 0]], [0.3, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
         "lightRadius": 0.25}]
    children = []
    if exit_class == "EndingExit":
        comps[2]["WinEcho"] = ref("Exit/WinEcho", "ParticleSystem")
        children.append({"name": "WinEcho", "components": [
            {"class": "ParticleSystem", "duration": 0.1, "looping": False, "playOnAwake": False,
             "startLifetime": 2.4, "startSpeed": 2.2, "startSize": 0.09,
             "startColor": [[1, 0.9, 0.5, 1], [1, 1, 0.85, 1]], "maxParticles": 200,
             "simulationSpace": "World", "rateOverTime": 0,
             "shape": {"type": "Circle", "radius": 0.2, "radiusThickness": 1},
             "colorOverLifetime": [[0, [1, 1, 1, 1]], [0.6, [1, 1, 1, 0.7]], [1, [1, 1, 1, 0]]],
             "collision": {"enabled": True, "collidesWith": 4294966783, "bounce": 0.6, "dampen": 0.15},
             "material": {"color": [1, 1, 1, 1], "blend": "Additive"}, "lightRadius": 0.7}]})
    # The way out shows in an echo as the walls do, warmer.
    comps.append({"class": "SpriteRenderer", "shape": "Box", "size": size,
                  "color": [0.55, 0.45, 0.25, 1], "sortingOrder": -2, "geometry": True})
    o = {"name": "Exit", "position": centre, "components": comps}
    if children:
        o["children"] = children
    return o


def secret(position):
    return {"name": "Secret", "position": position, "components": [
        # Only an echo shows it; a tap on it where it lies finds the secret.
        {"class": "SpriteRenderer", "shape": "Circle", "size": [0.28, 0.28], "color": [0.6, 0.9, 1, 1],
         "geometry": True},
        {"class": "BoxCollider2D", "size": [0.6, 0.6], "isTrigger": True},
        {"class": "InvokeOnTouch",
         "m_touched": [{"target": "Player", "component": "Player", "operation": "SecretFound"}]}]}


def pit(name, centre, size):
    o = piece("Pit")
    o["name"], o["position"] = name, centre
    component(o, "BoxCollider2D")["size"] = [round(size[0] - 0.2, 3), round(size[1] - 0.2, 3)]
    component(o, "SpriteRenderer")["size"] = size
    component(child(o, "Hole"), "SpriteRenderer")["size"] = [round(size[0] - 0.16, 3), round(size[1] - 0.16, 3)]
    return o


def pool(name, centre, size):
    o = piece("Pool")
    o["name"], o["position"] = name, centre
    component(o, "BoxCollider2D")["size"] = size
    component(o, "SpriteRenderer")["size"] = size
    return o


WIND_ANGLES = {">": 0, "^": 90, "<": 180, "v": 270}


def wind_stream(name, symbol, centre, size, strength=10):
    o = piece("WindStream")
    o["name"], o["position"] = name, centre
    angle = WIND_ANGLES[symbol]
    component(o, "BoxCollider2D")["size"] = size
    effector = component(o, "AreaEffector2D")
    effector["forceAngle"], effector["forceMagnitude"] = angle, strength
    along = size[0] if angle in (0, 180) else size[1]
    across = size[1] if angle in (0, 180) else size[0]
    shape = component(o, "ParticleSystem")["shape"]
    # The gusts start at the upwind edge and blow along the stream (the cone points along +x).
    back = {0: [-along / 2, 0], 180: [along / 2, 0], 90: [0, -along / 2], 270: [0, along / 2]}[angle]
    shape["position"], shape["radius"], shape["rotation"] = back, round(across / 2 * 0.9, 3), angle
    component(o, "ParticleSystem")["startLifetime"] = round(along / 2.1, 2)
    return o


def friend_static(name, position):
    return {"name": name, "position": position, "components": [
        {"class": "SpriteRenderer", "shape": "Circle", "size": [0.3, 0.3], "color": [0.42, 0.88, 0.62, 1],
         "sortingOrder": 1, "geometry": True},
        {"class": "ParticleSystem", "looping": True, "playOnAwake": False, "startLifetime": 0.8,
         "startSpeed": 0.6, "startSize": 0.06, "startColor": [[0.5, 1, 0.7, 0.9], [0.85, 1, 0.9, 1]],
         "maxParticles": 60, "simulationSpace": "World", "rateOverTime": 30,
         "shape": {"type": "Circle", "radius": 0.15, "radiusThickness": 0.3},
         "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]], "lightRadius": 0.5},
        {"class": "FriendStatic"}]}


def designated_enemy(name, position):
    o = piece("Enemy")
    o["name"], o["position"] = name, position
    enemy = component(o, "Enemy")
    enemy["designatedTarget"], enemy["target"] = True, "Player"
    return o


def zoom_trigger(name, centre, size, width, duration):
    return {"name": name, "position": centre, "components": [
        {"class": "BoxCollider2D", "size": size, "isTrigger": True},
        {"class": "StopAndZoomCameraOTE", "followCamera": ref("Main Camera", "FollowCamera"),
         "scaleCamera": ref("Main Camera", "ScaleCamera"), "zoomValue": width, "zoomDuration": duration}]}


def common_objects(stage):
    """What the shared symbols place."""
    m = stage.map
    out = []
    for i, cell in enumerate(m.cells("*")):
        out.append(secret(Map.centre(*cell)))
    for kind, symbol in (("Enemy", "e"), ("Egg", "o"), ("Friend", "f"), ("Boulder", "b"), ("Chain", "c")):
        for i, cell in enumerate(m.cells(symbol)):
            out.append({"include": kind, "name": f"{kind}{i}", "position": Map.centre(*cell)})
    for i, cell in enumerate(m.cells("d")):
        out.append(designated_enemy(f"Chaser{i}", Map.centre(*cell)))
    for i, cell in enumerate(m.cells("F")):
        out.append(friend_static(f"Glow{i}", Map.centre(*cell)))
    for i, cell in enumerate(m.cells("@")):
        out.append({"include": "WindPocket", "name": f"WindPocket{i}", "position": Map.centre(*cell)})
    for i, (centre, size) in enumerate(m.regions("p")):
        out.append(pit(f"Pit{i}", centre, size))
    for i, (centre, size) in enumerate(m.regions("~")):
        out.append(pool(f"Pool{i}", centre, size))
    n = 0
    for symbol in "><^v":
        for centre, size in m.regions(symbol):
            out.append(wind_stream(f"Wind{n}", symbol, centre, size))
            n += 1
    for i, (centre, size) in enumerate(m.regions("Z")):
        out.append(zoom_trigger(f"Zoom{i}", centre, size, stage.zoom.get("width", 16),
                                stage.zoom.get("duration", 5)))
    return out


CREATURES = "edofb"


def stage_objects(stage):
    m = stage.map
    objects = [
        {"name": "Main Camera", "components": [
            {"class": "Camera", "orthographicSize": 3.2, "backgroundColor": [0, 0, 0, 1]},
            # Framed by width: every screen shape shows the same 3.6 units across.
            {"class": "ScaleCamera", "sceneWidth": 3.6},
            {"class": "FollowCamera", "target": "Player", "smoothTime": 0.35}]},
        {"name": "Stage", "components": [
            {"class": "Stage", "transitioner": ref("Cover", "Transitioner"),
             "nextScene": stage.next_scene,
             "badgeCollected": ref("Hud/Badges", "BadgeCollected"),
             "hud": ref("Hud", "Hud"),
             "AdManager": ref("Stage", "AdManager")},
            {"class": "AdManager", "AdMenu": "AdMenu",
             "clapsLeftText": ref("AdMenu/Panel/ClapsLeft", "Text"),
             "PauseMenu": "Hud/PauseMenu"}]},
    ]
    if any(m.cells(s) for s in CREATURES):
        objects.append(navigation(m, stage.rescan or any(m.cells(s) for s in "bc")))
    walls = [{"name": f"Wall{i}", "position": p, "components": [{"class": "BoxCollider2D", "size": s}]}
             for i, (p, s) in enumerate(m.wall_boxes())]
    objects.append({"name": "Level", "children": walls})
    objects.append(exit_object(m, stage.exit_class))
    objects.append({"include": "Player", "position": Map.centre(*m.cell("S"))})
    # A hint is written on the floor at its cell; lines are kept short enough that a hint fits
    # the width of an upright phone's view (about 3.6 units).
    for i, (text, cell) in enumerate(stage.hints):
        objects.append({"name": f"Hint{i}", "position": Map.centre(*cell), "components": [
            {"class": "RichTextLabel", "text": text, "fontSize": 0.2, "color": [0.55, 0.6, 0.68, 1]},
            # Hints give way to the HUD and to each other wherever the camera goes.
            {"class": "WorldLabelFade"}]})
    objects.extend(common_objects(stage))
    for symbol in sorted(stage.marks):
        objects.extend(stage.marks[symbol](m))
    objects.append({"include": "StageUi"})
    return objects


def fmt(v):
    return f"{v:.3f}".rstrip("0").rstrip(".")


def route_lines(stage):
    """The stage's route as walker steps, each walk expanded along the cheapest way."""
    m = stage.map
    at = m.cell("S")
    lines = [f"# {stage.name}: written by tools/stagemap/stagemap.py from its map and route"]
    for step in stage.route:
        kind, args = step[0], step[1:]
        if kind == "walk":
            target, speed = args[0], (args[1] if len(args) > 1 else 1)
            goal = m.cells(target) if isinstance(target, str) else [target]
            path = m.way(at, goal, stage.avoid)
            if path is None:
                sys.exit(f"{stage.name}: no way from {at} to {target}")
            for cell in corners(path):
                x, y = Map.centre(*cell)
                lines.append(f"walk {fmt(x)} {fmt(y)}" + ("" if speed == 1 else f" {fmt(speed)}"))
            at = path[-1]
        elif kind == "wait" and args[0] <= 0:
            continue
        elif kind == "tap":
            x, y = Map.centre(*m.cell(args[0]) if isinstance(args[0], str) else args[0])
            lines.append(f"tap {fmt(x)} {fmt(y)}")
        else:
            lines.append(" ".join([kind] + [a if isinstance(a, str) else fmt(a) for a in args]))
    return lines


def route_length(stage):
    m = stage.map
    path = m.way(m.cell("S"), m.cells("E"), stage.avoid)
    return None if path is None else (len(path) - 1) * CELL


def main():
    sys.path.insert(0, os.path.dirname(__file__))
    from stages import STAGES
    os.makedirs(ROUTES, exist_ok=True)
    for stage in STAGES:
        length = route_length(stage)
        if length is None:
            sys.exit(f"{stage.name}: no way from the start to the exit")
        with open(os.path.join(ROOT, "assets", "scenes", stage.name + ".json"), "w") as f:
            f.write(format_scene(stage_objects(stage)))
        if stage.route:
            with open(os.path.join(ROUTES, stage.name + ".route"), "w") as f:
                f.write("\n".join(route_lines(stage)) + "\n")
        print(f"{stage.name}: {len(stage.map.wall_boxes())} wall boxes, shortest walk {length:.1f} units")


if __name__ == "__main__":
    main()
