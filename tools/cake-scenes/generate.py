#!/usr/bin/env python3
"""Writes assets/library/cake.json: the cake scenes (steps 21-29) and their props.

Run from the repository root: python3 tools/cake-scenes/generate.py
The output is checked in; edit this script, not the JSON.
"""
import json
import os
import sys

SYMBOLS = {}
BASES = ["1_vanilla", "2_chocolate", "3_strawberry", "4_coffee"]


def sym(name, body):
    if name not in SYMBOLS:
        SYMBOLS[name] = body
    return name


def art_clip(art, tile=None, grip=None):
    """A clip holding one art piece (items the player carries are clips). grip: an invisible
    area [x, y, w, h] round a thin or small piece, so that a finger finds it."""
    layers = []
    if tile:
        layers.append({"name": "tile", "spans": [{"shape": tile}]})
    if grip:
        layers.append({"name": "grip", "spans": [{"area": grip}]})
    layers.append({"name": "art", "spans": [{"art": art}]})
    return sym("Cake_" + art, {"layers": layers})


def variant(prefix, suffixes=BASES):
    """A clip that shows the chosen cake base's piece: one frame per base."""
    return sym("CakeV_" + prefix, {
        "class": "Par0MirrorClip",
        "frames": len(suffixes),
        "actions": {"1": "stop"},
        "layers": [{"name": "art", "spans": [
            {"frames": i + 1, "art": prefix + "_" + s} for i, s in enumerate(suffixes)]}],
    })


# props shared by the scenes
sym("CakeHand", {
    "class": "HandsIndex1", "frames": 24,
    "layers": [{"name": "hand", "spans": [{"art": "hand_point", "tween": "inOut", "keys": [
        {"frame": 12, "y": 22, "tween": "inOut"}, {"frame": 24, "y": 0}]}]}],
})
sym("CakeSwipeHand", {
    "comment": "A hand showing one stroke down, again and again.",
    "frames": 40,
    "layers": [{"name": "hand", "spans": [{"art": "hand_point", "y": -40, "alpha": 0, "tween": "out", "keys": [
        {"frame": 6, "alpha": 1, "tween": "inOut"}, {"frame": 30, "y": 170, "alpha": 1},
        {"frame": 40, "y": 170, "alpha": 0}]}]}],
})
sym("CakeSparkle", {
    "comment": "A twinkle that grows, turns and fades.",
    "frames": 18, "actions": {"18": "stop"},
    "layers": [{"name": "star", "spans": [{"art": "title_sparkle", "scale": 0.2, "tween": "out", "keys": [
        {"frame": 8, "scale": 1.1, "rotation": 45}, {"frame": 18, "scale": 0.4, "rotation": 90, "alpha": 0}]}]}],
})
sym("CakeTwinkle", {
    "comment": "A looping twinkle for scenes that wait.",
    "frames": 48,
    "layers": [{"name": "star", "spans": [{"art": "title_sparkle", "scale": 0.3, "alpha": 0.3, "tween": "inOut", "keys": [
        {"frame": 24, "scale": 0.8, "rotation": 60, "alpha": 1, "tween": "inOut"},
        {"frame": 48, "scale": 0.3, "rotation": 120, "alpha": 0.3}]}]}],
})
sym("CakeSoundStart", {"class": "SoundStartMC"})
sym("CakeTapArea", {"comment": "A tap plays the scene on.", "class": "ClickPlayMC",
                    "layers": [{"spans": [{"area": [-110, -110, 220, 220]}]}]})
sym("CakeStroke", {"layers": [{"spans": [{"area": [-70, 0, 140, 300]}]}]})
sym("CakeCutGuide", {
    "comment": "The yellow cutting tool: its guide fills red as the stroke goes down.",
    "class": "ArrowCut", "frames": 12,
    "layers": [
        {"name": "guide", "spans": [{"art": "hint_cut_yellow", "x": -20, "y": 0, "scaleY": 0.75}]},
        {"name": "progress", "spans": [{"shape": {"rect": [-6, 0, 12, 300], "radius": 6, "fill": "#D94A64"},
                                         "scaleY": 0.02, "keys": [{"frame": 12, "scaleY": 1}]}]},
        {"name": "stroke", "spans": [{"symbol": "CakeStroke", "name": "mc"}]},
    ],
})
sym("CakeKnife", {"comment": "The knife that follows the pointer while a cut waits.",
                  "layers": [{"spans": [{"art": "tool_knife", "rotation": 90, "x": 0, "y": 130, "scale": 0.8}]}]})


HINT_LAYERS = ("hint", "hint1", "hint2", "swipe")
CHEF_FRAMES = {"ChefIdle": 45, "ChefPoint": 36, "ChefCheer": 40, "ChefWow": 36, "ChefYum": 45, "ChefWave": 45}


class Scene:
    def __init__(self, name, comment, bg):
        self.name = name
        self.comment = comment
        self.layers = {}
        self.order = []
        self.labels = {}
        self.f = 1
        self.counter = 0
        self.waits = []
        self.add("background", {"art": bg})
        self.add("chef", None)  # behind everything but the wall

    def add(self, layer, span):
        if layer not in self.layers:
            self.layers[layer] = []
            self.order.append(layer)
        if span is not None:
            self.layers[layer].append(span)
        return span

    def uniq(self, base):
        self.counter += 1
        return "%s%d" % (base, self.counter)

    def label(self, name, frame=None):
        self.labels[name] = frame if frame is not None else self.f
        return self.labels[name]

    def sparkle(self, frame, x, y, n=3, sound="success"):
        for i in range(n):
            dx, dy = [(0, 0), (-60, -40), (55, -30), (-30, 50), (40, 45)][i % 5]
            self.add(self.uniq("fx"), {"frames": [frame, frame + 17], "symbol": "CakeSparkle",
                                       "x": x + dx, "y": y + dy, "loop": False})
        if sound:
            self.sound(frame, sound)

    def sound(self, frame, name):
        self.add(self.uniq("snd"), {"frames": frame, "symbol": "CakeSoundStart", "name": "sound_" + name})

    def twinkles(self, frames, points):
        for i, (x, y) in enumerate(points):
            self.add("twinkle%d" % i, {"frames": list(frames), "symbol": "CakeTwinkle", "x": x, "y": y,
                                       "startFrame": 1 + (i * 13) % 48, "mouseEnabled": False})

    def place(self, label, n, item, item_at, target, arrive=None, item_scale=1.0, hint_at=None):
        """A wait at `label`: carry good<n> (a clip) from item_at into tar<n> (x, y, w, h)."""
        fr = self.label(label)
        start = arrive[0] if arrive else fr
        span = {"frames": [start, fr], "symbol": item, "name": "good%d" % n,
                "x": item_at[0], "y": item_at[1], "scale": item_scale}
        if arrive:
            span["x"], span["y"] = arrive[1]
            span["tween"] = "out"
            span["keys"] = [{"frame": fr, "x": item_at[0], "y": item_at[1]}] if fr > start else []
            if not span["keys"]:
                del span["keys"]
        self.add("item%d" % n, span)
        self.add("shadow%d" % n, {"frames": [start, fr], "art": "tool_shadow_round", "name": "good%d_shadow" % n,
                                  "x": item_at[0], "y": item_at[1] + 70 * item_scale, "scale": 0.45 * item_scale,
                                  "alpha": 0.5, "mouseEnabled": False})
        x, y, w, h = target
        self.add("target", {"frames": fr, "area": [0, 0, w, h], "name": "tar%d" % n, "x": x, "y": y})
        self.waits.append(fr)
        hx, hy = hint_at or (item_at[0], item_at[1] + 30 * item_scale)
        self.add("hint1", {"frames": fr, "symbol": "CakeHand", "name": "handsIndex1", "x": hx, "y": hy + 10,
                           "mouseEnabled": False})
        self.add("hint2", {"frames": fr, "symbol": "CakeHand", "name": "handsIndex2", "x": x + w / 2,
                           "y": y + h / 2, "visible": False, "mouseEnabled": False})
        self.f = fr + 1
        return fr

    def cut(self, label, x, y):
        """A wait at `label` for one stroke down the yellow guide at (x, y)."""
        fr = self.label(label)
        self.add("tool", {"frames": fr, "symbol": "CakeCutGuide", "name": self.uniq("cutter"), "x": x, "y": y})
        self.add("swipe", {"frames": fr, "symbol": "CakeSwipeHand", "x": x + 30, "y": y + 40, "mouseEnabled": False})
        self.waits.append(fr)
        self.f = fr + 1
        return fr

    def tap(self, label, x, y):
        """A wait at `label` for a tap at (x, y)."""
        fr = self.label(label)
        self.add("tap", {"frames": fr, "symbol": "CakeTapArea", "name": self.uniq("tap"), "x": x, "y": y})
        self.add("hint1", {"frames": fr, "symbol": "CakeHand", "name": "handsIndex1", "x": x, "y": y + 20,
                           "mouseEnabled": False})
        self.waits.append(fr)
        self.f = fr + 1
        return fr

    def chef(self, at=(80, 755), scale=0.55, finale="ChefIdle"):
        """The chef on its own layer behind the scene: waves hello, points at each wait (one pointing
        run over waits that follow close on each other), cheers after each success, stands idle
        between, and ends with `finale`. Call once the scene's frames are all laid out."""
        last = self.f - 1
        place = {"x": at[0], "y": at[1], "scaleX": scale, "scaleY": scale, "mouseEnabled": False}
        spans = []

        def mood(a, b, symbol, once=True):
            if b >= a:
                spans.append(dict({"frames": [a, b], "symbol": symbol}, **place, **({"loop": False} if once else {})))

        def settle(a, b, first, end_mood="ChefIdle"):
            """`first` for its length (when there is room for it), then `end_mood`."""
            n = CHEF_FRAMES[first]
            if b - a + 1 >= n:
                mood(a, a + n - 1, first)
                a += n
            mood(a, b, end_mood, once=False)

        waits = sorted(self.waits)
        if not waits:
            settle(1, last, "ChefWave", finale)
        else:
            settle(1, waits[0] - 1, "ChefWave")
            runs = [[waits[0], waits[0]]]
            for w in waits[1:]:
                if w - runs[-1][1] - 1 < CHEF_FRAMES["ChefCheer"]:
                    runs[-1][1] = w
                else:
                    runs.append([w, w])
            for i, (a, b) in enumerate(runs):
                mood(a, b, "ChefPoint", once=False)
                end = runs[i + 1][0] - 1 if i + 1 < len(runs) else last
                settle(b + 1, end, "ChefCheer", finale if i + 1 == len(runs) else "ChefIdle")
        self.layers["chef"] = spans

    def advance(self, n):
        a = self.f
        self.f += n
        return a, self.f - 1

    def symbol(self, cls=None):
        # the hands in front of everything but the knife, so that no prop dropped or set down
        # later hides them
        hints = [n for n in self.order if n in HINT_LAYERS]
        order = [n for n in self.order if n not in hints and n != "knife"] + hints + \
            [n for n in self.order if n == "knife"]
        body = {"comment": self.comment, "frames": self.f - 1, "labels": self.labels,
                "layers": [{"name": n, "spans": self.layers[n]} for n in order]}
        if cls:
            body["class"] = cls
        SYMBOLS[self.name] = body
        return self.name


def finish(scene, tail=0, at=(640, 420), chef=None):
    """Add `tail` frames of twinkles around `at` to admire the result, then fix every
    whole-scene span to the scene's length; `chef` (the keywords of Scene.chef) places the chef."""
    if tail:
        a, _ = scene.advance(tail)
        for i, (dx, dy) in enumerate([(-170, -90), (160, -120), (-120, 80), (190, 60), (0, -190)]):
            scene.add("admire%d" % i, {"frames": [a + i * 6, "end"], "symbol": "CakeTwinkle", "x": at[0] + dx,
                                       "y": at[1] + dy, "startFrame": 1 + i * 9, "mouseEnabled": False})
    last = scene.f - 1
    for spans in scene.layers.values():
        for s in spans:
            if s.get("frames") == "all":
                s["frames"] = [1, last]
            elif isinstance(s.get("frames"), list) and s["frames"][1] == "end":
                s["frames"][1] = last
    scene.chef(**(chef or {}))
    scene.symbol()


# --- step 21: clear the counter -----------------------------------------------------------
def clear_counter():
    s = Scene("CakeClearScene", "The counter is cleared piece by piece, then the cake tin and its "
              "ingredients arrive; the scene ends on its own.", "bg_kitchen_counter")
    s.layers["background"][0]["frames"] = "all"
    clutter = [("clutter_dirty_bowl", 260, 520), ("clutter_cup", 470, 470), ("clutter_egg_shells", 640, 560),
               ("clutter_flour_spill", 850, 590), ("clutter_towel", 1030, 520)]
    s.advance(30)
    for i, (art, x, y) in enumerate(clutter):
        a, _ = s.advance(50)
        s.add("clutter%d" % i, {"frames": [1, a + 40], "art": art, "x": x, "y": y, "tween": "none", "keys": [
            {"frame": a, "tween": "inOut"}, {"frame": a + 8, "rotation": -10, "tween": "inOut"},
            {"frame": a + 16, "rotation": 10, "y": y - 30, "tween": "in"},
            {"frame": a + 40, "x": x + 700, "y": y - 240, "rotation": 160, "alpha": 0}]})
        s.sparkle(a + 20, x, y, sound="pop")
    a, _ = s.advance(80)
    s.add("tin", {"frames": [a, "end"], "art": "tool_cake_tin", "x": 640, "y": 900, "tween": "out",
                  "keys": [{"frame": a + 30, "y": 540}]})
    for i, (art, x) in enumerate([("ingredient_eggs", 300), ("ingredient_flour", 460),
                                   ("ingredient_sugar", 820), ("ingredient_milk", 980)]):
        s.add("ing%d" % i, {"frames": [a + 20 + i * 10, "end"], "art": art, "x": x, "y": -120, "tween": "out",
                            "keys": [{"frame": a + 45 + i * 10, "y": 470}]})
    s.sparkle(a + 40, 640, 520, n=5, sound="success")
    b, _ = s.advance(120)
    for i, (x, y) in enumerate([(380, 300), (640, 260), (900, 310)]):
        s.add("glow%d" % i, {"frames": [b, "end"], "symbol": "CakeTwinkle", "x": x, "y": y, "startFrame": 1 + i * 16})
    s.sound(b + 30, "cheer")
    finish(s)
    # no wait here: a wow as each piece flies off, cheers as the tin lands and at the end
    chef = {"x": 80, "y": 755, "scaleX": 0.55, "scaleY": 0.55, "mouseEnabled": False}
    moods = [([1, 44], "ChefWave")]
    for i in range(len(clutter)):
        moods.append(([45 + 50 * i, 80 + 50 * i], "ChefWow"))
        moods.append(([81 + 50 * i, 94 + 50 * i], "ChefIdle"))
    moods[-1] = ([81 + 50 * (len(clutter) - 1), a + 39], "ChefIdle")
    moods += [([a + 40, a + 79], "ChefCheer"), ([a + 80, b + 29], "ChefIdle"), ([b + 30, b + 69], "ChefCheer"),
              ([b + 70, s.f - 1], "ChefYum")]
    SYMBOLS[s.name]["layers"][1]["spans"] = [
        dict({"frames": f, "symbol": m}, **chef, **({} if m in ("ChefIdle", "ChefYum") else {"loop": False}))
        for f, m in moods]


# --- step 22: choose the cake base (the choices are on the main scene clip) ---------------
# main's mc_1 ... mc_4 on frame 23 (`CakeBaseChoice<n>`, written here; the fourth shows only for
# players over 13) are live from the first frame. The scene under them presents them: the cakes
# drop onto the table while the chef comes in waving; then the chef walks up to each cake in turn
# and points while it glows, hops, twinkles and lets its flavour pop out of its top; the cakes hop
# together, the chef runs back and cheers; at "wait" the scene stops and the hint hand walks from
# cake to cake. The robot chooses once "wait" is reached.
CAKE_BASES_X = [250, 510, 770, 1030]  # main's mc_1 ... mc_4, at y 440 (the art is 260 x 260, centred)
CAKE_BASES_Y = 440
CAKE_LAND = [12, 20, 28, 36]  # each cake lands on the table
CAKE_INTRO = [80, 190, 300]  # each of the first three is introduced; the fourth, when shown, in the finale
CAKE_FINALE = 410
CAKE_WAIT = 490
CAKE_FLAVOURS = ["ingredient_vanilla", "deco_candy_6_chocolate_heart", "deco_fruit_1_strawberry",
                 "deco_cream_12_coffee"]
CAKE_CHEF_Y = 755  # the chef's feet: below the cakes' plates, covering none of them
CAKE_CHEF_CORNER = 75
CAKE_CHEF_SCALE = 0.55


def cake_base_intro(n):
    """Cake n: it drops onto the table, rests until its turn, then glows, hops with a squash,
    twinkles and lets its flavour float up out of its top; it hops again when the cakes hop
    together. The glow, the sparkles and the flavour are gone by its last frame, so that what
    stays takes the pointer exactly as the cake does."""
    land = CAKE_LAND[n - 1]
    b = CAKE_INTRO[n - 1] if n <= len(CAKE_INTRO) else CAKE_FINALE + 24
    keys = [{"frame": land, "y": 0, "scaleX": 1.08, "scaleY": 0.9, "tween": "out"},
            {"frame": land + 6, "y": -12, "scaleX": 0.98, "scaleY": 1.03, "tween": "in"},
            {"frame": land + 11, "y": 0, "scaleX": 1, "scaleY": 1, "tween": "none"}]

    def hop(f, height, squash):
        return [{"frame": f, "tween": "out"},
                {"frame": f + 6, "y": -height, "scaleX": 0.94, "scaleY": 1.07, "tween": "in"},
                {"frame": f + 12, "y": 0, "scaleX": 1 + squash, "scaleY": 1 - squash, "tween": "out"},
                {"frame": f + 17, "y": -height * 0.28, "scaleX": 0.98, "scaleY": 1.02, "tween": "in"},
                {"frame": f + 22, "y": 0, "scaleX": 1, "scaleY": 1, "tween": "none"}]

    keys += hop(b, 50, 0.1)
    if n <= len(CAKE_INTRO):
        keys += hop(CAKE_FINALE + 6 * (n - 1), 28, 0.06)
    last = max(b + 80, keys[-1]["frame"] + 1)
    sparkles = []
    for i, (dx, dy) in enumerate([(95, -120), (-105, -70), (60, 40)]):
        f = b + 8 + 4 * i
        sparkles.append({"name": "sparkle %d" % (i + 1), "spans": [
            {"frames": [f, f + 17], "symbol": "CakeSparkle", "x": dx, "y": dy, "loop": False}]})
    return {
        "comment": "Cake %d dropping onto the table; on frame %d (its turn) it glows, hops, twinkles and "
                   "its flavour floats up out of it." % (n, b),
        "frames": last,
        "layers": [
            {"name": "glow", "spans": [{"frames": [b, b + 50], "symbol": "CakeBaseGlow", "y": -10, "loop": False}]},
            {"name": "flavour", "spans": [{"frames": [b + 6, b + 70], "art": CAKE_FLAVOURS[n - 1], "y": -60,
                                           "scale": 0.3, "tween": "out", "keys": [
                                               {"frame": b + 20, "y": -215, "scale": 0.85, "rotation": -8,
                                                "tween": "inOut"},
                                               {"frame": b + 45, "y": -235, "scale": 0.85, "rotation": 8,
                                                "tween": "in"},
                                               {"frame": b + 70, "y": -290, "scale": 0.5, "rotation": 0,
                                                "alpha": 0}]}]},
            {"name": "cake", "spans": [{"art": "base_cake_%d" % n, "y": -700, "tween": "in", "keys": keys}]},
        ] + sparkles,
    }


def cake_base_choice(n):
    """main's mc_n: frame 1 the cake (presented by the scene), frame 2 highlighted."""
    return {
        "comment": "Frame 1: the cake, presented as the scene introduces it; frame 2: highlighted "
                   "(pointer over, chosen).",
        "frames": 2,
        "layers": [
            {"name": "base", "spans": [{"frames": [1, 2], "symbol": "CakeBaseIntro%d" % n, "loop": False}]},
            {"name": "over", "spans": [{"frames": 2, "art": "base_cake_%d_over" % n, "scale": 1.06}]},
        ]}


def cake_base_hint_walk():
    """The hint hand going from cake to cake under their plates (the first three: the fourth is
    not always there), resting under each for a second."""
    hold = 30
    keys = []
    for i, x in enumerate(CAKE_BASES_X[:3]):
        keys.append({"frame": 1 + hold * i + 6, "x": x, "tween": "none"})
        if i + 1 < 3:
            keys.append({"frame": hold * (i + 1), "x": x, "tween": "inOut"})
    return {"comment": "The hint hand walking under the cakes, resting under each for a second.",
            "frames": hold * 3,
            "layers": [{"name": "hand", "spans": [{"symbol": "CakeHand", "x": CAKE_BASES_X[0], "keys": keys}]}]}


def base_choice():
    for n in range(1, 5):
        sym("CakeBaseChoice%d" % n, cake_base_choice(n))
        sym("CakeBaseIntro%d" % n, cake_base_intro(n))
    sym("CakeBaseGlow", {
        "comment": "A soft glow behind a cake while it is introduced; ends empty.",
        "frames": 50,
        "layers": [{"name": "glow", "spans": [{
            "shape": {"circle": [0, 0, 165], "fill": "#FFF6C8", "fillAlpha": 0.9},
            "scale": 0.3, "alpha": 0, "tween": "out",
            "keys": [{"frame": 10, "scale": 1, "alpha": 1, "tween": "inOut"},
                     {"frame": 38, "scale": 0.95, "alpha": 0.8, "tween": "in"},
                     {"frame": 50, "scale": 1.1, "alpha": 0}]}]}]})
    sym("CakeBaseHintWalk", cake_base_hint_walk())

    s = Scene("CakeBaseScene", "Step 22: the cakes behind main's four cake bases, presented one by one "
              "by the chef before the hint hand walks from cake to cake.", "bg_kitchen_decoration_table")
    s.f = CAKE_WAIT + 1
    s.layers["background"][0]["frames"] = [1, CAKE_WAIT]
    s.label("bases", CAKE_INTRO[0])
    s.label("together", CAKE_FINALE)
    s.label("wait", CAKE_WAIT)
    for i, (x, y) in enumerate([(150, 250), (420, 200), (700, 230), (980, 210), (1160, 300)]):
        s.add("twinkle%d" % i, {"frames": [1, CAKE_WAIT], "symbol": "CakeTwinkle", "x": x, "y": y,
                                "startFrame": 1 + i * 9, "mouseEnabled": False})
    for f in CAKE_LAND[:3]:  # the fourth lands silently: it is not always there
        s.sound(f, "Tan")
    for b in CAKE_INTRO:
        s.sound(b + 2, "pop")
    s.sound(CAKE_FINALE, "success")

    # the chef: in from the left waving, then up to each cake in turn to point at it, back to the
    # corner to cheer, and pointing while the hand walks
    place = {"y": CAKE_CHEF_Y, "scaleX": CAKE_CHEF_SCALE, "scaleY": CAKE_CHEF_SCALE, "mouseEnabled": False}
    spans = []

    def mood(a, b, symbol, x, once=False, keys=None, tween=None):
        span = dict({"frames": [a, b], "symbol": symbol, "x": x}, **place)
        if once:
            span["loop"] = False
        if keys:
            span["keys"] = keys
        if tween:
            span["tween"] = tween
        spans.append(span)

    def walk(a, b, x0, x1):
        """Idle, trotting from x0 to x1 over frames a..b with a little hop every six frames."""
        half = max(2, (b - a) // 3)  # up and down, three frames each
        keys = []
        for k in range(1, half + 1):
            f = a + (b - a) * k // half
            keys.append({"frame": f, "x": round(x0 + (x1 - x0) * (f - a) / (b - a)),
                         "y": CAKE_CHEF_Y - (10 if k % 2 else 0)})
        keys[-1]["y"] = CAKE_CHEF_Y
        mood(a, b, "ChefIdle", x0, keys=keys)

    spots = [x - 175 for x in CAKE_BASES_X[:3]]
    spots[0] = CAKE_CHEF_CORNER
    mood(1, 45, "ChefWave", -120, once=True, keys=[{"frame": 24, "x": CAKE_CHEF_CORNER}], tween="out")
    mood(46, CAKE_INTRO[0] - 1, "ChefIdle", CAKE_CHEF_CORNER)
    here = CAKE_CHEF_CORNER
    for i, b in enumerate(CAKE_INTRO):
        if spots[i] != here:
            walk(b - 20, b - 1, here, spots[i])
            here = spots[i]
        end = (CAKE_INTRO[i + 1] - 21) if i + 1 < len(CAKE_INTRO) else CAKE_FINALE - 31
        mood(b, end, "ChefPoint", here)
    walk(CAKE_FINALE - 30, CAKE_FINALE - 1, here, CAKE_CHEF_CORNER)
    mood(CAKE_FINALE, CAKE_FINALE + 39, "ChefCheer", CAKE_CHEF_CORNER, once=True)
    mood(CAKE_FINALE + 40, CAKE_WAIT - 1, "ChefIdle", CAKE_CHEF_CORNER)
    spans.append(dict({"frames": CAKE_WAIT, "symbol": "ChefPoint", "x": CAKE_CHEF_CORNER}, **place))
    s.layers["chef"] = spans

    s.add("hint", {"frames": CAKE_WAIT, "symbol": "CakeBaseHintWalk", "name": "handsIndex1",
                   "y": CAKE_BASES_Y + 145, "mouseEnabled": False})
    s.symbol()
    SYMBOLS[s.name]["actions"] = {"wait": "stop"}


# --- step 23: cake batter -----------------------------------------------------------------
def batter():
    s = Scene("CakeBatterScene", "Eggs and flour into the bowl, the batter into the tin, smoothed, "
              "baked, and the sponge cut free of the tin.", "bg_kitchen_counter")
    s.layers["background"][0]["frames"] = "all"
    bowl = art_clip("tool_mixing_bowl")
    s.add("bowl", {"frames": [1, 150], "art": "tool_mixing_bowl", "x": 330, "y": 380})
    s.add("tin", {"frames": [1, 260], "art": "tool_cake_tin", "x": 860, "y": 560})
    s.advance(20)
    eggs = art_clip("ingredient_eggs")
    s.place("step1", 1, eggs, (700, 300), (330, 380, 300, 200), arrive=(1, (1400, 300)))
    a, _ = s.advance(40)
    s.add("eggfall", {"frames": [a, a + 25], "art": "ingredient_eggs", "x": 480, "y": 250, "scale": 0.6, "tween": "in",
                      "keys": [{"frame": a + 25, "y": 430, "alpha": 0}]})
    s.sparkle(a + 26, 480, 420)
    flour = art_clip("ingredient_flour")
    s.place("step2", 2, flour, (760, 300), (330, 380, 300, 200), arrive=(a + 30, (1400, 300)))
    a, _ = s.advance(60)
    s.label("sound1_1", a + 2)
    s.add("flourfall", {"frames": [a, a + 30], "art": "fx_sprinkles_falling", "x": 480, "y": 230, "alpha": 0.9,
                        "tween": "in", "keys": [{"frame": a + 30, "y": 330, "alpha": 0}]})
    s.add("whisk", {"frames": [a + 10, a + 58], "art": "tool_whisk", "x": 480, "y": 380, "rotation": -20, "keys": [
        {"frame": a + 22, "x": 530, "rotation": 20}, {"frame": a + 34, "x": 430, "rotation": -20},
        {"frame": a + 46, "x": 530, "rotation": 20}, {"frame": a + 58, "x": 480, "rotation": 0, "alpha": 0}]})
    s.label("sound1_2", a + 58)
    s.sparkle(a + 55, 480, 430)
    jug = variant("tool_batter_jug", ["1_vanilla", "3_chocolate", "2_strawberry", "4_coffee"])
    s.place("step4", 4, jug, (215, 420), (740, 460, 240, 200), arrive=(a + 59, (215, 900)))  # beside the bowl
    a, _ = s.advance(70)
    s.label("sound2_1", a + 1)
    s.add("pour", {"frames": [a, a + 60], "symbol": jug, "x": 800, "y": 420, "rotation": 0, "tween": "out",
                   "keys": [{"frame": a + 12, "rotation": 70}, {"frame": a + 50, "rotation": 70, "tween": "in"},
                            {"frame": a + 60, "rotation": 0, "x": 1400}]})
    batt = variant("cake_batter")
    s.add("batter", {"frames": [a + 8, a + 130], "symbol": batt, "x": 860, "y": 545, "scaleX": 0.2, "scaleY": 0.2,
                     "tween": "out", "keys": [{"frame": a + 50, "scaleX": 0.95, "scaleY": 0.9}]})
    s.label("sound2_2", a + 55)
    spat = art_clip("tool_spatula", grip=[-155, -70, 310, 140])
    s.place("step6", 6, spat, (330, 620), (740, 460, 240, 200), item_scale=0.7, arrive=(a + 60, (-200, 620)))
    a, _ = s.advance(60)
    s.add("smooth", {"frames": [a, a + 40], "art": "tool_spatula", "x": 780, "y": 500, "scale": 0.6, "keys": [
        {"frame": a + 10, "x": 940}, {"frame": a + 20, "x": 780}, {"frame": a + 30, "x": 940},
        {"frame": a + 40, "x": 1400}]})
    s.sound(a, "spread")
    sponge = variant("cake_sponge_whole")
    s.add("sponge", {"frames": [a + 41, "end"], "symbol": sponge, "x": 860, "y": 500, "scale": 0.4, "tween": "out",
                     "keys": [{"frame": a + 60, "scale": 1.05}]})
    s.sparkle(a + 55, 860, 480, n=5)
    s.add("knife", {"frames": [a + 41, s.f + 1], "symbol": "CakeKnife", "name": "knif", "x": 1060, "y": 300,
                    "mouseEnabled": False})
    s.cut("step7", 860, 360)
    a, _ = s.advance(70)
    s.add("tinoff", {"frames": [a, a + 30], "art": "tool_cake_tin", "x": 860, "y": 560, "tween": "in",
                     "keys": [{"frame": a + 30, "y": 900, "alpha": 0}]})
    s.sparkle(a + 20, 860, 460, n=5, sound="cheer")
    finish(s)


# --- step 24: cake filling ----------------------------------------------------------------
def filling():
    s = Scene("CakeFillingScene", "Two taps whip the cream, then the cream and the strawberries go "
              "onto the first sponge layer.", "bg_kitchen_shelves")
    s.layers["background"][0]["frames"] = "all"
    layer = variant("cake_sponge_layer")
    s.add("plate", {"frames": "all", "art": "deco_plate_1_white", "x": 760, "y": 560})
    s.add("layer", {"frames": "all", "symbol": layer, "x": 760, "y": 1000, "scale": 1.2, "tween": "out",
                    "keys": [{"frame": 25, "y": 530}]})
    s.add("bowl", {"frames": [1, "end"], "art": "tool_mixing_bowl", "x": 90, "y": 420, "scale": 0.9})
    s.advance(30)
    s.tap("step1", 225, 480)
    a, _ = s.advance(45)
    s.add("whisk", {"frames": [a, a + 44], "art": "tool_whisk", "x": 225, "y": 380, "rotation": -25, "keys": [
        {"frame": a + 11, "x": 270, "rotation": 25}, {"frame": a + 22, "x": 180, "rotation": -25},
        {"frame": a + 33, "x": 270, "rotation": 25}, {"frame": a + 44, "x": 225, "rotation": 0}]})
    s.sound(a, "stir")
    s.add("foam", {"frames": [a + 10, "end"], "art": "cake_cream_layer", "x": 225, "y": 440, "scale": 0.3,
                   "tween": "out", "keys": [{"frame": a + 44, "scale": 0.8}]})
    s.tap("step1_1", 225, 480)
    a, _ = s.advance(40)
    s.add("whisk2", {"frames": [a, a + 39], "art": "tool_whisk", "x": 225, "y": 380, "keys": [
        {"frame": a + 10, "rotation": 30}, {"frame": a + 20, "rotation": -30}, {"frame": a + 30, "rotation": 30},
        {"frame": a + 39, "rotation": 0, "y": -200}]})
    s.sound(a, "stir")
    s.sparkle(a + 35, 225, 430)
    cream = art_clip("ingredient_cream")
    s.place("step2", 2, cream, (420, 300), (620, 440, 280, 160), arrive=(a + 20, (420, -150)))
    a, _ = s.advance(50)
    s.add("cream", {"frames": [a, "end"], "art": "cake_cream_layer", "x": 760, "y": 500, "scaleX": 0.2,
                    "scaleY": 1.2, "tween": "out", "keys": [{"frame": a + 30, "scaleX": 1.2}]})
    s.sound(a, "spread")
    s.sparkle(a + 30, 760, 490)
    berries = art_clip("ingredient_strawberries")
    s.place("step3", 3, berries, (1000, 400), (620, 400, 280, 200), arrive=(a + 20, (1400, 400)))
    a, _ = s.advance(70)
    for i, x in enumerate([680, 730, 790, 840]):
        s.add("slice%d" % i, {"frames": [a + i * 6, "end"], "art": "cake_fruit_slice_strawberry",
                              "x": x, "y": 300, "scale": 0.6, "tween": "in",
                              "keys": [{"frame": a + i * 6 + 14, "y": 485}]})
        s.sound(a + i * 6 + 14, "pop")
    s.sparkle(a + 50, 760, 460, n=5, sound="cheer")
    finish(s, 150, (760, 460), chef={"finale": "ChefYum"})


# --- step 25: cut the sponge --------------------------------------------------------------
def cutting():
    s = Scene("CakeCutScene", "Seven strokes down the yellow guides cut the sponge; it falls apart "
              "into its layers.", "bg_kitchen_cutting_board")
    s.layers["background"][0]["frames"] = "all"
    whole = variant("cake_sponge_whole")
    s.add("board", {"frames": "all", "art": "tool_tray", "x": 355, "y": 470})
    s.add("sponge", {"frames": [1, "last"], "symbol": whole, "x": 640, "y": 500, "scale": 1.6, "alpha": 0,
                     "tween": "out", "keys": [{"frame": 20, "alpha": 1}]})
    s.advance(30)
    knife_from = s.f
    xs = [460, 520, 580, 640, 700, 760, 820]
    for i, (label, x) in enumerate(zip(["step1", "step1_5", "step2", "step3", "step4", "step5", "step6"], xs)):
        fr = s.cut(label, x, 330)
        s.add("line%d" % i, {"frames": [fr + 1, "last"], "shape": {"rect": [-3, 0, 6, 1], "fill": "#7A4B2E"},
                             "x": x, "y": 400, "tween": "out", "keys": [{"frame": fr + 8, "scaleY": 200}]})
        s.sparkle(fr + 2, x, 500, n=2, sound=None)
        s.advance(20)
    s.add("knife", {"frames": [knife_from, s.f - 1], "symbol": "CakeKnife", "name": "knif", "x": 1100, "y": 250,
                    "mouseEnabled": False})
    last = s.f - 1
    for spans in s.layers.values():
        for sp in spans:
            if isinstance(sp.get("frames"), list) and sp["frames"][1] == "last":
                sp["frames"][1] = last
    a, _ = s.advance(60)
    sliced = variant("cake_sponge_sliced")
    s.add("sliced", {"frames": [a, "end"], "symbol": sliced, "x": 640, "y": 500, "scale": 1.6, "tween": "out",
                     "keys": [{"frame": a + 10, "scale": 1.75}, {"frame": a + 20, "scale": 1.6}]})
    s.sparkle(a + 5, 640, 460, n=5, sound="cheer")
    finish(s, 90, (640, 460))


# --- step 26: cream and fruit -------------------------------------------------------------
def cream_fruit():
    s = Scene("CakeCreamScene", "The cake is stacked: sponge, cream, kiwi, strawberries, sponge and "
              "cream, each dropped on the plate with its sound.", "bg_kitchen_decoration_table")
    s.layers["background"][0]["frames"] = "all"
    s.add("plate", {"frames": "all", "art": "deco_plate_2_sky", "x": 640, "y": 600})
    layer = sym("CakeSpongeLayerItem", {
        "comment": "A sponge layer of the chosen base to carry, with a grip a finger finds.",
        "layers": [{"name": "grip", "spans": [{"area": [-120, -60, 240, 120]}]},
                   {"name": "layer", "spans": [{"symbol": variant("cake_sponge_layer")}]}]})
    cream = art_clip("cake_cream_layer", grip=[-120, -60, 240, 120])
    fruit_grip = [-55, -55, 110, 110]
    # (n, label, item, the fruit it spreads or None, sound span, the scale it is carried at)
    pieces = [(1, "step1", layer, None, "sound1", 0.8), (2, "step2", cream, None, None, 0.8),
              (3, "step3", art_clip("cake_fruit_slice_kiwi", grip=fruit_grip), "cake_fruit_slice_kiwi", "sound3",
               1.2),
              (5, "step5", art_clip("cake_fruit_slice_strawberry", grip=fruit_grip), "cake_fruit_slice_strawberry",
               "sound4", 1.2),
              (6, "step6", layer, None, "sound5", 0.8), (7, "step7", cream, None, "sound6", 0.8)]
    spots = [(220, 360), (1000, 400), (220, 580), (1000, 580), (220, 360), (1000, 400)]
    s.advance(20)
    height = 560
    fruit_rows = []
    for i, (n, label, item, fruit, snd, scale) in enumerate(pieces):
        at = spots[i]
        s.place(label, n, item, at, (460, height - 170, 360, 200), arrive=(s.f - 10 if i else 1, (at[0], -200)),
                item_scale=scale)
        a, _ = s.advance(50)
        if snd:
            s.label(snd + "_1", a + 1)
            s.label(snd + "_2", a + 40)
        if fruit:
            # a row of slices along the front of the layer below, which stays in sight once the
            # next layer is on (each row is drawn in front of the layers above it)
            row = len(fruit_rows)
            xs = [535, 605, 675, 745] if row == 0 else [570, 640, 710]
            rows = []
            for j, x in enumerate(xs):
                name = "fruit%d_%d" % (i, j)
                rows.append(name)
                s.add(name, {"frames": [a + j * 5, "end"], "art": fruit, "x": x, "y": height - 200, "scale": 0.8,
                             "tween": "in", "keys": [{"frame": a + j * 5 + 12, "y": height + 18}]})
            fruit_rows.append(rows)
            height -= 30 if row == 0 else 15
        else:
            s.add("stack%d" % i, {"frames": [a, "end"], "symbol": item, "x": 640, "y": height - 200, "scale": 1.3,
                                  "mouseEnabled": False, "tween": "in", "keys": [{"frame": a + 14, "y": height}]})
            height -= 45
        s.sparkle(a + 14, 640, height, n=2)
    # the front row (the first fruit) in front of the row behind it, both in front of the layers
    fruit = [name for rows in reversed(fruit_rows) for name in rows]
    s.order = [name for name in s.order if name not in fruit] + fruit
    a, _ = s.advance(40)
    s.sparkle(a + 5, 640, height - 20, n=5, sound="cheer")
    finish(s)


def bowl_hint_walk(xs, hold=30):
    """The hint hand going from bowl to bowl under a row, resting under each for a second."""
    keys = []
    for i, x in enumerate(xs):
        keys.append({"frame": 1 + hold * i + 6, "x": x, "tween": "none"})
        if i + 1 < len(xs):
            keys.append({"frame": hold * (i + 1), "x": x, "tween": "inOut"})
    return sym("CakeBowlHintWalk", {
        "comment": "The hint hand walking under the bowls of the front row, resting under each for a second.",
        "frames": hold * len(xs),
        "layers": [{"name": "hand", "spans": [{"symbol": "CakeHand", "x": xs[0], "keys": keys}]}]})


BOWLS = ["tool_bowl_pink", "tool_bowl_teal", "tool_bowl_yellow", "tool_bowl_blue", "tool_bowl_green",
         "tool_bowl_orange"]


# --- step 27: the bowl and the slices -----------------------------------------------------
def bowl_and_slices():
    s = Scene("CakeBowlScene", "Six bowls to choose from; then sixteen strokes cut the sliced sponge "
              "into pieces that hop into the bowl.", "bg_kitchen_window")
    s.layers["background"][0]["frames"] = "all"
    spots = [(250, 330), (640, 330), (1000, 340), (250, 560), (640, 560), (1000, 570)]
    bowl_hint_walk([x for x, _ in spots[3:]])
    s.advance(30)
    fr = s.label("step1")
    for i, (art, (x, y)) in enumerate(zip(BOWLS, spots)):
        s.add("bowl%d" % i, {"frames": [1, fr], "symbol": art_clip(art), "name": "btn_%d" % (i + 1), "x": x,
                             "y": -150, "scale": 0.9, "tween": "out", "keys": [{"frame": 10 + i * 3, "y": y}]})
    s.add("hint1", {"frames": fr, "symbol": "CakeBowlHintWalk", "y": 628, "mouseEnabled": False})
    s.waits.append(fr)
    s.f = fr + 1
    a, _ = s.advance(30)
    s.sound(a, "pop")
    pieces = variant("tool_bowl_sponge_pieces")
    s.add("piecesbowl", {"frames": [a, "end"], "symbol": pieces, "x": 1000, "y": 900, "tween": "out",
                         "keys": [{"frame": a + 20, "y": 560}]})
    sliced = variant("cake_sponge_sliced")
    s.add("sponge", {"frames": [a, "end"], "symbol": sliced, "x": 420, "y": 520, "scale": 1.4, "alpha": 0,
                     "keys": [{"frame": a + 15, "alpha": 1}]})
    knife_from = s.f
    piece = variant("cake_sponge_piece")
    for n in range(1, 17):
        x = 280 + ((n - 1) % 8) * 40
        fr = s.cut("cut%d" % n, x, 320)
        s.add("hop%d" % n, {"frames": [fr + 1, fr + 12], "symbol": piece, "x": x, "y": 500, "scale": 0.5,
                            "tween": "out", "keys": [{"frame": fr + 6, "x": (x + 1000) / 2, "y": 330},
                                                     {"frame": fr + 12, "x": 1000, "y": 520, "alpha": 0.3}]})
        s.advance(13)
    s.add("knife", {"frames": [knife_from, s.f - 1], "symbol": "CakeKnife", "name": "knif", "x": 1100,
                    "y": 200, "mouseEnabled": False})
    a, _ = s.advance(40)
    s.sparkle(a + 5, 1000, 520, n=5, sound="cheer")
    finish(s)


# --- step 28: assemble --------------------------------------------------------------------
def assemble():
    s = Scene("CakeAssembleScene", "Cream is whipped, the chosen bowl comes out (a tap sets it down), "
              "the sponge pieces and the cream go into it.", "bg_kitchen_stove")
    s.layers["background"][0]["frames"] = "all"
    s.add("mixbowl", {"frames": [1, "end"], "art": "tool_mixing_bowl", "x": 80, "y": 430, "scale": 0.9})
    s.advance(20)
    cream = art_clip("ingredient_cream")
    s.place("step1", 1, cream, (560, 300), (80, 430, 270, 180), arrive=(1, (560, -150)))
    a, _ = s.advance(60)
    s.label("sound1_1", a + 1)
    s.add("whisk", {"frames": [a, a + 50], "art": "tool_whisk", "x": 215, "y": 400, "rotation": -25, "keys": [
        {"frame": a + 12, "x": 260, "rotation": 25}, {"frame": a + 25, "x": 170, "rotation": -25},
        {"frame": a + 37, "x": 260, "rotation": 25}, {"frame": a + 50, "x": 215, "rotation": 0, "alpha": 0}]})
    s.add("foam", {"frames": [a + 5, "end"], "art": "cake_cream_layer", "x": 215, "y": 450, "scale": 0.3,
                   "tween": "out", "keys": [{"frame": a + 45, "scale": 0.8}]})
    s.label("sound1_2", a + 52)
    s.sparkle(a + 50, 215, 440)
    bowl = sym("CakeChosenBowl", {"comment": "The bowl chosen in the step before, one frame per bowl.",
                                 "frames": 6, "actions": {"1": "stop"},
                                 "layers": [{"name": "art", "spans": [{"frames": i + 1, "art": b}
                                                                      for i, b in enumerate(BOWLS)]}]})
    fr = s.tap("step2", 760, 450)
    s.add("tarMC", {"frames": [fr, "end"], "symbol": bowl, "name": "tarMC", "x": 760, "y": 450, "scale": 1.3,
                     "mouseEnabled": False})
    a, _ = s.advance(20)
    s.sparkle(a, 760, 420, n=3, sound="pop")
    pieces = variant("tool_bowl_sponge_pieces")
    s.place("step3", 3, pieces, (1080, 560), (620, 330, 280, 200), arrive=(a + 5, (1400, 560)), item_scale=0.8)
    a, _ = s.advance(50)
    piece = variant("cake_sponge_piece")
    for j, x in enumerate([690, 740, 790, 840]):
        s.add("piece%d" % j, {"frames": [a + j * 6, "end"], "symbol": piece, "x": x, "y": 250, "scale": 0.55,
                              "tween": "in", "keys": [{"frame": a + j * 6 + 12, "y": 400}]})
        s.sound(a + j * 6 + 12, "pop")
    s.place("step4", 4, art_clip("tool_mixing_bowl"), (215, 520), (620, 330, 280, 200), item_scale=0.7,
            arrive=(a + 40, (215, 900)), hint_at=(320, 630))
    a, _ = s.advance(60)
    s.add("top", {"frames": [a, "end"], "art": "cake_cream_layer", "x": 760, "y": 300, "scaleX": 0.3,
                  "tween": "out", "keys": [{"frame": a + 25, "y": 390, "scaleX": 1.0}]})
    s.sound(a, "spread")
    s.sparkle(a + 25, 760, 380, n=5, sound="cheer")
    finish(s, 150, (760, 420), chef={"finale": "ChefYum"})


# --- step 29: into the freezer ------------------------------------------------------------
def freezer():
    s = Scene("CakeFreezerScene", "The cake goes into the freezer, freezes in a flurry of snow, and "
              "comes out frozen onto its plate.", "bg_kitchen_freezer_corner")
    s.layers["background"][0]["frames"] = "all"
    pieces = variant("tool_bowl_sponge_pieces")
    s.add("freezer", None)
    s.add("plate", None)  # behind what is carried and the hands
    s.advance(20)
    fr = s.place("step1", 1, pieces, (300, 520), (700, 130, 400, 480), arrive=(1, (-200, 520)))
    # the plate slides in once the bowl is in the freezer, so that the bowl waits on the floor alone
    s.add("plate", {"frames": [fr + 20, "end"], "art": "deco_plate_3_pink", "x": -260, "y": 620, "tween": "out",
                    "keys": [{"frame": fr + 45, "x": 350}]})
    s.sound(fr + 45, "Tan")
    s.add("freezer", {"frames": [1, fr + 10], "art": "tool_freezer_open", "x": 680, "y": 100})
    s.add("inside", {"frames": [fr + 1, fr + 10], "symbol": pieces, "x": 900, "y": 330, "scale": 0.8})
    a, _ = s.advance(180)
    s.add("freezer", {"frames": [fr + 11, a + 179], "art": "tool_freezer", "x": 680, "y": 100})
    s.add("frost", {"frames": [a + 20, a + 179], "art": "tool_freezer_frost", "x": 754, "y": 180, "alpha": 0,
                    "keys": [{"frame": a + 110, "alpha": 1}]})
    s.sound(a + 15, "freeze")
    for i in range(12):
        x = 720 + (i * 67) % 360
        s.add("snow%d" % i, {"frames": [a + 15 + i * 10, a + 179], "art": "title_snowflake", "x": x, "y": 80,
                             "scale": 0.5, "tween": "linear",
                             "keys": [{"frame": a + 179, "y": 560, "rotation": 180}]})
    s.advance(0)
    b = a + 180
    s.f = b
    frozen = variant("cake_frozen")
    fr = s.place("step2", 2, frozen, (900, 360), (170, 380, 360, 260), item_scale=0.9, arrive=(b, (900, 360)),
                 hint_at=(900, 470))
    s.add("freezer", {"frames": [b, "end"], "art": "tool_freezer_open", "x": 680, "y": 100})
    a, _ = s.advance(60)
    s.add("done", {"frames": [a, "end"], "symbol": frozen, "x": 350, "y": 540, "scale": 0.7, "tween": "out",
                   "keys": [{"frame": a + 15, "scale": 1.0}]})
    s.sparkle(a + 10, 350, 480, n=5, sound="cheer")
    finish(s, 120, (350, 480), chef={"finale": "ChefYum"})


# Steps 30 and 31 (the decoration and the final picture) are written by
# tools/cake-decoration/generate.py into cake-decoration.json.


def main():
    clear_counter()
    base_choice()
    batter()
    filling()
    cutting()
    cream_fruit()
    bowl_and_slices()
    assemble()
    freezer()
    out = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library", "cake.json")
    with open(out, "w") as f:
        json.dump({"symbols": SYMBOLS}, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    sys.exit(main())
