#!/usr/bin/env python3
"""Writes assets/library/scene-slice.json: step 7, slicing the chosen fruit with the knife.

1-30 the chosen fruit ("par2") rolls onto the board from the left; 31 waits: the child traces
the knife down the dotted line (`ArrowCutPlayMoveMC`, the knife `knif` follows the finger;
"QIE" when the line is done); 32-60 the fruit falls open in slices and a second fruit rolls in
from the right; 61 and 91 wait for the second and third cut; 92-146 the slices gather in heaps,
"Yeti", sparkles; the scene moves on. Run from the repository root; the output is checked in.
"""

import json
import os

FRUITS = ["strawberry", "blueberry", "mango", "kiwi", "banana", "cherry", "peach", "grape"]
CUT1, CUT2, CUT3, LAST = 31, 61, 91, 170
SPOT = [(380, 470), (640, 470), (900, 470)]  # where each fruit is cut (its centre; fruit art is 120 square)
FRUIT_SCALE = 2.2
SEGMENTS = 7


def fruit_symbol(name, sliced):
    suffix = "_sliced" if sliced else ""
    return {"class": "Par2MirrorClip", "comment": f"The chosen fruit{' cut up' if sliced else ''}: frame n for fruit n.",
            "frames": len(FRUITS),
            "layers": [{"spans": [{"frames": n, "art": f"fruit_{n}_{f}{suffix}"} for n, f in enumerate(FRUITS, 1)]}]}


def trace_symbol():
    span = 300
    step = span / (SEGMENTS - 1)
    return {"class": "ArrowCutPlayMoveMC", "comment": "The cut line: segments mc_0 ... top to bottom.",
            "layers": [{"name": f"segment {i}", "spans": [{"area": [-45, -30, 90, 60], "name": f"mc_{i}",
                                                           "y": round(-span / 2 + step * i)}]}
                       for i in range(SEGMENTS)]}


def main():
    symbols = {
        "SliceFruit": fruit_symbol("fruit", False),
        "SliceFruitCut": fruit_symbol("fruit", True),
        "SliceTrace": trace_symbol(),
        "SliceKnife": {"comment": "The knife in the child's hand: its edge's tip at the origin.",
                       "layers": [{"spans": [{"art": "tool_knife", "x": -140, "rotation": -90}]}]},
        "SliceEnd": {"class": "StepEndMC"},
        "SliceSound": {"class": "SoundStartMC"},
    }
    layers = [{"name": "background", "spans": [{"art": "bg_kitchen_cutting_board"}]}]
    for k, (cut, (x, y)) in enumerate(zip((CUT1, CUT2, CUT3), SPOT)):
        enter = 1 if k == 0 else (CUT1, CUT2, CUT3)[k - 1] + 4
        layers.append({"name": f"fruit {k + 1}", "spans": [
            {"frames": [enter, cut], "symbol": "SliceFruit", "x": -150 if k == 0 else 1430, "y": y, "scale": FRUIT_SCALE,
             "rotation": -200 if k == 0 else 200, "tween": "out", "keys": [{"frame": enter + 20, "x": x, "rotation": 0}]}]})
        heap = (420 + 200 * k, 610)
        layers.append({"name": f"slices {k + 1}", "spans": [
            {"frames": [cut + 1, LAST], "symbol": "SliceFruitCut", "x": x, "y": y, "scale": FRUIT_SCALE,
             "tween": "out", "keys": [{"frame": cut + 8, "scale": FRUIT_SCALE * 1.1, "tween": "inOut"},
                                      {"frame": 130, "x": x, "y": y, "scale": FRUIT_SCALE},
                                      {"frame": 146, "x": heap[0], "y": heap[1], "scale": FRUIT_SCALE * 0.7}]}]})
        layers.append({"name": f"line {k + 1}", "spans": [
            {"frames": cut, "art": "hint_dotted_straight", "x": x - 20, "y": y - 200}]})
        layers.append({"name": f"trace {k + 1}", "spans": [
            {"frames": cut, "symbol": "SliceTrace", "name": f"trace_{k + 1}", "x": x, "y": y}]})
        layers.append({"name": f"hint {k + 1}", "spans": [
            {"frames": cut, "symbol": "TapHint", "name": "handsIndex1", "x": x + 30, "y": y - 150, "scale": 0.7,
             "rotation": -20}]})
        layers.append({"name": f"cut sparkle {k + 1}", "spans": [
            {"frames": [cut + 1, cut + 14], "art": "title_sparkle", "x": x + 90, "y": y - 90, "scale": 0.2,
             "tween": "out", "keys": [{"frame": cut + 8, "scale": 0.8}, {"frame": cut + 14, "scale": 0.1}]}]})
    layers += [
        {"name": "knife", "spans": [{"frames": [1, CUT3], "symbol": "SliceKnife", "name": "knif", "x": 1040,
                                     "y": 400, "mouseEnabled": False}]},
        {"name": "cheer", "spans": [{"frames": 147, "symbol": "SliceSound", "name": "sound_Yeti"}]},
        {"name": "reward", "spans": [{"frames": [147, LAST], "art": "title_sparkle", "x": 640, "y": 470,
                                      "scale": 0.2, "tween": "out",
                                      "keys": [{"frame": 158, "scale": 1.1}, {"frame": LAST, "scale": 0.8}]}]},
        {"name": "end", "spans": [{"frames": LAST, "symbol": "SliceEnd", "name": "menu_true"}]},
    ]
    symbols["SliceScene"] = {"comment": "Step 7, written by tools/scenes/slice_scene.py.", "frames": LAST,
                             "labels": {"cut1": CUT1, "cut2": CUT2, "cut3": CUT3}, "layers": layers}
    with open(os.path.join("assets", "library", "scene-slice.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
