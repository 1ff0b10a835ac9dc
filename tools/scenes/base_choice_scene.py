#!/usr/bin/env python3
"""Writes assets/library/scene-base-choice.json: step 1, the parfait base choice.

The four bases are main's mc_1 ... mc_4 (the fourth only for players over 13); this scene is the
counter under them: snowflakes drifting, a cold mist over the tubs, and the hint hand going from
base to base. Run from the repository root; the output is checked in.
"""

import json
import os

BASES_X = [250, 510, 770]  # main's mc_1 ... mc_3 (mc_4 at 1030 shows for older players only)
HOLD = 30


def main():
    frames = HOLD * len(BASES_X)
    keys = []
    for i, x in enumerate(BASES_X):
        keys.append({"frame": 1 + HOLD * i + 6, "x": x + 20, "tween": "none"})
        if i + 1 < len(BASES_X):
            keys.append({"frame": HOLD * (i + 1), "x": x + 20, "tween": "inOut"})
    layers = [
        {"name": "mist", "spans": [{"shape": {"ellipse": [640, 612, 520, 40], "fill": "#FFFFFF", "fillAlpha": 0.45},
                                    "alpha": 0.6, "tween": "inOut",
                                    "keys": [{"frame": frames // 2, "alpha": 1, "tween": "inOut"},
                                             {"frame": frames, "alpha": 0.6}]}]},
    ]
    for i, (x, y, sc) in enumerate([(120, 80, 0.5), (420, 20, 0.35), (700, 110, 0.45), (960, 40, 0.4)]):
        layers.append({"name": f"flake {i + 1}", "spans": [{
            "symbol": "SpinningFlake", "x": x, "y": y, "scale": sc, "alpha": 0.9,
            "keys": [{"frame": frames, "x": x + 30, "y": y + 140, "alpha": 0.2}]}]})
    layers.append({"name": "hint", "spans": [{
        "symbol": "TapHint", "name": "handsIndex1", "x": BASES_X[0] + 20, "y": 612, "scale": 0.7,
        "keys": keys}]})
    symbols = {"BaseChoiceScene": {
        "comment": "Step 1, written by tools/scenes/base_choice_scene.py: the counter under the base choices.",
        "frames": frames,
        "layers": layers,
    }}
    out = os.path.join("assets", "library", "scene-base-choice.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
