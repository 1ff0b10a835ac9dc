#!/usr/bin/env python3
"""Writes assets/library/scene-prep.json: step 2, the eleven ingredients into the bowl and the pan.

Run from the repository root; the output is checked in. Frames: 1-84 the chef comes in, the bowl
and the pan come in and the ingredients pop up on the shelves; 85, 95, ... 185 a wait each (one
pick-and-drop, with its hint pair), each drop followed by the ingredient falling into its pot,
its sound, a sparkle burst and the chef's joy; 208 the hints go; 209-339 the whisk stirs the
bowl, the pan's contents melt and bubble, the chef cheers and tastes; 340 the scene ends and
shows the next button.
"""

import json
import os

ITEMS = [  # (art, pot, success sound or None, sound as it lands in the bowl or None)
    ("ingredient_milk", "bowl", None, "Yeti"),
    ("ingredient_cream", "bowl", None, "Yeti"),
    ("ingredient_sugar", "bowl", None, "Dao"),
    ("ingredient_eggs", "bowl", None, "Jidan"),
    ("ingredient_vanilla", "bowl", None, "Dao"),
    ("ingredient_yoghurt", "bowl", "Yeti", None),
    ("ingredient_butter", "pan", None, None),
    ("ingredient_honey", "pan", None, None),
    ("ingredient_strawberries", "pan", None, None),
    ("ingredient_biscuit_crumbs", "pan", None, None),
    ("ingredient_ice_cubes", "bowl", "Yeti", None),
]
FIRST_WAIT, GAP, LAST = 85, 10, 340
MIXING = FIRST_WAIT + GAP * 10 + 24  # the whisk stirs, the pan bubbles
SHELF = [(140 + 135 * i, 165) for i in range(6)] + [(205 + 135 * i, 315) for i in range(5)]
BOWL = (250, 455)  # top-left of tool_mixing_bowl (300 x 200)
PAN = (660, 470)   # top-left of tool_pan (390 x 190; the handle on the right)
POT_AREA = {"bowl": [BOWL[0], BOWL[1] - 40, 300, 240], "pan": [PAN[0], PAN[1] - 40, 300, 230]}
POT_MOUTH = {"bowl": (BOWL[0] + 150, BOWL[1] + 40), "pan": (PAN[0] + 150, PAN[1] + 60)}
SHELVES = [(62, 218, 822), (128, 368, 694)]  # (x, y, width) of the planks the two rows stand on
CHEF = (112, 706)  # the chef's feet, on the left, pointing at the pots
CHEF_SCALE = 0.62
# What the chef does after each drop, in turn; then it points at the next ingredient.
REACTIONS = ["ChefCheer", "ChefYum", "ChefCheer", "ChefWow"]


def chef(frames, symbol, **more):
    return dict({"frames": frames, "symbol": symbol, "x": CHEF[0], "y": CHEF[1], "scale": CHEF_SCALE}, **more)


def wait_frame(k):
    return FIRST_WAIT + GAP * k


def main():
    symbols = {
        "PrepPick": {"class": "PickMCContinPlayMC"},
        "PrepNextVisible": {"class": "BtnNextVisibleMC"},
        "PrepStepEnd": {"class": "StepEndMC"},
        "PrepSoundStart": {"class": "SoundStartMC"},
        "PrepSoundStop": {"class": "SoundStopMC"},
        "PrepBubbles": {
            "comment": "Bubbles rising out of the warm pan, looping.",
            "frames": 30,
            "layers": [{"name": f"bubble {i}", "spans": [{
                "shape": {"circle": [0, 0, 9 - 2 * i], "fill": "#FFFFFF", "fillAlpha": 0.8,
                          "stroke": "#E8B04A", "strokeWidth": 2},
                "x": -60 + 55 * i, "y": 0, "alpha": 0,
                "keys": [{"frame": 8 + 5 * i, "alpha": 1}, {"frame": 30, "y": -70, "alpha": 0}]}]}
                for i in range(3)]},
        "PrepSwirl": {
            "comment": "The mixture turning in the bowl while the mixer runs, looping.",
            "frames": 24,
            "layers": [{"name": "swirl", "spans": [{
                "shape": {"ellipse": [0, 0, 110, 26], "fill": "#FFF4DC", "stroke": "#E9C88F"},
                "scaleX": 1, "keys": [{"frame": 12, "scaleX": 0.9, "rotation": 4},
                                      {"frame": 24, "scaleX": 1, "rotation": 0}]}]},
                {"name": "streak", "spans": [{
                    "shape": {"ellipse": [0, 0, 60, 10], "fill": "#F6D7A7"},
                    "x": -40, "keys": [{"frame": 12, "x": 40}, {"frame": 24, "x": -40}]}]}]},
    }
    for r in sorted(set(REACTIONS)):
        symbols[f"Prep{r}ThenPoint"] = {
            "comment": f"The chef's joy at a drop ({r}), then pointing again while the child looks for the next.",
            "frames": 37, "actions": {"37": "stop"},
            "layers": [{"name": "chef", "spans": [{"frames": [1, 36], "symbol": r, "loop": False},
                                                  {"frames": 37, "symbol": "ChefPoint"}]}]}
    layers = [
        {"name": "background", "spans": [{"art": "bg_kitchen_counter"}]},
    ] + [
        {"name": f"shelf {i + 1}", "spans": [{"shape": {"rect": [x, y, w, 16], "radius": 6, "fill": "#E8B98A",
                                                        "stroke": "#5B3A29", "strokeWidth": 3}}]}
        for i, (x, y, w) in enumerate(SHELVES)
    ] + [
        {"name": "next off", "spans": [{"frames": 1, "symbol": "PrepNextVisible", "name": "next_false"}]},
        {"name": "intro sound", "spans": [{"frames": 2, "symbol": "PrepSoundStart", "name": "sound_Dao"}]},
        {"name": "bowl shadow", "spans": [{"art": "tool_shadow_round", "x": BOWL[0] + 150, "y": BOWL[1] + 195,
                                           "scaleX": 1.6, "alpha": 0, "keys": [{"frame": 30, "alpha": 1}]}]},
        {"name": "bowl", "spans": [{"art": "tool_mixing_bowl", "name": "bowl", "x": -320, "y": BOWL[1],
                                    "tween": "out", "keys": [{"frame": 30, "x": BOWL[0]}]}]},
        {"name": "pan", "spans": [{"art": "tool_pan", "name": "pan", "x": 1300, "y": PAN[1],
                                   "tween": "out", "keys": [{"frame": 15, "x": 1300, "tween": "out"},
                                                            {"frame": 45, "x": PAN[0]}]}]},
        {"name": "pan full", "spans": [{"frames": [MIXING, LAST], "art": "tool_pan_full", "x": PAN[0], "y": PAN[1],
                                        "alpha": 0, "keys": [{"frame": MIXING + 24, "alpha": 1}]}]},
    ]
    # Each ingredient: pops up on the shelf, waits to be carried, falls into its pot and stays there.
    in_pot = {"bowl": 0, "pan": 0}
    chef_spans = [chef([1, 44], "ChefWave", x=-160, tween="out", keys=[{"frame": 30, "x": CHEF[0]}]),
                  chef([45, FIRST_WAIT], "ChefPoint")]
    for k, (art, pot, sound, landing) in enumerate(ITEMS):
        n = k + 1
        f = wait_frame(k)
        x, y = SHELF[k]
        appear = 30 + 5 * k
        symbols[f"PrepGood{n}"] = {"comment": "An ingredient to carry (a clip, so it takes the press).",
                                   "layers": [{"spans": [{"art": art}]}]}
        layers.append({"name": f"item {n}", "spans": [{
            "frames": [appear, f], "symbol": f"PrepGood{n}", "name": f"good_{n}", "x": x, "y": y, "scale": 0.1,
            "tween": "out", "keys": [{"frame": appear + 6, "scale": 0.85, "tween": "inOut"},
                                     {"frame": appear + 9, "scale": 0.75}]}]})
        layers.append({"name": f"target {n}", "spans": [{"frames": f, "area": POT_AREA[pot], "name": f"tar_{n}"}]})
        name = f"fix_{n}" + (f"__sound_{sound}" if sound else "")
        layers.append({"name": f"pick {n}", "spans": [{"frames": f, "symbol": "PrepPick", "name": name}]})
        mx, my = POT_MOUTH[pot]
        slot = in_pot[pot]
        in_pot[pot] += 1
        rest_x = mx - 90 + 45 * (slot % 5)
        rest_y = my + 18 - 14 * (slot // 5)
        layers.append({"name": f"in pot {n}", "spans": [{
            "frames": [f + 1, LAST], "art": art, "x": mx, "y": my - 120, "scale": 0.6, "rotation": -20,
            "tween": "in", "keys": [{"frame": f + 7, "x": rest_x, "y": rest_y, "scale": 0.38, "rotation": 8},
                                    # melting into the mixture while the whisk stirs
                                    {"frame": MIXING + 4 + 2 * k, "alpha": 1, "scale": 0.38},
                                    {"frame": MIXING + 24 + 2 * k, "alpha": 0, "scale": 0.2}]}]})
        if landing:
            layers.append({"name": f"landing sound {n}", "spans": [{"frames": f + 3, "symbol": "PrepSoundStart",
                                                                    "name": f"sound_{landing}"}]})
        if pot == "pan":
            layers.append({"name": f"sizzle {n}", "spans": [{"frames": f + 2, "symbol": "PrepSoundStart",
                                                             "name": "sound_Youzha1"}]})
        end = wait_frame(k + 1) if k + 1 < len(ITEMS) else MIXING - 1
        layers.append({"name": f"sparkle {n}", "spans": [{
            "frames": [f + 4, end], "symbol": "Twinkle", "x": mx + 80, "y": my - 70, "scale": 0.7, "loop": False}]})
        chef_spans.append(chef([f + 1, end], f"Prep{REACTIONS[k % len(REACTIONS)]}ThenPoint"))
    # The hint pair: on each wait the hand points at the ingredient, then at its pot.
    hints1, hints2 = [], []
    for k, (art, pot, _, _) in enumerate(ITEMS):
        f = wait_frame(k)
        x, y = SHELF[k]
        a = POT_AREA[pot]
        if y == SHELF[0][1]:  # the top row: the hand points down from above, clear of the row below
            hints1.append({"frames": f, "symbol": "TapHint", "name": "handsIndex1", "x": x - 6, "y": y - 48,
                           "scale": 0.6, "rotation": 180})
        else:
            hints1.append({"frames": f, "symbol": "TapHint", "name": "handsIndex1", "x": x + 10, "y": y + 40,
                           "scale": 0.7, "rotation": -15})
        hints2.append({"frames": f, "symbol": "TapHint", "name": "handsIndex2", "x": a[0] + a[2] // 2,
                       "y": a[1] + a[3] - 40, "scale": 0.7, "visible": False})
    layers.append({"name": "hint 1", "spans": hints1})
    layers.append({"name": "hint 2", "spans": hints2})
    # The finish: the mixer's whir over the stirring bowl and the bubbling pan.
    mixing = MIXING
    chef_spans += [chef([mixing, mixing + 71], "ChefWow", loop=False), chef([mixing + 72, LAST - 31], "ChefCheer"),
                   chef([LAST - 30, LAST], "ChefYum")]
    layers.insert(3 + len(SHELVES), {"name": "chef", "spans": chef_spans})
    layers += [
        {"name": "swirl", "spans": [{"frames": [mixing, LAST], "symbol": "PrepSwirl",
                                     "x": POT_MOUTH["bowl"][0], "y": POT_MOUTH["bowl"][1] + 14}]},
        {"name": "bubbles", "spans": [{"frames": [mixing, LAST], "symbol": "PrepBubbles",
                                       "x": POT_MOUTH["pan"][0], "y": POT_MOUTH["pan"][1] - 10}]},
        {"name": "whisk", "spans": [{"frames": [mixing, LAST], "art": "tool_whisk", "name": "whisk",
                                     "x": POT_MOUTH["bowl"][0] - 20, "y": POT_MOUTH["bowl"][1] - 112,
                                     "scaleY": -1, "rotation": -12, "keys": [
                                         {"frame": mixing + 10, "rotation": 12, "x": POT_MOUTH["bowl"][0] + 20},
                                         {"frame": mixing + 20, "rotation": -12, "x": POT_MOUTH["bowl"][0] - 20},
                                         {"frame": mixing + 30, "rotation": 12, "x": POT_MOUTH["bowl"][0] + 20},
                                         {"frame": mixing + 40, "rotation": -12, "x": POT_MOUTH["bowl"][0] - 20},
                                         {"frame": mixing + 50, "rotation": 12, "x": POT_MOUTH["bowl"][0] + 20},
                                         {"frame": mixing + 60, "rotation": 0, "x": POT_MOUTH["bowl"][0]}]}]},
        {"name": "mixer sound", "spans": [{"frames": mixing + 1, "symbol": "PrepSoundStart",
                                           "name": "sound_mixerProcessing_99"}]},
        {"name": "mixer stop", "spans": [{"frames": mixing + 70, "symbol": "PrepSoundStop", "name": "sound_stop"}]},
        {"name": "cheer", "spans": [{"frames": mixing + 72, "symbol": "PrepSoundStart", "name": "sound_Yeti"}]},
        {"name": "cheer sound", "spans": [{"frames": mixing + 80, "symbol": "PrepSoundStart", "name": "sound_cheer"}]},
    ] + [
        {"name": f"reward {i + 1}", "spans": [{"frames": [mixing + 72 + 8 * i, LAST], "symbol": "Twinkle", "x": x,
                                               "y": y, "scale": sc, "loop": False}]}
        for i, (x, y, sc) in enumerate([(POT_MOUTH["bowl"][0] + 110, 420, 1.1), (POT_MOUTH["pan"][0] + 120, 440, 1.1),
                                        (POT_MOUTH["bowl"][0] - 120, 450, 0.8), (640, 380, 1.3)])
    ] + [
        {"name": "end", "spans": [{"frames": LAST, "symbol": "PrepStepEnd", "name": "vi_true__stop_true"}]},
    ]
    symbols["PrepIngredientsScene"] = {
        "class": "PrepScene",
        "comment": "Step 2, written by tools/scenes/prep_scene.py.",
        "frames": LAST,
        "labels": {"wait1": FIRST_WAIT, "mix": mixing, "end": LAST},
        "layers": layers,
    }
    out = os.path.join("assets", "library", "scene-prep.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
