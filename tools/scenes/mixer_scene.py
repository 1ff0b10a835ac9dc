#!/usr/bin/env python3
"""Writes assets/library/scene-mixer.json: step 3, choosing a fruit, a syrup and a topping.

Three rounds, each: a shelf of eight choices on two pages (`MulFrameSelectPar`, paged with the
arrows), the child carries one onto the tray slot `tar` (stored under "par2", "par3" or
"par4"), then carries the chosen one (`good_2`, `good_3`, `good_4`, its `innerMC` put on the
choice by the scene's scripts) into the mixer, where it stays to be seen (the syrup is poured).
Frames: 1-20 the mixer comes in, the chef waves; 21 fruits; 57 the fruit into the mixer; 70
syrups; 118 the syrup; 131 toppings; 179 the topping; 200-260 the mixer whirs; 262-310 "Yeti",
"cheer" and sparkles; 310 the next button. The chef points while the child works and rejoices at each step. The sparkles keep clear of the skip button at the top right. Run from the
repository root.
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
LAST = 310
MIXER = (800, 200)  # top-left of tool_mixer (330 x 390)
MOUTH = (MIXER[0] + 150, MIXER[1] + 200)
SLOT = (560, 560)  # the tray slot where a choice is put down
SHELF_Y = 200
SHELF_X = [120, 270, 420, 570]
BOWL = (965, 428)  # the middle of the mixer bowl's rim
CHEF = (105, 706)  # the chef's feet, on the left, pointing at the tray and the mixer
CHEF_SCALE = 0.62
WHIR = 200  # the mixer whirs, mixing the three in
# The mixer shaking while it whirs: (frame, dx, rotation).
SHAKE = [(WHIR, 0, 0)] + [(WHIR + 5 * i, 6 if i % 2 else -6, 1 if i % 2 else -1) for i in range(1, 12)] + [
    (WHIR + 60, 0, 0)]
WHIRRED = WHIR + 60  # the mixer stops: the reward
SYRUP_COLOURS = ["#F47C8A", "#7B4A2D", "#D9913C", "#6C7BD9", "#FFB347", "#9ED9C3", "#FFE066", "#D94A64"]
STREAM_NAMES = ["strawberry", "chocolate", "caramel", "blueberry", "mango", "mint", "lemon", "raspberry"]


def chef(frames, symbol, **more):
    return dict({"frames": frames, "symbol": symbol, "x": CHEF[0], "y": CHEF[1], "scale": CHEF_SCALE}, **more)


def shaking(x, y):
    """Keys of something on the mixer, shaking with it."""
    return [{"frame": f, "x": x + dx, "y": y, "rotation": rot} for f, dx, rot in SHAKE]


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
        "MixSyrupStream": {"class": "Par3MirrorClip", "comment": "The chosen syrup's stream: frame n for syrup n.",
                           "frames": 8, "layers": [{"spans": [{"frames": n, "art": f"syrup_stream_{n}_{f}"}
                                                              for n, f in enumerate(STREAM_NAMES, 1)]}]},
        "MixSyrupPool": {"class": "Par3MirrorClip", "comment": "The chosen syrup in the mixer bowl: frame n for syrup n.",
                         "frames": 8, "layers": [{"spans": [{"frames": n, "shape": {
                             "ellipse": [0, 0, 92, 11], "fill": c, "stroke": "#5B3A29", "strokeWidth": 2}}
                             for n, c in enumerate(SYRUP_COLOURS, 1)]}]},
    }
    for r in ["ChefCheer", "ChefWow"]:
        symbols[f"Mix{r}ThenPoint"] = {
            "comment": f"The chef's joy ({r}), then pointing again while the child does the next thing.",
            "frames": 37, "actions": {"37": "stop"},
            "layers": [{"name": "chef", "spans": [{"frames": [1, 36], "symbol": r, "loop": False},
                                                  {"frames": 37, "symbol": "ChefPoint"}]}]}
    symbols["MixSyrupPour"] = {
        "comment": "The chosen syrup bottle tips over the mixer bowl and pours, the syrup pools in the bowl, the "
                   "bottle flies off. Place it with \"loop\": false at the bowl's rim.",
        "frames": 56,
        "layers": [
            {"name": "pool", "spans": [{"frames": [14, 56], "symbol": "MixSyrupPool", "scale": 0.2, "tween": "out",
                                        "keys": [{"frame": 40, "scale": 1}]}]},
            {"name": "stream", "spans": [{"frames": [12, 40], "symbol": "MixSyrupStream", "x": -4, "y": -114,
                                          "scaleY": 0.05, "tween": "out",
                                          "keys": [{"frame": 18, "scaleY": 0.4}, {"frame": 34, "scaleY": 0.4},
                                                   {"frame": 40, "y": -10, "scaleY": 0.05}]}]},
            {"name": "bottle", "spans": [{"frames": [1, 52], "symbol": "MixPar3Frames", "x": 0, "y": -220,
                                          "scale": 0.55, "tween": "inOut", "keys": [
                                              {"frame": 12, "x": 40, "y": -160, "rotation": -135, "tween": "none"},
                                              {"frame": 40, "x": 40, "y": -160, "rotation": -135, "tween": "in"},
                                              {"frame": 52, "x": 260, "y": -420, "rotation": -60, "alpha": 0}]}]},
            {"name": "pour sound", "spans": [{"frames": 12, "symbol": "MixSound", "name": "sound_pour"}]},
        ]}
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_shelves"}]},
        {"name": "next off", "spans": [{"frames": 1, "symbol": "MixNextVisible", "name": "next_false"}]},
        {"name": "tray", "spans": [{"shape": {"ellipse": [SLOT[0], SLOT[1] + 50, 150, 36], "fill": "#FFFFFF",
                                               "fillAlpha": 0.6, "stroke": "#E9C88F"}}]},
        {"name": "mixer", "spans": [{"art": "tool_mixer", "x": 1400, "y": MIXER[1], "tween": "out",
                                     "keys": [{"frame": 20, "x": MIXER[0], "tween": "none"}] + shaking(*MIXER)}]},
        {"name": "mixer full", "spans": [{"frames": [WHIR, LAST], "art": "tool_mixer_full", "x": MIXER[0],
                                          "y": MIXER[1], "alpha": 0,
                                          "keys": [dict(k, alpha=min(1, (k["frame"] - WHIR) / 20))
                                                   for k in shaking(*MIXER)[1:]]}]},
        {"name": "chef", "spans": [
            chef([1, 20], "ChefWave", x=-160, tween="out", keys=[{"frame": 18, "x": CHEF[0]}]),
            chef(21, "ChefPoint"),
            chef([22, 57], "MixChefWowThenPoint"), chef([58, 70], "MixChefCheerThenPoint"),
            chef([71, 118], "MixChefWowThenPoint"), chef([119, 131], "MixChefCheerThenPoint"),
            chef([132, 179], "MixChefWowThenPoint"), chef([180, WHIR - 1], "ChefCheer", loop=False),
            chef([WHIR, WHIRRED + 1], "ChefWow", loop=False), chef([WHIRRED + 2, LAST - 31], "ChefCheer"),
            chef([LAST - 30, LAST], "ChefYum")]},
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
            {"name": f"choice sound {key}", "spans": [{"frames": choose + 1, "symbol": "MixSound", "name": "sound_pop"}]},
            {"name": f"choice twinkle {key}", "spans": [{"frames": [choose + 2, choose + 22], "symbol": "Twinkle",
                                                         "x": SLOT[0] + 90, "y": SLOT[1] - 70, "loop": False}]},
            {"name": f"drop twinkle {key}", "spans": [{"frames": [carry + 4, carry + 24], "symbol": "Twinkle",
                                                       "x": MOUTH[0] - 140, "y": MOUTH[1] - 150, "loop": False}]},
        ]
        if r == 3:  # the syrup is poured, and pools in the bowl
            layers.append({"name": f"pour {key}", "spans": [{"frames": [carry + 1, WHIR + 9], "symbol": "MixSyrupPour",
                                                              "name": f"in_{r}", "x": BOWL[0], "y": BOWL[1],
                                                              "loop": False}]})
        else:  # the fruit and the topping fall in and stay on top, to be seen, until the mixer whirs
            rest = (BOWL[0] - 45, BOWL[1] - 18) if r == 2 else (BOWL[0] + 40, BOWL[1] - 22)
            layers.append({"name": f"falling {key}", "spans": [{
                "frames": [carry + 1, WHIR + 20], "symbol": f"Mix{cap}Item", "name": "stay" if r == 2 else f"in_{r}",
                "x": MOUTH[0], "y": MOUTH[1] - 160, "scale": 0.7, "tween": "in",
                "keys": [{"frame": carry + 10, "x": rest[0], "y": rest[1], "scale": 0.45, "rotation": 12}] +
                        [dict(k, scale=0.45, alpha=1 - min(1, (k["frame"] - WHIR) / 20))
                         for k in shaking(*rest)[1:] if k["frame"] <= WHIR + 20]}]})
        layers += [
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
        {"name": "whir", "spans": [{"frames": WHIR + 1, "symbol": "MixSound", "name": "sound_machineJiaoBan"}]},  # 3 s
        {"name": "whir stop", "spans": [{"frames": WHIRRED, "symbol": "MixSoundStop", "name": "sound_stop"}]},
        {"name": "cheer", "spans": [{"frames": WHIRRED + 2, "symbol": "MixSound", "name": "sound_Yeti"}]},
        {"name": "cheer 2", "spans": [{"frames": WHIRRED + 9, "symbol": "MixSound", "name": "sound_cheer"}]},
    ] + [
        {"name": f"reward {i + 1}", "spans": [{"frames": [WHIRRED + 2 + 7 * i, LAST], "symbol": "Twinkle", "x": x, "y": y,
                                               "scale": sc, "loop": False}]}
        for i, (x, y, sc) in enumerate([(MOUTH[0] + 60, MIXER[1] - 10, 1.1), (MOUTH[0] - 150, MIXER[1] + 60, 0.9),
                                        (SLOT[0], SLOT[1] - 40, 0.8), (MOUTH[0] + 20, MIXER[1] - 40, 1.2)])
    ] + [
        {"name": "end", "spans": [{"frames": LAST, "symbol": "MixEnd", "name": "vi_true__stop_true"}]},
    ]
    symbols["MixerChoiceScene"] = {"class": "MixerScene", "comment": "Step 3, written by tools/scenes/mixer_scene.py.",
                                   "frames": LAST, "labels": {"fruits": 21, "syrups": 70, "toppings": 131},
                                   "layers": layers}
    with open(os.path.join("assets", "library", "scene-mixer.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
