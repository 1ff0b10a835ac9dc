#!/usr/bin/env python3
"""The scene linter finds each planted fault of the fixture library, and nothing in its clean scene."""

import os
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
TOOL = os.path.join(HERE, "..", "..", "tools", "scene-lint", "scene_lint.py")
FIXTURE = os.path.join(HERE, "lint-fixture")

EXPECTED = [
    ("LtNoTarget", "no target tar_1"),
    ("LtTargetLater", "no target tar_2"),
    ("LtNoHint", "waits without a hint"),
    ("LtBadSound", "sound 'Nope' does not exist"),
    ("LtBadTilt", "no tilt left_<deg> / right_<deg>"),
    ("LtNoSegments", "no trace segments"),
    ("LtMissingArt", "art 'no_such_piece' does not exist"),
    ("LtPrep", "runs frame scripts up to frame 340, the symbol has 300"),
    ("LtLoneMask", "mask 'dome' masks nothing on 1 frame(s)"),
]


class SceneLintTest(unittest.TestCase):
    def test_planted_faults_are_each_reported_and_the_clean_scene_is_not(self):
        run = subprocess.run([sys.executable, TOOL, os.path.join(FIXTURE, "library"),
                              "--art", os.path.join(FIXTURE, "art"),
                              "--sounds", os.path.join(FIXTURE, "sounds")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 1, run.stdout + run.stderr)
        lines = run.stdout.splitlines()
        for symbol, what in EXPECTED:
            with self.subTest(symbol=symbol):
                self.assertTrue(any(f"'{symbol}'" in l and what in l for l in lines), run.stdout)
        self.assertEqual(len(lines), len(EXPECTED), run.stdout)
        self.assertFalse([l for l in lines if "LtGoodScene" in l])

    def test_a_clean_library_passes(self):
        run = subprocess.run([sys.executable, TOOL, os.path.join(FIXTURE, "art")],
                             capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
