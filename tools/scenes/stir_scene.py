#!/usr/bin/env python3
"""Writes assets/library/scene-stir.json: step 4, stirring the batter with the whisk.

1-30 the bowl slides in with the lumpy batter of the chosen base; 31-100 the child rubs the whisk
round the bowl (each few strokes turn the batter a little smoother); 101-140 the batter is
smooth, a sparkle and "Yeti", and the scene moves on. Run from the repository root.
"""

import json
import os

BATTER = ["#FBE7B5", "#F7A8B8", "#8C5A3C", "#C89B74"]  # base 1..4: vanilla, strawberry, chocolate, coffee
BOWL = (490, 430)  # top-left of tool_mixing_bowl (300 x 200)
MOUTH = (BOWL[0] + 150, BOWL[1] + 38)
RUB = (31, 100)
LAST = 140


def main():
    batter_frames = []
    for n, colour in enumerate(BATTER, 1):
        batter_frames.append({"frames": n, "shape": {"ellipse": [0, 0, 128, 30], "fill": colour, "stroke": "#5B3A29",
                                                      "strokeWidth": 3}})
    lumps = [{"name": f"lump {i}", "spans": [{
        "frames": [1, RUB[1]], "shape": {"circle": [0, 0, 11], "fill": "#FFFFFF", "fillAlpha": 0.85},
        "x": MOUTH[0] - 70 + 36 * i, "y": MOUTH[1] - 4 + (i % 2) * 10, "scale": 1,
        "keys": [{"frame": RUB[0], "scale": 1}, {"frame": RUB[1], "scale": 0.05, "alpha": 0}]}]} for i in range(5)]
    symbols = {
        "StirBatter": {"class": "Par0MirrorClip", "comment": "The batter's surface: frame N for base N.",
                       "frames": 4, "layers": [{"name": "surface", "spans": batter_frames}]},
        "StirRub": {"class": "ContinuePlayerMC", "comment": "The rub box over the bowl.",
                    "layers": [{"spans": [{"area": [-170, -120, 340, 260]}]}]},
        "StirEnd": {"class": "StepEndMC"},
        "StirSoundStart": {"class": "SoundStartMC"},
        "StirWhiskHand": {"comment": "The whisk the child holds; it follows the pointer while rubbing.",
                          "layers": [{"spans": [{"art": "tool_whisk", "y": -110, "rotation": 10}]}]},
    }
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_stove"}]},
        {"name": "shadow", "spans": [{"art": "tool_shadow_round", "x": MOUTH[0], "y": BOWL[1] + 196, "scaleX": 1.6}]},
        {"name": "bowl", "spans": [{"art": "tool_mixing_bowl", "x": -320, "y": BOWL[1], "tween": "out",
                                    "keys": [{"frame": 24, "x": BOWL[0]}]}]},
        {"name": "batter", "spans": [{"symbol": "StirBatter", "name": "batter", "x": MOUTH[0] - 950, "y": MOUTH[1],
                                      "tween": "out", "keys": [{"frame": 24, "x": MOUTH[0]}]}]},
    ] + [dict(l, spans=[dict(s, x=s["x"]) for s in l["spans"]]) for l in lumps] + [
        {"name": "swirl", "spans": [{"frames": [RUB[0], RUB[1]], "shape": {"ellipse": [0, 0, 70, 12],
                                     "fill": "#FFFFFF", "fillAlpha": 0.5}, "x": MOUTH[0], "y": MOUTH[1],
                                     "rotation": 0, "keys": [{"frame": RUB[1], "rotation": 150}]}]},
        {"name": "whisk", "spans": [{"frames": [1, RUB[0] - 1], "art": "tool_whisk", "x": 930, "y": 380,
                                     "rotation": 20, "alpha": 0, "keys": [{"frame": 20, "alpha": 1}]},
                                    {"frames": [RUB[1] + 1, LAST], "art": "tool_whisk", "x": 930, "y": 380,
                                     "rotation": 20}]},
        {"name": "hands", "spans": [{"frames": [RUB[0], RUB[1]], "symbol": "StirWhiskHand", "name": "hands",
                                     "x": MOUTH[0] + 40, "y": MOUTH[1], "mouseEnabled": False}]},
        {"name": "rub", "spans": [{"frames": [RUB[0], RUB[1]], "symbol": "StirRub", "name": "sound_stir",
                                   "x": MOUTH[0], "y": MOUTH[1] + 40}]},
        {"name": "hint", "spans": [{"frames": [RUB[0], RUB[0] + 8], "symbol": "TapHint", "name": "handsIndex1",
                                    "x": MOUTH[0] - 60, "y": MOUTH[1] + 20, "scale": 0.7,
                                    "keys": [{"frame": RUB[0] + 4, "x": MOUTH[0] + 60},
                                             {"frame": RUB[0] + 8, "x": MOUTH[0] - 60}]}]},
        {"name": "cheer", "spans": [{"frames": RUB[1] + 2, "symbol": "StirSoundStart", "name": "sound_Yeti"}]},
        {"name": "sparkle", "spans": [{"frames": [RUB[1] + 2, LAST], "art": "title_sparkle", "x": MOUTH[0] + 110,
                                       "y": MOUTH[1] - 70, "scale": 0.2, "tween": "out",
                                       "keys": [{"frame": RUB[1] + 14, "scale": 1}, {"frame": LAST, "scale": 0.5}]}]},
        {"name": "sparkle 2", "spans": [{"frames": [RUB[1] + 8, LAST], "art": "title_sparkle", "x": MOUTH[0] - 120,
                                         "y": MOUTH[1] - 40, "scale": 0.1, "tween": "out",
                                         "keys": [{"frame": RUB[1] + 20, "scale": 0.7}, {"frame": LAST, "scale": 0.3}]}]},
        {"name": "end", "spans": [{"frames": LAST, "symbol": "StirEnd", "name": "menu_true"}]},
    ]
    symbols["StirScene"] = {"comment": "Step 4, written by tools/scenes/stir_scene.py.", "frames": LAST,
                            "labels": {"rub": RUB[0], "smooth": RUB[1] + 1}, "layers": layers}
    with open(os.path.join("assets", "library", "scene-stir.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
