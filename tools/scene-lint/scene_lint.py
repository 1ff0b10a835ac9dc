#!/usr/bin/env python3
"""Scene linter: checks the clip library for what the loader cannot see.

  scene_lint.py LIBRARY_DIR [--art DIR] [--sounds DIR]

For every component placed in a scene, on the frame where it starts to wait: its partner clips
and names exist on that frame of its host (or inside the component, for those that read their
own children), and a hint (a pointing hand) is there too. Every scene class with frame scripts
has the frames its scripts run on. Every art piece and every sound named resolves. A mask shows
only on frames where something it masks shows.
Prints one line per problem ("file: symbol 'S' frame F: 'name': problem") and exits 1 when
there is any, 0 otherwise.
"""

import argparse
import json
import os
import re
import sys

# Classes whose frame scripts run on fixed frames: the frames they need.
SCRIPT_FRAMES = {
    "MainSceneClip": 11,
    "PrepScene": 340,
    "LayerChoiceScene": 133,
    "ServeScene": 139,
    "MixerScene": 179,
    "MixerSceneB": 57,
    "PaintScene": 52,
    "Stage3Clip": 2,
    "Stage6Clip": 2,
}

# Components that wait for the player (and so need a hint on the frame where they wait).
WAITS = {
    "PickMCContinPlayMC", "MulPickDownMC", "MulPickOneToOneMC", "MulPickAllDownMC",
    "ArrowCutPlayMoveMC", "ArrowCutPlayMoveMC2", "DoubleCutPlayMC", "DoubleCutPlayMC2",
    "ArrowMoveEndMC", "ShowProgressArrowCut", "ClickPlayMC", "ClickContinePlayerMC",
    "ContinuePlayerMC", "ContinueAnimPlayerMC", "AllHitContinueMC", "ChooseParMC",
    "MulFrameSelectPar", "MulFrameSelectPar2", "ShakeMC", "TiltMC", "DressUpStepConfigMC",
}

HINT_CLASSES = {"HandsIndex1", "TIP"}
HINT_ART = ("hand_point", "hint_")
HINT_NAME = re.compile(r"^(handsIndex\d*|tip\d+|.+_handsIndex)$")


def params(name):
    """Instance-name parameters: pieces at '__', key before the first '_', value up to the next."""
    out = {}
    for piece in name.split("__"):
        if "_" not in piece:
            continue
        key, rest = piece.split("_", 1)
        out[key] = rest.split("_", 1)[0]
    return out


class Library:
    def __init__(self, folder):
        self.symbols = {}  # name -> (file, symbol)
        self.problems = []
        for file in sorted(os.listdir(folder)):
            if not file.endswith(".json"):
                continue
            path = os.path.join(folder, file)
            try:
                with open(path, encoding="utf-8") as f:
                    doc = json.load(f)
            except (OSError, ValueError) as e:
                self.problems.append(f"{file}: unreadable: {e}")
                continue
            for name, sym in (doc.get("symbols") or {}).items():
                if isinstance(sym, dict):
                    self.symbols[name] = (file, sym)

    def cls(self, name):
        entry = self.symbols.get(name)
        return entry[1].get("class", name) if entry else None

    def labels(self, sym):
        return sym.get("labels") or {}

    def frame_of(self, sym, value):
        if isinstance(value, str):
            return self.labels(sym).get(value)
        return value

    def span_range(self, sym, span):
        frames = span.get("frames")
        if frames is None:
            return 1, self.frame_count(sym)
        if isinstance(frames, list) and len(frames) == 2:
            a, b = (self.frame_of(sym, v) for v in frames)
            return (a or 1), (b or a or 1)
        f = self.frame_of(sym, frames) or 1
        return f, f

    def frame_count(self, sym):
        if "frames" in sym:
            return sym["frames"]
        last = max([1] + [v for v in self.labels(sym).values() if isinstance(v, int)])
        for layer in sym.get("layers") or []:
            for span in layer.get("spans") or []:
                frames = span.get("frames")
                values = frames if isinstance(frames, list) else [frames]
                for v in values:
                    f = self.frame_of(sym, v)
                    if isinstance(f, int):
                        last = max(last, f)
        return last

    def spans(self, sym):
        for layer in sym.get("layers") or []:
            for span in layer.get("spans") or []:
                if isinstance(span, dict):
                    yield span

    def on_frame(self, sym, frame):
        """The named children of a symbol on one frame: name -> span."""
        out = {}
        for span in self.spans(sym):
            a, b = self.span_range(sym, span)
            if a <= frame <= b and span.get("name"):
                out[span["name"]] = span
        return out

    def children(self, sym):
        return {s["name"]: s for s in self.spans(sym) if s.get("name")}

    def has_hint(self, sym, names, depth=0):
        for name, span in names.items():
            placed = span.get("symbol")
            if HINT_NAME.match(name) or self.cls(placed) in HINT_CLASSES:
                return True
            if str(span.get("art", "")).startswith(HINT_ART):
                return True
            if placed in self.symbols and depth < 4:
                inner = self.symbols[placed][1]
                if self.has_hint(inner, self.children(inner), depth + 1):
                    return True
        return False


def partner_problems(lib, cls, name, own, names):
    """What a component of class cls named name lacks: own = its own symbol, names = host's."""
    p = params(name)
    kids = lib.children(own) if own else {}
    out = []

    def need(cond, what):
        if not cond:
            out.append(what)

    def any_name(pred):
        return any(pred(n) for n in names)

    def area_child():
        return any(lib.cls(s.get("symbol")) == "AlphaMC" or "area" in s for s in names.values())

    if cls == "PickMCContinPlayMC":
        n = p.get("suffix", p.get("fix"))
        if n is not None:
            need(any_name(lambda x: x.startswith(f"good_{n}")), f"no item good_{n}")
            need(f"tar_{n}" in names or "innerMC" in names or area_child(), f"no target tar_{n}")
        else:
            need(any_name(lambda x: x.startswith("good_")) and any_name(lambda x: x.startswith("tar_")),
                 "no good_/tar_ pair")
        if "hands" in p:
            need(p["hands"] in names, f"no hand clip '{p['hands']}'")
    elif cls == "MulPickDownMC":
        if not name.startswith("path_"):
            need(any_name(lambda x: x.startswith("good_")), "no item good_…")
            need(any_name(lambda x: x.startswith(("tar_", "down_", "mc_"))), "no target tar_/down_/mc_…")
    elif cls == "MulPickOneToOneMC":
        if "spath" not in p and "tpath" not in p:
            sou = {m.group(1) for x in names if (m := re.search(r"_sou_(\d+)", x))}
            tar = {m.group(1) for x in names if (m := re.search(r"_tar_(\d+)", x))}
            need(sou, "no sources …_sou_<n>")
            need(sou & tar or not sou, "no source has a target …_tar_<n> of its number")
    elif cls == "MulPickAllDownMC":
        need(any_name(lambda x: re.match(r"good_\d", x)), "no item good_<n>")
        three = [x for x, s in names.items() if re.match(r"(?i)tar_\d", x)
                 and s.get("symbol") in lib.symbols
                 and lib.frame_count(lib.symbols[s["symbol"]][1]) == 3]
        need(three, "no 3-frame target tar_<n>")
    elif cls in ("ArrowCutPlayMoveMC", "ArrowCutPlayMoveMC2", "DoubleCutPlayMC", "DoubleCutPlayMC2"):
        need(any(re.match(r"mc_\d+$", x) for x in kids), "no trace segments mc_<n> inside it")
    elif cls == "ArrowMoveEndMC":
        for k in ("aa_begin", "aa_end", "maskMove"):
            need(k in kids, f"no '{k}' inside it")
    elif cls == "ShowProgressArrowCut":
        need("mc" in kids, "no stroke area 'mc' inside it")
    elif cls == "ContinueAnimPlayerMC":
        need("zone" in names, "no 'zone' beside it")
    elif cls == "AllHitContinueMC":
        need("paintHit" in names, "no 'paintHit' beside it")
    elif cls == "ChooseParMC":
        need(any_name(lambda x: x.startswith(("sourceMC_", "btn_", "mc_"))), "no choices sourceMC_/btn_/mc_…")
    elif cls in ("MulFrameSelectPar", "MulFrameSelectPar2"):
        need(any("mc_" in x for x in kids), "no choices mc_… inside it")
        tar = p.get("tar", "tar")
        need(tar in names or area_child(), f"no target '{tar}'")
    elif cls == "DragMC":
        if "hands" in p:
            need(p["hands"] in names, f"no hand clip '{p['hands']}'")
    elif cls == "DressUpStepConfigMC":
        need("leftMC" in names, "no 'leftMC' beside it")
        need("showMC" in names, "no 'showMC' beside it")
    elif cls == "LastSaveMC":
        need("btn_save" in names, "no 'btn_save' beside it")
    elif cls == "TiltMC":
        side = name.split("_", 1)
        ok = len(side) == 2 and side[0] in ("left", "right") and re.match(r"\d+", side[1])
        need(ok, "no tilt left_<deg> / right_<deg> in its name")
    return out


def sound_names(cls, name):
    p = params(name)
    out = []
    if cls == "SoundStartMC":
        m = re.match(r"(?:sound|mc)_([^_]+)", name)
        if m:
            out.append(m.group(1))
    elif cls != "SoundStopMC":
        for key in ("sound", "ns") + (("s",) if cls.startswith(("ArrowCutPlayMoveMC",)) else ()):
            if key in p and isinstance(p[key], str) and p[key] and not p[key].isdigit():
                if p[key] not in ("true", "false"):
                    out.append(p[key])
                break
    return out


def lone_masks(lib, sym, where):
    """A mask shown on a frame where nothing it masks is shown draws as plain content."""
    masked, shown = {}, {}
    for span in lib.spans(sym):
        a, b = lib.span_range(sym, span)
        if span.get("mask"):
            masked.setdefault(span["mask"], set()).update(range(a, b + 1))
        if span.get("name"):
            shown.setdefault(span["name"], set()).update(range(a, b + 1))
    out = []
    for name in sorted(set(masked) & set(shown)):
        lone = sorted(shown[name] - masked[name])
        if lone:
            out.append(f"{where} frame {lone[0]}: mask '{name}' masks nothing on {len(lone)} "
                       "frame(s) and shows there as plain content")
    return out


def lint(lib, art_dir, sound_dir):
    problems = list(lib.problems)
    art = {f[:-4] for f in os.listdir(art_dir) if f.endswith(".svg")} if art_dir else None
    sounds = None
    if sound_dir:
        sounds = {f[:-4] for f in os.listdir(sound_dir) if f.endswith(".ogg")}
    for host, (file, sym) in sorted(lib.symbols.items()):
        where = f"{file}: symbol '{host}'"
        host_cls = sym.get("class", host)
        need = SCRIPT_FRAMES.get(host_cls)
        if need and lib.frame_count(sym) < need:
            problems.append(f"{where}: {host_cls} runs frame scripts up to frame {need}, "
                            f"the symbol has {lib.frame_count(sym)}")
        problems += lone_masks(lib, sym, where)
        for span in lib.spans(sym):
            if art is not None and "art" in span and span["art"] not in art:
                problems.append(f"{where}: art '{span['art']}' does not exist")
            placed = span.get("symbol")
            cls = lib.cls(placed)
            name = span.get("name", "")
            if cls is None or not name:
                continue
            first, _ = lib.span_range(sym, span)
            names = lib.on_frame(sym, first)
            own = lib.symbols[placed][1]
            at = f"{where} frame {first}: '{name}' ({cls})"
            for what in partner_problems(lib, cls, name, own, names):
                problems.append(f"{at}: {what}")
            if cls in WAITS and not lib.has_hint(sym, names):
                problems.append(f"{at}: waits without a hint (handsIndex1, tip1, <item>_handsIndex)")
            if sounds is not None:
                for s in sound_names(cls, name):
                    if s not in sounds:
                        problems.append(f"{at}: sound '{s}' does not exist")
    return problems


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("library")
    ap.add_argument("--art")
    ap.add_argument("--sounds")
    args = ap.parse_args(argv)
    problems = lint(Library(args.library), args.art, args.sounds)
    for line in problems:
        print(line)
    if not problems:
        print(f"scene-lint: {args.library}: no problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
