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
                o["children"] = [c for c in o["children"] if c["name"] != "Switch"]
                out.append(o)
                targets.append(ref(name, "Gate"))
        switch = child(piece("Gate"), "Switch")
        switch["name"], switch["position"] = f"Switch{switch_symbol}", m.box_of(switch_symbol)[0]
        name = switch["name"]
        component(switch, "AudioSource")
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


def wind_pocket(symbol, angle, on, off):
    def place(m):
        out = []
        for i, cell in enumerate(m.cells(symbol)):
            o = piece("WindPocket")
            o["name"], o["position"] = f"WindPocket{i}", Map.centre(*cell)
            component(o, "AreaEffector2D")["forceAngle"] = angle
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


def flash_hint(symbol, text):
    """A hint that shows while the walker crosses the `symbol` cells and fades a while after."""
    def place(m):
        centre, size = m.box_of(symbol)
        return [
            {"name": "FlashHint", "position": centre, "active": False, "components": [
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
#...........####################
#.....o.....h.....t.....g....EE#
#...........h.....t.....g....EE#
#...........####################
#...........####################
#..........s####################
################################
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
####..........c.......############
####..................############
####..c.......c.......############
####..................############
####..############################
####..############################
####.......@.......###############
####...............###############
####ppppppppppppp..###############
####ppppppppppppp..###############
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
#.d..........S.#################################
#..............#################################
#############..######RR##############QQ#########
#############..######RR##############QQ#########
#############..........T...............U....####
#############..........T...............U....####
###########################################..###
###########################################..###
###########################################..###
#################ZZZZZZZZZZZZZZZZZZZZZZZZZZZZ.###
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
#############...e......E......o.....######
#############.......r..E............######
#############..........E............######
#############..........E........e...######
#############.......................######
#############.......................######
##########################################
"""


STAGES = [
    Stage("Stage1", STAGE1, "Stage2",
          hints=[("W A S D or tilt to walk", (7, 14)), ("hold, then let go: clap", (8, 6)),
                 ("walk slowly\n(1-4, or a gentle tilt)\nand you are quiet", (14, 0))],
          route=[("walk", (7, 2)), ("walk", "E")]),
    Stage("Stage2", STAGE2, "Stage3",
          hints=[("a long hold claps louder", (14, 16))],
          route=[("walk", (6, 5)), ("tap", "*"), ("walk", "E")]),
    Stage("Stage3", STAGE3, "Stage4",
          hints=[("something lives here.\nit hunts by ear", (4, 0)),
                 ("loud claps cost one now;\na short tap is free", (4, 4)),
                 ("walk slowly past it:\nquiet steps go unheard", (9, 8)),
                 ("it runs to where\nit heard you", (16, 16))],
          route=[("walk", (5, 9)), ("walk", (7, 15), 0.4), ("walk", (7, 17), 0.4), ("tap", "*"),
                 ("walk", (5, 9), 0.4), ("walk", (24, 9), 0.4), ("walk", "E")],
          avoid="e"),
    Stage("Stage4", STAGE4, "Stage5",
          hints=[("water slows you,\nand every step splashes", (7, 5)),
                 ("saws sweep the dark:\nlisten, then run", (17, 11)),
                 ("mind the pits", (32, 13))],
          marks={"x": saws("x", 0.4), "y": saws("y", 0.4, 0.6), "a": drips("a", 6, 1)},
          route=[("walk", (3, 7)), ("walk", (3, 12)), ("walk", (17, 12)), ("wait", 0.5),
                 ("walk", (24, 12)), ("walk", (31, 12)), ("walk", (34, 21)), ("tap", "*"),
                 ("walk", "E")],
          avoid="p"),
    Stage("Stage5", STAGE5, "Stage6",
          hints=[("an egg: every echo\nthat finds it wakes it", (3, 4)),
                 ("a switch opens the way", (16, 8)),
                 ("this one shuts\nthe door behind you", (18, 11))],
          marks={"g": gates("g", "s"), "h": gates("", "t", inverted="h")}, rescan=True,
          route=[("walk", (3, 6)), ("walk", (9, 6), 0.4), ("tap", "*"), ("walk", (10, 10), 0.4),
                 ("walk", "s", 0.4), ("walk", (10, 10), 0.4), ("walk", (13, 9), 0.4),
                 ("walk", "t"), ("walk", "E")]),
    Stage("Stage6", STAGE6, "Stage7",
          hints=[("the wind carries you", (8, 5)),
                 ("a lost friend:\ntouch it, and it follows", (22, 5)),
                 ("chains swing in the dark", (10, 10)),
                 ("let your friend reach\nthe light first", (21, 20))],
          marks={"@": wind_pocket("@", 270, 1.5, 2.0)},
          route=[("walk", (20, 7)), ("walk", "f", 0.8), ("walk", (21, 11), 0.8),
                 ("walk", (5, 12), 0.8), ("walk", (5, 17), 0.8), ("wait", 1), ("walk", (17, 17), 0.8),
                 ("walk", (17, 21), 0.8), ("walk", (24, 24), 0.8), ("wait", 3), ("walk", "E", 0.6)],
          avoid="p"),
    Stage("Stage7", STAGE7, "Stage8",
          hints=[("run!", (12, 1)),
                 ("it tires of the chase;\nthen it only listens", (28, 5))],
          marks={"R": rockfall("R", "T"), "Q": rockfall("Q", "U")}, rescan=True,
          route=[("walk", (13, 6)), ("walk", (43, 7)), ("walk", (43, 12)), ("walk", (43, 19), 0.4),
                 ("walk", "E", 0.4)],
          avoid="pe", zoom={"width": 15, "duration": 3}),
    Stage("Stage8", STAGE8, "Credits",
          hints=[("the last of the dark", (4, 0)),
                 ("bring them home", (12, 7)),
                 ("at the light, clap:\nlet them come to it", (24, 13))],
          marks={"r": fireflies("r", 3), "L": glow_trail("L", [0, 1, 2])},
          route=[("walk", (9, 7)), ("walk", (20, 9)), ("walk", "f", 0.8), ("walk", (35, 10), 0.8),
                 ("tap", "*"), ("walk", (21, 10), 0.8), ("walk", (21, 13), 0.8),
                 ("walk", (21, 17), 0.4), ("wait", 3), ("walk", (26, 18), 0.4), ("walk", "E", 0.4)],
          avoid="peo", exit_class="EndingExit"),
]
