#!/usr/bin/env python3
"""Writes assets/library/scene-shake.json: step 6, shaking the moulds, tilting them into the freezer,
shaking the freezer cold.

1-66 the chef comes in, the tray of the three filled moulds (the chosen base's batter) slides
across the floor beside the open freezer and the chef points; 66 waits for a shake (the hint: a
phone jiggling): the moulds jiggle, bubbles rise out of the batter and pop, the chef says "wow";
141 waits for a right tilt (a phone rocking right): the tray tips and the moulds slide into the
freezer one after the other, the door shuts; 275 waits for a shake again: the freezer shivers,
snow swirls, frost spreads over its window ("freeze"); 385-525 the door opens, the frozen moulds
slide out onto the tray, frosty and twinkling, and the chef cheers and tastes. Without an
accelerometer the skip button is the way on. Run from the repository root; the output is checked
in.
"""

import json
import os

from kitchen_fx import (
    BASES, art, burst_symbol, chef_layer, inert_symbols, layer, marker, scenery, span, sym, twinkle_symbol, variant)

IN, SHAKE1, TILT, SHUT, SHAKE2, OPEN, LAST = 40, 66, 141, 230, 275, 385, 525
TRAY = (190, 480)  # top-left of tool_tray (570 x 230)
MOULDS = [(TRAY[0] + 40 + 170 * i, TRAY[1] - 40) for i in range(3)]  # top-left of each 170 x 140 mould
FREEZER = (770, 170)  # top-left of the freezer (440 x 600), drawn at 0.8: clear of the buttons
FSCALE = 0.8
INSIDE = [(FREEZER[0] + 90 + 60 * i, FREEZER[1] + 150 + 150 * (i % 2)) for i in range(3)]  # moulds in the freezer
CHEF = (100, 722)


def phone_hint(piece, rotations, frames, comment):
    keys = [{"frame": f, "rotation": r, "tween": "inOut"} for f, r in zip(frames[1:], rotations[1:])]
    return {"class": "HandsIndex1", "comment": comment, "frames": frames[-1],
            "layers": [layer("phone", art(piece, rotation=rotations[0], tween="inOut", keys=keys))]}


def shiver(x, first, last):
    """Keys that rattle a piece from side to side around x between two frames."""
    keys, f, k = [], first, 0
    while f < last:
        keys.append({"frame": f, "x": x + (5 if k % 2 else -5)})
        f, k = f + 2, k + 1
    keys.append({"frame": last, "x": x})
    return keys


def main():
    symbols = {
        "ShakeHint": phone_hint("hint_shake", [0, -16, 16, -16, 16, 0], [1, 4, 8, 12, 16, 20],
                                "Shake hint: a phone jiggling from side to side."),
        "TiltHint": phone_hint("hint_tilt", [0, 30, 30, 0], [1, 14, 28, 40],
                               "Tilt hint: a phone turning to the right and back."),
        "ShakeWait": {"class": "ShakeMC"},
        "TiltWait": {"class": "TiltMC"},
        "ShakeEnd": {"class": "StepEndMC"},
        "ShakeSoundStart": {"class": "SoundStartMC"},
        "ShakeFull": variant("Par0MirrorClip", ["tool_mould_full"] + [f"tool_mould_full_{n}_{b}" for n, b in
                                                                      enumerate(BASES[1:], 2)],
                             "A mould filled with the chosen batter: frame n for base n."),
        "ShakeMould": {"comment": "A filled mould that jiggles when the tray is shaken (origin at its bottom middle).",
                       "frames": 12,
                       "layers": [layer("mould", sym("ShakeFull", x=-85, y=-140,
                                                     keys=[{"frame": 3, "rotation": -6}, {"frame": 6, "rotation": 5},
                                                           {"frame": 9, "rotation": -3},
                                                           {"frame": 12, "rotation": 0}]))]},
        "ShakeBubbles": {"comment": "Bubbles rising out of the batter and popping, played once (origin on the "
                                    "batter's top).", "frames": 40,
                         "layers": [layer(f"bubble {i}", span(
                             [1 + 8 * i, 22 + 8 * i], shape={"circle": [0, 0, 9], "fill": "#FFFFFF", "fillAlpha": 0.7,
                                                             "stroke": "#5B3A29", "strokeWidth": 2},
                             x=dx, y=0, scale=0.3, tween="out",
                             keys=[{"frame": 14 + 8 * i, "y": -50, "scale": 1},
                                   {"frame": 22 + 8 * i, "y": -56, "scale": 1.6, "alpha": 0}]))
                             for i, dx in enumerate([-30, 22, -4])]},
        "ShakeFrozen": {"comment": "A frozen mould: the filled mould gone icy, with a cold glow, frost on its dome "
                                   "and a snowflake (origin at its top-left).",
                        "layers": [layer("mould", sym("ShakeFull", tint={"color": "#E6F6FF", "amount": 0.25},
                                                      filters=[{"type": "glow", "color": "#BFE6F7", "alpha": 0.9,
                                                                "blur": 14, "strength": 2}])),
                                   layer("frost", span(shape={"ellipse": [70, 40, 34, 8], "fill": "#FFFFFF",
                                                              "fillAlpha": 0.6})),
                                   layer("flake", art("title_snowflake", x=132, y=22, scale=0.42))]},
        "ShakeSnow": {"comment": "Snowflakes swirling down round the freezer, looping (origin at the freezer's "
                                 "top-left).", "frames": 60,
                      "layers": [layer(f"flake {i}", art("title_snowflake", x=x, y=-30, scale=0.4, rotation=0,
                                                         keys=[{"frame": 60, "x": x + dx, "y": 520, "rotation": 180}]))
                                 for i, (x, dx) in enumerate([(10, 30), (110, -40), (220, 30), (300, -30)])] +
                                [layer(f"late flake {i}", art("title_snowflake", x=x, y=-300, scale=0.3,
                                                              keys=[{"frame": 60, "x": x + dx, "y": 260,
                                                                     "rotation": -160}]))
                                 for i, (x, dx) in enumerate([(60, 30), (250, -30)])]},
        "ShakeBurst": burst_symbol("A burst of sparkles, played once."),
        "ShakeTwinkle": twinkle_symbol("The frozen moulds twinkling (origin at the first mould's top-left).",
                                       [(40, 0), (230, -10), (400, 0), (120, 30), (300, 20), (470, 30)]),
    }
    fz = {"x": FREEZER[0], "y": FREEZER[1], "scale": FSCALE}
    frost_at = {"x": FREEZER[0] + 74 * FSCALE, "y": FREEZER[1] + 84 * FSCALE, "scale": FSCALE}
    layers = [
        layer("background", art("bg_kitchen_freezer_corner", mouseEnabled=False)),
        layer("freezer", art("tool_freezer_open", [1, SHUT - 1], **fz),
              art("tool_freezer", [SHUT, OPEN - 1], **fz, keys=shiver(FREEZER[0], SHAKE2 + 1, SHAKE2 + 40)),
              art("tool_freezer_open", [OPEN, LAST], **fz)),
        layer("frost", art("tool_freezer_frost", [SHAKE2 + 1, OPEN - 1], **frost_at, alpha=0,
                           keys=shiver(frost_at["x"], SHAKE2 + 2, SHAKE2 + 40) +
                           [{"frame": SHAKE2 + 70, "alpha": 0.95}])),
    ]
    tray_keys = [{"frame": IN, "x": TRAY[0], "rotation": 0, "tween": "none"},
                 {"frame": TILT + 1, "x": TRAY[0], "rotation": 0, "tween": "inOut"},
                 {"frame": TILT + 20, "x": TRAY[0] + 40, "rotation": 14, "tween": "inOut"},
                 {"frame": SHUT - 10, "x": TRAY[0], "rotation": 0}]
    layers.append(layer("tray", art("tool_tray", x=-640, y=TRAY[1], tween="out", keys=tray_keys)))
    for i, (x, y) in enumerate(MOULDS):
        slide = TILT + 16 + 10 * (2 - i)
        into = {"x": INSIDE[i][0], "y": INSIDE[i][1], "scale": 0.5}
        out = OPEN + 10 + 8 * i
        layers.append(layer(f"mould {i + 1}",
                            sym("ShakeFull", [1, SHAKE1], x=x - 900, y=y, tween="out", keys=[{"frame": IN, "x": x}]),
                            sym("ShakeMould", [SHAKE1 + 1, SHAKE1 + 48], x=x + 85, y=y + 140),
                            sym("ShakeFull", [SHAKE1 + 49, SHUT - 1], x=x, y=y, keys=[
                                {"frame": slide, "x": x, "y": y, "tween": "in"}, dict(frame=slide + 24, **into)]),
                            sym("ShakeFrozen", [OPEN, LAST], **into, keys=[
                                dict(frame=out, tween="out", **into), {"frame": out + 24, "x": x, "y": y, "scale": 1}])))
        layers.append(layer(f"bubbles {i + 1}", sym("ShakeBubbles", [SHAKE1 + 6 + 4 * i, SHAKE1 + 45 + 4 * i],
                                                    x=x + 85, y=y + 22, loop=False)))
    layers += [
        layer("snow", sym("ShakeSnow", [SHAKE2 + 1, OPEN + 30], x=FREEZER[0], y=FREEZER[1])),
        layer("twinkle", sym("ShakeTwinkle", [OPEN + 50, LAST], x=MOULDS[0][0], y=MOULDS[0][1])),
        layer("rewards", sym("ShakeBurst", [SHAKE1 + 30, SHAKE1 + 53], x=MOULDS[1][0] + 85, y=MOULDS[1][1] - 10,
                             loop=False),
              sym("ShakeBurst", [SHUT, SHUT + 23], x=FREEZER[0] + 176, y=FREEZER[1] + 200, loop=False),
              sym("ShakeBurst", [SHAKE2 + 60, SHAKE2 + 83], x=FREEZER[0] + 176, y=FREEZER[1] + 120, loop=False),
              sym("ShakeBurst", [OPEN + 50, OPEN + 73], x=MOULDS[1][0] + 85, y=MOULDS[1][1], scale=1.4,
                  loop=False)),
        chef_layer([(1, 30, "Wave"), (31, SHAKE1, "Point"), (SHAKE1 + 1, SHAKE1 + 45, "Wow", False),
                    (SHAKE1 + 46, TILT, "Point"), (TILT + 1, SHUT, "Idle"), (SHUT + 1, SHUT + 38, "Cheer", False),
                    (SHUT + 39, SHAKE2, "Point"), (SHAKE2 + 1, SHAKE2 + 60, "Wow", False),
                    (SHAKE2 + 61, OPEN + 40, "Idle"), (OPEN + 41, OPEN + 85, "Cheer", False),
                    (OPEN + 86, LAST, "Yum")], *CHEF, enter=(24, -160)),
        layer("shake", sym("ShakeWait", SHAKE1, name="shake"), sym("ShakeWait", SHAKE2, name="shake")),
        layer("tilt", sym("TiltWait", TILT, name="right_30")),
        layer("hints", sym("ShakeHint", SHAKE1, name="handsIndex1", x=MOULDS[1][0] + 85, y=300),
              sym("TiltHint", TILT, name="handsIndex1", x=MOULDS[1][0] + 85, y=300),
              sym("ShakeHint", SHAKE2, name="handsIndex1", x=FREEZER[0] - 90, y=300)),
        layer("sounds", marker(IN, "Tan", "ShakeSoundStart"), marker(SHAKE1 + 1, "shake", "ShakeSoundStart"),
              marker(SHAKE1 + 14, "pop", "ShakeSoundStart"), marker(SHAKE1 + 30, "success", "ShakeSoundStart"),
              marker(TILT + 10, "Tan", "ShakeSoundStart"), marker(SHUT, "success", "ShakeSoundStart"),
              marker(SHAKE2 + 1, "freeze", "ShakeSoundStart"), marker(OPEN, "Tan", "ShakeSoundStart"),
              marker(OPEN + 50, "cheer", "ShakeSoundStart")),
        layer("end", sym("ShakeEnd", LAST, name="menu_true")),
    ]
    symbols["ShakeScene"] = {"comment": "Step 6, written by tools/scenes/shake_scene.py.", "frames": LAST,
                             "labels": {"shake": SHAKE1, "tilt": TILT, "freeze": SHAKE2, "open": OPEN},
                             "layers": layers}
    inert_symbols(symbols, keep=())
    with open(os.path.join("assets", "library", "scene-shake.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
