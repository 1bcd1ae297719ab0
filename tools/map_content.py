#!/usr/bin/env python3
"""Writes the battle scenes (scenes/<id>.json) and their ground (resources/Map<id>Ground.json) from
the small recipes in content/maps/: <id>.json says what stands where on a map (rows of houses,
walls, fences, trenches, beach obstacles, trees, the level layouts), battle.json holds the objects
every battle scene shares (the application root, the pools and effects, the battle canvas).

The build runs it: python3 tools/map_content.py CONTENT_DIR OUTPUT_DIR

A recipe:
  {"name": "D-Day", "sky": {...}, "ground": {...}, "parts": [part, ...], "props": [part, ...],
   "tankWays": [[x, z], ...], "levels": [layout, ...]}
Positions are [x, z] on the ground (the height comes from the ground there, or "y" above it);
"yaw" turns a part about the vertical (degrees, 0: its front looks along +z). Every part kind is
a function below named after it (house, wall, fence, trench, hedgehog, ...); "row" repeats a part
along a step, "scatter" spreads copies over an area with a seed, "grid" fills rows and columns.
A layout lists the points of every mode; the counts each mode needs are checked here and again
when the scene loads.
"""
import json
import math
import os
import random
import sys

# Layers and surfaces by their numbers (declared in src/player/Layers.h and SurfaceType.h).
DEFAULT_LAYER, DAMAGEABLE = 0, 13
DEFAULT, BLOOD, CONCRETE, DIRT, GLASS, METAL, WATER, WOOD = range(8)

MAP_SIZE = 200.0  # the maps span -100..100 along x and z

# The tanks' guides walk a mesh of their own (agent type 1, as the guide in tank_content.py
# says), kept 2 units from walls: a hull is 3.2 wide, so the soldiers' paths through narrow
# gaps (hedgerow gaps, alleys) are not the tanks'. Coarser cells keep its build cheap.
TANK_AGENT = 1
TANK_NAV = {"cellSize": 0.4, "agentRadius": 2.0, "agentHeight": 2.5, "tileSize": 64}
# The soldiers' mesh, which the player's bot and the hostage walk too.
SOLDIER_NAV = {"cellSize": 0.3, "cellHeight": 0.2, "agentRadius": 0.5, "agentMaxClimb": 0.9, "tileSize": 64}
# The highest top above the ground beside it that the soldiers' mesh may take for a step: its
# climb in whole cells, one cell that rounding a top and the ground up to their cells adds, and
# one more for the ground's triangles between the points it is sampled at. A body climbs none of it.
SOLDIER_STEP_REACH = round((math.floor(SOLDIER_NAV["agentMaxClimb"] / SOLDIER_NAV["cellHeight"]) + 2) * SOLDIER_NAV["cellHeight"], 3)

# What things are made of: colour, texture and the metres one repeat covers, the surface that
# decides footsteps, bullet marks and impact sounds.
MATERIALS = {
    "concrete": ("#8a8478", "Concrete", 2.5, CONCRETE),
    "bunker": ("#9c978a", "Concrete", 3.0, CONCRETE),
    "darkConcrete": ("#6f6c66", "Concrete", 2.5, CONCRETE),
    "asphalt": ("#4b4b4d", "Concrete", 4.0, CONCRETE),
    "brick": ("#9a5a44", "Brick", 2.0, CONCRETE),
    "plaster": ("#d2c6ae", "Plaster", 2.5, CONCRETE),
    "stone": ("#a39d90", "Rock", 2.5, CONCRETE),
    "roof": ("#7a3b2e", "Wood", 2.0, WOOD),
    "slate": ("#4f555c", "Wood", 2.0, WOOD),
    "wood": ("#8c6a44", "Wood", 1.5, WOOD),
    "darkWood": ("#5e4630", "Wood", 1.5, WOOD),
    "metal": ("#7f8a93", "Metal", 2.5, METAL),
    "steel": ("#474a4e", "Metal", 1.0, METAL),
    "rust": ("#7a4a32", "Metal", 1.5, METAL),
    "olive": ("#5d6640", "Metal", 2.0, METAL),
    "sandbag": ("#b3a070", "Sand", 1.0, DIRT),
    "earth": ("#7a6448", "Dirt", 2.0, DIRT),
    "hedge": ("#3f5f2c", "Grass", 1.5, DIRT),
    "leaves": ("#4a6e34", "Grass", 1.5, DIRT),
    "glass": ("#9fc6d8", None, 0, GLASS),
    "window": ("#2b3238", None, 0, GLASS),
    "water": ("#3c6f8c", None, 0, WATER),
    "foam": ("#e6eef0", None, 0, WATER),
    "lamp": ("#ffe2a0", None, 0, GLASS),
}


def fail(where, message):
    sys.exit("map_content: %s: %s" % (where, message))


def r3(v):
    return round(float(v), 3)


def vec(v):
    return [r3(x) for x in v]


# ---------------------------------------------------------------------------------------------
# The ground: a height function made of the recipe's terms, sampled on the terrain's grid.

def smoothstep(t):
    t = max(0.0, min(1.0, t))
    return t * t * (3 - 2 * t)


class Noise:
    """Smooth value noise on an integer lattice, seeded."""

    def __init__(self, seed):
        self.seed = seed

    def lattice(self, x, z):
        h = (x * 374761393 + z * 668265263 + self.seed * 2147483647) & 0xFFFFFFFF
        h = ((h ^ (h >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((h ^ (h >> 16)) & 0xFFFF) / 65535.0 * 2 - 1

    def __call__(self, x, z):
        x0, z0 = math.floor(x), math.floor(z)
        fx, fz = smoothstep(x - x0), smoothstep(z - z0)
        a, b = self.lattice(x0, z0), self.lattice(x0 + 1, z0)
        c, d = self.lattice(x0, z0 + 1), self.lattice(x0 + 1, z0 + 1)
        return (a + (b - a) * fx) + ((c + (d - c) * fx) - (a + (b - a) * fx)) * fz


def piecewise(points, t):
    if t <= points[0][0]:
        return points[0][1]
    for (t0, h0), (t1, h1) in zip(points, points[1:]):
        if t <= t1:
            return h0 + (h1 - h0) * smoothstep((t - t0) / (t1 - t0)) if t1 > t0 else h1
    return points[-1][1]


def rect_distance(rect, x, z):
    """Distance outside an axis-aligned rectangle [x0, z0, x1, z1] (0 inside)."""
    x0, z0, x1, z1 = min(rect[0], rect[2]), min(rect[1], rect[3]), max(rect[0], rect[2]), max(rect[1], rect[3])
    dx = max(x0 - x, 0.0, x - x1)
    dz = max(z0 - z, 0.0, z - z1)
    return math.hypot(dx, dz)


class Ground:
    def __init__(self, recipe, where):
        self.where = where + ": ground"
        self.resolution = recipe.get("resolution", 101)
        self.terms = recipe.get("shape", [])
        self.flats = []  # pads under buildings, added by the parts
        self.heights = None

    def raw(self, x, z):
        h = 0.0
        for t in self.terms:
            if "height" in t and len(t) == 1:
                h += t["height"]
            elif "profileZ" in t:
                h += piecewise(t["profileZ"], z)
            elif "profileX" in t:
                h += piecewise(t["profileX"], x)
            elif "mound" in t:
                d = math.hypot(x - t["mound"][0], z - t["mound"][1]) / t["radius"]
                if d < 1:
                    h += t["height"] * (0.5 + 0.5 * math.cos(math.pi * d))
            elif "noise" in t:
                n = Noise(t.get("seed", 1))
                s = t.get("scale", 0.05)
                h += t["noise"] * n(x * s, z * s)
            elif "flat" in t:
                pass
            else:
                fail(self.where, "unknown shape term %s" % json.dumps(t))
        for t in self.terms:
            if "flat" in t:
                h = self.flatten(h, t["flat"], t["height"], t.get("margin", 4), x, z)
        return h

    @staticmethod
    def flatten(h, rect, level, margin, x, z):
        d = rect_distance(rect, x, z)
        if d >= margin:
            return h
        w = 1 - smoothstep(d / margin) if margin > 0 else 1
        return h + (level - h) * w

    def add_pad(self, rect, level, margin=3.0):
        self.flats.append((rect, level, margin))

    def height_at_raw(self, x, z):
        h = self.raw(x, z)
        for rect, level, margin in self.flats:
            h = self.flatten(h, rect, level, margin, x, z)
        return h

    def sample(self):
        n = self.resolution
        step = MAP_SIZE / (n - 1)
        self.heights = [[self.height_at_raw(-100 + i * step, -100 + j * step) for i in range(n)] for j in range(n)]
        lo = min(min(row) for row in self.heights)
        hi = max(max(row) for row in self.heights)
        self.base = math.floor(lo - 1)
        self.span = max(1.0, math.ceil(hi - self.base + 1))

    def __call__(self, x, z):
        """The surface height as the engine reads it: each grid cell split along its
        (x + 1, z)-(x, z + 1) diagonal."""
        n = self.resolution
        cells = n - 1
        gx = max(0.0, min(1.0, (x + 100) / MAP_SIZE)) * cells
        gz = max(0.0, min(1.0, (z + 100) / MAP_SIZE)) * cells
        i, j = min(int(gx), n - 2), min(int(gz), n - 2)
        fx, fz = gx - i, gz - j
        h = self.heights
        h00, h10, h01, h11 = h[j][i], h[j][i + 1], h[j + 1][i], h[j + 1][i + 1]
        if fx + fz <= 1:
            return h00 + (h10 - h00) * fx + (h01 - h00) * fz
        return h11 + (h01 - h11) * (1 - fx) + (h10 - h11) * (1 - fz)


def paint(recipe, ground, where):
    """Splat weights, one layer per cell: later rules paint over earlier ones."""
    res = recipe.get("alphamapResolution", 100)
    layers = recipe["layers"]
    rules = recipe.get("paint", [])
    step = MAP_SIZE / res
    weights = []
    for j in range(res):
        for i in range(res):
            x, z = -100 + (i + 0.5) * step, -100 + (j + 0.5) * step
            h = ground(x, z)
            layer = 0
            for rule in rules:
                inside = True
                if "below" in rule:
                    inside = inside and h < rule["below"]
                if "above" in rule:
                    inside = inside and h >= rule["above"]
                if "rect" in rule:
                    inside = inside and rect_distance(rule["rect"], x, z) <= 0
                if "zBelow" in rule:
                    inside = inside and z < rule["zBelow"]
                if "noise" in rule:
                    inside = inside and Noise(rule.get("seed", 5))(x * 0.08, z * 0.08) > rule["noise"]
                if inside:
                    layer = rule["layer"]
            if not 0 <= layer < len(layers):
                fail(where, "ground: paint: no layer %d" % layer)
            weights.extend(1 if l == layer else 0 for l in range(len(layers)))
    return res, weights


# ---------------------------------------------------------------------------------------------
# Scene objects.

class Scene:
    def __init__(self, ground):
        self.ground = ground
        self.counter = {}
        # Boxes the navigation meshes treat as solid, beyond the colliders (see fence).
        self.nav_blockers = []
        # Boxes only the soldiers' mesh treats as solid: tanks roll over them (see sandbags).
        self.soldier_blockers = []

    def unique(self, base):
        n = self.counter.get(base, 0)
        self.counter[base] = n + 1
        return "%s%d" % (base, n)


def material(name, where):
    if name not in MATERIALS:
        fail(where, "no material \"%s\" (materials: %s)" % (name, ", ".join(sorted(MATERIALS))))
    return MATERIALS[name]


def renderer(mat, size, primitive="Box", color=None, center=None, where="", ground_depth=0.0):
    colour, texture, metres, _ = material(mat, where)
    r = {"type": "MeshRenderer", "primitive": primitive, "size": vec(size), "color": color or colour}
    if ground_depth:
        r["groundDepth"] = r3(ground_depth)
    if center:
        r["center"] = vec(center)
    if texture:
        r["texture"] = texture
        r["textureSize"] = metres
    if mat == "lamp":
        r["emission"] = 1
    return r


def surface(mat, where=""):
    return {"type": "Surface", "surface": [{"surface": material(mat, where)[3]}]}


def obj(name, pos, components=None, children=None, yaw=0, rot=None, layer=None):
    o = {"name": name, "position": vec(pos)}
    if rot is not None:
        o["rotation"] = vec(rot)
    elif yaw:
        o["rotation"] = [0, r3(yaw), 0]
    if layer is not None:
        o["layer"] = layer
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(name, pos, size, mat, rot=None, collide=True, color=None, sunk=None):
    """A solid box: collider, look and surface. A box `sunk` metres into the ground (0: standing on
    it) is a wall or a house: its sides take less ambient light toward the ground (the engine's
    "Block")."""
    comps = []
    if collide:
        comps.append({"type": "BoxCollider", "size": vec(size)})
    comps.append(renderer(mat, size, primitive="Box" if sunk is None else "Block", color=color, where=name,
                          ground_depth=sunk or 0.0))
    if collide:
        comps.append(surface(mat, name))
    return obj(name, pos, comps, rot=rot)


def cylinder(name, pos, diameter, height, mat, rot=None, collide=True, color=None, direction=1):
    """Upright (or, turned, lying) cylinder; the collider is a capsule of the same length."""
    comps = [renderer(mat, [diameter, height, diameter], primitive="Cylinder", color=color, where=name)]
    if collide:
        comps.insert(0, {"type": "CapsuleCollider", "radius": r3(diameter / 2), "height": r3(height * 2),
                         "direction": direction})
        comps.append(surface(mat, name))
    return obj(name, pos, comps, rot=rot)


def wall_pieces(prefix, length, height, thick, mat, openings, bottom=0.0, color=None, shaded=True):
    """A straight wall along local x from -length/2 to length/2, its base at `bottom`, cut by
    openings (centre along the wall, width, sill height, top) into boxes; unless `shaded` is off,
    those standing on the base are blocks, sunk into the ground as far as the base lies below 0."""
    pieces = []
    cuts = sorted(openings, key=lambda o: o[0])
    x = -length / 2
    n = 0

    def add(x0, x1, y0, y1):
        nonlocal n
        if x1 - x0 < 0.05 or y1 - y0 < 0.05:
            return
        pieces.append(box("%s%d" % (prefix, n), [(x0 + x1) / 2, (y0 + y1) / 2, 0], [x1 - x0, y1 - y0, thick], mat,
                          color=color, sunk=max(0.0, -bottom) if shaded and y0 == bottom else None))
        n += 1

    for centre, width, sill, top in cuts:
        x0, x1 = centre - width / 2, centre + width / 2
        add(x, x0, bottom, height)
        add(x0, x1, bottom, sill)
        add(x0, x1, top, height)
        x = x1
    add(x, length / 2, bottom, height)
    return pieces


def side_openings(length, doors, windows, door_width=1.8, window_width=1.2, sill=1.0, top=2.1, door_top=2.6):
    """Openings on one side: doors at the given offsets (fractions of the side, 0 the centre), then
    windows spaced evenly where the doors leave room. A door's top leaves the navigation mesh's 2 m
    agent room over the raised floor after voxel rounding, so soldiers and the hostage pass it."""
    openings = [(d * length / 2, door_width, 0.0, door_top) for d in doors]
    if windows:
        step = length / (windows + 1)
        for k in range(windows):
            c = -length / 2 + step * (k + 1)
            if all(abs(c - o[0]) > (o[1] + window_width) / 2 + 0.4 for o in openings):
                openings.append((c, window_width, sill, top))
    return openings


def place(scene, spec, where):
    """The world position of a part: its ground height (or y, if given, above the ground)."""
    at = spec.get("at")
    if not at or len(at) != 2:
        fail(where, "at: expected [x, z]")
    y = scene.ground(at[0], at[1]) + spec.get("y", 0)
    return [at[0], y, at[1]]


def footprint(spec, w, d):
    """The ground rectangle a building covers, turned by its yaw (axis-aligned bound)."""
    yaw = math.radians(spec.get("yaw", 0))
    c, s = abs(math.cos(yaw)), abs(math.sin(yaw))
    hw, hd = (w * c + d * s) / 2, (w * s + d * c) / 2
    x, z = spec["at"]
    return [x - hw, z - hd, x + hw, z + hd]


# Buildings flatten the ground under them before anything is placed: pad(spec) is called for each
# part first, build(spec) once the ground is final.

def house_size(spec):
    return spec.get("size", [8, 6])


def pad_house(scene, spec, where):
    w, d = house_size(spec)
    rect = footprint(spec, w + 1, d + 1)
    level = sum(scene.ground.height_at_raw(x, z) for x, z in [(rect[0], rect[1]), (rect[2], rect[3]),
                                                            (rect[0], rect[3]), (rect[2], rect[1]),
                                                            ((rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2)]) / 5
    scene.ground.add_pad(rect, spec.get("level", level), spec.get("padMargin", 3.0))


def gable(prefix, w, d, wall_h, pitch, mat, gable_mat, gable_color):
    """A pitched roof over a w x d box, ridge along x, with crow-stepped gable ends."""
    rise = math.tan(math.radians(pitch)) * (d / 2)
    slope_len = math.hypot(d / 2, rise) + 0.5
    parts = []
    for k, sign in enumerate((-1, 1)):
        parts.append(box("%sRoof%d" % (prefix, k), [0, wall_h + rise / 2 + 0.1, sign * d / 4],
                         [w + 0.6, 0.22, slope_len], mat, rot=[sign * pitch, 0, 0]))
    steps = 3
    for k, sign in enumerate((-1, 1)):
        for s in range(steps):
            frac = 1 - s / steps
            parts.append(box("%sGable%d_%d" % (prefix, k, s),
                             [sign * (w / 2 - 0.15), wall_h + rise * (s + 0.5) / steps, 0],
                             [0.3, rise / steps, d * frac - 0.2], gable_mat, color=gable_color))
    return parts


def house(scene, spec, where):
    """An enterable house: floor, walls with doors and windows, a pitched or flat roof; "floors" 2
    puts a solid upper storey with window panes over the ground floor."""
    w, d = house_size(spec)
    h = spec.get("height", 3.2)
    mat = spec.get("material", "plaster")
    color = spec.get("color")
    thick = 0.3
    doors = spec.get("doors", {"front": [0]})
    windows = spec.get("windows", {"front": 2, "back": 2, "left": 1, "right": 1})
    name = spec.get("name") or scene.unique("House")
    pos = place(scene, spec, where)
    if spec.get("solid"):
        return solid_house(spec, name, pos, w, d, h, mat, color, windows)
    children = [box("Floor", [0, 0.08, 0], [w - 0.1, 0.16, d - 0.1], spec.get("floor", "wood"))]
    sides = {"front": ([0, 0, d / 2 - thick / 2], 0, w), "back": ([0, 0, -d / 2 + thick / 2], 180, w),
             "left": ([-w / 2 + thick / 2, 0, 0], -90, d - 2 * thick), "right": ([w / 2 - thick / 2, 0, 0], 90,
                                                                              d - 2 * thick)}
    for side, (at, yaw, length) in sides.items():
        openings = side_openings(length, doors.get(side, []), windows.get(side, 0))
        pieces = wall_pieces("W", length, h, thick, mat, openings, bottom=-0.6, color=color)
        children.append(obj(side.capitalize(), at, children=pieces, yaw=yaw))
        for k, (c, width, sill, top) in enumerate(openings):
            if sill > 0:  # a dark frame line under each window reads as a sill from afar
                children.append(box("%sSill%d" % (side.capitalize(), k),
                                    rotate_local(at, yaw, [c, sill - 0.05, thick / 2 + 0.06]),
                                    [width + 0.2, 0.1, 0.12], "stone", rot=[0, yaw, 0], collide=False))
    roof = spec.get("roof", "gable")
    upper = spec.get("floors", 1) > 1
    top = h
    if upper:
        # A solid storey above: its windows are panes on the outside.
        uh = 2.8
        children.append(box("Upper", [0, h + uh / 2, 0], [w, uh, d], mat, color=color))
        for k, x in enumerate(spread(w, windows.get("front", 2))):
            for s, z in enumerate((d / 2 + 0.03, -d / 2 - 0.03)):
                children.append(box("Pane%d_%d" % (s, k), [x, h + 1.4, z], [1.1, 1.3, 0.06], "window",
                                    collide=False))
        top = h + uh
    else:
        # Set in from the walls' outer faces: flush with them, its edge and the gable ends above
        # fought for the same pixels along the top of the wall.
        children.append(box("Ceiling", [0, h + 0.1, 0], [w - 0.1, 0.2, d - 0.1], "wood"))
    if roof == "gable":
        children.extend(gable("", w, d, top, spec.get("pitch", 32), spec.get("roofMaterial", "roof"), mat, color))
    else:
        children.append(box("Parapet", [0, top + 0.35, 0], [w + 0.2, 0.5, d + 0.2], mat, color=color))
    for k, p in enumerate(spec.get("inside", [])):
        children.append(box("Inside%d" % k, [p[0], p[3] / 2 + 0.16, p[1]], [p[2], p[3], p[2]], p[4]))
    return obj(name, pos, children=children, yaw=spec.get("yaw", 0))


def solid_house(spec, name, pos, w, d, h, mat, color, windows):
    """A house that is not entered: one block with panes and a door on its faces, and its roof."""
    storeys = spec.get("floors", 1)
    top = h + (storeys - 1) * 2.8
    children = [box("Body", [0, (top - 0.6) / 2, 0], [w, top + 0.6, d], mat, color=color, sunk=0.6)]
    for s, z in enumerate((d / 2 + 0.03, -d / 2 - 0.03)):
        xs = spread(w, windows.get("front", 2))
        for f in range(storeys):
            for k, x in enumerate(xs):
                if f == 0 and s == 0 and k == len(xs) // 2:
                    children.append(box("Door", [x, 1.1, z], [1.2, 2.2, 0.06], "darkWood", collide=False))
                else:
                    children.append(box("Pane%d_%d_%d" % (s, f, k), [x, 1.6 + f * 2.8, z], [1.1, 1.3, 0.06], "window",
                                        collide=False))
    if spec.get("roof", "gable") == "gable":
        children.extend(gable("", w, d, top, spec.get("pitch", 32), spec.get("roofMaterial", "roof"), mat, color))
    else:
        children.append(box("Parapet", [0, top + 0.35, 0], [w + 0.2, 0.5, d + 0.2], mat, color=color))
    return obj(name, pos, children=children, yaw=spec.get("yaw", 0))


def spread(length, n):
    step = length / (n + 1)
    return [-length / 2 + step * (k + 1) for k in range(n)]


def rotate_local(at, yaw, local):
    """A point given in a child's frame (turned by yaw about y, placed at `at`) in its parent's."""
    a = math.radians(yaw)
    x, y, z = local
    return [at[0] + x * math.cos(a) + z * math.sin(a), at[1] + y, at[2] - x * math.sin(a) + z * math.cos(a)]


def line_frame(spec, where):
    """Centre, yaw and length of a part laid from a to b."""
    a, b = spec.get("from"), spec.get("to")
    if not a or not b:
        fail(where, "expected from and to")
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz)
    yaw = math.degrees(math.atan2(dx, dz)) - 90  # local x runs from a to b
    return [(a[0] + b[0]) / 2, (a[1] + b[1]) / 2], yaw, length


def ground_between(scene, a, b):
    return max(scene.ground(a[0], a[1]), scene.ground(b[0], b[1]), scene.ground((a[0] + b[0]) / 2, (a[1] + b[1]) / 2))


def wall(scene, spec, where):
    """A straight wall from a to b; "gaps" cut gates or breaches into it ([offset, width])."""
    centre, yaw, length = line_frame(spec, where)
    h = spec.get("height", 3)
    low = min(scene.ground(*spec["from"]), scene.ground(*spec["to"]), scene.ground(*centre))
    high = ground_between(scene, spec["from"], spec["to"])
    if "low" in spec:  # a wall standing at the foot of a step in the ground, up to its top
        low = high = spec["low"]
    openings = [(g[0], g[1], 0.0, 99.0) for g in spec.get("gaps", [])]
    pieces = wall_pieces("P", length, high - low + h, spec.get("thickness", 0.6), spec.get("material", "concrete"),
                         openings, bottom=-0.5, color=spec.get("color"))
    name = spec.get("name") or scene.unique("Wall")
    children = pieces
    if spec.get("cap"):  # a coping along the top, broken where the wall is
        top = high - low + h
        children = pieces + wall_pieces("Cap", length + 0.2, top + 0.2, spec.get("thickness", 0.6) + 0.2,
                                        spec["cap"], openings, bottom=top, shaded=False)
    return obj(name, [centre[0], low, centre[1]], children=children, yaw=yaw)


def fence(scene, spec, where):
    """Posts and two rails, from a to b: waist-high cover that bullets pass between."""
    centre, yaw, length = line_frame(spec, where)
    h = spec.get("height", 1.1)
    mat = spec.get("material", "wood")
    y = scene.ground(*centre)
    posts = max(2, int(length / 2.5) + 1)
    children = []
    for k in range(posts):
        x = -length / 2 + length * k / (posts - 1)
        g = scene.ground(*world_along(spec, k / (posts - 1))) - y
        children.append(box("Post%d" % k, [x, g + h / 2 - 0.2, 0], [0.14, h + 0.4, 0.14], mat))
    for k, rh in enumerate((0.45, 0.9)):
        children.append(box("Rail%d" % k, [0, rh * h / 1.1, 0], [length, 0.12, 0.06], mat))
    # The rails are level while the ground under them is not: where it rises, the mesh would step
    # over the top rail that a body cannot. The whole fence blocks the meshes instead.
    grounds = [scene.ground(*world_along(spec, t / 8)) for t in range(9)]
    lo, hi = min(grounds) - 0.3, max(grounds) + h + 0.3
    scene.nav_blockers.append({"center": [r3(centre[0]), r3((lo + hi) / 2), r3(centre[1])],
                               "size": [r3(length), r3(hi - lo), 0.3], "rotation": [0, r3(yaw), 0], "walkable": False})
    return obj(spec.get("name") or scene.unique("Fence"), [centre[0], y, centre[1]], children=children, yaw=yaw)


def world_along(spec, t):
    a, b = spec["from"], spec["to"]
    return [a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t]


def hedge(scene, spec, where):
    """A hedgerow on an earth bank from a to b: full cover, "gaps" let paths through."""
    spec = dict(spec)
    spec.setdefault("material", "hedge")
    spec.setdefault("height", 2.4)
    spec.setdefault("thickness", 1.4)
    spec.setdefault("name", scene.unique("Hedge"))
    return wall(scene, spec, where)


BAGS_THICKNESS = 0.7  # of a wall of sandbags, straight or a ring's side


def sandbags(scene, spec, where):
    """A low wall of sandbags from a to b, or a ring ("ring": radius) with a way in at the back."""
    h = spec.get("height", 0.95)
    name = spec.get("name") or scene.unique("Sandbags")
    if "ring" in spec:
        pos = place(scene, spec, where)
        children = []
        for k, (x, z, length, yaw) in enumerate(ring_sides(spec["ring"], spec.get("yaw", 0))):
            size = [length, h + 0.2, BAGS_THICKNESS]
            children.append(box("Bags%d" % k, [x, h / 2 - 0.1, z], size, "sandbag", rot=[0, yaw, 0]))
            keep_soldiers_off(scene, [pos[0] + x, pos[1], pos[2] + z], length, BAGS_THICKNESS, yaw, h)
        return obj(name, pos, children=children)
    centre, yaw, length = line_frame(spec, where)
    y = scene.ground(*centre)
    keep_soldiers_off(scene, [centre[0], y, centre[1]], length, BAGS_THICKNESS, yaw, h)
    return obj(name, [centre[0], y, centre[1]],
               children=[box("Bags", [0, h / 2 - 0.1, 0], [length, h + 0.2, BAGS_THICKNESS], "sandbag")], yaw=yaw)


def keep_soldiers_off(scene, foot, length, thickness, yaw, h):
    """Keeps the soldiers' mesh off a low part `h` high (a wall of bags, a trough, a seawall block)
    whose foot's middle is at `foot`: its top is within the soldiers' climb after the mesh's
    rounding (SOLDIER_STEP_REACH), so the mesh would step onto it and send bodies over a part they
    cannot climb. A box over the part that stands above the ground beside it by more than the
    mesh climbs (rounding merges the part's top into the box's) stops it; tanks keep their own
    rules for the part."""
    top = max(h + 0.3, SOLDIER_STEP_REACH)
    scene.soldier_blockers.append({"center": vec([foot[0], foot[1] + (top - 0.2) / 2, foot[2]]),
                                   "size": vec([length, top + 0.2, thickness]),
                                   "rotation": [0, r3(yaw), 0], "walkable": False})


# The way in of a sandbag ring, between the inner corners of the bags beside it: a soldier's
# width and two of the mesh's cells on each side, which its rounding and its margin from walls
# take. Narrower, the mesh does not pass it and the ring's inside is cut off.
RING_WAY_IN = 2 * (SOLDIER_NAV["agentRadius"] + 2 * SOLDIER_NAV["cellSize"])


def ring_sides(rad, yaw):
    """The centre (x, z), length and yaw of the sides of a sandbag ring: seven sides of an octagon
    round the origin, the eighth, behind, is the way in. The two beside it are cut short at that
    end so that the way in is RING_WAY_IN wide."""
    half = rad * math.tan(math.radians(22.5)) + 0.1  # the sides overlap a little at the corners
    # A side beside the way in stands at 45 degrees to it: its inner corner there is this far off
    # the way in's middle line, and cutting the side short moves the corner out by sin 45 of the cut.
    s45 = math.sin(math.radians(45))
    corner = s45 * (rad - half - BAGS_THICKNESS / 2)
    cut = max(0.0, (RING_WAY_IN / 2 - corner) / s45)
    sides = []
    for k in range(7):
        a = math.radians(yaw + 180 + 45 * (k + 1))
        # Along its length (its x), the way in is at -x of the first side and at +x of the last.
        shift = {0: cut / 2, 6: -cut / 2}.get(k, 0.0)
        sides.append((math.sin(a) * rad + math.cos(a) * shift, math.cos(a) * rad - math.sin(a) * shift,
                      2 * half - abs(2 * shift), math.degrees(a)))
    return sides


def trench(scene, spec, where):
    """A trench from a to b: two parapets of earth and sandbags with a timber revetment, the floor
    between them wide enough to walk; "gaps" open crossings through both sides."""
    centre, yaw, length = line_frame(spec, where)
    y = scene.ground(*centre)
    width = spec.get("width", 2.2)
    h = spec.get("height", 1.3)
    children = []
    for k, side in enumerate((-1, 1)):
        openings = [(g[0], g[1], 0.0, 99.0) for g in spec.get("gaps", [])]
        bank = wall_pieces("Bank%d_" % k, length, h, 0.9, "earth", openings, bottom=-0.5)
        bags = wall_pieces("Bags%d_" % k, length, h + 0.35, 0.5, "sandbag", openings, bottom=h)
        boards = wall_pieces("Boards%d_" % k, length, h, 0.08, "darkWood", openings, bottom=-0.2)
        children.append(obj("Side%d" % k, [0, 0, side * (width / 2 + 0.45)], children=bank + bags))
        children.append(obj("Revet%d" % k, [0, 0, side * (width / 2 - 0.04)], children=boards))
    return obj(spec.get("name") or scene.unique("Trench"), [centre[0], y, centre[1]], children=children, yaw=yaw)


def hedgehog(scene, spec, where):
    """A Czech hedgehog: three steel beams crossed square at their middles, standing on three ends."""
    pos = place(scene, spec, where)
    pos[1] += 0.62
    beams = [box("Beam0", [0, 0, 0], [2.0, 0.16, 0.16], "steel"), box("Beam1", [0, 0, 0], [0.16, 2.0, 0.16], "steel"),
             box("Beam2", [0, 0, 0], [0.16, 0.16, 2.0], "steel")]
    # Turned so that the cube's diagonal through the crossing stands upright.
    return obj(spec.get("name") or scene.unique("Hedgehog"), pos, children=beams,
               rot=[-35.264, spec.get("yaw", 0), 45])


def post(scene, spec, where):
    """A wooden beach stake, leaning toward the sea."""
    pos = place(scene, spec, where)
    h = spec.get("height", 2.6)
    lean = spec.get("lean", -20)
    return cylinder(spec.get("name") or scene.unique("Stake"), [pos[0], pos[1] + h / 2 - 0.4, pos[2]], 0.28, h / 2,
                    "darkWood", rot=[lean, spec.get("yaw", 0), 0])


def wire(scene, spec, where):
    """Barbed wire from a to b on iron pickets: knee-high, it stops walking but not bullets."""
    centre, yaw, length = line_frame(spec, where)
    y = scene.ground(*centre)
    n = max(2, int(length / 3) + 1)
    # Its collider stands higher than the wire so that the navigation mesh does not take it for a step.
    children = [obj("Barrier", [0, 0.65, 0], [{"type": "BoxCollider", "size": vec([length, 1.3, 0.6])},
                                               surface("steel")])]
    for k in range(n):
        x = -length / 2 + length * k / (n - 1)
        children.append(box("Picket%d" % k, [x, 0.5, 0], [0.06, 1.0, 0.06], "rust", rot=[0, 0, 8 if k % 2 else -8],
                            collide=False))
    for k, (hh, zz) in enumerate(((0.35, 0.22), (0.7, 0.0), (0.35, -0.22))):
        children.append(box("Strand%d" % k, [0, hh, zz], [length, 0.04, 0.04], "steel", collide=False))
    return obj(spec.get("name") or scene.unique("Wire"), [centre[0], y, centre[1]], children=children, yaw=yaw)


def landing_craft(scene, spec, where):
    """A landing craft beached with its ramp down toward +z (its yaw turns it)."""
    pos = place(scene, spec, where)
    pos[1] = max(pos[1], spec.get("water", 0) - 0.6)
    w, l = 3.8, 10.0
    c = []
    c.append(box("Deck", [0, 0.15, 0], [w, 0.3, l], "olive"))
    for k, side in enumerate((-1, 1)):
        c.append(box("Side%d" % k, [side * (w / 2 - 0.1), 1.1, 0], [0.2, 1.9, l], "olive"))
    c.append(box("Stern", [0, 1.3, -l / 2 + 0.15], [w, 2.3, 0.3], "olive"))
    c.append(box("Wheelhouse", [0, 2.2, -l / 2 + 1.0], [1.6, 1.2, 1.2], "steel"))
    # The ramp lies from the bow down onto the sand ahead.
    drop = max(0.2, pos[1] + 0.3 - scene.ground(spec["at"][0], spec["at"][1] + l / 2 + 1.5))
    ramp_len = 3.2
    angle = math.degrees(math.asin(min(0.6, drop / ramp_len)))
    c.append(box("Ramp", [0, 0.3 - drop / 2, l / 2 + ramp_len / 2 * math.cos(math.radians(angle))],
                 [w - 0.4, 0.16, ramp_len], "steel", rot=[angle, 0, 0]))
    return obj(spec.get("name") or scene.unique("LandingCraft"), pos, children=c, yaw=spec.get("yaw", 0))


def bunker(scene, spec, where):
    """A concrete bunker: thick walls, a firing slit at the front, a way in at the back."""
    w, d = spec.get("size", [7, 5])
    h = spec.get("height", 2.6)
    pos = place(scene, spec, where)
    t = 0.7
    c = [box("Floor", [0, 0.08, 0], [w - 0.1, 0.16, d - 0.1], "darkConcrete")]  # inside the walls' outer faces
    sides = {"Front": ([0, 0, d / 2 - t / 2], 0, w, [(0, w * 0.6, 1.1, 1.6)]),
             "Back": ([0, 0, -d / 2 + t / 2], 180, w, [(w * 0.25, 1.8, 0, 2.2)]),
             "Left": ([-w / 2 + t / 2, 0, 0], -90, d - 2 * t, []),
             "Right": ([w / 2 - t / 2, 0, 0], 90, d - 2 * t, [])}
    for side, (at, yaw, length, openings) in sides.items():
        c.append(obj(side, at, children=wall_pieces("W", length, h, t, "bunker", openings, bottom=-0.6), yaw=yaw))
    c.append(box("Roof", [0, h + 0.4, 0.3], [w + 1.0, 0.8, d + 1.2], "bunker"))
    return obj(spec.get("name") or scene.unique("Bunker"), pos, children=c, yaw=spec.get("yaw", 0))


def pad_sized(key, default):
    def pad(scene, spec, where):
        w, d = spec.get(key, default)
        rect = footprint(spec, w + 1, d + 1)
        x, z = spec["at"]
        scene.ground.add_pad(rect, spec.get("level", scene.ground.height_at_raw(x, z)), spec.get("padMargin", 3.0))
    return pad


def hangar(scene, spec, where):
    """A big metal shed with a wide door at the front and a small one at the back."""
    w, d = spec.get("size", [20, 24])
    h = spec.get("height", 8)
    pos = place(scene, spec, where)
    door = spec.get("door", w * 0.6)
    c = [box("Floor", [0, 0.08, 0], [w - 0.1, 0.16, d - 0.1], "concrete")]  # inside the walls' outer faces
    sides = {"Front": ([0, 0, d / 2 - 0.2], 0, w, [(0, door, 0, h * 0.75)]),
             "Back": ([0, 0, -d / 2 + 0.2], 180, w, [(w * 0.3, 1.8, 0, 2.3)]),
             "Left": ([-w / 2 + 0.2, 0, 0], -90, d - 0.4, []),
             "Right": ([w / 2 - 0.2, 0, 0], 90, d - 0.4, [])}
    for side, (at, yaw, length, openings) in sides.items():
        c.append(obj(side, at, children=wall_pieces("W", length, h, 0.4, "metal", openings, bottom=-0.6,
                                                     color=spec.get("color")), yaw=yaw))
    # A shallow arched roof of three slabs.
    for k, (x, tilt, rise) in enumerate(((-w / 3, -9, 0.5), (0, 0, 1.1), (w / 3, 9, 0.5))):
        c.append(box("Roof%d" % k, [x, h + rise, 0], [w / 3 + 0.4, 0.25, d + 0.4], "metal", rot=[0, 0, tilt],
                     color=spec.get("roofColor", "#6c7680")))
    for k, p in enumerate(spec.get("inside", [])):
        c.append(box("Inside%d" % k, [p[0], p[3] / 2 + 0.16, p[1]], [p[2], p[3], p[2] * 1.6], p[4]))
    return obj(spec.get("name") or scene.unique("Hangar"), pos, children=c, yaw=spec.get("yaw", 0))


def tower(scene, spec, where):
    """A watchtower: four legs, a platform with a sandbag breastwork and a roof."""
    pos = place(scene, spec, where)
    h = spec.get("height", 7)
    s = spec.get("size", 3.2)
    mat = spec.get("material", "wood")
    c = []
    for k, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        c.append(box("Leg%d" % k, [x * s / 2, h / 2, z * s / 2], [0.3, h, 0.3], mat))
    c.append(box("Platform", [0, h, 0], [s + 0.6, 0.25, s + 0.6], mat))
    for k, (x, z, sx, sz) in enumerate(((0, s / 2, s + 0.6, 0.2), (0, -s / 2, s + 0.6, 0.2),
                                        (s / 2, 0, 0.2, s + 0.6), (-s / 2, 0, 0.2, s + 0.6))):
        c.append(box("Guard%d" % k, [x, h + 0.6, z], [sx, 1.0, sz], "sandbag" if mat == "wood" else mat))
    c.append(box("Roof", [0, h + 2.6, 0], [s + 1.2, 0.2, s + 1.2], "darkWood" if mat == "wood" else mat))
    for k, (x, z) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        c.append(box("Prop%d" % k, [x * s / 2, h + 1.6, z * s / 2], [0.12, 2.0, 0.12], mat, collide=False))
    return obj(spec.get("name") or scene.unique("Tower"), pos, children=c, yaw=spec.get("yaw", 0))


def church(scene, spec, where):
    """A church: an enterable nave with a door at the front and a tall stone tower behind."""
    w, d = spec.get("size", [10, 18])
    pos = place(scene, spec, where)
    nave = house(scene, {"at": spec["at"], "size": [w, d], "height": 6, "material": "stone",
                         "doors": {"front": [0]}, "windows": {"left": 3, "right": 3, "front": 0, "back": 0},
                         "pitch": 40, "roofMaterial": "slate", "name": "Nave"}, where)
    nave["position"] = [0, 0, 0]
    nave.pop("rotation", None)
    tw = spec.get("tower", 5)
    th = spec.get("towerHeight", 18)
    c = [nave,
         box("Tower", [0, th / 2 - 0.5, -d / 2 - tw / 2 + 0.2], [tw, th + 1, tw], "stone", sunk=0.5),
         box("Belfry", [0, th + 1.2, -d / 2 - tw / 2 + 0.2], [tw - 0.6, 2.4, tw - 0.6], "stone", color="#8f897d"),
         box("Spire", [0, th + 3.4, -d / 2 - tw / 2 + 0.2], [tw * 0.62, 2.2, tw * 0.62], "slate", rot=[0, 45, 0]),
         box("Spire2", [0, th + 5.0, -d / 2 - tw / 2 + 0.2], [tw * 0.32, 1.6, tw * 0.32], "slate", rot=[0, 45, 0])]
    return obj(spec.get("name") or scene.unique("Church"), pos, children=c, yaw=spec.get("yaw", 0))


def fuel_tank(scene, spec, where):
    """A fuel tank lying on two concrete cradles."""
    pos = place(scene, spec, where)
    dia = spec.get("diameter", 3.2)
    length = spec.get("length", 9)
    c = [box("Cradle0", [0, 0.5, -length / 3], [dia * 0.9, 1.0, 0.8], "concrete"),
         box("Cradle1", [0, 0.5, length / 3], [dia * 0.9, 1.0, 0.8], "concrete"),
         cylinder("Tank", [0, 0.9 + dia / 2, 0], dia, length / 2, "metal", rot=[90, 0, 0],
                  color=spec.get("color", "#b7bcc0"))]
    return obj(spec.get("name") or scene.unique("FuelTank"), pos, children=c, yaw=spec.get("yaw", 0))


def tree(scene, spec, where):
    """A tree: a trunk that stops bullets and a crown that does not."""
    pos = place(scene, spec, where)
    rng = random.Random(spec.get("seed", int(pos[0] * 31 + pos[2] * 17)))
    h = spec.get("height", 4.0) * rng.uniform(0.8, 1.2)
    crown = spec.get("crown", 3.4) * rng.uniform(0.8, 1.2)
    greens = spec.get("colors", ["#4a6e34", "#567a3a", "#3f6330", "#60803f"])
    kind = spec.get("kind", "round")
    c = [cylinder("Trunk", [0, h / 2, 0], spec.get("trunk", 0.4), h / 2, "darkWood")]
    if kind == "pine":
        for k in range(3):
            size = crown * (1 - k * 0.28)
            c.append(obj("Crown%d" % k, [0, h * 0.55 + k * crown * 0.45, 0],
                         [renderer("leaves", [size, crown * 0.5, size], primitive="Cylinder",
                                   color=rng.choice(greens))]))
    else:
        c.append(obj("Crown", [0, h + crown * 0.3, 0],
                     [renderer("leaves", [crown, crown * 0.9, crown], primitive="Sphere", color=rng.choice(greens))]))
        if spec.get("fruit"):
            for k in range(4):
                a = rng.uniform(0, math.tau)
                c.append(obj("Fruit%d" % k, [math.sin(a) * crown * 0.45, h + crown * 0.2, math.cos(a) * crown * 0.45],
                             [renderer("lamp", [0.25, 0.25, 0.25], primitive="Sphere", color=spec["fruit"])]))
    return obj(spec.get("name") or scene.unique("Tree"), pos, children=c)


def stairs(scene, spec, where):
    """Steps from a (low) to b (high): each a block of the wall's material, walkable."""
    a, b = spec["from"], spec["to"]
    low = scene.ground(*a) if "low" not in spec else spec["low"]
    high = scene.ground(*b) if "high" not in spec else spec["high"]
    centre, yaw, length = line_frame(spec, where)
    steps = max(2, int(math.ceil((high - low) / 0.3)))
    rise = (high - low) / steps
    run = length / steps
    width = spec.get("width", 3)
    mat = spec.get("material", "stone")
    c = []
    for k in range(steps):
        top = rise * (k + 1)
        c.append(box("Step%d" % k, [-length / 2 + run * (k + 0.5), (top - 1.0) / 2, 0], [run + 0.02, top + 1.0, width],
                     mat))
    # A rail along each side, on a post at the first and the last step: it runs half a metre
    # above the middles of the steps' tops, from end to end of the flight.
    for k, side in enumerate((-1, 1)):
        c.append(box("Rail%d" % k, [0, (high - low) / 2 + 0.5, side * (width / 2 + 0.1)],
                     [math.hypot(length, high - low) + 0.2, 0.12, 0.12], "steel", collide=False,
                     rot=[0, 0, math.degrees(math.atan2(high - low, length))]))
        for end in (0, steps - 1):
            post = 0.5 - rise / 2
            c.append(box("Post%d_%d" % (k, end), [-length / 2 + run * (end + 0.5), rise * (end + 1) + post / 2,
                                                  side * (width / 2 + 0.1)], [0.08, post, 0.08], "steel",
                         collide=False))
    return obj(spec.get("name") or scene.unique("Stairs"), [centre[0], low, centre[1]], children=c, yaw=yaw)


def block(scene, spec, where):
    """A plain box on the ground: a crate stack, a car wreck, a plinth, a pier."""
    pos = place(scene, spec, where)
    size = spec.get("size", [1.2, 1.2, 1.2])
    mat = spec.get("material", "concrete")
    yaw = spec.get("yaw", 0)
    collide = spec.get("collide", True)
    top = pos[1] + size[1] - spec.get("sink", 0)
    beside = max(scene.ground(*p) for p in edge_points([pos[0], pos[2]], size, yaw))
    if collide and r3(top - beside) < SOLDIER_STEP_REACH:
        keep_soldiers_off(scene, [pos[0], beside, pos[2]], size[0], size[2], yaw, top - beside)
    pos[1] += size[1] / 2 - spec.get("sink", 0)
    return box(spec.get("name") or scene.unique("Block"), pos, size, mat, rot=[0, yaw, 0], collide=collide,
               color=spec.get("color"))


def edge_points(centre, size, yaw):
    """The corners and the middles of the sides of a box's footprint, (x, z) on the ground."""
    points = []
    for fx in (-0.5, 0.0, 0.5):
        for fz in (-0.5, 0.0, 0.5):
            if fx or fz:
                p = rotate_local([centre[0], 0, centre[1]], yaw, [fx * size[0], 0, fz * size[2]])
                points.append([p[0], p[2]])
    return points


def water(scene, spec, where):
    """The sea: the Water template's moving waves over the rect at the water line (only looks),
    with foam along the shore."""
    x0, z0, x1, z1 = spec["rect"]
    level = spec.get("level", 0)
    surface = {"size": vec([x1 - x0, z1 - z0])}
    for key in ("cellSize", "waveHeight", "waveLength", "direction", "speed"):
        if key in spec:
            surface[key] = spec[key]
    override = {"WaterSurface": surface}
    if "color" in spec:
        override["MeshRenderer"] = {"color": spec["color"]}
    c = [{"name": "Sheet", "template": "Water", "position": [0, 0, 0], "override": override}]
    for k, f in enumerate(spec.get("foam", [])):
        c.append(obj("Foam%d" % k, [0, 0.02 + 0.01 * k, f - (z0 + z1) / 2],
                     [renderer("foam", [x1 - x0, 1, 0.6 + 0.4 * k], primitive="Plane")]))
    return obj(spec.get("name") or scene.unique("Water"), [(x0 + x1) / 2, level, (z0 + z1) / 2], children=c)


def grass(scene, spec, where):
    """A patch of the Grass template's tufts round a point, standing on the ground (only looks)."""
    pos = place(scene, spec, where)
    patch = {k: spec[k] for k in ("size", "count", "height", "seed") if k in spec}
    patch.setdefault("seed", int(abs(pos[0]) * 31 + abs(pos[2]) * 17) + 1)
    # Not turned: each tuft finds the ground straight below its own point.
    return {"name": spec.get("name") or scene.unique("Grass"), "template": "Grass", "position": vec(pos),
            "override": {"GrassPatch": patch}}


def boundary(scene, spec, where):
    """Invisible walls round the playing area ("rect": [x0, z0, x1, z1]), so nobody walks off it."""
    x0, z0, x1, z1 = spec.get("rect", [-99, -99, 99, 99])
    h = spec.get("height", 40)
    cx, cz, w, d = (x0 + x1) / 2, (z0 + z1) / 2, x1 - x0 + 2, z1 - z0 + 2
    c = []
    for k, (x, z, sx, sz) in enumerate(((cx, z1 + 0.5, w, 1), (cx, z0 - 0.5, w, 1), (x1 + 0.5, cz, 1, d),
                                        (x0 - 0.5, cz, 1, d))):
        c.append(obj("Edge%d" % k, [x, h / 2 - 10, z], [{"type": "BoxCollider", "size": [sx, h, sz]}]))
    return obj("Boundary", [0, 0, 0], children=c)


def crate(scene, spec, where):
    """A loose wooden crate that falls, slides and knocks."""
    pos = place(scene, spec, where)
    s = spec.get("size", 0.8)
    pos[1] += s / 2
    return obj(spec.get("name") or scene.unique("Crate"), pos,
               [{"type": "BoxCollider", "size": [s, s, s]}, renderer("wood", [s, s, s], color="#9b6b3c"),
                surface("wood"), {"type": "Rigidbody", "mass": 8},
                {"type": "ImpactSound", "collisionSound": "impact_Wood", "minImpactForce": 2, "volume": 0.3},
                {"type": "AudioSource", "spatialBlend": 1}], yaw=spec.get("yaw", 0), layer=DEFAULT_LAYER)


def barrel(scene, spec, where):
    """A red fuel barrel that blows up when shot."""
    pos = place(scene, spec, where)
    pos[1] += 0.55
    name = spec.get("name") or scene.unique("Barrel")
    return obj(name, pos, [{"type": "CapsuleCollider", "radius": 0.35, "height": 1.1}, surface("steel"),
                           {"type": "ExplosiveBarrel", "health": 30, "respawnDelay": 20, "model": "Props/%s/Model" % name}],
               children=[obj("Model", [0, 0, 0], [renderer("steel", [0.7, 1.1, 0.7], primitive="Cylinder",
                                                           color="#b8321f")])],
               layer=DAMAGEABLE)


def paint_strip(scene, spec, where):
    """A strip laid on the ground (a road's markings, a runway's lines): looks only."""
    centre, yaw, length = line_frame(spec, where)
    y = ground_between(scene, spec["from"], spec["to"]) + spec.get("lift", 0.03)
    return obj(spec.get("name") or scene.unique("Strip"), [centre[0], y, centre[1]],
               [renderer(spec.get("material", "foam"), [length, 1, spec.get("width", 0.3)], primitive="Plane",
                         color=spec.get("color"))], yaw=yaw)


def placed_template(scene, spec, where):
    """A copy of a template standing on the ground (a road crossing with its traffic, say); it is
    placed at the scene's top, outside the fixed geometry the navigation mesh is built from."""
    if not isinstance(spec.get("template"), str):
        fail(where, "template: expected the name of a template")
    o = {"template": spec["template"], "position": vec(place(scene, spec, where))}
    if spec.get("yaw"):
        o["rotation"] = [0, r3(spec["yaw"]), 0]
    return o


KINDS = {"house": (house, pad_house), "wall": (wall, None), "fence": (fence, None), "hedge": (hedge, None),
         "sandbags": (sandbags, None), "trench": (trench, None), "hedgehog": (hedgehog, None), "post": (post, None),
         "wire": (wire, None), "landingCraft": (landing_craft, None), "bunker": (bunker, pad_sized("size", [7, 5])),
         "hangar": (hangar, pad_sized("size", [20, 24])), "tower": (tower, None),
         "church": (church, pad_sized("pad", [12, 26])), "fuelTank": (fuel_tank, pad_sized("pad", [4, 10])),
         "tree": (tree, None), "stairs": (stairs, None), "block": (block, None), "water": (water, None),
         "grass": (grass, None),
         "boundary": (boundary, None), "crate": (crate, None), "barrel": (barrel, None), "strip": (paint_strip, None),
         "template": (placed_template, None)}


# Scattered parts keep this far from every point of the layouts.
KEEP_CLEAR = 3.0


def expand(spec, where, keep_clear=()):
    """Repeating parts unrolled into plain ones; scattered ones stay clear of the given points."""
    kind = spec.get("kind")
    if kind == "row":
        part, n = spec["part"], spec["count"]
        step = spec.get("step", [10, 0])
        start = spec.get("from", part.get("at", [0, 0]))
        out = []
        rng = random.Random(spec.get("seed", 1))
        for k in range(n):
            p = json.loads(json.dumps(part))
            if not any(key in p for key in ("at", "from", "to")):
                p["at"] = start
            for key in ("at", "from", "to"):
                if key in p:
                    p[key] = [p[key][0] + step[0] * k, p[key][1] + step[1] * k]
            for key, choices in spec.get("vary", {}).items():
                p[key] = rng.choice(choices)
            out.extend(expand(p, "%s[%d]" % (where, k), keep_clear))
        return out
    if kind == "grid":
        part = spec["part"]
        out = []
        x0, z0 = spec["from"]
        rng = random.Random(spec.get("seed", 1))
        for i in range(spec["columns"]):
            for j in range(spec["rows"]):
                p = json.loads(json.dumps(part))
                p["at"] = [x0 + i * spec["step"][0], z0 + j * spec["step"][1]]
                for key, choices in spec.get("vary", {}).items():
                    p[key] = rng.choice(choices)
                out.extend(expand(p, "%s[%d,%d]" % (where, i, j), keep_clear))
        return out
    if kind == "scatter":
        part = spec["part"]
        x0, z0, x1, z1 = spec["area"]
        rng = random.Random(spec.get("seed", 1))
        spacing = spec.get("spacing", 3)
        avoid = spec.get("avoid", [])
        placed = []
        tries = 0
        while len(placed) < spec["count"] and tries < spec["count"] * 50:
            tries += 1
            x, z = rng.uniform(x0, x1), rng.uniform(z0, z1)
            if any(math.hypot(x - px, z - pz) < spacing for px, pz in placed):
                continue
            if any(rect_distance(r, x, z) <= 0 for r in avoid):
                continue
            if any(math.hypot(x - px, z - pz) < KEEP_CLEAR for px, pz in keep_clear):
                continue
            placed.append((x, z))
        out = []
        for k, (x, z) in enumerate(placed):
            p = json.loads(json.dumps(part))
            p["at"] = [r3(x), r3(z)]
            if spec.get("turn", True) and "yaw" not in p:
                p["yaw"] = r3(rng.uniform(0, 360))
            for key, choices in spec.get("vary", {}).items():
                p[key] = rng.choice(choices)
            out.extend(expand(p, "%s[%d]" % (where, k), keep_clear))
        return out
    if kind not in KINDS:
        fail(where, "kind: no part kind \"%s\" (kinds: row, grid, scatter, %s)" % (kind, ", ".join(sorted(KINDS))))
    return [(spec, where)]


# ---------------------------------------------------------------------------------------------
# Level layouts.

# The least number of points of each list that some mode takes from a layout.
NEEDS = {"spawnEnemyPoint": 9, "bombPoint": 2, "team1SpawnPoint": 5, "team2SpawnPoint": 4, "HostageList": 3,
         "TankSpawnPoint": 3}
LISTS = {"enemies": ("spawnEnemyPoint", "Enemy"), "bombs": ("bombPoint", "Bomb"), "team1": ("team1SpawnPoint", "Team1_"),
         "team2": ("team2SpawnPoint", "Team2_"), "hostages": ("HostageList", "Hostage"), "tanks": ("TankSpawnPoint", "Tank")}


def yaw_toward(a, b):
    return math.degrees(math.atan2(b[0] - a[0], b[1] - a[1]))


def centroid(points):
    return [sum(p[0] for p in points) / len(points), sum(p[1] for p in points) / len(points)]


def level(scene, spec, index, where):
    name = "Level%d" % (index + 1)
    path = "GameMgr/" + name
    for key, (field, _) in LISTS.items():
        if len(spec.get(key, [])) < NEEDS[field]:
            fail(where, "%s (%s): %d points; a layout needs at least %d" % (key, field, len(spec.get(key, [])),
                                                                           NEEDS[field]))
    if "player" not in spec:
        fail(where, "player: a layout needs the player's point")
    enemies = centroid(spec["enemies"])
    friends = centroid(spec["team1"])
    children = []

    def point(pname, p, face):
        y = scene.ground(p[0], p[1]) + (p[3] if len(p) > 3 else 0)
        yaw = p[2] if len(p) > 2 and p[2] is not None else yaw_toward(p, face)
        children.append({"name": pname, "position": vec([p[0], y, p[1]]), "rotation": [0, r3(yaw), 0]})
        return path + "/" + pname

    component = {"type": "Level", "playerPoint": point("Player", spec["player"], enemies)}
    for key, (field, prefix) in LISTS.items():
        face = friends if key in ("enemies", "team2", "hostages") else enemies
        component[field] = [point("%s%d" % (prefix, k), p, face) for k, p in enumerate(spec[key])]
    if "dayHour" in spec:  # on a map whose sun turns, the hour the battle starts at
        component["dayHour"] = spec["dayHour"]
    return {"name": name, "active": False, "components": [component], "children": children}


def tank_ways(scene, ways, where):
    """The way points the tanks patrol between."""
    if not ways:
        fail(where, "tankWays: a map needs the tanks' way points")
    names = ["Way%d" % k for k in range(len(ways))]
    return obj("TankWays", [0, 0, 0], [{"type": "TankWays", "ways": ["TankWays/" + n for n in names]}],
               children=[{"name": n, "position": vec([p[0], scene.ground(p[0], p[1]), p[1]])}
                         for n, p in zip(names, ways)])


# ---------------------------------------------------------------------------------------------

def sky_objects(sky):
    """The light of the map: fog and ambient, the sun and what turns it ("sunComponents")."""
    rs = {"type": "RenderSettings", "ambientLight": sky.get("ambient", "#a9b8c8"),
          "ambientIntensity": sky.get("ambientIntensity", 0.6), "fog": True, "fogMode": "Exponential",
          "fogColor": sky.get("fog", "#c4cdd4"), "fogDensity": sky.get("fogDensity", 0.006), "sun": "Sun"}
    return [{"name": "Render Settings", "components": [rs]},
            {"name": "Sun", "rotation": sky.get("sun", [48, -35, 0]),
             "components": [{"type": "Light", "color": sky.get("sunColor", "#fff0d8"),
                             "intensity": sky.get("sunIntensity", 1.15)}] + sky.get("sunComponents", [])}]


def build_map(map_id, recipe, common, where):
    ground = Ground(recipe.get("ground", {}), where)
    scene = Scene(ground)
    points = [p[:2] for layout in recipe.get("levels", []) for key in ["player"] + list(LISTS)
              for p in ([layout[key]] if key == "player" else layout.get(key, [])) if key in layout]
    parts = []
    for k, spec in enumerate(recipe.get("parts", [])):
        parts.extend(expand(spec, "%s: parts[%d]" % (where, k), points))
    props = []
    for k, spec in enumerate(recipe.get("props", [])):
        props.extend(expand(spec, "%s: props[%d]" % (where, k), points))
    for spec, w in parts:
        pad = KINDS[spec["kind"]][1]
        if pad and spec.get("pad", True):
            pad(scene, spec, w)
    ground.sample()
    battle = [KINDS[spec["kind"]][0](scene, spec, w) for spec, w in parts if spec["kind"] != "template"]
    placed = [placed_template(scene, spec, w) for spec, w in parts if spec["kind"] == "template"]
    prop_objects = [KINDS[spec["kind"]][0](scene, spec, w) for spec, w in props]

    g = recipe["ground"]
    terrain_name = "Map%sGround" % map_id
    res, weights = paint(g, ground, where)
    n = ground.resolution
    heights = [r3((ground.heights[j][i] - ground.base) / ground.span) for j in range(n) for i in range(n)]
    terrain = {"type": "TerrainData", "size": [MAP_SIZE, ground.span, MAP_SIZE], "heightmapResolution": n,
               "heights": heights, "alphamapResolution": res, "alphamapLayers": len(g["layers"]),
               "alphamaps": weights}
    terrain_object = obj("Ground", [-100, ground.base, -100], [
        {"type": "Terrain", "terrainData": terrain_name}, {"type": "TerrainCollider"},
        {"type": "TerrainRenderer", "size": [MAP_SIZE, ground.span, MAP_SIZE], "resolution": n,
         "layers": [{k: v for k, v in layer.items() if k != "surface"} for layer in g["layers"]]},
        {"type": "Surface", "surface": [{"surface": layer.get("surface", DIRT)} for layer in g["layers"]]}],
        layer=DEFAULT_LAYER)

    levels = [level(scene, spec, k, "%s: levels[%d]" % (where, k)) for k, spec in enumerate(recipe.get("levels", []))]
    if len(levels) < 3:
        fail(where, "levels: %d layouts; a map needs at least 3" % len(levels))
    objects = list(common) + sky_objects(recipe.get("sky", {})) + [
        {"name": "Battle", "components": [{"type": "NavMeshSurface", "collectObjects": 1,
                                           "settings": SOLDIER_NAV,
                                           "boxes": scene.nav_blockers + scene.soldier_blockers},
                                          {"type": "NavMeshSurface", "collectObjects": 1, "agentTypeID": TANK_AGENT,
                                           "settings": TANK_NAV, "boxes": scene.nav_blockers}],
         "children": [terrain_object] + battle},
        {"name": "Props", "children": prop_objects},
        tank_ways(scene, recipe.get("tankWays", []), where)] + placed + [
        {"name": "GameMgr", "components": [{"type": "GameMgr"}], "children": levels}]
    return {"objects": objects}, terrain


def write(path, data, compact):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "w") as f:
        if compact:
            json.dump(data, f, separators=(",", ":"))
        else:
            json.dump(data, f, indent=1)
        f.write("\n")
    os.replace(tmp, path)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: map_content.py CONTENT_DIR OUTPUT_DIR [MAP_ID ...]")
    content, out = sys.argv[1], sys.argv[2]
    maps_dir = os.path.join(content, "maps")
    with open(os.path.join(maps_dir, "battle.json")) as f:
        common = json.load(f)["objects"]
    ids = sys.argv[3:] or sorted(f[:-5] for f in os.listdir(maps_dir) if f[:-5].isdigit() and f.endswith(".json"))
    for map_id in ids:
        where = "maps/%s.json" % map_id
        with open(os.path.join(maps_dir, map_id + ".json")) as f:
            try:
                recipe = json.load(f)
            except json.JSONDecodeError as e:
                fail(where, "not valid JSON (%s)" % e)
        scene, terrain = build_map(map_id, recipe, common, where)
        write(os.path.join(out, "scenes", map_id + ".json"), scene, True)
        write(os.path.join(out, "resources", "Map%sGround.json" % map_id), terrain, True)


if __name__ == "__main__":
    main()
