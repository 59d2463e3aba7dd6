"""The game's stages: each map, what its own letters place, its hints and a good player's route.

Read with stagemap.py, which explains the shared symbols. Each stage teaches one thing and then
uses it with what came before.
"""
from stagemap import Map, Stage, child, component, piece, ref


def saws(symbol, speed, offset=0.0):
    """A saw for each group of `symbol` cells: it sweeps the group's long side, from one end to
    the other, so a saw in an alcove beside a corridor leaves the corridor open half the time."""
    def place(m):
        out = []
        for i, (centre, size) in enumerate(m.regions(symbol)):
            along_x = size[0] > size[1]
            reach = round(((size[0] if along_x else size[1]) - 0.6) / 2, 3)
            o = piece("Saw")
            o["name"], o["position"] = f"Saw{symbol}{i}", centre
            swing = component(child(o, "Blade"), "Oscillate")
            swing["movement"] = [reach, 0, 0] if along_x else [0, reach, 0]
            swing["speed"], swing["timeOffset"] = speed, offset
            out.append(o)
        return out
    return place


def gates(gate_symbol, switch_symbol, inverted=""):
    """The gates of `gate_symbol` (and the open-standing gates of `inverted`), all worked by the
    switch at `switch_symbol`."""
    def place(m):
        out, targets = [], []
        for symbol, shut in ((gate_symbol, True), (inverted, False)):
            if not symbol:
                continue
            for i, (centre, size) in enumerate(m.regions(symbol)):
                o = piece("Gate")
                name = f"Gate{symbol}{i}"
                o["name"], o["position"] = name, centre
                component(o, "BoxCollider2D")["size"] = size
                component(o, "SpriteRenderer")["size"] = size
                component(o, "Gate")["shut"] = shut
                # A gate is laid out in its rest state: an open-standing one neither blocks
                # nor shows until its switch shuts it.
                component(o, "BoxCollider2D")["enabled"] = shut
                component(o, "SpriteRenderer")["enabled"] = shut
                o["children"] = [c for c in o["children"] if c["name"] != "Switch"]
                out.append(o)
                targets.append(ref(name, "Gate"))
        switch = child(piece("Gate"), "Switch")
        switch["name"], (switch["position"], size) = f"Switch{switch_symbol}", m.box_of(switch_symbol)
        component(switch, "BoxCollider2D")["size"] = size
        component(switch, "SpriteRenderer")["size"] = [round(v - 0.05, 3) for v in size]
        name = switch["name"]
        s = component(switch, "Switch")
        s["sound"], s["Openables"] = ref(name, "AudioSource"), targets
        out.append(switch)
        return out
    return place


def drips(symbol, interval, offset):
    """Water that drips now and then: a drop's splash lights the pool around it."""
    def place(m):
        return [{"name": f"Drips{i}", "position": Map.centre(*cell), "components": [
            {"class": "AudioSource", "clip": "drips", "volume": 0.5},
            {"class": "ParticleSystem", "duration": 0.1, "looping": False, "playOnAwake": False,
             "startLifetime": 1.4, "startSpeed": 0.9, "startSize": 0.05,
             "startColor": [[0.5, 0.75, 1, 0.9], [0.8, 0.9, 1, 1]], "maxParticles": 48,
             "simulationSpace": "World", "rateOverTime": 0, "bursts": [{"time": 0, "count": 16}],
             "shape": {"type": "Circle", "radius": 0.1, "radiusThickness": 1},
             "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]], "lightRadius": 0.45},
            {"class": "LoopAmbience", "interval": interval, "offset": offset + i}]}
            for i, cell in enumerate(m.cells(symbol))]
    return place


def fireflies(symbol, reach):
    """Motes that spark here and there: enough to feel the size of a hall, not to see by."""
    def place(m):
        return [{"name": f"Fireflies{i}", "position": Map.centre(*cell), "components": [
            {"class": "ParticleSystem", "playOnAwake": False, "startLifetime": 2.5, "startSpeed": 0.05,
             "startSize": 0.04, "startColor": [[0.9, 0.85, 0.5, 0.8], [1, 1, 0.7, 1]],
             "maxParticles": 40, "simulationSpace": "World", "rateOverTime": 0,
             "shape": {"enabled": False},
             "colorOverLifetime": [[0, [1, 1, 1, 0]], [0.5, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]],
             "lightRadius": 0.3},
            {"class": "RandomEmit", "interval": 0.6, "range": reach, "count": 2}]}
            for i, cell in enumerate(m.cells(symbol))]
    return place


def wind_pocket(symbol, angle, on, off, strength):
    def place(m):
        out = []
        for i, cell in enumerate(m.cells(symbol)):
            o = piece("WindPocket")
            o["name"], o["position"] = f"WindPocket{i}", Map.centre(*cell)
            component(o, "AreaEffector2D")["forceAngle"] = angle
            component(o, "AreaEffector2D")["forceMagnitude"] = strength
            shape = component(o, "ParticleSystem")["shape"]
            back = {0: [-0.9, 0], 90: [0, -0.9], 180: [0.9, 0], 270: [0, 0.9]}[angle]
            shape["position"], shape["rotation"] = back, angle
            pocket = component(o, "IntermittantWindPocket")
            pocket["onDuration"], pocket["offDuration"] = on, off
            out.append(o)
        return out
    return place


def rockfall(alcove, trigger):
    """A boulder waiting in the alcove of `alcove` cells, a unit above the way; walking through
    the `trigger` cells rolls it down into the way behind the walker."""
    def place(m):
        centre, _ = m.box_of(alcove)
        t_centre, t_size = m.box_of(trigger)
        name = f"Rockfall{alcove}"
        return [
            {"name": name, "position": centre, "components": [
                {"class": "Animator", "controller": "Rockfall", "enabled": False}], "children": [
                {"include": "Boulder", "position": [0, 0]}]},
            {"name": f"Tripwire{alcove}", "position": t_centre, "components": [
                {"class": "BoxCollider2D", "size": t_size, "isTrigger": True},
                {"class": "EnableAnimationOnTriggerEnter", "animator": ref(name, "Animator"),
                 "delay": 0.1}]}]
    return place


def glow_trail(symbol, friends):
    """Stepping on the `symbol` cells makes the glowing friends of `friends` shine for a while."""
    def place(m):
        out = []
        for i, (centre, size) in enumerate(m.regions(symbol)):
            out.append({"name": f"GlowTrigger{i}", "position": centre, "components": [
                {"class": "BoxCollider2D", "size": size, "isTrigger": True},
                {"class": "InvokeOnCollision", "layermask": [8], "m_onTriggerEnter": [
                    {"target": f"Glow{j}", "component": "FriendStatic", "operation": "SetTarget"}
                    for j in friends]}]})
        return out
    return place


def flash_hint(symbol, text, at):
    """A hint at cell `at` that shows when the walker crosses the `symbol` cells and is gone a
    few seconds later: news of something that just happened, put where the walker is going."""
    def place(m):
        centre, size = m.box_of(symbol)
        return [
            {"name": "FlashHint", "position": Map.centre(*at), "active": False, "components": [
                {"class": "RichTextLabel", "text": text, "fontSize": 0.2, "color": [0.75, 0.8, 0.9, 1]},
                {"class": "WorldLabelFade"},
                {"class": "DisableAfterEnable", "delay": 6}]},
            {"name": "FlashHintTrigger", "position": centre, "components": [
                {"class": "BoxCollider2D", "size": size, "isTrigger": True},
                {"class": "InvokeOnCollision", "layermask": [8], "m_onTriggerEnter": [
                    {"target": "FlashHint", "component": "SceneObject", "operation": "SetActive",
                     "argument": True}]}]}]
    return place


def all_of(*placers):
    return lambda m: [o for p in placers for o in p(m)]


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

# The first enemy. It sleeps in the hall that the way crosses; walking slowly along the far
# wall keeps every echo quiet, and a loud step or clap brings it running.
STAGE3 = """
##############################
#.......###############..EE###
#.......###############..EE###
#...S...###############..#####
#.......###############..#####
#####..################..#####
#####..################..#####
#####..################..#####
#####..################..#####
#####......................###
#####......................###
#####......................###
#####......................###
#####..........e...........###
#####......................###
#####......................###
#######..#####################
#######..#####################
#######.*#####################
##############################
"""

# Water and saws: the pool slows every step and makes it splash; two saws sweep out of their
# alcoves across the corridor; then a room of pits to thread.
STAGE4 = """
####################################
#.......############################
#...S...############################
#.......############################
###..###############################
###..###############################
#..............#####################
#..............#####################
#~~~~~~~~~~~~~~#####xx#####yy#######
#~~~~~~~a~~~~~~#####xx#####yy#######
#~~~~~~~~~~~~~~#####xx#####yy#######
#~~~~~~~~~~~~~~#####xx#####yy#######
#...................xx.....yy......#
#...................xx.....yy......#
#############################......#
#############################.pp...#
#############################.pp...#
#############################....pp#
#############################....pp#
#############################.pp...#
#############################.pp..*#
#############################......#
#############################..EE..#
####################################
"""

# The nest: an egg sleeps in the room that holds the switch to the gate on the way out. Its heart
# quickens with every echo that reaches it. A second switch in the corridor shuts the door
# behind, in case the egg has hatched.
STAGE5 = """
################################
#......#########################
#..S...#########################
#......#########################
##....##########################
##....##########################
#.........*.####################
#...........####################
#...........##############.......#
#.....o.....h.....t.....g........#
#...........h.....t.....g...E....#
#...........##############..E....#
#...........##############..E....#
#........f.s##############.......#
##################################
"""

# Wind and chains, and a friend to bring home: a stream carries the walker to the friend, a
# hall of swinging chains lies on the way back, and a pocket of wind gusts over the pits by the
# exit. The exit stands in the middle of the last room, so the friend can reach it first.
STAGE6 = """
##################################
#......###########################
#..S...###########################
#......###########################
###..#############################
###..#############################
###>>>>>>>>>>>>>>>>>.....#########
###>>>>>>>>>>>>>>>>>..f..#########
####################.....#########
####################..############
####################..############
####....c.....c....c..############
####..................############
####..................############
####..................############
####..############################
####..############################
####.......@.......###############
####...............###############
####...............###############
####pppppppppp.....###############
################...........#######
################.....E.....#######
################.....E.....#######
################.....E.....#######
################.....E.....#######
################...........#######
################...........#######
##################################
"""

# The chase: something is already running after the walker. A boulder rolls down behind the
# walker twice; then a wide cave, seen whole from afar, where two more sleep before the exit.
STAGE7 = """
################################################
#..............#################################
#....d.......S.#################################
#..............#################################
#############..######RR##############QQ#########
#############..######RR##############QQ#########
#############..........T...............U....####
#############..........T...............U....####
###########################################..###
###########################################..###
###########################################..###
#################....ZZZZZZZZZZZZZZZZZZZZZZZZ.###
#################............................###
#################............e...............###
#################............................###
#################..........pp................###
#################..........pp........e.......###
#################............................###
#################......EE....................###
#################......EE....................###
#################............................###
################################################
"""

# The ending: glowing friends light the way in, a last friend waits, and the hall of the exit
# holds two sleepers and an egg. A clap at the exit calls them all into the light.
STAGE8 = """
##########################################
#.......##################################
#...S...##################################
#.......##################################
###..#####################################
###..#####################################
###LL....F.....F.....F..##################
###......................#################
####################.....#################
#################...........######..*#####
#################.....f..............#####
#################...........######..######
####################..####################
####################..####################
#############.......................######
#############..........E......o.....######
#############.......r..E..........e.######
#############..........E............######
#############..........E........e...######
#############.......................######
#############.......................######
##########################################
"""


STAGES = [
    Stage("Stage1", STAGE1, "Stage2",
          hints=[("W A S D or tilt to walk", (7, 14)), ("hold, then let go: clap", (8, 6)),
                 ("walk slowly\n(1-4, or a gentle tilt)\nand you are quiet", (14, 1.5))],
          route=[("walk", (7, 2)), ("walk", "E")]),
    Stage("Stage2", STAGE2, "Stage3",
          hints=[("a long hold claps louder", (14, 16))],
          route=[("walk", (6, 5)), ("tap", "*"), ("walk", "E")]),
    Stage("Stage3", STAGE3, "Stage4",
          hints=[("something lives here.\nit hunts by ear", (4, 1)),
                 ("loud claps cost one now;\na short tap is free", (4, 3.6)),
                 ("walk slowly past it:\nquiet steps go unheard", (10, 10.5)),
                 ("it runs to where\nit heard you", (20, 14.3))],
          route=[("walk", (5, 9)), ("walk", (7, 15), 0.4), ("walk", (7, 17), 0.4), ("tap", "*"),
                 ("walk", (5, 9), 0.4), ("walk", (24, 9), 0.4), ("walk", "E")],
          avoid="e"),
    Stage("Stage4", STAGE4, "Stage5",
          hints=[("water slows you,\nand every step splashes", (7, 6.5)),
                 ("saws sweep the dark:\nlisten, then run", (15.5, 12.5)),
                 ("mind the pits", (32, 13))],
          marks={"x": saws("x", 0.4), "y": saws("y", 0.4, 0.6), "a": drips("a", 6, 1)},
          route=[("walk", (3, 7)), ("walk", (3, 12)), ("walk", (17, 12)),
                 ("wait", 1.9), ("walk", (24, 12)),
                 ("wait", 1.05), ("walk", (31, 12)),
                 ("walk", (34, 21)), ("tap", "*"), ("walk", "E")],
          avoid="p"),
    Stage("Stage5", STAGE5, "Stage6",
          hints=[("an egg: every echo\nthat finds it wakes it", (5.5, 7.2)),
                 ("a switch opens the way", (7.5, 12.3)),
                 ("this one shuts\nthe door behind you:\nwait for your friend", (15, 9.3))],
          marks={"g": gates("g", "s"), "h": gates("", "t", inverted="h")}, rescan=True,
          route=[("walk", (3, 6)), ("walk", (9, 6), 0.4), ("tap", "*"), ("walk", (10, 10), 0.4),
                 ("walk", "s", 0.4), ("wait", 3), ("walk", (10, 10), 0.4), ("walk", (13, 9), 0.4),
                 ("walk", (16, 9), 0.4), ("wait", 4), ("walk", "t", 0.4), ("walk", (26, 9), 0.7),
                 ("walk", (29, 9)), ("walk", (29, 12)), ("wait", 4), ("walk", "E", 0.4)],
          avoid="o"),
    Stage("Stage6", STAGE6, "Stage7",
          hints=[("the wind carries you", (9, 6.5)),
                 ("a lost friend:\ntouch it, and it follows", (22, 6.2)),
                 ("chains swing in the dark", (11, 12.5)),
                 ("gusts come and go:\nwait for a lull", (10, 17.6)),
                 ("let your friend reach\nthe light first", (18.5, 25.3))],
          marks={"@": wind_pocket("@", 270, 1.5, 3.0, 5)},
          route=[("walk", (20, 7)), ("walk", "f", 0.8), ("walk", (21, 11), 0.8),
                 ("walk", (5, 12), 0.8), ("walk", (5, 17), 0.8), ("wait", 3.2), ("walk", (17, 17), 0.8),
                 ("walk", (17, 21), 0.8), ("walk", (20, 26)), ("walk", (22, 26)), ("walk", (22, 23)),
                 ("wait", 4), ("walk", "E", 0.6)],
          avoid="p"),
    Stage("Stage7", STAGE7, "Stage8",
          hints=[("it heard you come in:\nrun!", (9, 1.5)),
                 ("it tires of the chase;\nthen it only listens", (36, 6.5))],
          marks={"R": rockfall("R", "T"), "Q": rockfall("Q", "U"),
                 "T": flash_hint("T", "a boulder fell\nbehind you", (28, 6.5))}, rescan=True,
          route=[("walk", (13, 6)), ("walk", (43, 7)), ("walk", (43, 12)), ("walk", (43, 19), 0.4),
                 ("walk", "E", 0.4)],
          avoid="pe", zoom={"width": 12, "duration": 3}),
    Stage("Stage8", STAGE8, "Credits",
          hints=[("the last of the dark", (4, 1)),
                 ("bring them home", (12, 7)),
                 ("at the light, clap:\nlet them come to it", (27, 20))],
          marks={"r": fireflies("r", 3), "L": glow_trail("L", [0, 1, 2])},
          route=[("walk", (9, 7)), ("walk", (20, 9)), ("walk", "f", 0.8), ("walk", (35, 10), 0.8),
                 ("tap", "*"), ("walk", (21, 10), 0.8), ("walk", (21, 13), 0.7),
                 ("walk", (24, 14), 0.7), ("walk", (24, 19), 0.7), ("walk", (22, 19), 0.7),
                 ("walk", (22, 16), 0.7), ("wait", 4), ("clap", 2), ("walk", "E", 0.4)],
          avoid="peo", exit_class="EndingExit"),
]
