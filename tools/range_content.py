#!/usr/bin/env python3
"""Writes the firing-range scene (scenes/range.json) and the effect templates the player's
weapons and explosions take from the pools: tracers, casings, bullet marks, muzzle smoke, the
explosions and the hand grenade.

The build runs it: python3 tools/range_content.py OUTPUT_DIR
"""
import json
import os
import sys

OUT = None  # the folder of generated content, from the command line

# Objects name their layers and surfaces (declared in src/player/Layers.h and SurfaceType.h, and
# checked when the content loads); layer masks are bits of those layers' numbers.
DEFAULT, PLAYER, ENEMY, DAMAGEABLE = 0, 9, 11, 13
BLAST = (1 << DEFAULT) | (1 << PLAYER) | (1 << ENEMY) | (1 << DAMAGEABLE)
SURFACES = ["Default", "Blood", "Concrete", "Dirt", "Glass", "Metal", "Water", "Wood"]
MARK_COLOURS = {"Default": [0.1, 0.1, 0.1, 0.9], "Blood": [0.55, 0.02, 0.02, 0.95], "Concrete": [0.12, 0.11, 0.1, 0.95],
                "Dirt": [0.2, 0.14, 0.08, 0.9], "Glass": [0.85, 0.9, 0.95, 0.8], "Metal": [0.2, 0.2, 0.22, 0.95],
                "Water": [0.6, 0.7, 0.8, 0.5], "Wood": [0.16, 0.1, 0.05, 0.95]}
DUST = {"Default": "#8a8378", "Blood": "#8a1010", "Concrete": "#b5b0a6", "Dirt": "#7a5c3c", "Glass": "#dde8f0",
        "Metal": "#ffd27a", "Water": "#cfe3f0", "Wood": "#8a6a44"}


def write(relative, data):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def burst(count, lifetime, speed, size, color, texture=None, blend="Alpha", gravity=0, shape="Sphere", radius=0.1,
          fade=True):
    p = {"type": "ParticleSystem", "duration": lifetime[1], "looping": False, "playOnAwake": True,
         "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": color,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": shape, "shapeRadius": radius,
         "gravityModifier": gravity, "blend": blend, "maxParticles": max(count, 8)}
    if texture:
        p["texture"] = texture
    if fade:
        p["colorOverLifetime"] = {"alphaKeys": [[0, 1], [1, 0]]}
    return p


def templates():
    write("templates/Tracer.json", {"name": "Tracer", "active": False, "layer": "IgnoreRaycast",
                                    "components": [{"type": "TracerRenderer", "length": 2.5, "width": 0.045}]})
    shells = {"Shell1": ([0.012, 0.025, 0.012], [0.85, 0.65, 0.25, 1]), "Shell2": ([0.014, 0.045, 0.014], [0.85, 0.65, 0.25, 1]),
              "Shell3": ([0.026, 0.06, 0.026], [0.75, 0.12, 0.1, 1])}
    for name, (size, colour) in shells.items():
        write("templates/%s.json" % name, {
            "name": name, "active": False, "layer": "IgnoreRaycast",
            "components": [{"type": "Rigidbody", "mass": 0.02, "angularDrag": 0.3},
                           {"type": "BoxCollider", "size": [size[0], size[1], size[0]]},
                           {"type": "MeshRenderer", "primitive": "Cylinder", "size": size, "color": colour}]})
    for surface, colour in MARK_COLOURS.items():
        name = "BulletMark" + surface
        write("templates/%s.json" % name, {
            "name": name, "active": False, "layer": "IgnoreRaycast",
            "components": [{"type": "Decal", "size": [0.12, 0.12], "color": colour},
                           burst(6, [0.3, 0.6], [0.5, 1.5], [0.05, 0.12], DUST[surface], shape="Cone", radius=0.02,
                                 gravity=0.5)]})
    write("templates/MuzzleSmoke.json", {
        "name": "MuzzleSmoke", "active": False, "layer": "IgnoreRaycast",
        "components": [burst(4, [0.5, 1.0], [0.2, 0.6], [0.15, 0.35], "#d0d0d0a0", texture="Smoke", shape="Cone")]})
    fire = burst(30, [0.3, 0.8], [2, 6], [0.6, 1.6], "#ffb347", texture="Flash", blend="Additive")
    smoke = burst(20, [1.0, 2.2], [0.5, 2.5], [1.0, 2.4], "#505050c0", texture="Smoke", gravity=-0.05)
    sound = {"type": "AudioSource", "clip": "explosion", "playOnAwake": True, "spatialBlend": 1, "minDistance": 5}
    write("templates/Explosion.json", {
        "name": "Explosion", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "ExplosionScript", "explosionRadius": 5, "explosionDamage": 120, "upwardsPower": 10,
                        "layerMask": BLAST}, fire, sound],
        "children": [{"name": "Smoke", "components": [smoke]}]})
    # The grenade deals the damage; this effect only plays and goes back to its pool.
    write("templates/ExplosionPlay.json", {
        "name": "ExplosionPlay", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "ExplosionScript", "explosionRadius": 0.1, "explosionDamage": 0, "upwardsPower": 0,
                        "layerMask": 0}, fire, sound],
        "children": [{"name": "Smoke", "components": [smoke]}]})
    write("templates/Grenade.json", {
        "name": "Grenade", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "Rigidbody", "mass": 1, "angularDrag": 0.5},
                       {"type": "SphereCollider", "radius": 0.08},
                       {"type": "MeshRenderer", "primitive": "Sphere", "size": [0.12, 0.15, 0.12], "color": "#3b4d2e"},
                       {"type": "ExplosiveObject", "explosionDamage": 200, "damageDelay": 3, "blastForce": 15,
                        "radius": 7, "blastMask": BLAST, "obstructionMask": 1 << DEFAULT}]})


def box(name, position, size, colour, surface=None, layer="Default", rotation=None, extra=None, children=None):
    components = [{"type": "BoxCollider", "size": size},
                  {"type": "MeshRenderer", "primitive": "Box", "size": size, "color": colour}]
    if surface:
        components.append({"type": "Surface", "surface": [{"surface": surface}]})
    if extra:
        components += extra
    o = {"name": name, "position": position, "layer": layer, "components": components}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def target(i, x, z):
    # The object stands on the ground and falls back about its foot.
    return {"name": "Target%d" % i, "position": [x, 0, z], "layer": "Damageable",
            "components": [{"type": "BoxCollider", "center": [0, 0.9, 0], "size": [0.7, 1.8, 0.1]},
                           {"type": "Surface", "surface": [{"surface": "Wood"}]},
                           {"type": "RangeTarget", "health": 100, "standUpDelay": 3}],
            "children": [{"name": "Board", "position": [0, 0.9, 0], "layer": "Damageable",
                          "components": [{"type": "MeshRenderer", "primitive": "Box", "size": [0.7, 1.8, 0.08],
                                          "color": "#e8dcc0"}]},
                         {"name": "Ring", "position": [0, 1.35, -0.05], "rotation": [-90, 0, 0],
                          "components": [{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.36, 0.01, 0.36],
                                          "color": "#c0392b"}]},
                         {"name": "Bull", "position": [0, 1.35, -0.06], "rotation": [-90, 0, 0],
                          "components": [{"type": "MeshRenderer", "primitive": "Cylinder", "size": [0.14, 0.01, 0.14],
                                          "color": "#1b1b1b"}]}]}


def crate(i, position, size=0.8):
    return box("Crate%d" % i, position, [size, size, size], "#9b6b3c", "Wood",
               extra=[{"type": "Rigidbody", "mass": 8},
                      {"type": "ImpactSound", "collisionSound": "impact_Wood", "minImpactForce": 2, "volume": 0.3},
                      {"type": "AudioSource", "spatialBlend": 1}])


def barrel(i, position):
    path = "Range/Barrel%d" % i
    return {"name": "Barrel%d" % i, "position": position, "layer": "Damageable",
            "components": [{"type": "CapsuleCollider", "radius": 0.35, "height": 1.1},
                           {"type": "Surface", "surface": [{"surface": "Metal"}]},
                           {"type": "ExplosiveBarrel", "health": 30, "respawnDelay": 8, "model": path + "/Model"}],
            "children": [{"name": "Model", "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
                                                           "size": [0.7, 1.1, 0.7], "color": "#b8321f"}],
                          "children": [{"name": "Band", "components": [{"type": "MeshRenderer", "primitive": "Cylinder",
                                                                        "size": [0.72, 0.12, 0.72], "color": "#e0c040"}]}]}]}


def scene():
    marks = [{"surface": s, "particleName": "BulletMark" + s} for s in SURFACES]
    range_objects = [
        box("Ground", [0, -0.5, 20], [60, 1, 80], "#7d8f5a", "Dirt"),
        box("BackWall", [0, 3, 52], [40, 6, 1], "#a7a39a", "Concrete"),
        box("LeftWall", [-14, 1.5, 28], [1, 3, 40], "#a7a39a", "Concrete"),
        box("RightWall", [14, 1.5, 28], [1, 3, 40], "#8c7052", "Wood"),
        box("MetalPlate", [-6, 1.25, 36], [3, 2.5, 0.2], "#8e979f", "Metal"),
        box("GlassPane", [6, 1.25, 34], [3, 2.5, 0.1], "#bfd9e8", "Glass"),
        box("WoodFence", [0, 0.6, 26], [6, 1.2, 0.15], "#8c6a44", "Wood"),
        box("BenchTop", [-8, 0.9, 2], [3, 0.1, 1], "#6e5238", "Wood"),
        box("Pool", [10, -0.45, 12], [4, 0.1, 4], "#3f6e8c", "Water"),
    ]
    range_objects += [target(i, x, z) for i, (x, z) in enumerate([(-6, 14), (-2, 18), (2, 18), (6, 14), (0, 30),
                                                                 (-9, 40), (9, 40)])]
    range_objects += [crate(i, p) for i, p in enumerate([[-4, 0.4, 9], [-4, 1.2, 9], [-3.1, 0.4, 9.2], [4, 0.4, 10]])]
    range_objects += [barrel(i, p) for i, p in enumerate([[3, 0.55, 22], [4, 0.55, 22.6], [-8, 0.55, 24]])]
    objects = [
        {"name": "GameRoot", "components": [
            {"type": "AudioSourceManager",
             "allClips": ["BGM", "GameStart", "GameOver", "buttonClick", "FollowMe", "HeadShoot", "pain_small",
                          "Enemy Die0", "Enemy Die1", "Enemy Die2", "Enemy Die3", "Enemy Die4"]},
            {"type": "GameRoot", "PlayerTemplate": {"template": "PlayerTemplate"},
             "PlayerTemplateJuji": {"template": "PlayerTemplateJuji"},
             "MapName": ["D-Day", "Deadly Beach", "Village Resistance", "Counterattack Base"]}]},
        {"name": "Render Settings", "components": [
            {"type": "RenderSettings", "ambientLight": "#9fb3cc", "ambientIntensity": 0.65, "fog": True,
             "fogMode": "Exponential", "fogColor": "#b9c8d6", "fogDensity": 0.006, "sun": "Sun"}]},
        {"name": "Sun", "rotation": [42, -30, 0], "components": [{"type": "Light", "color": "#fff1dc", "intensity": 1.1}]},
        {"name": "Effects", "components": [
            {"type": "BulletPool", "bullet": {"template": "Tracer"}, "maxBulletNum": 40},
            {"type": "TankBulletPool", "bullet": {"template": "Tracer"}, "maxBulletNum": 10},
            {"type": "ShellPool", "Shell1": {"template": "Shell1"}, "Shell2": {"template": "Shell2"},
             "Shell3": {"template": "Shell3"}, "maxShell1Num": 20, "maxShell2Num": 30, "maxShell3Num": 12},
            {"type": "BulletMarkManager", "marks": marks}]},
        {"name": "Range", "components": [{"type": "FiringRange", "playerTemplate": {"template": "PlayerTemplate"},
                                          "startPoint": "Range/Start"}],
         "children": [{"name": "Start", "position": [0, 1.2, 0]}] + range_objects},
    ]
    write("scenes/range.json", {"objects": objects})


if __name__ == "__main__":
    OUT = sys.argv[1]
    templates()
    scene()
