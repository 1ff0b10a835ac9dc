#!/usr/bin/env python3
"""Writes assets/library/scene-slice.json: step 7, slicing the chosen fruit with the knife.

1-39 the chef comes in waving, a bowl slides onto the board, the first of three fruits (the one
chosen in step 3, "par2") drops onto the board with a bounce; then, for each fruit, two cuts
(`ArrowCutPlayMoveMC`, the knife `knif` follows the finger, "QIE" when a cut is done): down the
dotted line, and the fruit falls apart into two halves (a small burst, the chef says "wow");
across, and the halves fall into slices ("success", a burst, the chef cheers), which hop into the
bowl; the next fruit drops in. After the third fruit the bowl of slices bounces and twinkles, a
big burst and "cheer", the chef tastes, and the scene moves on. Run from the repository root; the
output is checked in.
"""

import json
import os

from kitchen_fx import (
    FRUITS, art, burst_symbol, chef_layer, inert_symbols, layer, marker, scenery, span, sym, twinkle_symbol, variant)

SPOT = (700, 500)  # where each fruit is cut (its centre; fruit art is 120 square)
FRUIT_SCALE = 2.2
HALF = 60 * FRUIT_SCALE  # half the fruit's width on the stage
CYCLE = 76  # frames from one fruit's first cut to the next fruit's
DOWN = [40 + CYCLE * k for k in range(3)]  # the cut down the middle
ACROSS = [d + 22 for d in DOWN]  # the cut across the halves
LAST = ACROSS[2] + 176
SEGMENTS = 7
LENGTH = 300  # the traced length of a cut
BOWL = (300, 560)  # the bowl's centre (tool_bowl_pink, 260 x 160)
HEAPS = [(-50, -86), (50, -90), (0, -106)]  # where each fruit's slices lie in the bowl, from its middle
OUTRO = (640, 540)  # where the full bowl is shown at the end
KNIFE_REST = (1050, 600)  # the knife's tip when it is put down
CHEF = (100, 705)


def trace_symbol(across):
    step = LENGTH / (SEGMENTS - 1)
    box = [-30, -45, 60, 90] if across else [-45, -30, 90, 60]
    layers = []
    for i in range(SEGMENTS):
        d = round(-LENGTH / 2 + step * i)
        layers.append(layer(f"segment {i}", span(area=box, name=f"mc_{i}", x=d if across else 0, y=0 if across else d)))
    return {"class": "ArrowCutPlayMoveMC",
            "comment": f"The cut line: segments mc_0 ... from {'left to right' if across else 'top to bottom'}.",
            "layers": layers}


def hint_symbol(across):
    """The dotted line to cut along, with a hand sliding along it from its start."""
    a, b = -LENGTH / 2, LENGTH / 2
    hand = art("hand_point", x=a if across else 26, y=30 if across else a, rotation=-20, alpha=0, keys=[
        {"frame": 6, "alpha": 1, "tween": "inOut"},
        dict(frame=30, alpha=1, **({"x": b} if across else {"y": b})),
        {"frame": 36, "alpha": 0}])
    line = art("hint_dotted_straight", x=200 if across else -20, y=-20 if across else -200, rotation=90 if across else 0)
    return {"class": "HandsIndex1", "comment": "Where to cut: the dotted line and a hand showing the stroke.",
            "frames": 40, "layers": [layer("line", line), layer("hand", hand)]}


def half_symbol(side):
    """One half of the chosen fruit: the whole fruit masked to its left or right half."""
    rect = [-70, -70, 70, 140] if side < 0 else [0, -70, 70, 140]
    return {"comment": f"The {'left' if side < 0 else 'right'} half of the chosen fruit, cut down the middle.",
            "layers": [layer("cut", span(shape={"rect": rect, "fill": "#FFFFFF"}, name="cut")),
                       layer("fruit", sym("SliceFruit", mask="cut"))]}


def fruit_layers(k):
    down, across = DOWN[k], ACROSS[k]
    x, y = SPOT
    enter = 1 if k == 0 else ACROSS[k - 1] + 30
    land = enter + 16
    heap = (BOWL[0] + HEAPS[k][0], BOWL[1] + HEAPS[k][1])
    hop = across + 26
    return [
        layer(f"fruit {k + 1}", sym("SliceFruit", [enter + 2, down], x=x, y=-160, scale=FRUIT_SCALE, rotation=-40,
                                    tween="in", keys=[{"frame": land, "y": y, "rotation": 0, "tween": "out"},
                                                      {"frame": land + 4, "y": y - 24, "tween": "in"},
                                                      {"frame": land + 8, "y": y}])),
        layer(f"left half {k + 1}", sym("SliceHalfLeft", [down + 1, across], x=x, y=y, scale=FRUIT_SCALE, tween="out",
                                        keys=[{"frame": down + 10, "x": x - 22, "rotation": -7}])),
        layer(f"right half {k + 1}", sym("SliceHalfRight", [down + 1, across], x=x, y=y, scale=FRUIT_SCALE,
                                         tween="out", keys=[{"frame": down + 10, "x": x + 22, "rotation": 7}])),
        layer(f"slices {k + 1}", sym("SliceFruitCut", [across + 1, hop + 16], x=x, y=y, scale=FRUIT_SCALE, tween="out",
                                     keys=[{"frame": across + 8, "scale": FRUIT_SCALE * 1.1, "tween": "inOut"},
                                           {"frame": hop, "scale": FRUIT_SCALE, "tween": "out"},
                                           {"frame": hop + 8, "x": (x + heap[0]) / 2, "y": heap[1] - 170,
                                            "scale": 1.6, "tween": "in"},
                                           {"frame": hop + 16, "x": heap[0], "y": heap[1], "scale": 1.1}])),
        layer(f"cut {k + 1}", sym("SliceTraceDown", down, name=f"down_{k + 1}", x=x, y=y),
              sym("SliceTraceAcross", across, name=f"across_{k + 1}", x=x, y=y)),
        layer(f"hint {k + 1}", sym("SliceHintDown", down, name="handsIndex1", x=x, y=y),
              sym("SliceHintAcross", across, name="handsIndex1", x=x, y=y)),
        layer(f"half burst {k + 1}", sym("SliceBurst", [down + 1, down + 21], x=x, y=y - 60, scale=0.6, loop=False)),
        layer(f"slice burst {k + 1}", sym("SliceBurst", [across + 1, across + 24], x=x, y=y - 40, loop=False)),
    ]


def knife_spans():
    """The knife: waiting on the right, following the finger on each cut, put down after it."""
    x, y = SPOT
    rest = {"x": KNIFE_REST[0], "y": KNIFE_REST[1], "rotation": 20}
    spans = [sym("SliceKnife", [1, DOWN[0] - 1], x=1420, y=KNIFE_REST[1], rotation=20, tween="out",
                 keys=[{"frame": 30, "x": KNIFE_REST[0]}])]
    for k in range(3):
        spans.append(sym("SliceKnife", DOWN[k], name="knif", mouseEnabled=False, **rest))
        spans.append(sym("SliceKnife", [DOWN[k] + 1, ACROSS[k] - 1], x=x, y=y + LENGTH / 2, tween="out",
                         keys=[dict(frame=DOWN[k] + 12, **rest)]))
        spans.append(sym("SliceKnife", ACROSS[k], name="knif", mouseEnabled=False, **rest))
        end = DOWN[k + 1] - 1 if k < 2 else LAST
        spans.append(sym("SliceKnife", [ACROSS[k] + 1, end], x=x + LENGTH / 2, y=y, tween="out",
                         keys=[dict(frame=ACROSS[k] + 12, **rest)]))
    return spans


def bowl_symbol():
    """The bowl with the slices of 0, 1, 2 or 3 fruits heaped in it (frame 1 to 4; origin at its middle)."""
    layers = [layer("bowl", art("tool_bowl_pink"))]
    for k in reversed(range(3)):
        layers.append(layer(f"heap {k + 1}", sym("SliceFruitCut", [k + 2, 4], x=HEAPS[k][0], y=HEAPS[k][1], scale=1.1)))
    return {"comment": "The bowl with the slices of the fruits cut so far: frame n holds n - 1 fruits.", "frames": 4,
            "actions": {str(f): "stop" for f in range(1, 5)}, "layers": layers}


def bowl_spans(last_hop):
    """The bowl: it slides in, takes each fruit's slices with a little hop, and is shown big at the end."""
    spans = [sym("SliceBowl", [1, ACROSS[0] + 42], x=-200, y=BOWL[1], tween="out", keys=[{"frame": 22, "x": BOWL[0]}])]
    for k in range(3):
        first = ACROSS[k] + 43
        last = ACROSS[k + 1] + 42 if k < 2 else LAST
        keys = [{"frame": first + 4, "y": BOWL[1] - 12, "tween": "in"}, {"frame": first + 8, "y": BOWL[1]}]
        if k == 2:
            keys += [{"frame": last_hop + 20, "y": BOWL[1], "tween": "inOut"},
                     {"frame": last_hop + 44, "x": OUTRO[0], "y": OUTRO[1], "scale": 1.35, "tween": "out"},
                     {"frame": last_hop + 50, "y": OUTRO[1] - 20, "tween": "in"}, {"frame": last_hop + 56, "y": OUTRO[1]}]
        spans.append(sym("SliceBowl", [first, last], x=BOWL[0], y=BOWL[1], startFrame=k + 2, tween="out", keys=keys))
    return spans


def main():
    symbols = {
        "SliceFruit": variant("Par2MirrorClip", [f"fruit_{n}_{f}" for n, f in enumerate(FRUITS, 1)],
                              "The chosen fruit: frame n for fruit n."),
        "SliceFruitCut": variant("Par2MirrorClip", [f"fruit_{n}_{f}_sliced" for n, f in enumerate(FRUITS, 1)],
                                 "The chosen fruit cut up: frame n for fruit n."),
        "SliceHalfLeft": half_symbol(-1),
        "SliceHalfRight": half_symbol(1),
        "SliceTraceDown": trace_symbol(False),
        "SliceTraceAcross": trace_symbol(True),
        "SliceHintDown": hint_symbol(False),
        "SliceHintAcross": hint_symbol(True),
        "SliceKnife": {"comment": "The knife in the child's hand, blade down: the tip of its edge at the origin.",
                       "layers": [layer("knife", art("tool_knife", y=-155, rotation=-90))]},
        "SliceBowl": bowl_symbol(),
        "SliceEnd": {"class": "StepEndMC"},
        "SliceSound": {"class": "SoundStartMC"},
        "SliceBurst": burst_symbol("A burst of sparkles over a cut, played once."),
        "SliceShine": twinkle_symbol("The bowl of slices twinkling (origin at the bowl's middle).",
                                     [(-90, -70), (40, -90), (100, -50), (-20, -110)]),
    }
    last_hop = ACROSS[2] + 42
    layers = [
        layer("background", art("bg_kitchen_cutting_board", mouseEnabled=False)),
        layer("bowl", *bowl_spans(last_hop)),
    ]
    for k in range(3):
        layers += fruit_layers(k)
    layers += [
        layer("shine", sym("SliceShine", [last_hop + 56, LAST], x=OUTRO[0], y=OUTRO[1], scale=1.35,
                           mouseEnabled=False)),
        layer("finale", sym("SliceBurst", [last_hop + 50, last_hop + 73], x=OUTRO[0], y=OUTRO[1] - 80, scale=1.6,
                            loop=False)),
        layer("knife", *knife_spans()),
        chef_layer([(1, 30, "Wave"), (31, DOWN[0], "Point")] +
                   [beat for k in range(3) for beat in (
                       (DOWN[k] + 1, DOWN[k] + 20, "Wow", False), (DOWN[k] + 21, ACROSS[k], "Point"),
                       (ACROSS[k] + 1, ACROSS[k] + 40, "Cheer", False),
                       (ACROSS[k] + 41, DOWN[k + 1] if k < 2 else ACROSS[k] + 60, "Point" if k < 2 else "Idle"))] +
                   [(ACROSS[2] + 61, ACROSS[2] + 130, "Yum"), (ACROSS[2] + 131, LAST, "Wave")],
                   *CHEF, enter=(22, -160)),
        layer("sounds", *[m for k in range(3) for m in (
            marker((1 if k == 0 else ACROSS[k - 1] + 30) + 16, "Tan", "SliceSound"),
            marker(ACROSS[k] + 2, "success", "SliceSound"), marker(ACROSS[k] + 42, "pop", "SliceSound"))],
            marker(last_hop + 50, "cheer", "SliceSound")),
        layer("end", sym("SliceEnd", LAST, name="menu_true")),
    ]
    labels = {f"down{k + 1}": DOWN[k] for k in range(3)}
    labels.update({f"across{k + 1}": ACROSS[k] for k in range(3)})
    symbols["SliceScene"] = {"comment": "Step 7, written by tools/scenes/slice_scene.py.", "frames": LAST,
                             "labels": labels, "layers": layers}
    inert_symbols(symbols, keep=())
    with open(os.path.join("assets", "library", "scene-slice.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
