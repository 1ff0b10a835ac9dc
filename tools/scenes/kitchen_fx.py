"""Pieces shared by the stir, fill, shake and slice scene generators: spans, the chef, sparkles.

Each scene keeps its own symbol names (a prefix per scene), so the library stays free of clashes
whichever generators run.
"""

BASES = ["vanilla", "strawberry", "chocolate", "coffee"]  # parfait base 1..4 ("par0")
FRUITS = ["strawberry", "blueberry", "mango", "kiwi", "banana", "cherry", "peach", "grape"]  # "par2"

CHEF_SCALE = 0.75


def span(frames=None, **fields):
    s = {} if frames is None else {"frames": frames}
    s.update(fields)
    return s


def art(piece, frames=None, **fields):
    return span(frames, art=piece, **fields)


def sym(symbol, frames=None, **fields):
    return span(frames, symbol=symbol, **fields)


def layer(title, *spans):
    return {"name": title, "spans": list(spans)}


def variant(cls, arts, comment):
    """A clip with one frame per earlier choice: frame n shows arts[n - 1]."""
    return {"class": cls, "comment": comment, "frames": len(arts),
            "layers": [layer("variant", *[art(a, n) for n, a in enumerate(arts, 1)])]}


def marker(frame, sound, symbol):
    """A sound marker (a `SoundStartMC` symbol) that plays `sound` once when `frame` is reached."""
    return sym(symbol, frame, name=f"sound_{sound}")


def burst_symbol(comment, spread=1.0, count=7):
    """Sparkles flying out from the origin and fading, played once (place it with loop false)."""
    dirs = [(-150, -90), (140, -110), (-110, 80), (160, 70), (0, -160), (-180, -10), (190, -20)][:count]
    layers = [layer("ring", span(shape={"circle": [0, 0, 60], "fill": "#FFFFFF", "fillAlpha": 0.0,
                                        "stroke": "#FFE066", "strokeWidth": 6},
                                 scale=0.3, alpha=0.9, tween="out", keys=[{"frame": 14, "scale": 1.6 * spread,
                                                                           "alpha": 0}]))]
    for i, (dx, dy) in enumerate(dirs):
        layers.append(layer(f"sparkle {i}", art("title_sparkle", scale=0.2, alpha=0, tween="out",
                                                keys=[{"frame": 6, "alpha": 1, "scale": 0.55},
                                                      {"frame": 24, "x": dx * spread, "y": dy * spread,
                                                       "alpha": 0, "scale": 0.25}])))
    return {"comment": comment, "frames": 24, "layers": layers}


def twinkle_symbol(comment, points):
    """Sparkles that take turns to shine at the given points, looping."""
    layers = []
    for i, (x, y) in enumerate(points):
        start = 1 + (i * 5) % 15
        keys = [{"frame": start + 6, "scale": 0.5, "alpha": 1}, {"frame": start + 13, "scale": 0.05, "alpha": 0}]
        if start > 1:
            keys.insert(0, {"frame": start, "scale": 0.05, "alpha": 0})
        layers.append(layer(f"twinkle {i}", art("title_sparkle", x=x, y=y, scale=0.05, alpha=0, keys=keys)))
    return {"comment": comment, "frames": 28, "layers": layers}


def chef_layer(beats, x, y, flip=False, scale=CHEF_SCALE, enter=None):
    """The chef standing with its feet at (x, y), in poses by frame range.

    beats: (first, last, pose) or (first, last, pose, loop) with pose one of Idle, Point, Cheer, Wow,
    Yum, Wave. flip mirrors the chef (it stands on the right and faces left). enter: (frame, from_x)
    makes the chef slide in from from_x, reaching x on that frame, within its first beat.
    """
    spans = []
    for k, beat in enumerate(beats):
        first, last, pose = beat[:3]
        s = sym(f"Chef{pose}", [first, last], x=x, y=y, scaleX=-scale if flip else scale, scaleY=scale,
                mouseEnabled=False)
        if len(beat) > 3 and not beat[3]:
            s["loop"] = False
        if k == 0 and enter is not None:
            s["x"] = enter[1]
            s["tween"] = "out"
            s["keys"] = [{"frame": enter[0], "x": x}]
        spans.append(s)
    return layer("chef", *spans)


def scenery(layers):
    """Lets the pointer pass through every unnamed placement of a scene: what the child touches is
    named (items, targets, components), the rest is scenery, and a pointer over scenery would
    otherwise make the runtime test the art's shape."""
    for lay in layers:
        for s in lay["spans"]:
            if "name" not in s:
                s.setdefault("mouseEnabled", False)
    return layers


def inert_symbols(symbols, keep=()):
    """Scenery inside the scene's own pieces too: the unnamed parts of plain clips, variant clips
    and hints take no pointer (components and the pieces in `keep`, which the child touches, stay
    as they are)."""
    for name, symbol in symbols.items():
        if name in keep or symbol.get("class", "MirrorClip").endswith("MC"):
            continue
        if symbol.get("class") in (None, "HandsIndex1") or symbol["class"].endswith("MirrorClip"):
            scenery(symbol.get("layers", []))
    return symbols
