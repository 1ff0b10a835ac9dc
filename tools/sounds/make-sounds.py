#!/usr/bin/env python3
"""Synthesises every library sound of the game into assets/sounds/.

Each sound is built sample by sample with python3's standard library, written as a 16-bit mono
44.1 kHz WAV, encoded to OGG Vorbis with oggenc and measured again with sox. The output is
reproducible: every sound draws its noise from a random generator seeded with its own name, and
oggenc gets a fixed stream serial.

    tools/sounds/make-sounds.py                 # all sounds into assets/sounds/
    tools/sounds/make-sounds.py Tan freeze      # only these
    tools/sounds/make-sounds.py --table         # print the README table, write nothing

Kinds:
  effect  one-shot, 0.1 to 1.5 s, fades in from and out to silence;
  loop    played with a repeat count, 0.5 to 10 s, rendered on a circle so that its end runs
          into its start without a seam;
  music   the background music, a loop of at least 20 s, made like a loop.
Every file is levelled to a peak of -3 dBFS, or lower where its kind's loudness ceiling
(RMS_CEILING_DB) is reached first; if the encoder's ripple lifts a peak above -2.8 dBFS the
sound is scaled down and encoded again.
"""

import argparse
import json
import math
import os
import random
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
TAU = 2.0 * math.pi
PEAK_DB = -3.0
PEAK_LIMIT_DB = -2.8
# Loudness ceilings: effects stay soft, and a hum that runs for a whole scene sits below the
# background music (about -17.5 dBFS RMS).
RMS_CEILING_DB = {"effect": -16.0, "loop": -22.0, "music": -16.0}
VORBIS_QUALITY = "4"
SERIAL = "20261223"

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
OUT_DIR = os.path.join(ROOT, "assets", "sounds")


# ---------------------------------------------------------------- building blocks


def frames(seconds):
    return int(round(seconds * RATE))


def zeros(n):
    return [0.0] * n


def add(buf, src, at=0, gain=1.0, wrap=False):
    """Mixes src into buf from sample `at`; with wrap, what runs past the end continues at 0."""
    n = len(buf)
    for i, v in enumerate(src):
        j = at + i
        if wrap:
            j %= n
        elif j >= n:
            break
        buf[j] += v * gain


def midi_hz(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def partial_tone(freq, seconds, partials, attack=0.004, release=0.01):
    """A struck tone: partials are (ratio, amplitude, decay time constant in seconds).

    Rises over `attack`, decays per partial, and closes with a `release` fade so that it ends
    on silence. Rendering stops once every partial has died away below -80 dB.
    """
    longest = max(d for _, _, d in partials)
    n = min(frames(seconds), frames(longest * 9.2 + attack))
    na = max(1, frames(attack))
    nr = max(1, frames(release))
    out = zeros(n)
    for ratio, amp, decay in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        w = TAU * f / RATE
        k = math.exp(-1.0 / (decay * RATE))
        g = amp
        for i in range(n):
            out[i] += g * math.sin(w * i)
            g *= k
    for i in range(min(na, n)):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / na)
    for i in range(min(nr, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nr)
    return out


def glide(f0, f1, seconds, amp_decay, harmonics=((1, 1.0),), attack=0.003, curve="exp"):
    """A sine (plus harmonics) whose pitch moves from f0 to f1 over its length.

    Closes with a raised-cosine release (a quarter of its length, at most 12 ms), so that a
    glide that has not yet died away ends on silence instead of being cut (an audible tick).
    """
    n = frames(seconds)
    out = zeros(n)
    phase = 0.0
    na = max(1, frames(attack))
    k = math.exp(-1.0 / (amp_decay * RATE))
    g = 1.0
    for i in range(n):
        t = i / max(1, n - 1)
        f = f0 * (f1 / f0) ** t if curve == "exp" else f0 + (f1 - f0) * t
        phase += TAU * f / RATE
        s = 0.0
        for h, a in harmonics:
            s += a * math.sin(h * phase)
        e = g * (0.5 - 0.5 * math.cos(math.pi * i / na) if i < na else 1.0)
        out[i] = s * e
        g *= k
    nr = max(1, min(frames(0.012), n // 4))
    for i in range(min(nr, n)):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / nr)
    return out


def noise(n, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(n)]


def lowpass(x, cutoff, passes=1, wrap=False):
    """One-pole lowpass; with wrap the filter runs round the circle so the loop stays seamless."""
    a = 1.0 - math.exp(-TAU * cutoff / RATE)
    for _ in range(passes):
        y = 0.0
        if wrap:
            for v in x:
                y += a * (v - y)
        out = zeros(len(x))
        for i, v in enumerate(x):
            y += a * (v - y)
            out[i] = y
        x = out
    return x


def steep_lowpass(x, cutoff, wrap=False):
    """Fourth-order Butterworth lowpass (two biquads), for taking the edge off noise."""
    w = TAU * cutoff / RATE
    for q in (0.5412, 1.3066):
        alpha = math.sin(w) / (2.0 * q)
        a0 = 1.0 + alpha
        b0 = (1.0 - math.cos(w)) / 2.0 / a0
        b1 = (1.0 - math.cos(w)) / a0
        a1 = -2.0 * math.cos(w) / a0
        a2 = (1.0 - alpha) / a0
        out = zeros(len(x))
        x1 = x2 = y1 = y2 = 0.0
        for r in range(2 if wrap else 1):
            for i, v in enumerate(x):
                y = b0 * v + b1 * x1 + b0 * x2 - a1 * y1 - a2 * y2
                x2, x1 = x1, v
                y2, y1 = y1, y
                out[i] = y
        x = out
    return x


def highpass(x, cutoff, wrap=False):
    low = lowpass(x, cutoff, wrap=wrap)
    return [a - b for a, b in zip(x, low)]


def bandpass(x, centre, q, wrap=False):
    """Biquad bandpass (0 dB peak). centre is a number or a function of the sample index."""
    n = len(x)
    fixed = not callable(centre)
    out = zeros(n)
    x1 = x2 = y1 = y2 = 0.0
    coeffs = None
    rounds = 2 if wrap else 1
    for r in range(rounds):
        for i in range(n):
            if coeffs is None or (not fixed and i % 16 == 0):
                fc = centre if fixed else centre(i)
                fc = min(max(fc, 20.0), RATE * 0.45)
                w = TAU * fc / RATE
                alpha = math.sin(w) / (2.0 * q)
                a0 = 1.0 + alpha
                coeffs = (alpha / a0, -alpha / a0, -2.0 * math.cos(w) / a0, (1.0 - alpha) / a0)
            b0, b2, a1, a2 = coeffs
            v = x[i]
            y = b0 * v + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            if r == rounds - 1:
                out[i] = y
    return out


def shape(x, env):
    """Multiplies x by env(t), t in seconds."""
    return [v * env(i / RATE) for i, v in enumerate(x)]


def swell(t, rise, hold, fall):
    """0 → 1 over rise, 1 for hold, 1 → 0 over fall (raised cosine edges)."""
    if t < rise:
        return 0.5 - 0.5 * math.cos(math.pi * t / rise)
    t -= rise
    if t < hold:
        return 1.0
    t -= hold
    if t < fall:
        return 0.5 + 0.5 * math.cos(math.pi * t / fall)
    return 0.0


def fade_edges(x, fade_in=0.004, fade_out=0.02):
    n = len(x)
    ni, no = max(1, frames(fade_in)), max(1, frames(fade_out))
    for i in range(min(ni, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / ni)
    x[0] = 0.0
    for i in range(min(no, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / no)
    x[n - 1] = 0.0
    return x


def rotate_to_quiet(x, window):
    """Starts a loop at its quietest pair of neighbours within the last `window` samples before
    its nominal start, so that nothing placed at time 0 loses its attack."""
    n = len(x)
    best, best_k = None, 0
    for k in range(n - min(window, n - 1), n + 1):
        k %= n
        score = abs(x[k - 1]) + abs(x[k]) + 0.5 * abs(x[k] - x[k - 1])
        if best is None or score < best:
            best, best_k = score, k
    return x[best_k:] + x[:best_k]


def bell(freq, seconds=1.6, bright=1.0):
    """Soft celesta-like bell."""
    return partial_tone(
        freq,
        seconds,
        [(1.0, 1.0, 0.55), (2.0, 0.22 * bright, 0.22), (3.0, 0.06 * bright, 0.1),
         (4.2, 0.03 * bright, 0.05)],
        attack=0.003,
    )


def marimba(freq, seconds=1.0):
    """Wooden bar: a warm fundamental and its quick fourth partial."""
    return partial_tone(
        freq, seconds, [(1.0, 1.0, 0.28), (4.0, 0.16, 0.04), (9.9, 0.03, 0.012)], attack=0.002
    )


def grain_burst(rng, seconds, centre, q, decay):
    """A tiny tick: a burst of bandpassed noise that dies away."""
    n = frames(seconds)
    g = bandpass(noise(n, rng), centre, q)
    k = math.exp(-1.0 / (decay * RATE))
    e = 1.0
    for i in range(n):
        g[i] *= e
        e *= k
    return fade_edges(g, 0.0005, 0.002)


def bubble(rng, f0, seconds, rise=1.6):
    """A liquid bubble: a sine whose pitch rises as it dies away."""
    return glide(f0, f0 * rise, seconds, seconds / 3.0, attack=0.002)


# ---------------------------------------------------------------- the library

SOUNDS = {}


def sound(name, kind, seconds):
    def register(fn):
        SOUNDS[name] = (kind, seconds, fn)
        return fn

    return register


@sound("Tan", "effect", 0.16)
def make_tan(n, rng):
    """Soft rounded tock: sine falling 700 → 460 Hz, 2nd harmonic at 0.15, 35 ms decay."""
    x = glide(700, 460, n / RATE, 0.035, harmonics=((1, 1.0), (2, 0.15)), attack=0.003)
    return fade_edges(x, 0.003, 0.03)


@sound("Do", "effect", 1.1)
def make_do(n, rng):
    """Two marimba notes G5 and C6, 70 ms apart, left to ring out over a 0.4 s fade."""
    x = zeros(n)
    add(x, marimba(midi_hz(79), 1.1), 0, 0.7)
    add(x, marimba(midi_hz(84), 1.03), frames(0.07), 1.0)
    return fade_edges(x, 0.002, 0.4)


@sound("Dao", "effect", 1.2)
def make_dao(n, rng):
    """Dry ingredients tipped in: 160 sand grains (bandpass 2–5 kHz), a 900 Hz whoosh, two soft
    thumps at 330 and 290 Hz."""
    x = zeros(n)
    body = bandpass(noise(n, rng), 900, 0.9)
    body = shape(body, lambda t: 0.35 * swell(t, 0.25, 0.4, 0.5))
    add(x, body)
    for _ in range(160):
        t = rng.triangular(0.05, 1.0, 0.4)
        g = grain_burst(rng, 0.012, rng.uniform(2000, 5000), 2.0, 0.003)
        add(x, g, frames(t), rng.uniform(0.1, 0.35) * swell(t, 0.2, 0.5, 0.45))
    for t, f in ((0.55, 330), (0.8, 290)):
        add(x, glide(f, f * 0.7, 0.12, 0.04), frames(t), 0.35)
    return fade_edges(lowpass(x, 7000), 0.01, 0.15)


@sound("Yeti", "effect", 1.0)
def make_yeti(n, rng):
    """Liquid into the bowl: a 650 Hz pouring stream (Q 1.5) under 16 rising bubbles, 350–1000 Hz."""
    x = zeros(n)
    stream = bandpass(noise(n, rng), lambda i: 650 + 120 * math.sin(TAU * 3 * i / RATE), 1.5)
    add(x, shape(stream, lambda t: 0.45 * swell(t, 0.12, 0.45, 0.4)))
    for _ in range(16):
        t = rng.uniform(0.03, 0.78)
        add(x, bubble(rng, rng.uniform(350, 1000), rng.uniform(0.03, 0.08)), frames(t),
            rng.uniform(0.25, 0.55))
    return fade_edges(lowpass(x, 6000), 0.01, 0.12)


def sizzle(n, rng, crackles, body_env, crackle_env):
    x = zeros(n)
    hiss = lowpass(highpass(noise(n, rng), 3000), 7000)
    flutter = lowpass(noise(n, rng), 12)
    hiss = [h * (0.7 + 3.0 * f) for h, f in zip(hiss, flutter)]
    add(x, shape(hiss, body_env))
    for _ in range(crackles):
        t = rng.uniform(0.0, n / RATE - 0.01)
        add(x, grain_burst(rng, 0.004, rng.uniform(2500, 5000), 1.5, 0.0008), frames(t),
            rng.uniform(0.1, 0.3) * crackle_env(t))
    return steep_lowpass(x, 7000)


@sound("Youzha", "effect", 1.4)
def make_youzha(n, rng):
    """Gentle frying sizzle: fluttering hiss 3–7 kHz and 55 soft crackles (2.5–5 kHz)."""
    x = sizzle(n, rng, 55, lambda t: 0.3 * swell(t, 0.08, 1.0, 0.32),
               lambda t: swell(t, 0.1, 1.0, 0.3))
    return fade_edges(x, 0.01, 0.2)


@sound("Youzha1", "effect", 1.1)
def make_youzha1(n, rng):
    """Food meets the hot pan: a 12 ms-onset hiss burst decaying over 0.35 s, 40 crackles."""
    x = sizzle(n, rng, 40, lambda t: 0.4 * swell(t, 0.012, 0.0, 1.0) * math.exp(-t / 0.35),
               lambda t: math.exp(-t / 0.4))
    return fade_edges(x, 0.004, 0.2)


@sound("Jidan", "effect", 0.6)
def make_jidan(n, rng):
    """Egg: two shell cracks (bandpass 2.4 kHz) 45 ms apart, then a soft plop 560 → 300 Hz."""
    x = zeros(n)
    for t, a in ((0.01, 0.8), (0.055, 0.6), (0.07, 0.25)):
        add(x, grain_burst(rng, 0.02, 2400, 3.0, 0.004), frames(t), a)
    add(x, glide(560, 300, 0.12, 0.045, harmonics=((1, 1.0), (2, 0.15))), frames(0.25), 0.7)
    splat = bandpass(noise(frames(0.1), rng), 500, 1.2)
    add(x, fade_edges(shape(splat, lambda t: 0.25 * math.exp(-t / 0.025)), 0.001, 0.03), frames(0.255))
    return fade_edges(x, 0.003, 0.1)


@sound("QIE", "effect", 0.4)
def make_qie(n, rng):
    """Knife slice: swish swept 5 → 1.5 kHz over 160 ms, then a soft wooden tock 420 → 330 Hz on
    the board at 170 ms."""
    x = zeros(n)
    sw = frames(0.16)
    swish = bandpass(noise(sw, rng), lambda i: 5000 * (0.3 ** (i / sw)), 2.0)
    add(x, shape(swish, lambda t: 0.6 * swell(t, 0.05, 0.03, 0.08)))
    add(x, glide(420, 330, 0.09, 0.03, harmonics=((1, 1.0), (2.7, 0.2))), frames(0.17), 0.6)
    add(x, grain_burst(rng, 0.015, 1200, 2.0, 0.004), frames(0.17), 0.3)
    return fade_edges(x, 0.004, 0.1)


@sound("cutMusic", "effect", 1.2)
def make_cut_music(n, rng):
    """A clean cut: a short swish, then bell notes E6 and A6 (300 ms decay), faded out over 0.4 s."""
    x = zeros(n)
    sw = frames(0.1)
    swish = bandpass(noise(sw, rng), lambda i: 4500 * (0.4 ** (i / sw)), 2.0)
    add(x, shape(swish, lambda t: 0.35 * swell(t, 0.03, 0.02, 0.05)))
    for at, note, gain in ((0.1, 88, 0.6), (0.2, 93, 0.7)):
        chime = partial_tone(midi_hz(note), 1.2 - at, [(1.0, 1.0, 0.3), (2.0, 0.22, 0.14),
                                                       (3.0, 0.06, 0.07)], attack=0.003)
        add(x, chime, frames(at), gain)
    return fade_edges(x, 0.004, 0.4)


@sound("dropIngredients", "effect", 0.9)
def make_drop_ingredients(n, rng):
    """Pieces tumbling into the mixer: six soft bouncing plops 480–700 Hz gliding down by 0.6,
    each quieter."""
    x = zeros(n)
    t, gap, a = 0.01, 0.16, 1.0
    for _ in range(8):
        f = rng.uniform(480, 700) * a ** 0.3
        add(x, glide(f, f * 0.6, 0.09, 0.03, harmonics=((1, 1.0), (2, 0.25))), frames(t), 0.6 * a)
        pat = bandpass(noise(frames(0.03), rng), 900, 1.0)
        add(x, shape(pat, lambda s: math.exp(-s / 0.006)), frames(t), 0.3 * a)
        t += gap
        gap *= 0.72
        a *= 0.7
    return fade_edges(lowpass(x, 6000), 0.003, 0.2)


@sound("stir", "effect", 0.9)
def make_stir(n, rng):
    """Whisk round the bowl: noise swept 1.4 → 3 → 1.4 kHz (one turn), with three small bubbles."""
    x = zeros(n)
    sweep = bandpass(noise(n, rng), lambda i: 2200 - 800 * math.cos(TAU * i / n), 3.0)
    add(x, shape(sweep, lambda t: 0.5 * swell(t, 0.15, 0.45, 0.3)))
    for t in (0.2, 0.45, 0.62):
        add(x, bubble(rng, rng.uniform(500, 800), 0.05), frames(t), 0.25)
    return fade_edges(lowpass(x, 7000), 0.01, 0.15)


@sound("fill", "effect", 0.8)
def make_fill(n, rng):
    """Batter into a mould: two thick glugs rising 300 → 560 and 340 → 620 Hz over a body swept
    450 → 800 Hz (Q 2)."""
    x = zeros(n)
    for at, f in ((0.03, 300), (0.3, 340)):
        add(x, glide(f, f * 1.85, 0.3, 0.12, harmonics=((1, 1.0), (2, 0.3), (3, 0.1))),
            frames(at), 0.45)
    body = bandpass(noise(n, rng), lambda i: 450 + 350 * i / n, 2.0)
    add(x, shape(body, lambda t: 0.5 * swell(t, 0.08, 0.25, 0.35)))
    return fade_edges(lowpass(x, 4000), 0.008, 0.15)


@sound("shake", "effect", 0.7)
def make_shake(n, rng):
    """Moulds shaken: three rattles, 200 ms apart, each a rush of noise (2.8 kHz, Q 1.2) under
    70 bead ticks (3–6 kHz)."""
    x = zeros(n)
    for k, at in enumerate((0.02, 0.22, 0.42)):
        rush = bandpass(noise(frames(0.18), rng), 2800, 1.2)
        add(x, shape(rush, lambda t: 0.45 * swell(t, 0.03, 0.06, 0.09)), frames(at), 1.0 - 0.15 * k)
        for _ in range(70):
            t = at + rng.triangular(0.0, 0.16, 0.05)
            add(x, grain_burst(rng, 0.006, rng.uniform(3000, 6000), 2.5, 0.0015), frames(t),
                rng.uniform(0.15, 0.4) * (1.0 - 0.15 * k))
    return fade_edges(lowpass(x, 7000), 0.003, 0.12)


@sound("pipe", "effect", 0.9)
def make_pipe(n, rng):
    """Cream squeezed from the bag: resonant noise (Q 4) rising 400 → 1200 Hz with a 7 Hz wobble."""
    body = bandpass(noise(n, rng), lambda i: 400 * 3.0 ** (i / n), 4.0)
    x = shape(body, lambda t: 0.6 * swell(t, 0.1, 0.5, 0.28) * (0.8 + 0.2 * math.sin(TAU * 7 * t)))
    return fade_edges(lowpass(x, 4000), 0.01, 0.15)


@sound("spread", "effect", 0.7)
def make_spread(n, rng):
    """Jam spread with the spatula: a smooth 900 Hz swipe (Q 0.8) with a light 28 Hz stickiness."""
    body = bandpass(noise(n, rng), 900, 0.8)
    x = shape(body, lambda t: 0.5 * swell(t, 0.2, 0.2, 0.28) * (0.85 + 0.15 * math.sin(TAU * 28 * t)))
    return fade_edges(lowpass(x, 2500), 0.01, 0.12)


@sound("pour", "effect", 1.3)
def make_pour(n, rng):
    """Syrup poured: a stream (Q 2.5) rising 500 → 1100 Hz as the glass fills, a few slow bubbles."""
    x = zeros(n)
    stream = bandpass(noise(n, rng), lambda i: 500 * 2.2 ** (i / n), 2.5)
    add(x, shape(stream, lambda t: 0.5 * swell(t, 0.15, 0.75, 0.38)))
    for _ in range(8):
        t = rng.uniform(0.2, 1.0)
        add(x, bubble(rng, rng.uniform(300, 600), 0.09, rise=1.4), frames(t), 0.2)
    return fade_edges(lowpass(x, 5000), 0.01, 0.15)


@sound("sprinkle", "effect", 0.8)
def make_sprinkle(n, rng):
    """Sprinkles falling: 60 tiny pings between 2.5 and 6 kHz over a 4.5 kHz patter."""
    x = zeros(n)
    for _ in range(60):
        t = rng.triangular(0.0, 0.6, 0.15)
        ping = partial_tone(rng.uniform(2500, 6000), 0.06, [(1.0, 1.0, 0.015)], attack=0.001)
        add(x, ping, frames(t), rng.uniform(0.1, 0.22))
    patter = bandpass(noise(n, rng), 4500, 1.5)
    add(x, shape(patter, lambda t: 0.5 * swell(t, 0.04, 0.35, 0.3)))
    # a soft limiter takes the tops off the noise so the patter sounds as full as the others
    top = max(abs(v) for v in x)
    x = [math.tanh(2.5 * v / top) for v in x]
    return fade_edges(x, 0.003, 0.12)


@sound("paint", "effect", 0.6)
def make_paint(n, rng):
    """Brush stroke: soft 2.5 kHz noise (Q 0.7) swelling over 0.6 s with a bristle flutter."""
    body = bandpass(noise(n, rng), 2500, 0.7)
    flutter = lowpass(noise(n, rng), 40)
    body = [b * (0.8 + 2.0 * f) for b, f in zip(body, flutter)]
    x = shape(body, lambda t: 0.4 * swell(t, 0.18, 0.15, 0.25))
    return fade_edges(lowpass(x, 6000), 0.01, 0.1)


@sound("rubFrost", "effect", 0.8)
def make_rub_frost(n, rng):
    """Frost rubbed off glass: icy hiss 4–8 kHz, 40 crystal ticks (3.5–6 kHz), a faint 1.8 kHz
    squeak."""
    x = zeros(n)
    hiss = lowpass(highpass(noise(n, rng), 4000), 8000)
    add(x, shape(hiss, lambda t: 0.25 * swell(t, 0.1, 0.45, 0.25)))
    for _ in range(40):
        t = rng.uniform(0.05, 0.7)
        add(x, grain_burst(rng, 0.005, rng.uniform(3500, 6000), 3.0, 0.001), frames(t),
            rng.uniform(0.08, 0.2))
    squeak = glide(1800, 2000, 0.5, 1.0, harmonics=((1, 1.0), (2, 0.1)), attack=0.1)
    add(x, shape(squeak, lambda t: swell(t, 0.15, 0.15, 0.2)), frames(0.15), 0.06)
    return fade_edges(steep_lowpass(x, 8000), 0.01, 0.12)


@sound("eat", "effect", 0.5)
def make_eat(n, rng):
    """A cold bite: 25 crunch grains (1–3 kHz) in the first 120 ms, then a soft "mm" chew gliding
    330 → 260 Hz."""
    x = zeros(n)
    for _ in range(25):
        t = rng.uniform(0.005, 0.12)
        add(x, grain_burst(rng, 0.01, rng.uniform(1000, 3000), 1.5, 0.002), frames(t),
            rng.uniform(0.3, 0.7) * (1.0 - t * 4))
    add(x, glide(330, 260, 0.2, 0.07, harmonics=((1, 1.0), (2, 0.3), (3, 0.1))), frames(0.2), 0.4)
    return fade_edges(lowpass(x, 7000), 0.003, 0.1)


@sound("success", "effect", 1.4)
def make_success(n, rng):
    """Task done: bell arpeggio C6 E6 G6, 90 ms apart, ringing out under a 0.5 s fade."""
    x = zeros(n)
    for k, note in enumerate((84, 88, 91)):
        add(x, bell(midi_hz(note), 1.35), frames(0.01 + 0.09 * k), 0.55 + 0.1 * k)
    return fade_edges(x, 0.003, 0.5)


@sound("cheer", "effect", 1.5)
def make_cheer(n, rng):
    """Ta-da for a finished dessert: marimba C5 E5 G5 C6 rising, then a bell chord C6 E6 G6 with
    twelve sparkles."""
    x = zeros(n)
    for k, note in enumerate((72, 76, 79, 84)):
        add(x, marimba(midi_hz(note), 0.6), frames(0.01 + 0.085 * k), 0.5)
    for note in (84, 88, 91):
        add(x, bell(midi_hz(note), 1.1), frames(0.36), 0.4)
    for _ in range(12):
        t = rng.uniform(0.4, 1.1)
        ping = partial_tone(rng.choice((2093.0, 2637.0, 3136.0, 4186.0)), 0.15,
                            [(1.0, 1.0, 0.04)], attack=0.001)
        add(x, ping, frames(t), rng.uniform(0.05, 0.12))
    return fade_edges(x, 0.003, 0.5)


@sound("pop", "effect", 0.35)
def make_pop(n, rng):
    """Choice made: a quick bubble chirp 450 → 1800 Hz, then a C7 sparkle with its fifth."""
    x = zeros(n)
    add(x, glide(450, 1800, 0.06, 0.04, harmonics=((1, 1.0), (2, 0.1)), attack=0.002), 0, 0.8)
    add(x, partial_tone(2093.0, 0.3, [(1.0, 1.0, 0.06), (1.5, 0.4, 0.04)], attack=0.001),
        frames(0.05), 0.45)
    return fade_edges(x, 0.002, 0.08)


@sound("snap", "effect", 0.3)
def make_snap(n, rng):
    """Picture saved: a soft two-part camera click (bandpass 3 and 2 kHz) and a faint ping."""
    x = zeros(n)
    add(x, grain_burst(rng, 0.02, 3000, 2.0, 0.003), frames(0.005), 0.6)
    add(x, grain_burst(rng, 0.03, 2000, 2.0, 0.005), frames(0.075), 0.5)
    add(x, partial_tone(2637.0, 0.2, [(1.0, 1.0, 0.05)]), frames(0.08), 0.12)
    return fade_edges(x, 0.002, 0.08)


# ---------------------------------------------------------------- loops


def circular_noise(n, rng, centre, q):
    return bandpass(noise(n, rng), centre, q, wrap=True)


@sound("freeze", "loop", 4.0)
def make_freeze(n, rng):
    """Freezer hum: 110 Hz with harmonics 2–4 breathing at 0.5 Hz, an airy 6.5 kHz shimmer and
    five ice tinkles, rendered on a 4 s circle."""
    x = zeros(n)
    period = n / RATE
    for h, a in ((1, 0.5), (2, 0.6), (3, 0.25), (4, 0.12)):
        w = TAU * 110.0 * h / RATE
        for i in range(n):
            x[i] += a * math.sin(w * i) * (0.8 + 0.2 * math.sin(TAU * 2 * i / n + h))
    air = circular_noise(n, rng, 6500, 1.0)
    for i in range(n):
        x[i] += 0.35 * air[i] * (0.6 + 0.4 * math.sin(TAU * i / n))
    for _ in range(5):
        t = rng.uniform(0.0, period)
        ping = partial_tone(rng.choice((3136.0, 3520.0, 4186.0)), 0.4, [(1.0, 1.0, 0.08)])
        add(x, ping, frames(t), 0.25, wrap=True)
    return rotate_to_quiet(steep_lowpass(x, 9000, wrap=True), frames(0.05))


@sound("mixerProcessing", "loop", 2.0)
def make_mixer_processing(n, rng):
    """Mixer whirring: a 150 Hz motor (harmonics 1–6, lowpassed) throbbing at 12 Hz and a 1.2 kHz
    whirr, rendered on a 2 s circle."""
    x = zeros(n)
    for h in range(1, 7):
        w = TAU * 150.0 * h / RATE
        a = 0.6 / h
        for i in range(n):
            x[i] += a * math.sin(w * i + h)
    whirr = circular_noise(n, rng, 1200, 1.5)
    for i in range(n):
        throb = 0.75 + 0.25 * math.sin(TAU * 12 * i / RATE)
        x[i] = x[i] * throb + 0.6 * whirr[i] * throb
    return rotate_to_quiet(lowpass(x, 2500, wrap=True), frames(0.05))


@sound("machineJiaoBan", "loop", 3.0)
def make_machine_jiaoban(n, rng):
    """Stirring machine churning: a soft 90 Hz drive and a slosh swept 400–900 Hz four times per
    3 s turn, rendered on a 3 s circle."""
    x = zeros(n)
    for h, a in ((1, 0.4), (2, 0.3), (3, 0.15)):
        w = TAU * 90.0 * h / RATE
        for i in range(n):
            x[i] += a * math.sin(w * i)
    slosh = bandpass(noise(n, rng), lambda i: 650 - 250 * math.cos(TAU * 4 * i / n), 2.0,
                     wrap=True)
    for i in range(n):
        x[i] += 1.1 * slosh[i] * (0.55 - 0.45 * math.cos(TAU * 4 * i / n))
    return rotate_to_quiet(lowpass(x, 3000, wrap=True), frames(0.05))


# ---------------------------------------------------------------- background music

BPM = 80
BEAT = 60.0 / BPM
BARS = 16

# Chords of the sixteen bars, as MIDI notes (F major).
F, Dm, Bb, C, Am, Gm = (53, 57, 60), (50, 57, 62), (50, 53, 58), (52, 55, 60), (52, 57, 60), (
    50, 55, 58)
CHORDS = [F, Dm, Bb, C, F, Am, Bb, C, Bb, C, Am, Dm, F, Dm, Gm, C]
ROOTS = [41, 38, 46, 36, 41, 45, 46, 36, 46, 36, 45, 38, 41, 38, 43, 36]

# Melody per bar: (note, beats); 0 is a rest.
MELODY = [
    [(72, 1), (77, 1), (81, 1.5), (79, 0.5)],
    [(81, 1), (77, 1), (74, 2)],
    [(74, 1), (77, 1), (79, 1), (77, 1)],
    [(76, 1.5), (74, 0.5), (72, 2)],
    [(72, 1), (77, 1), (81, 1.5), (79, 0.5)],
    [(81, 1), (84, 1), (81, 1), (76, 1)],
    [(77, 1), (74, 1), (79, 1), (77, 1)],
    [(76, 1), (79, 1), (72, 2)],
    [(74, 1), (77, 1), (82, 2)],
    [(81, 1), (79, 1), (76, 2)],
    [(72, 1), (76, 1), (81, 1.5), (79, 0.5)],
    [(77, 1), (76, 1), (74, 2)],
    [(72, 1), (77, 1), (81, 1.5), (79, 0.5)],
    [(81, 1), (77, 1), (74, 2)],
    [(82, 1), (81, 1), (79, 1), (77, 1)],
    [(76, 1.5), (74, 0.5), (72, 1), (0, 1)],
]


def pad_note(freq, seconds):
    """Soft organ-like chord tone: two slightly detuned sines, slow attack and release."""
    n = frames(seconds + 1.0)
    na, nh = frames(0.45), frames(seconds)
    out = zeros(n)
    w1, w2 = TAU * freq / RATE, TAU * (freq + 0.7) / RATE
    w3 = TAU * freq * 2 / RATE
    for i in range(n):
        if i < na:
            e = 0.5 - 0.5 * math.cos(math.pi * i / na)
        elif i < nh:
            e = 1.0
        else:
            e = 0.5 + 0.5 * math.cos(math.pi * (i - nh) / (n - nh))
        out[i] = e * (math.sin(w1 * i) + 0.7 * math.sin(w2 * i) + 0.12 * math.sin(w3 * i))
    return out


@sound("BgMusic", "music", BARS * 4 * BEAT)
def make_bg_music(n, rng):
    """Background music, 80 bpm in F major, 16 bars: a celesta melody over soft pad chords, a
    marimba broken-chord on every beat and a round bass, rendered on a circle so the end runs
    into the start."""
    x = zeros(n)
    cache = {}

    def voice(kind, note, beats):
        key = (kind, note, beats)
        if key not in cache:
            f = midi_hz(note)
            if kind == "bell":
                cache[key] = bell(f, 2.4)
            elif kind == "marimba":
                cache[key] = marimba(f, 1.2)
            elif kind == "bass":
                cache[key] = partial_tone(f, 2.2, [(1.0, 1.0, 0.7), (2.0, 0.5, 0.35),
                                                   (3.0, 0.12, 0.15)], attack=0.01)
            else:
                cache[key] = pad_note(f, beats * BEAT)
        return cache[key]

    for bar in range(BARS):
        start = bar * 4 * BEAT
        for note in CHORDS[bar]:
            add(x, voice("pad", note + 12, 4), frames(start), 0.045, wrap=True)
        add(x, voice("bass", ROOTS[bar], 0), frames(start), 0.32, wrap=True)
        add(x, voice("bass", ROOTS[bar] + 7, 0), frames(start + 2 * BEAT), 0.2, wrap=True)
        low, mid, high = CHORDS[bar]
        for beat, note in enumerate((low + 12, high + 12, mid + 12, high + 12)):
            add(x, voice("marimba", note, 0), frames(start + beat * BEAT), 0.16 if beat else 0.2,
                wrap=True)
        t = start
        for note, beats in MELODY[bar]:
            if note:
                strong = abs((t - start) / BEAT - round((t - start) / BEAT)) < 1e-6
                add(x, voice("bell", note, 0), frames(t), 0.42 if strong else 0.34, wrap=True)
            t += beats * BEAT
    return rotate_to_quiet(lowpass(x, 7000, wrap=True), frames(0.03))


# ---------------------------------------------------------------- output


def db(value):
    return 10.0 ** (value / 20.0)


def levels(x):
    """(peak, RMS) of a signal, linear."""
    return max(abs(v) for v in x), math.sqrt(sum(v * v for v in x) / len(x))


def loudness_gain(x, kind):
    """The gain that brings the peak to -3 dBFS unless that makes the sound louder than its
    kind's RMS ceiling, and the ceiling's own gain."""
    peak, rms = levels(x)
    ceiling = db(RMS_CEILING_DB[kind]) / rms
    return min(db(PEAK_DB) / peak, ceiling), ceiling


def write_wav(path, x):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767)))
                               for v in x))


def measure(path):
    """(peak in dBFS, length in seconds) of an encoded file, as sox reports them."""
    r = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True)
    stats = dict(re.findall(r"^(.+?):\s+(\S+)$", r.stderr, re.M))
    peak = max(abs(float(stats["Maximum amplitude"])), abs(float(stats["Minimum amplitude"])))
    return 20.0 * math.log10(peak), float(stats["Length (seconds)"])


def encode(name, kind, x, out_dir, tmp):
    """Encodes at the gain of loudness_gain. The encoder moves peaks by a few tenths of a dB,
    and not steadily with the gain, so a sound is tried at gains stepped by 0.1 dB round the
    first (never above its RMS ceiling) until its peak is at most -2.8 dBFS and, when the peak
    sets the level, at least -3.4 dBFS; failing that the loudest try below -2.8 dBFS is kept."""
    wav = os.path.join(tmp, name + ".wav")
    ogg = os.path.join(out_dir, name + ".ogg")
    gain, ceiling = loudness_gain(x, kind)
    peak_levelled = gain < ceiling
    offsets = [0.0] + [sign * 0.1 * k for k in range(1, 9) for sign in (1, -1)]
    if not peak_levelled:
        offsets = [o for o in offsets if o <= 0.0]

    def attempt(g):
        write_wav(wav, [v * g for v in x])
        subprocess.run(["oggenc", "-Q", "-q", VORBIS_QUALITY, "-s", SERIAL, "-o", ogg, wav],
                       check=True)
        return measure(ogg)

    best = None
    for offset in offsets:
        g = min(gain * db(offset), ceiling)
        peak, length = attempt(g)
        if peak <= PEAK_LIMIT_DB and (not peak_levelled or peak >= PEAK_DB - 0.4):
            return peak, length
        if peak <= PEAK_LIMIT_DB and (best is None or peak > best[0]):
            best = (peak, g)
    if best is None:
        sys.exit(f"{name}: peak stays above {PEAK_LIMIT_DB} dBFS")
    return attempt(best[1])


EFFECT_TOP_HZ = 9000


def render(name):
    """The sound's samples; effects lose everything above EFFECT_TOP_HZ, steeply, and keep
    their silent edges."""
    kind, seconds, fn = SOUNDS[name]
    rng = random.Random(name)
    x = fn(frames(seconds), rng)
    if kind == "effect":
        x = fade_edges(steep_lowpass(x, EFFECT_TOP_HZ), 0.001, 0.005)
    return kind, x


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("names", nargs="*", help="sounds to make (default: all)")
    ap.add_argument("--out", default=OUT_DIR, help="output folder")
    ap.add_argument("--table", action="store_true", help="print the README table and exit")
    args = ap.parse_args()

    if args.table:
        for name, (kind, seconds, fn) in SOUNDS.items():
            doc = " ".join(fn.__doc__.split())
            print(f"| `{name}` | {kind} | {seconds:.2f} s | {doc} |")
        return

    missing = [tool for tool in ("oggenc", "sox") if shutil.which(tool) is None]
    if missing:
        sys.exit(f"needs {' and '.join(missing)}: ./dev.sh build installs them "
                 "(vorbis-tools, sox, libsox-fmt-all)")
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        sys.exit("unknown sound: " + ", ".join(unknown))
    os.makedirs(args.out, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        for name in args.names or SOUNDS:
            kind, x = render(name)
            peak, length = encode(name, kind, x, args.out, tmp)
            print(f"{name:16} {kind:6} {length:6.2f} s  peak {peak:6.2f} dBFS")
    with open(os.path.join(args.out, "sounds.json"), "w", encoding="utf-8") as f:
        json.dump({name: kind for name, (kind, _, _) in SOUNDS.items()}, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
