#!/usr/bin/env python3
"""Writes the enemy tank and what it takes from the pools and spawns: the tank (hull, tracks,
turret, gun, machine gun), its navigation guide, its burning wreck, its shell and the shell's
explosion.

The build runs it: python3 tools/tank_content.py OUTPUT_DIR
"""
import json
import os
import sys

# Layer numbers are those of src/player/Layers.h; content names them.
DEFAULT, PLAYER, ENEMY, DAMAGEABLE = 0, 9, 11, 13
BLAST = (1 << DEFAULT) | (1 << PLAYER) | (1 << ENEMY) | (1 << DAMAGEABLE)

# Olive drab with the enemy's red (the soldiers' team colour) on the turret.
DRAB, DRAB_DARK, TEAM = [0.36, 0.38, 0.27], [0.27, 0.29, 0.2], [0.62, 0.14, 0.1]
TRACK, WHEEL, STEEL = [0.11, 0.11, 0.1], [0.2, 0.2, 0.18], [0.16, 0.17, 0.15]
CHAR, CHAR_LIGHT = [0.09, 0.085, 0.08], [0.17, 0.15, 0.13]

HULL_LENGTH = 6.0
# The guide walks the battle maps' tank mesh (TANK_AGENT in map_content.py), not the soldiers'.
TANK_AGENT = 1
TRACK_X = 1.3        # the tracks' middles either side
WHEEL_RADIUS = 0.34
LINK_PITCH = 0.6
TURRET_AT = [0, 1.5, -0.2]
GUN_AT = [0, 0.42, 1.3]  # the gun's pivot in the turret


def mesh(primitive, size, colour, center=None, emission=0):
    m = {"type": "MeshRenderer", "primitive": primitive, "size": size, "color": colour}
    if center:
        m["center"] = center
    if emission:
        m["emission"] = emission
    return m


def part(name, position, components, rotation=None, children=None, layer=None):
    o = {"name": name, "position": position, "components": components}
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    if layer:
        o["layer"] = layer
    return o


def particles(duration, looping, rate, lifetime, speed, size, colour, texture, blend="Alpha", gravity=0.0,
              cone=25, radius=0.3, burst=0, max_particles=80):
    p = {"type": "ParticleSystem", "duration": duration, "looping": looping, "playOnAwake": True,
         "startLifetime": lifetime, "startSpeed": speed, "startSize": size, "startColor": colour,
         "rateOverTime": rate, "shape": "Cone", "coneAngle": cone, "shapeRadius": radius,
         "gravityModifier": gravity, "blend": blend, "texture": texture, "maxParticles": max_particles,
         "colorOverLifetime": {"alphaKeys": [[0, 1], [1, 0]]}}
    if burst:
        p["bursts"] = [{"time": 0, "count": burst}]
    return p


def track(side, colour_track, colour_wheel, moving):
    """One side's running gear: the belt, road wheels and, on a working tank, links that run."""
    x = side * TRACK_X
    name = "TrackL" if side < 0 else "TrackR"
    children = []
    wheels, links = [], []
    for i in range(5):
        z = -2.2 + i * 1.1
        wheel = "Wheel%d" % i
        children.append(part(wheel, [side * 0.32, 0.3, z], [mesh("Cylinder", [2 * WHEEL_RADIUS, 0.14, 2 * WHEEL_RADIUS],
                                                                  colour_wheel)], rotation=[0, 0, 90],
                             children=[part("Hub", [0, 0, 0], [mesh("Cylinder", [0.22, 0.18, 0.22], STEEL)])]))
        wheels.append(wheel)
    for end, z in (("Sprocket", 2.75), ("Idler", -2.75)):
        children.append(part(end, [side * 0.32, 0.5, z], [mesh("Cylinder", [0.5, 0.14, 0.5], colour_wheel)],
                             rotation=[0, 0, 90]))
        wheels.append(end)
    if moving:
        count = int(HULL_LENGTH / LINK_PITCH)
        for run, y in (("Top", 0.9), ("Bottom", -0.06)):
            for i in range(count):
                link = "%sLink%d" % (run, i)
                children.append(part(link, [0, y, -HULL_LENGTH / 2 + (i + 0.5) * LINK_PITCH],
                                     [mesh("Box", [0.62, 0.07, 0.22], [0.2, 0.19, 0.17])]))
                links.append(link)
    belt = part(name, [x, 0, 0], [mesh("Box", [0.58, 0.9, HULL_LENGTH], colour_track, center=[0, 0.42, 0])],
                children=children)
    return belt, wheels, links


def hull_parts(body, dark):
    return [
        part("Lower", [0, 0.75, 0], [mesh("Box", [2.1, 0.7, 5.4], dark)]),
        part("Upper", [0, 1.22, -0.3], [mesh("Box", [3.0, 0.36, 4.6], body)]),
        part("Glacis", [0, 1.02, 2.35], [mesh("Box", [2.9, 0.2, 1.3], body)], rotation=[-24, 0, 0]),
        part("FenderL", [-TRACK_X, 0.95, 0], [mesh("Box", [0.72, 0.06, 6.1], dark)]),
        part("FenderR", [TRACK_X, 0.95, 0], [mesh("Box", [0.72, 0.06, 6.1], dark)]),
        part("Engine", [0, 1.45, -2.1], [mesh("Box", [1.9, 0.12, 1.2], dark)]),
        part("ExhaustL", [-0.8, 1.3, -2.75], [mesh("Cylinder", [0.16, 0.3, 0.16], STEEL)], rotation=[90, 0, 0]),
        part("ExhaustR", [0.8, 1.3, -2.75], [mesh("Cylinder", [0.16, 0.3, 0.16], STEEL)], rotation=[90, 0, 0]),
    ]


def turret_parts(body, dark, team):
    return [
        part("Shell", [0, 0.38, 0], [mesh("Box", [2.2, 0.76, 2.8], body)]),
        part("Roof", [0, 0.8, -0.15], [mesh("Box", [1.8, 0.1, 2.3], dark)]),
        part("Bustle", [0, 0.38, -1.65], [mesh("Box", [1.8, 0.6, 0.6], dark)]),
        part("Cupola", [-0.5, 0.95, -0.4], [mesh("Cylinder", [0.6, 0.24, 0.6], dark)]),
        part("StripeL", [-1.11, 0.45, 0], [mesh("Box", [0.03, 0.22, 2.4], team)]),
        part("StripeR", [1.11, 0.45, 0], [mesh("Box", [0.03, 0.22, 2.4], team)]),
        part("Mark", [0, 0.86, 0.5], [mesh("Box", [0.5, 0.01, 0.5], team)]),
        part("Antenna", [0.7, 1.6, -1.2], [mesh("Cylinder", [0.05, 1.6, 0.05], STEEL)]),
    ]


def gun_parts(body, with_launchers):
    cannon = [mesh("Cylinder", [0.24, 3.2, 0.24], STEEL)]
    parts = [
        part("Mantlet", [0, 0, 0.15], [mesh("Box", [0.9, 0.5, 0.4], body)]),
        part("Barrel", [0, 0, 1.9], cannon, rotation=[90, 0, 0]),
        part("Brake", [0, 0, 3.45], [mesh("Cylinder", [0.34, 0.3, 0.34], STEEL)], rotation=[90, 0, 0]),
        part("Coax", [0.42, -0.02, 0.9], [mesh("Cylinder", [0.07, 1.0, 0.07], TRACK)], rotation=[90, 0, 0]),
    ]
    if with_launchers:
        parts.append(part("Cannon", [0, 0, 3.7], [
            {"type": "WeaponLauncher", "tankComponent": "Tank", "weaponTyep": "Shell", "audioClip": "Sniper_shot",
             "bulletName": "TankShell", "FireRate": 1.2, "Spread": 1, "ForceShoot": 8000, "Ammo": 4, "AmmoMax": 4,
             "ReloadTime": 4, "Damage": 0}]))
        # Beside the cannon, turned in a little so that its rounds cross the gun's line 15 units out.
        parts.append(part("MachineGun", [0.42, -0.02, 1.5], [
            {"type": "WeaponLauncher", "tankComponent": "Tank", "weaponTyep": "Bullet",
             "audioClip": "MachineGun_shot", "FireRate": 0.1, "Spread": 1, "Ammo": 30, "AmmoMax": 30,
             "ReloadTime": 3, "Damage": 4}], rotation=[0, -1.6, 0]))
    return parts


def tank():
    gear, wheel_paths, link_paths = [], [], []
    for side in (-1, 1):
        belt, wheels, links = track(side, TRACK, WHEEL, True)
        gear.append(belt)
        wheel_paths += ["Tank/%s/%s" % (belt["name"], w) for w in wheels]
        link_paths += ["Tank/%s/%s" % (belt["name"], l) for l in links]
    dust = [part("Dust%s" % s, [x, 0.15, -3.1], [
        particles(5, True, 0, [1.2, 2.2], [0.4, 1.2], [0.9, 2.0], "#b9a98aa0", "Smoke", gravity=-0.02, cone=35,
                  radius=0.3, max_particles=70)], rotation=[-160, 0, 0]) for s, x in (("L", -TRACK_X), ("R", TRACK_X))]
    gun = part("MainGun", GUN_AT, [], children=gun_parts(DRAB, True))
    turret = part("Turret", TURRET_AT, [
        {"type": "BoxCollider", "center": [0, 0.4, -0.15], "size": [2.2, 0.8, 3.1]},
        {"type": "Surface", "surface": [{"surface": "Metal"}]},
        {"type": "TankArmour"}], children=turret_parts(DRAB, DRAB_DARK, TEAM) + [gun], layer="Damageable")
    return {
        "name": "Tank", "tag": "Enemy", "layer": "Damageable",
        "components": [
            {"type": "Rigidbody", "mass": 40, "constraints": 112},
            # The origin (on the ground) lies just inside the box, as the blasts' line test expects.
            {"type": "BoxCollider", "center": [0, 0.7, 0], "size": [3.2, 1.6, HULL_LENGTH]},
            {"type": "Surface", "surface": [{"surface": "Metal"}]},
            {"type": "TankComponent", "HP": 1500, "audioSourceFire": "Tank", "Turret": "Tank/Turret",
             "MainGun": "Tank/Turret/MainGun", "dieTemplate": {"template": "TankWreck"}, "TurretSpeed": 20,
             "TankSpeed": 5, "TurnSpeed": 20},
            {"type": "TankWeaponController"},
            {"type": "TankAI", "Navigator": {"template": "TankNavigator"}, "TargetTag": ["Player"]},
            {"type": "TankTracks", "wheels": wheel_paths, "wheelRadius": WHEEL_RADIUS, "links": link_paths,
             "linkSplit": 0.4, "trackLength": HULL_LENGTH, "dust": ["Tank/DustL", "Tank/DustR"], "dustPerUnit": 5},
            {"type": "AudioSource", "spatialBlend": 1, "minDistance": 8},
            {"type": "MinimapMarker", "shape": "Square", "color": "#ff4a3dff", "size": 11, "pinToEdge": True},
        ],
        "children": [part("Hull", [0, 0, 0], [], children=hull_parts(DRAB, DRAB_DARK))] + gear + dust + [turret],
    }


def wreck():
    gear = [track(side, CHAR, CHAR, False)[0] for side in (-1, 1)]
    gun = part("MainGun", GUN_AT, [], rotation=[9, 0, 0], children=gun_parts(CHAR_LIGHT, False))
    turret = part("Turret", [0.25, 1.42, -0.35], [], rotation=[-4, 23, 3],
                  children=turret_parts(CHAR_LIGHT, CHAR, CHAR) + [gun])
    fire = particles(14, False, 30, [0.5, 1.2], [1.2, 2.8], [1.0, 2.2], "#ffa040", "Flash", blend="Additive",
                     cone=15, radius=0.8, burst=30, max_particles=110)
    smoke = particles(32, False, 9, [3.0, 5.5], [1.2, 2.4], [1.6, 4.0], "#2b2826c0", "Smoke", gravity=-0.04, cone=12,
                      radius=0.8, max_particles=90)
    return {
        "name": "TankWreck", "layer": "Damageable",
        "components": [{"type": "BoxCollider", "center": [0, 0.7, 0], "size": [3.2, 1.6, HULL_LENGTH]},
                       {"type": "Surface", "surface": [{"surface": "Metal"}]},
                       {"type": "AudioSource", "clip": "explosion", "playOnAwake": True, "spatialBlend": 1,
                        "minDistance": 10}],
        "children": [part("Hull", [0, 0, 0], [], children=hull_parts(CHAR_LIGHT, CHAR))] + gear + [turret] + [
            part("Fire", [0, 1.9, -0.6], [fire], rotation=[-90, 0, 0]),
            part("Smoke", [0, 2.4, -0.6], [smoke], rotation=[-90, 0, 0])],
    }


def navigator():
    return {"name": "TankNavigator",
            "components": [{"type": "NavigatorInstance", "Navigator": "TankNavigator"},
                           {"type": "NavMeshAgent", "speed": 5, "angularSpeed": 360, "acceleration": 20,
                            "radius": 2.0, "height": 2.5, "agentTypeID": TANK_AGENT}]}


def shell():
    return {"name": "TankShell", "active": False, "layer": "IgnoreRaycast",
            "components": [{"type": "Rigidbody", "mass": 2.5, "angularDrag": 0.1},
                           {"type": "SphereCollider", "radius": 0.15},
                           {"type": "TankShellExplode", "lifeTime": 6}],
            "children": [part("Body", [0, 0, 0], [mesh("Capsule", [0.16, 0.5, 0.16], [1.0, 0.85, 0.45], emission=1)],
                              rotation=[90, 0, 0]),
                         part("Trail", [0, 0, 0], [particles(6, True, 40, [0.2, 0.4], [0, 0.2], [0.2, 0.45],
                                                             "#d8d0c0a0", "Smoke", cone=5, radius=0.05)],
                              rotation=[0, 180, 0])]}


def explosion():
    # The blast of a shell; what it shows and sounds like is every explosion's (ExplosionFx).
    return {"name": "ExplosionTank", "active": False, "layer": "IgnoreRaycast",
            "components": [{"type": "ExplosionScript", "explosionRadius": 5, "explosionDamage": 150,
                            "upwardsPower": 12, "layerMask": BLAST}],
            "children": [{"template": "ExplosionFx"}]}


def write(out, name, data):
    path = os.path.join(out, "templates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    OUT = sys.argv[1]
    for name, make in (("Tank", tank), ("TankWreck", wreck), ("TankNavigator", navigator), ("TankShell", shell),
                       ("ExplosionTank", explosion)):
        write(OUT, name, make())
