#!/usr/bin/env python3
"""Checks how long each scene lasts for the robot, from its whole-game reports.

    scene_lengths.py REPORT.json [REPORT.json ...]

A scene lasts 15-60 s of game time (steps 0-30; the end step lasts until its picture is saved,
which the save worker's speed decides) and steps 0-20 together at most 10 minutes. One line per
step with the time in every report; exit 1 naming each scene outside its range, 2 on a report
that cannot be read.
"""
import json
import sys

TICKS_PER_SECOND = 30
SHORTEST, LONGEST = 15.0, 60.0
CHECKED_LAST = 30
PARFAIT_LAST, PARFAIT_LONGEST = 20, 600.0


def main(paths):
    if not paths:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    runs = []
    for path in paths:
        try:
            with open(path, encoding="utf-8") as f:
                doc = json.load(f)
            steps = {s["index"]: s for s in doc["steps"]}
        except (OSError, ValueError, KeyError, TypeError) as e:
            print(f"scene-lengths: {path}: cannot read the report ({e})", file=sys.stderr)
            return 2
        runs.append((path, doc.get("seed"), steps))
    faults = []
    totals = [0.0] * len(runs)
    for index in range(0, 32):
        times = []
        for k, (path, seed, steps) in enumerate(runs):
            step = steps.get(index)
            if step is None:
                faults.append(f"step {index} is missing from {path}")
                times.append(None)
                continue
            seconds = step["ticks"] / TICKS_PER_SECOND
            times.append(seconds)
            if index <= PARFAIT_LAST:
                totals[k] += seconds
            if index <= CHECKED_LAST and not SHORTEST <= seconds <= LONGEST:
                faults.append(f"step {index} {step.get('scene', '?')} lasts {seconds:.1f} s "
                              f"for seed {seed} (goal {SHORTEST:.0f}-{LONGEST:.0f} s)")
        scene = next((s[index].get("scene", "?") for _, _, s in runs if index in s), "?")
        shown = " ".join("   -  " if t is None else f"{t:6.1f}" for t in times)
        print(f"step {index:2d} {scene:24s} {shown} s")
    for (path, seed, _), total in zip(runs, totals):
        print(f"seed {seed}: steps 0-{PARFAIT_LAST} together {total:.1f} s "
              f"(at most {PARFAIT_LONGEST:.0f} s)")
        if total > PARFAIT_LONGEST:
            faults.append(f"steps 0-{PARFAIT_LAST} last {total:.1f} s for seed {seed}")
    for fault in faults:
        print(f"scene-lengths: {fault}", file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
