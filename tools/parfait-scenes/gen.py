#!/usr/bin/env python3
"""Writes assets/library/parfait_finish.json: the parfait scenes from the piped cream to the
tasting (steps 8-20) and the pieces they share. Run it after changing a scene here:

    tools/parfait-scenes/gen.py

Each scene is a list of layers (back to front); helpers below keep the spans short. The shared
state the scenes show again: par0 the base (1-4), par2 the fruit (1-8), par3 the syrup (1-8),
par4 the topping (1-8), par8 the serving glass (1 tall, 2 jar, 3 coupe).
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "assets", "library", "parfait_finish.json")

# How a finished scene hands over: the step end shows the next button on main.
END = "vi_true__stop_true"

FRUITS = ["strawberry", "blueberry", "mango", "kiwi", "banana", "cherry", "peach", "grape"]
SYRUPS = ["strawberry", "chocolate", "caramel", "blueberry", "mango", "mint", "lemon", "raspberry"]
TOPPINGS = ["sprinkles", "chocolate_chips", "nuts", "marshmallows", "cookie_crumbs", "coconut",
            "sugar_pearls", "candy_stars"]
BASES = ["vanilla", "strawberry", "chocolate", "coffee"]
GLASSES = ["tool_glass_tall", "tool_glass_jar", "tool_glass_coupe"]


def span(frames=None, **kw):
    s = {}
    if frames is not None:
        s["frames"] = frames
    s.update(kw)
    return s


def layer(name, *spans):
    return {"name": name, "spans": list(spans)}


def art(name, frames=None, **kw):
    return span(frames, art=name, **kw)


def sym(name, inst=None, frames=None, **kw):
    s = span(frames, symbol=name, **kw)
    if inst is not None:
        s["name"] = inst
    return s


def variant(cls, arts, comment, **extra):
    """A clip showing on frame N the N-th art piece (a stored choice shown again)."""
    d = {"class": cls, "comment": comment, "frames": len(arts),
         "layers": [layer("look", *[art(a, i + 1) for i, a in enumerate(arts)])]}
    d.update(extra)
    return d


def hint(frames, x, y, inst="handsIndex1"):
    return sym("PfHint", inst, frames, x=x, y=y)


def tag(i):
    """A letter for the i-th of several markers of one sound: a number there would be its count."""
    return "abcdefghijklmnopqrstuvwxyz"[i]


def sound(frames, name, inst=None):
    return sym("PfSound", inst or f"sound_{name}", frames)


def end(frame):
    return sym("PfStepEnd", END, frame)


def slide_in(symbol_or_art, frames, x, y, dy=500, last=12, is_art=True, **kw):
    """Rises into place from below the stage over the first frames of its span."""
    first = frames[0] if isinstance(frames, list) else frames
    base = art(symbol_or_art, frames, **kw) if is_art else sym(symbol_or_art, None, frames, **kw)
    base.update({"x": x, "y": y + dy, "tween": "out", "keys": [{"frame": first + last, "y": y}]})
    return base


symbols = {}

# --- shared pieces -------------------------------------------------------------------------------
symbols["PfHint"] = {
    "class": "HandsIndex1",
    "comment": "The pointing hand at a wait: bobs towards the fingertip (its origin).",
    "frames": 20,
    "layers": [layer("hand", art("hand_point", x=0, y=12, tween="inOut",
                                 keys=[{"frame": 10, "y": 0}, {"frame": 20, "y": 12}]))],
}
symbols["PfSound"] = {"class": "SoundStartMC", "comment": "Plays the sound its name gives."}
symbols["PfStepEnd"] = {"class": "StepEndMC", "comment": "Ends the scene by its name."}
symbols["PfSparkles"] = {
    "comment": "A burst of sparkles around its origin, played once.",
    "frames": 24,
    "layers": [
        layer(f"s{i}", art("title_sparkle", x=0, y=0, scale=0.2, alpha=0, tween="out",
                           keys=[{"frame": 6, "alpha": 1, "scale": 0.6},
                                 {"frame": 24, "x": dx, "y": dy, "alpha": 0, "scale": 0.3}]))
        for i, (dx, dy) in enumerate([(-150, -90), (140, -110), (-110, 80), (160, 70), (0, -160),
                                      (-180, -10), (190, -20)])
    ],
}
symbols["PfBase"] = variant("Par0MirrorClip", [f"base_parfait_{i}" for i in range(1, 5)],
                            "The parfait base chosen at the start.")
symbols["PfBaseLayer"] = variant("Par0MirrorClip", [f"layer_base_{i}_{n}" for i, n in
                                                    enumerate(BASES, 1)],
                                 "The chosen base as a layer of the parfait.")
symbols["PfFruit"] = variant("Par2MirrorClip", [f"fruit_{i}_{n}" for i, n in enumerate(FRUITS, 1)],
                             "The chosen fruit, whole.")
symbols["PfFruitLayer"] = variant("Par2MirrorClip", [f"layer_fruit_{i}_{n}" for i, n in
                                                     enumerate(FRUITS, 1)],
                                  "The chosen fruit as a layer.")
symbols["PfSyrupLayer"] = variant("Par3MirrorClip", [f"layer_syrup_{i}_{n}" for i, n in
                                                     enumerate(SYRUPS, 1)],
                                  "The chosen syrup as a layer.")
symbols["PfSyrupBottle"] = variant("Par3MirrorClip", [f"syrup_{i}_{n}" for i, n in
                                                      enumerate(SYRUPS, 1)],
                                   "The chosen syrup's label drop, shown on the bottle.")
symbols["PfTopping"] = variant("Par4MirrorClip", [f"topping_{i}_{n}" for i, n in
                                                  enumerate(TOPPINGS, 1)],
                               "The chosen topping in its bowl.")
symbols["PfToppingLayer"] = variant("Par4MirrorClip", [f"layer_topping_{i}_{n}" for i, n in
                                                       enumerate(TOPPINGS, 1)],
                                    "The chosen topping as a layer.")
# Each glass is drawn so that its floor lies where the parfait's bottom layer sits (that of the
# coupe): the layers and decorations keep one place whichever glass holds them.
GLASS_LIFT = {1: -15 / 1.4, 2: -115 / 1.4, 3: 0}
symbols["PfGlass"] = {
    "class": "Par8MirrorClip",
    "comment": "The serving glass chosen in the serve scene, its floor under the parfait.",
    "frames": 3,
    "layers": [layer("look", *[art(g, i, y=GLASS_LIFT[i]) for i, g in enumerate(GLASSES, 1)])],
}

# --- steps 8-12: shared beats ----------------------------------------------------------------------
# The chef stands at the left of the counter, clear of everything the child touches (feet at
# CHEF_XY); it walks in at the start, points while the scene waits, cheers at every success and
# tastes at the end.
CHEF_XY = (150, 735)
CHEF_SCALE = 0.7


def chef_layer(beats, x=CHEF_XY[0], y=CHEF_XY[1]):
    """The chef's layer: `beats` are (first, last, pose) runs in frame order, the first one
    walking in from the left edge. A pose ending in '!' plays once and holds."""
    spans = []
    for k, (first, last, pose) in enumerate(beats):
        once = pose.endswith("!")
        s = sym(pose.rstrip("!"), None, [first, last], x=x, y=y, scale=CHEF_SCALE)
        if once:
            s["loop"] = False
        if k == 0:
            s.update({"x": -160, "tween": "out", "keys": [{"frame": min(first + 18, last), "x": x}]})
        spans.append(s)
    return layer("chef", *spans)


def burst(frames, x, y, scale=1.0):
    return sym("PfSparkles", None, frames, x=x, y=y, scale=scale, loop=False)


def pulse(s, first, amount=0.08, length=12):
    """Makes a placement swell and settle back, starting at `first` (a reward's bounce)."""
    sx = s.get("scaleX", s.get("scale", 1))
    sy = s.get("scaleY", s.get("scale", 1))
    s.setdefault("keys", [])
    s["keys"] += [{"frame": first, "scaleX": sx, "scaleY": sy},
                  {"frame": first + length // 2, "scaleX": sx * (1 + amount),
                   "scaleY": sy * (1 + amount)},
                  {"frame": first + length, "scaleX": sx, "scaleY": sy}]
    s["keys"].sort(key=lambda k: k["frame"])
    return s


# the rosettes piped on the parfait: a lower row of four, then two higher
CREAM_ROWS = [[(-54, -112), (-18, -122), (18, -122), (54, -112)], [(-20, -146), (20, -146)]]
CREAM_RING = CREAM_ROWS[0] + CREAM_ROWS[1]
# The parfait as it grows from step 8 to step 12, in the base's own space: each step adds its
# piece on top of the chosen base. PfSoFar<n> shows what steps 8..n put on it: a crown of cream,
# the jam over the dome under it, the syrup running lower, the topping on the crown, the fruit on
# top.
JAM_Y, SYRUP_Y = -88, -56
JAM_W, SYRUP_W = 1.2, 1.35  # their widths; the dome's outline trims them


def dome_mask(name, frames=None, x=0, y=0, scale=1.0):
    """The outline of the parfait's dome (in the base's space): sauces poured over it are masked
    by it, so they follow its curve."""
    return span(frames, name=name, shape={"ellipse": [0, -10, 84, 99], "fill": "#FFFFFF"},
                x=x, y=y, scale=scale)


SO_FAR = [
    (9, [layer("jam dome", dome_mask("jamDome")),
         layer("jam", art("layer_syrup_8_raspberry", x=0, y=JAM_Y, scaleX=JAM_W, scaleY=0.9,
                          mask="jamDome"))]),
    (10, [layer("syrup dome", dome_mask("syrupDome")),
          layer("syrup", sym("PfSyrupLayer", None, None, x=0, y=SYRUP_Y, scaleX=SYRUP_W,
                             mask="syrupDome")),
          # a white gloss along its top: a dark syrup reads on a dark base
          layer("syrup gloss", span(shape={"ellipse": [0, 0, 48, 5], "fill": "#FFFFFF",
                                           "fillAlpha": 0.7}, x=0, y=SYRUP_Y - 5,
                                    scaleX=SYRUP_W))]),
    (8, [layer(f"cream{i}", art("deco_cream_1_white", x=cx, y=cy, scale=0.45))
         for i, (cx, cy) in enumerate(CREAM_RING)]),
    (11, [layer("topping", sym("PfToppingLayer", None, None, x=0, y=-130, scaleX=0.75,
                               scaleY=0.8))]),
    (12, [layer("fruit", sym("PfFruit", None, None, x=0, y=-178, scale=0.6))]),
]
for n in range(8, 13):
    symbols[f"PfSoFar{n}"] = {
        "comment": "The parfait so far: the chosen base and what the cream, jam, syrup, "
                   "sprinkle and fruit scenes put on it, up to this scene.",
        "layers": [layer("base", sym("PfBase", None, None))] +
                  [lay for step, lays in SO_FAR if step <= n for lay in lays],
    }

# --- step 8: pipe the cream ----------------------------------------------------------------------
# The sponge cake rises onto the counter and the chef comes in. Three cream arches, each inside
# the last, wait on their own frames: the piping bag follows the finger along the dotted arch
# from either end, then the rope of rosettes runs along it. The cake moves aside, the parfait
# rises in and its top is piped too; the chef tastes.
CAKE = (328, 300, 1.3)  # the cake surface: top-left corner and scale
ARCH_BASE = CAKE[1] + 180 * CAKE[2]  # where the arches stand on the cake's top
ARCHES = [1.0, 0.72, 0.46]


def arch_point(t):
    """The arch of the dotted curve and the cream trail (their own space, 400 x 200)."""
    return ((1 - t) ** 2 * 20 + 2 * t * (1 - t) * 200 + t * t * 380,
            (1 - t) ** 2 * 180 + 2 * t * (1 - t) * -60 + t * t * 180)


def arch_place(f):
    """Position and scale of the f-th size of arch, centred on the cake, standing on its top."""
    s = CAKE[2] * f
    return 640 - 200 * s, ARCH_BASE - 180 * s, s


for r, f in enumerate(ARCHES):
    tx, ty, s = arch_place(f)
    # as many segments as fit without their boxes overlapping (a finger on one is on no other)
    def apart(n):
        pts = [(s * arch_point(i / (n - 1))[0], s * arch_point(i / (n - 1))[1]) for i in range(n)]
        return all(max(abs(a[0] - b[0]), abs(a[1] - b[1])) >= 92
                   for i, a in enumerate(pts) for b in pts[i + 1:])
    n = next(n for n in range(9, 1, -1) if apart(n))
    segs = []
    for i in range(n):
        px, py = arch_point(i / (n - 1))
        segs.append(layer(f"seg{i}", span(area=[-45, -45, 90, 90], name=f"mc_{i}",
                                          x=round(tx + s * px - 640, 1),
                                          y=round(ty + s * py - ARCH_BASE, 1))))
    symbols[f"PfCreamTrace{r}"] = {
        "class": "DoubleCutPlayMC",
        "comment": "A cream arch over the cake, traced from either end.",
        "layers": segs,
    }
def row_segs(row):
    return max(2, len(row) - 1)


for r, row in enumerate(CREAM_ROWS):
    step = 92  # segment boxes side by side, never overlapping
    symbols[f"PfCreamRow{r}"] = {
        "class": "DoubleCutPlayMC",
        "comment": "A line of cream across the parfait's top, traced from either end.",
        "layers": [layer(f"seg{i}", span(area=[-45, -45, 90, 90], name=f"mc_{i}",
                                         x=round(step * (i - (row_segs(row) - 1) / 2), 1),
                                         y=0))
                   for i in range(row_segs(row))],
    }
symbols["PfPipingBag"] = {
    "comment": "The piping bag, its nozzle at the origin.",
    "layers": [layer("bag", art("tool_piping_bag", x=0, y=-120, rotation=-20))],
}
symbols["PfCreamCake"] = {
    "comment": "The sponge cake with its three cream arches.",
    "layers": [layer("cake", art("surface_cream_cake", x=0, y=0))] + [
        layer(f"arch{r}", art("cream_trail", x=(arch_place(f)[0] - CAKE[0]) / CAKE[2],
                              y=(arch_place(f)[1] - CAKE[1]) / CAKE[2], scale=f))
        for r, f in enumerate(ARCHES)],
}

P = {}  # the scene's beats, frame by frame
P["w0"] = 66  # the first arch waits
REWARD8 = 64
for r in range(1, 3):
    P[f"w{r}"] = P[f"w{r - 1}"] + REWARD8 + 1
P["aside"] = P["w2"] + REWARD8 + 1  # the cake moves aside, the parfait rises in
P["row0"] = P["aside"] + 40  # the parfait's lower row waits
P["row1"] = P["row0"] + 36  # its higher row
P["done"] = P["row1"] + 24  # the last rosette has landed
PIPE_END = P["done"] + 160
PARFAIT8 = (640, 560, 1.25)
pipe = [layer("bg", art("bg_kitchen_counter")),
        layer("cake", slide_in("surface_cream_cake", [1, P["aside"] - 1], CAKE[0], CAKE[1],
                               dy=480, last=16, scale=CAKE[2]))]
for r, f in enumerate(ARCHES):
    tx, ty, s = arch_place(f)
    w = P[f"w{r}"]
    pipe.append(layer(f"dots{r}", art("hint_dotted_curved", [w - 8, w], x=tx, y=ty, scale=s,
                                      alpha=0, keys=[{"frame": w - 2, "alpha": 1}])))
    # The trail shows through a mask that sweeps across it after the trace.
    pipe.append(layer(f"mask{r}", span([w + 1, P["aside"] - 1], name=f"trailMask{r}",
                                       shape={"rect": [0, 0, 400, 200], "fill": "#FFFFFF"},
                                       x=tx, y=ty - 30 * s, scaleX=0.01, scaleY=s * 1.3,
                                       keys=[{"frame": w + 16, "scaleX": s}])))
    pipe.append(layer(f"trail{r}", art("cream_trail", [w + 1, P["aside"] - 1], x=tx, y=ty,
                                       scale=s, mask=f"trailMask{r}")))
    pipe.append(layer(f"trace{r}", sym(f"PfCreamTrace{r}", f"cream_trace_{r}", w, x=640,
                                       y=ARCH_BASE)))
    px, py = arch_point(0)
    pipe.append(layer(f"hint{r}", hint(w, tx + s * px, ty + s * py + 10)))
# the finished cake slides aside as one piece
pipe.append(layer("cake done", sym("PfCreamCake", None, [P["aside"], PIPE_END], x=CAKE[0],
                                   y=CAKE[1], scale=CAKE[2], tween="inOut",
                                   keys=[{"frame": P["aside"] + 24, "x": 850, "y": 420,
                                          "scale": 0.62}])))
pipe.append(layer("parfait", sym("PfBase", None, [P["aside"] + 6, P["done"] - 1], x=PARFAIT8[0],
                                 y=PARFAIT8[1] + 520, scale=PARFAIT8[2], tween="out",
                                 keys=[{"frame": P["aside"] + 26, "y": PARFAIT8[1]}]),
                      pulse(sym("PfSoFar8", None, [P["done"], PIPE_END], x=PARFAIT8[0],
                                y=PARFAIT8[1], scale=PARFAIT8[2]), P["done"] + 2)))
# after each row its rosettes pop onto the parfait one after another; from "done" they are part
# of PfSoFar8
k = 0
for r, row in enumerate(CREAM_ROWS):
    w = P[f"row{r}"]
    for i, (cx, cy) in enumerate(row):
        f0 = w + 1 + 5 * i
        pipe.append(layer(f"rosette{k}", art("deco_cream_1_white", [w + 1, P["done"] - 1],
                                             x=PARFAIT8[0] + cx * PARFAIT8[2],
                                             y=PARFAIT8[1] + cy * PARFAIT8[2], scale=0.1,
                                             alpha=0, tween="out",
                                             keys=[{"frame": f0, "scale": 0.1, "alpha": 0},
                                                   {"frame": f0 + 6, "alpha": 1,
                                                    "scale": 0.45 * PARFAIT8[2]}])))
        k += 1
    y = PARFAIT8[1] + (row[0][1] - 12) * PARFAIT8[2]
    half = 46 * (row_segs(row) - 1)
    pipe += [
        layer(f"row{r} dots", art("hint_dotted_straight", w, x=PARFAIT8[0] - half - 25, y=y,
                                  rotation=-90, scaleY=(2 * half + 50) / 400)),
        layer(f"row{r}", sym(f"PfCreamRow{r}", f"cream_trace_{3 + r}", w, x=PARFAIT8[0], y=y)),
        layer(f"row{r} hint", hint(w, PARFAIT8[0] - half, y + 10)),
    ]
waits = [P["w0"], P["w1"], P["w2"], P["row0"], P["row1"]]
pipe += [
    layer("bag", sym("PfPipingBag", "hands", [14, P["done"]], x=930, y=260, alpha=0,
                     keys=[{"frame": 26, "alpha": 1}])),
    chef_layer([(1, 44, "ChefWave"), (45, P["w0"], "ChefPoint")] +
               [b for r in range(3) for b in
                ((P[f"w{r}"] + 1, P[f"w{r}"] + 40, "ChefCheer!" if r < 2 else "ChefWow!"),
                 (P[f"w{r}"] + 41, P[f"w{r + 1}"] if r < 2 else P["row0"], "ChefPoint"))] +
               [(P["row0"] + 1, P["row1"], "ChefPoint"), (P["row1"] + 1, P["done"] + 20, "ChefCheer!"),
                (P["done"] + 21, P["done"] + 80, "ChefYum"), (P["done"] + 81, PIPE_END, "ChefIdle")]),
    layer("sounds", *[sound(w + 1, "pipe", f"sound_pipe_{tag(r)}") for r, w in enumerate(waits)],
          *[sound(P[f"w{r}"] + 17, "pop", f"sound_pop_{tag(r)}") for r in range(3)],
          sound(P["done"], "success"), sound(P["done"] + 50, "cheer")),
    layer("reward", *[burst([P[f"w{r}"] + 16, P[f"w{r}"] + 40], 640, arch_place(f)[1] + 20)
                      for r, f in enumerate(ARCHES)],
          burst([P["row0"] + 20, P["row0"] + 35], PARFAIT8[0], PARFAIT8[1] - 110, 0.8),
          burst([P["done"], P["done"] + 24], PARFAIT8[0], PARFAIT8[1] - 160),
          burst([P["done"] + 50, P["done"] + 74], PARFAIT8[0], PARFAIT8[1] - 100, 1.3)),
    layer("end", end(PIPE_END)),
]
symbols["PipeCreamScene"] = {
    "comment": "Pipe the cream: three arches over the sponge cake, then a line over the "
               "parfait, each traced from either end.",
    "frames": PIPE_END,
    "layers": pipe,
}

# --- step 9: spread the jam ----------------------------------------------------------------------
# The sponge slice lies on the board, the jam jar and the spatula beside it, the chef comes in.
# Three strokes, each a band of the slice (left to right, back, and across again): the spatula
# follows the finger from one end to the other, then the band turns red with jam. The slice goes
# to the side, the parfait rises in and gets a last stroke of jam on its top; the chef tastes.
SLICE = (364, 405, 1.15)  # surface_jam_bare: top-left corner and scale
JAM_BANDS = [(10, 82), (82, 154), (154, 232)]  # the bands of the slice, in its own space
SPATULA_REST = (780, 340)  # where the spatula lies before each stroke
STROKE_OFF = (SPATULA_REST[0] - 530, SPATULA_REST[1] - 47)  # the component's place (see docs)
PARFAIT9 = (640, 560, 1.25)


def slice_point(ax, ay):
    return SLICE[0] + SLICE[2] * ax, SLICE[1] + SLICE[2] * ay


def jam_stroke(name, start, finish, zone):
    """A spread: the spatula `maskMove` goes from `start` to `finish` (stage points), kept inside
    `zone` (a stage rectangle)."""
    ox, oy = STROKE_OFF
    symbols[name] = {
        "class": "ArrowMoveEndMC",
        "comment": "Drag the spatula from one end of the stroke to the other.",
        "layers": [
            layer("zone", sym("PfSpreadZone", "maskZone", None, x=zone[0] - ox, y=zone[1] - oy,
                              scaleX=zone[2] / 520, scaleY=zone[3] / 200)),
            layer("begin", sym("PfSpreadEnd", "aa_begin", None, x=start[0] - ox,
                               y=start[1] - oy)),
            layer("end", sym("PfSpreadEnd", "aa_end", None, x=finish[0] - ox, y=finish[1] - oy)),
            layer("spatula", sym("PfSpatula", "maskMove")),
        ],
    }


symbols["PfSpreadZone"] = {"comment": "Where the spatula may go.",
                           "layers": [layer("area", span(area=[0, 0, 520, 200]))]}
symbols["PfSpreadEnd"] = {"comment": "Either end of a stroke.",
                          "layers": [layer("area", span(area=[-60, -60, 120, 120]))]}
symbols["PfSpatula"] = {
    "comment": "The spatula, its blade tip at the origin, with jam on it.",
    "layers": [layer("tool", art("tool_spatula", x=120, y=-20, rotation=-15)),
               layer("jam", art("ingredient_jam", x=30, y=-10, scale=0.35))],
}
SLICE_ZONE = (SLICE[0], SLICE[1] - 20, 480 * SLICE[2], 240 * SLICE[2] + 20)
for k, (top, bottom) in enumerate(JAM_BANDS):
    y = (top + bottom) / 2
    a, b = slice_point(80, y), slice_point(400, y)
    jam_stroke(f"PfJamStroke{k}", *((a, b) if k % 2 == 0 else (b, a)), SLICE_ZONE)
TOP_Y = PARFAIT9[1] - 100 * PARFAIT9[2]
jam_stroke("PfJamStrokeTop", (PARFAIT9[0] - 92, TOP_Y), (PARFAIT9[0] + 92, TOP_Y),
           (PARFAIT9[0] - 160, TOP_Y - 80, 320, 160))
symbols["PfJamSlice"] = {
    "comment": "The sponge slice with its jam.",
    "layers": [layer("slice", art("surface_jam_spread"))],
}

J = {"w0": 64}
REWARD9 = 52
for k in range(1, 3):
    J[f"w{k}"] = J[f"w{k - 1}"] + REWARD9 + 1
J["aside"] = J["w2"] + REWARD9 + 1  # the slice goes, the parfait rises in
J["top"] = J["aside"] + 36  # the parfait's stroke waits
J["done"] = J["top"] + 14
JAM_END = J["done"] + 140
jam = [layer("bg", art("bg_kitchen_cutting_board")),
       layer("slice", slide_in("surface_jam_bare", [1, J["aside"] - 1], SLICE[0], SLICE[1],
                               dy=420, last=16, scale=SLICE[2])),
       layer("slice done", art("surface_jam_spread", [J["aside"], J["aside"] + 24], x=SLICE[0],
                               y=SLICE[1], scale=SLICE[2], tween="in",
                               keys=[{"frame": J["aside"] + 24, "x": 1400}]))]
for k, (top, bottom) in enumerate(JAM_BANDS):
    w = J[f"w{k}"]
    x0, y0 = slice_point(0, top)
    x1, _ = slice_point(480, top)
    rtl = k % 2 == 1
    # the band's jam shows through a mask that grows from where the stroke began
    jam.append(layer(f"mask{k}", span([w + 1, J["aside"] - 1], name=f"jamMask{k}",
                                      shape={"rect": [-480 if rtl else 0, 0, 480,
                                                      bottom - top], "fill": "#FFFFFF"},
                                      x=x1 if rtl else x0, y=y0, scaleX=0.01,
                                      scaleY=SLICE[2], tween="out",
                                      keys=[{"frame": w + 10, "scaleX": SLICE[2]}])))
    jam.append(layer(f"jam{k}", art("surface_jam_spread", [w + 1, J["aside"] - 1], x=SLICE[0],
                                    y=SLICE[1], scale=SLICE[2], mask=f"jamMask{k}")))
    a, b = slice_point(80, (top + bottom) / 2), slice_point(400, (top + bottom) / 2)
    start, finish = (b, a) if rtl else (a, b)
    jam.append(layer(f"arrow{k}", art("hint_arrow_straight", w, x=640, y=y0 - 6 + 36,
                                      rotation=90 if rtl else -90, scale=0.6, alpha=0.8)))
    jam.append(layer(f"stroke{k}", sym(f"PfJamStroke{k}", f"sound_spread__band_{k}", w,
                                       x=STROKE_OFF[0], y=STROKE_OFF[1])))
    jam.append(layer(f"hint{k}", hint(w, start[0], start[1] + 15)))
jam += [
    layer("jar", slide_in("ingredient_jam", [1, J["aside"] + 24], 1010, 560, dy=400),
          ),
    layer("parfait", sym("PfSoFar8", None, [J["aside"] + 6, J["top"] + 4], x=PARFAIT9[0],
                         y=PARFAIT9[1] + 520, scale=PARFAIT9[2], tween="out",
                         keys=[{"frame": J["aside"] + 26, "y": PARFAIT9[1]}]),
          pulse(sym("PfSoFar9", None, [J["top"] + 5, JAM_END], x=PARFAIT9[0], y=PARFAIT9[1],
                    scale=PARFAIT9[2]), J["done"])),
    # the jam on the parfait spreads out from the middle of the stroke
    layer("top jam dome", dome_mask("topJamDome", [J["top"] + 1, J["top"] + 4], PARFAIT9[0],
                                    PARFAIT9[1], PARFAIT9[2])),
    layer("top jam", art("layer_syrup_8_raspberry", [J["top"] + 1, J["top"] + 4],
                         x=PARFAIT9[0], y=PARFAIT9[1] + JAM_Y * PARFAIT9[2],
                         scaleX=0.2 * PARFAIT9[2], scaleY=0.9 * PARFAIT9[2], mask="topJamDome",
                         keys=[{"frame": J["top"] + 4, "scaleX": JAM_W * PARFAIT9[2]}])),
    layer("top arrow", art("hint_arrow_straight", J["top"], x=PARFAIT9[0], y=TOP_Y - 110,
                           rotation=-90, scale=0.5, alpha=0.8)),
    layer("top stroke", sym("PfJamStrokeTop", "sound_spread__top_1", J["top"],
                            x=STROKE_OFF[0], y=STROKE_OFF[1])),
    layer("top hint", hint(J["top"], PARFAIT9[0] - 92, TOP_Y + 15)),
    chef_layer([(1, 44, "ChefWave"), (45, J["w0"], "ChefPoint")] +
               [b for k in range(3) for b in
                ((J[f"w{k}"] + 1, J[f"w{k}"] + 40, "ChefCheer!" if k < 2 else "ChefWow!"),
                 (J[f"w{k}"] + 41, J[f"w{k + 1}"] if k < 2 else J["top"], "ChefPoint"))] +
               [(J["top"] + 1, J["done"] + 30, "ChefCheer!"),
                (J["done"] + 31, J["done"] + 90, "ChefYum"), (J["done"] + 91, JAM_END, "ChefIdle")]),
    layer("sounds", *[sound(J[f"w{k}"] + 1, "spread", f"sound_spread_{tag(k)}") for k in range(3)],
          *[sound(J[f"w{k}"] + 11, "pop", f"sound_pop_{tag(k)}") for k in range(3)],
          sound(J["top"] + 1, "spread", "sound_spread_top"), sound(J["done"], "success"),
          sound(J["done"] + 60, "cheer")),
    layer("reward", *[burst([J[f"w{k}"] + 10, J[f"w{k}"] + 34], 640,
                            slice_point(0, sum(JAM_BANDS[k]) / 2)[1])
                      for k in range(3)],
          burst([J["done"], J["done"] + 24], PARFAIT9[0], PARFAIT9[1] - 150),
          burst([J["done"] + 60, J["done"] + 84], PARFAIT9[0], PARFAIT9[1] - 100, 1.3)),
    layer("end", end(JAM_END)),
]
symbols["SpreadJamScene"] = {
    "comment": "Spread the jam: three strokes across the sponge slice, one over the parfait.",
    "frames": JAM_END,
    "layers": jam,
}

# --- step 10: pour the syrup ---------------------------------------------------------------------
# The parfait so far stands on the shelf counter; the chef comes in, the squeeze bottle of the
# chosen syrup drops in and wiggles. Three pours, left, right and over the middle: each downward
# stroke over the bottle plays the pour's own timeline (the bottle tips, the stream in the
# syrup's colour runs, the syrup spreads over the dome); the bottle rights itself and moves on.
# Then the parfait swells with its syrup, the chef tastes.
PARFAIT10 = (640, 590, 1.2)
POUR_Y = PARFAIT10[1] + SYRUP_Y * PARFAIT10[2]  # where the syrup lands
POURS = [(585, 170), (695, -170), (640, 180)]  # each pour: the nozzle's x, the bottle's tilt
BOTTLE_Y = 205  # the bottle's centre, upright and tipped alike
POUR_LEN = 60
SYRUP_STAGES = [0.05, 0.4, 0.7, SYRUP_W]  # the syrup's width on the dome after each pour
symbols["PfSyrupStream"] = variant("Par3MirrorClip", [f"syrup_stream_{i}_{n}" for i, n in
                                                      enumerate(SYRUPS, 1)],
                                   "The stream of the chosen syrup, from the nozzle down.")
symbols["PfPourStroke"] = {"comment": "The stroke area over the bottle, from its top-left.",
                           "layers": [layer("area", span(area=[0, 0, 200, 330]))]}
symbols["PfBottle"] = variant("Par3MirrorClip", [f"tool_syrup_bottle_{i}_{n}" for i, n in
                                                 enumerate(SYRUPS, 1)],
                              "The squeeze bottle of the chosen syrup.")


def nozzle_offset(tilt):
    """Where the nozzle of a bottle turned by `tilt` degrees lies from its centre."""
    a = math.radians(tilt)
    return 125 * math.sin(a), -125 * math.cos(a)


def syrup_gloss(frames, x, scale_x, **kw):
    """A white gloss along the top of the poured syrup, inside its outline: every syrup reads on
    every base, a dark one on a dark parfait too."""
    return span(frames, shape={"ellipse": [0, 0, 48, 5], "fill": "#FFFFFF", "fillAlpha": 0.7},
                x=x, y=POUR_Y - 5 * PARFAIT10[2], scaleX=scale_x, scaleY=PARFAIT10[2], **kw)


for k, (nx, tilt) in enumerate(POURS):
    ox, oy = nozzle_offset(tilt)
    bx = nx - ox  # the bottle's centre, so that the tipped nozzle is over the pour
    stream_len = POUR_Y - (BOTTLE_Y + oy)
    symbols[f"PfSyrupPour{k}"] = {
        "class": "ShowProgressArrowCut",
        "comment": "Stroke down over the bottle: it tips and pours the chosen syrup.",
        "frames": POUR_LEN,
        "layers": [
            layer("dome", dome_mask("pourDome", None, 0, PARFAIT10[1], PARFAIT10[2])),
            layer("pool", sym("PfSyrupLayer", None, [1, POUR_LEN], x=0, y=POUR_Y, mask="pourDome",
                              scaleX=SYRUP_STAGES[k] * PARFAIT10[2], scaleY=PARFAIT10[2],
                              keys=[{"frame": 10, "scaleX": SYRUP_STAGES[k] * PARFAIT10[2]},
                                    {"frame": POUR_LEN,
                                     "scaleX": SYRUP_STAGES[k + 1] * PARFAIT10[2]}])),
            layer("gloss", syrup_gloss([1, POUR_LEN], 0, SYRUP_STAGES[k] * PARFAIT10[2],
                                       keys=[{"frame": 10,
                                              "scaleX": SYRUP_STAGES[k] * PARFAIT10[2]},
                                             {"frame": POUR_LEN,
                                              "scaleX": SYRUP_STAGES[k + 1] * PARFAIT10[2]}])),
            # a pale rim round the stream, so a dark syrup reads against a dark parfait
            layer("stream rim", span([7, POUR_LEN], shape={"rect": [-16, -2, 32, 298],
                                                           "radius": 14, "fill": "#FFF4DC"},
                                     x=nx - 640, y=BOTTLE_Y + oy, scaleX=0.8, scaleY=0.05,
                                     keys=[{"frame": 14, "scaleY": stream_len / 300}])),
            layer("stream", sym("PfSyrupStream", None, [7, POUR_LEN], x=nx - 640,
                                y=BOTTLE_Y + oy, scaleX=0.8, scaleY=0.05,
                                keys=[{"frame": 14, "scaleY": stream_len / 300}])),
            layer("bottle", sym("PfBottle", None, [1, POUR_LEN], x=bx - 640, y=BOTTLE_Y,
                                tween="out", keys=[{"frame": 8, "rotation": tilt}])),
            layer("stroke", sym("PfPourStroke", "mc", None, x=bx - 640 - 100,
                                y=BOTTLE_Y - 165)),
        ],
    }

Y = {"w0": 62}
REWARD10 = 56
for k in range(1, 3):
    Y[f"w{k}"] = Y[f"w{k - 1}"] + REWARD10 + 1
Y["done"] = Y["w2"] + 30  # the bottle is back upright and leaves, the parfait swells
POUR_END = Y["done"] + 150
pour = [layer("bg", art("bg_kitchen_shelves")),
        layer("parfait", slide_in("PfSoFar9", [1, Y["done"] - 1], PARFAIT10[0], PARFAIT10[1],
                                  dy=500, last=16, is_art=False, scale=PARFAIT10[2]),
              pulse(sym("PfSoFar10", None, [Y["done"], POUR_END], x=PARFAIT10[0],
                        y=PARFAIT10[1], scale=PARFAIT10[2]), Y["done"] + 2))]
# between the pours the syrup poured so far stays on the dome; the mask spans only the frames
# of the syrup it masks (on a pour's own frame a mask with nothing to mask would show as white)
SYRUP_SPANS = [[Y[f"w{k}"] + 1, (Y[f"w{k + 1}"] - 1) if k < 2 else Y["done"] - 1]
               for k in range(3)]
pour.append(layer("syrup dome", *[dome_mask("syrupDome", f, PARFAIT10[0], PARFAIT10[1],
                                            PARFAIT10[2]) for f in SYRUP_SPANS]))
pour.append(layer("syrup", *[sym("PfSyrupLayer", None, f, x=640, y=POUR_Y,
                                 scaleX=SYRUP_STAGES[k + 1] * PARFAIT10[2],
                                 scaleY=PARFAIT10[2], mask="syrupDome")
                             for k, f in enumerate(SYRUP_SPANS)]))
pour.append(layer("syrup gloss", *[syrup_gloss(f, 640, SYRUP_STAGES[k + 1] * PARFAIT10[2])
                                   for k, f in enumerate(SYRUP_SPANS)]))
# the bottle: drops in, wiggles; waits on each pour's frame inside the pour; after a pour it
# turns back upright and glides to the next one (after the last, up and away)
bottle = []
first_x = POURS[0][0] - nozzle_offset(POURS[0][1])[0]
bottle.append(sym("PfBottle", None, [1, Y["w0"] - 1], x=first_x, y=-200, tween="out",
                  keys=[{"frame": 24, "y": BOTTLE_Y, "tween": "inOut"},
                        {"frame": 32, "rotation": 12}, {"frame": 38, "rotation": -12},
                        {"frame": 44, "rotation": 0}]))
for k, (nx, tilt) in enumerate(POURS):
    bx = nx - nozzle_offset(tilt)[0]
    w = Y[f"w{k}"]
    last = (Y[f"w{k + 1}"] - 1) if k < 2 else Y["done"] + 20
    if k < 2:
        nbx = POURS[k + 1][0] - nozzle_offset(POURS[k + 1][1])[0]
        keys = [{"frame": w + 12, "rotation": 0, "tween": "inOut"}, {"frame": w + 30, "x": nbx}]
    else:
        keys = [{"frame": w + 12, "rotation": 0, "tween": "in"},
                {"frame": last, "x": 1000, "y": -220}]
    bottle.append(sym("PfBottle", None, [w + 1, last], x=bx, y=BOTTLE_Y, rotation=tilt,
                      tween="out", keys=keys))
pour.append(layer("bottle", *bottle))
for k, (nx, tilt) in enumerate(POURS):
    w = Y[f"w{k}"]
    bx = nx - nozzle_offset(tilt)[0]
    pour += [
        layer(f"pour{k}", sym(f"PfSyrupPour{k}", f"dir_0__skip_true__down_true__sound_pour__n_{k}",
                              w, x=640, y=0)),
        layer(f"arrow{k}", art("hint_arrow_straight", w, x=bx + (130 if k != 1 else -130),
                               y=140, scale=0.6, alpha=0.8)),
        # the hand beside the bottle (the arrow on its other side), so its label shows
        layer(f"hint{k}", hint(w, bx + (-88 if k != 1 else 88), 120)),
    ]
pour += [
    chef_layer([(1, 44, "ChefWave"), (45, Y["w0"], "ChefPoint"),
                (Y["w0"] + 1, Y["w0"] + 36, "ChefWow!"), (Y["w0"] + 37, Y["w1"], "ChefPoint"),
                (Y["w1"] + 1, Y["w1"] + 36, "ChefCheer!"), (Y["w1"] + 37, Y["w2"], "ChefPoint"),
                (Y["w2"] + 1, Y["done"] + 10, "ChefIdle"),
                (Y["done"] + 11, Y["done"] + 50, "ChefCheer!"),
                (Y["done"] + 51, Y["done"] + 110, "ChefYum"),
                (Y["done"] + 111, POUR_END, "ChefIdle")]),
    layer("sounds", *[sound(Y[f"w{k}"] + 2, "pop", f"sound_pop_{tag(k)}") for k in range(3)],
          sound(Y["done"], "success"), sound(Y["done"] + 50, "cheer")),
    layer("reward", *[burst([Y[f"w{k}"] + 1, Y[f"w{k}"] + 25], POURS[k][0], POUR_Y - 20, 0.8)
                      for k in range(3)],
          burst([Y["done"], Y["done"] + 24], PARFAIT10[0], PARFAIT10[1] - 170),
          burst([Y["done"] + 50, Y["done"] + 74], PARFAIT10[0], PARFAIT10[1] - 110, 1.3)),
    layer("end", end(POUR_END)),
]
symbols["PourSyrupScene"] = {
    "comment": "Pour the syrup: three downward strokes over the bottle pour it over the parfait.",
    "frames": POUR_END,
    "layers": pour,
}

# --- step 11: sprinkle ---------------------------------------------------------------------------
# The parfait so far stands on the stove's counter; the chef comes in and the shaker of the chosen
# topping drops in over it. Three rounds — left, right, middle — of five taps on the shaker: each
# tap shakes it once and a shower of sprinkles falls onto the cream; the topping heaps up. After
# each round the shaker moves over; then the parfait swells with its topping, the chef tastes.
PARFAIT11 = (640, 590, 1.2)
TOP_AT = PARFAIT11[1] - 130 * PARFAIT11[2]  # where the topping lands, on the cream crown
SHAKES = [(590, 160), (690, -160), (640, 180)]  # each round: the holes' x, the shaker's tilt
HOLES_Y = TOP_AT - 215
TAPS = 5


def holes_offset(tilt):
    a = math.radians(tilt)
    return 100 * math.sin(a), -100 * math.cos(a)


def shaker_at(k):
    hx, tilt = SHAKES[k]
    ox, oy = holes_offset(tilt)
    return hx - ox, HOLES_Y - oy, tilt


symbols["PfTapArea"] = {
    "class": "ClickContinePlayerMC",
    "comment": "Tap the shaker: each tap shakes out more of the chosen topping.",
    "layers": [layer("area", span(area=[-130, -130, 260, 260]))],
}
# The shower out of the shaker is of the chosen topping: the rainbow sprinkles' own picture, or
# pieces drawn in the topping's colours (outlined, so that white pieces read on the cream).
SHOWER_PIECES = [(-30, 10), (12, 22), (34, 48), (-14, 62), (22, 90), (-36, 104), (4, 128),
                 (30, 150), (-22, 170), (10, 196), (-6, 224), (36, 214)]
SHOWER_LOOKS = {  # topping: (shape of a piece, its colours)
    "chocolate_chips": ({"circle": [0, 0, 8]}, ["#5B3A29", "#7B4A2D"]),
    "nuts": ({"ellipse": [0, 0, 10, 7]}, ["#C8894A", "#E0B07A"]),
    "marshmallows": ({"rect": [-8, -8, 16, 16], "radius": 5}, ["#FFFFFF", "#FAD0DC"]),
    "cookie_crumbs": ({"rect": [-7, -5, 14, 10], "radius": 3}, ["#B5763A", "#D9A066"]),
    "coconut": ({"rect": [-8, -3, 16, 6], "radius": 3}, ["#FFFFFF", "#FFF4DC"]),
    "sugar_pearls": ({"circle": [0, 0, 7]}, ["#FFFFFF", "#F8E1EC", "#E6F0FA"]),
    "candy_stars": ({"rect": [-7, -7, 14, 14], "radius": 2}, ["#FFE066", "#F47C8A", "#9ED9C3"]),
}
for t, (shape, colours) in SHOWER_LOOKS.items():
    symbols[f"PfShower_{t}"] = {
        "comment": f"A shower of {t.replace('_', ' ')}, from the holes (its origin) down.",
        "layers": [layer(f"piece {i}", span(shape=dict(shape, fill=colours[i % len(colours)],
                                                       stroke="#5B3A29", strokeWidth=2),
                                            x=x, y=y, rotation=(i * 37) % 90))
                   for i, (x, y) in enumerate(SHOWER_PIECES)],
    }
symbols["PfShower"] = {
    "class": "Par4MirrorClip",
    "comment": "The shower of the chosen topping: frame n for topping n.",
    "frames": len(TOPPINGS),
    "layers": [layer("look", *[art("fx_sprinkles_falling", 1) if t == "sprinkles" else
                               sym(f"PfShower_{t}", None, i) for i, t in
                               enumerate(TOPPINGS, 1)])],
}
# The shaker holds the chosen topping too: its own picture holds rainbow sprinkles; for any other
# topping its glass is filled again with that topping's pieces.
INSIDE_PIECES = [(-21, 43), (1, 61), (22, 40), (-24, 73), (16, 75), (-3, 31), (27, 64), (-26, 19),
                 (13, 17), (-8, 8)]
symbols["PfShakerInside"] = {
    "class": "Par4MirrorClip",
    "comment": "What the shaker's glass shows: frame n for topping n (frame 1, the sprinkles, is "
               "the shaker's own picture).",
    "frames": len(TOPPINGS),
    "layers": [layer("look", *[sym(f"PfShakerFill_{t}", None, i)
                               for i, t in enumerate(TOPPINGS, 1) if t in SHOWER_LOOKS])],
}
for t, (shape, colours) in SHOWER_LOOKS.items():
    symbols[f"PfShakerFill_{t}"] = {
        "comment": f"The shaker's glass full of {t.replace('_', ' ')}, over its own sprinkles.",
        "layers": [layer("glass", span(shape={"rect": [-44, -32, 88, 118], "radius": 18,
                                              "fill": "#E6F6FF"}))] +
                  [layer(f"piece {i}", span(shape=dict(shape, fill=colours[i % len(colours)],
                                                       stroke="#5B3A29", strokeWidth=2),
                                            x=x, y=y, rotation=(i * 37) % 90))
                   for i, (x, y) in enumerate(INSIDE_PIECES)] +
                  [layer("shine", span(shape={"ellipse": [-28, -6, 6, 20], "fill": "#FFFFFF",
                                              "fillAlpha": 0.45}))],
    }
symbols["PfShaker"] = {
    "comment": "The shaker of the chosen topping, as tool_shaker is drawn (origin its middle).",
    "layers": [layer("shaker", art("tool_shaker")), layer("inside", sym("PfShakerInside"))],
}
for k in range(3):
    sx, sy, tilt = shaker_at(k)
    ox, oy = holes_offset(tilt)
    symbols[f"PfSprinkleFall{k}"] = {
        "comment": "A shake of the shaker: a shower of sprinkles falls from its holes, played "
                   "once.",
        "frames": 18,
        "layers": [
            layer("shower", sym("PfShower", None, [2, 18], x=ox, y=oy, scale=0.85,
                                alpha=1, tween="in",
                                keys=[{"frame": 12, "y": oy + 40, "alpha": 1},
                                      {"frame": 18, "y": oy + 70, "alpha": 0}])),
            layer("shaker", sym("PfShaker", None, None, x=0, y=0, rotation=tilt, tween="inOut",
                                keys=[{"frame": 4, "rotation": tilt - 14, "y": -14},
                                      {"frame": 8, "rotation": tilt + 10, "y": 6},
                                      {"frame": 14, "rotation": tilt, "y": 0}])),
        ],
    }

S = {"w0": 60}
REWARD11 = 58
for k in range(1, 3):
    S[f"w{k}"] = S[f"w{k - 1}"] + TAPS + REWARD11
S["done"] = S["w2"] + TAPS + 44
SPRINKLE_END = S["done"] + 160
sp = [layer("bg", art("bg_kitchen_stove")),
      layer("parfait", slide_in("PfSoFar10", [1, S["done"] - 1], PARFAIT11[0], PARFAIT11[1],
                                dy=500, last=16, is_art=False, scale=PARFAIT11[2]),
            pulse(sym("PfSoFar11", None, [S["done"], SPRINKLE_END], x=PARFAIT11[0],
                      y=PARFAIT11[1], scale=PARFAIT11[2]), S["done"] + 2))]
# the topping heaps up a little with every shake: twelve sizes, the last that of PfSoFar11
heap = []
n = 0
for k in range(3):
    w = S[f"w{k}"]
    for t in range(TAPS):
        n += 1
        f0 = w + 1 + t
        f1 = (w + t + 1) if t < TAPS - 1 else (S[f"w{k + 1}"] if k < 2 else S["done"] - 1)
        size = n / (3 * TAPS)
        heap.append(sym("PfToppingLayer", None, [f0, f1],
                        x=PARFAIT11[0] + (SHAKES[k][0] - 640) * (1 - size) * 0.6,
                        y=TOP_AT + 6 * (1 - size),
                        scaleX=0.75 * PARFAIT11[2] * (0.3 + 0.7 * size),
                        scaleY=0.8 * PARFAIT11[2] * (0.5 + 0.5 * size)))
sp.append(layer("heap", *heap))
# the shaker: drops in and waits over each round's spot; each tap frame shakes it once
shaker = []
sx, sy, tilt = shaker_at(0)
shaker.append(sym("PfShaker", None, [1, S["w0"]], x=sx, y=-260, rotation=0, tween="out",
                  keys=[{"frame": 22, "y": sy - 20, "tween": "inOut"},
                        {"frame": 40, "rotation": tilt, "y": sy}]))
for k in range(3):
    w = S[f"w{k}"]
    sx, sy, tilt = shaker_at(k)
    for t in range(1, TAPS):
        shaker.append(sym(f"PfSprinkleFall{k}", None, w + t, x=sx, y=sy, loop=False))
    shake_end = w + TAPS + 17
    shaker.append(sym(f"PfSprinkleFall{k}", None, [w + TAPS, shake_end], x=sx, y=sy,
                      loop=False))
    if k < 2:
        nx, ny, ntilt = shaker_at(k + 1)
        shaker.append(sym("PfShaker", None, [shake_end + 1, S[f"w{k + 1}"]], x=sx, y=sy,
                          rotation=tilt, tween="inOut",
                          keys=[{"frame": S[f"w{k + 1}"] - 4, "x": nx, "y": ny,
                                 "rotation": ntilt}]))
    else:
        shaker.append(sym("PfShaker", None, [shake_end + 1, shake_end + 24], x=sx, y=sy,
                          rotation=tilt, tween="in",
                          keys=[{"frame": shake_end + 8, "rotation": 0},
                                {"frame": shake_end + 24, "x": 1000, "y": -240}]))
sp.append(layer("shaker", *shaker))
for k in range(3):
    w = S[f"w{k}"]
    sx, sy, _ = shaker_at(k)
    sp += [layer(f"tap{k}", sym("PfTapArea", f"tap_shaker_{k}", [w, w + TAPS - 1], x=sx, y=sy)),
           layer(f"hint{k}", hint([w, w + TAPS - 1], sx + (85 if k != 1 else 60), sy - 10))]
sp += [
    chef_layer([(1, 44, "ChefWave"), (45, S["w0"] + TAPS - 1, "ChefPoint")] +
               [b for k in range(3) for b in
                ((S[f"w{k}"] + TAPS, S[f"w{k}"] + TAPS + 36, "ChefCheer!" if k < 2
                  else "ChefWow!"),
                 (S[f"w{k}"] + TAPS + 37, (S[f"w{k + 1}"] + TAPS - 1) if k < 2 else S["done"],
                  "ChefPoint" if k < 2 else "ChefIdle"))] +
               [(S["done"] + 1, S["done"] + 40, "ChefCheer!"),
                (S["done"] + 41, S["done"] + 100, "ChefYum"),
                (S["done"] + 101, SPRINKLE_END, "ChefIdle")]),
    layer("sounds", *[sound(S[f"w{k}"] + t, "sprinkle", f"sound_sprinkle_{tag(k)}{tag(t)}")
                      for k in range(3) for t in range(1, TAPS + 1)],
          *[sound(S[f"w{k}"] + TAPS + 12, "pop", f"sound_pop_{tag(k)}") for k in range(3)],
          sound(S["done"], "success"), sound(S["done"] + 50, "cheer")),
    layer("reward", *[burst([S[f"w{k}"] + TAPS + 12, S[f"w{k}"] + TAPS + 36], SHAKES[k][0],
                            TOP_AT, 0.8) for k in range(3)],
          burst([S["done"], S["done"] + 24], PARFAIT11[0], PARFAIT11[1] - 180),
          burst([S["done"] + 50, S["done"] + 74], PARFAIT11[0], PARFAIT11[1] - 110, 1.3)),
    layer("end", end(SPRINKLE_END)),
]
symbols["SprinkleScene"] = {
    "comment": "Sprinkle: three rounds of five taps on the shaker; the topping heaps up on the "
               "parfait.",
    "frames": SPRINKLE_END,
    "layers": sp,
}
# The taps step the scene one frame each over a round's five frames, which hold the tap area,
# so it waits there; the fifth tap plays on.

# --- step 12: fruit on the tray ------------------------------------------------------------------
# The tray slides onto the counter, the parfait so far stands beside it, the chef comes in and the
# chosen fruit drops onto the counter, piece by piece. First the four pieces go onto the tray's
# doilies (any piece on any doily); then three of them from the tray onto the parfait's top. The
# tray goes, the finished parfait comes to the middle and grows; the chef tastes.
PARFAIT12 = (1000, 610, 1.0)
TRAY = (215, 470)
DOILIES = [(320, 585), (440, 585), (560, 585), (680, 585)]
FRUIT_ROW = [(330, 430), (450, 420), (570, 420), (690, 430)]
FRUIT_TOP = [(-50, -158), (50, -158), (0, -184)]  # on the parfait, in the base's space
symbols["PfMultiDrop"] = {"class": "MulPickDownMC", "comment": "Any fruit onto any free spot."}
symbols["PfTraySpot"] = {
    "comment": "A doily on the tray: frame 1 free (a ring to aim at), frame 2 with the fruit.",
    "frames": 2,
    "layers": [
        layer("ring", span(1, shape={"circle": [0, 0, 48], "stroke": "#F6A5B8", "strokeWidth": 6,
                                     "fillAlpha": 0})),
        layer("area", span(1, area=[-55, -55, 110, 110])),
        layer("fruit", sym("PfFruit", None, 2, scale=0.8)),
    ],
}
symbols["PfTopSpot"] = {
    "comment": "A place on the parfait's top: frame 1 free (a ring), frame 2 with the fruit.",
    "frames": 2,
    "layers": [
        layer("ring", span(1, shape={"circle": [0, 0, 34], "stroke": "#F6A5B8", "strokeWidth": 5,
                                     "fillAlpha": 0})),
        layer("area", span(1, area=[-45, -45, 90, 90])),
        layer("fruit", sym("PfFruit", None, 2, scale=0.55)),
    ],
}
symbols["PfFruitItem"] = {
    "comment": "A fruit to carry, drawn around its origin; a finger anywhere on its 100 x 100 "
               "takes it.",
    "layers": [layer("grip", span(area=[-50, -50, 100, 100])),
               layer("fruit", sym("PfFruit", None, None, scale=0.9))],
}
# the finished parfait's fruit: three pieces on its top (the same places as PfTopSpot's)
SO_FAR[-1] = (12, [layer(f"fruit{i}", sym("PfFruit", None, None, x=x, y=y, scale=0.55))
                   for i, (x, y) in enumerate(FRUIT_TOP)])
symbols["PfSoFar12"]["layers"] = ([layer("base", sym("PfBase", None, None))] +
                                  [lay for step, lays in SO_FAR for lay in lays])


def on_parfait(x, y):
    return PARFAIT12[0] + x * PARFAIT12[2], PARFAIT12[1] + y * PARFAIT12[2]


T = {"w0": 66}
T["w1"] = T["w0"] + 56  # after the tray's reward, the parfait's round
T["done"] = T["w1"] + 1
T["centre"] = T["done"] + 30  # the parfait has come to the middle
TRAY_END = T["centre"] + 150
tray = [layer("bg", art("bg_kitchen_window")),
        # the tray rises in, and leaves to the left at the end
        layer("tray", art("tool_tray", [1, T["done"] + 24], x=TRAY[0], y=TRAY[1] + 400,
                          tween="out", keys=[{"frame": 14, "y": TRAY[1]},
                                             {"frame": T["done"], "x": TRAY[0], "tween": "in"},
                                             {"frame": T["done"] + 24, "x": -700}]))]
tray.append(layer("parfait", slide_in("PfSoFar11", [1, T["done"] - 1], PARFAIT12[0],
                                      PARFAIT12[1], dy=500, last=18, is_art=False,
                                      scale=PARFAIT12[2]),
                  sym("PfSoFar12", None, [T["done"], TRAY_END], x=PARFAIT12[0], y=PARFAIT12[1],
                      scale=PARFAIT12[2], tween="inOut",
                      keys=[{"frame": T["done"] + 4, "x": PARFAIT12[0]},
                            {"frame": T["centre"], "x": 640, "y": 565, "scale": 1.3},
                            {"frame": T["centre"] + 6, "scaleX": 1.4, "scaleY": 1.4},
                            {"frame": T["centre"] + 12, "scaleX": 1.3, "scaleY": 1.3}])))
w0, w1 = T["w0"], T["w1"]
for i, (x, y) in enumerate(DOILIES):
    # round one: the doilies wait for the fruit; after it the fruit lies on them until round two
    # takes three of them up again (the fourth stays)
    spans = [sym("PfTraySpot", f"tar_{i + 1}", w0, x=x, y=y),
             sym("PfFruit", None, [w0 + 1, w1 - 1 if i < 3 else T["done"] + 24], x=x, y=y,
                 scale=0.8, keys=[{"frame": w0 + 6 + 4 * i, "scaleX": 0.8, "scaleY": 0.8},
                                  {"frame": w0 + 9 + 4 * i, "scaleX": 0.95, "scaleY": 0.95},
                                  {"frame": w0 + 12 + 4 * i, "scaleX": 0.8, "scaleY": 0.8}])]
    if i == 3:
        # the last piece leaves with the tray
        spans[1]["tween"] = "linear"
        spans[1]["keys"] += [{"frame": T["done"], "x": x}, {"frame": T["done"] + 24, "x": x - 915}]
    tray.append(layer(f"doily{i}", *spans))
for i, (x, y) in enumerate(FRUIT_ROW):
    # the fruit drops onto the counter one piece after another, then waits to be carried
    f0 = 14 + 8 * i
    tray.append(layer(f"fruit{i}", sym("PfFruitItem", None, [f0, w0 - 1], x=x, y=-100,
                                       tween="in", keys=[{"frame": f0 + 10, "y": y}]),
                      sym("PfFruitItem", f"good_{i + 1}", w0, x=x, y=y)))
for i, (x, y) in enumerate(FRUIT_TOP):
    tx, ty = on_parfait(x, y)
    tray.append(layer(f"top{i}", sym("PfTopSpot", f"tar_{i + 1}", w1, x=tx, y=ty)))
    tray.append(layer(f"carry{i}", sym("PfFruitItem", f"good_{i + 1}", w1, x=DOILIES[i][0],
                                       y=DOILIES[i][1])))
tray += [
    layer("multi", sym("PfMultiDrop", "multiDrop", w0), sym("PfMultiDrop", "multiDrop_top", w1)),
    # one hand on the piece to take (the free places show their pink rings)
    layer("hint", hint(w0, FRUIT_ROW[0][0], FRUIT_ROW[0][1] + 30),
          hint(w1, DOILIES[0][0], DOILIES[0][1] + 30)),
    chef_layer([(1, 44, "ChefWave"), (45, w0, "ChefPoint"), (w0 + 1, w0 + 40, "ChefCheer!"),
                (w0 + 41, w1, "ChefPoint"), (w1 + 1, T["centre"] + 10, "ChefWow!"),
                (T["centre"] + 11, T["centre"] + 50, "ChefCheer!"),
                (T["centre"] + 51, T["centre"] + 110, "ChefYum"),
                (T["centre"] + 111, TRAY_END, "ChefIdle")]),
    layer("sounds", *[sound(14 + 8 * i + 10, "pop", f"sound_pop_drop{i}") for i in range(4)],
          sound(w0 + 1, "success", "sound_success_tray"), sound(T["done"], "success"),
          sound(T["centre"], "cheer")),
    layer("reward", burst([w0 + 1, w0 + 25], 500, 580),
          burst([T["done"], T["done"] + 24], *on_parfait(0, -170)),
          burst([T["centre"], T["centre"] + 24], 640, 380, 1.3),
          burst([T["centre"] + 50, T["centre"] + 74], 640, 420, 1.5)),
    layer("end", end(TRAY_END)),
]
symbols["FruitTrayScene"] = {
    "comment": "Fruit on the tray: the four pieces onto the doilies, three of them onto the "
               "parfait.",
    "frames": TRAY_END,
    "layers": tray,
}

# --- step 13: match the cups ---------------------------------------------------------------------
def chef_d(mood, frames, x, y=735, scale=0.7, flip=False, walk=False, **kw):
    """The chef in a scene of steps 13-17, feet at x, y; `walk` brings it in from the left."""
    s = sym(f"Chef{mood}", None, frames, x=x, y=y, scaleX=-scale if flip else scale,
            scaleY=scale, **kw)
    if walk:
        first, last = frames
        s.update({"x": -160, "tween": "out", "keys": [{"frame": min(first + 18, last), "x": x}]})
    return s


def chef_layer_d(*spans):
    spans = [s for s in spans if s is not None]
    return layer("chef", *spans) if spans else None


def hop_keys(f, y, dy=-40, n=8):
    """A little hop: up and back down over n frames from frame f."""
    return [{"frame": f, "y": y, "tween": "out"}, {"frame": f + n // 2, "y": y + dy, "tween": "in"},
            {"frame": f + n, "y": y}]


CUPS = [("red", 1, "topping_match_red"), ("blue", 2, "topping_match_blue"),
        ("green", 3, "topping_match_green"), ("yellow", 4, "topping_match_yellow")]
symbols["PfOneToOne"] = {"class": "MulPickOneToOneMC",
                         "comment": "Each topping into the cup of its colour."}
for colour, n, fruit in CUPS:
    C = colour.title()
    symbols[f"PfCup{C}"] = {
        "comment": f"The {colour} cup: 1 empty, 2 the topping drops in, 3 filled.",
        "frames": 3,
        "layers": [
            layer("cup", art(f"tool_cup_{colour}", [1, 1], x=-70, y=-75),
                  art(f"tool_cup_{colour}", [3, 3], x=-70, y=-75)),
            layer("area", span(1, area=[-70, -75, 140, 150])),
            layer("fill", sym("PfCupFill" + C, "innerMC", 2, loop=False),
                  art(fruit, 3, x=0, y=-60, scale=0.7)),
        ],
    }
    symbols["PfCupFill" + C] = {
        "comment": "The topping drops into the cup; the cup gives a little squash; a twinkle.",
        "frames": 20,
        "layers": [
            layer("cup", art(f"tool_cup_{colour}", None, x=-70, y=-75, tween="out",
                             keys=[{"frame": 10, "scaleY": 1, "y": -75},
                                   {"frame": 12, "scaleY": 0.9, "y": -60, "tween": "out"},
                                   {"frame": 17, "scaleY": 1, "y": -75}])),
            layer("fruit", art(fruit, None, x=0, y=-180, scale=0.7, tween="in",
                               keys=[{"frame": 10, "y": -60, "tween": "out"},
                                     {"frame": 12, "y": -52, "tween": "out"},
                                     {"frame": 17, "y": -60}])),
            layer("twinkle", sym("PfSparkles", None, [10, 20], x=0, y=-60, scale=0.45,
                                 loop=False)),
        ],
    }
    symbols[f"PfCupFruit{C}"] = {
        "comment": "A topping to carry to its cup: 1 shown (pressed anywhere in its square), "
                   "2 placed (gone into the cup).",
        "frames": 2,
        "layers": [layer("area", span(1, area=[-55, -55, 110, 110])),
                   layer("fruit", art(fruit, 1, scale=0.8))],
    }
    symbols[f"PfCupStill{C}"] = {"comment": f"The empty {colour} cup, arriving.",
                                 "layers": [layer("cup", art(f"tool_cup_{colour}", x=-70, y=-75))]}
    symbols[f"PfCupFruitStill{C}"] = {"comment": "A topping arriving.",
                                      "layers": [layer("fruit", art(fruit, scale=0.8))]}
    symbols[f"PfCupTwo{C}"] = {
        "comment": f"The {colour} cup for a second helping: 1 one heap, 2 the second drops on, "
                   "3 heaped.",
        "frames": 3,
        "layers": [
            layer("cup", art(f"tool_cup_{colour}", [1, 1], x=-70, y=-75),
                  art(f"tool_cup_{colour}", [3, 3], x=-70, y=-75)),
            layer("heap", art(fruit, [1, 1], x=0, y=-60, scale=0.7),
                  art(fruit, [3, 3], x=-22, y=-62, scale=0.7)),
            layer("heap2", art(fruit, 3, x=24, y=-66, scale=0.7)),
            layer("area", span(1, area=[-70, -75, 140, 150])),
            layer("fill", sym("PfCupTwoFill" + C, "innerMC", 2, loop=False),
                  art(fruit, 3, x=0, y=-98, scale=0.72)),
        ],
    }
    symbols["PfCupTwoFill" + C] = {
        "comment": "The second helping drops onto the heap; the cup squashes; a twinkle.",
        "frames": 20,
        "layers": [
            layer("cup", art(f"tool_cup_{colour}", None, x=-70, y=-75, tween="out",
                             keys=[{"frame": 10, "scaleY": 1, "y": -75},
                                   {"frame": 12, "scaleY": 0.9, "y": -60, "tween": "out"},
                                   {"frame": 17, "scaleY": 1, "y": -75}])),
            layer("heap", art(fruit, None, x=0, y=-60, scale=0.7, tween="out",
                              keys=[{"frame": 10, "x": 0}, {"frame": 14, "x": -22, "y": -62}])),
            layer("heap2", art(fruit, [10, 20], x=0, y=-60, scale=0.7, tween="out",
                               keys=[{"frame": 14, "x": 24, "y": -66}])),
            layer("fruit", art(fruit, None, x=0, y=-200, scale=0.72, tween="in",
                               keys=[{"frame": 10, "y": -98, "tween": "out"},
                                     {"frame": 12, "y": -90, "tween": "out"},
                                     {"frame": 17, "y": -98}])),
            layer("twinkle", sym("PfSparkles", None, [10, 20], x=0, y=-90, scale=0.45,
                                 loop=False)),
        ],
    }

CUP_Y, TOP_Y = 560, 250
cup_x = [330, 540, 750, 960]
fruit_x = [750, 330, 960, 540]
# the second round: the cups dance to new places, the toppings come in another order
cup_x2 = [750, 960, 330, 540]
fruit_x2 = [540, 750, 330, 960]
R1 = 40               # the first round waits
R2 = R1 + 90          # the second round waits
OUT13 = R2 + 55         # the outro: the base comes in, a spoonful of each cup onto it
END13 = OUT13 + 120
BASE13 = (640, 470)
SIDE_X = [865, 1005, 275, 415]   # the cups step aside for the outro, keeping their order


def cup_layer(i, c, n):
    C = c.title()
    x1, x2, xs = cup_x[i], cup_x2[i], SIDE_X[i]
    rise = 1 + 5 * i
    mid = R1 + 52 + 3 * i
    return layer(
        f"cup{i}",
        sym(f"PfCupStill{C}", None, [1, R1 - 1], x=x1, y=900, tween="none",
            keys=[{"frame": rise, "y": 900, "tween": "out"}, {"frame": rise + 10, "y": CUP_Y - 25,
                                                               "tween": "inOut"},
                  {"frame": rise + 15, "y": CUP_Y}]),
        sym(f"PfCup{C}", f"{c}_tar_{n}", R1, x=x1, y=CUP_Y),
        # the reward: the full cups hop one after another, then dance to their new places
        sym(f"PfCup{C}", None, [R1 + 1, R2 - 1], x=x1, y=CUP_Y, startFrame=3, loop=False,
            tween="none",
            keys=hop_keys(R1 + 6 + 6 * i, CUP_Y)[:2] + [
                {"frame": R1 + 14 + 6 * i, "y": CUP_Y, "tween": "none"},
                {"frame": R1 + 45, "x": x1, "y": CUP_Y, "tween": "inOut"},
                {"frame": mid, "x": (x1 + x2) / 2, "y": CUP_Y - 70, "tween": "inOut"},
                {"frame": R1 + 62, "x": x2, "y": CUP_Y}]),
        sym(f"PfCupTwo{C}", f"{c}2_tar_{n}", R2, x=x2, y=CUP_Y),
        sym(f"PfCupTwo{C}", None, [R2 + 1, END13], x=x2, y=CUP_Y, startFrame=3, loop=False,
            tween="none",
            keys=hop_keys(R2 + 6 + 6 * i, CUP_Y)[:2] + [
                {"frame": R2 + 14 + 6 * i, "y": CUP_Y, "tween": "none"},
                {"frame": OUT13, "x": x2, "tween": "inOut"},
                {"frame": OUT13 + 20, "x": xs}]))


def topping_layer(i, c, n):
    C = c.title()
    drop1, drop2 = 10 + 3 * i, R1 + 58 + 4 * i
    return layer(
        f"fruit{i}",
        sym(f"PfCupFruitStill{C}", None, [1, R1 - 1], x=fruit_x[i], y=-160, tween="none",
            keys=[{"frame": drop1, "y": -160, "tween": "in"},
                  {"frame": drop1 + 10, "y": TOP_Y, "tween": "out"},
                  {"frame": drop1 + 13, "y": TOP_Y - 14, "tween": "in"},
                  {"frame": drop1 + 16, "y": TOP_Y}]),
        sym(f"PfCupFruit{C}", f"{c}_sou_{n}", R1, x=fruit_x[i], y=TOP_Y),
        sym(f"PfCupFruitStill{C}", None, [R1 + 50, R2 - 1], x=fruit_x2[i], y=-160,
            tween="none",
            keys=[{"frame": drop2, "y": -160, "tween": "in"},
                  {"frame": drop2 + 10, "y": TOP_Y, "tween": "out"},
                  {"frame": drop2 + 13, "y": TOP_Y - 14, "tween": "in"},
                  {"frame": drop2 + 16, "y": TOP_Y}]),
        sym(f"PfCupFruit{C}", f"{c}2_sou_{n}", R2, x=fruit_x2[i], y=TOP_Y))


def spoonful_layer(i, c, fruit):
    """Outro: a spoonful of the cup's topping hops onto the base."""
    f0 = OUT13 + 30 + 10 * i
    xs, top = SIDE_X[i], BASE13[1] - 120
    tx = BASE13[0] - 45 + 30 * i
    return layer(f"spoonful{i}", art(fruit, [f0, END13], x=xs, y=CUP_Y - 90, scale=0.55,
                                     tween="out",
                                     keys=[{"frame": f0 + 7, "x": (xs + tx) / 2, "y": top - 130,
                                            "tween": "in"},
                                           {"frame": f0 + 14, "x": tx, "y": top + (i % 2) * 8,
                                            "scale": 0.5}]))


for rnd, (fx, cx) in enumerate([(fruit_x, cup_x), (fruit_x2, cup_x2)], 1):
    keys = []
    for i in range(4):
        f = 1 + 40 * i
        keys += [{"frame": f, "x": fx[i], "y": TOP_Y + 20, "alpha": 0, "tween": "out"},
                 {"frame": f + 4, "alpha": 1, "tween": "none"},
                 {"frame": f + 12, "tween": "inOut"},
                 {"frame": f + 28, "x": cx[i], "y": CUP_Y - 10, "tween": "out"},
                 {"frame": f + 32, "y": CUP_Y - 22, "tween": "in"},
                 {"frame": f + 36, "y": CUP_Y - 10, "alpha": 1},
                 {"frame": f + 39, "alpha": 0}]
    first = keys.pop(0)
    symbols[f"PfHintMatch{rnd}"] = {
        "class": "HandsIndex1",
        "comment": "The pointing hand at the cups: takes each topping in turn down to the cup of "
                   "its colour, its fingertip at the origin.",
        "frames": 160,
        "layers": [layer("hand", art("hand_point", None, x=first["x"], y=first["y"] + 12,
                                     alpha=0, tween="out",
                                     keys=[{**k, "y": k["y"] + 12} if "y" in k else k
                                           for k in keys]))],
    }
L = [layer("bg", art("bg_kitchen_freezer_corner")),
     # the wall shelf the toppings land on
     layer("shelf", span(shape={"rect": [215, TOP_Y + 40, 795, 22], "radius": 11,
                                "fill": "#E8C9A0", "stroke": "#5B3A29"})),
     # the outro's base rises between the cups
     layer("base", slide_in("PfBase", [OUT13, END13], BASE13[0], BASE13[1], dy=420, last=18,
                            is_art=False, scale=1.0)),
     *[cup_layer(i, c, n) for i, (c, n, _) in enumerate(CUPS)],
     *[topping_layer(i, c, n) for i, (c, n, _) in enumerate(CUPS)],
     *[spoonful_layer(i, c, f) for i, (c, _, f) in enumerate(CUPS)],
     layer("match", sym("PfOneToOne", "param_cups", R1), sym("PfOneToOne", "param_cups2", R2)),
     # the hand shows the rule: each topping in turn, carried down to the cup of its colour
     layer("hint", sym("PfHintMatch1", "handsIndex1", R1), sym("PfHintMatch2", "handsIndex1", R2)),
     chef_layer_d(chef_d("Wave", [1, 20], 110, loop=False, walk=True),
                  chef_d("Point", [21, R1], 110),
                  chef_d("Cheer", [R1 + 1, R1 + 40], 110, loop=False),
                  chef_d("Point", [R1 + 41, R2], 110),
                  chef_d("Cheer", [R2 + 1, OUT13 + 20], 110, loop=False),
                  chef_d("Idle", [OUT13 + 21, OUT13 + 70], 110),
                  chef_d("Yum", [OUT13 + 71, END13], 110)),
     layer("sounds", sound(R1 + 1, "success", "sound_success_a"),
           sound(R2 + 1, "success", "sound_success_b"),
           *[sound(OUT13 + 44 + 10 * i, "pop", f"sound_pop_{'abcd'[i]}") for i in range(4)],
           sound(OUT13 + 90, "cheer", "sound_cheer_a")),
     layer("reward", sym("PfSparkles", None, [R1 + 1, R1 + 24], x=640, y=470, loop=False),
           sym("PfSparkles", None, [R2 + 1, R2 + 24], x=640, y=470, loop=False),
           sym("PfSparkles", None, [OUT13 + 88, END13 - 1], x=BASE13[0], y=BASE13[1] - 120,
               loop=False)),
     layer("end", end(END13))]
symbols["MatchCupsScene"] = {
    "comment": "Match the cups: twice, carry each topping to the cup of its colour; then a "
               "spoonful of each onto the base.",
    "frames": END13,
    "layers": [lay for lay in L if lay is not None],
}

# --- step 16: paint the cookie -------------------------------------------------------------------
# Pick up the brush, paint the five shapes of the cookie; then the sugar dots round its rim; then
# a second cookie; both go onto the parfait.
SPOTS = [("heart", 70, 60), ("star", 210, 60), ("flower", 140, 140), ("moon", 70, 220),
         ("round", 210, 220)]
DOTS = [(190, 45), (335, 190), (268, 328), (112, 328), (45, 190)]
DOT_COLOURS = ["#F47C8A", "#FFE066", "#9ED9C3", "#6C7BD9", "#FFB347"]
COOKIE = (450, 200)
COOKIE_SIDE = (955, 300, 0.45)     # the first cookie waits there while the second is painted
BOWL16 = (1010, 655)
symbols["PfPaintHit"] = {
    "class": "PaintHitClip",
    "comment": "The shapes to brush over, one frame per serving glass (the same spots).",
    "frames": 3,
    "layers": [layer(f"hit{i}", span(area=[0, 0, 100, 100], name=f"hit_{i}", x=x, y=y))
               for i, (_, x, y) in enumerate(SPOTS)],
}
symbols["PfPaintHitDots"] = {
    "class": "PaintHitClip",
    "comment": "The sugar dots round the rim to brush over (the same on every frame).",
    "frames": 3,
    "layers": [layer(f"hit{i}", span(area=[-45, -45, 90, 90], name=f"hit_{i}", x=x, y=y))
               for i, (x, y) in enumerate(DOTS)],
}
symbols["PfAllHit"] = {"class": "AllHitContinueMC", "comment": "Every spot brushed."}
symbols["PfDrag"] = {"class": "DragMC", "comment": "Starts or stops the named hand following."}


def hint_tour(name, points, stay=14, move=10):
    """A pointing hand that visits each point in turn (its fingertip there) and starts over."""
    keys, f = [], 1
    for k, (x, y) in enumerate(points):
        if k > 0:
            f += move
            keys.append({"frame": f, "x": x, "y": y + 12, "tween": "inOut"})
        keys += [{"frame": f + stay // 2, "y": y, "tween": "inOut"},
                 {"frame": f + stay, "y": y + 12, "tween": "inOut"}]
        f += stay
    x0, y0 = points[0]
    keys.append({"frame": f + move, "x": x0, "y": y0 + 12})
    symbols[name] = {
        "class": "HandsIndex1",
        "comment": "The pointing hand going round the spots to brush, one after another.",
        "frames": f + move,
        "layers": [layer("hand", art("hand_point", None, x=x0, y=y0 + 12, tween="inOut",
                                     keys=keys))],
    }


SHAPE_TIPS = [(x + 50, y + 55) for _, x, y in SPOTS]
DOT_TIPS = [(x, y + 10) for x, y in DOTS]
hint_tour("PfHintShapes", SHAPE_TIPS)
hint_tour("PfHintDots", DOT_TIPS)
symbols["PfBrushTap"] = {
    "class": "ClickPlayMC",
    "comment": "Tap the brush to pick it up.",
    "layers": [layer("area", span(area=[-90, -90, 180, 180]))],
}
symbols["PfBrush"] = {
    "comment": "The brush, its bristles at the origin.",
    "layers": [layer("brush", art("tool_brush", x=60, y=-60))],
}
symbols["PfCookieBright"] = {
    "comment": "A painted cookie: its five shapes in bright icing, from its top-left.",
    "layers": [layer("cookie", art("tool_cookie")),
               *[layer(f"spot{i}", art(f"tool_cookie_spot_{s}", x=x, y=y))
                 for i, (s, x, y) in enumerate(SPOTS)]],
}
symbols["PfCookieDotted"] = {
    "comment": "A painted cookie with its sugar dots, from its top-left.",
    "layers": [layer("cookie", sym("PfCookieBright")),
               *[layer(f"dot{i}", span(shape={"circle": [x, y, 20], "fill": c,
                                               "stroke": "#5B3A29"}))
                 for i, ((x, y), c) in enumerate(zip(DOTS, DOT_COLOURS))]],
}


def pale_spots(frames, first, step=4):
    """The cookie's shapes appearing pale, one after another, from `first`."""
    out = []
    for i, (s, x, y) in enumerate(SPOTS):
        f = first + step * i
        out.append(layer(f"spot{i}", art(f"tool_cookie_spot_{s}", [f, frames[1]], x=x, y=y,
                                         alpha=0, scale=0.6, tween="out",
                                         keys=[{"frame": f + 4, "alpha": 0.35, "scale": 1}])))
    return out


symbols["PaintCookieScene"] = {
    "class": "PaintScene",
    "comment": "Paint the cookie: pick up the brush, brush over every shape; the icing shines; "
               "then the dots and a second cookie.",
    "frames": 52,
    "layers": [lay for lay in [
        layer("bg", art("bg_kitchen_decoration_table")),
        layer("cookie", slide_in("tool_cookie", [1, 51], COOKIE[0], COOKIE[1], dy=560, last=20)),
        *[layer(f"spot{i}", art(f"tool_cookie_spot_{s}", [21 + 4 * i, 51], x=COOKIE[0] + x,
                                y=COOKIE[1] + y, alpha=0, keys=[{"frame": 24 + 4 * i,
                                                                 "alpha": 0.35},
                                                                {"frame": 49, "alpha": 0.35},
                                                                {"frame": 51, "alpha": 1}]))
          for i, (s, x, y) in enumerate(SPOTS)],
        # from 52 on the painted cookie, the dots and the second cookie play in their own clip
        layer("more", sym("PfPaintMore", None, 52, loop=False)),
        layer("hits", sym("PfPaintHit", "paintHit", [1, 52], x=COOKIE[0], y=COOKIE[1],
                          visible=False)),
        layer("bowl", slide_in("tool_bowl_pink", [1, 52], BOWL16[0], BOWL16[1], dy=300,
                               last=16, scale=0.55)),
        # the brush's own clip carries it from frame 52 on (`PfPaintMore`) and puts it down
        layer("brush", sym("PfBrush", "gensui", [1, 51], x=980, y=1000, tween="out",
                           keys=[{"frame": 18, "y": 600, "tween": "none"},
                                 {"frame": 31, "x": 980, "y": 600, "tween": "inOut"},
                                 {"frame": 37, "x": BOWL16[0] - 30, "y": BOWL16[1] - 10,
                                  "rotation": 10, "tween": "inOut"},
                                 {"frame": 41, "y": BOWL16[1] - 40, "tween": "inOut"},
                                 {"frame": 44, "y": BOWL16[1] - 10, "tween": "inOut"},
                                 {"frame": 48, "x": 900, "y": 520, "rotation": 0}])),
        layer("allhit", sym("PfAllHit", "allHit", 49)),
        layer("pick", sym("PfBrushTap", "tap_brush", 30, x=1010, y=560)),
        layer("hint", hint(30, 1010, 600),
              sym("PfHintShapes", "handsIndex1", 49, x=COOKIE[0], y=COOKIE[1])),
        chef_layer_d(chef_d("Wave", [1, 29], 130, loop=False, walk=True),
                     chef_d("Point", [30, 49], 130),
                     chef_d("Cheer", [50, 51], 130, loop=False)),
        layer("sounds", sound(31, "Tan", "sound_Tan_a"), sound(38, "paint", "sound_paint_a"),
              sound(50, "success", "sound_success_a")),
        layer("reward", sym("PfSparkles", None, [50, 52], x=COOKIE[0] + 190,
                            y=COOKIE[1] + 190, loop=False)),
    ] if lay is not None],
}
# the painted cookie's own clip, on the scene's last frame (where the scene stops): the sugar
# dots, a second cookie, and both onto the parfait
DOTS_WAIT = 44
SWAP = (DOTS_WAIT + 30, DOTS_WAIT + 54)      # the first cookie moves aside, the second comes in
COOKIE2_WAIT = SWAP[1] + 22
DOTS2_WAIT = COOKIE2_WAIT + 44               # and the second cookie's dots
PARFAIT16 = (640, 470)
OUTRO16 = DOTS2_WAIT + 36
END16 = OUTRO16 + 140
cx1, cy1, cs1 = COOKIE_SIDE
M = [
    # the parfait in its glass rises in the middle for the cookies
    layer("parfait", sym("PfParfaitServed", None, [OUTRO16, END16], x=PARFAIT16[0],
                         y=PARFAIT16[1] + 500, scale=0.9, tween="out",
                         keys=[{"frame": OUTRO16 + 16, "y": PARFAIT16[1]}])),
    layer("cookie1", sym("PfCookieBright", None, [1, DOTS_WAIT], x=COOKIE[0], y=COOKIE[1]),
          sym("PfCookieDotted", None, [DOTS_WAIT + 1, END16], x=COOKIE[0], y=COOKIE[1],
              tween="none",
              keys=[{"frame": SWAP[0], "tween": "inOut"},
                    {"frame": SWAP[0] + 16, "x": cx1, "y": cy1, "scale": cs1, "tween": "none"},
                    {"frame": OUTRO16 + 20, "tween": "inOut"},
                    {"frame": OUTRO16 + 36, "x": PARFAIT16[0] - 12, "y": PARFAIT16[1] - 215,
                     "scale": 0.35, "rotation": 12}])),
    *[layer(f"dot{i}", *[span([f0, w], shape={"circle": [0, 0, 20], "fill": c, "fillAlpha": 0.45,
                                               "stroke": "#FFFFFF", "strokeWidth": 4},
                              x=COOKIE[0] + x, y=COOKIE[1] + y, alpha=0, scale=0.4, tween="out",
                              keys=[{"frame": f0 + 13 + 5 * i, "alpha": 0},
                                    {"frame": f0 + 18 + 5 * i, "alpha": 1, "scale": 1},
                                    {"frame": w, "alpha": 1}])
                         for f0, w in ((1, DOTS_WAIT), (COOKIE2_WAIT + 1, DOTS2_WAIT))])
      for i, ((x, y), c) in enumerate(zip(DOTS, DOT_COLOURS))],
    layer("hits", sym("PfPaintHitDots", "paintHit", [1, DOTS_WAIT], x=COOKIE[0], y=COOKIE[1],
                      visible=False),
          sym("PfPaintHit", "paintHit", [DOTS_WAIT + 1, COOKIE2_WAIT], x=COOKIE[0], y=COOKIE[1],
              visible=False),
          sym("PfPaintHitDots", "paintHit", [COOKIE2_WAIT + 1, DOTS2_WAIT], x=COOKIE[0],
              y=COOKIE[1], visible=False)),
    layer("allhit", *[sym("PfAllHit", "allHit", w) for w in (DOTS_WAIT, COOKIE2_WAIT,
                                                             DOTS2_WAIT)]),
    # the second cookie slides in where the first was, its shapes pale; painted, it shines
    layer("cookie2", slide_in("tool_cookie", [SWAP[0] + 8, COOKIE2_WAIT], COOKIE[0], COOKIE[1],
                              dy=560, last=16),
          sym("PfCookieBright", None, [COOKIE2_WAIT + 1, DOTS2_WAIT], x=COOKIE[0], y=COOKIE[1]),
          sym("PfCookieDotted", None, [DOTS2_WAIT + 1, END16], x=COOKIE[0], y=COOKIE[1],
              tween="none",
              keys=[{"frame": OUTRO16 + 10, "tween": "inOut"},
                    {"frame": OUTRO16 + 26, "x": PARFAIT16[0] - 122, "y": PARFAIT16[1] - 200,
                     "scale": 0.35, "rotation": -12}])),
    *[layer(f"spot2_{i}", art(f"tool_cookie_spot_{s}", [SWAP[1] + 2 + 3 * i, COOKIE2_WAIT],
                              x=COOKIE[0] + x, y=COOKIE[1] + y, alpha=0,
                              keys=[{"frame": SWAP[1] + 5 + 3 * i, "alpha": 0.35}]))
      for i, (s, x, y) in enumerate(SPOTS)],
    layer("hint", *[sym(n, "handsIndex1", w, x=COOKIE[0], y=COOKIE[1])
                    for n, w in (("PfHintDots", DOTS_WAIT), ("PfHintShapes", COOKIE2_WAIT),
                                 ("PfHintDots", DOTS2_WAIT))]),
    chef_layer_d(chef_d("Cheer", [1, 30], 130, loop=False),
                 chef_d("Point", [31, DOTS_WAIT], 130),
                 chef_d("Wow", [DOTS_WAIT + 1, SWAP[0]], 130, loop=False),
                 chef_d("Point", [SWAP[0] + 1, COOKIE2_WAIT], 130),
                 chef_d("Cheer", [COOKIE2_WAIT + 1, COOKIE2_WAIT + 30], 130, loop=False),
                 chef_d("Point", [COOKIE2_WAIT + 31, DOTS2_WAIT], 130),
                 chef_d("Cheer", [DOTS2_WAIT + 1, OUTRO16 + 30], 130, loop=False),
                 chef_d("Yum", [OUTRO16 + 31, END16], 130)),
    layer("sounds", sound(DOTS_WAIT + 1, "success", "sound_success_a"),
          sound(SWAP[0] + 10, "Tan", "sound_Tan_a"),
          sound(COOKIE2_WAIT + 1, "success", "sound_success_b"),
          sound(DOTS2_WAIT + 1, "success", "sound_success_c"),
          sound(OUTRO16 + 36, "pop", "sound_pop_a"), sound(OUTRO16 + 60, "cheer",
                                                          "sound_cheer_a")),
    layer("reward", sym("PfSparkles", None, [DOTS_WAIT + 1, DOTS_WAIT + 24], x=COOKIE[0] + 190,
                        y=COOKIE[1] + 190, loop=False),
          sym("PfSparkles", None, [COOKIE2_WAIT + 1, COOKIE2_WAIT + 24], x=COOKIE[0] + 190,
              y=COOKIE[1] + 190, loop=False),
          sym("PfSparkles", None, [DOTS2_WAIT + 1, DOTS2_WAIT + 24], x=COOKIE[0] + 190,
              y=COOKIE[1] + 190, loop=False),
          sym("PfSparkles", None, [OUTRO16 + 58, OUTRO16 + 81], x=PARFAIT16[0],
              y=PARFAIT16[1] - 200, loop=False)),
    # the brush stays on the finger through the painting, then is put back in the icing bowl
    layer("brush", sym("PfBrush", "hands", [1, DOTS2_WAIT], x=COOKIE[0] + 190, y=COOKIE[1] + 190),
          sym("PfBrush", None, [DOTS2_WAIT + 1, END16], x=BOWL16[0] - 30, y=BOWL16[1] - 150,
              rotation=10, alpha=0, tween="out",
              keys=[{"frame": DOTS2_WAIT + 4, "alpha": 1},
                    {"frame": DOTS2_WAIT + 12, "y": BOWL16[1] - 10}])),
    layer("drag", sym("PfDrag", "hands_hands__drag_start", 1)),
    layer("end", end(END16)),
]
symbols["PfPaintMore"] = {
    "comment": "After the first cookie: its sugar dots, a second cookie and its dots, both "
               "cookies onto the parfait.",
    "frames": END16,
    "layers": [lay for lay in M if lay is not None],
}

# --- step 17: clear the frost --------------------------------------------------------------------
# The parfait waits in the freezer; frost grows over the window; rub it away; the door opens and
# the frozen parfait comes out.
FREEZER = (420, 84)
symbols["PfFrostCover"] = {
    "class": "EraseMaskClip",
    "comment": "The frost over the freezer window; rubbing clears it.",
    "layers": [layer("frost", sym("PfFrost", "maskee"))],
}
symbols["PfFrost"] = {
    "comment": "The frost, 400 x 400 from its top-left.",
    "layers": [layer("frost", art("tool_freezer_frost", scaleX=400 / 292, scaleY=400 / 242))],
}
symbols["PfRub"] = {
    "class": "ContinuePlayerMC",
    "comment": "Rub the frost: every few moves inside the window steps the scene.",
    "layers": [layer("box", span(area=[-200, -200, 400, 400]))],
}
symbols["PfCloth"] = {
    "comment": "The rubbing glove, its palm at the origin.",
    "layers": [layer("glove", art("hand_open", x=-40, y=-20))],
}
WIN = (FREEZER[0] + 20, FREEZER[1] + 40)           # the frosted window's top-left, 400 x 400
WIN_C = (WIN[0] + 200, WIN[1] + 200)
FROST_IN = (8, 30)                                # the frost creeps over the window
RUB = (32, 79)                                    # each frame of it takes four rubbing moves
CLEAR = RUB[1] + 1
OPEN = CLEAR + 30                                 # the door opens, the parfait comes out
END17 = OPEN + 110
PARFAIT_IN = (WIN_C[0], WIN_C[1] + 10, 0.72)
PARFAIT_OUT = (985, 500, 0.75)                    # in front of the freezer, at its right
# while rubbing, a few frost flakes fly off here and there
FLAKES = [(RUB[0] + 8, -110, -90), (RUB[0] + 16, 120, -40), (RUB[0] + 24, -60, 110),
          (RUB[0] + 32, 100, 120)]
L = [
    layer("bg", art("bg_kitchen_freezer_corner")),
    layer("freezer", art("tool_freezer", [1, OPEN - 1], x=FREEZER[0], y=FREEZER[1] - 10),
          art("tool_freezer_open", [OPEN, END17], x=FREEZER[0], y=FREEZER[1] - 10)),
    layer("inside", span([1, OPEN - 1], shape={"rect": [WIN[0], WIN[1], 400, 400], "radius": 24,
                                               "fill": "#CFEFFF"})),
    # the parfait as served, in the freezer; out it comes when the door opens
    layer("parfait", sym("PfParfaitServed", None, [1, END17], x=PARFAIT_IN[0], y=PARFAIT_IN[1],
                         scale=PARFAIT_IN[2], tween="none",
                         keys=[{"frame": OPEN + 4, "tween": "out"},
                               {"frame": OPEN + 14, "x": (PARFAIT_IN[0] + PARFAIT_OUT[0]) / 2,
                                "y": PARFAIT_OUT[1] - 120, "tween": "in"},
                               {"frame": OPEN + 24, "x": PARFAIT_OUT[0], "y": PARFAIT_OUT[1],
                                "scale": PARFAIT_OUT[2]}])),
    # the cover creeps in already masked, so that its frost is only ever put together with
    # the rubbed mask (shown unmasked first, its pixels would live only in a GPU texture); it is
    # rubbed where the finger goes, and thinner all over the longer it is rubbed
    layer("frost", sym("PfFrostCover", "frost", [FROST_IN[0], RUB[1]], x=WIN[0] + 200,
                       y=WIN[1] + 200, alpha=0, scale=0.3, tween="out",
                       keys=[{"frame": FROST_IN[1], "x": WIN[0], "y": WIN[1], "alpha": 1,
                              "scale": 1, "tween": "none"},
                             {"frame": RUB[0], "tween": "linear"},
                             {"frame": RUB[1], "alpha": 0.55}]),
          sym("PfFrost", None, [CLEAR, CLEAR + 10], x=WIN[0], y=WIN[1], alpha=0.4,
              keys=[{"frame": CLEAR + 10, "alpha": 0}])),
    *[layer(f"snow{i}", sym("PfSparkles", None, [f, f + 23], x=WIN_C[0] + dx, y=WIN_C[1] + dy,
                            scale=0.5, loop=False)) for i, (f, dx, dy) in enumerate(FLAKES)],
    layer("rub", sym("PfRub", "sound_rubFrost", [RUB[0], RUB[1]], x=WIN_C[0], y=WIN_C[1])),
    layer("cloth", sym("PfCloth", "hands", [1, RUB[1]], x=1040, y=900, tween="out",
                       keys=[{"frame": 20, "y": 600}])),
    # the rub hides the hint while the child rubs and shows it again when the rubbing rests
    layer("hint", hint([RUB[0], RUB[1]], WIN_C[0], WIN_C[1])),
    chef_layer_d(chef_d("Wave", [1, FROST_IN[0] + 4], 130, loop=False, walk=True),
                 chef_d("Wow", [FROST_IN[0] + 5, RUB[0] - 1], 130, loop=False),
                 chef_d("Point", [RUB[0], RUB[1]], 130),
                 chef_d("Cheer", [CLEAR, OPEN + 20], 130, loop=False),
                 chef_d("Wow", [OPEN + 21, OPEN + 56], 130, loop=False),
                 chef_d("Yum", [OPEN + 57, END17], 130)),
    layer("sounds", sound(FROST_IN[0], "freeze", "sound_freeze_a"),
          sound(CLEAR, "success", "sound_success_a"), sound(OPEN, "pop", "sound_pop_a"),
          sound(OPEN + 24, "cheer", "sound_cheer_a")),
    layer("reward", sym("PfSparkles", None, [CLEAR, CLEAR + 23], x=WIN_C[0], y=WIN_C[1],
                        loop=False),
          sym("PfSparkles", None, [OPEN + 22, OPEN + 45], x=PARFAIT_OUT[0],
              y=PARFAIT_OUT[1] - 120, scale=1.2, loop=False),
          sym("PfSparkles", None, [OPEN + 70, OPEN + 93], x=PARFAIT_OUT[0],
              y=PARFAIT_OUT[1] - 60, loop=False)),
    layer("end", end(END17)),
]
symbols["ClearFrostScene"] = {
    "comment": "Clear the frost: rub the freezer window until the parfait inside shows; the door "
               "opens and the frozen parfait comes out.",
    "frames": END17,
    "layers": [lay for lay in L if lay is not None],
}

# --- step 20: taste ------------------------------------------------------------------------------
symbols["PfTap"] = {
    "class": "ClickPlayMC",
    "comment": "Tap the parfait to take a bite.",
    "layers": [layer("area", span(area=[-150, -180, 300, 360]))],
}
symbols["PfSpoonBite"] = {
    "comment": "The spoon dips into the parfait and comes back, played once.",
    "frames": 14,
    "layers": [layer("spoon", art("tool_spoon", x=180, y=-160, rotation=-35, tween="inOut",
                                   keys=[{"frame": 7, "x": 20, "y": -40},
                                         {"frame": 14, "x": 180, "y": -160}]))],
}
# Bite k waits on frame T(k); the tap plays the spoon's dip over the frames after it, the top
# piece goes, the chef says "yum", and the next bite waits. The first bite takes the decorations
# of the dress-up.
TASTE_INTRO = 60
BITE_GAP = 60


def bite_frame(k):
    return TASTE_INTRO + BITE_GAP * k


# The pieces, top first, where the decorated parfait of the dress-up has them (its layers as
# `parfait_layers` places them in the glass at scale 1.4).
TASTE_PIECES = [("PfDressTop", 420, 1)] + [
    (n, 420 + dy * 1.4 - 30, sc * 1.4 * 0.9) for n, dy, sc in
    [("PfToppingLayer", -38, 1.2), ("PfSyrupLayer", -14, 1.1), ("PfFruitLayer", 16, 0.95),
     ("PfBaseLayer", 50, 0.75)]]
BITES = len(TASTE_PIECES)
TASTE_DONE = bite_frame(BITES - 1) + 20
TASTE_END = TASTE_DONE + 60
GLASS_NAMES = ["tall", "jar", "coupe"]
for q in (1, 2, 3):
    symbols[f"PfEaten{q}"] = {
        "class": "Par8MirrorClip",
        "comment": f"The chosen glass emptied {q} quarters down, over the layers.",
        "frames": 3,
        "layers": [layer("look", *[art(f"parfait_eaten_{g}_{q}", i, y=GLASS_LIFT[i])
                                   for i, g in enumerate(GLASS_NAMES, 1)])],
    }
CHEF20 = (330, 745)   # the chef's feet, left of the parfait


def chef20(symbol, frames, **kw):
    return sym(symbol, None, frames, x=CHEF20[0], y=CHEF20[1], scale=0.7, **kw)


taste_chef = [sym("ChefWave", None, [1, 32], x=CHEF20[0] - 420, y=CHEF20[1], scaleX=0.7,
                  scaleY=0.7, tween="out", keys=[{"frame": 20, "x": CHEF20[0]}]),
              chef20("ChefPoint", [33, TASTE_INTRO])]
for k in range(BITES):
    b = bite_frame(k)
    last = TASTE_DONE - 1 if k == BITES - 1 else bite_frame(k + 1) - 1
    taste_chef.append(chef20("ChefYum", [b + 1, last], loop=False))
    if k + 1 < BITES:
        taste_chef.append(chef20("ChefPoint" if k % 2 else "ChefIdle", bite_frame(k + 1)))
taste_chef.append(chef20("ChefCheer", [TASTE_DONE, TASTE_END]))
symbols["TasteInner"] = {
    "comment": "Taste: tap for each bite until the parfait is gone; the chef says yum at every "
               "bite and cheers at the end.",
    "frames": TASTE_END,
    "layers": [
        layer("bg", art("bg_kitchen_title")),
        layer("glow", span(shape={"ellipse": [0, 0, 250, 55], "fill": "#FFFFFF",
                                  "fillAlpha": 0.7}, x=640, y=650)),
        layer("glass", sym("PfGlass", None, None, x=640, y=420, scale=1.4)),
        *[layer(f"bite{k}", sym(n, "showMC" if n == "PfDressTop" else None,
                                [1, bite_frame(k) + 7], x=640, y=y, scale=sc,
                                keys=[{"frame": bite_frame(k), "alpha": 1, "scale": sc},
                                      {"frame": bite_frame(k) + 7, "alpha": 0.2,
                                       "scale": sc * 0.8}]))
          for k, (n, y, sc) in enumerate(TASTE_PIECES)],
        layer("show", sym("PfShow", "config_2", 1)),
        # From the topping on, each bite empties the glass a quarter more.
        layer("eaten", *[sym(f"PfEaten{q}", None, [bite_frame(q) + 7, bite_frame(q + 1) + 6],
                             x=640, y=420, scale=1.4) for q in (1, 2)],
              sym("PfEaten3", None, [bite_frame(3) + 7, TASTE_END], x=640, y=420, scale=1.4)),
        layer("chef", *taste_chef),
        layer("spoonIn", art("tool_spoon", [1, TASTE_INTRO], x=1400, y=200, rotation=-35,
                             tween="out", keys=[{"frame": 24, "x": 820}])),
        layer("tap", *[sym("PfTap", "tap_bite", bite_frame(k), x=640, y=420)
                       for k in range(BITES)]),
        layer("spoon", *[sym("PfSpoonBite", None, [bite_frame(k) + 1, bite_frame(k) + 14],
                             x=640, y=TASTE_PIECES[k][1], loop=False) for k in range(BITES)],
              *[art("tool_spoon", [bite_frame(k) + 15, bite_frame(k + 1)],
                    x=820, y=TASTE_PIECES[k][1] - 160, rotation=-35)
                for k in range(BITES - 1)]),
        layer("yum", *[sym("PfHeartsRise", None, [bite_frame(k) + 8, bite_frame(k) + 40],
                           x=CHEF20[0], y=CHEF20[1] - 200, scale=0.5, loop=False)
                       for k in range(BITES)]),
        layer("intro", sym("PfSparkles", None, [1, 24], x=640, y=260, loop=False)),
        layer("hint", *[hint(bite_frame(k), 640, 520) for k in range(BITES)]),
        layer("sounds", sound(4, "Do"),
              *[sound(bite_frame(k) + 6, "eat", f"sound_eat_{tag(k)}") for k in range(BITES)],
              sound(TASTE_DONE, "cheer")),
        layer("reward", sym("PfSparkles", None, [TASTE_DONE, TASTE_END - 1], x=640, y=400,
                            scale=1.4, loop=False)),
        layer("end", end(TASTE_END)),
    ],
}
symbols["TasteScene"] = {
    "class": "Stage3Clip",
    "comment": "Frame 1 for the bases 1-3, frame 2 for the fourth base (the same tasting).",
    "frames": 2,
    "layers": [layer("scene", sym("TasteInner", "stepMC", 1), sym("TasteInner", "stepMC", 2))],
}


# --- the parfait in its glass, shared by the later scenes ---------------------------------------
def parfait_layers(frames, x, y, scale=1.0):
    """The layers of the parfait in the glass, bottom first, around the glass's centre."""
    rows = [("PfBaseLayer", 50, 0.75), ("PfFruitLayer", 16, 0.95), ("PfSyrupLayer", -14, 1.1),
            ("PfToppingLayer", -38, 1.2)]
    return [layer(f"pf{k}", sym(n, None, frames, x=x, y=y + dy * scale - 30 * scale / 1.4,
                                scale=sc * scale * 0.9))
            for k, (n, dy, sc) in enumerate(rows)]


symbols["PfChoiceArea"] = {"class": "AlphaMC", "comment": "A choice to tap, 180 x 180 around its origin.",
                           "layers": [layer("area", span(area=[-90, -90, 180, 180]))]}
symbols["PfChoose"] = {"class": "ChooseParMC", "comment": "Stores the tapped choice's number."}

# --- step 14: build the layers ----------------------------------------------------------------------
# Three times: tap the fruit, the syrup or the topping; it jumps into the glass as the next layer,
# on the chosen base.
CHOICES = [("mc_11", "PfTopping", 340, "par4"), ("mc_12", "PfFruit", 640, "par2"),
           ("mc_13", "PfSyrupBottle", 940, "par3")]
SHELF_Y = 600
GLASS14 = (640, 300)
LAYER_Y = [332, 294, 256]     # the built layers, bottom first
FLY = 54                      # frames of an ingredient's jump into the glass
LAND = 37                     # the frame of the jump on which it lands
for key, piece, x, par in CHOICES:
    symbols[f"PfLayerDrop{key[-2:]}"] = {
        "comment": "The ingredient jumps into the glass (frame 2's animation, played once).",
        "frames": 2,
        "layers": [layer("still", sym(piece, None, 1, scale=0.9)),
                   layer("anim", sym(f"PfLayerFly{key[-2:]}", "innerMC", 2, loop=False))],
    }
    gx, gy = GLASS14[0] - x, -300
    symbols[f"PfLayerFly{key[-2:]}"] = {
        "comment": "A crouch, a jump up and over, and down into the glass; a twinkle and a pop.",
        "frames": FLY,
        "layers": [
            layer("piece", sym(piece, None, [1, LAND + 2], x=0, y=0, scale=0.9, tween="out",
                               keys=[{"frame": 8, "scaleY": 0.75, "scaleX": 1.0, "y": 10,
                                      "tween": "out"},
                                     {"frame": 18, "scale": 1.0, "y": -150, "tween": "inOut"},
                                     {"frame": 30, "x": gx, "y": gy - 240, "scale": 0.8,
                                      "rotation": 20 if x < 640 else -20, "tween": "in"},
                                     {"frame": LAND, "y": gy, "scale": 0.45, "rotation": 0,
                                      "alpha": 0.6},
                                     {"frame": LAND + 2, "alpha": 0}])),
            layer("twinkle", sym("PfSparkles", None, [LAND, FLY], x=gx, y=gy - 40, scale=0.8,
                                 loop=False)),
            layer("sound", sound(LAND, "pop", "sound_pop_a")),
        ],
    }
    # a built layer settles in when its ingredient lands: 7 frames of the scene, then the jump
    symbols[f"PfBuiltIn{key[-2:]}"] = {
        "comment": "A built layer: hidden while its ingredient jumps, then it squashes in.",
        "frames": 7 + LAND + 8,
        "layers": [layer("look", sym({"11": "PfToppingLayer", "12": "PfFruitLayer",
                                      "13": "PfSyrupLayer"}[key[-2:]],
                                     None, [5 + LAND, 7 + LAND + 8], x=0, y=0, scaleX=0.6,
                                     scaleY=1.4, alpha=0.4, tween="out",
                                     keys=[{"frame": 8 + LAND, "scaleX": 1.1, "scaleY": 0.85,
                                            "alpha": 1, "tween": "inOut"},
                                           {"frame": 7 + LAND + 8, "scale": 1}]))],
    }
build = {"frames": 133, "class": "LayerChoiceScene",
         "comment": "Build the layers: three times, tap which ingredient makes the next layer.",
         "labels": {"choose1": 100, "choose2": 108, "choose3": 117, "done": 126}}
# per choice round: the choose frame, the frames its layer clips live on
rounds = [(100, [101, 107]), (108, [109, 116]), (117, [118, 125])]
DONE14 = 126
L = [layer("bg", art("bg_kitchen_counter")),
     layer("glass", sym("PfGlassTall", None, [1, 133], x=GLASS14[0], y=GLASS14[1] + 520,
                        tween="out", keys=[{"frame": 14, "y": GLASS14[1] - 20, "tween": "inOut"},
                                           {"frame": 19, "y": GLASS14[1]}])),
     # the base chosen at the start lies at the bottom of the glass and slides in with it
     layer("base", sym("PfBaseLayer", None, [1, 133], x=GLASS14[0], y=GLASS14[1] + 520 + 72,
                       scale=0.62, tween="out",
                       keys=[{"frame": 14, "y": GLASS14[1] + 52, "tween": "inOut"},
                             {"frame": 19, "y": GLASS14[1] + 72}]))]
# The glass fills a layer per round. Each layer clip starts right after its choice, while the
# key still holds the chosen clip's number (11, 12, 13), so it shows the kind and, inside, the
# ingredient chosen earlier; it settles in as the ingredient lands.
for k, (c, r) in enumerate(rounds):
    L.append(layer(f"fill{k}", sym("PfBuiltLayer", f"par_par{5 + k}", [c + 1, 133], x=640,
                                   y=LAYER_Y[k], scale=0.68)))
# the ingredients chosen earlier arrive one after another: the topping from the left, the fruit
# from above, the syrup from the right; then they bob in turn, inviting a tap
ARRIVE = {"mc_11": (22, -260, SHELF_Y), "mc_12": (36, 340, -200), "mc_13": (50, 1540, SHELF_Y)}
for i, (key, piece, x, par) in enumerate(CHOICES):
    f0, x0, y0 = ARRIVE[key]
    keys = [{"frame": f0, "x": x0, "y": y0, "tween": "out"},
            {"frame": f0 + 12, "x": x, "y": SHELF_Y, "tween": "out"}]
    keys += hop_keys(f0 + 12, SHELF_Y, dy=-30, n=6)[1:]
    for b in (64, 80):
        keys += hop_keys(b + 5 * i, SHELF_Y, dy=-36, n=8)
    L.append(layer(f"show{key}", sym(piece, None, [1, 99], x=x0, y=y0, tween="none",
                                     keys=keys),
                   *[sym(piece, None, [c, c], x=x, y=SHELF_Y) for c, _ in rounds]))
    L.append(layer(f"area{key}", *[sym("PfChoiceArea", key, c, x=x, y=SHELF_Y)
                                   for c, _ in rounds]))
    L.append(layer(f"drop{key}", *[sym(f"PfLayerDrop{key[-2:]}", f"mc_{key}__par_{par}", r,
                                       x=x, y=SHELF_Y) for c, r in rounds]))
L.append(layer("choose", *[sym("PfChoose", f"choose_par{5 + k}__play_true", c)
                           for k, (c, _) in enumerate(rounds)]))
L.append(layer("hint", *[hint(c, 640, 640) for c, _ in rounds]))
L.append(chef_layer_d(chef_d("Wave", [1, 40], 130, loop=False, walk=True),
                      chef_d("Point", [41, 100], 130),
                      chef_d("Wow", [101, 108], 130, loop=False),
                      chef_d("Cheer", [109, 117], 130, loop=False),
                      chef_d("Wow", [118, 125], 130, loop=False)))
L.append(layer("sounds", *[sound(ARRIVE[k][0] + 12, "Tan", f"sound_Tan_{'abc'[i]}")
                           for i, (k, _, _, _) in enumerate(CHOICES)]))
# The last layer's jump leaves the scene stopped on 126: the outro plays there and ends the step.
L.append(layer("outro", sym("PfBuildOutro", None, [DONE14, 133], loop=False)))
build["layers"] = [lay for lay in L if lay is not None]
symbols["BuildLayersScene"] = build
OUTRO14 = 165
symbols["PfBuildOutro"] = {
    "comment": "The built parfait shines: sparkles, the chef cheers and tastes; then the step end.",
    "frames": OUTRO14,
    "layers": [lay for lay in [
        layer("reward", sym("PfSparkles", None, [1, 24], x=GLASS14[0], y=GLASS14[1] + 20,
                            loop=False),
              sym("PfSparkles", None, [40, 63], x=GLASS14[0], y=GLASS14[1] - 40, scale=1.2,
                  loop=False),
              sym("PfSparkles", None, [80, 103], x=GLASS14[0], y=GLASS14[1] + 40, loop=False),
              sym("PfSparkles", None, [125, 148], x=GLASS14[0], y=GLASS14[1] - 20, scale=1.1,
                  loop=False)),
        layer("sounds", sound(1, "success", "sound_success_a"),
              sound(40, "cheer", "sound_cheer_a")),
        chef_layer_d(chef_d("Cheer", [1, 45], 130, loop=False),
                     chef_d("Yum", [46, OUTRO14], 130)),
        layer("end", end(OUTRO14)),
    ] if lay is not None],
}
symbols["PfGlassTall"] = {"comment": "The tall glass the layers are built in.",
                          "layers": [layer("glass", art("tool_glass_tall", scale=1.3))]}
symbols["PfBuiltLayer"] = {
    "class": "NamedParMirrorClip",
    "comment": "A built layer, on the frame of the chosen clip's number: 11 the topping, 12 the "
               "fruit, 13 the syrup (each the one chosen earlier), settling in as it lands.",
    "frames": 13,
    "layers": [layer("look", *[sym(f"PfBuiltIn{n}", None, int(n), loop=False)
                               for n in ("11", "12", "13")])],
}

# --- step 15: serve -----------------------------------------------------------------------------
# Tap the glass; it slides to the middle; then carry the base, the fruit, the syrup and the
# topping into it, one after another: each drops in as a layer.
GLASS_X = [340, 640, 940]
for i, g in enumerate(GLASSES, 1):
    symbols[f"PfGlassChoice{i}"] = {"comment": "A glass to choose.",
                                    "layers": [layer("g", art(g))]}
CHOOSE15 = 18
MOVED15 = CHOOSE15 + 19           # the chosen glass stands in the middle, the shelf is full
GLASS15 = (640, 420)
serve = {"class": "ServeScene", "frames": 139,
         "comment": "Serve: tap the glass; carry the base, fruit, syrup and topping into it.",
         "labels": {"choose": CHOOSE15, "filled": 118}}
# The chosen glass, shown on its own frame of par8, slides from its place to the middle and
# grows to the serving size; the other two slide off the counter.
for g in (1, 2, 3):
    dx = GLASS_X[g - 1] - GLASS15[0]
    symbols[f"PfGlassSlide{g}"] = {
        "comment": "The chosen glass moves to the middle (played once), the others leave.",
        "frames": 18,
        "layers": [
            *[layer(f"other{o}", art(GLASSES[o - 1], None, x=GLASS_X[o - 1] - GLASS15[0],
                                     y=-20, tween="in",
                                     keys=[{"frame": 12, "x": (GLASS_X[o - 1] - GLASS15[0]) * 3,
                                            "alpha": 0}]))
              for o in (1, 2, 3) if o != g],
            layer("chosen", art(GLASSES[g - 1], None, x=dx, y=-20, tween="inOut",
                                keys=[{"frame": 18, "x": 0, "y": GLASS_LIFT[g] * 1.4,
                                       "scale": 1.4}])),
        ],
    }
symbols["PfGlassSlide"] = {
    "class": "Par8MirrorClip",
    "comment": "The chosen glass moving to the middle.",
    "frames": 3,
    "layers": [layer("look", *[sym(f"PfGlassSlide{g}", None, g, loop=False) for g in (1, 2, 3)])],
}
symbols["PfServeTarget"] = {"comment": "The glass as a drop target, around its middle.",
                            "layers": [layer("area", span(area=[-160, -220, 320, 400]))]}
symbols["PfPickDrop"] = {"class": "PickMCContinPlayMC",
                         "comment": "Carry one ingredient into the glass."}
# what is carried, where it waits on the shelf, and the layer it makes (bottom first)
SERVE_ITEMS = [("PfBase", 330, 600, 0.55, "PfBaseLayer", 50, 0.75),
               ("PfFruit", 950, 600, 1.0, "PfFruitLayer", 16, 0.95),
               ("PfSyrupBottle", 330, 330, 1.0, "PfSyrupLayer", -14, 1.1),
               ("PfTopping", 950, 330, 1.0, "PfToppingLayer", -38, 1.2),
               # and the cherry on top, which comes in once the base has gone in
               ("PfCherry", 330, 600, 1.0, "PfCherry", -71, 0.635)]
WAIT15 = [MOVED15 + 1 + 22 * k for k in range(5)]      # each carry waits here
FILLED15 = WAIT15[-1] + 11
symbols["PfCherry"] = {"comment": "A cherry for the top of the parfait, around its middle.",
                       "layers": [layer("cherry", art("deco_fruit_3_cherry"))]}
L = [layer("bg", art("bg_kitchen_decoration_table"))]
for i, x in enumerate(GLASS_X):
    L.append(layer(f"glass{i}", sym(f"PfGlassChoice{i + 1}", None, [1, CHOOSE15], x=x, y=900,
                                    tween="none",
                                    keys=[{"frame": 1 + 2 * i, "y": 900, "tween": "out"},
                                          {"frame": 10 + 2 * i, "y": 380, "tween": "inOut"},
                                          {"frame": 13 + 2 * i, "y": 400}])))
    L.append(layer(f"area{i}", sym("PfChoiceArea", f"mc_{i + 1}", CHOOSE15, x=x, y=400,
                                   scaleY=1.5)))
L.append(layer("slide", sym("PfGlassSlide", None, [CHOOSE15 + 1, MOVED15], x=GLASS15[0],
                            y=GLASS15[1])))
L.append(layer("chosen", sym("PfGlass", None, [MOVED15 + 1, 139], x=GLASS15[0], y=GLASS15[1],
                             scale=1.4)))
for k, (item, x, y, sc, lay, dy, lsc) in enumerate(SERVE_ITEMS):
    # each ingredient is taken anywhere in its square, not only where it is drawn
    half = 85 if item == "PfBase" else 65
    symbols[f"PfServeItem{k + 1}"] = {
        "comment": "An ingredient to carry into the glass, around its middle.",
        "layers": [layer("area", span(area=[-half, -half, 2 * half, 2 * half])),
                   layer("look", sym(item, None, None, scale=sc))],
    }
    item, sc = f"PfServeItem{k + 1}", 1
    n, w = k + 1, WAIT15[k]
    side = -400 if x < 640 else 1680
    # the ingredient slides onto the shelf, hops when its turn comes, waits, and is carried
    come = CHOOSE15 + 2 + 3 * k if k < 4 else WAIT15[0] + 4
    L.append(layer(f"item{k}", sym(item, None, [CHOOSE15 + 1, w - 1], x=side, y=y, scale=sc,
                                   tween="none",
                                   keys=[{"frame": come, "x": side, "tween": "out"},
                                         {"frame": come + 12, "x": x},
                                         *([] if k == 0 else
                                           hop_keys(w - 10, y, dy=-34, n=8))]),
                   sym(item, f"good_{n}", w, x=x, y=y, scale=sc)))
    L.append(layer(f"tar{k}", sym("PfServeTarget", f"tar_{n}", w, x=GLASS15[0], y=GLASS15[1])))
    L.append(layer(f"fix{k}", sym("PfPickDrop", f"fix_{n}__sound_fill", w)))
    # its layer drops into the glass and settles with a little squash
    land = min(w + 10, 133)
    ly = GLASS15[1] + dy * 1.4 - 30
    L.append(layer(f"layer{k}", sym(lay, None, [w + 1, 139], x=GLASS15[0], y=GLASS15[1] - 300,
                                    scale=lsc * 1.26, alpha=0.3, tween="in",
                                    keys=[{"frame": land, "y": ly, "alpha": 1, "tween": "out",
                                           "scaleX": lsc * 1.26 * 1.12,
                                           "scaleY": lsc * 1.26 * 0.85},
                                          {"frame": land + 5, "scale": lsc * 1.26}])))
    L.append(layer(f"twinkle{k}", sym("PfSparkles", None, [land, min(land + 9, 139)],
                                      x=GLASS15[0],
                                      y=ly - 20, scale=0.6, loop=False)))
L.append(layer("hint", hint(CHOOSE15, 640, 480),
               *[hint(w, SERVE_ITEMS[k][1], SERVE_ITEMS[k][2] + 20) for k, w in
                 enumerate(WAIT15)]))
L.append(layer("hint2", *[hint(w, GLASS15[0], GLASS15[1], "handsIndex2") for w in WAIT15]))
# the chosen fruit and syrup as the scene's variant clips, for its frame scripts
L.append(layer("variants", sym("PfFruit", "mc22", [1, 139], x=-200, y=-200)))
L.append(layer("variants2", sym("PfSyrupBottle", "mc33", [1, 139], x=-200, y=-200)))
# and the scripts' other paths (a bowl row, ice cups and the items' inner looks), off the stage
# on the frames their scripts run, so that every script finds its clip
for name, children in [("PfServeHolderTopping", [("PfTopping", "mc_44")]),
                       ("PfServeHolderFruit", [("PfFruit", "mc22")]),
                       ("PfServeHolderSyrup", [("PfSyrupBottle", "innerMC")]),
                       ("PfServeHolderInner", [("PfFruit", "innerMC")]),
                       ("PfServeHolderIce", [("PfServeHolderInner", "innerMC")]),
                       ("PfServeBowls", [("PfTopping", None), ("PfFruit", None),
                                         ("PfSyrupBottle", None)])]:
    symbols[name] = {"comment": "Variant clips the serve scene's frame scripts set.",
                     "layers": [layer(f"v{i}", sym(c, inst)) for i, (c, inst) in
                                enumerate(children)]}
L.append(layer("scripted",
               sym("PfServeHolderTopping", "good_1", [1, CHOOSE15], x=-200, y=-200),
               sym("PfServeHolderFruit", "good_2", [CHOOSE15 + 1, MOVED15], x=-200, y=-200)))
L.append(layer("scripted2",
               sym("PfServeHolderSyrup", "good_3", [CHOOSE15 + 1, MOVED15], x=-200, y=-200)))
L.append(layer("scripted3", sym("PfServeBowls", "outbowl", [1, 139], x=-200, y=-200)))
L.append(layer("scripted4", sym("PfServeHolderIce", "ice_mc_1", [1, 139], x=-200, y=-200)))
L.append(layer("scripted5", sym("PfServeHolderIce", "iceMC_2", [1, 139], x=-200, y=-200)))
L.append(layer("scripted6", sym("PfTopping", "iceMC_1", [1, 139], x=-200, y=-200)))
L.append(layer("choose", sym("PfChoose", "choose_par8__play_true", CHOOSE15)))
L.append(chef_layer_d(chef_d("Wave", [1, CHOOSE15], 120, loop=False, walk=True),
                      chef_d("Wow", [CHOOSE15 + 1, MOVED15], 120, loop=False),
                      *[chef_d("Point" if j % 2 == 0 else "Cheer", [w, WAIT15[j + 1] - 1]
                               if j < len(WAIT15) - 1 else [w, FILLED15 - 1], 120,
                               **({} if j % 2 == 0 else {"loop": False}))
                        for j, w in enumerate(WAIT15)],
                      chef_d("Cheer", [FILLED15, 139], 120, loop=False)))
L.append(layer("sounds", sound(CHOOSE15 + 1, "pop", "sound_pop_a"),
               sound(FILLED15, "cheer", "sound_cheer_a")))
L.append(layer("reward", sym("PfSparkles", None, [FILLED15, 139], x=GLASS15[0], y=300,
                             loop=False)))
# The scene stops on 139; the outro plays there and ends the step.
L.append(layer("outro", sym("PfServeOutro", None, 139, loop=False)))
serve["layers"] = [lay for lay in L if lay is not None]
serve["labels"]["filled"] = FILLED15
symbols["ServeGlassScene"] = serve
symbols["PfParfaitServed"] = {
    "comment": "The parfait as served: the chosen glass and its layers, around the glass's middle "
               "(the serve scene's size at scale 1).",
    "layers": [layer("glass", sym("PfGlass", None, None, scale=1.4)),
               *parfait_layers(None, 0, 0, 1.4),
               layer("cherry", sym("PfCherry", None, None, x=0, y=-71 * 1.4 - 30, scale=0.8))],
}
OUTRO15 = 130
symbols["PfServeOutro"] = {
    "comment": "The served parfait: sparkles, the chef tastes it; then the step end.",
    "frames": OUTRO15,
    "layers": [lay for lay in [
        layer("reward", sym("PfSparkles", None, [1, 24], x=GLASS15[0], y=GLASS15[1] - 60,
                            scale=1.2, loop=False),
              sym("PfSparkles", None, [50, 73], x=GLASS15[0], y=GLASS15[1] - 20, loop=False)),
        layer("sounds", sound(1, "success", "sound_success_a")),
        chef_layer_d(chef_d("Yum", [1, OUTRO15], 120)),
        layer("end", end(OUTRO15)),
    ] if lay is not None],
}

# --- the decorated parfait: its decorations, shared by steps 18, 19 and 20 --------------------------
# Five categories (the dress-up's configuration 2): each category's nine items, by art name.
CATS = [("sprinkles", ["1_rainbow", "2_chocolate", "3_hearts", "4_stars", "5_pearls",
                       "6_confetti", "7_snowflakes", "8_gold_stars", "9_flowers"]),
        ("fruit", ["1_strawberry", "2_strawberry_half", "3_cherry", "4_blueberries",
                   "5_raspberry", "6_kiwi", "7_orange", "8_banana", "9_mint"]),
        ("candy", ["1_lollipop", "2_wrapped_sweet", "3_candy_cane", "4_jelly_beans", "5_gumdrop",
                   "6_chocolate_heart", "7_macaron", "8_star_candy", "9_truffle"]),
        ("topper", ["1_wafer_roll", "2_chocolate_stick", "3_cookie", "4_umbrella", "6_star",
                    "7_heart", "8_wafer", "9_snowflake", "12_snowman"]),
        ("cream", ["1_white", "2_vanilla", "3_strawberry", "4_chocolate", "5_mint", "7_mango",
                   "8_pistachio", "10_caramel", "11_raspberry"])]
MENUS = ["1_sprinkles", "2_fruits", "3_candies", "5_toppers", "4_creams"]
# Where each category's decorations sit on the parfait (around the glass's centre): category,
# instance, x, y, scale, rotation; back to front.
DECO_AT = [(4, "mc_4", -74, -185, 0.85, -8), (5, "mc_5", -52, -114, 0.9, 0),
           (5, "mc_5_1", 52, -114, 0.9, 0), (1, "mc_1", -34, -98, 0.55, -6),
           (1, "mc_1_1", 38, -102, 0.55, 8), (2, "mc_2", 8, -175, 0.9, 0),
           (3, "mc_3", 92, -78, 0.7, 10)]
for c, (cat, items_) in enumerate(CATS, 1):
    for i, n in enumerate(items_, 1):
        symbols[f"PfDecoPop{c}_{i}"] = {
            "comment": "A decoration landing on the parfait: pops to size, played once.",
            "frames": 8,
            "layers": [layer("look", art(f"deco_{cat}_{n}", x=0, y=0, scale=0.3, tween="out",
                                         keys=[{"frame": 5, "scale": 1.15},
                                               {"frame": 8, "scale": 1}]))],
        }
    symbols[f"PfDeco{c}"] = {
        "comment": f"The {cat} on the parfait: frame N is item N, popping on when it is picked.",
        "frames": 9,
        "layers": [layer("look", *[sym(f"PfDecoPop{c}_{i}", None, i, loop=False)
                                   for i in range(1, 10)])],
    }


def dress_preview(name, comment, extra=()):
    symbols[name] = {
        "comment": comment,
        "layers": [
            layer("glass", sym("PfGlass", None, None, x=0, y=0, scale=1.4)),
            *parfait_layers(None, 0, 0, 1.4),
            *[layer(inst, sym(f"PfDeco{c}", inst, None, x=x, y=y, scale=sc, rotation=r))
              for c, inst, x, y, sc, r in DECO_AT],
            *extra,
        ],
    }


symbols["PfDressTop"] = {
    "comment": "The dress-up's decorations alone (the taste's first bite), around the glass's "
               "centre (`mc_1` … `mc_5_1`).",
    "layers": [layer(inst, sym(f"PfDeco{c}", inst, None, x=x, y=y, scale=sc, rotation=r))
               for c, inst, x, y, sc, r in DECO_AT],
}

# --- step 18: decorate the parfait -----------------------------------------------------------------
# The parfait arrives bare and the chef waves and points at the menu; then the dress-up screen
# takes over (it stops the scene on its frame). Every pick pops the decoration onto the parfait
# under a burst of sparkles, and a heart rises over the chef.
DRESS_AT = 100         # the dress-up screen comes up (and the scene stops)
PARFAIT = (760, 430)   # the parfait on the table
CHEF18 = (525, 745)    # the chef's feet, between the menu and the parfait
WOW = 36               # frames of the chef's wow at a pick
for c, (cat, _) in enumerate(CATS, 1):
    _, inst, x, y, _, _ = next(d for d in DECO_AT if d[0] == c)
    hx, hy = CHEF18[0] - PARFAIT[0] - x, CHEF18[1] - 190 - PARFAIT[1] - y
    # The chef's wow covers the standing chef: the piece of the kitchen behind him (art cut to
    # his place, so it costs a small raster), then the chef in that pose; both go when the
    # admiration ends and the standing chef is back.
    cx, cy = CHEF18[0] - PARFAIT[0] - x, CHEF18[1] - PARFAIT[1] - y
    symbols[f"PfAdmire{c}"] = {
        "comment": "A pick admired: sparkles on the decoration, the chef's wow with a heart "
                   "over him, a pop.",
        "frames": WOW + 1,
        "layers": [
            layer("kitchen", art("bg_kitchen_decoration_table_chef", [1, WOW],
                                 x=-PARFAIT[0] - x, y=-PARFAIT[1] - y)),
            layer("wow", sym("ChefWow", None, [1, WOW], x=cx, y=cy, scaleX=-0.62, scaleY=0.62,
                             loop=False)),
            layer("sparkles", sym("PfSparkles", None, [1, 24], x=0, y=0, scale=0.85,
                                  loop=False)),
            layer("heart", sym("PfHeart", None, [1, 30], x=hx, y=hy, scale=0.3, alpha=0,
                               tween="out",
                               keys=[{"frame": 6, "alpha": 1, "scale": 0.8},
                                     {"frame": 30, "y": hy - 90, "alpha": 0}])),
            layer("sound", sound(1, "pop")),
        ],
    }
    symbols[f"PfDecoFx{c}"] = {
        "comment": f"Frame N: the admiration of {cat} item N (each pick starts it anew).",
        "frames": 9,
        "layers": [layer("fx", *[sym(f"PfAdmire{c}", None, i, loop=False)
                                 for i in range(1, 10)])],
    }
# The screen's own preview adds the admirations: clips named after a category's key follow its
# pick.
dress_preview("PfDressPreviewLive", "The parfait being decorated, with the admiration of each "
                                    "pick (`dress1_fx` … `dress5_fx`).",
              [layer(f"fx{c}", sym(f"PfDecoFx{c}", f"dress{c}_fx", None,
                                   x=next(d for d in DECO_AT if d[0] == c)[2],
                                   y=next(d for d in DECO_AT if d[0] == c)[3]))
               for c in range(1, 6)])
symbols["PfDressBare"] = {
    "comment": "The parfait before its decorations: the glass and its layers.",
    "layers": [layer("glass", sym("PfGlass", None, None, x=0, y=0, scale=1.4)),
               *parfait_layers(None, 0, 0, 1.4)],
}
ITEM_X, ITEM_Y = 270, [100, 240, 380]
for c, (cat, items_) in enumerate(CATS, 1):
    for i, n in enumerate(items_, 1):
        symbols[f"PfDecoItem{c}_{i}"] = {
            "comment": "A decoration to tap in the menu: 124 x 124 around its centre.",
            "layers": [layer("pad", span(shape={"circle": [0, 0, 62], "fill": "#FFFFFF",
                                                "stroke": "#F6A5B8", "strokeWidth": 5})),
                       layer("look", art(f"deco_{cat}_{n}", scale=0.8 if cat != "topper"
                                         else 0.6))],
        }
    symbols[f"PfDecoPages{c}"] = {
        "comment": "The pages of a category: three items a page.",
        "frames": 3,
        "layers": [layer(f"row{r}", *[sym(f"PfDecoItem{c}_{3 * p + r + 1}",
                                          f"item_{3 * p + r + 1}", p + 1, x=0, y=ITEM_Y[r])
                                      for p in range(3)])
                   for r in range(3)],
    }
symbols["PfDecoPageStill"] = {
    "comment": "The first page of the first category, still (the menu as it arrives).",
    "layers": [layer(f"row{r}", sym(f"PfDecoItem1_{r + 1}", None, None, x=0, y=ITEM_Y[r]))
               for r in range(3)],
}
MENU_Y = [80, 215, 350, 485, 620]
for c, menu in enumerate(MENUS, 1):
    symbols[f"PfMenu{c}"] = {
        "comment": "A category button.",
        "frames": 1,
        "layers": [layer("b", art(f"deco_menu_{menu}"))],
    }
symbols["PfPageLeft"] = {"comment": "Page back.", "layers": [layer("b", art("ui_btn_page_left",
                                                                           scale=0.7))]}
symbols["PfPageRight"] = {"comment": "Page on.", "layers": [layer("b", art("ui_btn_page_right",
                                                                          scale=0.7))]}
MENU_POP = 26   # the arriving menu's first button pops up; the others follow 8 frames apart


def dress_menu(only_first=False):
    """The decoration menu: five category buttons (the open one glows), the open category's
    pages, the page arrows. `only_first`: the copy that slides in before the screen comes up,
    its first category open, its buttons popping up one by one (the menu itself must not play
    its frames)."""
    cats = [1] if only_first else range(1, 6)
    arrive = MENU_POP + 8 * 5 + 6
    on = (lambda c: [1, arrive]) if only_first else (lambda c: c)

    def button(c):
        if not only_first:
            return sym(f"PfMenu{c}", f"menu_{c}", None, x=80, y=MENU_Y[c - 1], scale=0.9)
        f = MENU_POP + 8 * (c - 1)
        return sym(f"PfMenu{c}", None, [1, arrive], x=80, y=MENU_Y[c - 1], scale=0,
                   tween="out", keys=[{"frame": f, "scale": 0}, {"frame": f + 5, "scale": 1.05},
                                      {"frame": f + 8, "scale": 0.9}])

    return {
        "comment": ("The menu as it arrives: " if only_first else "The decoration menu: ")
        + "five category buttons, the open category's pages, the page arrows.",
        "frames": arrive if only_first else 5,
        "layers": [
            layer("panel", span(shape={"rect": [0, 0, 390, 700], "radius": 30,
                                       "fill": "#FFF4DC", "stroke": "#5B3A29",
                                       "strokeWidth": 4})),
            layer("column", span(shape={"rect": [150, 20, 240, 560], "radius": 24,
                                        "fill": "#FDE3EA"})),
            layer("open", *[span(on(c), shape={"circle": [0, 0, 64], "fill": "#F6A5B8"},
                                 x=80, y=MENU_Y[c - 1],
                                 **({"scale": 0, "tween": "out",
                                     "keys": [{"frame": MENU_POP, "scale": 0},
                                              {"frame": MENU_POP + 5, "scale": 1}]}
                                    if only_first else {})) for c in cats]),
            *[layer(f"menu{c}", button(c)) for c in range(1, 6)],
            layer("pages", *[sym("PfDecoPageStill" if only_first else f"PfDecoPages{c}",
                                 None if only_first else "innerMC", on(c), x=ITEM_X, y=0)
                             for c in cats]),
            layer("left", sym("PfPageLeft", "btn_left", None, x=215, y=565)),
            layer("right", sym("PfPageRight", "btn_right", None, x=325, y=565)),
        ],
    }


symbols["PfDressMenu"] = dress_menu()
symbols["PfDressMenuArrive"] = dress_menu(only_first=True)
symbols["PfDressUp"] = {"class": "DressUpStepConfigMC", "comment": "The dress-up screen."}
symbols["PfDecorateChef"] = {
    "comment": "The chef points at the menu, then watches the decorating.",
    "frames": 90,
    "layers": [layer("chef", sym("ChefPoint", None, [1, 60]), sym("ChefIdle", None, [61, 90]))],
}
MENU_AT = (20, 34)
symbols["DecorateParfaitScene"] = {
    "comment": "Decorate the parfait: five categories, pages, items; reset and show on main.",
    "frames": DRESS_AT,
    "layers": [
        layer("bg", art("bg_kitchen_decoration_table")),
        # under the parfait: a pick's admiration there covers him with his wow
        layer("chef", sym("ChefWave", None, [1, 32], x=CHEF18[0], y=CHEF18[1] + 260,
                          scaleX=0.62, scaleY=0.62, tween="out",
                          keys=[{"frame": 14, "y": CHEF18[1]}]),
              sym("PfDecorateChef", None, [33, DRESS_AT], x=CHEF18[0], y=CHEF18[1],
                  scaleX=-0.62, scaleY=0.62, loop=False)),
        layer("menu", sym("PfDressMenuArrive", None, [1, DRESS_AT - 1], x=MENU_AT[0] - 440,
                          y=MENU_AT[1], tween="out",
                          loop=False, keys=[{"frame": 12, "x": MENU_AT[0] - 440},
                                            {"frame": 30, "x": MENU_AT[0]}]),
              sym("PfDressMenu", "leftMC", DRESS_AT, x=MENU_AT[0], y=MENU_AT[1])),
        layer("arrive", sym("PfDressBare", None, [1, DRESS_AT - 1], x=PARFAIT[0] + 620,
                            y=PARFAIT[1], tween="out", keys=[{"frame": 22, "x": PARFAIT[0]}])),
        layer("preview", sym("PfDressPreviewLive", "showMC", DRESS_AT, x=PARFAIT[0],
                             y=PARFAIT[1])),
        layer("sounds", sound(24, "Do"),
              *[sound(MENU_POP + 8 * c + 1, "pop", f"sound_pop_{tag(c)}") for c in range(5)]),
        layer("dress", sym("PfDressUp", "config_2", DRESS_AT)),
        layer("stop", sym("PfStop", "fix_8", DRESS_AT)),
        layer("hint", sym("PfDressHint", "handsIndex1", DRESS_AT, x=MENU_AT[0] + ITEM_X,
                          y=MENU_AT[1] + ITEM_Y[0])),
    ],
}
symbols["PfDressHint"] = {
    "class": "HandsIndex1",
    "comment": "The dress-up's pointing hand, leaning so that it shows whole at the show button "
               "too: bobs towards the fingertip (its origin).",
    "frames": 20,
    "layers": [layer("hand", art("hand_point", x=6, y=10, rotation=28, tween="inOut",
                                 keys=[{"frame": 10, "x": 0, "y": 0},
                                       {"frame": 20, "x": 6, "y": 10}]))],
}
symbols["PfStop"] = {"class": "StopMC", "comment": "Keeps the scene waiting."}

# --- step 19: the finished parfait -------------------------------------------------------------------
# The decorated parfait comes to the window, its decorations popping on one by one; the chef
# comes in waving. Four times the child taps the parfait to show it off (sparkles, hearts,
# stars, snow; the chef wows, cheers, rubs his tummy, cheers); then the save button keeps a
# picture while the parfait shines, and the chef waves before the next button.
SHOW_ORDER = {5: 0, 1: 6, 3: 12, 2: 18, 4: 24}   # category: frames after the parfait has grown
SHOW_POP = 20                                    # the first decoration pops on
for c, (cat, items_) in enumerate(CATS, 1):
    d = SHOW_POP + SHOW_ORDER[c]
    for i, n in enumerate(items_, 1):
        symbols[f"PfDecoShowPop{c}_{i}"] = {
            "comment": "A decoration popping onto the finished parfait in its turn, played once.",
            "frames": d + 24,
            "layers": [
                layer("look", art(f"deco_{cat}_{n}", [d + 1, d + 24], x=0, y=0, scale=0.3,
                                  tween="out", keys=[{"frame": d + 5, "scale": 1.2},
                                                     {"frame": d + 9, "scale": 1}])),
                layer("sparkles", sym("PfSparkles", None, [d + 1, d + 24], scale=0.6,
                                      loop=False)),
            ],
        }
    symbols[f"PfDecoShow{c}"] = {
        "comment": f"The {cat} on the finished parfait: frame N is item N, popping on in turn.",
        "frames": 9,
        "layers": [layer("look", *[sym(f"PfDecoShowPop{c}_{i}", None, i, loop=False)
                                   for i in range(1, 10)])],
    }
symbols["PfDressShow"] = {
    "comment": "The finished parfait: the glass, its layers and the five decorations "
               "(`mc_1`, `mc_1_1` … `mc_5_1`).",
    "layers": [
        layer("glass", sym("PfGlass", None, None, x=0, y=0, scale=1.4)),
        *parfait_layers(None, 0, 0, 1.4),
        *[layer(inst, sym(f"PfDecoShow{c}", inst, None, x=x, y=y, scale=sc, rotation=r))
          for c, inst, x, y, sc, r in DECO_AT],
    ],
}
symbols["PfHeartsRise"] = {
    "comment": "Hearts rising from the parfait, played once.",
    "frames": 40,
    "layers": [layer(f"h{k}", sym("PfHeart", None, [1 + 4 * k, 40], x=dx, y=0, scale=0.4,
                                  alpha=0, tween="out",
                                  keys=[{"frame": 6 + 4 * k, "alpha": 1, "scale": 1.1},
                                        {"frame": 40, "x": dx * 1.6, "y": -260, "alpha": 0}]))
               for k, dx in enumerate([-90, 60, -20, 110, -130])],
}
symbols["PfSnowSwirl"] = {
    "comment": "Snowflakes swirling down round the parfait, played once.",
    "frames": 44,
    "layers": [layer(f"f{k}", art("title_snowflake", [1 + 3 * k, 44], x=dx, y=-200, scale=0.6,
                                  alpha=0, rotation=0, tween="inOut",
                                  keys=[{"frame": 6 + 3 * k, "alpha": 1},
                                        {"frame": 44, "x": -dx * 0.6, "y": 160,
                                         "rotation": 240, "alpha": 0, "scale": 0.9}]))
               for k, dx in enumerate([-230, 200, -120, 250, -40, 130, -200, 60])],
}
symbols["PfStarBurst"] = {
    "comment": "Stars flying out round the parfait, played once.",
    "frames": 36,
    "layers": [layer(f"s{k}", art("ui_rate_star_full", [1, 36], x=0, y=0, scale=0.2,
                                  rotation=0, tween="out",
                                  keys=[{"frame": 10, "scale": 0.7},
                                        {"frame": 36, "x": dx, "y": dy, "rotation": 160,
                                         "alpha": 0}]))
               for k, (dx, dy) in enumerate([(-260, -120), (250, -150), (-220, 120), (240, 110),
                                             (0, -260), (-60, 200), (90, -230)])],
}
FIN = (700, 450)      # the parfait at the window
CHEF19 = (330, 745)   # the chef's feet, left of the parfait
SHOWOFF = [60, 120, 180, 240]   # the taps that show the parfait off
SAVE_AT = SHOWOFF[-1] + 60      # the save button comes
FIN_END = SAVE_AT + 150         # then the next button (after the hold below)
chef19 = [sym("ChefWave", None, [1, 44], x=CHEF19[0] - 420, y=CHEF19[1], scaleX=0.7,
              scaleY=0.7, tween="out", keys=[{"frame": 22, "x": CHEF19[0]}]),
          sym("ChefWow", None, [45, SHOWOFF[0] - 1], x=CHEF19[0], y=CHEF19[1], scale=0.7,
              loop=False),
          sym("ChefPoint", None, [SHOWOFF[0], SHOWOFF[0]], x=CHEF19[0], y=CHEF19[1], scale=0.7)]
reacts = ["ChefWow", "ChefCheer", "ChefYum", "ChefCheer"]
effects = [("PfSparkles", 1.6, 0), ("PfHeartsRise", 1, -120), ("PfStarBurst", 1, -60),
           ("PfSnowSwirl", 1, -40)]
fx19 = []
for k, f in enumerate(SHOWOFF):
    nxt = SHOWOFF[k + 1] if k + 1 < len(SHOWOFF) else SAVE_AT
    chef19.append(sym(reacts[k], None, [f + 1, nxt - 1], x=CHEF19[0], y=CHEF19[1], scale=0.7,
                      loop=False))
    if k + 1 < len(SHOWOFF):
        chef19.append(sym("ChefPoint", None, [nxt, nxt], x=CHEF19[0], y=CHEF19[1], scale=0.7))
    e, sc, dy = effects[k]
    fx19.append(sym(e, None, [f + 1, nxt - 1], x=FIN[0], y=FIN[1] - 150 + dy, scale=sc,
                    loop=False))
chef19 += [sym("ChefPoint", None, [SAVE_AT, SAVE_AT + 89], x=CHEF19[0], y=CHEF19[1],
               scale=0.7),
           sym("ChefIdle", None, [SAVE_AT + 90, FIN_END - 46], x=CHEF19[0], y=CHEF19[1],
               scale=0.7),
           sym("ChefWave", None, [FIN_END - 45, FIN_END], x=CHEF19[0], y=CHEF19[1], scale=0.7)]
symbols["FinishedParfaitScene"] = {
    "comment": "The finished parfait: shown off with three taps; the save button keeps a picture.",
    "frames": FIN_END,
    "layers": [
        layer("bg", art("bg_kitchen_window")),
        layer("glow", span([1, FIN_END], shape={"ellipse": [0, 0, 260, 60], "fill": "#FFFFFF",
                                                "fillAlpha": 0.7}, x=FIN[0], y=FIN[1] + 215,
                           scaleX=0.2, tween="out", keys=[{"frame": 20, "scaleX": 1}])),
        layer("preview", sym("PfDressShow", "showMC", None, x=FIN[0], y=FIN[1] + 200,
                             scale=0.3, alpha=0, tween="out",
                             keys=[{"frame": 18, "y": FIN[1], "scale": 1.1, "alpha": 1}])),
        layer("show", sym("PfShow", "config_2", 1)),
        layer("chef", *chef19),
        layer("fx", *fx19),
        layer("twinkle", sym("PfSparkles", None, [SAVE_AT, FIN_END], x=FIN[0], y=FIN[1] - 120,
                             scale=1.3)),
        layer("tap", *[sym("PfTap", f"tap_show_{k + 1}", f, x=FIN[0], y=FIN[1] - 40, scale=1.1)
                       for k, f in enumerate(SHOWOFF)]),
        layer("save", sym("BtnSave", "btn_save", [SAVE_AT, FIN_END], x=1166, y=470, scale=0.2,
                          tween="out", keys=[{"frame": SAVE_AT + 10, "scale": 1}])),
        layer("lastsave", sym("PfLastSave", "lastSave", [SAVE_AT, FIN_END])),
        layer("hint", *[hint(f, FIN[0], FIN[1] + 20) for f in SHOWOFF],
              hint([SAVE_AT + 10, FIN_END], 1166, 500)),
        layer("sounds", sound(8, "Do"),
              *[sound(SHOW_POP + d, "pop", f"sound_pop_{tag(c)}") for c, d in SHOW_ORDER.items()],
              sound(SHOWOFF[0] + 1, "sprinkle", "sound_sprinkle_1"),
              sound(SHOWOFF[1] + 1, "success", "sound_success_1"),
              sound(SHOWOFF[2] + 1, "cheer", "sound_cheer_1"),
              sound(SHOWOFF[3] + 1, "freeze", "sound_freeze_1"), sound(SAVE_AT, "pop")),
        layer("end", end(FIN_END)),
    ],
}
symbols["PfShow"] = {"class": "Show1MC", "comment": "Shows the stored decorations."}
symbols["PfLastSave"] = {"class": "LastSaveMC", "comment": "The save button saves the picture."}
symbols["PfHeart"] = {
    "comment": "A heart, about 60 units wide, its centre at the origin.",
    "layers": [layer("l", span(shape={"circle": [-14, -8, 17], "fill": "#F0607A"})),
               layer("r", span(shape={"circle": [14, -8, 17], "fill": "#F0607A"})),
               layer("tip", span(shape={"rect": [-17, -17, 34, 34], "radius": 4,
                                        "fill": "#F0607A"}, x=0, y=6, rotation=45)),
               layer("shine", span(shape={"circle": [-16, -12, 5], "fill": "#FFFFFF",
                                          "fillAlpha": 0.8}))],
}


def linger(name, extra=60):
    """Holds the finished scene for `extra` more frames before the next button: the result stays
    on the counter under a second burst of sparkles and a cheer."""
    sc = symbols[name]
    last = sc["frames"]
    sc["frames"] = last + extra
    for lay in sc["layers"]:
        for sp in lay["spans"]:
            f = sp.get("frames")
            if f == last and sp.get("name") == END:
                sp["frames"] = last + extra
            elif isinstance(f, list) and f[1] == last:
                f[1] = last + extra
            elif f is None:
                pass
    sc["layers"].insert(len(sc["layers"]) - 1, layer("cheer", sym("PfSparkles", None,
                                                                  [last, last + extra - 1],
                                                                  x=640, y=330),
                                                     ))
    sc["layers"].insert(len(sc["layers"]) - 1, layer("cheer sound", sound(last, "cheer",
                                                                          "sound_cheer_end")))


# Steps 8-12 end with their own outro instead.
for _name in ["FinishedParfaitScene",
              "TasteInner"]:
    linger(_name)

SCENES = {9: "PipeCreamScene", 10: "SpreadJamScene", 11: "PourSyrupScene", 12: "SprinkleScene",
          13: "FruitTrayScene", 14: "MatchCupsScene", 15: "BuildLayersScene",
          16: "ServeGlassScene", 17: "PaintCookieScene", 18: "ClearFrostScene",
          19: "DecorateParfaitScene", 20: "FinishedParfaitScene", 21: "TasteScene"}


def main():
    with open(OUT, "w") as f:
        json.dump({"symbols": symbols}, f, indent=2)
        f.write("\n")
    # The main scene clip's layer "scene": the frames of these steps place their scenes. Edited
    # line by line so that the other frames' lines stay as they are.
    game = os.path.join(HERE, "..", "..", "assets", "library", "game.json")
    lines = open(game).read().split("\n")
    start = next(i for i, ln in enumerate(lines) if ln.strip() == '"name": "scene",')
    frame = None
    for i in range(start + 1, len(lines)):
        s = lines[i].strip()
        if s.startswith('"name":') and s != '"name": "stepMC"':
            break
        if s.startswith('"frames":'):
            v = s.rstrip(",").split(":")[1].strip()
            frame = int(v) if v.isdigit() else None
        elif s.startswith('"symbol":') and frame in SCENES:
            lines[i] = lines[i][:lines[i].index('"symbol"')] + f'"symbol": "{SCENES[frame]}",'
    open(game, "w").write("\n".join(lines))


if __name__ == "__main__":
    sys.exit(main())
