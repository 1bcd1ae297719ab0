#!/usr/bin/env python3
"""Writes the player template (templates/PlayerTemplate.json) from the weapon files of a content
folder (weapons/catalogue.json and one weapons/NAME.json per firearm): the body, the camera rig
with its pivots, the weapon holder with one weapon per catalogue entry and the grenade, and the
battle screen's touch controls and HUD on the 854x480 reference canvas. Beside it the control
options (templates/ControlsPanel.json), which the battle screen and the menu both hold.

The build runs it: python3 tools/player_template.py CONTENT_DIR OUTPUT_DIR
"""
import json
import os
import sys

# Objects name their layers and surfaces (declared in src/player/Layers.h and SurfaceType.h, and
# checked when the content loads); camera and hit masks are bits of those layers' numbers.
WEAPON_LAYER = "Weapon"
WEAPON_BIT, PLAYER_BIT, IGNORE_RAYCAST_BIT = 1 << 8, 1 << 9, 1 << 2
ALL = 0xFFFFFFFF
HIT_MASK = ALL & ~WEAPON_BIT & ~PLAYER_BIT & ~IGNORE_RAYCAST_BIT

STEP_SURFACES = ["Default", "Concrete", "Dirt", "Glass", "Metal", "Water", "Wood"]


def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def box(name, size, center, color, layer=WEAPON_LAYER, primitive="Box", rotation=None, emission=0, texture=None):
    c = {"type": "MeshRenderer", "primitive": primitive, "size": size, "color": color}
    if emission:
        c["emission"] = emission
    if texture:
        # Metres one repeat covers: the grain of a gun's stock and the wear of its steel.
        c["texture"] = texture
        c["textureSize"] = 0.3
    o = obj(name, [c], layer=layer, position=center)
    if rotation:
        o["rotation"] = rotation
    return o


def shade(color, f):
    return [min(1.0, c * f) for c in color] + [1]


def weapon_model(cls, length, color):
    """A low-poly model per weapon class: receiver, barrel, grip, magazine, stock, extras."""
    body = shade(color, 1.0)
    dark = shade(color, 0.55)
    metal = [0.16, 0.16, 0.17, 1]
    # Warm colours are wooden furniture, the rest painted or blued steel.
    furniture = "Wood" if color[0] > color[2] + 0.12 else "Metal"
    parts = []
    L = length
    if cls == "Pistol":
        parts += [box("Slide", [0.05, 0.05, L], [0, 0.02, 0.05], metal, texture="Metal"),
                  box("Grip", [0.045, 0.12, 0.06], [0, -0.06, -0.02], body, rotation=[-12, 0, 0], texture=furniture)]
    else:
        thick = 0.09 if cls in ("MachineGun", "Shotgun") else 0.07
        parts += [box("Receiver", [0.065, thick, L * 0.45], [0, 0, 0.05], body, texture=furniture),
                  box("Barrel", [0.025, L * 0.55, 0.025], [0, 0.015, 0.05 + L * 0.5], metal, primitive="Cylinder",
                      rotation=[90, 0, 0], texture="Metal"),
                  box("Grip", [0.04, 0.1, 0.05], [0, -0.08, -0.04], dark, rotation=[-15, 0, 0], texture=furniture),
                  box("Stock", [0.05, 0.08, L * 0.3], [0, -0.01, -0.05 - L * 0.22], dark, texture=furniture)]
        if cls in ("Rifle", "SMG"):
            parts.append(box("Magazine", [0.035, 0.14, 0.05], [0, -0.1, 0.12], metal, rotation=[12, 0, 0], texture="Metal"))
        if cls == "MachineGun":
            parts += [box("Magazine", [0.03, 0.13, 0.06], [0, 0.1, 0.12], metal, rotation=[-10, 0, 0]),
                      box("BipodL", [0.012, 0.16, 0.012], [-0.04, -0.07, L * 0.7], metal, rotation=[0, 0, 20]),
                      box("BipodR", [0.012, 0.16, 0.012], [0.04, -0.07, L * 0.7], metal, rotation=[0, 0, -20])]
        if cls == "Shotgun":
            parts.append(box("Pump", [0.06, 0.06, 0.16], [0, -0.035, 0.05 + L * 0.5], dark, texture=furniture))
        if cls == "Sniper":
            parts += [box("Scope", [0.045, 0.3, 0.045], [0, 0.075, 0.08], metal, primitive="Cylinder",
                          rotation=[90, 0, 0]),
                      box("ScopeLens", [0.038, 0.004, 0.038], [0, 0.075, 0.08 - 0.152], [0.2, 0.35, 0.5, 1],
                          primitive="Cylinder", rotation=[90, 0, 0], emission=0.3),
                      box("Magazine", [0.035, 0.06, 0.06], [0, -0.07, 0.08], metal)]
    return parts


def clip(name, length, keys, loop=False):
    c = {"name": name, "length": length, "keys": [{"time": t, "position": p, "rotation": r} for t, p, r in keys]}
    if loop:
        c["loop"] = True
    return c


def weapon_clips(lengths, grenade=False):
    z, o = [0, 0, 0], [0, 0, 0]
    f = lengths["Fire"]
    clips = [clip("Fire", f, [(0, z, o), (f * 0.3, [0, 0.004, -0.04], [-4, 0, 0]), (f, z, o)]),
             clip("Draw", lengths["Draw"], [(0, [0, -0.3, -0.1], [40, 0, 0]), (lengths["Draw"], z, o)]),
             clip("Hide", lengths["Hide"], [(0, z, o), (lengths["Hide"], [0, -0.3, -0.1], [40, 0, 0])])]
    if grenade:
        p = lengths["Pull"]
        clips += [clip("Pull", p, [(0, z, o), (p * 0.5, [0.05, 0.05, -0.1], [-20, 0, 10]), (p, [0, 0.06, -0.12], [-30, 0, 0])]),
                  clip("Reload", 0.5, [(0, [0, -0.3, 0], [30, 0, 0]), (0.5, z, o)])]
        clips[0] = clip("Fire", 0.5, [(0, [0, 0.06, -0.12], [-30, 0, 0]), (0.2, [0, 0.1, 0.25], [40, 0, 0]), (0.5, [0, -0.3, 0], [40, 0, 0])])
        return clips
    r, cr = lengths["Reload"], lengths["CompleteReload"]
    down = [0.02, -0.12, 0]
    clips += [clip("Reload", r, [(0, z, o), (r * 0.25, down, [15, 0, 25]), (r * 0.75, down, [15, 0, 25]), (r, z, o)]),
              clip("CompleteReload", cr, [(0, z, o), (cr * 0.2, down, [15, 0, 25]), (cr * 0.7, down, [15, 0, 25]),
                                           (cr * 0.85, [0, -0.02, -0.04], [-6, 0, 5]), (cr, z, o)]),
              clip("Start", lengths["Start"], [(0, z, o), (lengths["Start"], [0.02, -0.06, 0], [10, 0, 30])]),
              clip("Insert", lengths["Insert"], [(0, [0.02, -0.06, 0], [10, 0, 30]), (lengths["Insert"] * 0.5, [0.02, -0.08, 0.02], [12, 0, 32]),
                                                 (lengths["Insert"], [0.02, -0.06, 0], [10, 0, 30])]),
              clip("Stop", lengths["Stop"], [(0, [0.02, -0.06, 0], [10, 0, 30]), (lengths["Stop"], z, o)])]
    return clips


# The weapon holder's place under the camera; each weapon's model sits at an offset from it.
HOLDER_POSITION = [0.16, -0.17, 0.3]
# First-person models are drawn smaller than life so that the hip pose leaves the screen's
# middle and the buttons over the lower right clear.
MODEL_SCALE = {"Pistol": 0.62, "SMG": 0.55, "Rifle": 0.5, "Shotgun": 0.5, "MachineGun": 0.46, "Sniper": 0.48}
# How far in front of the eye the model's origin comes when aimed.
AIM_DISTANCE = {"Pistol": 0.45, "Sniper": 0.2}


def sight_height(cls):
    """Height of the line of sight above the model's origin: the top of the slide or receiver,
    or the scope's axis."""
    if cls == "Pistol":
        return 0.045
    if cls == "Sniper":
        return 0.075
    return (0.09 if cls in ("MachineGun", "Shotgun") else 0.07) * 0.5


def placement(cls, length):
    """The model's scale and offset from the holder at the hip, and the weapon's aim position:
    the sight on the camera's axis, just below the crosshair's centre."""
    s = MODEL_SCALE[cls]
    # Longer guns sit a little further back so their muzzles end near the same place.
    hip = [0.03, -0.01, 0.12 - 0.12 * length]
    h = HOLDER_POSITION
    # A machine gun's magazine stands on top: its sight line passes beside it, on the left.
    side = 0.05 * s if cls == "MachineGun" else 0
    aim = [-h[0] - hip[0] + side, -h[1] - hip[1] - s * sight_height(cls) - 0.004,
           AIM_DISTANCE.get(cls, 0.48) - h[2] - hip[2]]
    return s, hip, [round(v, 4) for v in aim]


def at(hip, s, p):
    """A point of the model, placed as the model is."""
    return [round(hip[i] + s * p[i], 4) for i in range(3)]


def weapon_object(name, w, lengths, base):
    """One firearm from its weapon file: its behaviour tuning, its sounds and its model recipe."""
    cls = w["class"]
    path = base + "/" + name
    L = w["model"]["length"]
    b = w["behaviour"]
    scale, hip, aim = placement(cls, L)
    wb = {"type": "WeaponBehaviour", "enabled": False, "weaponName": name,
          "aimPosition": aim, "aimRotation": [0, 0, 0],
          "cameraAnimations": "Player", "controller": "Player", "mainCamera": CAMERA, "weaponManager": HOLDER,
          **WEAPON_SCREEN,
          "muzzleFlash": True, "muzzle": path + "/Muzzle", "smoke": True, "smokeTemplateName": "MuzzleSmoke",
          "tracerTransform": path + "/TracerPoint", "shell": True, "shellTransform": path + "/ShellPoint",
          "minSidewaysRecoil": -b["recoilIntensity"] * 0.5, "maxSidewaysRecoil": b["recoilIntensity"] * 0.5}
    wb.update(b)
    if b.get("snipe"):
        wb.update({"scope": True, "rifleScope": path, "rifleScopeFOV": 8})
    wa = {"type": "WeaponsAnimations", "audioManager": "Player", "weaponAnimation": path + "/Model",
          "moveAnimations": SWAY, "drawSound": "weapon_draw", "hideSound": "weapon_hide",
          "normalReloadSound": "reload_magazine", "completeReloadSound": "reload_magazine_empty",
          "startReloadSound": "reload_start", "insertSound": "reload_insert", "stopReloadSound": "reload_end",
          "runningPos": [0.05, -0.04, -0.05], "runningRot": [-10, 40, -10]}
    wa.update(w["sounds"])
    components = [wb, wa]
    children = [obj("Model", [{"type": "ClipPlayer", "clips": weapon_clips(lengths)}],
                    weapon_model(cls, L, w["model"]["color"]), layer=WEAPON_LAYER, position=hip,
                    scale=[scale, scale, scale]),
                muzzle_flash(at(hip, scale, [0, 0.015, 0.06 + L])),
                obj("TracerPoint", position=at(hip, scale, [0, 0.015, 0.08 + L])),
                obj("ShellPoint", position=at(hip, scale, [0.04, 0.03, 0.08]), rotation=[-30, 80, 0])]
    if b.get("snipe"):
        components.append({"type": "RifleScope", "scopeCamera": path + "/ScopeCamera",
                           "scopeLens": path + "/Model/ScopeLens", "crosshair": SNIPE})
        children.append(obj("ScopeCamera", [{"type": "Camera", "fieldOfView": 8, "depth": 2, "nearClipPlane": 0.1,
                                             "farClipPlane": 800, "cullingMask": ALL & ~WEAPON_BIT}],
                            active=False, position=at(hip, scale, [0, 0.075, 0.3])))
    # At rest a weapon sits at its holder's origin; the holder carries the hip offset.
    return obj(name, components, children, layer=WEAPON_LAYER, active=False)


def muzzle_flash(position):
    """The flash shown for a moment at each shot: two crossed quads, so that it reads from the
    side as well as from behind, and the light it throws on what is around."""
    quad = {"type": "MeshRenderer", "primitive": "Quad", "size": [0.14, 0.14, 0.14], "color": [1, 0.8, 0.4, 1],
            "emission": 1, "transparent": True, "texture": "Flash"}
    light = {"type": "Light", "kind": "Point", "color": "#ffc070", "intensity": 2.5, "range": 6, "flash": 0.07}
    return obj("Muzzle", [dict(quad), light], [obj("Side", [dict(quad)], layer=WEAPON_LAYER, rotation=[0, 90, 0])],
               layer=WEAPON_LAYER, active=False, position=position)


def grenade_object(lengths, base):
    path = base + "/Grenade"
    wb = {"type": "WeaponBehaviour", "enabled": False, "weaponName": "Grenade", "fireMode": 5, "reloadStyle": 1,
          "aimDownSights": False, "zoom": False, "cameraAnimations": "Player", "controller": "Player",
          "mainCamera": CAMERA, "weaponManager": HOLDER, **WEAPON_SCREEN, "throwGrenadePoint": path + "/ThrowPoint",
          "recoilIntensity": 0.3, "recoilAmountAiming": 0.3}
    wa = {"type": "WeaponsAnimations", "audioManager": "Player", "weaponAnimation": path + "/Model",
          "moveAnimations": SWAY, "shotSound": "grenade_throw", "pullSound": "grenade_pin",
          "drawSound": "weapon_draw", "hideSound": "weapon_hide", "normalReloadSound": "weapon_draw",
          # The hand is always empty when the next grenade comes up: that is its one reload clip.
          "completeReload": "Reload", "completeReloadSound": "weapon_draw",
          "runningPos": [0.05, -0.05, -0.05], "runningRot": [-10, 30, -10]}
    model = [box("Body", [0.07, 0.09, 0.07], [0, 0, 0], [0.22, 0.3, 0.18, 1], primitive="Sphere"),
             box("Lever", [0.015, 0.07, 0.02], [0.035, 0.04, 0], [0.5, 0.5, 0.45, 1])]
    return obj("Grenade", [wb, wa],
               [obj("Model", [{"type": "ClipPlayer", "clips": weapon_clips(lengths, grenade=True)}], model,
                    layer=WEAPON_LAYER),
                obj("ThrowPoint", position=[0, 0.05, 0.4])],
               layer=WEAPON_LAYER, active=False)


def rect(anchor_min, anchor_max, size, pos=(0, 0), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min), "anchorMax": list(anchor_max),
            "pivot": list(pivot), "sizeDelta": list(size), "anchoredPosition": list(pos)}


def image(color, raycast=False, sprite=None, **kw):
    c = {"type": "Image", "color": color, "raycastTarget": raycast}
    if sprite:
        c["sprite"] = sprite
    c.update(kw)
    return c


def text(value, size=14, color="#ffffff", align="MiddleCenter"):
    return {"type": "Text", "text": value, "fontSize": size, "color": color, "alignment": align,
            "raycastTarget": False}


def button(name, label, anchor, pos, size=(64, 64), color="#1e2a36b0", extra_children=None):
    children = [obj("Label", [rect((0, 0), (1, 1), (0, 0)), text(label, 12)])]
    if extra_children:
        children += extra_children
    return obj(name, [rect(anchor, anchor, size, pos), image(color, raycast=True),
                      {"type": "Button", "targetGraphic": None}], children)


def scope_overlay():
    """Black bars round a square window with a thin reticle: the scope seen from behind."""
    black = "#000000ff"
    return [obj("Left", [rect((0, 0), (0.5, 1), (-200, 0), (-100, 0)), image(black)]),
            obj("Right", [rect((0.5, 0), (1, 1), (-200, 0), (100, 0)), image(black)]),
            obj("Top", [rect((0.5, 0), (0.5, 0.5), (400, -200), (0, -100)), image(black)]),
            obj("Bottom", [rect((0.5, 0.5), (0.5, 1), (400, -200), (0, 100)), image(black)]),
            obj("LineH", [rect((0.5, 0.5), (0.5, 0.5), (400, 1.5)), image("#101010ff")]),
            obj("LineV", [rect((0.5, 0.5), (0.5, 0.5), (1.5, 400)), image("#101010ff")])]


def framed(color, sprite="UiButton", border=12, raycast=False):
    """An image drawn 9-sliced on one of the menu's frames, tinted."""
    return image(color, raycast=raycast, sprite=sprite, sliceBorder=border, sliceUv=0.3)


def panel_button(name, label, pos, size, color="#5c6b80ff", font=15):
    return obj(name, [rect((0.5, 0.5), (0.5, 0.5), size, pos), framed(color, raycast=True),
                      {"type": "Button", "targetGraphic": None}],
               [obj("Label", [rect((0, 0), (1, 1), (0, 0)), text(label, font)])])


def toggle(name, label, pos, check):
    """A switch: its label, and a box that holds a check mark while it is on."""
    return obj(name, [rect((0.5, 0.5), (0.5, 0.5), (220, 40), pos), framed("#ffffffff", "UiTile", raycast=True),
                      {"type": "Button", "targetGraphic": None}],
               [obj("Label", [rect((0, 0), (1, 1), (-40, 0), (20, 0)), text(label, 15, align="MiddleLeft")]),
                obj("Box", [rect((0, 0.5), (0, 0.5), (26, 26), (24, 0)), framed("#202833ff", border=8)],
                    [obj(check, [rect((0.5, 0.5), (0.5, 0.5), (22, 22)), image("#4cd964ff", sprite="IconCheck")])])])


def slider_row(name, label, pos, base, width=200):
    """A label over a slider with a gold fill and a round handle, as the menu's sliders look."""
    path = base + "/" + name
    return [obj(name + "Label", [rect((0.5, 0.5), (0.5, 0.5), (width, 20), (pos[0], pos[1] - 24)),
                                 text(label, 13, "#d8e6ff")]),
            obj(name, [rect((0.5, 0.5), (0.5, 0.5), (width, 26), pos), image("#00000000", raycast=True),
                       {"type": "Slider", "fillRect": path + "/Track/Fill", "handleRect": path + "/Track/Handle",
                        "value": 0.5}],
                [obj("Track", [rect((0, 0.5), (1, 0.5), (-24, 10)), framed("#262e3bff", border=5)],
                     [obj("Fill", [rect((0, 0), (1, 1), (0, 0)), framed("#ffbd3dff", border=5)]),
                      obj("Handle", [rect((0.5, 0.5), (0.5, 0.5), (24, 24)), framed("#ffffffff", border=12)])])])]


def controls_panel():
    """The control options (a template of their own: the menu's settings and the battle's pause
    panel both open them), and the HUD editor's surface and tools."""
    c = "ControlsPanel"
    root = c + "/Root"
    options = root + "/Options"
    win = options + "/Window"
    edit = root + "/EditRoot"
    window = obj("Window", [rect((0.5, 0.5), (0.5, 0.5), (620, 400)), framed("#ffffffff", "UiPanel", 22, True)],
                 [obj("Title", [rect((0.5, 0), (0.5, 0), (400, 40), (0, 34)), text("CONTROLS", 26, "#ffdb73")]),
                  toggle("btnAutoFire", "AUTO-FIRE", (-150, -112), "imgAutoFire"),
                  toggle("btnAimAssist", "AIM ASSIST", (-150, -64), "imgAimAssist"),
                  toggle("btnLeftHanded", "LEFT-HANDED", (-150, -16), "imgLeftHanded")] +
                 slider_row("AssistSlider", "ASSIST STRENGTH", (-150, 48), win, 220) +
                 slider_row("AimSensitivitySlider", "AIM SENSITIVITY", (-150, 108), win, 220) +
                 [obj("Legend", [rect((0.5, 0.5), (0.5, 0.5), (260, 296), (148, -6)), framed("#ffffffff", "UiTile"),
                                 {"type": "ControlsLegend", "rowHeight": 23, "fontSize": 12}]),
                  panel_button("btnEditHud", "EDIT HUD", (84, 166), (124, 40)),
                  panel_button("btnResetHud", "RESET HUD", (212, 166), (124, 40)),
                  panel_button("btnDone", "DONE", (-150, 166), (150, 40), "#3dae52ff", 17)])
    toolbar = obj("Tools", [rect((0.5, 0), (0.5, 0), (560, 70), (0, 50)), image("#141a22e0", raycast=True)],
                  [obj("txtSelected", [rect((0, 0), (0.32, 1), (-8, 0)), text("", 11)])] +
                  slider_row("SizeSlider", "SIZE", (-50, 12), edit + "/Tools", 150) +
                  slider_row("FadeSlider", "OPACITY", (115, 12), edit + "/Tools", 150) +
                  [panel_button("btnEditDone", "DONE", (234, 0), (76, 40), "#3dae52ff")])
    editor = obj("EditRoot", [rect((0, 0), (1, 1), (0, 0))],
                 [obj("Surface", [rect((0, 0), (1, 1), (0, 0)), image("#00000001", raycast=True)]),
                  obj("imgSelected", [rect((0, 0), (0, 0), (0, 0)), framed("#ffd24aff", "UiFrame", 14)], active=False),
                  toolbar],
                 active=False)
    panel = {"type": "ControlsPanel", "UIRoot": root, "Window": options, "EditRoot": edit,
             "btnAutoFire": win + "/btnAutoFire", "btnAimAssist": win + "/btnAimAssist",
             "btnLeftHanded": win + "/btnLeftHanded", "btnEditHud": win + "/btnEditHud",
             "btnResetHud": win + "/btnResetHud", "btnDone": win + "/btnDone", "btnEditDone": edit + "/Tools/btnEditDone",
             "imgAutoFire": win + "/btnAutoFire/Box/imgAutoFire", "imgAimAssist": win + "/btnAimAssist/Box/imgAimAssist",
             "imgLeftHanded": win + "/btnLeftHanded/Box/imgLeftHanded", "AssistSlider": win + "/AssistSlider",
             "AimSensitivitySlider": win + "/AimSensitivitySlider", "SizeSlider": edit + "/Tools/SizeSlider",
             "FadeSlider": edit + "/Tools/FadeSlider", "legend": win + "/Legend",
             "txtSelected": edit + "/Tools/txtSelected", "imgSelected": edit + "/imgSelected"}
    return obj("ControlsPanel", [rect((0, 0), (1, 1), (0, 0)), panel],
               [obj("Root", [rect((0, 0), (1, 1), (0, 0))],
                    [obj("Options", [rect((0, 0), (1, 1), (0, 0)), image("#00000099", raycast=True)], [window]), editor],
                    active=False)])


def canvas():
    c = "Player/Canvas"
    controls = c + "/Controls"
    hud = c + "/Hud"
    br = (1, 1)
    move_area = obj("TouchMoveArea", [rect((0, 0), (0.42, 1), (0, 0)), image("#00000000", raycast=True),
                                      {"type": "TouchMove", "moveJoys": c + "/TouchMoveArea/JoystickBase/Joystick"}],
                    [obj("JoystickBase", [rect((0, 0), (0, 0), (150, 150)), image("#ffffffff", sprite="JoystickRing")],
                         [obj("Joystick", [rect((0, 0), (1, 1), (0, 0)),
                                           {"type": "ScreenJoystick", "KnobRadius": 60,
                                            "knob": c + "/TouchMoveArea/JoystickBase/Joystick/Knob"}],
                              [obj("Knob", [rect((0.5, 0.5), (0.5, 0.5), (64, 64)), image("#ffffffc0", sprite="JoystickKnob")])])],
                         active=False)])
    look_area = obj("TouchRotateArea", [rect((0.42, 0), (1, 1), (0, 0)), image("#00000000", raycast=True),
                                        {"type": "TouchRotate", "Shoot": c + "/TouchRotateArea/Shoot",
                                         "PlayerBady": "Player", "PlayerHealth": CAMERA}],
                    [obj("Shoot", [rect(br, br, (104, 104), (-96, -150)), image("#c0392bb0", raycast=True)],
                         [obj("Label", [rect((0, 0), (1, 1), (0, 0)), text("FIRE", 16)])])])
    arm = lambda n, pos, size: obj(n, [rect((0.5, 0.5), (0.5, 0.5), size, pos), image("#ffffffe0")])
    aimpoint = obj("Aimpoint", [rect((0.5, 0.5), (0.5, 0.5), (4, 4))],
                   [arm("AimR", (10, 0), (12, 2)), arm("AimL", (-10, 0), (12, 2)), arm("AimU", (0, -10), (2, 12)),
                    arm("AimD", (0, 10), (2, 12)),
                    obj("AimRed", [rect((0.5, 0.5), (0.5, 0.5), (18, 18)), image("#ff2020e0", sprite="BulletHole")],
                        active=False)])
    slider = obj("CameraSlider", [rect((1, 0.5), (1, 0.5), (24, 200), (-205, -60)), image("#00000060"),
                                  {"type": "Slider", "direction": "BottomToTop",
                                   "fillRect": controls + "/CameraSlider/Area/Fill",
                                   "handleRect": controls + "/CameraSlider/Area/Handle", "value": 0.2}],
                 [obj("Area", [rect((0, 0), (1, 1), (0, -20)), image("#ffffff20", raycast=True)],
                      [obj("Fill", [rect((0, 0), (1, 1), (0, 0)), image("#5dade2a0")]),
                       obj("Handle", [rect((0.5, 0.5), (0.5, 0.5), (30, 14)), image("#ffffffe0")])])])
    controls_obj = obj("Controls", [rect((0, 0), (1, 1), (0, 0)),
                                    {"type": "PlayControll", "CameraSlider": controls + "/CameraSlider",
                                     "weaponCamera": WEAPON_CAMERA, "Snipe": SNIPE,
                                     "Aimpoint": controls + "/Aimpoint", "AimpointRed": controls + "/Aimpoint/AimRed",
                                     "AimpointR": controls + "/Aimpoint/AimR", "AimpointL": controls + "/Aimpoint/AimL",
                                     "AimpointU": controls + "/Aimpoint/AimU", "AimpointD": controls + "/Aimpoint/AimD"},
                                    {"type": "DesktopControls"}, {"type": "AutoFire"}, {"type": "AimAssist"}],
                       [aimpoint,
                        button("btnJump", "JUMP", br, (-200, -70)),
                        button("btnCrouch", "CROUCH", br, (-270, -60)),
                        button("btnAim", "AIM", br, (-215, -150)),
                        button("btnReload", "RELOAD", br, (-60, -270), size=(84, 52),
                               extra_children=[obj("txtAmmo", [rect((0, 1), (1, 1), (0, 20), (0, 14)), text("0/0", 13)])]),
                        button("btnWeapon", "SWITCH", br, (-60, -340), size=(84, 52)),
                        button("btnGrenade", "GRENADE", br, (-155, -260), size=(60, 60),
                               extra_children=[obj("txtGrenade", [rect((0, 1), (1, 1), (0, 18), (0, 12)), text("0", 13)])]),
                        slider])
    damage = lambda i: obj("txtDamage%d" % i, [rect((0.5, 0.5), (0.5, 0.5), (80, 24), (0, -30)),
                                               text("-0", 16, "#ffd24a")], active=False)
    hud_obj = obj("Hud", [rect((0, 0), (1, 1), (0, 0)),
                          {"type": "GamePanel", "UIRoot": hud, "HitDir": hud + "/HitDir", "btnPause": hud + "/btnPause",
                           "btnMedikit": hud + "/btnMedikit", "imgKilled": hud + "/Killed",
                           "imgHp": hud + "/HpBar/imgHp", "imgHit": hud + "/imgHit",
                           "imgHeadShoot": hud + "/imgHeadShoot", "imgTeamKilledInfo": hud + "/TeamInfo",
                           "imgBombProgress": hud + "/BombProgress/imgBombProgress",
                           "imgTeamProgress": hud + "/TeamProgress/imgTeamProgress",
                           "txtTime": hud + "/txtTime", "txtKilled": hud + "/Killed/txtKilled",
                           "txtMedikit": hud + "/btnMedikit/txtMedikit",
                           "txtBombProgress": hud + "/BombProgress/txtBombProgress",
                           "txtTeamProgress": hud + "/TeamProgress/txtTeamProgress",
                           "txtTeamTargetNum": hud + "/TeamInfo/txtTeamTargetNum",
                           "txtTeam1Killed": hud + "/TeamInfo/txtTeam1Killed",
                           "txtTeam2Killed": hud + "/TeamInfo/txtTeam2Killed", "txtWave": hud + "/txtWave",
                           "txtDamages": [hud + "/Damages/txtDamage%d" % i for i in range(4)]}],
                  [obj("imgHit", [rect((0, 0), (1, 1), (0, 0)), image("#ff000000", sprite="Vignette")]),
                   obj("HpBar", [rect((0, 0), (0, 0), (200, 16), (120, 26)), image("#00000080")],
                       [obj("imgHp", [rect((0, 0), (1, 1), (-4, -4)), image("#4cd964ff", fillMethod="Horizontal")])]),
                   obj("Killed", [rect((0.5, 0), (0.5, 0), (120, 28), (-70, 22)), image("#00000070")],
                       [obj("txtKilled", [rect((0, 0), (1, 1), (0, 0)), text("0/0", 16)])]),
                   obj("txtTime", [rect((0.5, 0), (0.5, 0), (90, 28), (60, 22)), text("00:00", 18)]),
                   obj("TeamInfo", [rect((0.5, 0), (0.5, 0), (220, 28), (0, 56)), image("#00000070")],
                       [obj("txtTeamTargetNum", [rect((0.4, 0), (0.6, 1), (0, 0)), text("0", 14)]),
                        obj("txtTeam1Killed", [rect((0, 0), (0.35, 1), (0, 0)), text("0", 14, "#5dade2")]),
                        obj("txtTeam2Killed", [rect((0.65, 0), (1, 1), (0, 0)), text("0", 14, "#e74c3c")])],
                       active=False),
                   obj("BombProgress", [rect((0.5, 0.5), (0.5, 0.5), (220, 18), (0, 80)), image("#00000080")],
                       [obj("imgBombProgress", [rect((0, 0), (1, 1), (0, 0)), image("#f39c12ff", fillMethod="Horizontal", fillAmount=0)]),
                        obj("txtBombProgress", [rect((0, 0), (1, 1), (0, 0)), text("0%", 12)])], active=False),
                   obj("TeamProgress", [rect((0.5, 0.5), (0.5, 0.5), (220, 18), (0, 80)), image("#00000080")],
                       [obj("imgTeamProgress", [rect((0, 0), (1, 1), (0, 0)), image("#5dade2ff", fillMethod="Horizontal", fillAmount=0)]),
                        obj("txtTeamProgress", [rect((0, 0), (1, 1), (0, 0)), text("0%", 12)])], active=False),
                   obj("txtWave", [rect((0, 0.5), (0, 0.5), (240, 48), (-130, -60)), text("WAVE 1", 30, "#ffd24a")],
                       active=False),
                   obj("HitDir", [rect((0.5, 0.5), (0.5, 0.5), (48, 230))],
                       [obj("Arrow", [rect((0.5, 0), (0.5, 0), (48, 48), (0, 0)), image("#ff3030e0", sprite="Arrow")])],
                       active=False),
                   obj("imgHeadShoot", [rect((0.5, 0.5), (0.5, 0.5), (220, 40), (0, -110)), image("#00000070")],
                       [obj("Label", [rect((0, 0), (1, 1), (0, 0)), text("HEAD SHOT", 22, "#ffd24a")])], active=False),
                   obj("Minimap", [rect((0, 0), (0, 0), (112, 112), (72, 110)),
                                   {"type": "Minimap", "color": "#ffffffff", "raycastTarget": False, "viewer": "Player",
                                    "radius": 50},
                                   {"type": "MinimapSight", "eye": CAMERA}]),
                   obj("Damages", [rect((0.5, 0.5), (0.5, 0.5), (0, 0), (60, -40))], [damage(i) for i in range(4)]),
                   button("btnPause", "II", (1, 0), (-34, 30), size=(44, 40)),
                   button("btnMedikit", "+", (0, 0), (250, 26), size=(44, 40), color="#27ae60b0",
                          extra_children=[obj("txtMedikit", [rect((1, 0), (1, 1), (30, 0), (18, 0)), text("0", 14)])])])
    arranged = [controls + "/" + n for n in ("btnJump", "btnCrouch", "btnAim", "btnReload", "btnWeapon", "btnGrenade",
                                             "CameraSlider")] + \
               [c + "/TouchRotateArea/Shoot", c + "/TouchMoveArea/JoystickBase", c + "/TouchMoveArea", c + "/TouchRotateArea"]
    return obj("Canvas", [{"type": "Canvas"}, {"type": "HudLayout", "controls": arranged},
                          {"type": "PlayerUI", "damController": "Player", "bloodScreenLow": "BloodScreenLow",
                           "bloodScreenMedium": "BloodScreenMedium", "bloodScreenHigh": "BloodScreenHigh"}],
               # The scope's mask first: every control and the HUD stay over it, seen and usable.
               [obj("Snipe", [rect((0, 0), (1, 1), (0, 0))], scope_overlay(), active=False),
                move_area, look_area, hud_obj, controls_obj, {"template": "ControlsPanel"}])


def shake(target, pitch, yaw, speed=10):
    return {"intensity": {"min": [-yaw, pitch[0], 0], "max": [yaw, pitch[1], 0]}, "speed": speed, "target": target}


RIG = "Player/Recoil/CamJump/CamFall/CamHit/CamDie/CamShake/CamBreath/CamParkour"
CAMERA = RIG + "/MainCamera"
WEAPON_CAMERA = RIG + "/WeaponCamera"
WPIV = CAMERA + "/WeaponRecoil/WeaponJump/WeaponFall/WeaponHit/WeaponDie/WeaponBreath/WeaponWalk"
HOLDER = WPIV + "/WeaponHolder"
SWAY = HOLDER + "/Sway"
# The battle screen every weapon reads and writes.
WEAPON_SCREEN = {"fireButton": "Player/Canvas/TouchRotateArea", "touchPanel": "Player/Canvas/Controls",
                 "gamePanel": "Player/Canvas/Hud"}
SNIPE = "Player/Canvas/Snipe"


def chain(names, leaf_children):
    """Nested pivots, each the only child of the one before, the leaf holding leaf_children."""
    node = None
    for name in reversed(names):
        node = obj(name, children=[node] if node else leaf_children)
    return node


def player(content):
    weapons_dir = os.path.join(content, "weapons")
    catalogue = json.load(open(os.path.join(weapons_dir, "catalogue.json")))
    lengths = catalogue["clips"]
    names = catalogue["weapons"]
    weapons = [weapon_object(n, json.load(open(os.path.join(weapons_dir, n + ".json"))), lengths, SWAY)
               for n in names]
    weapons.append(grenade_object(lengths, SWAY))
    holder = obj("WeaponHolder", [{"type": "WeaponsManager", "cullingMask": HIT_MASK, "Grenade": SWAY + "/Grenade",
                                   "weaponList": [SWAY + "/" + n for n in names], "controller": "Player"}],
                 [obj("Sway", [{"type": "ClipPlayer", "resetOnStop": False, "enabled": False,
                                "clips": [clip("SwayAnimation", 0.7, [(0, [0, 0, 0], [0, 0, 0]),
                                                                      (0.175, [0.02, -0.015, 0], [0, 0, 4]),
                                                                      (0.35, [0, 0, 0], [0, 0, 0]),
                                                                      (0.525, [-0.02, -0.015, 0], [0, 0, -4]),
                                                                      (0.7, [0, 0, 0], [0, 0, 0])], loop=True)]}],
                      weapons)], active=False, layer=WEAPON_LAYER, position=HOLDER_POSITION)
    weapon_pivots = chain(["WeaponRecoil", "WeaponJump", "WeaponFall", "WeaponHit", "WeaponDie", "WeaponBreath",
                           "WeaponWalk"], [holder])
    camera = obj("MainCamera", [{"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 800,
                                 "cullingMask": ALL & ~WEAPON_BIT},
                                {"type": "AudioListener"},
                                {"type": "MouseController", "xy": 1, "controller": "Player",
                                 "minimumY": -60, "maximumY": 60}],
                 [weapon_pivots], tag="MainCamera", position=[0, 0.8, 0])
    weapon_camera = obj("WeaponCamera", [{"type": "Camera", "fieldOfView": 55, "nearClipPlane": 0.01,
                                          "farClipPlane": 10, "depth": 1, "clearFlags": "Depth",
                                          "cullingMask": WEAPON_BIT},
                                         {"type": "WeaponCamera", "mainCamera": CAMERA}], position=[0, 0.8, 0])
    rig = chain(["Recoil", "CamJump", "CamFall", "CamHit", "CamDie", "CamShake", "CamBreath", "CamParkour"],
                [camera, weapon_camera])
    audio = obj("Audio", children=[obj(n, [{"type": "AudioSource", "volume": 1}]) for n in
                                   ("Footsteps", "Damage", "WeaponNear", "WeaponFar", "Bullet")] +
                [obj("Heart", [{"type": "AudioSource", "volume": 1, "clip": "heartbeat", "loop": True}])])
    steps = [{"surfaceType": s, "clips": ["footstep_%s_%d" % (s, i) for i in range(4)]} for s in STEP_SURFACES]
    p = CAMERA + "/WeaponRecoil"
    components = [
        {"type": "Rigidbody", "mass": 5, "constraints": 112},
        {"type": "CapsuleCollider", "radius": 0.5, "height": 2},
        {"type": "SoldierTarget", "teamId": 1, "sightPoint": CAMERA},
        {"type": "PlayerAudioManager", "footstepsSource": "Player/Audio/Footsteps", "damageSource": "Player/Audio/Damage",
         "weaponNearSource": "Player/Audio/WeaponNear", "weaponFarSource": "Player/Audio/WeaponFar",
         "heartSource": "Player/Audio/Heart", "BulletSource": "Player/Audio/Bullet"},
        {"type": "HealthController", "maxHP": 100, "playerAudioManager": "Player", "cameraAnim": "Player"},
        {"type": "Footsteps", "surfaces": steps, "playerAudioManager": "Player"},
        {"type": "MoveController", "walkingSpeed": 5, "jumpForce": 7, "playerAudioManager": "Player",
         "playerCamera": CAMERA, "cameraAnim": "Player"},
        {"type": "MouseController", "xy": 0, "controller": "Player", "minimumX": -360, "maximumX": 360},
        {"type": "CameraAnimations", "controller": "Player", "mouseController": CAMERA,
         "walkingAnimations": WPIV, "playerRoot": "Player/Recoil", "weaponRecoil": p, "mainCamera": CAMERA,
         "cameraBreathEffect": "Player/Recoil/CamJump/CamFall/CamHit/CamDie/CamShake/CamBreath",
         "weaponBreathEffect": p + "/WeaponJump/WeaponFall/WeaponHit/WeaponDie/WeaponBreath",
         "cameraExplosionShake": "Player/Recoil/CamJump/CamFall/CamHit/CamDie/CamShake",
         "weaponsDieAnimation": shake(p + "/WeaponJump/WeaponFall/WeaponHit/WeaponDie", (0, 0), 0),
         "cameraDieAnimation": shake("Player/Recoil/CamJump/CamFall/CamHit/CamDie", (0, 0), 0, 3),
         "weaponsHitAnimation": shake(p + "/WeaponJump/WeaponFall/WeaponHit", (1, 3), 2),
         "cameraHitAnimation": shake("Player/Recoil/CamJump/CamFall/CamHit", (1, 3), 2),
         "weaponsFallAnimation": shake(p + "/WeaponJump/WeaponFall", (-4, -2), 1),
         "cameraFallAnimation": shake("Player/Recoil/CamJump/CamFall", (-3, -1), 1),
         "weaponsJumpAnimation": shake(p + "/WeaponJump", (2, 4), 1),
         "cameraJumpAnimation": shake("Player/Recoil/CamJump", (1, 2), 0.5),
         "cameraParkourAnimation": shake("Player/Recoil/CamJump/CamFall/CamHit/CamDie/CamShake/CamBreath/CamParkour",
                                         (4, 8), 2)}]
    return obj("Player", components, [audio, rig, canvas()], tag="Player", layer="Player")


def main():
    content, out = sys.argv[1], sys.argv[2]
    os.makedirs(os.path.join(out, "templates"), exist_ok=True)
    for name, template in (("ControlsPanel", controls_panel()), ("PlayerTemplate", player(content))):
        with open(os.path.join(out, "templates", name + ".json"), "w") as f:
            json.dump(template, f, indent=1, separators=(",", ":"))
            f.write("\n")


if __name__ == "__main__":
    main()
