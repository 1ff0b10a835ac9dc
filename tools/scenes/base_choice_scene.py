#!/usr/bin/env python3
"""Writes assets/library/scene-base-choice.json: step 1, the parfait base choice.

The four bases are main's mc_1 ... mc_4 (`ParfaitBaseChoice1…4`, written here too; the fourth
shows only for players over 13), live from the first frame. The scene under them presents them:
the chef comes in and waves, then each base in turn jumps, twinkles and pops while a glow shines
behind it and the chef points; the four twinkle together and the chef cheers; at "wait" the scene
stops and the hint hand walks from base to base. Snowflakes drift and a cold mist breathes over
the counter all the while. The robot chooses once "wait" is reached. Run from the repository
root; the output is checked in.
"""

import json
import os

BASES_X = [250, 510, 770, 1030]  # main's mc_1 ... mc_4, at y 450 (the art is 240 x 300, centred)
BASES_Y = 450
FINALE = 400  # the bases twinkle together, the chef cheers
INTRO = [85, 190, 295, FINALE]  # the frame each base is introduced (the fourth, when shown, in the finale)
WAIT = 470
CHEF = (1205, 700)  # the chef's feet, on the right, facing the bases
HINT_HOLD = 30


def sound(frame, name):
    return {"frames": frame, "symbol": "BaseSound", "name": f"sound_{name}"}


def base_choice(n):
    """main's mc_n: frame 1 the base (it jumps when the scene introduces it), frame 2 highlighted."""
    return {
        "comment": "Frame 1: the base, jumping once when the scene introduces it; frame 2: highlighted "
                   "(pointer over, chosen).",
        "frames": 2,
        "layers": [
            {"name": "base", "spans": [{"frames": [1, 2], "symbol": f"ParfaitBaseIntro{n}", "loop": False}]},
            {"name": "over", "spans": [{"frames": 2, "art": f"base_parfait_{n}_over", "scale": 1.06}]},
        ]}


def base_intro(n):
    """The base at rest until its turn, then a glow behind it, one happy jump with a squash and a
    twinkle, then at rest. The glow and the twinkle are gone by its last frame, so that what
    stays takes the pointer exactly as the base does."""
    b = INTRO[n - 1]
    return {
        "comment": f"Base {n} at rest; on frame {b} (when the scene introduces it) it glows, jumps and twinkles.",
        "frames": b + 56,
        "layers": [
            {"name": "glow", "spans": [{"frames": [b, b + 50], "symbol": "BaseGlow", "y": -20, "loop": False}]},
            {"name": "base", "spans": [{"art": f"base_parfait_{n}", "tween": "none", "keys": [
                {"frame": b, "tween": "out"},
                {"frame": b + 6, "y": -50, "scaleX": 0.94, "scaleY": 1.07, "tween": "in"},
                {"frame": b + 12, "y": 0, "scaleX": 1.1, "scaleY": 0.9, "tween": "out"},
                {"frame": b + 17, "y": -14, "scaleX": 0.98, "scaleY": 1.02, "tween": "in"},
                {"frame": b + 22, "y": 0, "scaleX": 1, "scaleY": 1}]}]},
            {"name": "twinkle", "spans": [{"frames": [b + 8, b + 28], "symbol": "Twinkle", "x": 100, "y": -160,
                                           "scale": 0.8, "loop": False}]},
        ]}


def hint_walk():
    """The hint hand going from base to base (the first three: the fourth is not always there)."""
    keys = []
    for i, x in enumerate(BASES_X[:3]):
        keys.append({"frame": 1 + HINT_HOLD * i + 6, "x": x + 20, "tween": "none"})
        if i + 1 < 3:
            keys.append({"frame": HINT_HOLD * (i + 1), "x": x + 20, "tween": "inOut"})
    return {"comment": "The hint hand walking under the bases, resting under each for a second.",
            "frames": HINT_HOLD * 3,
            "layers": [{"name": "hand", "spans": [{"symbol": "TapHint", "x": BASES_X[0] + 20, "keys": keys}]}]}


def snow():
    frames = 90
    layers = [{"name": "mist", "spans": [{
        "shape": {"ellipse": [640, 612, 520, 40], "fill": "#FFFFFF", "fillAlpha": 0.45},
        "alpha": 0.6, "tween": "inOut",
        "keys": [{"frame": frames // 2, "alpha": 1, "tween": "inOut"}, {"frame": frames, "alpha": 0.6}]}]}]
    for i, (x, y, sc) in enumerate([(120, 80, 0.5), (420, 20, 0.35), (700, 110, 0.45), (960, 40, 0.4)]):
        layers.append({"name": f"flake {i + 1}", "spans": [{
            "symbol": "SpinningFlake", "x": x, "y": y, "scale": sc, "alpha": 0.9,
            "keys": [{"frame": frames, "x": x + 30, "y": y + 140, "alpha": 0.2}]}]})
    return {"comment": "Snowflakes drifting down and a cold mist breathing over the counter, looping.",
            "frames": frames, "layers": layers}


def main():
    symbols = {
        "BaseSound": {"class": "SoundStartMC"},
        "BaseChoiceSnow": snow(),
        "BaseHintWalk": hint_walk(),
        "BaseGlow": {"comment": "A soft glow behind a base while it is introduced; ends empty.",
                     "frames": 50,
                     "layers": [{"name": "glow", "spans": [{
                         "shape": {"circle": [0, 0, 150], "fill": "#FFF6C8", "fillAlpha": 0.9},
                         "scale": 0.3, "alpha": 0, "tween": "out",
                         "keys": [{"frame": 10, "scale": 1, "alpha": 1, "tween": "inOut"},
                                  {"frame": 38, "scale": 0.95, "alpha": 0.8, "tween": "in"},
                                  {"frame": 50, "scale": 1.1, "alpha": 0}]}]}]},
    }
    for n in range(1, 5):
        symbols[f"ParfaitBaseChoice{n}"] = base_choice(n)
        symbols[f"ParfaitBaseIntro{n}"] = base_intro(n)

    layers = [{"name": "snow", "spans": [{"symbol": "BaseChoiceSnow"}]}]
    for n, b in enumerate(INTRO[:3], 1):  # the fourth, not always shown, has the finale's sound
        layers.append({"name": f"sound {n}", "spans": [sound(b + 2, "pop")]})
    for i, x in enumerate(BASES_X[:3]):
        f = FINALE + 6 * i
        layers.append({"name": f"finale twinkle {i + 1}", "spans": [{
            "frames": [f, f + 20], "symbol": "Twinkle", "x": x - 60, "y": BASES_Y - 185, "loop": False}]})
    layers += [
        {"name": "finale sound", "spans": [sound(FINALE, "success")]},
        {"name": "chef", "spans": [
            {"frames": [1, INTRO[0] - 1], "symbol": "ChefWave", "x": 1420, "y": CHEF[1], "scaleX": -0.62,
             "scaleY": 0.62, "tween": "out", "keys": [{"frame": 24, "x": CHEF[0]}]},
            {"frames": [INTRO[0], FINALE - 1], "symbol": "ChefPoint", "x": CHEF[0], "y": CHEF[1], "scaleX": -0.62,
             "scaleY": 0.62},
            {"frames": [FINALE, WAIT - 1], "symbol": "ChefCheer", "x": CHEF[0], "y": CHEF[1], "scaleX": -0.62,
             "scaleY": 0.62, "loop": False},
            {"frames": WAIT, "symbol": "ChefPoint", "x": CHEF[0], "y": CHEF[1], "scaleX": -0.62, "scaleY": 0.62}]},
        {"name": "hint", "spans": [{"frames": WAIT, "symbol": "BaseHintWalk", "name": "handsIndex1", "y": 612,
                                    "scale": 0.7, "mouseEnabled": False}]},
    ]
    symbols["BaseChoiceScene"] = {
        "comment": "Step 1, written by tools/scenes/base_choice_scene.py: the bases presented one by one.",
        "frames": WAIT,
        "labels": {"bases": INTRO[0], "together": FINALE, "wait": WAIT},
        "actions": {"wait": "stop"},
        "layers": layers,
    }
    out = os.path.join("assets", "library", "scene-base-choice.json")
    with open(out, "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": symbols}, indent=1) + "\n")


if __name__ == "__main__":
    main()
