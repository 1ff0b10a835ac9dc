#!/usr/bin/env python3
"""Writes assets/library/scene-shake.json: step 6, shaking the moulds and tilting them into the freezer.

1-44 the tray of filled moulds slides onto the counter; 45 waits for a shake (the hint: a phone
rocking); 46-110 the moulds jiggle and settle, a sparkle; 111 waits for a right tilt (the hint: a
phone turning right); 112-170 the tray tips right and the moulds slide into the open freezer,
one after the other; 171-260 the door shuts with "freeze", frost creeps over its window, and the
scene moves on. Without an accelerometer the skip button is the way on. Run from the repository
root.
"""

import json
import os

IN, SHAKE, TILT, SHUT, LAST = 44, 45, 111, 171, 260
TRAY = (110, 470)  # top-left of tool_tray (570 x 230)
MOULDS = [(TRAY[0] + 40 + 170 * i, TRAY[1] - 40) for i in range(3)]
FREEZER = (740, 170)  # top-left of tool_freezer_open (440 x 600), drawn at 0.8: clear of the buttons
FSCALE = 0.8


def phone(rotations, frames):
    keys = [{"frame": f, "rotation": r, "tween": "inOut"} for f, r in zip(frames[1:], rotations[1:])]
    return [
        {"name": "phone", "spans": [{"shape": {"rect": [-40, -70, 80, 140], "radius": 14, "fill": "#6C8BE0",
                                               "stroke": "#5B3A29"}, "rotation": rotations[0], "tween": "inOut",
                                     "keys": keys}]},
        {"name": "screen", "spans": [{"shape": {"rect": [-30, -56, 60, 104], "radius": 8, "fill": "#DDF1FF"},
                                      "rotation": rotations[0], "tween": "inOut", "keys": keys}]},
    ]


def main():
    wobble = [0, -16, 16, -16, 16, 0]
    tilt = [0, 30, 30, 0]
    symbols = {
        "ShakeHint": {"class": "HandsIndex1", "comment": "Shake hint: a phone rocking from side to side.",
                      "frames": 20, "layers": phone(wobble, [1, 4, 8, 12, 16, 20]) + [
                          {"name": "lines", "spans": [{"art": "hint_arrow_curved", "y": -110, "scale": 0.45}]}]},
        "TiltHint": {"class": "HandsIndex1", "comment": "Tilt hint: a phone turning to the right and back.",
                     "frames": 40, "layers": phone(tilt, [1, 14, 28, 40]) + [
                         {"name": "arrow", "spans": [{"art": "hint_arrow_round", "x": 70, "y": -80, "scale": 0.4}]}]},
        "ShakeWait": {"class": "ShakeMC"},
        "TiltWait": {"class": "TiltMC"},
        "ShakeEnd": {"class": "StepEndMC"},
        "ShakeSoundStart": {"class": "SoundStartMC"},
        "ShakeMould": {"comment": "A filled mould that jiggles when the tray is shaken.", "frames": 12,
                       "layers": [{"spans": [{"art": "tool_mould_full", "x": -85, "y": -140,
                                              "keys": [{"frame": 3, "rotation": -6}, {"frame": 6, "rotation": 5},
                                                       {"frame": 9, "rotation": -3}, {"frame": 12, "rotation": 0}]}]}]},
    }
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_freezer_corner"}]},
        {"name": "freezer", "spans": [{"frames": [1, SHUT - 1], "art": "tool_freezer_open", "x": FREEZER[0],
                                       "y": FREEZER[1], "scale": FSCALE},
                                      {"frames": [SHUT, LAST], "art": "tool_freezer", "x": FREEZER[0], "y": FREEZER[1],
                                       "scale": FSCALE}]},
        {"name": "frost", "spans": [{"frames": [SHUT + 10, LAST], "art": "tool_freezer_frost",
                                     "x": FREEZER[0] + 74 * FSCALE, "y": FREEZER[1] + 84 * FSCALE, "scale": FSCALE,
                                     "alpha": 0, "keys": [{"frame": SHUT + 60, "alpha": 0.9}]}]},
    ]
    tray_keys = [{"frame": IN, "x": TRAY[0], "rotation": 0, "tween": "none"},
                 {"frame": TILT + 1, "x": TRAY[0], "rotation": 0, "tween": "inOut"},
                 {"frame": TILT + 20, "x": TRAY[0] + 40, "rotation": 14, "tween": "inOut"},
                 {"frame": SHUT - 10, "x": TRAY[0], "rotation": 0}]
    layers.append({"name": "tray", "spans": [{"art": "tool_tray", "x": -620, "y": TRAY[1], "tween": "out",
                                              "keys": tray_keys}]})
    for i, (x, y) in enumerate(MOULDS):
        slide = TILT + 16 + 8 * (2 - i)
        mould_keys = [{"frame": slide, "x": x, "y": y, "tween": "in"},
                      {"frame": slide + 24, "x": FREEZER[0] + 90 + 60 * i,
                       "y": FREEZER[1] + 150 + 150 * (i % 2), "scale": 0.5}]
        layers.append({"name": f"mould {i + 1}", "spans": [
            {"frames": [1, SHAKE], "art": "tool_mould_full", "x": x - 920, "y": y, "tween": "out",
             "keys": [{"frame": IN, "x": x}]},
            {"frames": [SHAKE + 1, SHAKE + 48], "symbol": "ShakeMould", "x": x + 85, "y": y + 140},
            {"frames": [SHAKE + 49, SHUT - 1], "art": "tool_mould_full", "x": x, "y": y, "keys": mould_keys}]})
    layers += [
        {"name": "shake", "spans": [{"frames": SHAKE, "symbol": "ShakeWait", "name": "shake"}]},
        {"name": "tilt", "spans": [{"frames": TILT, "symbol": "TiltWait", "name": "right_30"}]},
        {"name": "hints", "spans": [
            {"frames": SHAKE, "symbol": "ShakeHint", "name": "handsIndex1", "x": 640, "y": 250},
            {"frames": TILT, "symbol": "TiltHint", "name": "handsIndex1", "x": 640, "y": 250}]},
        {"name": "shake sound", "spans": [{"frames": SHAKE + 1, "symbol": "ShakeSoundStart", "name": "sound_shake"}]},
        {"name": "frost", "spans": [{"frames": [SHAKE + 4, SHAKE + 40], "art": "title_sparkle", "x": MOULDS[1][0] + 85,
                                     "y": MOULDS[1][1] - 20, "scale": 0.2, "tween": "out",
                                     "keys": [{"frame": SHAKE + 20, "scale": 0.9}, {"frame": SHAKE + 40, "scale": 0.1}]}]},
        {"name": "slide sound", "spans": [{"frames": TILT + 10, "symbol": "ShakeSoundStart", "name": "sound_Tan"}]},
        {"name": "freeze sound", "spans": [{"frames": SHUT, "symbol": "ShakeSoundStart", "name": "sound_freeze"}]},
        {"name": "reward", "spans": [{"frames": [SHUT + 20, LAST], "art": "title_sparkle", "x": FREEZER[0] + 300,
                                      "y": FREEZER[1] + 90, "scale": 0.2, "tween": "out",
                                      "keys": [{"frame": SHUT + 40, "scale": 1.1}, {"frame": LAST, "scale": 0.7}]}]},
        {"name": "end", "spans": [{"frames": LAST, "symbol": "ShakeEnd", "name": "menu_true"}]},
    ]
    symbols["ShakeScene"] = {"comment": "Step 6, written by tools/scenes/shake_scene.py.", "frames": LAST,
                             "labels": {"shake": SHAKE, "tilt": TILT}, "layers": layers}
    with open(os.path.join("assets", "library", "scene-shake.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
