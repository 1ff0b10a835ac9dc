#!/usr/bin/env python3
"""Writes assets/library/scene-home.json: step 0, the title, and the shared hint hand TapHint.

Run from the repository root; the output is checked in.
"""

import json
S = {}
S["TapHint"] = {"class": "HandsIndex1",
  "comment": "The pointing hand of a wait: its fingertip at the origin, bobbing towards what to touch.",
  "frames": 24,
  "layers": [{"name": "hand", "spans": [{"art": "hand_point", "y": 18, "tween": "inOut",
      "keys": [{"frame": 12, "y": 0, "tween": "inOut"}, {"frame": 24, "y": 18}]}]}]}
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
S["HomeScene"] = {
  "comment": "Step 0: the logo drops in over the snowy kitchen, the scoop slides in, the play button pops up; the last frame waits for play.",
  "frames": 60,
  "labels": {"logo": 1, "play": 36, "wait": 60},
  "layers": [
    {"name": "background", "spans": [{"symbol": "HomeBackground", "name": "bg"}]},
    {"name": "scoop", "spans": [{"frames": [10, 60], "art": "title_scoop", "name": "scoop", "x": -140, "y": 430,
        "rotation": -25, "tween": "out", "keys": [{"frame": 34, "x": 230, "rotation": -8}]}]},
    {"name": "logo", "spans": [{"art": "title_logo", "name": "logo", "x": 640, "y": -220, "scale": 0.8,
        "tween": "out", "keys": [{"frame": 26, "y": 230, "tween": "inOut"}, {"frame": 30, "y": 218, "tween": "inOut"},
                                  {"frame": 34, "y": 230}]}]},
    {"name": "sparkle", "spans": [{"frames": [28, 60], "art": "title_sparkle", "x": 915, "y": 140, "scale": 0.2,
        "tween": "out", "keys": [{"frame": 40, "scale": 0.9}, {"frame": 52, "scale": 0.55}]}]},
    {"name": "sparkle 2", "spans": [{"frames": [34, 60], "art": "title_sparkle", "x": 370, "y": 120, "scale": 0.1,
        "tween": "out", "keys": [{"frame": 46, "scale": 0.6}, {"frame": 58, "scale": 0.35}]}]},
    {"name": "play", "spans": [{"frames": ["play", 60], "symbol": "BtnPlay", "name": "btnPlay", "x": 640, "y": 540,
        "scale": 0.2, "handCursor": True, "tween": "out", "keys": [{"frame": 44, "scale": 1.1, "tween": "inOut"},
                                                                    {"frame": 48, "scale": 1}]}]},
    {"name": "hint", "spans": [{"frames": 60, "symbol": "TapHint", "name": "handsIndex1", "x": 690, "y": 580, "scale": 0.75,
        "rotation": -20, "mouseEnabled": False}]},
    {"name": "more games", "spans": [{"frames": [20, 60], "symbol": "BtnMoreGames", "name": "btn_more_game",
        "x": 1166, "y": 640, "scale": 0.8, "alpha": 0, "keys": [{"frame": 30, "alpha": 1}]}]},
    {"name": "privacy", "spans": [{"symbol": "PrivacyHolder", "name": "privacyText", "x": 70, "y": 70}]},
  ]}
open("assets/library/scene-home.json", "w").write(json.dumps({"symbols": S}, indent=2) + "\n")
