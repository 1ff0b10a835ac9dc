#!/usr/bin/env python3
"""Writes assets/library/scene-shake.json: step 6, shaking the moulds and tilting them into the freezer.

1-24 the tray of filled moulds slides onto the counter; 25 waits for a shake (the hint: a phone
rocking); 26-60 the moulds jiggle and settle, frost sparkles; 61 waits for a right tilt (the
hint: a phone turning right); 62-96 the tray tips right and the moulds slide into the open
freezer; 97-120 the freezer door closes with "freeze" and the scene moves on. Without an
accelerometer the skip button is the way on. Run from the repository root.
"""

import json
import os

SHAKE, TILT, LAST = 25, 61, 120
TRAY = (300, 470)  # top-left of tool_tray (570 x 230)
MOULDS = [(TRAY[0] + 40 + 170 * i, TRAY[1] - 40) for i in range(3)]
FREEZER = (900, 150)  # top-left of tool_freezer_open (440 x 600), partly off the right edge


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
        {"name": "freezer", "spans": [{"frames": [1, 104], "art": "tool_freezer_open", "x": FREEZER[0], "y": FREEZER[1]},
                                      {"frames": [105, LAST], "art": "tool_freezer", "x": FREEZER[0], "y": FREEZER[1]}]},
    ]
    tray_keys = [{"frame": 24, "x": TRAY[0], "rotation": 0, "tween": "none"},
                 {"frame": TILT + 1, "x": TRAY[0], "rotation": 0, "tween": "inOut"},
                 {"frame": TILT + 14, "x": TRAY[0] + 40, "rotation": 14, "tween": "inOut"},
                 {"frame": 96, "x": TRAY[0], "rotation": 0}]
    layers.append({"name": "tray", "spans": [{"art": "tool_tray", "x": -620, "y": TRAY[1], "tween": "out",
                                              "keys": tray_keys}]})
    for i, (x, y) in enumerate(MOULDS):
        mould_keys = [{"frame": 24, "x": x, "y": y, "tween": "none"},
                      {"frame": TILT + 10 + 4 * i, "x": x, "y": y, "tween": "in"},
                      {"frame": TILT + 30 + 2 * i, "x": FREEZER[0] + 120 + 40 * i, "y": FREEZER[1] + 300 - 150 * (i % 2),
                       "scale": 0.55}]
        layers.append({"name": f"mould {i + 1}", "spans": [
            {"frames": [1, SHAKE], "art": "tool_mould_full", "x": x - 920, "y": y, "tween": "out",
             "keys": [{"frame": 24, "x": x}]},
            {"frames": [SHAKE + 1, SHAKE + 30], "symbol": "ShakeMould", "x": x + 85, "y": y + 140},
            {"frames": [SHAKE + 31, 100], "art": "tool_mould_full", "x": x, "y": y, "keys": mould_keys[1:]}]})
    layers += [
        {"name": "shake", "spans": [{"frames": SHAKE, "symbol": "ShakeWait", "name": "shake"}]},
        {"name": "tilt", "spans": [{"frames": TILT, "symbol": "TiltWait", "name": "right_30"}]},
        {"name": "hints", "spans": [
            {"frames": SHAKE, "symbol": "ShakeHint", "name": "handsIndex1", "x": 640, "y": 250},
            {"frames": TILT, "symbol": "TiltHint", "name": "handsIndex1", "x": 640, "y": 250}]},
        {"name": "shake sound", "spans": [{"frames": SHAKE + 1, "symbol": "ShakeSoundStart", "name": "sound_shake"}]},
        {"name": "frost", "spans": [{"frames": [SHAKE + 4, SHAKE + 28], "art": "title_sparkle", "x": MOULDS[1][0] + 85,
                                     "y": MOULDS[1][1] - 20, "scale": 0.2, "tween": "out",
                                     "keys": [{"frame": SHAKE + 16, "scale": 0.9}, {"frame": SHAKE + 28, "scale": 0.1}]}]},
        {"name": "slide sound", "spans": [{"frames": TILT + 10, "symbol": "ShakeSoundStart", "name": "sound_Tan"}]},
        {"name": "freeze sound", "spans": [{"frames": 105, "symbol": "ShakeSoundStart", "name": "sound_freeze"}]},
        {"name": "reward", "spans": [{"frames": [106, LAST], "art": "title_sparkle", "x": FREEZER[0] + 150,
                                      "y": FREEZER[1] + 120, "scale": 0.2, "tween": "out",
                                      "keys": [{"frame": 116, "scale": 1.1}, {"frame": LAST, "scale": 0.7}]}]},
        {"name": "end", "spans": [{"frames": LAST, "symbol": "ShakeEnd", "name": "menu_true"}]},
    ]
    symbols["ShakeScene"] = {"comment": "Step 6, written by tools/scenes/shake_scene.py.", "frames": LAST,
                             "labels": {"shake": SHAKE, "tilt": TILT}, "layers": layers}
    with open(os.path.join("assets", "library", "scene-shake.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
