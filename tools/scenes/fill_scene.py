#!/usr/bin/env python3
"""Writes assets/library/scene-fill.json: step 5, filling three moulds with the batter.

1-30 three empty moulds come onto the tray and the bowl of batter (the chosen base's colour)
slides in; 31 waits: the child carries the bowl to each mould in turn (`MulPickAllDownMC`), each
mould fills up ("fill") and rests full; 32-90 the full moulds shine, "Yeti", and the scene moves
on. Run from the repository root; the output is checked in.
"""

import json
import os

BATTER = ["#FBE7B5", "#F7A8B8", "#8C5A3C", "#C89B74"]  # base 1..4
WAIT, LAST = 31, 150
MOULDS = [(270 + 190 * i, 440) for i in range(3)]  # top-left of each 170 x 140 mould
BOWL = (150, 220)  # where the bowl of batter waits (its centre)


def surface(r_scale):
    return [{"frames": n, "shape": {"ellipse": [0, 0, 62 * r_scale, 14 * r_scale], "fill": c, "stroke": "#5B3A29",
                                    "strokeWidth": 3}} for n, c in enumerate(BATTER, 1)]


def main():
    symbols = {
        "FillBatterTop": {"class": "Par0MirrorClip", "comment": "Batter surface: frame n for base n.", "frames": 4,
                          "layers": [{"spans": surface(1)}]},
        "FillBowl": {"comment": "The bowl of batter the child carries (origin at its middle); the carried"
                                " item goes back to its first frames, so its batter is one cream colour.",
                     "layers": [{"name": "bowl", "spans": [{"art": "tool_mixing_bowl", "x": -150, "y": -100}]},
                                {"name": "batter", "spans": [{"shape": {"ellipse": [0, -62, 118, 26], "fill": "#FFF4DC",
                                                                        "stroke": "#5B3A29", "strokeWidth": 3}}]}]},
        "FillRise": {"comment": "The batter rising in a mould; the target's longest clip, so its end ends the fill.",
                     "frames": 45,
                     "layers": [{"name": "pour", "spans": [{"frames": [1, 40], "shape": {"rect": [-9, -150, 18, 150],
                                                                                         "radius": 9, "fill": "#FBE7B5",
                                                                                         "stroke": "#5B3A29",
                                                                                         "strokeWidth": 3},
                                                            "scaleY": 0.1, "keys": [{"frame": 8, "scaleY": 1},
                                                                                   {"frame": 30, "scaleY": 1},
                                                                                   {"frame": 40, "scaleY": 0.1}]}]},
                                {"name": "level", "spans": [{"symbol": "FillBatterTop", "y": 40, "scale": 0.4,
                                                             "keys": [{"frame": 45, "y": 6, "scale": 1}]}]}]},
        "FillSound": {"class": "SoundStartMC"},
        "FillAll": {"class": "MulPickAllDownMC"},
        "FillEnd": {"class": "StepEndMC"},
    }
    for n in range(1, 4):
        symbols[f"FillMould{n}"] = {
            "comment": "A mould: frame 1 empty, frame 2 filling, frame 3 full (origin at its top-left).",
            "frames": 3,
            "actions": {"1": "stop", "2": "stop", "3": "stop"},
            "layers": [
                {"name": "mould", "spans": [{"frames": [1, 2], "art": "tool_mould_empty"},
                                            {"frames": 3, "art": "tool_mould_empty"}]},
                {"name": "fill", "spans": [{"frames": 2, "symbol": "FillRise", "name": "rise", "x": 85, "y": 30,
                                            "loop": False}]},
                {"name": "full", "spans": [{"frames": 3, "symbol": "FillBatterTop", "x": 85, "y": 36}]},
                {"name": "sound", "spans": [{"frames": 2, "symbol": "FillSound", "name": "sound_fill"}]},
            ]}
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_cutting_board"}]},
        {"name": "tray", "spans": [{"art": "tool_tray", "x": 250, "y": 1000, "tween": "out",
                                    "keys": [{"frame": 18, "y": 400}]}]},
    ]
    for n, (x, y) in enumerate(MOULDS, 1):
        layers.append({"name": f"mould {n}", "spans": [{"symbol": f"FillMould{n}", "name": f"tar_{n}", "x": x,
                                                        "y": 1040, "tween": "out",
                                                        "keys": [{"frame": 18 + 3 * n, "y": y}]}]})
        layers.append({"name": f"mould hint {n}", "spans": [{"frames": WAIT, "symbol": "TapHint",
                                                             "name": f"tar_{n}_handsIndex", "x": x + 85, "y": y + 120,
                                                             "scale": 0.6, "visible": False}]})
    layers += [
        {"name": "bowl", "spans": [{"frames": [1, WAIT], "symbol": "FillBowl", "name": "good_1", "x": -200,
                                    "y": BOWL[1], "scale": 0.7, "tween": "out",
                                    "keys": [{"frame": 28, "x": BOWL[0]}]},
                                   {"frames": [WAIT + 1, LAST], "symbol": "FillBowl", "x": BOWL[0], "y": BOWL[1],
                                    "scale": 0.7}]},
        {"name": "bowl hint", "spans": [{"frames": WAIT, "symbol": "TapHint", "name": "good_1_handsIndex",
                                         "x": BOWL[0] + 10, "y": BOWL[1] + 60, "scale": 0.6}]},
        {"name": "fill", "spans": [{"frames": WAIT, "symbol": "FillAll", "name": "fillAll"}]},
        {"name": "cheer", "spans": [{"frames": WAIT + 2, "symbol": "FillSound", "name": "sound_Yeti"}]},
    ]
    for i, (x, y) in enumerate(MOULDS):
        layers.append({"name": f"shine {i + 1}", "spans": [{
            "frames": [WAIT + 2 + 6 * i, LAST], "art": "title_sparkle", "x": x + 140, "y": y - 10, "scale": 0.1,
            "tween": "out", "keys": [{"frame": WAIT + 14 + 6 * i, "scale": 0.6}, {"frame": LAST, "scale": 0.3}]}]})
    layers.append({"name": "end", "spans": [{"frames": LAST, "symbol": "FillEnd", "name": "menu_true"}]})
    symbols["FillScene"] = {"comment": "Step 5, written by tools/scenes/fill_scene.py.", "frames": LAST,
                            "labels": {"fill": WAIT}, "layers": layers}
    with open(os.path.join("assets", "library", "scene-fill.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
