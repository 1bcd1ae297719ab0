#!/usr/bin/env python3
"""Writes the soldiers' figure templates into the generated content folder.

One figure per silhouette: "SoldierFigure" (steel helmet, pack, rifle) and "StormerFigure" (soft
cap, chest rig, rolled sleeves, gloves, drum-fed submachine gun). Both share one skeleton: the
hit boxes keep their paths (Body/Hips/Torso/Head, .../ArmL, .../ThighL, ...), every limb carries
a rigid body, a collider and a joint to its parent that wait switched off until the soldier
dies and SoldierRagdoll lets the body fall, and SoldierAnimator poses the parts.

Usage: soldier_figures.py OUT_DIR
"""
import json
import os
import sys

BLOOD = [{"surface": 1}]


def mesh(size, center=(0, 0, 0), role="Uniform", primitive="Box"):
    return [{"type": "MeshRenderer", "primitive": primitive, "size": list(size), "center": list(center)},
            {"type": "SoldierPaint", "role": role}]


def node(name, position, components=(), children=(), rotation=None, layer=None):
    n = {"name": name, "position": list(position)}
    if rotation:
        n["rotation"] = list(rotation)
    if layer:
        n["layer"] = layer
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = list(children)
    return n


def piece(name, position, size, role, center=(0, 0, 0), primitive="Box", rotation=None):
    return node(name, position, mesh(size, center, role, primitive), rotation=rotation)


def hit_box(multiplier, collider, head=False):
    box = {"type": "SoldierHitBox", "damageMultiplier": multiplier}
    if head:
        box["isHead"] = True
    return [collider, box, {"type": "Surface", "surface": BLOOD}]


def box_collider(size, center, enabled=True):
    c = {"type": "BoxCollider", "center": list(center), "size": list(size)}
    if not enabled:
        c["enabled"] = False
    return c


def limp(mass, parent=None, swing=0, twist=0, axis=(0, -1, 0)):
    """The ragdoll's share of a part: off while the soldier lives."""
    parts = [{"type": "Rigidbody", "enabled": False, "mass": mass, "drag": 0.05, "angularDrag": 2}]
    if parent:
        parts.append({"type": "CharacterJoint", "enabled": False, "connectedBody": parent, "axis": list(axis),
                      "swingLimit": swing, "twistLimit": twist})
    return parts


def rifle(root):
    gear = "Gear"
    return node("Weapon", (0.09, 0.4, 0.17), limp(3) + [box_collider((0.07, 0.14, 0.9), (0, 0, 0.2), False)], [
        piece("Receiver", (0, 0, 0.1), (0.06, 0.1, 0.42), gear),
        piece("Barrel", (0, 0.02, 0.5), (0.03, 0.16, 0.03), gear, primitive="Cylinder", rotation=(90, 0, 0)),
        piece("Handguard", (0, 0.0, 0.36), (0.065, 0.07, 0.2), "Kit"),
        piece("Stock", (0, -0.03, -0.2), (0.05, 0.1, 0.26), "Kit"),
        piece("Magazine", (0, -0.11, 0.14), (0.045, 0.16, 0.07), gear, rotation=(14, 0, 0)),
        piece("PistolGrip", (0, -0.08, -0.02), (0.04, 0.1, 0.05), gear, rotation=(-18, 0, 0)),
        piece("Sight", (0, 0.07, 0.05), (0.02, 0.04, 0.05), gear),
        node("Muzzle", (0, 0.02, 0.68)),
        node("GripR", (0.015, -0.06, -0.05)),
        node("GripL", (-0.02, -0.06, 0.28)),
    ])


def smg(root):
    gear = "Gear"
    return node("Weapon", (0.09, 0.38, 0.2), limp(2.5) + [box_collider((0.07, 0.16, 0.62), (0, -0.02, 0.08), False)], [
        piece("Receiver", (0, 0, 0.06), (0.06, 0.09, 0.32), gear),
        piece("Shroud", (0, 0.01, 0.3), (0.045, 0.09, 0.045), "Kit", primitive="Cylinder", rotation=(90, 0, 0)),
        piece("Drum", (0, -0.11, 0.1), (0.17, 0.035, 0.17), gear, primitive="Cylinder", rotation=(0, 0, 90)),
        piece("StockRail", (0, 0.0, -0.2), (0.02, 0.02, 0.22), gear),
        piece("StockRailLow", (0, -0.07, -0.2), (0.02, 0.02, 0.22), gear),
        piece("Butt", (0, -0.035, -0.31), (0.04, 0.11, 0.03), gear),
        piece("PistolGrip", (0, -0.08, -0.04), (0.04, 0.1, 0.05), gear, rotation=(-18, 0, 0)),
        node("Muzzle", (0, 0.01, 0.44)),
        node("GripR", (0.015, -0.06, -0.07)),
        node("GripL", (-0.02, -0.05, 0.24)),
    ])


def arm(root, side, sleeves, gloves):
    s = -1 if side == "L" else 1
    path = f"{root}/Body/Hips/Torso"
    hand_role = "Gear" if gloves else "Skin"
    fore_role = "Skin" if sleeves else "Uniform"
    hand = node(f"Hand{side}", (0, -0.27, 0), mesh((0.085, 0.1, 0.095), (0, -0.05, 0.01), hand_role))
    fore_children = [hand]
    if sleeves:
        fore_children.append(piece(f"Cuff{side}", (0, -0.015, 0), (0.115, 0.05, 0.12), "Uniform"))
    fore = node(f"Forearm{side}", (0, -0.29, 0),
                mesh((0.1, 0.27, 0.11), (0, -0.13, 0), fore_role) +
                limp(1.5, f"{path}/Arm{side}", 75, 10) + [box_collider((0.1, 0.27, 0.11), (0, -0.13, 0), False)],
                fore_children)
    shoulder = piece(f"Shoulder{side}", (0, -0.02, 0), (0.15, 0.14, 0.15), "Uniform", primitive="Sphere")
    return node(f"Arm{side}", (0.25 * s, 0.47, 0),
                mesh((0.12, 0.3, 0.13), (0, -0.14, 0)) +
                hit_box(0.75, box_collider((0.12, 0.3, 0.13), (0, -0.14, 0))) +
                limp(2.5, path, 80, 30),
                [shoulder, fore], layer="EnemyHitBox")


def leg(root, side, holster):
    s = -1 if side == "L" else 1
    hips = f"{root}/Body/Hips"
    boot = node(f"Boot{side}", (0, -0.44, 0.04), mesh((0.14, 0.1, 0.27), (0, 0.02, 0), "Gear"))
    shin = node(f"Shin{side}", (0, -0.45, 0),
                mesh((0.135, 0.44, 0.15), (0, -0.22, 0)) +
                limp(4, f"{hips}/Thigh{side}", 60, 5) + [box_collider((0.135, 0.44, 0.15), (0, -0.22, 0), False)],
                [boot, piece(f"Gaiter{side}", (0, -0.36, 0), (0.15, 0.1, 0.165), "Kit")])
    children = [shin, piece(f"Pocket{side}", (0.085 * s, -0.24, 0.01), (0.03, 0.12, 0.1), "Uniform")]
    if holster and side == "R":
        children.append(piece("Holster", (0.1, -0.12, 0.0), (0.04, 0.16, 0.08), "Gear"))
    return node(f"Thigh{side}", (0.1 * s, -0.05, 0),
                mesh((0.155, 0.45, 0.175), (0, -0.22, 0)) +
                hit_box(0.75, box_collider((0.155, 0.45, 0.175), (0, -0.22, 0))) +
                limp(7, hips, 55, 15),
                children, layer="EnemyHitBox")


def head(root, headgear):
    torso = f"{root}/Body/Hips/Torso"
    children = [piece("Nose", (0, 0.11, 0.115), (0.04, 0.05, 0.04), "Skin"), node("Eyes", (0, 0.14, 0.1))]
    if headgear == "helmet":
        children += [piece("Helmet", (0, 0.2, -0.005), (0.3, 0.21, 0.32), "Team", primitive="Sphere"),
                     piece("Brim", (0, 0.17, -0.005), (0.34, 0.012, 0.36), "Team", primitive="Cylinder"),
                     piece("ChinStrap", (0, 0.06, 0.0), (0.235, 0.02, 0.02), "Gear")]
    else:
        children += [piece("Cap", (0, 0.21, -0.01), (0.245, 0.05, 0.255), "Team", primitive="Cylinder"),
                     piece("Visor", (0, 0.19, 0.125), (0.2, 0.02, 0.1), "Team"),
                     piece("Goggles", (0, 0.265, 0.06), (0.2, 0.04, 0.06), "Gear")]
    return node("Head", (0, 0.6, 0),
                mesh((0.22, 0.25, 0.23), (0, 0.12, 0), "Skin", "Sphere") +
                hit_box(2.5, {"type": "SphereCollider", "center": [0, 0.12, 0], "radius": 0.14}, head=True) +
                limp(4, torso, 40, 35, (0, 1, 0)),
                children, layer="EnemyHitBox")


def torso(root, kind):
    hips = f"{root}/Body/Hips"
    rifleman = kind == "rifleman"
    children = [
        piece("Vest", (0, 0.3, 0), (0.43, 0.34, 0.27), "Team"),
        piece("Collar", (0, 0.53, 0), (0.14, 0.08, 0.14), "Skin" if rifleman else "Team"),
        piece("Belt", (0, 0.04, 0), (0.42, 0.06, 0.26), "Kit"),
        piece("StrapL", (-0.11, 0.33, 0.14), (0.05, 0.38, 0.02), "Kit"),
        piece("StrapR", (0.11, 0.33, 0.14), (0.05, 0.38, 0.02), "Kit"),
        piece("Canteen", (-0.2, 0.03, -0.09), (0.09, 0.14, 0.09), "Kit", primitive="Cylinder"),
    ]
    if rifleman:
        children += [piece(f"Pouch{i}", (x, 0.07, 0.145), (0.08, 0.09, 0.05), "Kit")
                     for i, x in enumerate((-0.13, 0.0, 0.13))]
        children += [piece("Pack", (0, 0.3, -0.2), (0.32, 0.38, 0.15), "Kit"),
                     piece("Bedroll", (0, 0.53, -0.19), (0.1, 0.17, 0.1), "Uniform", primitive="Cylinder",
                           rotation=(0, 0, 90)),
                     piece("Shovel", (0.12, 0.05, -0.15), (0.05, 0.2, 0.03), "Gear", rotation=(0, 0, 20))]
    else:
        children += [piece(f"MagPouch{i}", (x, 0.28, 0.16), (0.07, 0.15, 0.04), "Kit")
                     for i, x in enumerate((-0.09, 0.0, 0.09))]
        children += [piece("Radio", (0, 0.28, -0.17), (0.2, 0.24, 0.08), "Gear"),
                     piece("Antenna", (0.07, 0.55, -0.19), (0.01, 0.2, 0.01), "Gear", primitive="Cylinder")]
    children += [head(root, "helmet" if rifleman else "cap"),
                 arm(root, "L", not rifleman, not rifleman), arm(root, "R", not rifleman, not rifleman),
                 rifle(root) if rifleman else smg(root),
                 node("GrenadePoint", (0.3, 0.75, 0.45)), node("SightPoint", (0, 0.45, 0))]
    return node("Torso", (0, 0.1, 0),
                mesh((0.4, 0.52, 0.23), (0, 0.27, 0)) +
                hit_box(1.0, box_collider((0.42, 0.56, 0.24), (0, 0.28, 0))) +
                limp(18, hips, 30, 20, (0, 1, 0)),
                children, layer="EnemyHitBox")


def figure(name, kind):
    body = f"{name}/Body"
    hips = f"{body}/Hips"
    t = f"{hips}/Torso"
    hips_node = node("Hips", (0, 0.95, 0),
                     mesh((0.34, 0.2, 0.22)) + hit_box(1.0, box_collider((0.36, 0.2, 0.22), (0, 0, 0))) + limp(12),
                     [leg(name, "L", kind != "rifleman"), leg(name, "R", kind != "rifleman"), torso(name, kind)],
                     layer="EnemyHitBox")
    animator = {
        "type": "SoldierAnimator", "hips": hips, "torso": t, "head": f"{t}/Head",
        "thighL": f"{hips}/ThighL", "shinL": f"{hips}/ThighL/ShinL",
        "thighR": f"{hips}/ThighR", "shinR": f"{hips}/ThighR/ShinR",
        "weapon": f"{t}/Weapon", "gripL": f"{t}/Weapon/GripL", "gripR": f"{t}/Weapon/GripR",
        "armL": f"{t}/ArmL", "forearmL": f"{t}/ArmL/ForearmL", "handL": f"{t}/ArmL/ForearmL/HandL",
        "armR": f"{t}/ArmR", "forearmR": f"{t}/ArmR/ForearmR", "handR": f"{t}/ArmR/ForearmR/HandR",
    }
    ragdoll = {"type": "SoldierRagdoll", "body": body, "contactShadow": f"{name}/ContactShadow"}
    return {
        "name": name,
        "components": [animator, ragdoll],
        "children": [
            node("Body", (0, 0, 0), children=[hips_node]),
            node("ContactShadow", (0, 0.04, 0), [{"type": "Decal", "size": [1.0, 1.0], "color": [0, 0, 0, 0.55],
                                                 "offset": 0, "texture": "ParticleSoft"}]),
        ],
    }


def main():
    out = os.path.join(sys.argv[1], "templates")
    os.makedirs(out, exist_ok=True)
    for name, kind in (("SoldierFigure", "rifleman"), ("StormerFigure", "stormer")):
        with open(os.path.join(out, name + ".json"), "w") as f:
            json.dump(figure(name, kind), f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
