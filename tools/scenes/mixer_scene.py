#!/usr/bin/env python3
"""Writes assets/library/scene-mixer.json: step 3, choosing a fruit, a syrup and a topping.

Three rounds, each: a shelf of eight choices on two pages (`MulFrameSelectPar`, paged with the
arrows), the child carries one onto the tray slot `tar` (stored under "par2", "par3" or
"par4"), then carries the chosen one (`good_2`, `good_3`, `good_4`, its `innerMC` put on the
choice by the scene's scripts) into the mixer. Frames: 1-20 the mixer comes in; 21 fruits;
57 the fruit into the mixer; 70 syrups; 118 the syrup; 131 toppings; 179 the topping;
181-250 the mixer whirs, "Yeti"; 250 the next button. Run from the repository root.
"""

import json
import os

ROUNDS = [  # key, choose frame, carry frame, art of choice n, inner scale
    ("par2", 21, 57, lambda n, f: f"fruit_{n}_{f}", ["strawberry", "blueberry", "mango", "kiwi", "banana", "cherry",
                                                     "peach", "grape"]),
    ("par3", 70, 118, lambda n, f: f"tool_syrup_bottle_{n}_{f}", ["strawberry", "chocolate", "caramel", "blueberry",
                                                                  "mango", "mint", "lemon", "raspberry"]),
    ("par4", 131, 179, lambda n, f: f"topping_{n}_{f}", ["sprinkles", "chocolate_chips", "nuts", "marshmallows",
                                                         "cookie_crumbs", "coconut", "sugar_pearls", "candy_stars"]),
]
LAST = 250
MIXER = (800, 200)  # top-left of tool_mixer (330 x 390)
MOUTH = (MIXER[0] + 150, MIXER[1] + 200)
SLOT = (560, 560)  # the tray slot where a choice is put down
SHELF_Y = 200
SHELF_X = [120, 270, 420, 570]


def main():
    symbols = {
        "MixStop": {"class": "StopMC"},
        "MixPick": {"class": "PickMCContinPlayMC"},
        "MixEnd": {"class": "StepEndMC"},
        "MixNextVisible": {"class": "BtnNextVisibleMC"},
        "MixSound": {"class": "SoundStartMC"},
        "MixSoundStop": {"class": "SoundStopMC"},
        "MixPageLeft": {"layers": [{"spans": [{"art": "ui_btn_page_left"}]}]},
        "MixPageRight": {"layers": [{"spans": [{"art": "ui_btn_page_right"}]}]},
    }
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_shelves"}]},
        {"name": "next off", "spans": [{"frames": 1, "symbol": "MixNextVisible", "name": "next_false"}]},
        {"name": "tray", "spans": [{"shape": {"ellipse": [SLOT[0], SLOT[1] + 50, 150, 36], "fill": "#FFFFFF",
                                               "fillAlpha": 0.6, "stroke": "#E9C88F"}}]},
        {"name": "mixer", "spans": [{"art": "tool_mixer", "x": 1400, "y": MIXER[1], "tween": "out",
                                     "keys": [{"frame": 20, "x": MIXER[0], "tween": "none"},
                                              {"frame": 181, "x": MIXER[0], "rotation": 0},
                                              {"frame": 186, "x": MIXER[0] + 6, "rotation": 1},
                                              {"frame": 191, "x": MIXER[0] - 6, "rotation": -1},
                                              {"frame": 196, "x": MIXER[0] + 6, "rotation": 1},
                                              {"frame": 201, "x": MIXER[0] - 6, "rotation": -1},
                                              {"frame": 206, "x": MIXER[0] + 6, "rotation": 1},
                                              {"frame": 211, "x": MIXER[0], "rotation": 0}]}]},
    ]
    for r, (key, choose, carry, art, names) in enumerate(ROUNDS, 2):
        cap = key.capitalize()
        # the pages: frame 1 choices 1-4, frame 2 choices 5-8
        page_layers = []
        for n in range(1, 9):
            symbols[f"Mix{cap}Choice{n}"] = {"layers": [{"spans": [{"art": art(n, names[n - 1])}]}]}
            page = 1 if n <= 4 else 2
            page_layers.append({"name": f"choice {n}", "spans": [{
                "frames": page, "symbol": f"Mix{cap}Choice{n}", "name": f"mc_{n}", "x": SHELF_X[(n - 1) % 4],
                "y": SHELF_Y, "scale": 1.0 if r != 3 else 0.7}]})
        page_layers += [
            {"name": "left", "spans": [{"symbol": "MixPageLeft", "name": "btn_left", "x": 60, "y": 360,
                                        "scale": 0.7, "handCursor": True}]},
            {"name": "right", "spans": [{"symbol": "MixPageRight", "name": "btn_right", "x": 630, "y": 360,
                                         "scale": 0.7, "handCursor": True}]},
        ]
        symbols[f"Mix{cap}Pages"] = {"class": "MulFrameSelectPar", "comment": f"Two pages of choices for {key}.",
                                     "frames": 2, "actions": {"1": "stop", "2": "stop"}, "layers": page_layers}
        symbols[f"Mix{cap}Frames"] = {"class": f"{cap}MirrorClip",
                                      "comment": f"The chosen {key} choice: frame n shows choice n.", "frames": 8,
                                      "layers": [{"spans": [{"frames": n, "art": art(n, names[n - 1])}
                                                            for n in range(1, 9)]}]}
        symbols[f"Mix{cap}Item"] = {"comment": "The chosen one, carried into the mixer.",
                                    "layers": [{"spans": [{"symbol": f"Mix{cap}Frames", "name": "innerMC"}]}]}
        layers += [
            {"name": f"shelf {key}", "spans": [{"frames": choose, "symbol": f"Mix{cap}Pages",
                                                "name": f"par_{key}__play_true__tar_tar"}]},
            {"name": f"stop {key}", "spans": [{"frames": choose, "symbol": "MixStop", "name": "fix_8"}]},
            {"name": f"slot {key}", "spans": [{"frames": choose, "area": [SLOT[0] - 110, SLOT[1] - 90, 220, 190],
                                               "name": "tar"}]},
            {"name": f"chosen {key}", "spans": [{"frames": [choose + 1, carry], "symbol": f"Mix{cap}Item",
                                                 "name": f"good_{r}", "x": SLOT[0], "y": SLOT[1],
                                                 "scale": 0.2 if r != 3 else 0.14, "tween": "out",
                                                 "keys": [{"frame": choose + 10, "scale": 1.0 if r != 3 else 0.7}]}]},
            {"name": f"mixer mouth {key}", "spans": [{"frames": carry, "area": [MIXER[0] + 20, MIXER[1] + 60, 290, 240],
                                                      "name": f"tar_{r}"}]},
            {"name": f"carry {key}", "spans": [{"frames": carry, "symbol": "MixPick", "name": f"fix_{r}"}]},
            {"name": f"drop sound {key}", "spans": [{"frames": carry + 2, "symbol": "MixSound",
                                                     "name": "sound_dropIngredients"}]},
            {"name": f"falling {key}", "spans": [{"frames": [carry + 1, carry + 10], "symbol": f"Mix{cap}Item",
                                                  "name": "stay" if r == 2 else f"in_{r}", "x": MOUTH[0],
                                                  "y": MOUTH[1] - 160, "scale": 0.7, "tween": "in",
                                                  "keys": [{"frame": carry + 10, "y": MOUTH[1] - 40, "scale": 0.3}]}]},
            {"name": f"sparkle {key}", "spans": [{"frames": [carry + 4, carry + 12], "art": "title_sparkle",
                                                  "x": MOUTH[0] + 120, "y": MOUTH[1] - 150, "scale": 0.2,
                                                  "tween": "out", "keys": [{"frame": carry + 9, "scale": 0.7}]}]},
            {"name": f"hints {key}", "spans": [
                {"frames": choose, "symbol": "TapHint", "name": "handsIndex1", "x": SHELF_X[0] + 10,
                 "y": SHELF_Y + 50, "scale": 0.7},
                {"frames": carry, "symbol": "TapHint", "name": "handsIndex1", "x": SLOT[0] + 10, "y": SLOT[1] + 50,
                 "scale": 0.7}]},
            {"name": f"hints 2 {key}", "spans": [
                {"frames": choose, "symbol": "TapHint", "name": "handsIndex2", "x": SLOT[0], "y": SLOT[1] + 60,
                 "scale": 0.7, "visible": False},
                {"frames": carry, "symbol": "TapHint", "name": "handsIndex2", "x": MOUTH[0], "y": MOUTH[1] + 60,
                 "scale": 0.7, "visible": False}]},
        ]
    layers += [
        {"name": "whir", "spans": [{"frames": 182, "symbol": "MixSound", "name": "sound_machineJiaoBan"}]},
        {"name": "whir stop", "spans": [{"frames": 214, "symbol": "MixSoundStop", "name": "sound_stop"}]},
        {"name": "cheer", "spans": [{"frames": 216, "symbol": "MixSound", "name": "sound_Yeti"}]},
        {"name": "reward", "spans": [{"frames": [216, LAST], "art": "title_sparkle", "x": MOUTH[0] + 100,
                                      "y": MIXER[1], "scale": 0.2, "tween": "out",
                                      "keys": [{"frame": 230, "scale": 1.1}, {"frame": LAST, "scale": 0.7}]}]},
        {"name": "end", "spans": [{"frames": LAST, "symbol": "MixEnd", "name": "vi_true__stop_true"}]},
    ]
    symbols["MixerChoiceScene"] = {"class": "MixerScene", "comment": "Step 3, written by tools/scenes/mixer_scene.py.",
                                   "frames": LAST, "labels": {"fruits": 21, "syrups": 70, "toppings": 131},
                                   "layers": layers}
    with open(os.path.join("assets", "library", "scene-mixer.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
