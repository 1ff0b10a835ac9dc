#!/usr/bin/env python3
"""Writes assets/library/chef.json: the chef, the game's mascot, in six moods.

The chef is a handful of parts (shadow, body, head, face, hat, two arms), each one piece of art
placed once per mood and moved by the timeline: rotation, position and scale keys, and a face or
arm swapped for another piece at a key. The origin is the chef's feet; at scale 1 the chef stands
about 300 stage units tall. Every part has mouseEnabled false, so the chef never takes a touch.
Run from the repository root; the output is checked in.
"""

import json
import os

# Where each part is pinned at rest (its art's origin): feet, neck, shoulders.
NECK = (0, -140)
SHOULDER_L = (-52, -124)  # the chef's right hand side on the stage is +x
SHOULDER_R = (52, -124)
REST = {
    "shadow": {"x": 0, "y": 0},
    "body": {"x": 0, "y": 0},
    "head": {"x": NECK[0], "y": NECK[1]},
    "armL": {"x": SHOULDER_L[0], "y": SHOULDER_L[1], "rotation": 10},
    "armR": {"x": SHOULDER_R[0], "y": SHOULDER_R[1], "rotation": -10},
}
# Back to front. The face and the hat ride on the head.
PARTS = ["shadow", "body", "head", "face", "hat", "armL", "armR"]
FOLLOWS = {"face": "head", "hat": "head"}
DEFAULT_ART = {"shadow": "chef_shadow", "body": "chef_body", "head": "chef_head", "face": "chef_face_smile",
               "hat": "chef_hat", "armL": "chef_arm", "armR": "chef_arm"}
FIELDS = ["x", "y", "rotation", "scaleX", "scaleY"]
DEFAULT = {"x": 0, "y": 0, "rotation": 0, "scaleX": 1, "scaleY": 1}


def ease_in_out(t):
    return 2 * t * t if t < 0.5 else -1 + (4 - 2 * t) * t


def resolve(pose):
    """A pose (offsets from rest, a jump `lift`, a breath `breathe`) as each part's full state and art."""
    lift = pose.get("lift", 0)
    squash = pose.get("breathe", 1)  # the body's height; what sits on it moves with it
    top = NECK[1] * squash + lift
    out = {}
    state = {p: dict(DEFAULT) for p in PARTS}
    state["shadow"].update(scaleX=pose.get("shadow", 1), scaleY=pose.get("shadow", 1))
    state["body"].update(y=lift, scaleY=squash, scaleX=2 - squash, rotation=pose.get("lean", 0))
    head = state["head"]
    head.update(x=pose.get("headX", 0), y=top + pose.get("headY", 0), rotation=pose.get("tilt", 0))
    for arm, (sx, sy) in (("armL", SHOULDER_L), ("armR", SHOULDER_R)):
        state[arm].update(x=sx * (2 - squash), y=sy * squash + lift,
                          rotation=REST[arm]["rotation"] + pose.get(arm, 0))
    for part, leader in FOLLOWS.items():
        state[part] = dict(state[leader])
    for part in PARTS:
        out[part] = (pose.get(part + "Art", DEFAULT_ART[part]), state[part])
    return out


def rounded(state):
    return {k: round(v, 3) for k, v in state.items()}


def placement(art, state, prev=None):
    """The fields of a key (or a span's start) that differ from the state before it."""
    s = rounded(state)
    base = DEFAULT if prev is None else rounded(prev)
    return {k: s[k] for k in FIELDS if s[k] != base[k]}


def mood(name, comment, frames, keys):
    """A mood symbol from its poses by frame; the first key is frame 1, the last the symbol's last."""
    assert keys[0][0] == 1 and keys[-1][0] == frames, name
    resolved = [(f, resolve(p)) for f, p in keys]
    layers = []
    for part in PARTS:
        spans, cur = [], None
        for i, (f, parts) in enumerate(resolved):
            art, state = parts[part]
            if cur is None or cur["art"] != art:
                if cur is not None:
                    # the old piece moves on up to the frame before the swap
                    pf, pstate = resolved[i - 1][0], resolved[i - 1][1][part][1]
                    if f - 1 > pf:
                        t = ease_in_out((f - 1 - pf) / (f - pf))
                        mid = {k: pstate[k] + (state[k] - pstate[k]) * t for k in FIELDS}
                        cur["keys"].append(dict(frame=f - 1, **placement(art, mid, cur["last"])))
                    cur["frames"][1] = f - 1
                cur = {"frames": [f, frames], "art": art, "name": part, "mouseEnabled": False, "tween": "inOut",
                       **placement(art, state), "keys": [], "last": state}
                spans.append(cur)
            else:
                key = placement(art, state, cur["last"])
                cur["keys"].append(dict(frame=f, **key))
                cur["last"] = state
        for s in spans:
            s.pop("last")
            if not s["keys"]:
                s.pop("keys")
            if s["frames"][0] == s["frames"][1]:
                s["frames"] = s["frames"][0]
        layers.append({"name": part, "spans": spans})
    return {"comment": comment, "frames": frames, "layers": layers}


def symbols():
    rest = {}
    wow = {"armLArt": "chef_arm_cheek_l", "armRArt": "chef_arm_cheek_r", "armL": -10, "armR": 10,
           "faceArt": "chef_face_wow"}
    return {
        "ChefIdle": mood("ChefIdle", "Stands and breathes, blinks once.", 45, [
            (1, rest),
            (20, {"breathe": 1.025, "headY": -1, "armL": -2, "armR": 2}),
            (30, {"breathe": 1.012, "headY": -0.5, "armL": -1, "armR": 1}),
            (31, {"breathe": 1.01, "faceArt": "chef_face_blink"}),
            (34, {"breathe": 1.006, "faceArt": "chef_face_smile"}),
            (45, rest),
        ]),
        "ChefPoint": mood("ChefPoint", "Points to +x and nods towards it.", 36, [
            (1, {"armR": -80, "armRArt": "chef_arm_point", "tilt": 6, "lean": 2, "faceArt": "chef_face_look"}),
            (10, {"armR": -88, "armRArt": "chef_arm_point", "tilt": 9, "lean": 3, "headX": 3,
                  "faceArt": "chef_face_look"}),
            (18, {"armR": -80, "armRArt": "chef_arm_point", "tilt": 6, "lean": 2, "faceArt": "chef_face_look"}),
            (27, {"armR": -88, "armRArt": "chef_arm_point", "tilt": 9, "lean": 3, "headX": 3,
                  "faceArt": "chef_face_look"}),
            (36, {"armR": -80, "armRArt": "chef_arm_point", "tilt": 6, "lean": 2, "faceArt": "chef_face_look"}),
        ]),
        "ChefCheer": mood("ChefCheer", "Jumps with both arms up; ends standing, arms up.", 40, [
            (1, {"armL": 140, "armR": -140, "faceArt": "chef_face_joy"}),
            (7, {"breathe": 0.9, "armL": 100, "armR": -100, "headY": 4, "faceArt": "chef_face_joy"}),
            (15, {"lift": -60, "breathe": 1.06, "shadow": 0.6, "armL": 155, "armR": -155,
                  "faceArt": "chef_face_joy"}),
            (21, {"lift": -62, "breathe": 1.03, "shadow": 0.58, "armL": 150, "armR": -150,
                  "faceArt": "chef_face_joy"}),
            (28, {"breathe": 0.92, "armL": 125, "armR": -125, "headY": 3, "faceArt": "chef_face_joy"}),
            (34, {"breathe": 1.01, "armL": 142, "armR": -142, "faceArt": "chef_face_joy"}),
            (40, {"armL": 140, "armR": -140, "faceArt": "chef_face_joy"}),
        ]),
        "ChefWow": mood("ChefWow", "Surprised, hands to the cheeks: a hop, then the head shakes.", 36, [
            (1, wow),
            (5, dict(wow, lift=-14, breathe=1.06)),
            (10, dict(wow, breathe=0.95)),
            (15, dict(wow, tilt=-6, armL=-14, armR=6)),
            (22, dict(wow, tilt=6, armL=-6, armR=14)),
            (29, dict(wow, tilt=-3, armL=-12, armR=8)),
            (36, wow),
        ]),
        "ChefYum": mood("ChefYum", "Tastes from the spoon and rubs the tummy.", 45, [
            (1, {"armRArt": "chef_arm_spoon", "armR": 10, "armL": -58, "faceArt": "chef_face_yum"}),
            (8, {"armRArt": "chef_arm_spoon", "armR": 14, "armL": -70, "tilt": -4, "faceArt": "chef_face_yum"}),
            (16, {"armRArt": "chef_arm_spoon", "armR": 10, "armL": -54, "tilt": 0, "faceArt": "chef_face_yum"}),
            (23, {"armRArt": "chef_arm_spoon", "armR": 14, "armL": -70, "tilt": 4, "faceArt": "chef_face_yum"}),
            (31, {"armRArt": "chef_arm_spoon", "armR": 10, "armL": -54, "faceArt": "chef_face_yum"}),
            (38, {"armRArt": "chef_arm_spoon", "armR": 14, "armL": -66, "tilt": -3, "faceArt": "chef_face_yum"}),
            (45, {"armRArt": "chef_arm_spoon", "armR": 10, "armL": -58, "faceArt": "chef_face_yum"}),
        ]),
        "ChefWave": mood("ChefWave", "Raises a hand and waves; ends standing, smiling.", 45, [
            (1, rest),
            (7, {"armR": -140, "armRArt": "chef_arm_wave", "tilt": 5, "faceArt": "chef_face_joy"}),
            (14, {"armR": -110, "armRArt": "chef_arm_wave", "tilt": 3, "faceArt": "chef_face_joy"}),
            (21, {"armR": -145, "armRArt": "chef_arm_wave", "tilt": 6, "faceArt": "chef_face_joy"}),
            (28, {"armR": -110, "armRArt": "chef_arm_wave", "tilt": 3, "faceArt": "chef_face_joy"}),
            (35, {"armR": -140, "armRArt": "chef_arm_wave", "tilt": 5, "faceArt": "chef_face_joy"}),
            (40, {"armR": -40, "armRArt": "chef_arm_wave", "tilt": 2}),
            (45, rest),
        ]),
    }


def mood_sheet(names):
    """Every mood side by side, at scale 0.8 on top and at 0.55 plain and flipped below: the chef's
    contact sheet, in stage units."""
    layers = []
    for i, name in enumerate(names):
        x = 110 + 212 * i
        layers.append({"name": name, "spans": [
            {"symbol": name, "x": x, "y": 350, "scale": 0.8, "mouseEnabled": False}]})
        layers.append({"name": name + " small", "spans": [
            {"symbol": name, "x": x - 40, "y": 720, "scale": 0.55, "mouseEnabled": False}]})
        layers.append({"name": name + " flipped", "spans": [
            {"symbol": name, "x": x + 50, "y": 720, "scaleX": -0.55, "scaleY": 0.55, "mouseEnabled": False}]})
    return {"comment": "Not placed in the game: the six moods for reviewing the chef (reel-view).",
            "frames": 45, "layers": [{"name": "wall", "spans": [{"art": "bg_kitchen_counter"}]}] + layers}


def main():
    moods = symbols()
    moods["ChefMoods"] = mood_sheet(list(moods))
    with open(os.path.join("assets", "library", "chef.json"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"symbols": moods}, indent=1) + "\n")


if __name__ == "__main__":
    main()
