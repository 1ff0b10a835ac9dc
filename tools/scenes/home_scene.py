#!/usr/bin/env python3
"""Writes assets/library/scene-home.json: step 0, the title, and the pieces steps 0-3 share
(the hint hand TapHint, the sparkle burst Twinkle).

The title is a short story that plays to its end before play works: the snowy kitchen, the logo
dropping in, frozen treats tumbling onto the counter, the chef coming in and waving, sparkles
round the logo, the treats hopping in a row while the chef cheers, then the play button popping
up with its hint hand. Run from the repository
root; the output is checked in.
"""

import json

LAST = 450  # the title's last frame: HomeStep waits for play here
PLAY_AT = 411  # the play button pops up
HOP_AT = 318  # the treats hop one after another, left to right, while the chef cheers
HOP_GAP = 16
CHEF_IN = 196  # the chef comes in from the right
SPARKLES_AT = 262

# Frozen treats tumbling onto the counter: (art, x, scale, half height of the art, frame it lands, spin).
# They rest left and right of the play button, clear of the chef and the more-games button.
TREATS = [
    ("fruit_1_strawberry", 340, 0.78, 55, 92, -200),
    ("deco_candy_7_macaron", 810, 0.8, 40, 110, 160),
    ("deco_topper_12_snowman", 440, 0.72, 88, 128, -140),
    ("deco_fruit_3_cherry", 872, 0.78, 50, 146, 220),
    ("deco_candy_1_lollipop", 505, 0.7, 55, 164, -120),
]
COUNTER = 618  # where the treats' bottoms rest
# Sparkles twinkling round the logo: (x, y, scale, first frame).
SPARKLES = [(915, 140, 0.9, SPARKLES_AT), (370, 120, 0.7, SPARKLES_AT + 8), (840, 330, 0.6, SPARKLES_AT + 16),
            (440, 300, 0.6, SPARKLES_AT + 22), (640, 70, 0.8, SPARKLES_AT + 30)]


def sound(frame, name):
    return {"frames": frame, "symbol": "HomeSound", "name": f"sound_{name}"}


def treat_layers(n, art, x, scale, half, land, spin):
    """A treat falls from above the stage, spinning, lands with a squash and a hop, and rests."""
    y = COUNTER - half * scale
    start = land - 22
    hop = HOP_AT + HOP_GAP * sorted(t[1] for t in TREATS).index(x)
    return [{"name": f"treat {n}", "spans": [{
        "frames": [start, LAST], "art": art, "x": x - 40, "y": -90, "scale": scale, "rotation": spin,
        "tween": "in", "keys": [
            {"frame": land, "x": x, "y": y, "rotation": 0, "scaleX": scale * 1.2, "scaleY": scale * 0.8,
             "tween": "out"},
            {"frame": land + 5, "y": y - 34, "scaleX": scale, "scaleY": scale, "tween": "in"},
            {"frame": land + 10, "y": y, "scaleX": scale * 1.08, "scaleY": scale * 0.92, "tween": "out"},
            {"frame": land + 14, "scaleX": scale, "scaleY": scale},
            # its hop in the row, in the order the treats stand from left to right
            {"frame": hop, "y": y, "scaleX": scale * 1.1, "scaleY": scale * 0.9, "tween": "out"},
            {"frame": hop + 7, "y": y - 46, "scaleX": scale * 0.95, "scaleY": scale * 1.06, "rotation": 8,
             "tween": "in"},
            {"frame": hop + 14, "y": y, "scaleX": scale * 1.08, "scaleY": scale * 0.92, "rotation": 0,
             "tween": "out"},
            {"frame": hop + 18, "scaleX": scale, "scaleY": scale}]}]},
        {"name": f"treat {n} shadow", "spans": [{
            "frames": [land, LAST], "art": "tool_shadow_round", "x": x, "y": COUNTER - 4, "scale": 0.32 * scale,
            "alpha": 0.8}]},
        {"name": f"treat {n} sound", "spans": [sound(land, "Tan")]},
        {"name": f"treat {n} hop sound", "spans": [sound(hop + 1, "pop")]}]


def main():
    S = {}
    S["TapHint"] = {"class": "HandsIndex1",
      "comment": "The pointing hand of a wait: its fingertip at the origin, bobbing towards what to touch.",
      "frames": 24,
      "layers": [{"name": "hand", "spans": [{"art": "hand_point", "y": 18, "tween": "inOut",
          "keys": [{"frame": 12, "y": 0, "tween": "inOut"}, {"frame": 24, "y": 18}]}]}]}
    S["Twinkle"] = {
      "comment": "A sparkle burst: a big star turning open and shut, three small ones flying out. Place it "
                 "with \"loop\": false; it ends empty.",
      "frames": 20,
      "layers": [{"name": "star", "spans": [{"art": "title_sparkle", "scale": 0.1, "tween": "out",
          "keys": [{"frame": 8, "scale": 1, "rotation": 30, "tween": "in"}, {"frame": 20, "scale": 0, "rotation": 60}]}]}
      ] + [{"name": f"spark {i}", "spans": [{"frames": [3, 20], "art": "title_sparkle", "scale": 0.25, "tween": "out",
          "keys": [{"frame": 16, "x": dx, "y": dy, "scale": 0.3, "tween": "in"}, {"frame": 20, "x": dx * 1.2,
                                                                                  "y": dy * 1.2, "scale": 0}]}]}
           for i, (dx, dy) in enumerate([(-60, -40), (62, -30), (4, 66)], 1)]}
    S["HomeSound"] = {"class": "SoundStartMC"}
    S["HomeBackground"] = {
      "comment": "The title's animated background bg: the kitchen with snowflakes drifting down and turning.",
      "frames": 120,
      "layers": [{"name": "kitchen", "spans": [{"art": "bg_kitchen_title"}]}] + [
        {"name": f"flake {i}", "spans": [{"symbol": "SpinningFlake", "x": x, "y": y0, "scale": sc, "alpha": 0.85,
          "keys": [{"frame": 120, "x": x + dx, "y": y0 + 300}]}]}
        for i, (x, y0, sc, dx) in enumerate([(110, -40, 0.6, 40), (330, 60, 0.4, -30), (980, -80, 0.7, -40),
                                              (1180, 40, 0.45, 30), (760, -120, 0.35, 20)], 1)]}
    S["BtnPlay"] = {"class": "PlayButtonLabel",
      "comment": "The play button: it beats gently while it waits.",
      "frames": 30,
      "layers": [{"name": "face", "spans": [{"art": "ui_btn_play", "tween": "inOut",
          "keys": [{"frame": 15, "scale": 1.08, "tween": "inOut"}, {"frame": 30, "scale": 1}]}]},
        {"name": "label", "spans": [{"name": "txt", "text": {"box": [-110, 76, 220, 44], "size": 32, "bold": True,
          "color": "#5B3A29", "align": "center"}}]}]}
    S["PrivacyHolder"] = {"class": "PrivacyTextClip",
      "comment": "Where the consent boot puts the privacy settings gear."}

    layers = [
        {"name": "background", "spans": [{"symbol": "HomeBackground", "name": "bg"}]},
        {"name": "scoop", "spans": [{"frames": [40, LAST], "art": "title_scoop", "name": "scoop", "x": -140, "y": 430,
            "rotation": -25, "tween": "out", "keys": [{"frame": 64, "x": 230, "rotation": -8}]}]},
        {"name": "scoop sound", "spans": [sound(46, "pour")]},
        {"name": "logo", "spans": [{"frames": [12, LAST], "art": "title_logo", "name": "logo", "x": 640, "y": -220,
            "scale": 0.8, "tween": "in", "keys": [
                {"frame": 34, "y": 230, "scaleX": 0.88, "scaleY": 0.72, "tween": "out"},
                {"frame": 40, "y": 200, "scaleX": 0.78, "scaleY": 0.84, "tween": "in"},
                {"frame": 46, "y": 230, "scaleX": 0.84, "scaleY": 0.76, "tween": "out"},
                {"frame": 52, "scaleX": 0.8, "scaleY": 0.8, "y": 230},
                # a little jump of joy when the sparkles come
                {"frame": SPARKLES_AT, "y": 230, "tween": "out"},
                {"frame": SPARKLES_AT + 8, "y": 212, "rotation": -2, "tween": "inOut"},
                {"frame": SPARKLES_AT + 16, "y": 230, "rotation": 0}]}]},
        {"name": "logo sound", "spans": [sound(34, "pop")]},
        {"name": "logo puff", "spans": [{"frames": [34, 60], "symbol": "Twinkle", "x": 900, "y": 150,
                                         "loop": False}]},
    ]
    for n, t in enumerate(TREATS, 1):
        layers += treat_layers(n, *t)
    # The chef: comes in from the right behind the more-games button, waves, then stands by.
    layers.append({"name": "chef", "spans": [
        {"frames": [CHEF_IN, CHEF_IN + 29], "symbol": "ChefIdle", "x": 1420, "y": 700, "scaleX": -0.68,
         "scaleY": 0.68, "tween": "out", "keys": [{"frame": CHEF_IN + 29, "x": 1010}]},
        {"frames": [CHEF_IN + 30, HOP_AT - 1], "symbol": "ChefWave", "x": 1010, "y": 700, "scaleX": -0.68,
         "scaleY": 0.68},
        {"frames": [HOP_AT, PLAY_AT - 1], "symbol": "ChefCheer", "x": 1010, "y": 700, "scaleX": -0.68,
         "scaleY": 0.68},
        {"frames": [PLAY_AT, LAST], "symbol": "ChefPoint", "x": 1010, "y": 700, "scaleX": -0.68, "scaleY": 0.68}]})
    layers.append({"name": "chef sound", "spans": [sound(CHEF_IN + 30, "Do")]})
    for i, (x, y, sc, f) in enumerate(SPARKLES, 1):
        layers.append({"name": f"sparkle {i}", "spans": [{"frames": [f, LAST], "symbol": "Twinkle", "x": x, "y": y,
                                                          "scale": sc, "loop": False}]})
    layers += [
        {"name": "sparkle sound", "spans": [sound(SPARKLES_AT, "success")]},
        {"name": "twinkles", "spans": [{"frames": [SPARKLES_AT + 40, LAST], "art": "title_sparkle", "x": 915, "y": 140,
            "scale": 0.3, "tween": "inOut", "keys": [{"frame": LAST - 10, "scale": 0.6, "rotation": 40}]}]},
        {"name": "play", "spans": [{"frames": [PLAY_AT, LAST], "symbol": "BtnPlay", "name": "btnPlay", "x": 640,
            "y": 540, "scale": 0.1, "handCursor": True, "tween": "out",
            "keys": [{"frame": PLAY_AT + 8, "scale": 1.15, "tween": "inOut"}, {"frame": PLAY_AT + 13, "scale": 1}]}]},
        {"name": "play sound", "spans": [sound(PLAY_AT + 2, "pop")]},
        {"name": "hint", "spans": [{"frames": [PLAY_AT + 16, LAST], "symbol": "TapHint", "name": "handsIndex1",
            "x": 690, "y": 580, "scale": 0.75, "rotation": -20, "mouseEnabled": False, "alpha": 0,
            "keys": [{"frame": PLAY_AT + 22, "alpha": 1}]}]},
        {"name": "more games", "spans": [{"frames": [20, LAST], "symbol": "BtnMoreGames", "name": "btn_more_game",
            "x": 1166, "y": 640, "scale": 0.8, "alpha": 0, "keys": [{"frame": 30, "alpha": 1}]}]},
        {"name": "privacy", "spans": [{"symbol": "PrivacyHolder", "name": "privacyText", "x": 70, "y": 70}]},
    ]
    S["HomeScene"] = {
      "comment": "Step 0, written by tools/scenes/home_scene.py; the last frame waits for play.",
      "frames": LAST,
      "labels": {"logo": 12, "treats": TREATS[0][4] - 22, "chef": CHEF_IN, "hops": HOP_AT, "play": PLAY_AT,
                 "wait": LAST},
      "layers": layers}
    with open("assets/library/scene-home.json", "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": S}, indent=2) + "\n")


if __name__ == "__main__":
    main()
