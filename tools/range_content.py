#!/usr/bin/env python3
"""Writes the firing-range scene (scenes/range.json) and the effect templates the weapons and
explosions take from the pools: tracers, casings, the impacts of bullets on each surface, muzzle
smoke, the soldiers' muzzle flash, the explosions with the effect they share (ExplosionFx), the
smoke and debris that outlast them (ExplosionAftermath) and the scorch they leave, and the hand
grenade.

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


def write(relative, data):
    path = os.path.join(OUT, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def burst(count, lifetime, speed, size, color, texture=None, blend="Alpha", gravity=0, shape="Sphere", radius=0.1,
          fade=True, **more):
    """One burst of particles; more holds the particle system's other fields (coneAngle, drag,
    angularVelocity, sizeOverLifetime, ...)."""
    p = {"type": "ParticleSystem", "duration": lifetime[1], "looping": False, "playOnAwake": True,
         "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": color,
         "rateOverTime": 0, "bursts": [{"time": 0, "count": count}], "shape": shape, "shapeRadius": radius,
         "gravityModifier": gravity, "blend": blend, "maxParticles": max(count, 8)}
    if texture:
        p["texture"] = texture
    if fade:
        p["colorOverLifetime"] = {"alphaKeys": [[0, 1], [1, 0]]}
    p.update(more)
    return p


def up(name, *systems):
    """Particle systems on a child turned so that their cones open along the parent's up axis:
    the hit surface's normal for an impact, the sky for an explosion."""
    return [{"name": "%s%d" % (name, i), "rotation": [-90, 0, 0], "components": [system]}
            for i, system in enumerate(systems)]


def point_light(colour, intensity, reach, flash):
    return {"type": "Light", "kind": "Point", "color": colour, "intensity": intensity, "range": reach, "flash": flash}


GROW = [[0, 0.6], [1, 1.6]]
SWELL = [[0, 0.3], [0.25, 1], [1, 1.3]]


def dust(colour, count=8, size=(0.12, 0.32)):
    return burst(count, [0.5, 1.1], [0.4, 1.4], list(size), colour + "c0", texture="Smoke", gravity=-0.02,
                 shape="Cone", radius=0.03, coneAngle=35, drag=1.5, sizeOverLifetime=GROW)


def chips(colour, count=6, size=(0.02, 0.05), speed=(2, 4)):
    return burst(count, [0.35, 0.8], list(speed), list(size), colour, texture="Debris", gravity=1, shape="Cone",
                 radius=0.02, coneAngle=45, angularVelocity=[-720, 720], startRotation=[0, 360], fade=False)


# What a bullet throws up from each surface: dust and chips from stone and earth, sparks from
# metal, splinters from wood, a splash from water, glints from glass, a red puff from a body.
IMPACTS = {
    "Default": up("Puff", dust("#8a8378"), chips("#5a554e")),
    "Concrete": up("Puff", dust("#b5b0a6"), chips("#8a857c")),
    "Dirt": up("Puff", dust("#7a5c3c", 10, (0.16, 0.4)), chips("#4a3522", 7, (0.03, 0.06), (1.5, 3.5))),
    "Metal": up("Sparks", burst(12, [0.12, 0.3], [3, 7], [0.02, 0.045], "#ffd27a", blend="Additive", gravity=0.8,
                                shape="Cone", radius=0.01, coneAngle=55),
                dust("#6e6e6e", 3, (0.06, 0.14))),
    "Wood": up("Splinters", chips("#a07a4a", 8, (0.03, 0.07), (1.5, 3.5)), dust("#a58a64", 4, (0.08, 0.2))),
    "Water": up("Splash", burst(12, [0.5, 0.9], [2.5, 4.5], [0.06, 0.16], "#dcecf8d0", gravity=1.2, shape="Cone",
                                radius=0.05, coneAngle=12),
                burst(6, [0.4, 0.8], [0.3, 0.8], [0.2, 0.4], "#e8f2fa80", texture="Smoke", shape="Cone",
                      radius=0.1, coneAngle=60, sizeOverLifetime=GROW)),
    "Glass": up("Shards", burst(10, [0.3, 0.6], [1.5, 4], [0.015, 0.04], "#e8f4ffe0", blend="Additive", gravity=1,
                                shape="Cone", radius=0.02, coneAngle=50),
                dust("#dde8f0", 3, (0.06, 0.14))),
    "Blood": up("Blood", burst(6, [0.25, 0.5], [0.3, 1.0], [0.12, 0.28], "#8a0a0ad0", texture="Smoke", shape="Cone",
                               radius=0.03, coneAngle=40, drag=2, sizeOverLifetime=GROW),
                burst(8, [0.3, 0.6], [1, 3], [0.02, 0.05], "#6a0505", gravity=1.2, shape="Cone", radius=0.02,
                      coneAngle=50)),
}

# An explosion: a fireball that swells and dies, smoke rising after it, debris and embers thrown
# up, a flash of light, and a scorch left on the ground. The fireball billows up and out from a
# metre above the blast, so that the ground of a blast on it does not cut it in half.
FIREBALL = burst(30, [0.4, 0.9], [1.5, 4.5], [2.0, 3.6], "#ffb347", texture="Flash", blend="Additive",
                 shape="Cone", radius=0.6, coneAngle=70, drag=3, sizeOverLifetime=SWELL)
FIREBALL_LIFT = 1.0
# The smoke starts as the fireball fades, so that it does not hide it.
SMOKE = burst(18, [2.0, 4.0], [0.8, 2.5], [1.8, 3.6], "#3e3b38d8", texture="Smoke", gravity=-0.04, shape="Cone",
              radius=0.8, coneAngle=40, drag=0.8, startRotation=[0, 360], angularVelocity=[-30, 30],
              sizeOverLifetime=GROW, startDelay=0.18)
DEBRIS = burst(16, [0.8, 1.6], [5, 11], [0.08, 0.2], "#2b2622", texture="Debris", gravity=1.3, shape="Cone",
               radius=0.3, coneAngle=55, angularVelocity=[-540, 540], startRotation=[0, 360], fade=False)
EMBERS = burst(16, [0.5, 1.2], [3, 8], [0.04, 0.08], "#ffcf6a", blend="Additive", gravity=0.6, shape="Cone",
               radius=0.3, coneAngle=60)
# Long enough for the last smoke puff (its delay and longest life) and the sound's rumble.
AFTERMATH_LIFETIME = 4.5
BLAST_LIGHT = point_light("#ffb060", 4, 14, 0.45)
SHOT_LIGHT = point_light("#ffc070", 2.5, 6, 0.07)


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
        # A mark where the bullet went in; none on a body (it would hang in the air when the
        # soldier moves) or on water, whose splash is all it shows.
        decal = [] if surface in ("Blood", "Water") else [{"type": "Decal", "size": [0.12, 0.12], "color": colour}]
        write("templates/%s.json" % name, {"name": name, "active": False, "layer": "IgnoreRaycast",
                                           "components": decal, "children": IMPACTS[surface]})
    write("templates/MuzzleSmoke.json", {
        "name": "MuzzleSmoke", "active": False, "layer": "IgnoreRaycast",
        "components": [burst(4, [0.5, 1.0], [0.2, 0.6], [0.15, 0.35], "#d0d0d0a0", texture="Smoke", shape="Cone")]})
    # A soldier's shot: the flash at the muzzle, seen from every side, and its light.
    quad = {"type": "MeshRenderer", "primitive": "Quad", "size": [0.22, 0.22, 0.22], "color": [1, 0.8, 0.4, 1],
            "emission": 1, "transparent": True, "texture": "Flash"}
    write("templates/MuzzleFlash.json", {
        "name": "MuzzleFlash", "active": False, "layer": "IgnoreRaycast",
        "components": [dict(quad), SHOT_LIGHT],
        "children": [{"name": "Side", "rotation": [0, 90, 0], "components": [dict(quad)]},
                     {"name": "Top", "rotation": [90, 0, 0], "components": [dict(quad)]}]})
    write("templates/Scorch.json", {
        "name": "Scorch", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "Decal", "size": [3.2, 3.2], "color": [0.05, 0.045, 0.04, 0.9], "offset": 0.02,
                        "texture": "Scorch"}]})
    # What every explosion shows and sounds like; each explosion adds what it does. The smoke,
    # the falling debris and the rumble last longer than an explosion stays out of its pool, so
    # they come from a pool of their own and play on after it.
    sound = {"type": "AudioSource", "clip": "explosion", "playOnAwake": True, "spatialBlend": 1, "minDistance": 5}
    write("templates/ExplosionAftermath.json", {
        "name": "ExplosionAftermath", "active": False, "layer": "IgnoreRaycast",
        "components": [sound], "children": up("Smoke", SMOKE) + up("Debris", DEBRIS, EMBERS)})
    write("templates/ExplosionFx.json", {
        "name": "ExplosionFx", "layer": "IgnoreRaycast",
        "components": [{"type": "GroundMark", "poolName": "Scorch", "lifetime": 30, "reach": 3},
                       {"type": "LingeringEffect", "poolName": "ExplosionAftermath", "lifetime": AFTERMATH_LIFETIME}],
        "children": [{"name": "Fireball", "position": [0, FIREBALL_LIFT, 0], "rotation": [-90, 0, 0],
                      "components": [FIREBALL]},
                     {"name": "Flash", "position": [0, 1, 0], "components": [BLAST_LIGHT]}]})
    write("templates/Explosion.json", {
        "name": "Explosion", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "ExplosionScript", "explosionRadius": 5, "explosionDamage": 120, "upwardsPower": 10,
                        "layerMask": BLAST}],
        "children": [{"template": "ExplosionFx"}]})
    # The grenade deals the damage; this effect only plays and goes back to its pool.
    write("templates/ExplosionPlay.json", {
        "name": "ExplosionPlay", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "ExplosionScript", "explosionRadius": 0.1, "explosionDamage": 0, "upwardsPower": 0,
                        "layerMask": 0}],
        "children": [{"template": "ExplosionFx"}]})
    write("templates/Grenade.json", {
        "name": "Grenade", "active": False, "layer": "IgnoreRaycast",
        "components": [{"type": "Rigidbody", "mass": 1, "angularDrag": 0.5},
                       {"type": "SphereCollider", "radius": 0.08},
                       {"type": "MeshRenderer", "primitive": "Sphere", "size": [0.12, 0.15, 0.12], "color": "#3b4d2e"},
                       {"type": "ExplosiveObject", "explosionDamage": 200, "damageDelay": 3, "blastForce": 15,
                        "radius": 7, "blastMask": BLAST, "obstructionMask": 1 << DEFAULT}]})


# The texture each surface of the range wears and the metres one repeat of it covers, as on the
# battle maps; glass and water stay plain.
TEXTURES = {"Dirt": ("Grass", 2.0), "Concrete": ("Concrete", 2.5), "Wood": ("Wood", 1.5), "Metal": ("Metal", 2.5)}


def box(name, position, size, colour, surface=None, layer="Default", rotation=None, extra=None, children=None):
    look = {"type": "MeshRenderer", "primitive": "Box", "size": size, "color": colour}
    if surface in TEXTURES:
        look["texture"], look["textureSize"] = TEXTURES[surface]
    components = [{"type": "BoxCollider", "size": size}, look]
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
