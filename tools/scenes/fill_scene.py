#!/usr/bin/env python3
"""Writes assets/library/scene-fill.json: step 5, pouring the batter into three moulds.

1-54 the tray rises onto the board, three empty moulds drop onto it, the jug of batter (the chosen
base's) slides in on the left and the chef comes in from the right and points; then three rounds,
one per mould: a wait (`MulPickAllDownMC` with that mould as its only target: the child carries
the jug onto it), the jug tips over the mould and pours ("fill"), and a reward (a burst of
sparkles, "success", the chef cheering); after the third the jug goes, the full moulds twinkle, the
chef tastes ("cheer"), and the scene moves on. Run from the repository root; the output is
checked in.
"""

import json
import os

from kitchen_fx import (
    BASES, art, burst_symbol, chef_layer, inert_symbols, layer, marker, scenery, span, sym, twinkle_symbol, variant)

TRAY = (355, 400)  # top-left of tool_tray (570 x 230)
MOULDS = [(365 + 190 * i, 440) for i in range(3)]  # top-left of each 170 x 140 mould
JUG = (150, 560)  # the jug's home (its centre)
JUG_SCALE = 0.9
POUR = 62  # frames of one pour (the target's longest clip)
WAITS = [54, 115, 176]  # one mould each

LAST = 326
CHEF = (1168, 705)


def jug_symbol():
    """The jug of the chosen base's batter (frame n for base n), with a grip area over it: the finger
    lands on the area, so picking the jug up needs no test of the picture's shape."""
    jug = variant("Par0MirrorClip", [f"tool_batter_jug_{n}_{b}" for n, b in enumerate(BASES, 1)],
                  "The jug of the chosen base's batter: frame n for base n, under a grip area.")
    jug["layers"].insert(0, layer("grip", span(area=[-62, -66, 124, 132])))
    return jug


def pour_symbol():
    """The mould's frame 2: the jug tips over it, the batter pours in and rises to a dome."""
    tipped = {"x": 150, "y": -22, "rotation": -58}
    jug = sym("FillJug", [1, POUR], x=230, y=-120, scale=JUG_SCALE, rotation=0, tween="out",
              keys=[dict(frame=8, **tipped), dict(frame=POUR - 10, tween="in", **tipped),
                    {"frame": POUR, "x": 230, "y": -150, "rotation": 0, "alpha": 0}])
    return {"comment": "Pouring into a mould (origin at the mould's top-left); the mould's longest clip, so its "
                       "end ends the fill.", "frames": POUR,
            "layers": [layer("mould", art("tool_mould_empty", [1, 8]), sym("FillFilling", [9, POUR])),
                       layer("full", sym("FillFull", [POUR - 14, POUR], alpha=0, keys=[{"frame": POUR - 4, "alpha": 1}])),
                       layer("jug", jug),
                       layer("sound", marker(9, "fill", "FillSound"))]}


def mould_symbol():
    return {"comment": "A mould to fill: frame 1 empty, frame 2 filling, frame 3 full (origin at its top-left).",
            "frames": 3, "actions": {"1": "stop", "2": "stop", "3": "stop"},
            "layers": [layer("mould", art("tool_mould_empty", 1), sym("FillPour", 2, name="pour", loop=False),
                             sym("FillFull", 3))]}


def main():
    symbols = {
        "FillJug": jug_symbol(),
        "FillFilling": variant("Par0MirrorClip", ["tool_mould_filling"] + [f"tool_mould_filling_{n}_{b}" for n, b in
                                                                           enumerate(BASES[1:], 2)],
                               "A mould with the chosen batter pouring in: frame n for base n."),
        "FillFull": variant("Par0MirrorClip", ["tool_mould_full"] + [f"tool_mould_full_{n}_{b}" for n, b in
                                                                     enumerate(BASES[1:], 2)],
                            "A mould filled with the chosen batter: frame n for base n."),
        "FillPour": pour_symbol(),
        "FillSound": {"class": "SoundStartMC"},
        "FillAll": {"class": "MulPickAllDownMC"},
        "FillEnd": {"class": "StepEndMC"},
        "FillBurst": burst_symbol("A burst of sparkles over a full mould, played once.", spread=0.9),
        "FillMouldShine": twinkle_symbol("A full mould twinkling (origin at its top-left).",
                                         [(40, 10), (140, -10), (95, -30)]),
    }
    symbols["FillMould"] = mould_symbol()

    layers = [
        layer("background", art("bg_kitchen_cutting_board", mouseEnabled=False)),
        layer("tray", art("tool_tray", x=TRAY[0], y=1000, tween="out",
                          keys=[{"frame": 18, "y": TRAY[1], "tween": "none"}, {"frame": WAITS[2] + 60, "y": TRAY[1]},
                                {"frame": WAITS[2] + 66, "y": TRAY[1] - 10}, {"frame": WAITS[2] + 74, "y": TRAY[1]}])),
    ]
    for k, (x, y) in enumerate(MOULDS):
        n = k + 1
        drop = 18 + 4 * n
        wait = WAITS[k]
        spans = [art("tool_mould_empty", [1, wait - 1], x=x, y=-200, tween="in",
                     keys=[{"frame": drop - 4, "y": -200}, {"frame": drop, "y": y}]),
                 sym("FillMould", wait, name=f"tar_{n}", x=x, y=y),
                 sym("FillFull", [wait + 1, LAST], x=x, y=y, tween="out",
                     keys=[{"frame": wait + 5, "y": y - 16, "tween": "in"}, {"frame": wait + 10, "y": y},
                           {"frame": WAITS[2] + 60 + 2 * k, "y": y, "tween": "out"},
                           {"frame": WAITS[2] + 66 + 2 * k, "y": y - 16, "tween": "in"},
                           {"frame": WAITS[2] + 72 + 2 * k, "y": y}])]
        layers.append(layer(f"mould {n}", *spans))
        layers.append(layer(f"mould hint {n}", sym("TapHint", wait, name=f"tar_{n}_handsIndex", x=x + 85, y=y + 96,
                                                   scale=0.7, visible=False)))
        layers.append(layer(f"reward {n}", sym("FillBurst", [wait + 1, wait + 24], x=x + 85, y=y + 10,
                                               loop=False)))
        layers.append(layer(f"shine {n}", sym("FillMouldShine", [wait + 12, LAST], x=x, y=y)))
    last_wait = WAITS[-1]
    layers += [
        layer("jug", sym("FillJug", [1, last_wait], name="good_1", x=-150, y=JUG[1], scale=JUG_SCALE, tween="out",
                         keys=[{"frame": 40, "x": JUG[0]}]),
              sym("FillJug", [last_wait + 1, LAST], x=JUG[0], y=JUG[1], scale=JUG_SCALE, tween="in",
                  keys=[{"frame": last_wait + 30, "x": JUG[0]}, {"frame": last_wait + 50, "x": -160}])),
        layer("jug hint", *[sym("TapHint", w, name="good_1_handsIndex", x=JUG[0] + 10, y=JUG[1] + 50, scale=0.7)
                            for w in WAITS]),
        layer("fill", *[sym("FillAll", w, name="fillAll") for w in WAITS]),
        layer("finale", sym("FillBurst", [last_wait + 60, last_wait + 83], x=640, y=MOULDS[0][1] - 20, scale=1.5,
                            loop=False)),
        chef_layer([(1, 30, "Wave"), (31, WAITS[0], "Point"), (WAITS[0] + 1, WAITS[0] + 40, "Cheer", False),
                    (WAITS[0] + 41, WAITS[1], "Point"), (WAITS[1] + 1, WAITS[1] + 40, "Wow", False),
                    (WAITS[1] + 41, WAITS[2], "Point"), (last_wait + 1, last_wait + 45, "Cheer", False),
                    (last_wait + 46, last_wait + 100, "Yum"), (last_wait + 101, LAST, "Wave")],
                   *CHEF, flip=True, enter=(22, 1420)),
        layer("sounds", marker(26, "Tan", "FillSound"), *[marker(w + 1, "success", "FillSound") for w in WAITS],
              marker(last_wait + 60, "cheer", "FillSound")),
        layer("end", sym("FillEnd", LAST, name="menu_true")),
    ]
    symbols["FillScene"] = {"comment": "Step 5, written by tools/scenes/fill_scene.py.", "frames": LAST,
                            "labels": {"fill1": WAITS[0], "fill2": WAITS[1], "fill3": WAITS[2]}, "layers": layers}
    inert_symbols(symbols, keep=("FillJug", "FillMould", "FillPour", "FillFilling", "FillFull"))
    with open(os.path.join("assets", "library", "scene-fill.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
