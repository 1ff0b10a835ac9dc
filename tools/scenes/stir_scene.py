#!/usr/bin/env python3
"""Writes assets/library/scene-stir.json: step 4, stirring the batter with the whisk.

1-40 the bowl of cream mixture from the prep slides onto the stove, the whisk drops in beside it, the chef comes
in waving and points at the bowl; 41-100 the child rubs the whisk round the bowl (every few moves
the scene steps a frame): the ingredients melt into the batter of the chosen base, the lumps go,
the batter swirls, halfway a little sparkle pops; 101-220 the batter is smooth and glossy:
"success", a burst of sparkles, the chef cheers and tastes, and the scene moves on. Run from the
repository root; the output is checked in.
"""

import json
import os

from kitchen_fx import (
    BASES, art, burst_symbol, chef_layer, inert_symbols, layer, marker, scenery, span, sym, twinkle_symbol, variant)

BOWL = (490, 430)  # top-left of the bowl pieces (300 x 200)
MOUTH = (BOWL[0] + 150, BOWL[1] + 40)  # middle of the batter's surface
IN = 24  # the bowl is in place
RUB = (41, 100)  # frames stepped by the rubbing
HALF = RUB[0] + 30  # halfway: the ingredients are gone
LAST = 220
WHISK_REST = (930, 380)
CHEF = (118, 690)


def swirl_spans():
    """The stirred batter: its two swirl pictures take turns every 3 frames while it is rubbed."""
    spans, f, k = [], RUB[0], 0
    while f <= RUB[1]:
        spans.append(sym(f"StirBatter{k % 2 + 1}", [f, min(f + 2, RUB[1])], x=BOWL[0], y=BOWL[1]))
        f, k = f + 3, k + 1
    spans.append(sym("StirBatter1", [RUB[1] + 1, LAST], x=BOWL[0], y=BOWL[1], tween="out",
                     keys=[{"frame": RUB[1] + 6, "y": BOWL[1] - 14}, {"frame": RUB[1] + 14, "y": BOWL[1]}]))
    return spans


def main():
    symbols = {
        "StirBatter1": variant("Par0MirrorClip", [f"tool_mixing_bowl_batter_{n}_{b}_1" for n, b in enumerate(BASES, 1)],
                               "The bowl of the chosen base's batter, swirl 1: frame n for base n."),
        "StirBatter2": variant("Par0MirrorClip", [f"tool_mixing_bowl_batter_{n}_{b}_2" for n, b in enumerate(BASES, 1)],
                               "The bowl of the chosen base's batter, swirl 2: frame n for base n."),
        "StirRub": {"class": "ContinuePlayerMC", "comment": "The rub box over the bowl.",
                    "layers": [layer("box", span(area=[-170, -120, 340, 260]))]},
        "StirEnd": {"class": "StepEndMC"},
        "StirSoundStart": {"class": "SoundStartMC"},
        "StirWhiskHand": {"comment": "The whisk the child holds, its wires down in the batter: the finger is on "
                                     "the wires, the handle stands up.",
                          "layers": [layer("whisk", art("tool_whisk", x=14, y=-60, rotation=170))]},
        "StirHint": {"class": "HandsIndex1", "comment": "Stirring hint: a hand going round the bowl.", "frames": 32,
                     "layers": [layer("hand", art("hand_point", x=-80, y=0, tween="inOut", keys=[
                                    {"frame": 9, "x": 0, "y": 24, "tween": "inOut"},
                                    {"frame": 17, "x": 80, "y": 0, "tween": "inOut"},
                                    {"frame": 25, "x": 0, "y": -16, "tween": "inOut"},
                                    {"frame": 32, "x": -80, "y": 0}]))]},
        "StirArrow": {"comment": "A round arrow laid flat on the batter by its placement, glowing softly on and "
                                 "off: it stays while the batter waits to be stirred.", "frames": 40,
                      "layers": [layer("arrow", art("hint_arrow_round", alpha=1, tween="inOut",
                                                    keys=[{"frame": 20, "alpha": 0.45, "tween": "inOut"},
                                                          {"frame": 40, "alpha": 1}]))]},
        "StirCreamBowl": {"comment": "The bowl as the prep left it: the cream mixture whisked smooth, from the "
                                     "bowl's top-left.",
                          "layers": [layer("bowl", art("tool_mixing_bowl")),
                                     layer("cream", span(shape={"ellipse": [0, 0, 110, 26], "fill": "#FFF4DC",
                                                                "stroke": "#E9C88F"}, x=150, y=54)),
                                     layer("streak", span(shape={"ellipse": [0, 0, 60, 10], "fill": "#F6D7A7"},
                                                          x=130, y=54))]},
        "StirBurst": burst_symbol("A burst of sparkles over the bowl, played once."),
        "StirShine": twinkle_symbol("The smooth batter twinkling.", [(-90, -20), (70, -34), (0, -60), (110, 6)]),
    }
    lumps = [layer(f"lump {i}", span([RUB[0], HALF + 20], shape={"circle": [0, 0, 11], "fill": "#FFF4DC",
                                                                 "stroke": "#5B3A29", "strokeWidth": 2},
                                     x=MOUTH[0] - 72 + 36 * i, y=MOUTH[1] - 4 + (i % 2) * 12, alpha=0,
                                     keys=[{"frame": RUB[0] + 8, "alpha": 1, "scale": 1},
                                           {"frame": HALF + 20, "scale": 0.1, "alpha": 0}]))
             for i in range(5)]
    layers = [
        layer("background", art("bg_kitchen_stove", mouseEnabled=False)),
        layer("shadow", art("tool_shadow_round", x=-300, y=BOWL[1] + 196, scaleX=1.6, tween="out",
                            keys=[{"frame": IN, "x": MOUTH[0]}])),
        # The held whisk goes behind the bowl: its wires vanish into the batter below the rim.
        layer("hands", sym("StirWhiskHand", [RUB[0], RUB[1]], name="hands", x=MOUTH[0] + 40, y=MOUTH[1],
                           mouseEnabled=False)),
        layer("batter", *swirl_spans()),
        layer("ingredients", sym("StirCreamBowl", [1, HALF], x=-320, y=BOWL[1], tween="out",
                                 keys=[{"frame": IN, "x": BOWL[0], "tween": "none"},
                                       {"frame": RUB[0], "x": BOWL[0], "alpha": 1},
                                       {"frame": HALF, "alpha": 0}])),
        *lumps,
        layer("arrow", sym("StirArrow", [RUB[0], RUB[1]], x=MOUTH[0], y=MOUTH[1] + 4, scaleX=0.8, scaleY=0.3,
                           alpha=0.8, keys=[{"frame": RUB[1] - 10, "alpha": 0.8}, {"frame": RUB[1], "alpha": 0}])),
        layer("swirl", span([RUB[0], RUB[1]], shape={"ellipse": [0, 0, 70, 12], "fill": "#FFFFFF", "fillAlpha": 0.45},
                            x=MOUTH[0], y=MOUTH[1] + 6, keys=[{"frame": RUB[1], "rotation": 160}])),
        layer("gloss", span([RUB[1] + 1, LAST], shape={"ellipse": [0, 0, 60, 9], "fill": "#FFFFFF", "fillAlpha": 0.6},
                            x=MOUTH[0] - 110, y=MOUTH[1] - 2, alpha=0, tween="inOut",
                            keys=[{"frame": RUB[1] + 8, "alpha": 1}, {"frame": RUB[1] + 30, "x": MOUTH[0] + 70},
                                  {"frame": RUB[1] + 40, "alpha": 0}])),
        layer("shine", sym("StirShine", [RUB[1] + 30, LAST], x=MOUTH[0], y=MOUTH[1])),
        layer("whisk", art("tool_whisk", [1, RUB[0] - 1], x=WHISK_REST[0], y=-260, rotation=20, tween="out",
                           keys=[{"frame": 14, "y": -260}, {"frame": 30, "y": WHISK_REST[1]}]),
              art("tool_whisk", [RUB[1] + 1, LAST], x=MOUTH[0] + 60, y=MOUTH[1] - 80, rotation=190, tween="out",
                  keys=[{"frame": RUB[1] + 14, "x": WHISK_REST[0], "y": WHISK_REST[1], "rotation": 20}])),
        chef_layer([(1, 34, "Wave"), (35, 60, "Point"), (61, RUB[1], "Idle"), (RUB[1] + 1, 150, "Cheer", False),
                    (151, 200, "Yum"), (201, LAST, "Idle")], *CHEF, enter=(20, -160)),
        layer("rub", sym("StirRub", [RUB[0], RUB[1]], name="sound_stir", x=MOUTH[0], y=MOUTH[1] + 40)),
        # the rub hides the hint while the child stirs and shows it again when the stirring rests
        layer("hint", sym("StirHint", [RUB[0], RUB[1]], name="handsIndex1", x=MOUTH[0], y=MOUTH[1] + 30,
                          scale=0.8)),
        layer("halfway", sym("StirBurst", [HALF, HALF + 23], x=MOUTH[0], y=MOUTH[1] - 30, scale=0.6, loop=False)),
        layer("reward", sym("StirBurst", [RUB[1] + 1, RUB[1] + 24], x=MOUTH[0], y=MOUTH[1] - 20, scale=1.3,
                            loop=False)),
        layer("sounds", marker(IN, "Tan", "StirSoundStart"), marker(HALF, "pop", "StirSoundStart"),
              marker(RUB[1] + 1, "success", "StirSoundStart"), marker(RUB[1] + 40, "cheer", "StirSoundStart")),
        layer("end", sym("StirEnd", LAST, name="menu_true")),
    ]
    symbols["StirScene"] = {"comment": "Step 4, written by tools/scenes/stir_scene.py.", "frames": LAST,
                            "labels": {"rub": RUB[0], "smooth": RUB[1] + 1}, "layers": layers}
    inert_symbols(symbols, keep=())
    with open(os.path.join("assets", "library", "scene-stir.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
