#!/usr/bin/env python3
"""Writes the road traffic from the small recipes in content/traffic/:

  cars.json      the civilian cars: {"cars": [{"name", "model": "saloon" | "van" | "truck", "paint",
                 "cargo"}, ...]}; each becomes templates/<name>.json, a low-poly car with rolling
                 wheels, lamps lit at night, damage smoke and its driver (AiCar).
  <Name>.json    a crossing: templates/Traffic<Name>.json, the RoadMgr a scene places where its two
                 roads cross (see crossing() for the fields).

and scenes/traffic.json, a small scene of the village crossing to watch the traffic in.

The build runs it: python3 tools/traffic_content.py CONTENT_DIR OUTPUT_DIR
"""
import json
import math
import os
import sys

# Layers (declared in src/player/Layers.h) and what a car's obstacle ray sees: the player,
# soldiers' hit boxes, and damageable things (other cars, barrels, the crossing's barriers).
PLAYER, ENEMY, DAMAGEABLE = 9, 11, 13
RAY_MASK = (1 << PLAYER) | (1 << ENEMY) | (1 << DAMAGEABLE)
METAL, WOOD = 5, 7
# Every car's ray starts at this height, so that one barrier height stops them all.
HEAD_Y = 0.9

OUT = None


def fail(where, message):
    sys.exit("traffic_content: %s: %s" % (where, message))


def write(relative, data):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")
    os.replace(tmp, path)


def r3(v):
    return round(float(v), 3)


def vec(v):
    return [r3(x) for x in v]


def mesh(size, colour, primitive="Box", **extra):
    m = {"type": "MeshRenderer", "primitive": primitive, "size": vec(size), "color": colour}
    m.update(extra)
    return m


def part(name, position, size, colour, rotation=None, **extra):
    o = {"name": name, "position": vec(position), "components": [mesh(size, colour, **extra)]}
    if rotation:
        o["rotation"] = vec(rotation)
    return o


# ---------------------------------------------------------------------------------------------
# Cars: +z is the front, the origin on the ground under the middle.

GLASS = "#26303a"
TYRE = "#1c1c1c"
HUB = "#b8bcc0"
TRIM = "#2b2b2d"
LAMP_OFF = "#d8d6c4"
TAIL_OFF = "#6a1812"
LAMP_ON = "#fff4c8"
TAIL_ON = "#ff2a14"


def wheel(name, x, z, radius, width):
    """A wheel turning about its own x axis: the tyre and a hub bar that shows it roll."""
    return {"name": name, "position": vec([x, radius, z]), "children": [
        part("Tyre", [0, 0, 0], [radius * 2, width, radius * 2], TYRE, rotation=[0, 0, 90], primitive="Cylinder"),
        part("Hub", [math.copysign(width / 2 + 0.01, x), 0, 0], [0.04, radius * 1.3, radius * 0.32], HUB)]}


def lamps(length, width, lamp_y, tail_y):
    """Lit at night: head lamps and tail lamps."""
    front, back = length / 2, -length / 2
    x = width / 2 - 0.3
    lit = [part("HeadL", [-x, lamp_y, front + 0.03], [0.34, 0.16, 0.04], LAMP_ON, emission=1),
           part("HeadR", [x, lamp_y, front + 0.03], [0.34, 0.16, 0.04], LAMP_ON, emission=1),
           part("TailL", [-x, tail_y, back - 0.03], [0.3, 0.14, 0.04], TAIL_ON, emission=1),
           part("TailR", [x, tail_y, back - 0.03], [0.3, 0.14, 0.04], TAIL_ON, emission=1)]
    return {"name": "Lights", "active": False, "children": lit}


def lamp_housings(length, width, lamp_y, tail_y):
    front, back = length / 2, -length / 2
    x = width / 2 - 0.3
    return [part("LampL", [-x, lamp_y, front], [0.36, 0.18, 0.04], LAMP_OFF),
            part("LampR", [x, lamp_y, front], [0.36, 0.18, 0.04], LAMP_OFF),
            part("TailLampL", [-x, tail_y, back], [0.32, 0.16, 0.04], TAIL_OFF),
            part("TailLampR", [x, tail_y, back], [0.32, 0.16, 0.04], TAIL_OFF)]


def saloon(paint, _cargo):
    L, W = 4.4, 1.8
    body = [part("Body", [0, 0.65, 0], [W, 0.6, L], paint),
            part("Cabin", [0, 1.2, -0.25], [W - 0.16, 0.5, 2.2], GLASS),
            part("Roof", [0, 1.48, -0.3], [W - 0.2, 0.08, 1.9], paint),
            part("Pillar", [0, 1.2, -0.3], [W - 0.12, 0.5, 0.22], paint),
            part("BumperF", [0, 0.45, L / 2 + 0.04], [W + 0.04, 0.2, 0.14], TRIM),
            part("BumperB", [0, 0.45, -L / 2 - 0.04], [W + 0.04, 0.2, 0.14], TRIM),
            part("Grille", [0, 0.72, L / 2 + 0.01], [0.7, 0.18, 0.03], TRIM)]
    body += lamp_housings(L, W, 0.78, 0.8)
    return {"length": L, "width": W, "height": 1.55, "radius": 0.34, "wheelbase": [1.35, -1.35], "track": 0.82,
            "body": body, "smoke": [0, 1.0, 1.4], "lamp_y": 0.78,
            "tail_y": 0.8, "agent_radius": 1.3}


def van(paint, _cargo):
    L, W = 4.9, 1.95
    body = [part("Body", [0, 1.3, -0.55], [W, 1.8, 3.8], paint),
            part("Hood", [0, 0.8, 1.85], [W, 0.8, 1.2], paint),
            part("Windscreen", [0, 1.65, 1.27], [W - 0.2, 0.6, 0.06], GLASS),
            part("SideWindows", [0, 1.65, 0.7], [W + 0.02, 0.5, 1.0], GLASS),
            part("BackWindows", [0, 1.65, -2.46], [W - 0.4, 0.5, 0.04], GLASS),
            part("Stripe", [0, 1.05, -0.55], [W + 0.02, 0.12, 3.8], TRIM),
            part("BumperF", [0, 0.45, L / 2 + 0.04], [W + 0.04, 0.22, 0.14], TRIM),
            part("BumperB", [0, 0.45, -L / 2 - 0.04], [W + 0.04, 0.22, 0.14], TRIM)]
    body += lamp_housings(L, W, 0.9, 0.9)
    return {"length": L, "width": W, "height": 2.2, "radius": 0.37, "wheelbase": [1.6, -1.6], "track": 0.88,
            "body": body, "smoke": [0, 1.3, 1.9], "lamp_y": 0.9,
            "tail_y": 0.9, "agent_radius": 1.4}


def truck(paint, cargo):
    L, W = 7.0, 2.2
    body = [part("Cab", [0, 1.55, 2.65], [W, 1.9, 1.7], paint),
            part("Windscreen", [0, 2.0, 3.51], [W - 0.3, 0.7, 0.04], GLASS),
            part("CabWindows", [0, 2.0, 2.9], [W + 0.02, 0.6, 0.9], GLASS),
            part("Chassis", [0, 0.6, -0.2], [W - 0.4, 0.3, 6.6], TRIM),
            part("Bed", [0, 0.85, -1.1], [W, 0.2, 4.8], "#4a3c2c"),
            part("Cargo", [0, 1.95, -1.1], [W - 0.1, 2.0, 4.7], cargo or "#7a7560"),
            part("BumperF", [0, 0.55, L / 2 + 0.04], [W + 0.04, 0.25, 0.16], TRIM)]
    body += lamp_housings(L, W, 0.95, 0.95)
    return {"length": L, "width": W, "height": 3.0, "radius": 0.5, "wheelbase": [2.6, -1.6, -2.75],
            "track": 0.92, "body": body, "smoke": [0, 2.6, 2.6],
            "lamp_y": 0.95, "tail_y": 0.95, "agent_radius": 1.8}


MODELS = {"saloon": saloon, "van": van, "truck": truck}


def smoke():
    return {"name": "Smoke", "active": False, "rotation": [-90, 0, 0], "components": [{
        "type": "ParticleSystem", "rateOverTime": 16, "startLifetime": [1.6, 2.6], "startSpeed": [1.0, 1.8],
        "startSize": [0.6, 1.1], "startRotation": [0, 360], "angularVelocity": [-40, 40],
        "startColor": [0.22, 0.21, 0.2, 0.75], "shapeRadius": 0.35, "coneAngle": 14, "texture": "Smoke",
        "sizeOverLifetime": [[0, 0.6], [1, 2.8]], "colorOverLifetime": {"alphaKeys": [[0, 0], [0.15, 1], [1, 0]]}}]}


def car(spec, where):
    name = spec.get("name")
    if not name:
        fail(where, "a car needs a name")
    if spec.get("model") not in MODELS:
        fail(where, "%s: model: one of %s" % (name, ", ".join(MODELS)))
    m = MODELS[spec["model"]](spec.get("paint", "#888888"), spec.get("cargo"))
    L, W = m["length"], m["width"]
    wheels = []
    for i, z in enumerate(m["wheelbase"]):
        for side, x in (("L", -W / 2 * m["track"]), ("R", W / 2 * m["track"])):
            wheels.append(wheel("Wheel%d%s" % (i, side), x, z, m["radius"], 0.26))
    # The body reaches down past the car's origin: a blast's line to the car starts there, and a
    # line that starts inside the body does not meet it.
    top = m["height"]
    center, size = [0, (top - 0.1) / 2, 0], [W, top + 0.1, L]
    return {
        "name": name, "active": False, "layer": "Damageable",
        "components": [
            {"type": "NavMeshAgent", "speed": 15, "angularSpeed": 160, "acceleration": 30, "stoppingDistance": 1.5,
             "radius": m["agent_radius"], "height": m["height"]},
            {"type": "Rigidbody", "mass": 1200, "isKinematic": True, "useGravity": False},
            {"type": "BoxCollider", "center": vec(center), "size": vec(size)},
            {"type": "Surface", "surface": [{"surface": METAL}]},
            {"type": "AiCar", "Hp": 500, "speed": 15, "layerMask": RAY_MASK, "nav": name,
             "head": name + "/Head", "effect": name + "/Smoke"},
            {"type": "CarWheels", "radius": m["radius"], "wheels": [name + "/" + w["name"] for w in wheels]},
            {"type": "CarLights", "lamps": [name + "/Lights"]}],
        "children": [{"name": "Model", "children": m["body"]}] + wheels + [
            {"name": "Head", "position": vec([0, HEAD_Y, L / 2 + 0.25])},
            dict(smoke(), position=vec(m["smoke"])),
            lamps(L, W, m["lamp_y"], m["tail_y"])]}


# ---------------------------------------------------------------------------------------------
# A crossing. Its recipe:
#   "arms": {"north", "east", "south", "west"}  road from the centre to where cars enter and leave
#   "lane": the distance of a lane's middle from the road's middle (traffic keeps right)
#   "stop": how far from the centre the barriers stand; "exit": the way point past the crossing
#     where a holding car waits
#   "maxNum", "switchPeriod": the most cars at once and the seconds between switches
#   "roadids": the roads cars are let onto (repeats weigh a road), "cars": car names
# Roads 0 and 1 run north and south (the Z group), 2 and 3 east and west (the X group); 4 to 7
# come the same ways and turn right at the crossing, slower and never held.

# Each way: the direction it drives, its right hand, the arm it comes from and the arm it leaves by.
WAYS = {"north": ((0, 1), (1, 0), "south", "north"), "south": ((0, -1), (-1, 0), "north", "south"),
        "east": ((1, 0), (0, -1), "west", "east"), "west": ((-1, 0), (0, 1), "east", "west")}
RIGHT_OF = {"north": "east", "east": "south", "south": "west", "west": "north"}
ROADS = [("north", False), ("south", False), ("east", False), ("west", False),
         ("north", True), ("south", True), ("east", True), ("west", True)]
# A car aims at the next way point once within 5 units of the one it drives to, so the point
# that starts a right turn stands 5 units past where the car should turn.
TURN_AHEAD = 2.25
TURN_OUT = 20


def at(way, r, f):
    (fx, fz), (rx, rz), _, _ = WAYS[way]
    return [r * rx + f * fx, r * rz + f * fz]


def road_points(way, turns, arms, lane, exit_):
    _, _, arm_in, arm_out = WAYS[way]
    points = [at(way, lane, -arms[arm_in])]
    if not turns:
        return points + [at(way, lane, exit_), at(way, lane, arms[arm_out])]
    out_way = RIGHT_OF[way]
    return points + [at(way, lane, TURN_AHEAD), at(out_way, lane, TURN_OUT),
                     at(out_way, lane, arms[WAYS[out_way][3]])]


def yaw(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def road(root, k, way, turns, recipe):
    points = road_points(way, turns, recipe["arms"], recipe["lane"], recipe["exit"])
    name = "Road%d" % k
    children = []
    for i, p in enumerate(points):
        facing = yaw(p, points[i + 1]) if i + 1 < len(points) else yaw(points[i - 1], p)
        children.append({"name": "P%d" % i, "position": vec([p[0], 0, p[1]]), "rotation": [0, r3(facing), 0]})
    return {"name": name, "components": [
        {"type": "AiCarPath", "waypoints": ["%s/%s/P%d" % (root, name, i) for i in range(len(points))]}],
        "children": children}


def barrier(name, center, across):
    """A striped barrier across a lane, standing at the height of the cars' obstacle rays."""
    sx, sz = (3.3, 0.2) if across == "x" else (0.2, 3.3)
    planks = []
    for k, y in enumerate((0.55, 1.15)):
        for s in range(6):
            off = -1.375 + s * 0.55
            pos = [off, y, 0] if across == "x" else [0, y, off]
            size = [0.55, 0.22, 0.08] if across == "x" else [0.08, 0.22, 0.55]
            planks.append(part("Plank%d%d" % (k, s), pos, size, "#c8322a" if (s + k) % 2 else "#f0ede6"))
    for s, off in (("L", -1.6), ("R", 1.6)):
        pos = [off, 0.65, 0] if across == "x" else [0, 0.65, off]
        planks.append(part("Post" + s, pos, [0.12, 1.3, 0.12], "#5a5a5a"))
    return {"name": name, "position": vec([center[0], 0, center[1]]), "layer": "Damageable",
            "components": [{"type": "BoxCollider", "center": [0, 0.85, 0], "size": [sx, 1.0, sz]},
                           {"type": "Surface", "surface": [{"surface": WOOD}]}],
            "children": planks}


def signal_place(way, recipe):
    """Where the signal for traffic coming along a way stands: at its right kerb, by the stop line."""
    return at(way, recipe["lane"] * 2 + 0.9, -recipe["stop"])


def signal(way, recipe):
    x, z = signal_place(way, recipe)
    facing = yaw([0, 0], at(way, 0, -1))  # toward the traffic it stops
    return {"name": "Signal" + way.capitalize(), "position": vec([x, 0, z]), "rotation": [0, r3(facing), 0],
            "children": [part("Pole", [0, 1.6, 0], [0.14, 3.2, 0.14], "#3c3f42"),
                         part("Housing", [0, 3.3, 0], [0.42, 0.95, 0.3], "#1d1f21"),
                         part("RedOff", [0, 3.55, 0.16], [0.24, 0.24, 0.04], "#4a1410", primitive="Sphere"),
                         part("GreenOff", [0, 3.05, 0.16], [0.24, 0.24, 0.04], "#10361a", primitive="Sphere")]}


def signal_lamp(way, recipe, red):
    x, z = signal_place(way, recipe)
    facing = yaw([0, 0], at(way, 0, -1))
    return {"name": ("Red" if red else "Green") + way.capitalize(), "position": vec([x, 0, z]),
            "rotation": [0, r3(facing), 0],
            "children": [part("Lamp", [0, 3.55 if red else 3.05, 0.18], [0.26, 0.26, 0.05],
                              "#ff3020" if red else "#40ff70", primitive="Sphere", emission=1)]}


def blocker(name, closed_ways, open_ways, recipe):
    """What stands while one direction is closed: barriers across its lanes, its signals red and
    the other direction's green."""
    children = []
    for way in closed_ways:
        p = at(way, recipe["lane"], -recipe["stop"])
        children.append(barrier("Barrier" + way.capitalize(), p, "x" if WAYS[way][0][0] == 0 else "z"))
        children.append(signal_lamp(way, recipe, True))
    for way in open_ways:
        children.append(signal_lamp(way, recipe, False))
    return {"name": name, "children": children}


def crossing(name, recipe, cars):
    where = "traffic/%s.json" % name
    for key in ("arms", "lane", "stop", "exit", "roadids", "cars"):
        if key not in recipe:
            fail(where, "%s: missing" % key)
    for arm in ("north", "east", "south", "west"):
        if recipe["arms"].get(arm, 0) <= recipe["exit"] + TURN_OUT:
            fail(where, "arms: %s: longer than %g" % (arm, recipe["exit"] + TURN_OUT))
    for c in recipe["cars"]:
        if c not in cars:
            fail(where, "cars: no car \"%s\" in traffic/cars.json" % c)
    for r in recipe["roadids"]:
        if not 0 <= r < len(ROADS):
            fail(where, "roadids: no road %s" % r)
    root = "Traffic" + name
    return {"name": root, "components": [
        {"type": "AiCarControl", "aipaths": ["%s/Road%d" % (root, k) for k in range(len(ROADS))],
         "Z": root + "/BlockZ", "X": root + "/BlockX", "maxNum": recipe.get("maxNum", 15),
         "t": recipe.get("switchPeriod", 20)},
        {"type": "PoolCar", "carai": [{"template": c} for c in recipe["cars"]]},
        {"type": "SpawnCar", "roadids": recipe["roadids"]}],
        "children": [road(root, k, way, turns, recipe) for k, (way, turns) in enumerate(ROADS)] +
        [signal(way, recipe) for way in WAYS] +
        [blocker("BlockZ", ["north", "south"], ["east", "west"], recipe),
         blocker("BlockX", ["east", "west"], ["north", "south"], recipe)]}


# ---------------------------------------------------------------------------------------------
# A scene to watch the village crossing in: flat ground, the two roads, a few houses, the
# village's sun (templates/VillageSun.json) turning from afternoon into night.

def box(name, position, size, colour, texture=None, tsize=0, surface=None, rotation=None):
    components = [{"type": "BoxCollider", "size": vec(size)}, mesh(size, colour)]
    if texture:
        components[1].update({"texture": texture, "textureSize": tsize})
    if surface is not None:
        components.append({"type": "Surface", "surface": [{"surface": surface}]})
    o = {"name": name, "position": vec(position), "components": components}
    if rotation:
        o["rotation"] = vec(rotation)
    return o


def road_look(recipe):
    a = recipe["arms"]
    width = recipe["lane"] * 4
    looks = [part("RoadNS", [0, 0.01, (a["north"] - a["south"]) / 2], [width, 0.02, a["north"] + a["south"] + 8],
                  "#4b4b4d", texture="Concrete", textureSize=4),
             part("RoadEW", [(a["east"] - a["west"]) / 2, 0.012, 0], [a["east"] + a["west"] + 8, 0.02, width],
                  "#4b4b4d", texture="Concrete", textureSize=4)]
    for arm, sign, along in (("north", 1, "z"), ("south", -1, "z"), ("east", 1, "x"), ("west", -1, "x")):
        start = recipe["stop"] + 1
        k = 0
        d = start
        while d < a[arm]:
            p = [0, 0.025, sign * (d + 1)] if along == "z" else [sign * (d + 1), 0.025, 0]
            s = [0.15, 0.01, 2] if along == "z" else [2, 0.01, 0.15]
            looks.append(part("Dash%s%d" % (arm.capitalize(), k), p, s, "#e8e4d4"))
            d += 5
            k += 1
    return looks


def scene(recipe):
    houses = []
    for k, (x, z, w, d, colour) in enumerate([(14, 14, 8, 7, "#d2c6ae"), (-15, 15, 7, 9, "#b9a58a"),
                                              (-14, -16, 9, 7, "#cfc2a8"), (16, -17, 7, 8, "#a86a52"),
                                              (30, 12, 6, 6, "#d8cfbf"), (-30, -12, 6, 7, "#c4b49a")]):
        houses.append(box("House%d" % k, [x, 2, z], [w, 4, d], colour, "Plaster", 2.5, 2))
        houses.append(box("Roof%d" % k, [x, 4.6, z], [w + 0.6, 1.2, d + 0.6], "#7a3b2e", "Wood", 2.0, 7))
    trees = []
    for k, (x, z) in enumerate([(8, 30), (-8, 34), (24, -8), (-26, 6), (40, -20), (-40, 24), (9, -38)]):
        trees.append({"name": "Tree%d" % k, "position": [x, 0, z], "children": [
            part("Trunk", [0, 1.5, 0], [0.4, 3, 0.4], "#5e4630", primitive="Cylinder"),
            part("Crown", [0, 4.2, 0], [3.2, 3.4, 3.2], "#4a6e34", primitive="Sphere")]})
    start_hour = 15
    return {"objects": [
        {"name": "Render Settings", "components": [
            {"type": "RenderSettings", "ambientLight": "#a9b8c8", "ambientIntensity": 0.6, "fog": True,
             "fogMode": "Exponential", "fogColor": "#c4cdd4", "fogDensity": 0.008, "sun": "Sun"}]},
        # The village's sun, turning fast enough to see an evening pass in a minute.
        {"name": "Sun", "template": "VillageSun", "rotation": [r3((start_hour - 6) * 15), -35, 0],
         "override": {"DayNightCycle": {"daySpeed": 1.5, "nightSpeed": 3}}},
        {"name": "Main Camera", "tag": "MainCamera", "position": [7, 4.5, -24], "rotation": [9, -20, 0],
         "components": [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1, "farClipPlane": 400}]},
        {"name": "Ground", "components": [
            {"type": "NavMeshSurface", "collectObjects": 1, "settings": {"cellSize": 0.3, "agentRadius": 0.5,
                                                                         "tileSize": 64}}],
         "children": [box("Field", [0, -0.5, 0], [200, 1, 200], "#6f8a4a", "Grass", 6, 3)] + houses},
        {"name": "Looks", "children": road_look(recipe) + trees},
        {"name": "RoadMgr", "template": "TrafficVillage"}]}


def main():
    global OUT
    if len(sys.argv) != 3:
        sys.exit("usage: traffic_content.py CONTENT_DIR OUTPUT_DIR")
    content, OUT = sys.argv[1], sys.argv[2]
    folder = os.path.join(content, "traffic")
    with open(os.path.join(folder, "cars.json")) as f:
        cars = {}
        for k, spec in enumerate(json.load(f)["cars"]):
            made = car(spec, "traffic/cars.json: cars[%d]" % k)
            cars[made["name"]] = made
    for name, made in cars.items():
        write("templates/%s.json" % name, made)
    village = None
    for file in sorted(os.listdir(folder)):
        if not file.endswith(".json") or file == "cars.json":
            continue
        name = file[:-5]
        with open(os.path.join(folder, file)) as f:
            recipe = json.load(f)
        write("templates/Traffic%s.json" % name, crossing(name, recipe, cars))
        if name == "Village":
            village = recipe
    if village is None:
        fail("traffic/Village.json", "missing: the traffic scene shows the village crossing")
    write("scenes/traffic.json", scene(village))


if __name__ == "__main__":
    main()
