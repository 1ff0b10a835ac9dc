#!/usr/bin/env python3
"""Writes assets/library/cake-decoration.json: the cake's decoration scene (step 30) and the
final picture (step 31).

Four categories, nine items each over two pages (six, then three):
  1 sprinkles on the top, 2 cream swirls round the rim, 3 a topper standing in the middle
  (shown through the inner "mc" of its swaying holder), 4 the plate under the cake.
Every item is drawn on its chooser card and on the cake; a change pops in with a sparkle.
Run it from anywhere; the output is checked in.
"""
import json
import math
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library", "cake-decoration.json")

SPRINKLES = ["deco_sprinkles_1_rainbow", "deco_sprinkles_2_chocolate", "deco_sprinkles_3_hearts",
             "deco_sprinkles_4_stars", "deco_sprinkles_5_pearls", "deco_sprinkles_6_confetti",
             "deco_sprinkles_7_snowflakes", "deco_sprinkles_8_gold_stars",
             "deco_sprinkles_9_flowers"]
CREAMS = ["deco_cream_1_white", "deco_cream_3_strawberry", "deco_cream_4_chocolate",
          "deco_cream_5_mint", "deco_cream_7_mango", "deco_cream_9_lemon", "deco_cream_8_pistachio",
          "deco_cream_10_caramel", "deco_cream_11_raspberry"]
TOPPERS = ["deco_topper_1_wafer_roll", "deco_topper_5_candle", "deco_topper_3_cookie",
           "deco_topper_4_umbrella", "deco_topper_6_star", "deco_topper_10_candle_blue",
           "deco_topper_7_heart", "deco_topper_12_snowman", "deco_topper_9_snowflake"]
PLATES = ["deco_plate_1_white", "deco_plate_2_sky", "deco_plate_3_pink", "deco_plate_4_mint",
          "deco_plate_5_lemon", "deco_plate_6_lace", "deco_plate_7_gold",
          "deco_plate_11_stand_pink", "deco_plate_12_stand_mint"]
CANDLES = {"deco_topper_5_candle", "deco_topper_10_candle_blue"}

# Category n: its button art, its items, how large an item sits on its card.
CATEGORIES = [
    ("deco_menu_1_sprinkles", SPRINKLES, 0.55),
    ("deco_menu_4_creams", CREAMS, 0.85),
    ("deco_menu_5_toppers", TOPPERS, 0.6),
    ("deco_menu_6_plates", PLATES, 0.32),
]

# Where the decorations sit on the frozen cake (cake coordinates, origin at the cake's centre).
TOP = (0, -52)          # middle of the top surface
RIM = (108, 26)         # half axes of the rim the cream swirls stand on
PLATE = (0, 98)         # the plate, drawn behind the cake

# The chooser's layout (stage coordinates).
BUTTON_X = [105, 235, 365, 495]
BUTTON_Y = 120
CARD_X = [150, 300, 450]
CARD_Y = [295, 455]
PAGE_Y = 625
INK = "#5B3A29"
PANEL = {"shape": {"rect": [30, 40, 540, 680], "radius": 44, "fill": "#FFF6E6", "fillAlpha": 0.95,
                   "stroke": "#F2A7BE", "strokeWidth": 8}}

symbols = {}


def sym(name, body):
    assert name not in symbols, name
    symbols[name] = body
    return name


def span(**fields):
    return {k: v for k, v in fields.items() if v is not None}


# --- small pieces -----------------------------------------------------------------------------

sym("DecoHand", {
    "comment": "The hint hand: three taps on what to touch, then a rest; it loops.",
    "frames": 150,
    "layers": [{"name": "hand", "spans": [{
        "frames": [1, 150], "art": "hand_point", "scale": 0.62, "tween": "inOut",
        "keys": [{"frame": 12, "y": 24, "tween": "inOut"}, {"frame": 24, "y": 0, "tween": "inOut"},
                 {"frame": 36, "y": 24, "tween": "inOut"}, {"frame": 48, "y": 0, "tween": "inOut"},
                 {"frame": 60, "y": 24, "tween": "inOut"}, {"frame": 72, "y": 0, "tween": "none"},
                 {"frame": 80, "alpha": 0, "tween": "none"}, {"frame": 149, "alpha": 1}]}]}],
})

sym("DecoLateHand", {
    "comment": "A hand that comes after a while of decorating to point at the show button.",
    "frames": 330,
    "layers": [{"name": "hand", "spans": [{
        "frames": [240, 330], "art": "hand_point", "scale": 0.62, "alpha": 0, "tween": "inOut",
        "keys": [{"frame": 250, "alpha": 1, "tween": "inOut"}, {"frame": 262, "y": 24, "tween": "inOut"},
                 {"frame": 274, "y": 0, "tween": "inOut"}, {"frame": 286, "y": 24, "tween": "inOut"},
                 {"frame": 298, "y": 0, "tween": "inOut"}, {"frame": 310, "y": 24, "tween": "inOut"},
                 {"frame": 322, "y": 0, "alpha": 1}, {"frame": 330, "alpha": 0}]}]}],
})

sym("DecoBurst", {
    "comment": "A twinkle that grows, turns and fades, once.",
    "frames": 18, "actions": {"18": "stop"},
    "layers": [{"name": "star", "spans": [{
        "art": "title_sparkle", "scale": 0.2, "tween": "out",
        "keys": [{"frame": 8, "scale": 1.0, "rotation": 45},
                 {"frame": 18, "scale": 0.4, "rotation": 90, "alpha": 0}]}]}],
})

sym("DecoTwinkle", {
    "comment": "A twinkle that breathes in and out, for as long as the scene lasts.",
    "frames": 60,
    "layers": [{"name": "star", "spans": [{
        "art": "title_sparkle", "scale": 0.25, "alpha": 0.2, "tween": "inOut",
        "keys": [{"frame": 30, "scale": 0.7, "rotation": 60, "alpha": 1, "tween": "inOut"},
                 {"frame": 60, "scale": 0.25, "rotation": 120, "alpha": 0.2}]}]}],
})

sym("DecoSound", {"class": "SoundStartMC"})

sym("DecoConfetti", {
    "comment": "A flake of confetti drifting down across the picture and round again.",
    "frames": 150,
    "layers": [{"name": "flake", "spans": [{
        "art": "title_snowflake", "scale": 0.28, "y": -60, "alpha": 0.9,
        "keys": [{"frame": 75, "x": 26, "y": 380, "rotation": 180},
                 {"frame": 150, "x": 0, "y": 820, "rotation": 360}]}]}],
})

for n, (art, _, _) in enumerate(CATEGORIES, 1):
    sym("DecoMenu%d" % n, {"comment": "Category button %d." % n,
                           "layers": [{"name": "art", "spans": [{"art": art}]}]})
sym("DecoPageLeft", {"layers": [{"name": "art", "spans": [{"art": "ui_btn_page_left"}]}]})
sym("DecoPageRight", {"layers": [{"name": "art", "spans": [{"art": "ui_btn_page_right"}]}]})


# --- what goes on the cake --------------------------------------------------------------------

def rim_swirls(art):
    """Cream swirls round the rim, back ones first so the front ones overlap them."""
    spans = []
    count = 12
    points = []
    for i in range(count):
        a = 2 * math.pi * i / count
        x = TOP[0] + RIM[0] * math.cos(a)
        y = TOP[1] + RIM[1] * math.sin(a)
        points.append((y, x))
    for y, x in sorted(points):
        front = y > TOP[1]
        s = 0.4 if front else 0.34
        spans.append({"art": art, "x": round(x, 1), "y": round(y - 36 * s + 4, 1), "scale": s})
    return [{"name": "swirl%d" % i, "spans": [sp]} for i, sp in enumerate(spans)]


def topper_layers(art):
    if art in CANDLES:
        # Three candles in a row, the middle one a little taller.
        return [{"name": "left", "spans": [{"art": art, "x": -48, "y": -62, "scale": 0.6}]},
                {"name": "right", "spans": [{"art": art, "x": 48, "y": -62, "scale": 0.6}]},
                {"name": "middle", "spans": [{"art": art, "x": 0, "y": -72, "scale": 0.7}]}]
    return [{"name": "topper", "spans": [{"art": art, "x": 0, "y": -76, "scale": 0.85}]}]


def pop(name, content, sparkles):
    """A decoration that pops in with a sparkle and a sound when its frame is shown."""
    fx = [{"name": "fx%d" % i, "spans": [{"frames": [4, 21], "symbol": "DecoBurst", "x": x, "y": y,
                                          "loop": False, "mouseEnabled": False}]}
          for i, (x, y) in enumerate(sparkles)]
    return sym(name, {
        "frames": 21, "actions": {"21": "stop"},
        "layers": [{"name": "art", "spans": [{"frames": [1, 21], "symbol": content, "scale": 0.4,
                                              "tween": "out",
                                              "keys": [{"frame": 7, "scale": 1.12, "tween": "inOut"},
                                                       {"frame": 12, "scale": 1.0}]}]}] + fx +
                  [{"name": "sound", "spans": [{"frames": 1, "symbol": "DecoSound", "name": "sound_pop"}]}],
    })


def variant(name, comment, frames_of):
    """A clip with one frame per item, stopped; frame k shows item k."""
    return sym(name, {
        "comment": comment, "frames": 9, "actions": {"1": "stop"},
        "layers": [{"name": "item", "spans": [{"frames": k, "symbol": frames_of(k)} for k in range(1, 10)]}],
    })


# Per category: the name of its clips, what item k is made of, where its sparkles burst.
# "Deco<name>" pops each change in (the decoration scene); "Deco<name>Still" shows it as it is
# (the final picture, so that no sparkle covers the saved cake).
DECORATIONS = [
    ("Sprinkles", "Sprinkles on the top",
     lambda k: [{"name": "sprinkles", "spans": [{"art": SPRINKLES[k - 1], "scale": 1.0, "scaleY": 0.62}]}],
     [(-60, -10), (55, 8)]),
    ("Cream", "Cream swirls round the rim", lambda k: rim_swirls(CREAMS[k - 1]), [(-100, 0), (100, 10), (0, 30)]),
    ("Topper", "The topper standing in the middle", lambda k: topper_layers(TOPPERS[k - 1]), [(-40, -120), (45, -90)]),
    ("Plate", "The plate under the cake",
     lambda k: [{"name": "plate", "spans": [{"art": PLATES[k - 1], "scale": 1.15}]}], [(-170, 0), (170, 10)]),
]
for base, comment, layers_of, sparkles in DECORATIONS:
    arts = [sym("Deco%sArt%d" % (base, k), {"layers": layers_of(k)}) for k in range(1, 10)]
    variant("Deco" + base, comment + ", one frame per item, popping in.",
            lambda k, base=base, arts=arts, sparkles=sparkles: pop("Deco%sPop%d" % (base, k), arts[k - 1], sparkles))
    variant("Deco%sStill" % base, comment + ", one frame per item.", lambda k, arts=arts: arts[k - 1])

for still in ("", "Still"):
    sym("DecoTopperHolder" + still, {
        "comment": "Holds the topper as its inner mc and sways it gently.",
        "frames": 80,
        "layers": [{"name": "mc", "spans": [{
            "frames": [1, 80], "symbol": "DecoTopper" + still, "name": "mc", "rotation": -3, "tween": "inOut",
            "keys": [{"frame": 40, "rotation": 3, "tween": "inOut"}, {"frame": 80, "rotation": -3}]}]}],
    })

sym("DecoCakeBase", {
    "class": "Par0MirrorClip", "comment": "The frozen cake of the chosen base.",
    "frames": 4, "actions": {"1": "stop"},
    "layers": [{"name": "art", "spans": [
        {"frames": 1, "art": "cake_frozen_1_vanilla"}, {"frames": 2, "art": "cake_frozen_2_chocolate"},
        {"frames": 3, "art": "cake_frozen_3_strawberry"}, {"frames": 4, "art": "cake_frozen_4_coffee"}]}],
})

def cake_layers(at=(0, 0), scale=1.0, still=""):
    """The decorated cake: plate, cake, sprinkles, cream, topper, with the four preview targets."""
    def place(symbol, name, x=0, y=0):
        return {"symbol": symbol, "name": name, "x": round(at[0] + scale * x, 1),
                "y": round(at[1] + scale * y, 1), "scale": scale}
    return [
        {"name": "plate", "spans": [place("DecoPlate" + still, "tar_mc_4", *PLATE)]},
        {"name": "cake", "spans": [place("DecoCakeBase", "cake")]},
        {"name": "sprinkles", "spans": [place("DecoSprinkles" + still, "tar_mc_1", *TOP)]},
        {"name": "cream", "spans": [place("DecoCream" + still, "tar_mc_2")]},
        {"name": "topper", "spans": [place("DecoTopperHolder" + still, "tar_mc_3", *TOP)]},
    ]


sym("DecoCake", {"comment": "rightMC: the cake with its four preview targets.", "layers": cake_layers()})


# --- the chooser ------------------------------------------------------------------------------

def card(n, k):
    art, items, scale = CATEGORIES[n - 1]
    piece = items[k - 1]
    y = 0
    if n == 3:
        y = 4
    return sym("DecoCard%d_%d" % (n, k), {
        "comment": "Item %d of category %d on its card." % (k, n),
        "layers": [
            {"name": "card", "spans": [{"shape": {"rect": [-64, -64, 128, 128], "radius": 26, "fill": "#FFFFFF",
                                                  "stroke": "#F2A7BE", "strokeWidth": 5}}]},
            {"name": "art", "spans": [{"art": piece, "y": y, "scale": scale}]},
        ],
    })


def source(n):
    layers = []
    for page, items in ((1, range(1, 7)), (2, range(7, 10))):
        for slot, k in enumerate(items):
            if page == 1:
                x, y = CARD_X[slot % 3], CARD_Y[slot // 3]
            else:
                x, y = CARD_X[slot], (CARD_Y[0] + CARD_Y[1]) / 2
            layers.append({"name": "item%d" % k, "spans": [
                {"frames": page, "symbol": card(n, k), "name": "mc_%d" % k, "x": x, "y": y}]})
    dots = []
    for page in (1, 2):
        for d in (1, 2):
            on = d == page
            dots.append({"name": "dot%d_%d" % (page, d), "spans": [{"frames": page, "shape": {
                "circle": [270 + (d - 1) * 60, PAGE_Y, 13 if on else 10],
                "fill": "#F26D8F" if on else "#FFFFFF", "stroke": INK, "strokeWidth": 3}}]})
    hands = {"name": "hint", "spans": [
        {"frames": 1, "symbol": "DecoHand", "x": CARD_X[0] + 14, "y": CARD_Y[0] + 20, "mouseEnabled": False},
        {"frames": 2, "symbol": "DecoHand", "x": CARD_X[0] + 14, "y": (CARD_Y[0] + CARD_Y[1]) / 2 + 20,
         "mouseEnabled": False}]}
    return sym("DecoSource%d" % n, {
        "comment": "The items of category %d: page 1 holds six, page 2 three." % n,
        "frames": 2, "actions": {"1": "stop"},
        "layers": layers + dots + [hands],
    })


chooser_layers = [
    {"name": "panel", "spans": [dict(PANEL, frames=[1, 4])]},
    {"name": "shelf", "spans": [{"frames": [1, 4], "shape": {"rect": [60, 195, 480, 6], "radius": 3, "fill": "#F2A7BE"}}]},
    {"name": "chosen", "spans": [{"frames": n, "shape": {"circle": [BUTTON_X[n - 1], BUTTON_Y, 64], "fill": "#FFE07A",
                                                         "stroke": INK, "strokeWidth": 3}}
                                 for n in range(1, 5)]},
]
for n in range(1, 5):
    chooser_layers.append({"name": "button%d" % n, "spans": [
        {"frames": [1, 4], "symbol": "DecoMenu%d" % n, "name": "btn%d" % n, "x": BUTTON_X[n - 1], "y": BUTTON_Y}]})
chooser_layers.append({"name": "chosen art", "spans": [
    {"frames": n, "art": CATEGORIES[n - 1][0] + "_over", "x": BUTTON_X[n - 1], "y": BUTTON_Y - 6, "scale": 1.08,
     "mouseEnabled": False} for n in range(1, 5)]})
chooser_layers.append({"name": "source", "spans": [
    {"frames": n, "symbol": source(n), "name": "sourceMC_%d" % n} for n in range(1, 5)]})
chooser_layers.append({"name": "page left", "spans": [
    {"frames": [1, 4], "symbol": "DecoPageLeft", "name": "btnLeft", "x": 130, "y": PAGE_Y, "scale": 0.72}]})
chooser_layers.append({"name": "page right", "spans": [
    {"frames": [1, 4], "symbol": "DecoPageRight", "name": "btnRight", "x": 470, "y": PAGE_Y, "scale": 0.72}]})

sym("DecoChooser", {
    "comment": "leftMC: a frame per category, its buttons, the page buttons and its item source.",
    "frames": 4, "actions": {"1": "stop"},
    "layers": chooser_layers,
})

# --- the two scenes ---------------------------------------------------------------------------

CAKE_AT = (835, 410)
LANDS = 36        # the cake has glided in
OPENS = 60        # the chooser is in place and can be touched
INTRO = 90
sym("DecoPanel", {"comment": "The chooser's panel alone, sliding in before the chooser opens.",
                  "layers": [{"name": "panel", "spans": [dict(PANEL)]}]})
CHEF_AT = (664, 762)  # below the plate, between the chooser and the cake, turned to the chooser
CHEF = {"x": CHEF_AT[0], "y": CHEF_AT[1], "scaleX": -0.5, "scaleY": 0.5, "mouseEnabled": False}
chef_watch = []
for a, b, mood in ((1, 72, "ChefPoint"), (73, 162, "ChefIdle"), (163, 207, "ChefYum"), (208, 252, "ChefIdle")):
    chef_watch.append({"frames": [a, b], "symbol": mood, "mouseEnabled": False})
sym("DecoChef", {"comment": "The chef while the child decorates: points at the chooser, watches, tastes "
                            "with a look at the cake, again and again.",
                 "frames": 252, "layers": [{"name": "chef", "spans": chef_watch}]})
twinkles = [(650, 200), (1010, 180), (640, 520), (1030, 520), (835, 130)]
landing = [(620, 520), (1050, 520), (700, 300), (980, 290)]
sym("DecoScene", {
    "comment": "Decorating the cake: the frozen cake glides onto the table, the chooser slides in "
               "from the left and opens; reset and show are the main scene clip's.",
    "frames": INTRO, "actions": {str(INTRO): "stop"},
    "layers": [
        {"name": "background", "spans": [{"frames": [1, INTRO], "art": "bg_kitchen_decoration_table"}]},
        {"name": "glow", "spans": [{"frames": [1, INTRO], "shape": {"ellipse": [0, 20, 300, 250], "fill": "#FFFFFF",
                                                                  "fillAlpha": 0.35},
                                    "x": CAKE_AT[0], "y": CAKE_AT[1], "alpha": 0, "mouseEnabled": False,
                                    "keys": [{"frame": LANDS, "alpha": 1}]}]},
        {"name": "chef", "spans": [dict({"frames": [1, 45], "symbol": "ChefWave", "loop": False}, **CHEF),
                                   dict({"frames": [46, INTRO - 1], "symbol": "ChefIdle"}, **CHEF),
                                   dict({"frames": INTRO, "symbol": "DecoChef"}, **CHEF)]},
        {"name": "preview", "spans": [{"frames": [1, INTRO], "symbol": "DecoCake", "name": "rightMC",
                                       "x": 1560, "y": CAKE_AT[1] - 30, "rotation": 8, "scale": 1.3, "tween": "out",
                                       "keys": [{"frame": LANDS, "x": CAKE_AT[0], "y": CAKE_AT[1], "rotation": 0}]}]},
        {"name": "landing sound", "spans": [{"frames": LANDS, "symbol": "DecoSound", "name": "sound_Tan"}]},
    ] + [{"name": "landing%d" % i, "spans": [{"frames": [LANDS, LANDS + 17], "symbol": "DecoBurst", "x": x, "y": y,
                                              "loop": False, "mouseEnabled": False}]}
         for i, (x, y) in enumerate(landing)] + [
        {"name": "twinkle%d" % i, "spans": [{"frames": [1, INTRO], "symbol": "DecoTwinkle", "x": x, "y": y,
                                             "startFrame": 1 + 12 * i, "mouseEnabled": False}]}
        for i, (x, y) in enumerate(twinkles)] + [
        {"name": "panel", "spans": [{"frames": [1, OPENS - 1], "symbol": "DecoPanel", "x": -600, "tween": "out",
                                     "mouseEnabled": False, "keys": [{"frame": OPENS - 8, "x": 0}]}]},
        {"name": "chooser", "spans": [{"frames": [1, INTRO], "symbol": "DecoChooser", "name": "leftMC",
                                       "visible": False, "keys": [{"frame": OPENS, "visible": True}]}]},
        {"name": "opening sound", "spans": [{"frames": OPENS, "symbol": "DecoSound", "name": "sound_pop"}]},
        {"name": "show hint", "spans": [{"frames": [1, INTRO], "symbol": "DecoLateHand", "x": 1100, "y": 650,
                                         "rotation": 90, "mouseEnabled": False}]},
    ],
})

FINAL_AT = (640, 440)
confetti = [(160, 0), (300, 40), (470, 10), (820, 30), (990, 5), (1130, 45), (240, 90), (1060, 100)]
sym("DecoFinalScene", {
    "comment": "The final picture: the decorated cake large and centred on the party wall.",
    "layers": [
        {"name": "background", "spans": [{"art": "bg_party"}]},
    ] + [{"name": "confetti%d" % i, "spans": [{"symbol": "DecoConfetti", "x": x, "y": y, "startFrame": 1 + 19 * i,
                                                "mouseEnabled": False}]}
         for i, (x, y) in enumerate(confetti)] + [
    ] + cake_layers(FINAL_AT, 1.5, "Still") + [{"name": "twinkle%d" % i, "spans": [{"symbol": "DecoTwinkle", "x": x, "y": y, "startFrame": 1 + 11 * i,
                                               "mouseEnabled": False}]}
         for i, (x, y) in enumerate([(380, 250), (900, 230), (360, 560), (920, 560), (640, 70)])] + [
        {"name": "cheer", "spans": [{"symbol": "DecoSound", "name": "sound_cheer"}]},
    ],
})

with open(OUT, "w") as f:
    json.dump({"symbols": symbols}, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(OUT), len(symbols), "symbols")
