#!/usr/bin/env python3
"""Synthesise every Tessaline sound clip into content/audio/<name>.wav.

Everything is made here from sines and noise (additive voices, ADSR envelopes, simple
filters, a small reverb), so the sounds need no sample library and regenerate
byte-identically: each clip draws its noise from its own seeded generator.

    python3 tools/gen_audio.py              write all clips
    python3 tools/gen_audio.py --only NAME  write some clips (repeatable)
    python3 tools/gen_audio.py --check      measure the files on disk (format, length,
                                            peak, loop seams, total size)
    python3 tools/gen_audio.py --verify     regenerate in memory and compare with disk

The clip names are the names the game looks clips up by; docs/audio.md lists where each
one is played.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave
import zlib

SFX_RATE = 44100
MUSIC_RATE = 22050  # music loops are long and soft; half rate keeps the files small
PEAK_DBFS = -3.0
BASE_SEED = 0x7E55A11E
TWO_PI = 2.0 * math.pi
MAX_TOTAL_BYTES = 8 * 1024 * 1024

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DEFAULT_OUT = os.path.join(ROOT, "content", "audio")


# ----------------------------------------------------------------------------- pitch

_NOTE_INDEX = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def Hz(note):
    """'A4' -> 440.0; accepts '#' and 'b' (C#5, Bb3)."""
    name = note[0]
    rest = note[1:]
    semis = _NOTE_INDEX[name]
    while rest and rest[0] in "#b":
        semis += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + semis
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


# ----------------------------------------------------------------------------- buffers


def Zeros(n):
    return [0.0] * n


def Samples(seconds, rate):
    return max(1, int(round(seconds * rate)))


def MixInto(dst, src, start, gain=1.0, wrap=False):
    """Add src into dst from sample index start; wrap folds overhang onto the start."""
    n = len(dst)
    if wrap:
        start %= n
        pos = 0
        while pos < len(src):
            span = min(len(src) - pos, n - start)
            for i in range(span):
                dst[start + i] += src[pos + i] * gain
            pos += span
            start = 0
        return
    lo = max(0, start)
    hi = min(n, start + len(src))
    for i in range(lo, hi):
        dst[i] += src[i - start] * gain


def Scale(buf, gain):
    return [v * gain for v in buf]


def Smooth(x):
    """Raised-cosine ramp 0..1 -> 0..1."""
    return 0.5 - 0.5 * math.cos(math.pi * min(1.0, max(0.0, x)))


def FadeEdges(buf, rate, fadeIn=0.003, fadeOut=0.03):
    """Ramp both ends to exact zero so a one-shot never clicks when it starts or stops."""
    n = len(buf)
    a = min(n, Samples(fadeIn, rate))
    for i in range(a):
        buf[i] *= Smooth(i / a)
    r = min(n, Samples(fadeOut, rate))
    for i in range(r):
        buf[n - 1 - i] *= Smooth(i / r)
    return buf


def Adsr(n, rate, attack, decay, sustain, release, hold=None):
    """Envelope of n samples: attack, decay to sustain, hold, release to 0 at the end."""
    env = Zeros(n)
    a = Samples(attack, rate)
    d = Samples(decay, rate)
    r = Samples(release, rate)
    holdEnd = n - r if hold is None else min(n - r, a + d + Samples(hold, rate))
    for i in range(n):
        if i < a:
            v = Smooth(i / a)
        elif i < a + d:
            v = 1.0 - (1.0 - sustain) * Smooth((i - a) / d)
        else:
            v = sustain
        if i >= holdEnd:
            v *= 1.0 - Smooth((i - holdEnd) / max(1, n - holdEnd))
        env[i] = v
    return env


def Multiply(buf, env):
    return [a * b for a, b in zip(buf, env)]


def Curve(points, t):
    """Smooth piecewise curve through (time, value) key points."""
    if t <= points[0][0]:
        return points[0][1]
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * Smooth((t - t0) / (t1 - t0))
    return points[-1][1]


# ----------------------------------------------------------------------------- voices

# Partials as (frequency multiple, amplitude, decay multiple).
PLUCK = [(1, 1.0, 1.0), (2, 0.45, 1.7), (3, 0.22, 2.5), (4, 0.10, 3.4), (5, 0.05, 4.2)]
KALIMBA = [(1, 1.0, 1.0), (2.0, 0.18, 2.0), (5.4, 0.22, 5.0), (9.1, 0.06, 8.0)]
MARIMBA = [(1, 1.0, 1.0), (3.93, 0.28, 4.0), (9.2, 0.06, 9.0)]
BELL = [(1, 1.0, 1.0), (2.0, 0.45, 1.4), (2.76, 0.32, 2.1), (5.4, 0.18, 3.3), (8.93, 0.07, 4.6)]
GLOCK = [(1, 1.0, 1.0), (2.76, 0.25, 2.0), (5.4, 0.12, 3.0)]
SOFT_SQUARE = [(1, 1.0, 1.0), (3, 0.22, 1.3), (5, 0.08, 1.6), (7, 0.03, 2.0)]
BASS = [(1, 1.0, 1.0), (2, 0.5, 1.4), (3, 0.18, 2.0), (4, 0.06, 2.6)]


def Partials(freq, seconds, rate, partials, decay, attack=0.003, release=0.05):
    """Sum of exponentially decaying sinusoids (a struck or plucked tone).

    Each partial runs as a damped two-pole resonator, far cheaper than a sin() per sample;
    partials at or above 0.45 of the rate are left out so nothing aliases.
    """
    n = Samples(seconds, rate)
    out = Zeros(n)
    nyquist = 0.45 * rate
    for mult, amp, decayMult in partials:
        f = freq * mult
        if f >= nyquist or n < 2:
            continue
        w = TWO_PI * f / rate
        r = math.exp(-decay * decayMult / rate)
        c = 2.0 * r * math.cos(w)
        r2 = r * r
        ym2 = 0.0
        ym1 = amp * r * math.sin(w)
        out[1] += ym1
        for i in range(2, n):
            y = c * ym1 - r2 * ym2
            out[i] += y
            ym2 = ym1
            ym1 = y
    a = min(n, Samples(attack, rate))
    for i in range(a):
        out[i] *= Smooth(i / a)
    rl = min(n, Samples(release, rate))
    for i in range(rl):
        out[n - 1 - i] *= Smooth(i / rl)
    return out


def Tone(freqs, seconds, rate, harmonics=((1, 1.0),), vibrato=(0.0, 0.0), phase=0.0):
    """Phase-accumulating additive tone; freqs is a number or a per-sample list (glides)."""
    n = Samples(seconds, rate)
    out = Zeros(n)
    nyquist = 0.45 * rate
    vibRate, vibDepth = vibrato
    ph = phase
    k = TWO_PI / rate
    constant = not isinstance(freqs, list)
    sin = math.sin
    for i in range(n):
        f = freqs if constant else freqs[i]
        if vibDepth:
            f *= 1.0 + vibDepth * sin(TWO_PI * vibRate * i / rate)
        ph += k * f
        s = 0.0
        for mult, amp in harmonics:
            if f * mult < nyquist:
                s += amp * sin(mult * ph)
        out[i] = s
    return out


def Glide(f0, f1, seconds, rate, shape=1.0):
    """Per-sample frequency list from f0 to f1; shape > 1 bends late, < 1 bends early."""
    n = Samples(seconds, rate)
    return [f0 * (f1 / f0) ** ((i / max(1, n - 1)) ** shape) for i in range(n)]


def Sustained(freq, seconds, rate, partials, detuneCents=0.0):
    """Non-decaying partials (pad material); a detuned twin gives slow chorus beating."""
    sus = [(m, a, 0.0) for m, a in partials]
    out = Partials(freq, seconds, rate, sus, 0.0, attack=0.0, release=0.0)
    if detuneCents:
        twin = Partials(freq * 2 ** (detuneCents / 1200.0), seconds, rate, sus, 0.0, 0.0, 0.0)
        out = [(a + b) * 0.5 for a, b in zip(out, twin)]
    return out


def Noise(n, rng):
    u = rng.uniform
    return [u(-1.0, 1.0) for _ in range(n)]


# ----------------------------------------------------------------------------- filters


def Lowpass1(x, cutoff, rate, circular=False):
    """One-pole low-pass; circular settles the filter on a loop's end before its start."""
    a = 1.0 - math.exp(-TWO_PI * cutoff / rate)
    src = x + x if circular else x
    y = 0.0
    out = Zeros(len(src))
    for i, v in enumerate(src):
        y += a * (v - y)
        out[i] = y
    return out[len(x) :] if circular else out


def Highpass1(x, cutoff, rate):
    lp = Lowpass1(x, cutoff, rate)
    return [a - b for a, b in zip(x, lp)]


def Svf(x, cutoff, rate, q=0.707, mode="band"):
    """Trapezoidal state-variable filter (stable at any cutoff); cutoff may be a list."""
    n = len(x)
    out = Zeros(n)
    k = 1.0 / q
    ic1 = ic2 = 0.0
    sweep = isinstance(cutoff, list)
    block = 16
    a1 = a2 = a3 = 0.0
    for i in range(n):
        if i % block == 0:
            fc = cutoff[i] if sweep else cutoff
            g = math.tan(math.pi * min(fc, 0.49 * rate) / rate)
            a1 = 1.0 / (1.0 + g * (g + k))
            a2 = g * a1
            a3 = g * a2
        v0 = x[i]
        v3 = v0 - ic2
        v1 = a1 * ic1 + a2 * v3
        v2 = ic2 + a2 * ic1 + a3 * v3
        ic1 = 2.0 * v1 - ic1
        ic2 = 2.0 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "high":
            out[i] = v0 - k * v1 - v2
        else:
            out[i] = v1 * k  # unity gain at the centre
    return out


def Reverb(x, rate, size=0.80, damp=0.3, wet=0.25, circular=False):
    """Small Schroeder/Freeverb-style room: four damped combs into two allpasses.

    circular runs the signal through twice and keeps the second pass, so a loop's tail
    rings on into its own beginning and the seam stays seamless.
    """
    scale = rate / 44100.0
    lens = [max(1, int(v * scale)) for v in (1116, 1277, 1422, 1557)]
    apLens = [max(1, int(v * scale)) for v in (556, 341)]
    b0, b1, b2, b3 = (Zeros(v) for v in lens)
    l0, l1, l2, l3 = lens
    i0 = i1 = i2 = i3 = 0
    f0 = f1 = f2 = f3 = 0.0
    a0, a1 = Zeros(apLens[0]), Zeros(apLens[1])
    m0, m1 = apLens
    j0 = j1 = 0
    d1 = damp
    d2 = 1.0 - damp
    fb = size
    n = len(x)
    src = x + x if circular else x
    out = Zeros(len(src))
    for t, v in enumerate(src):
        inp = v * 0.25
        y0 = b0[i0]
        f0 = y0 * d2 + f0 * d1
        b0[i0] = inp + f0 * fb
        i0 = i0 + 1 if i0 + 1 < l0 else 0
        y1 = b1[i1]
        f1 = y1 * d2 + f1 * d1
        b1[i1] = inp + f1 * fb
        i1 = i1 + 1 if i1 + 1 < l1 else 0
        y2 = b2[i2]
        f2 = y2 * d2 + f2 * d1
        b2[i2] = inp + f2 * fb
        i2 = i2 + 1 if i2 + 1 < l2 else 0
        y3 = b3[i3]
        f3 = y3 * d2 + f3 * d1
        b3[i3] = inp + f3 * fb
        i3 = i3 + 1 if i3 + 1 < l3 else 0
        s = y0 + y1 + y2 + y3
        bo = a0[j0]
        a0[j0] = s + bo * 0.5
        s = bo - s
        j0 = j0 + 1 if j0 + 1 < m0 else 0
        bo = a1[j1]
        a1[j1] = s + bo * 0.5
        s = bo - s
        j1 = j1 + 1 if j1 + 1 < m1 else 0
        out[t] = v + wet * s
    return out[n:] if circular else out


def Echo(x, rate, seconds, feedback=0.35, wet=0.3, tone=3000.0, circular=False):
    """Feedback delay with a darkening repeat (a soft ping)."""
    d = Samples(seconds, rate)
    n = len(x)
    src = x + x if circular else x
    line = Zeros(d)
    a = 1.0 - math.exp(-TWO_PI * tone / rate)
    lp = 0.0
    j = 0
    out = Zeros(len(src))
    for t, v in enumerate(src):
        y = line[j]
        lp += a * (y - lp)
        line[j] = v + lp * feedback
        j = j + 1 if j + 1 < d else 0
        out[t] = v + wet * lp
    return out[n:] if circular else out


def RemoveDc(x, rate, circular=False):
    src = x + x if circular else x
    y = Highpass1(src, 18.0, rate)
    return y[len(x) :] if circular else y


def Normalise(buf, dbfs=PEAK_DBFS):
    peak = max(abs(v) for v in buf) or 1.0
    return Scale(buf, 10 ** (dbfs / 20.0) / peak)


def StartAtZeroCrossing(buf, rate, before=0.06, after=0.005):
    """Rotate a seamless loop to start on its gentlest rising zero crossing near the top,
    so both ends of the file sit at (nearly) zero while the seam stays continuous.

    Crossings just before the downbeat are preferred, so the first play still opens with
    the beat's attack rather than a few milliseconds into it.
    """
    n = len(buf)
    best = 0
    bestCost = None
    for off in range(-Samples(before, rate), Samples(after, rate)):
        i = off % n
        prev = buf[i - 1]
        if prev < 0.0 <= buf[i]:
            cost = abs(buf[i]) + abs(prev)
            if bestCost is None or cost < bestCost:
                best, bestCost = i, cost
    return buf[best:] + buf[:best]


# ----------------------------------------------------------------------------- drums and noises


def Kick(rate, gain=1.0, f0=150.0, f1=48.0, seconds=0.35):
    n = Samples(seconds, rate)
    freqs = [f1 + (f0 - f1) * math.exp(-i / (0.025 * rate)) for i in range(n)]
    body = Tone(freqs, seconds, rate, harmonics=((1, 1.0),))
    env = [math.exp(-i / (0.09 * rate)) for i in range(n)]
    return FadeEdges(Scale(Multiply(body, env), gain), rate, 0.001, 0.02)


def Clap(rate, rng, gain=1.0, seconds=0.22, centre=1400.0):
    n = Samples(seconds, rate)
    src = Svf(Noise(n, rng), centre, rate, q=1.2)
    env = Zeros(n)
    for burst in (0.0, 0.011, 0.022):
        b0 = Samples(burst, rate)
        for i in range(b0, n):
            env[i] = max(env[i], math.exp(-(i - b0) / (0.006 * rate if burst < 0.02 else 0.05 * rate)))
    return FadeEdges(Scale(Multiply(src, env), gain), rate, 0.0005, 0.02)


def Hat(rate, rng, gain=1.0, seconds=0.06, cutoff=7000.0):
    n = Samples(seconds, rate)
    src = Svf(Noise(n, rng), min(cutoff, 0.4 * rate), rate, q=0.8, mode="high")
    env = [math.exp(-i / (0.012 * rate)) for i in range(n)]
    return FadeEdges(Scale(Multiply(src, env), gain), rate, 0.0005, 0.01)


def Shaker(rate, rng, gain=1.0, seconds=0.08):
    n = Samples(seconds, rate)
    src = Svf(Noise(n, rng), min(6000.0, 0.4 * rate), rate, q=1.0)
    env = Adsr(n, rate, 0.012, 0.05, 0.0, 0.01)
    return FadeEdges(Scale(Multiply(src, env), gain), rate, 0.001, 0.01)


def WoodTick(rate, rng, freq=1800.0, gain=1.0, seconds=0.05):
    """A short wooden 'tok' (tabs, roulette ticks, counters)."""
    n = Samples(seconds, rate)
    tone = Partials(freq, seconds, rate, MARIMBA, 60.0, attack=0.0005, release=0.01)
    click = Svf(Noise(n, rng), freq * 1.6, rate, q=4.0)
    env = [math.exp(-i / (0.003 * rate)) for i in range(n)]
    out = [t + 0.35 * c * e for t, c, e in zip(tone, click, env)]
    return FadeEdges(Scale(out, gain), rate, 0.0003, 0.008)


def Whoosh(rate, rng, seconds, f0, f1, gain=1.0, q=1.4, shape=1.0):
    n = Samples(seconds, rate)
    sweep = Glide(f0, f1, seconds, rate, shape)
    src = Svf(Noise(n, rng), sweep, rate, q=q)
    env = [math.sin(math.pi * i / n) ** 2 for i in range(n)]
    return FadeEdges(Scale(Multiply(src, env), gain), rate, 0.002, 0.02)


def Sparkle(rate, rng, seconds, count, notes, gain=1.0, spread=None, decay=9.0):
    """Random high tinkles over a pentatonic set: the game's 'magic' glitter."""
    out = Zeros(Samples(seconds, rate))
    spread = seconds * 0.6 if spread is None else spread
    for _ in range(count):
        at = rng.uniform(0.0, spread)
        f = Hz(rng.choice(notes)) * rng.uniform(0.997, 1.003)
        ting = Partials(f, min(0.5, seconds - at), rate, GLOCK, decay, attack=0.001, release=0.03)
        MixInto(out, ting, Samples(at, rate), gain * rng.uniform(0.35, 1.0))
    return out


def Arpeggio(rate, notes, step, seconds, timbre=BELL, decay=5.0, gain=1.0, start=0.0):
    out = Zeros(Samples(seconds, rate))
    for i, note in enumerate(notes):
        at = start + i * step
        ring = Partials(Hz(note), seconds - at, rate, timbre, decay, attack=0.002, release=0.05)
        MixInto(out, ring, Samples(at, rate), gain)
    return out


# ----------------------------------------------------------------------------- music


class Song:
    """A seamless loop: notes that run past the end are folded onto the start."""

    def __init__(self, bpm, bars, rate, rng):
        self.rate = rate
        self.beat = 60.0 / bpm
        self.bars = bars
        self.n = Samples(bars * 4 * self.beat, rate)
        self.rng = rng
        self.buses = {}

    def Bus(self, name):
        if name not in self.buses:
            self.buses[name] = Zeros(self.n)
        return self.buses[name]

    def At(self, bar, beat=0.0):
        return (bar * 4 + beat) * self.beat

    def Put(self, bus, samples, seconds, gain=1.0):
        MixInto(self.Bus(bus), samples, Samples(seconds, self.rate), gain, wrap=True)

    def Melody(self, bus, bars, timbre, decay, gain, octave=0, ring=0.5, firstBar=0):
        """bars: one string per bar of 'NOTE:eighths' tokens ('r' rests)."""
        for b, text in enumerate(bars):
            pos = 0.0
            for token in text.split():
                note, eighths = token.split(":")
                length = float(eighths) * 0.5 * self.beat
                if note != "r":
                    f = Hz(note) * 2**octave
                    voice = Partials(f, length + ring, self.rate, timbre, decay, 0.004, 0.08)
                    self.Put(bus, voice, self.At(firstBar + b) + pos, gain)
                pos += length

    def Pad(self, bus, chords, gain, attack=0.35, release=0.7, partials=None, detune=7.0):
        partials = partials or [(1, 1.0), (2, 0.35), (3, 0.14), (4, 0.05)]
        bar = 4 * self.beat
        for b, chord in enumerate(chords):
            length = bar + release
            for note in chord.split():
                v = Sustained(Hz(note), length, self.rate, partials, detune)
                env = Adsr(len(v), self.rate, attack, 0.4, 0.75, release + 0.1)
                self.Put(bus, Multiply(v, env), self.At(b), gain / len(chord.split()))

    def Mix(self, gains, reverbBuses=(), reverb=None, echo=None):
        dry = Zeros(self.n)
        send = Zeros(self.n)
        for name, buf in self.buses.items():
            g = gains.get(name, 1.0)
            target = send if name in reverbBuses else dry
            for i, v in enumerate(buf):
                target[i] += v * g
        if echo:
            send = Echo(send, self.rate, circular=True, **echo)
        if reverb:
            send = Reverb(send, self.rate, circular=True, **reverb)
        out = [a + b for a, b in zip(dry, send)]
        out = RemoveDc(out, self.rate, circular=True)
        return StartAtZeroCrossing(out, self.rate)


def HomeTheme(rate, rng):
    """Calm, cosy: F major at 96 bpm, 8 bars (20 s) of pads, a kalimba tune, soft percussion."""
    s = Song(96, 8, rate, rng)
    chords = ["F3 A3 C4", "D3 F3 A3", "D3 F3 Bb3", "E3 G3 C4", "F3 A3 C4", "E3 A3 C4", "D3 F3 Bb3", "E3 G3 C4"]
    roots = ["F2", "D2", "Bb1", "C2", "F2", "A1", "Bb1", "C2"]
    fifths = ["C3", "A2", "F2", "G2", "C3", "E2", "F2", "G2"]
    tune = [
        "A4:2 C5:2 F5:2 E5:1 F5:1",
        "D5:3 C5:1 A4:2 F4:2",
        "D5:2 F5:2 G5:1 F5:1 D5:2",
        "E5:2 G5:2 C5:2 r:2",
        "A4:1 C5:1 F5:2 A5:2 G5:1 F5:1",
        "E5:3 C5:1 A4:2 C5:2",
        "D5:2 Bb4:2 D5:1 F5:1 G5:2",
        "E5:2 D5:1 C5:1 G4:2 r:2",
    ]
    s.Pad("pad", chords, 1.0, attack=0.5, release=0.9)
    s.Melody("lead", tune, KALIMBA, 3.2, 0.55, ring=0.6)
    # A glockenspiel echoes the second half an octave up, quietly.
    s.Melody("bells", tune[4:], GLOCK, 4.0, 0.12, octave=1, ring=0.5, firstBar=4)
    for b in range(8):
        for beat, note, length in ((0, roots[b], 1.5), (1.5, roots[b], 0.5), (2, fifths[b], 1.5), (3.5, roots[b], 0.5)):
            v = Partials(Hz(note), length * s.beat + 0.2, rate, BASS, 3.0, 0.01, 0.08)
            s.Put("bass", v, s.At(b, beat), 0.55 if beat in (0, 2) else 0.35)
        for beat in (0, 2):
            s.Put("drums", Kick(rate, 0.45, 120.0, 50.0), s.At(b, beat))
        for beat in (1, 3):
            s.Put("drums", WoodTick(rate, rng, 1100.0, 0.18, 0.06), s.At(b, beat))
        for e in range(8):
            s.Put("drums", Shaker(rate, rng, 0.10 if e % 2 else 0.05), s.At(b, e * 0.5))
    return s.Mix(
        {"pad": 0.32, "lead": 0.5, "bells": 0.6, "bass": 0.42, "drums": 0.6},
        reverbBuses=("pad", "lead", "bells"),
        reverb={"size": 0.82, "damp": 0.35, "wet": 0.35},
        echo={"seconds": 60.0 / 96 * 0.75, "feedback": 0.25, "wet": 0.18, "tone": 2500.0},
    )


def DuelTheme(rate, rng):
    """Upbeat: G major at 132 bpm, 12 bars (about 21.8 s) of plucks, arpeggios and a dance beat."""
    s = Song(132, 12, rate, rng)
    chordCycle = ["G3 B3 D4", "F#3 A3 D4", "E3 G3 B3", "E3 G3 C4"]
    arpCycle = [["G4", "B4", "D5", "B4"], ["F#4", "A4", "D5", "A4"], ["E4", "G4", "B4", "G4"], ["E4", "G4", "C5", "G4"]]
    rootCycle = ["G2", "D2", "E2", "C2"]
    tune = [
        "B4:1 D5:1 G5:2 F#5:1 G5:1 D5:2",
        "A4:1 D5:1 F#5:2 E5:1 F#5:1 A5:2",
        "G5:1 F#5:1 E5:2 B4:2 E5:2",
        "E5:1 D5:1 C5:2 D5:2 r:2",
        "B4:1 D5:1 G5:2 A5:1 B5:1 G5:2",
        "F#5:1 E5:1 D5:2 A4:2 F#5:2",
        "E5:1 F#5:1 G5:2 B5:2 G5:2",
        "E5:2 G5:2 D5:2 r:2",
        "D6:2 B5:1 G5:1 D6:2 B5:2",
        "A5:2 F#5:1 D5:1 A5:2 F#5:2",
        "G5:1 A5:1 B5:2 E6:2 B5:2",
        "C6:1 B5:1 A5:2 G5:1 A5:1 B5:1 D5:1",
    ]
    chords = [chordCycle[b % 4] for b in range(12)]
    s.Pad("pad", chords, 1.0, attack=0.12, release=0.4, detune=9.0)
    s.Melody("lead", tune, PLUCK, 5.0, 0.55, ring=0.35)
    s.Melody("bells", tune[8:], GLOCK, 5.0, 0.16, octave=1, ring=0.4, firstBar=8)
    for b in range(12):
        arp = arpCycle[b % 4]
        for e in range(8):
            note = arp[e % 4]
            v = Partials(Hz(note) * 2, 0.5 * s.beat + 0.15, rate, KALIMBA, 9.0, 0.002, 0.05)
            s.Put("arp", v, s.At(b, e * 0.5), 0.30 if e % 2 == 0 else 0.22)
            root = Hz(rootCycle[b % 4]) * (2 if e % 4 == 3 else 1)
            v = Partials(root, 0.5 * s.beat, rate, BASS, 6.0, 0.004, 0.04)
            s.Put("bass", v, s.At(b, e * 0.5), 0.5 if e % 2 == 0 else 0.38)
            s.Put("drums", Hat(rate, rng, 0.16 if e % 2 else 0.07), s.At(b, e * 0.5))
        for beat in range(4):
            s.Put("drums", Kick(rate, 0.55), s.At(b, beat))
        for beat in (1, 3):
            s.Put("drums", Clap(rate, rng, 0.30), s.At(b, beat))
    # A little clap run into the top of the loop; it stops short of the downbeat so the
    # loop point falls in a quiet moment.
    for k, beat in enumerate((3.25, 3.5)):
        s.Put("drums", Clap(rate, rng, 0.14 + 0.06 * k, 0.12), s.At(11, beat))
    return s.Mix(
        {"pad": 0.22, "lead": 0.5, "bells": 0.6, "arp": 0.42, "bass": 0.45, "drums": 0.62},
        reverbBuses=("pad", "lead", "bells", "arp"),
        reverb={"size": 0.76, "damp": 0.4, "wet": 0.28},
        echo={"seconds": 60.0 / 132 * 0.75, "feedback": 0.22, "wet": 0.14, "tone": 3000.0},
    )


def IntroMusic(rate, rng):
    """The intro's music: a music-box waltz of a waking town, 12 s, with a hum and birds."""
    s = Song(80, 4, rate, rng)
    chords = ["C3 E3 G3 B3", "A2 C3 E3 G3", "F2 A2 C3 E3", "G2 B2 D3 E3"]
    arps = [
        ["C5", "E5", "G5", "B5", "G5", "E5", "C6", "G5"],
        ["A4", "C5", "E5", "G5", "E5", "C5", "A5", "E5"],
        ["F4", "A4", "C5", "E5", "C5", "A4", "F5", "C5"],
        ["G4", "B4", "D5", "E5", "D5", "B4", "G5", "D5"],
    ]
    s.Pad("pad", chords, 1.0, attack=0.8, release=1.2, partials=[(1, 1.0), (2, 0.25), (3, 0.08)])
    for b, arp in enumerate(arps):
        for e, note in enumerate(arp):
            v = Partials(Hz(note) * 2, 0.9, rate, GLOCK, 3.5, 0.002, 0.1)
            s.Put("box", v, s.At(b, e * 0.5), 0.45 if e % 4 == 0 else 0.3)
        bass = Partials(Hz(chords[b].split()[0]) / 2, 3.0, rate, BASS, 1.2, 0.02, 0.5)
        s.Put("bass", bass, s.At(b))
    hum = Lowpass1(Lowpass1(Noise(s.n, rng), 260.0, rate, True), 260.0, rate, True)
    s.Put("hum", hum, 0.0)
    for _ in range(5):
        at = rng.uniform(0.0, s.n / rate)
        for k in range(rng.choice((2, 3))):
            f0 = rng.uniform(3000.0, 3800.0)
            chirp = Tone(Glide(f0, f0 * 1.35, 0.07, rate, 0.6), 0.07, rate, ((1, 1.0), (2, 0.1)))
            chirp = FadeEdges(chirp, rate, 0.01, 0.03)
            s.Put("birds", chirp, at + k * 0.11, 0.5)
    return s.Mix(
        {"pad": 0.3, "box": 0.5, "bass": 0.2, "hum": 0.22, "birds": 0.15},
        reverbBuses=("pad", "box", "birds"),
        reverb={"size": 0.85, "damp": 0.3, "wet": 0.4},
    )


# ----------------------------------------------------------------------------- stings


def WinSting(rate, rng):
    """A bright 'ta-da': rising arpeggio into a ringing C major chord."""
    length = 2.6
    out = Zeros(Samples(length, rate))
    for i, note in enumerate(("G4", "C5", "E5", "G5")):
        v = Partials(Hz(note), 0.5, rate, PLUCK, 6.0, 0.002, 0.1)
        MixInto(out, v, Samples(i * 0.09, rate), 0.5)
    hit = 0.4
    for note in ("C5", "E5", "G5", "C6"):
        v = Partials(Hz(note), length - hit, rate, PLUCK, 1.6, 0.003, 0.3)
        MixInto(out, v, Samples(hit, rate), 0.32)
        b = Partials(Hz(note) * 2, length - hit, rate, BELL, 2.2, 0.002, 0.3)
        MixInto(out, b, Samples(hit + 0.02, rate), 0.10)
    for note in ("C4", "G4", "E5"):
        pad = Sustained(Hz(note), length - hit, rate, [(1, 1.0), (2, 0.3), (3, 0.1)], 8.0)
        env = Adsr(len(pad), rate, 0.25, 0.5, 0.5, 1.2)
        MixInto(out, Multiply(pad, env), Samples(hit, rate), 0.12)
    MixInto(out, Kick(rate, 0.5, 140.0, 55.0), Samples(hit, rate))
    MixInto(out, Sparkle(rate, rng, 1.6, 14, ["C7", "D7", "E7", "G7", "A7"], 0.12), Samples(hit, rate))
    out = Reverb(out, rate, 0.8, 0.3, 0.3)[: len(out)]
    return FadeEdges(RemoveDc(out, rate), rate, 0.002, 0.5)


def LoseSting(rate, rng):
    """A gentle 'aww': a soft horn sliding down four steps over a quiet minor pad."""
    length = 2.3
    out = Zeros(Samples(length, rate))
    steps = (("G4", 0.0, 0.3), ("F#4", 0.32, 0.3), ("F4", 0.64, 0.3), ("E4", 0.96, 1.2))
    horn = ((1, 1.0), (2, 0.35), (3, 0.15), (4, 0.05))
    for i, (note, at, dur) in enumerate(steps):
        last = i == len(steps) - 1
        f = Hz(note)
        freqs = Glide(f * 1.01, f * (0.97 if last else 0.995), dur, rate, 1.5)
        v = Tone(freqs, dur, rate, horn, vibrato=(5.5, 0.012 if last else 0.004))
        env = Adsr(len(v), rate, 0.03, 0.1, 0.8, 0.5 if last else 0.08)
        MixInto(out, Multiply(v, env), Samples(at, rate), 0.35)
    for note in ("C3", "G3", "Eb4"):
        pad = Sustained(Hz(note), length, rate, [(1, 1.0), (2, 0.2)], 6.0)
        env = Adsr(len(pad), rate, 0.4, 0.6, 0.6, 0.9)
        MixInto(out, Multiply(pad, env), 0, 0.07)
    bass = Partials(Hz("C2"), 1.3, rate, BASS, 1.5, 0.01, 0.4)
    MixInto(out, bass, Samples(0.96, rate), 0.25)
    out = Lowpass1(out, 3500.0, rate)
    out = Reverb(out, rate, 0.8, 0.4, 0.3)[: len(out)]
    return FadeEdges(RemoveDc(out, rate), rate, 0.002, 0.5)


# ----------------------------------------------------------------------------- effects

SPARKLE_NOTES = ["E6", "G6", "A6", "C7", "D7", "E7", "G7"]


def ButtonClick(rate, rng):
    """A soft bubble 'blip' for every button."""
    freqs = Glide(620.0, 1150.0, 0.12, rate, 0.4)
    v = Tone(freqs, 0.12, rate, ((1, 1.0), (2, 0.12)))
    env = [math.exp(-i / (0.028 * rate)) for i in range(len(v))]
    out = Multiply(v, env)
    MixInto(out, Hat(rate, rng, 0.08, 0.01, 9000.0), 0)
    return FadeEdges(out, rate, 0.001, 0.02)


def PopupShow(rate, rng):
    """A round 'bwoop' that rises as the popup scales in, with a ting on top."""
    freqs = Glide(330.0, 880.0, 0.22, rate, 0.7)
    v = Tone(freqs, 0.22, rate, ((1, 1.0), (2, 0.2), (3, 0.05)))
    out = Multiply(v, Adsr(len(v), rate, 0.01, 0.08, 0.6, 0.1))
    out += Zeros(Samples(0.23, rate))
    MixInto(out, Partials(Hz("E6"), 0.3, rate, BELL, 9.0), Samples(0.12, rate), 0.25)
    MixInto(out, Partials(Hz("B6"), 0.28, rate, GLOCK, 10.0), Samples(0.17, rate), 0.15)
    out = Reverb(out, rate, 0.7, 0.4, 0.15)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.05)


def PopupClose(rate, rng):
    """The opening 'bwoop' turned round: a falling glide."""
    freqs = Glide(900.0, 360.0, 0.2, rate, 0.8)
    v = Tone(freqs, 0.2, rate, ((1, 1.0), (2, 0.15)))
    out = Multiply(v, Adsr(len(v), rate, 0.005, 0.05, 0.6, 0.12))
    out += Zeros(Samples(0.1, rate))
    out = Reverb(out, rate, 0.6, 0.4, 0.12)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.05)


def SelectType(rate, rng):
    """Tab switch: two quick wooden taps, low then high."""
    out = Zeros(Samples(0.16, rate))
    MixInto(out, WoodTick(rate, rng, 1000.0, 0.7, 0.08), 0)
    MixInto(out, WoodTick(rate, rng, 1500.0, 0.8, 0.08), Samples(0.05, rate))
    return FadeEdges(out, rate, 0.001, 0.02)


def SelectItem(rate, rng):
    """Picking a garment: a bubbly two-note kalimba with a little shimmer."""
    out = Zeros(Samples(0.42, rate))
    MixInto(out, Partials(Hz("E6"), 0.35, rate, KALIMBA, 10.0), 0, 0.6)
    MixInto(out, Partials(Hz("B6"), 0.35, rate, KALIMBA, 10.0), Samples(0.06, rate), 0.55)
    MixInto(out, Sparkle(rate, rng, 0.3, 4, ["E7", "G7", "B7"], 0.12, spread=0.12), Samples(0.08, rate))
    out = Reverb(out, rate, 0.65, 0.4, 0.18)[: len(out)]
    return FadeEdges(out, rate, 0.001, 0.06)


def Star(rate, rng):
    """The sparkle that marks a finished garment or makeup step."""
    out = Sparkle(rate, rng, 0.8, 12, SPARKLE_NOTES, 0.5, spread=0.35, decay=8.0)
    shimmer = Svf(Noise(len(out), rng), 9000.0, rate, q=0.9, mode="high")
    env = Adsr(len(out), rate, 0.02, 0.3, 0.0, 0.1)
    MixInto(out, Multiply(shimmer, env), 0, 0.04)
    out = Reverb(out, rate, 0.75, 0.3, 0.3)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.15)


def CompleteColor(rate, rng):
    """A makeup layer fully painted: a quick bell arpeggio."""
    out = Arpeggio(rate, ["C6", "E6", "G6", "C7"], 0.06, 0.9, BELL, 6.0, 0.4)
    out = Reverb(out, rate, 0.75, 0.3, 0.25)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.15)


def ProgressComplete(rate, rng):
    """A progress bar filled: arpeggio, a held chord and glitter."""
    length = 1.3
    out = Arpeggio(rate, ["G5", "B5", "D6", "G6"], 0.07, length, PLUCK, 5.0, 0.35)
    for note in ("G5", "B5", "D6"):
        MixInto(out, Partials(Hz(note), length - 0.3, rate, BELL, 3.0), Samples(0.3, rate), 0.16)
    MixInto(out, Sparkle(rate, rng, 0.9, 10, SPARKLE_NOTES, 0.12), Samples(0.3, rate))
    out = Reverb(out, rate, 0.78, 0.3, 0.28)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.25)


def ScoreCountLoop(rate, rng):
    """Seamless tick loop for the score count-up: one tick per 0.1 s, like the counter."""
    out = Zeros(Samples(1.2, rate))
    for k in range(12):
        f = 2000.0 if k % 2 == 0 else 2400.0
        MixInto(out, WoodTick(rate, rng, f, 0.8 if k % 4 == 0 else 0.6, 0.06), Samples(k * 0.1, rate))
    return out  # every tick has died away before the next one: the seam is silent


def SpendCoins(rate, rng):
    """A purchase: a soft register 'chk' and two coin tings."""
    out = Zeros(Samples(0.65, rate))
    n = Samples(0.04, rate)
    chk = Multiply(Svf(Noise(n, rng), 3200.0, rate, q=2.0), [math.exp(-i / (0.008 * rate)) for i in range(n)])
    MixInto(out, chk, 0, 0.5)
    MixInto(out, Partials(Hz("B6"), 0.55, rate, BELL, 7.0), Samples(0.04, rate), 0.35)
    MixInto(out, Partials(Hz("E7"), 0.5, rate, BELL, 6.5), Samples(0.12, rate), 0.4)
    out = Reverb(out, rate, 0.7, 0.35, 0.2)[: len(out)]
    return FadeEdges(out, rate, 0.001, 0.1)


def BuyCoins(rate, rng):
    """Coin pickup: the classic two-note rise, softened."""
    out = Zeros(Samples(0.5, rate))
    a = Tone(Hz("B5"), 0.075, rate, tuple((m, amp) for m, amp, _ in SOFT_SQUARE))
    MixInto(out, FadeEdges(a, rate, 0.002, 0.01), 0, 0.35)
    b = Partials(Hz("E6"), 0.42, rate, SOFT_SQUARE, 7.0, 0.002, 0.05)
    MixInto(out, b, Samples(0.075, rate), 0.4)
    MixInto(out, Partials(Hz("E7"), 0.4, rate, BELL, 9.0), Samples(0.075, rate), 0.12)
    out = Reverb(out, rate, 0.65, 0.4, 0.15)[: len(out)]
    return FadeEdges(out, rate, 0.001, 0.06)


def Reward(rate, rng):
    """Coins pouring in: a rising run of coin tings over glitter."""
    length = 1.1
    out = Zeros(Samples(length, rate))
    for i, note in enumerate(("E6", "G6", "A6", "C7", "E7")):
        MixInto(out, Partials(Hz(note), length - i * 0.08, rate, BELL, 6.0), Samples(i * 0.08, rate), 0.3)
    MixInto(out, Sparkle(rate, rng, 0.9, 12, SPARKLE_NOTES, 0.12), Samples(0.2, rate))
    out = Reverb(out, rate, 0.78, 0.3, 0.28)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.2)


def CoinFly(rate, rng):
    """A coin flying to its counter: a rising swish that lands on a ting."""
    out = Whoosh(rate, rng, 0.3, 900.0, 4500.0, 0.5, q=1.6, shape=0.8)
    out += Zeros(Samples(0.15, rate))
    MixInto(out, Partials(Hz("A6"), 0.2, rate, BELL, 12.0), Samples(0.26, rate), 0.35)
    return FadeEdges(out, rate, 0.002, 0.04)


def HeartPop(rate, rng):
    """A heart arriving: a warm 'bloop' and two chime notes."""
    out = Zeros(Samples(0.55, rate))
    v = Tone(Glide(300.0, 620.0, 0.1, rate, 0.5), 0.1, rate, ((1, 1.0), (2, 0.2)))
    MixInto(out, Multiply(v, Adsr(len(v), rate, 0.005, 0.03, 0.6, 0.05)), 0, 0.5)
    MixInto(out, Partials(Hz("A5"), 0.4, rate, KALIMBA, 7.0), Samples(0.07, rate), 0.35)
    MixInto(out, Partials(Hz("E6"), 0.38, rate, KALIMBA, 7.0), Samples(0.13, rate), 0.35)
    out = Reverb(out, rate, 0.7, 0.35, 0.2)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.06)


def LoseBlip(rate, rng):
    """A small 'aww': two soft falling notes."""
    out = Zeros(Samples(0.7, rate))
    for note, at, dur in (("E5", 0.0, 0.2), ("C5", 0.2, 0.45)):
        f = Hz(note)
        v = Tone(Glide(f, f * 0.96, dur, rate, 1.5), dur, rate, ((1, 1.0), (2, 0.25), (3, 0.08)), (6.0, 0.006))
        MixInto(out, Multiply(v, Adsr(len(v), rate, 0.02, 0.05, 0.8, 0.1 if at == 0 else 0.3)), Samples(at, rate), 0.4)
    out = Reverb(out, rate, 0.7, 0.4, 0.2)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.08)


def Meow(rate, rng):
    """A cute cat 'mee-ow' from a harmonic voice through moving mouth formants."""
    length = 0.78
    n = Samples(length, rate)
    pitch = [(0.0, 560.0), (0.12, 700.0), (0.3, 780.0), (0.55, 640.0), (length, 500.0)]
    # (time, F1, F2, F3): m -> ee -> ah -> ow
    formants = [
        (0.0, 320.0, 1800.0, 3000.0),
        (0.10, 500.0, 2100.0, 3100.0),
        (0.30, 950.0, 1600.0, 2900.0),
        (0.55, 650.0, 1100.0, 2700.0),
        (length, 380.0, 800.0, 2600.0),
    ]
    widths = (110.0, 160.0, 260.0)
    gains = (1.0, 0.7, 0.25)
    out = Zeros(n)
    env = Adsr(n, rate, 0.06, 0.1, 0.85, 0.28)
    phase = 0.0
    block = 32
    amps = []
    f0 = 0.0
    sin = math.sin
    for i in range(n):
        t = i / rate
        if i % block == 0:
            f0 = Curve(pitch, t) * (1.0 + 0.015 * sin(TWO_PI * 6.0 * t))
            fr = [Curve([(p[0], p[k]) for p in formants], t) for k in (1, 2, 3)]
            opening = Curve([(0.0, 0.25), (0.1, 1.0), (length, 0.8)], t)
            # Closed lips ('m', 'w') keep only the low harmonics; the open 'ee-ah' is bright.
            closure = Curve([(0.0, 1.1), (0.12, 0.12), (0.45, 0.08), (length, 0.75)], t)
            amps = []
            for h in range(1, 16):
                fh = h * f0
                if fh > 0.45 * rate:
                    break
                a = sum(g / (1.0 + ((fh - F) / w) ** 2) for F, w, g in zip(fr, widths, gains))
                amps.append(a * opening * math.exp(-(h - 1) * closure) / h**0.5)
        phase += TWO_PI * f0 / rate
        s = 0.0
        for h, a in enumerate(amps, 1):
            s += a * sin(h * phase)
        out[i] = s * env[i]
    breath = Multiply(Svf(Noise(n, rng), 2000.0, rate, q=1.0), env)
    out = [a + 0.02 * b for a, b in zip(out, breath)]
    out = Reverb(out, rate, 0.6, 0.4, 0.12)[:n]
    return FadeEdges(out, rate, 0.003, 0.05)


def PaperFlip(rate, rng):
    """A wardrobe page turning: a fluttering papery swish and a soft flap."""
    length = 0.42
    n = Samples(length, rate)
    sweep = Glide(2200.0, 5200.0, length, rate, 0.8)
    paper = Svf(Noise(n, rng), sweep, rate, q=1.1)
    flutter = Zeros(n)
    t = 0.0
    gap = 0.014
    while t < 0.3:
        start = Samples(t, rate)
        for i in range(start, n):
            flutter[i] = max(flutter[i], math.exp(-(i - start) / (0.006 * rate)))
        t += gap
        gap *= 1.12
    shape = Adsr(n, rate, 0.04, 0.2, 0.4, 0.1)
    out = [p * (0.35 + 0.65 * f) * s for p, f, s in zip(paper, flutter, shape)]
    flapN = Samples(0.08, rate)
    flap = Multiply(Lowpass1(Noise(flapN, rng), 900.0, rate), [math.exp(-i / (0.015 * rate)) for i in range(flapN)])
    MixInto(out, flap, Samples(0.3, rate), 1.5)
    return FadeEdges(out, rate, 0.002, 0.04)


def UnlockDecore(rate, rng):
    """A room decoration appearing: a magic upward glissando and a bright chord."""
    length = 1.1
    out = Zeros(Samples(length, rate))
    run = ["C5", "E5", "G5", "A5", "C6", "E6", "G6", "A6", "C7"]
    for i, note in enumerate(run):
        MixInto(out, Partials(Hz(note), 0.4, rate, GLOCK, 9.0), Samples(i * 0.035, rate), 0.22)
    hit = len(run) * 0.035
    for note in ("C6", "E6", "G6"):
        MixInto(out, Partials(Hz(note), length - hit, rate, BELL, 3.5), Samples(hit, rate), 0.2)
    MixInto(out, Sparkle(rate, rng, 0.7, 10, SPARKLE_NOTES, 0.12), Samples(hit, rate))
    MixInto(out, Whoosh(rate, rng, 0.35, 1500.0, 7000.0, 0.12), 0)
    out = Reverb(out, rate, 0.8, 0.3, 0.3)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.25)


def Roulette(rate, rng):
    """The matchmaking roulette: ticks that slow down as it spins out, over a light whirr."""
    length = 2.6
    out = Zeros(Samples(length, rate))
    t = 0.0
    k = 0
    while t < length - 0.1:
        pitch = 1900.0 if k % 2 == 0 else 1600.0
        MixInto(out, WoodTick(rate, rng, pitch, 0.7, 0.05), Samples(t, rate))
        t += 0.065 * (1.0 + 1.6 * (t / length) ** 2)
        k += 1
    whirr = Whoosh(rate, rng, length, 700.0, 450.0, 0.06, q=0.9)
    out = [a + b for a, b in zip(out, whirr)]
    return FadeEdges(out, rate, 0.001, 0.15)


def RouletteStop(rate, rng):
    """Where the roulette lands: a clack and a bright 'ding'."""
    out = Zeros(Samples(0.75, rate))
    MixInto(out, WoodTick(rate, rng, 1300.0, 0.8, 0.06), 0)
    MixInto(out, Partials(Hz("G6"), 0.7, rate, BELL, 4.5), Samples(0.02, rate), 0.35)
    MixInto(out, Partials(Hz("D7"), 0.65, rate, BELL, 5.0), Samples(0.05, rate), 0.25)
    out = Reverb(out, rate, 0.75, 0.3, 0.25)[: len(out)]
    return FadeEdges(out, rate, 0.001, 0.15)


def GachaSpinLoop(rate, rng):
    """Seamless loop of steady ticks while the payout arrow sweeps."""
    out = Zeros(Samples(1.0, rate))
    for k in range(12):
        pitch = 2100.0 if k % 3 == 0 else 1800.0
        MixInto(out, WoodTick(rate, rng, pitch, 0.7 if k % 3 == 0 else 0.5, 0.05), Samples(k / 12.0, rate))
    return out  # each tick rings out within its slot, so the seam falls in silence


def GiftAppear(rate, rng):
    """The gift box pops into view: a springy pop and a rising sparkle."""
    out = Zeros(Samples(0.65, rate))
    v = Tone(Glide(220.0, 520.0, 0.12, rate, 0.6), 0.12, rate, ((1, 1.0), (2, 0.3)))
    MixInto(out, Multiply(v, Adsr(len(v), rate, 0.004, 0.04, 0.5, 0.06)), 0, 0.5)
    MixInto(out, Arpeggio(rate, ["G6", "C7", "E7"], 0.05, 0.5, GLOCK, 8.0, 0.2), Samples(0.08, rate))
    out = Reverb(out, rate, 0.7, 0.35, 0.22)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.08)


def GiftTap(rate, rng):
    """A tap on the gift box: a soft cardboard thump with a squeak."""
    out = Zeros(Samples(0.25, rate))
    MixInto(out, Kick(rate, 0.6, 260.0, 120.0, 0.15), 0)
    n = Samples(0.03, rate)
    box = Multiply(Svf(Noise(n, rng), 700.0, rate, q=1.5), [math.exp(-i / (0.006 * rate)) for i in range(n)])
    MixInto(out, box, 0, 0.4)
    squeak = Tone(Glide(950.0, 1500.0, 0.08, rate, 0.7), 0.08, rate, ((1, 1.0), (2, 0.15)))
    MixInto(out, Multiply(squeak, Adsr(len(squeak), rate, 0.01, 0.02, 0.7, 0.04)), Samples(0.02, rate), 0.25)
    return FadeEdges(out, rate, 0.001, 0.03)


def GiftShow(rate, rng):
    """The gift bursts open: a rising swish, a 'ta-da' chord and glitter."""
    length = 1.6
    out = Zeros(Samples(length, rate))
    MixInto(out, Whoosh(rate, rng, 0.35, 500.0, 5000.0, 0.35, q=1.2, shape=0.7), 0)
    hit = 0.3
    for note in ("C5", "E5", "G5", "C6"):
        MixInto(out, Partials(Hz(note), length - hit, rate, PLUCK, 2.4), Samples(hit, rate), 0.22)
        MixInto(out, Partials(Hz(note) * 2, length - hit, rate, BELL, 3.0), Samples(hit + 0.01, rate), 0.08)
    MixInto(out, Sparkle(rate, rng, 1.2, 16, SPARKLE_NOTES, 0.14), Samples(hit, rate))
    out = Reverb(out, rate, 0.8, 0.3, 0.3)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.3)


def OpenDoor(rate, rng):
    """The intro's door: a latch click, a breath of air and a little shop-door bell."""
    length = 1.2
    out = Zeros(Samples(length, rate))
    MixInto(out, WoodTick(rate, rng, 900.0, 0.5, 0.05), 0)
    MixInto(out, WoodTick(rate, rng, 1300.0, 0.35, 0.05), Samples(0.05, rate))
    air = Lowpass1(Noise(Samples(0.6, rate), rng), 1200.0, rate)
    air = Multiply(air, [math.sin(math.pi * i / len(air)) ** 2 for i in range(len(air))])
    MixInto(out, air, Samples(0.08, rate), 0.35)
    for k in range(5):
        note = "E6" if k % 2 == 0 else "G#6"
        MixInto(out, Partials(Hz(note), 0.6, rate, BELL, 6.0), Samples(0.18 + k * 0.07, rate), 0.22 * 0.85**k)
    out = Reverb(out, rate, 0.75, 0.35, 0.25)[: len(out)]
    return FadeEdges(out, rate, 0.001, 0.2)


def ChestAppear(rate, rng):
    """The reward chest lands: a soft wooden thud, then a glint."""
    length = 0.9
    out = Zeros(Samples(length, rate))
    MixInto(out, Kick(rate, 0.8, 110.0, 48.0, 0.35), 0)
    n = Samples(0.06, rate)
    wood = Multiply(Svf(Noise(n, rng), 420.0, rate, q=2.0), [math.exp(-i / (0.012 * rate)) for i in range(n)])
    MixInto(out, wood, 0, 0.5)
    MixInto(out, Arpeggio(rate, ["E6", "A6", "E7"], 0.06, 0.6, GLOCK, 6.0, 0.22), Samples(0.2, rate))
    out = Reverb(out, rate, 0.75, 0.35, 0.22)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.15)


def ChestOpen(rate, rng):
    """The chest lid flies open: a clack, a swish up and a shower of glitter on a chord."""
    length = 1.6
    out = Zeros(Samples(length, rate))
    MixInto(out, WoodTick(rate, rng, 700.0, 0.6, 0.06), 0)
    MixInto(out, Whoosh(rate, rng, 0.3, 700.0, 5500.0, 0.3, q=1.3, shape=0.7), Samples(0.02, rate))
    hit = 0.22
    for note in ("C6", "E6", "G6"):
        MixInto(out, Partials(Hz(note), length - hit, rate, BELL, 2.8), Samples(hit, rate), 0.2)
    for note in ("C4", "G4", "E5"):
        pad = Sustained(Hz(note), length - hit, rate, [(1, 1.0), (2, 0.25)], 8.0)
        MixInto(out, Multiply(pad, Adsr(len(pad), rate, 0.15, 0.4, 0.4, 0.8)), Samples(hit, rate), 0.08)
    MixInto(out, Sparkle(rate, rng, 1.3, 20, SPARKLE_NOTES, 0.13), Samples(hit, rate))
    out = Reverb(out, rate, 0.8, 0.3, 0.3)[: len(out)]
    return FadeEdges(out, rate, 0.002, 0.3)


# ----------------------------------------------------------------------------- catalogue


class Clip:
    def __init__(self, name, render, rate, loop, lo, hi, what):
        self.name = name
        self.render = render
        self.rate = rate
        self.loop = loop
        self.minSeconds = lo
        self.maxSeconds = hi
        self.what = what


# name, synthesiser, rate, seamless loop, accepted length range (s), what it is
CLIPS = [
    Clip("BGMusic", HomeTheme, MUSIC_RATE, True, 16.0, 24.0, "home theme"),
    Clip("duel_music", DuelTheme, MUSIC_RATE, True, 16.0, 24.0, "duel theme"),
    Clip("soundcity", IntroMusic, MUSIC_RATE, True, 8.0, 16.0, "intro music"),
    Clip("winMusic", WinSting, SFX_RATE, False, 1.5, 3.0, "win sting"),
    Clip("loseMusic", LoseSting, SFX_RATE, False, 1.5, 3.0, "loss sting"),
    Clip("soundButton", ButtonClick, SFX_RATE, False, 0.05, 0.3, "button click"),
    Clip("soundPopupShow", PopupShow, SFX_RATE, False, 0.2, 0.8, "popup opens"),
    Clip("popup_close", PopupClose, SFX_RATE, False, 0.15, 0.6, "popup closes"),
    Clip("soundSelectType", SelectType, SFX_RATE, False, 0.05, 0.4, "category tab switch"),
    Clip("soundSelectItem", SelectItem, SFX_RATE, False, 0.1, 0.6, "item picked"),
    Clip("soundStar", Star, SFX_RATE, False, 0.3, 1.2, "completion sparkle"),
    Clip("soundCompleteColor", CompleteColor, SFX_RATE, False, 0.3, 1.5, "makeup layer finished"),
    Clip("progressComplete", ProgressComplete, SFX_RATE, False, 0.5, 2.0, "progress bar full"),
    Clip("soundCaculatorPoint", ScoreCountLoop, SFX_RATE, True, 0.5, 2.0, "score count-up tick loop"),
    Clip("soundSpendCoins", SpendCoins, SFX_RATE, False, 0.2, 1.0, "purchase"),
    Clip("soundBuyCoins", BuyCoins, SFX_RATE, False, 0.2, 1.0, "coin pickup"),
    Clip("soundReward", Reward, SFX_RATE, False, 0.5, 1.5, "coins rewarded"),
    Clip("coin_fly", CoinFly, SFX_RATE, False, 0.2, 0.8, "coin flies to a counter"),
    Clip("heart_pop", HeartPop, SFX_RATE, False, 0.2, 0.8, "heart arrives"),
    Clip("soundLose", LoseBlip, SFX_RATE, False, 0.3, 1.0, "small loss blip"),
    Clip("soundCat", Meow, SFX_RATE, False, 0.4, 1.2, "cat meow"),
    Clip("soundPaperFlip", PaperFlip, SFX_RATE, False, 0.2, 0.8, "page flip"),
    Clip("soundUnlockDecoreItem", UnlockDecore, SFX_RATE, False, 0.5, 1.5, "decoration unlocked"),
    Clip("soundRandom", Roulette, SFX_RATE, False, 2.0, 3.0, "roulette spinning"),
    Clip("soundEndRandom", RouletteStop, SFX_RATE, False, 0.3, 1.2, "roulette stops"),
    Clip("gacha_spin", GachaSpinLoop, SFX_RATE, True, 0.5, 2.0, "payout arrow tick loop"),
    Clip("soundGiftAppear", GiftAppear, SFX_RATE, False, 0.3, 1.0, "gift box appears"),
    Clip("soundGiftTab", GiftTap, SFX_RATE, False, 0.1, 0.5, "tap on the gift box"),
    Clip("soundGiftShow", GiftShow, SFX_RATE, False, 0.8, 2.0, "gift opens"),
    Clip("soundOpenDoor", OpenDoor, SFX_RATE, False, 0.6, 1.6, "door opens"),
    Clip("appearChestClip", ChestAppear, SFX_RATE, False, 0.4, 1.2, "chest lands"),
    Clip("openChestClip", ChestOpen, SFX_RATE, False, 0.8, 2.0, "chest opens"),
]


def Seed(name):
    # Per-clip generators: changing one clip never reshuffles the noise of another.
    return BASE_SEED ^ zlib.crc32(name.encode("utf-8"))


def Render(clip):
    samples = clip.render(clip.rate, random.Random(Seed(clip.name)))
    return Normalise(samples)


def WavBytes(samples, rate):
    """16-bit PCM mono WAV built in memory (no timestamps, so reruns are identical)."""
    ints = [max(-32768, min(32767, int(round(v * 32767.0)))) for v in samples]
    data = struct.pack("<%dh" % len(ints), *ints)
    header = struct.pack(
        "<4sI4s4sIHHIIHH4sI",
        b"RIFF",
        36 + len(data),
        b"WAVE",
        b"fmt ",
        16,
        1,  # PCM
        1,  # mono
        rate,
        rate * 2,
        2,
        16,
        b"data",
        len(data),
    )
    return header + data


# ----------------------------------------------------------------------------- check


def Measure(path):
    """Read a clip back with the wave module; returns a dict of measurements or an error."""
    try:
        with wave.open(path, "rb") as w:
            channels, width, rate, frames = w.getnchannels(), w.getsampwidth(), w.getframerate(), w.getnframes()
            raw = w.readframes(frames)
    except (OSError, wave.Error, EOFError) as e:
        return {"error": "cannot read %s: %s" % (path, str(e) or "not a complete WAV file")}
    if channels != 1 or width != 2:
        return {"error": "%s: expected 16-bit mono, found %d channel(s) of %d bytes" % (path, channels, width)}
    x = struct.unpack("<%dh" % frames, raw)
    if not x:
        return {"error": "%s: no samples" % path}
    peak = max(abs(v) for v in x)
    rms = math.sqrt(sum(v * v for v in x) / len(x))
    steps = sorted(abs(b - a) for a, b in zip(x, x[1:]))
    return {
        "rate": rate,
        "seconds": frames / rate,
        "peakDb": 20 * math.log10(max(peak, 1) / 32767.0),
        "rmsDb": 20 * math.log10(max(rms, 1e-9) / 32767.0),
        "dc": sum(x) / len(x) / 32767.0,
        "clipped": sum(1 for v in x if abs(v) >= 32767),
        "first": x[0] / 32767.0,
        "last": x[-1] / 32767.0,
        "seam": abs(x[0] - x[-1]) / 32767.0,
        "typicalStep": steps[int(0.999 * (len(steps) - 1))] / 32767.0 if steps else 0.0,
        "bytes": os.path.getsize(path),
    }


def Check(outDir):
    """Measure every clip on disk; prints a table and returns the list of faults."""
    faults = []
    total = 0
    print("%-22s %6s %7s %7s %7s %8s %8s %8s %8s" % ("clip", "rate", "sec", "peakdB", "rmsdB", "first", "last", "seam", "KiB"))
    for clip in CLIPS:
        path = os.path.join(outDir, clip.name + ".wav")
        if not os.path.exists(path):
            faults.append("%s: missing (run tools/gen_audio.py)" % path)
            continue
        m = Measure(path)
        if "error" in m:
            faults.append(m["error"])
            continue
        total += m["bytes"]
        print(
            "%-22s %6d %7.3f %7.2f %7.2f %+8.4f %+8.4f %8.4f %8.1f%s"
            % (clip.name, m["rate"], m["seconds"], m["peakDb"], m["rmsDb"], m["first"], m["last"], m["seam"], m["bytes"] / 1024.0, "  loop" if clip.loop else "")
        )
        where = "%s (%s)" % (path, clip.what)
        if m["rate"] != clip.rate:
            faults.append("%s: sample rate %d, expected %d" % (where, m["rate"], clip.rate))
        if not clip.minSeconds <= m["seconds"] <= clip.maxSeconds:
            faults.append("%s: %.3f s long, expected %.2f..%.2f s" % (where, m["seconds"], clip.minSeconds, clip.maxSeconds))
        if not PEAK_DBFS - 0.5 <= m["peakDb"] <= PEAK_DBFS + 0.5:
            faults.append("%s: peak %.2f dBFS, expected about %.1f dBFS" % (where, m["peakDb"], PEAK_DBFS))
        if m["clipped"]:
            faults.append("%s: %d clipped samples" % (where, m["clipped"]))
        if abs(m["dc"]) > 0.005:
            faults.append("%s: DC offset %.4f of full scale" % (where, m["dc"]))
        edge = 0.03 if clip.loop else 0.002
        if abs(m["first"]) > edge or abs(m["last"]) > edge:
            faults.append("%s: ends at %.4f / %.4f of full scale, expected within %.3f of zero" % (where, m["first"], m["last"], edge))
        if clip.loop and m["seam"] > max(0.01, m["typicalStep"]):
            faults.append("%s: loop seam jumps %.4f, more than the clip's own steps (%.4f)" % (where, m["seam"], m["typicalStep"]))
    known = {c.name + ".wav" for c in CLIPS}
    if os.path.isdir(outDir):
        for extra in sorted(set(f for f in os.listdir(outDir) if f.endswith(".wav")) - known):
            faults.append("%s: not made by this tool (stale clip?)" % os.path.join(outDir, extra))
    print("total %d clips, %.1f KiB" % (len(CLIPS), total / 1024.0))
    if total > MAX_TOTAL_BYTES:
        faults.append("%s: clips take %.1f MiB, budget is %.0f MiB" % (outDir, total / 1048576.0, MAX_TOTAL_BYTES / 1048576.0))
    return faults


# ----------------------------------------------------------------------------- main


def Select(names):
    if not names:
        return CLIPS
    byName = {c.name: c for c in CLIPS}
    unknown = [n for n in names if n not in byName]
    if unknown:
        sys.exit("gen_audio: unknown clip(s): %s (known: %s)" % (", ".join(unknown), ", ".join(byName)))
    return [byName[n] for n in names]


def main():
    parser = argparse.ArgumentParser(description="Synthesise Tessaline's sound clips.")
    parser.add_argument("--out", default=DEFAULT_OUT, help="output folder (default content/audio)")
    parser.add_argument("--only", action="append", default=[], metavar="NAME", help="make only this clip")
    parser.add_argument("--check", action="store_true", help="measure the clips on disk")
    parser.add_argument("--verify", action="store_true", help="regenerate in memory and compare with disk")
    args = parser.parse_args()

    if args.check:
        faults = Check(args.out)
        for f in faults:
            print("FAULT " + f)
        print("check: %s" % ("ok" if not faults else "%d fault(s)" % len(faults)))
        return 1 if faults else 0

    clips = Select(args.only)
    stale = []
    if not args.verify:
        os.makedirs(args.out, exist_ok=True)
    for clip in clips:
        data = WavBytes(Render(clip), clip.rate)
        path = os.path.join(args.out, clip.name + ".wav")
        if args.verify:
            try:
                with open(path, "rb") as f:
                    same = f.read() == data
            except OSError:
                same = False
            print("%-22s %s" % (clip.name, "same" if same else "DIFFERS"))
            if not same:
                stale.append(path)
            continue
        with open(path, "wb") as f:
            f.write(data)
        print("%-22s %8.1f KiB  %s" % (clip.name, len(data) / 1024.0, clip.what))
    if args.verify:
        print("verify: %s" % ("ok" if not stale else "%d clip(s) differ from the generator" % len(stale)))
        return 1 if stale else 0
    return 0


if __name__ == "__main__":
    sys.exit(main())
