#!/usr/bin/env python3
"""Writes assets/library/consent.json: the art of the consent popups (pictures, vectors, the
element art clips and the two main buttons). Drawn for children: large keys, thick outlines,
high-contrast digits. Run it again after changing a size here."""
import json
import os

INK = "#4A2C0F"
HONEY = "#FFB733"
HONEY_DARK = "#C77F00"
CREAM = "#FFF6DD"
KEY = "#FFFFFF"


def rect(x, y, w, h, fill, radius=0, stroke=None, stroke_width=None, alpha=None):
    s = {"rect": [x, y, w, h], "fill": fill}
    if radius:
        s["radius"] = radius
    if stroke:
        s["stroke"] = stroke
        s["strokeWidth"] = stroke_width or 4
    if alpha is not None:
        s["fillAlpha"] = alpha
    return {"shape": s}


def text(box, size, value="", color=INK, align="center", lines=1, name=None, bold=True,
         at=None):
    """A text field; with `at` the field itself sits there and its box starts at its origin,
    so code that moves the field by y sees the text where it is. The box is at least as tall
    as its lines laid out (1.37 sizes a line, 2 units of gutter above and below), so no text
    is clipped at the bottom; it grows downwards."""
    box = list(box)
    box[3] = max(box[3], round(lines * size * 1.37 + 4, 1))
    t = {"text": {"box": box, "size": size, "bold": bold, "color": color, "align": align,
                  "value": value}}
    if at:
        t["x"], t["y"] = at
    if lines > 1:
        t["text"]["lines"] = lines
    if name:
        t["name"] = name
    t["mouseEnabled"] = False
    return t


def layer(name, *spans):
    return {"name": name, "spans": list(spans)}


def layers(name, *spans):
    """One layer per span: a layer shows one thing at a time."""
    return [layer("%s %d" % (name, i + 1), s) for i, s in enumerate(spans)]


def placed(symbol, name, x, y):
    return {"symbol": symbol, "name": name, "x": x, "y": y}


symbols = {}

# Pictures and vectors of the picture base, drawn at their natural size; descriptions scale
# them with width and height.
symbols["BmpBgDark"] = {"layers": [layer("bg", rect(0, 0, 100, 100, "#1B2A41"))]}
symbols["BmpBgHoney"] = {"layers": [layer("bg", rect(0, 0, 900, 560, "#FFD36E", 36,
                                                     HONEY_DARK, 6))]}
symbols["BmpBtnHoney"] = {"layers": [layer("bg", rect(0, 0, 320, 104, HONEY, 52, HONEY_DARK, 6)),
                                     layer("shine", rect(20, 12, 280, 30, "#FFFFFF", 15,
                                                         alpha=0.35))]}
symbols["BmpFlagUp"] = {"layers": [layer("bg", {"shape": {"circle": [40, 40, 38], "fill": "#4CC25A",
                                                           "stroke": "#2E7D32", "strokeWidth": 5}})]}
symbols["BmpFlagDown"] = {"layers": [layer("bg", {"shape": {"circle": [40, 40, 38], "fill": "#BDBDBD",
                                                             "stroke": "#757575", "strokeWidth": 5}})]}
symbols["VecBgHoney"] = {"layers": [layer("bg", rect(0, 0, 900, 560, CREAM, 44, "#F2B233", 10))]}
symbols["VecBgBlue"] = {"layers": [layer("bg", rect(0, 0, 900, 560, "#DDF1FF", 44, "#5AA9E6", 10))]}

# The shadow behind a popup: covers the whole stage at any popup scale and takes the taps.
symbols["McBgCover"] = {"layers": [layer("cover", rect(-2400, -1400, 4800, 2800, "#10203A",
                                                       alpha=0.6))]}


def round_button(label_art):
    return {"layers": [layer("bg", {"shape": {"circle": [0, 0, 46], "fill": HONEY,
                                              "stroke": HONEY_DARK, "strokeWidth": 6}}),
                       *layers("icon", *label_art)]}


# The consent button (reopens the parents' settings) and the privacy button.
symbols["BtnMainConsent"] = round_button([
    {"shape": {"circle": [-18, 0, 7], "fill": INK}},
    {"shape": {"circle": [0, 0, 7], "fill": INK}},
    {"shape": {"circle": [18, 0, 7], "fill": INK}}])
symbols["BtnMainPrivacy"] = round_button([rect(-14, -20, 28, 40, INK, 6),
                                          rect(-6, -12, 12, 24, HONEY, 4)])

# One key of the keypads: a white rounded square with a big digit.
def key_symbol(w, h, size):
    return {"layers": [layer("bg", rect(0, 0, w, h, KEY, 22, HONEY_DARK, 6)),
                       layer("label", text([0, (h - size * 1.3) / 2, w, size * 1.3], size,
                                           name="txt"))]}


symbols["McAgeKey"] = key_symbol(112, 112, 60)
symbols["McAge20Key"] = key_symbol(108, 100, 50)
symbols["McAnswerKey"] = key_symbol(160, 112, 56)

# The year wheel: three lines, the middle one framed, arrows above and below.
def arrow(glyph):
    return {"layers": [layer("bg", rect(0, 0, 360, 84, HONEY, 30, HONEY_DARK, 6)),
                       layer("arrow", text([0, 6, 360, 72], 54, glyph))]}


symbols["McScrollUp"] = arrow("\u25b2")
symbols["McScrollDown"] = arrow("\u25bc")
symbols["McScroll"] = {"layers": [
    layer("bg", rect(0, 0, 360, 300, KEY, 26, HONEY_DARK, 6)),
    layer("band", rect(10, 104, 340, 92, "#FFE7A8", 18)),
    layer("lines", text([0, 14, 360, 272], 60, "", lines=3, name="txt")),
    layer("up", placed("McScrollUp", "btnUp", 0, -100)),
    layer("down", placed("McScrollDown", "btnDown", 0, 316)),
]}

# The two-digit keypad: the display on top, then two rows of six keys: 1-6, then 7 8 9 0 and
# back.
keypad = layers("display", rect(192, 0, 368, 104, CREAM, 26, HONEY_DARK, 6),
                text([192, 12, 368, 80], 64, "", name="txt_age"))
order = ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0", "bb"]
for i, k in enumerate(order):
    col, row = i % 6, i // 6
    name = "bb" if k == "bb" else "b" + k
    keypad.append(layer("key " + name, placed("McAgeKey", name, col * 128, 124 + row * 128)))
symbols["McAge9"] = {"layers": keypad}

# One button per age, in reading order 0..19 over three rows of seven, the back key last.
age20 = layers("display", rect(240, 0, 360, 100, CREAM, 26, HONEY_DARK, 6),
               text([240, 12, 360, 76], 60, "", name="txt_age"))
for n in range(20):
    pos = 19 - n  # the button bN shows 19 - N
    col, row = pos % 7, pos // 7
    age20.append(layer("key b%d" % n, placed("McAge20Key", "b%d" % n, col * 120, 120 + row * 112)))
age20.append(layer("key bb", placed("McAge20Key", "bb", 6 * 120, 120 + 2 * 112)))
symbols["McAge20"] = {"layers": age20}

# The parents' task: the sum, the X line, the "wrong" note and six answers in two rows.
task = [layer("task", text([0, 0, 560, 70], 56, "", name="txt_task", at=(0, 75))),
        layer("x", text([0, 0, 560, 70], 52, "", name="txt_X", at=(0, 110))),
        layer("wrong", text([0, 0, 560, 46], 36, "Not quite - try again!", color="#D32F2F",
                            name="txt_wrong", at=(0, 186)))]
for n in range(6):
    col, row = n % 3, n // 3
    task.append(layer("answer b%d" % n, placed("McAnswerKey", "b%d" % n, col * 200, 240 + row * 132)))
symbols["McParentsTask"] = {"layers": task}

here = os.path.dirname(os.path.abspath(__file__))
out = os.path.join(here, "..", "..", "assets", "library", "consent.json")
with open(out, "w") as f:
    json.dump({"symbols": symbols}, f, indent=1)
    f.write("\n")
print("wrote", os.path.normpath(out))
