#!/usr/bin/env python3
"""Points main's frames 22-30 (steps 21-29) at the cake scenes, editing only those spans.

Frames 31 and 32 (decorating and the final picture) hold the scenes of
assets/library/cake-decoration.json (tools/cake-decoration) and are left as they are."""
import json
import os
import re

SCENES = {22: "CakeClearScene", 23: "CakeBaseScene", 24: "CakeBatterScene", 25: "CakeFillingScene",
          26: "CakeCutScene", 27: "CakeCreamScene", 28: "CakeBowlScene", 29: "CakeAssembleScene",
          30: "CakeFreezerScene"}

path = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "library", "game.json")
text = open(path).read()
lib = os.path.join(os.path.dirname(path), "cake.json")
made = json.load(open(lib))["symbols"]
for frame, scene in SCENES.items():
    if scene not in made:
        scene = "PlaceholderScene"
    pat = re.compile(r'("frames": %d,\s*"symbol": ")\w+(",\s*"name": "stepMC")' % frame)
    text, n = pat.subn(r"\g<1>%s\g<2>" % scene, text)
    if n != 1:
        raise SystemExit("frame %d: %d stepMC spans" % (frame, n))
open(path, "w").write(text)
