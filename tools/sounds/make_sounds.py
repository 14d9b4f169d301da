#!/usr/bin/env python3
"""Synthesises every sound of the game and writes them as Ogg Vorbis files into assets/audio/.

    python3 tools/sounds/make_sounds.py            # all sounds (about a minute)
    python3 tools/sounds/make_sounds.py click rain # only these

Needs Python 3, oggenc (Debian's vorbis-tools) and ffmpeg (its ebur128 filter measures loudness).
Everything is made from oscillators, noise, plucked strings and envelopes with a fixed random seed, so a
run makes the same sounds every time. Music loops are rendered with a tail that is folded back onto their
start, so they loop without a seam.

Every clip is then brought to the loudness of its kind (EBU R128, LOUDNESS below), so the mix does not
depend on how loud a synthesis happened to come out: the music is a bed under the effects, the effects
of play stand above it at the default volumes, the ambience sits under both. A clip whose peaks would
pass the ceiling is limited, not clipped.
"""
import array
import math
import os
import random
import subprocess
import sys
import tempfile
import wave

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "audio")
TAU = 2 * math.pi


# ---- building blocks ---------------------------------------------------------------------------------------
def buf(seconds, rate):
    return array.array("f", bytes(4 * int(seconds * rate)))


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def env_adsr(i, n, rate, a=0.005, d=0.08, s=0.6, r=0.1):
    t = i / rate
    length = n / rate
    if t < a:
        return t / a
    if t < a + d:
        return 1 - (1 - s) * (t - a) / d
    if t > length - r:
        return s * max(0.0, (length - t) / r)
    return s


def add(dst, src, at, gain=1.0):
    """Mixes src into dst from sample `at`, wrapping round the end (loops)."""
    n = len(dst)
    for i, v in enumerate(src):
        dst[(at + i) % n] += v * gain


def lowpass(x, cutoff, rate):
    a = 1 - math.exp(-TAU * cutoff / rate)
    y, out = 0.0, array.array("f", bytes(4 * len(x)))
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def highpass(x, cutoff, rate):
    lp = lowpass(x, cutoff, rate)
    return array.array("f", (a - b for a, b in zip(x, lp)))


def noise(n, rng):
    return array.array("f", (rng.uniform(-1, 1) for _ in range(n)))


def normalise(x, peak=0.8):
    m = max(1e-9, max(abs(v) for v in x))
    g = peak / m
    for i in range(len(x)):
        x[i] *= g
    return x


def fade(x, rate, fin=0.002, fout=0.01):
    n = len(x)
    a, b = int(fin * rate), int(fout * rate)
    for i in range(min(a, n)):
        x[i] *= i / a
    for i in range(min(b, n)):
        x[n - 1 - i] *= i / b
    return x


# ---- instruments (mono notes) ------------------------------------------------------------------------------
def pluck(freq, seconds, rate, rng, bright=0.5, decay=0.996):
    """Karplus-Strong plucked string: a soft guitar or harp."""
    n = int(seconds * rate)
    period = max(2, int(rate / freq))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # A darker start for a softer pluck.
    for _ in range(int((1 - bright) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = array.array("f", bytes(4 * n))
    idx = 0
    for i in range(n):
        v = line[idx]
        nxt = line[(idx + 1) % period]
        line[idx] = decay * 0.5 * (v + nxt)
        out[i] = v
        idx = (idx + 1) % period
    return fade(out, rate, 0.001, 0.05)


def soft_tone(freq, seconds, rate, harmonics=(1.0, 0.3, 0.1), vib=0.0, a=0.01, d=0.1, s=0.7, r=0.15):
    n = int(seconds * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = freq * (1 + vib * math.sin(TAU * 5.5 * t) * min(1.0, t * 3))
        ph += TAU * f / rate
        v = 0.0
        for k, h in enumerate(harmonics):
            v += h * math.sin(ph * (k + 1))
        out[i] = v * env_adsr(i, n, rate, a, d, s, r)
    return out


def pad(freqs, seconds, rate, rng):
    n = int(seconds * rate)
    out = array.array("f", bytes(4 * n))
    for f in freqs:
        for det in (-0.004, 0.004):
            ph = rng.uniform(0, TAU)
            step = TAU * f * (1 + det) / rate
            for i in range(n):
                ph += step
                # a triangle, soft and warm
                tri = 2 / math.pi * math.asin(math.sin(ph))
                out[i] += tri * 0.5
    for i in range(n):
        out[i] *= env_adsr(i, n, rate, a=0.4, d=0.2, s=0.8, r=0.5) / (len(freqs) * 2)
    return lowpass(out, 1800, rate)


def kick(rate, gain=1.0):
    n = int(0.25 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = 50 + 90 * math.exp(-t * 30)
        ph += TAU * f / rate
        out[i] = math.sin(ph) * math.exp(-t * 14) * gain
    return out


def shaker(rate, rng, gain=0.3, length=0.06):
    n = int(length * rate)
    x = highpass(noise(n, rng), 5000, rate)
    for i in range(n):
        t = i / rate
        x[i] *= gain * min(1.0, t / 0.004) * math.exp(-t * 60)
    return x


def snap(rate, rng, gain=0.4):
    n = int(0.15 * rate)
    x = highpass(lowpass(noise(n, rng), 4000, rate), 700, rate)
    for i in range(n):
        t = i / rate
        x[i] *= gain * math.exp(-t * 28)
    return x


# ---- music --------------------------------------------------------------------------------------------------
class Song:
    def __init__(self, seconds, rate):
        self.rate = rate
        self.left = buf(seconds, rate)
        self.right = buf(seconds, rate)

    def put(self, mono, t, gain, pan):
        at = int(t * self.rate)
        gl = gain * math.cos((pan + 1) * math.pi / 4)
        gr = gain * math.sin((pan + 1) * math.pi / 4)
        add(self.left, mono, at, gl)
        add(self.right, mono, at, gr)

    def echo(self, delay, feedback, mix):
        """A ping-pong echo that wraps round the loop (so the loop point carries its echoes)."""
        n = len(self.left)
        d = int(delay * self.rate)
        l, r = array.array("f", self.left), array.array("f", self.right)
        for _ in range(2):  # twice round, so the wrapped echoes settle
            for i in range(n):
                j = (i - d) % n
                l[i] = self.left[i] + r[j] * feedback
                r[i] = self.right[i] + l[j] * feedback
        for i in range(n):
            self.left[i] = self.left[i] * (1 - mix) + l[i] * mix
            self.right[i] = self.right[i] * (1 - mix) + r[i] * mix

    def finish(self, peak=0.7):
        m = max(1e-9, max(max(abs(v) for v in self.left), max(abs(v) for v in self.right)))
        g = peak / m
        out = array.array("f", bytes(8 * len(self.left)))
        for i in range(len(self.left)):
            # a gentle soft clip keeps the peaks round
            out[2 * i] = math.tanh(self.left[i] * g * 1.2) / math.tanh(1.2)
            out[2 * i + 1] = math.tanh(self.right[i] * g * 1.2) / math.tanh(1.2)
        return out


def melody_line(rng, scale, bars, steps_per_bar, chord_tones, motif_len=8):
    """Phrases built from a motif that returns varied, so the tune is recognisable but not a loop of a loop."""
    motif = []
    pos = 2
    for _ in range(motif_len):
        pos = max(0, min(len(scale) - 1, pos + rng.choice([-2, -1, -1, 0, 1, 1, 2])))
        motif.append(pos)
    notes = []
    for bar in range(bars):
        phrase = bar % 4
        for step in range(steps_per_bar):
            k = (bar * steps_per_bar + step) % len(motif)
            p = motif[k]
            if phrase == 1:
                p = p + 1
            elif phrase == 2:
                p = p + rng.choice([0, 2])
            elif phrase == 3 and step >= steps_per_bar // 2:
                p = chord_tones[bar][0]  # close on the chord's root
            rest = rng.random() < (0.35 if phrase != 3 else 0.15)
            notes.append(None if rest else scale[max(0, min(len(scale) - 1, p))])
    return notes


def music(name, bpm, key, progression, mode, seed):
    """A loop of eight sections over one chord progression: the theme (A), a lighter variation (B), a
    breakdown (C) and the theme again, each with a tune of its own, so it takes minutes to grow familiar."""
    rate = 32000
    rng = random.Random(seed)
    beat = 60.0 / bpm
    bar = 4 * beat
    chords = progression
    layout = ["A", "A", "B", "A", "C", "C", "B", "A"]
    bars = len(chords) * len(layout)
    length = bars * bar
    song = Song(length, rate)
    major = [0, 2, 4, 7, 9]  # pentatonic: no wrong notes over these chords
    minor = [0, 3, 5, 7, 10]
    penta = major if mode == "major" else minor
    scale = [key + 12 + o * 12 + s for o in range(2) for s in penta]
    section_bars = len(chords)
    tunes = {kind: melody_line(random.Random(seed * 31 + ord(kind)), scale, section_bars, 8,
                               [[0]] * section_bars) for kind in "ABC"}
    for b in range(bars):
        root, quality = chords[b % len(chords)]
        index = b // section_bars
        section = layout[index]
        in_section = b % section_bars
        last_bar = in_section == section_bars - 1
        t0 = b * bar
        third = 4 if quality == "maj" else 3
        chord = [key + root, key + root + third, key + root + 7]
        line = tunes[section][in_section * 8:(in_section + 1) * 8]
        # pad: every bar in A and C, every other in B
        if section != "B" or b % 2 == 0:
            song.put(pad([midi(n) for n in chord], bar * (1 if section != "B" else 2) + 0.3, rate, rng), t0,
                     0.5 if section != "C" else 0.7, 0.0)
        # bass: root, fifth, and a passing octave; held long in the breakdown
        if section == "C":
            song.put(soft_tone(midi(key + root - 24), bar * 0.95, rate, harmonics=(1.0, 0.4, 0.1), a=0.02, d=0.3,
                               s=0.6, r=0.3), t0, 0.5, -0.1)
        else:
            for k, (off, semis) in enumerate([(0, 0), (2, 7), (3, 12 if b % 2 else 0)]):
                song.put(soft_tone(midi(key + root - 24 + semis), beat * (1.8 if k == 0 else 0.9), rate,
                                   harmonics=(1.0, 0.5, 0.15), a=0.005, d=0.15, s=0.5, r=0.1),
                         t0 + off * beat, 0.55, -0.1)
        # arpeggio on a plucked string, eighth notes (quarter notes in the breakdown)
        pattern = {"A": [0, 1, 2, 1, 2, 3, 2, 1], "B": [0, 2, 3, 2, 1, 2, 0, 2], "C": [0, 2, 1, 3, 0, 2, 1, 3]}[section]
        arp = chord + [chord[0] + 12]
        for st in range(8):
            if (section == "B" and st % 2 == 1 and b % 2 == 1) or (section == "C" and st % 2 == 1):
                continue
            n = arp[pattern[st]] + 12
            song.put(pluck(midi(n), beat * 1.5, rate, rng, bright=0.4), t0 + st * beat / 2,
                     0.28 if section != "C" else 0.22, 0.45 if st % 2 else -0.45)
        # the tune: a sung lead in A, a high pluck in B, slow bells in C
        for st in range(8):
            n = line[st] if st < len(line) else None
            if n is None:
                continue
            if section == "A":
                up = 12 if index == len(layout) - 1 and in_section >= 2 else 0  # the last time round lifts
                song.put(soft_tone(midi(n + 12 + up), beat / 2 * 1.2, rate, harmonics=(1.0, 0.2, 0.08, 0.03),
                                   vib=0.004, a=0.01, d=0.1, s=0.6, r=0.12), t0 + st * beat / 2, 0.32, 0.15)
            elif section == "B" and st % 2 == 0:
                song.put(pluck(midi(n + 24), beat * 2, rate, rng, bright=0.8, decay=0.998), t0 + st * beat / 2,
                         0.22, 0.25)
            elif section == "C" and st % 4 == 0:
                song.put(soft_tone(midi(n + 24), beat * 2.5, rate, harmonics=(1.0, 0.0, 0.25, 0.0, 0.1), a=0.003,
                                   d=0.4, s=0.25, r=0.8), t0 + st * beat / 2, 0.2, -0.2)
        # drums: a soft kick, a snap on 2 and 4, a shaker; only a heartbeat kick in the breakdown, and a
        # fill at the end of each section
        for q in range(4):
            if section == "C":
                if q == 0 and not (index == 4 and in_section == 0):
                    song.put(kick(rate), t0, 0.35, 0.0)
                continue
            if q in (0, 2) or (q == 3 and b % 4 == 3):
                song.put(kick(rate), t0 + q * beat, 0.55, 0.0)
            if q in (1, 3):
                song.put(snap(rate, rng), t0 + q * beat, 0.35 if section == "A" else 0.22, 0.05)
            for h in range(2):
                song.put(shaker(rate, rng), t0 + q * beat + h * beat / 2 + beat / 4, 0.35, 0.3)
        if last_bar and section != "C":
            for e in range(4):
                song.put(snap(rate, rng, 0.25 + 0.05 * e), t0 + 3 * beat + e * beat / 4, 0.4, -0.05)
    song.echo(beat * 0.75, 0.3, 0.22)
    return song.finish(0.72), rate, 2


# ---- effects ------------------------------------------------------------------------------------------------
def fx_click(rng, rate=32000):
    n = int(0.07 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = 1400 - 600 * min(1.0, t / 0.03)
        ph += TAU * f / rate
        out[i] = math.sin(ph) * math.exp(-t * 70)
    tick = highpass(noise(int(0.004 * rate), rng), 3000, rate)
    add(out, tick, 0, 0.4)
    return normalise(fade(out, rate, 0.0005, 0.01), 0.7)


def fx_notes(notes, step, rate, rng, tone=True, tail=0.8, peak=0.8):
    total = step * len(notes) + tail
    out = buf(total, rate)
    for k, n in enumerate(notes):
        if n is None:
            continue
        if tone:
            v = soft_tone(midi(n), step + tail * (k == len(notes) - 1) + 0.1, rate,
                          harmonics=(1.0, 0.35, 0.15, 0.05), vib=0.003, a=0.005, d=0.1, s=0.5, r=0.2)
        else:
            v = pluck(midi(n), step + tail, rate, rng, bright=0.7, decay=0.997)
        add(out, v, int(k * step * rate), 1.0)
        add(out, pluck(midi(n + 12), step + tail, rate, rng, bright=0.8), int(k * step * rate), 0.35)
    return normalise(fade(out, rate), peak)


def fx_level_complete(rng):
    rate = 32000
    out = fx_notes([60, 64, 67, 72, None, 67, 72, 76], 0.13, rate, rng, tail=1.2)
    chord = pad([midi(72), midi(76), midi(79)], 1.6, rate, rng)
    add(out, chord, int(0.13 * 5 * rate), 0.6)
    return normalise(out, 0.8)


def fx_level_fail(rng):
    rate = 32000
    out = fx_notes([67, 66, 65, 64, None, 60], 0.22, rate, rng, tail=1.0)
    return normalise(lowpass(out, 2500, rate), 0.75)


def fx_powerup(rng):
    rate = 32000
    n = int(0.45 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        # a rising sweep in little steps: a sparkle
        f = midi(72 + int(t / 0.045) * 2)
        ph += TAU * f / rate
        out[i] = (math.sin(ph) + 0.3 * math.sin(3 * ph)) * math.exp(-t * 3.5)
    return normalise(fade(out, rate), 0.7)


def fx_step(rng, brightness):
    rate = 22050
    n = int(0.16 * rate)
    x = noise(n, rng)
    x = lowpass(highpass(x, 300, rate), 1800 + 900 * brightness, rate)
    # grass: a crunch of many tiny crackles under a soft envelope
    for i in range(n):
        t = i / rate
        crackle = 1.0 + (rng.random() < 0.05) * 2.0
        x[i] *= crackle * min(1.0, t / 0.008) * math.exp(-t * 28)
    thud = soft_tone(90 + 20 * brightness, 0.08, rate, harmonics=(1.0,), a=0.002, d=0.04, s=0.2, r=0.03)
    add(x, thud, 0, 0.6)
    return normalise(fade(x, rate), 0.6)


def whoosh_shape(rng, length, f0, f1, rate=22050, peak=0.7):
    n = int(length * rate)
    x = noise(n, rng)
    out = array.array("f", bytes(4 * n))
    lo = hi = 0.0
    for i in range(n):
        t = i / length / rate
        f = f0 + (f1 - f0) * t
        a = 1 - math.exp(-TAU * f / rate)
        lo += a * (x[i] - lo)
        hi += a * (lo - hi)
        out[i] = (lo - hi) * math.sin(math.pi * t) ** 1.5
    return normalise(fade(out, rate), peak)


def fx_jump(rng):
    rate = 22050
    w = whoosh_shape(rng, 0.25, 600, 2200, rate, 0.5)
    hop = soft_tone(180, 0.12, rate, harmonics=(1.0, 0.4), a=0.004, d=0.06, s=0.3, r=0.04)
    add(w, hop, 0, 0.5)
    return normalise(w, 0.6)


def fx_land(rng):
    rate = 22050
    n = int(0.25 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        ph += TAU * (70 + 60 * math.exp(-t * 25)) / rate
        out[i] = math.sin(ph) * math.exp(-t * 16)
    add(out, fx_step(rng, 0.3), 0, 0.8)
    return normalise(fade(out, rate), 0.7)


def fx_blow(rng, pitch):
    rate = 22050
    n = int(0.22 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        ph += TAU * (pitch + 120 * math.exp(-t * 40)) / rate
        out[i] = math.sin(ph) * math.exp(-t * 20)
    crack = lowpass(noise(int(0.03 * rate), rng), 3500, rate)
    add(out, crack, 0, 0.8)
    return normalise(fade(out, rate, 0.0005), 0.8)


def fx_hit(rng):
    rate = 22050
    out = fx_blow(rng, 140)
    # the hero's "oof": a short falling vowel-ish tone
    v = soft_tone(220, 0.18, rate, harmonics=(1.0, 0.6, 0.4, 0.2), a=0.01, d=0.05, s=0.5, r=0.08)
    add(out, v, int(0.02 * rate), 0.4)
    return normalise(out, 0.8)


def fx_special(rng):
    rate = 22050
    w = whoosh_shape(rng, 0.6, 300, 3000, rate, 0.6)
    boom = array.array("f", bytes(4 * int(0.9 * rate)))
    ph = 0.0
    for i in range(len(boom)):
        t = i / rate
        ph += TAU * (45 + 80 * math.exp(-t * 8)) / rate
        boom[i] = math.sin(ph) * math.exp(-t * 4)
    out = buf(1.4, rate)
    add(out, w, 0, 1.0)
    add(out, boom, int(0.45 * rate), 1.0)
    add(out, lowpass(noise(int(0.5 * rate), rng), 1200, rate), int(0.45 * rate), 0.3)
    return normalise(fade(out, rate), 0.85)


def fx_befriend(rng):
    rate = 32000
    out = fx_notes([67, 71, 74, 79], 0.09, rate, rng, tone=False, tail=0.9, peak=0.7)
    shimmer = soft_tone(midi(91), 0.6, rate, harmonics=(1.0,), vib=0.01, a=0.05, d=0.2, s=0.3, r=0.3)
    add(out, shimmer, int(0.27 * rate), 0.2)
    return normalise(out, 0.7)


def fx_bird(rng):
    rate = 22050
    out = buf(0.9, rate)
    at = 0.0
    for k in range(3):
        n = int(0.11 * rate)
        ph = 0.0
        f0 = 2800 + rng.uniform(-200, 200)
        for i in range(n):
            t = i / rate
            f = f0 + 1400 * math.sin(math.pi * t / 0.11) - 600 * t / 0.11
            ph += TAU * f / rate
            out[int(at * rate) + i] += math.sin(ph) * math.sin(math.pi * t / 0.11)
        at += 0.16 + 0.05 * k
    return normalise(fade(out, rate), 0.5)


def fx_grunt(rng, base):
    """A low animal call: a growly bleat with a vowel-like formant."""
    rate = 22050
    n = int(0.6 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        f = base * (1 + 0.15 * math.sin(math.pi * t / 0.6)) * (1 + 0.02 * math.sin(TAU * 22 * t))
        ph += TAU * f / rate
        saw = ((ph / TAU) % 1.0) * 2 - 1
        out[i] = saw * math.sin(math.pi * t / 0.6) ** 0.7
    out = lowpass(lowpass(out, 900, rate), 1400, rate)
    return normalise(fade(out, rate), 0.55)


def fx_coin(rng):
    rate = 32000
    return fx_notes([83, 88], 0.06, rate, rng, tail=0.25, peak=0.5)


def fx_upgrade(rng):
    rate = 32000
    return fx_notes([60, 67, 72, 79, 84], 0.07, rate, rng, tail=0.5, peak=0.7)


def fx_eat(rng):
    rate = 22050
    out = buf(0.35, rate)
    for k in range(3):
        c = lowpass(highpass(noise(int(0.07 * rate), rng), 800, rate), 5000, rate)
        for i in range(len(c)):
            c[i] *= math.exp(-i / rate * 45)
        add(out, c, int(k * 0.1 * rate), 1.0 - 0.2 * k)
    return normalise(fade(out, rate), 0.6)


def fx_down(rng):
    rate = 22050
    n = int(0.8 * rate)
    out = array.array("f", bytes(4 * n))
    ph = 0.0
    for i in range(n):
        t = i / rate
        ph += TAU * (260 * math.exp(-t * 1.5)) / rate
        out[i] = (math.sin(ph) + 0.4 * math.sin(2 * ph)) * math.exp(-t * 3)
    add(out, fx_land(rng), int(0.5 * rate), 0.8)
    return normalise(fade(out, rate), 0.75)


# ---- ambience loops ------------------------------------------------------------------------------------------
def amb_rain(rng):
    rate = 32000  # hiss above 11 kHz is part of rain: a lower rate would leave it to the resampler
    seconds = 8.0
    n = int(seconds * rate)
    left = lowpass(highpass(noise(n, rng), 400, rate), 6000, rate)
    right = lowpass(highpass(noise(n, rng), 400, rate), 6000, rate)
    for ch in (left, right):
        for i in range(n):
            ch[i] *= 0.25 * (1 + 0.15 * math.sin(TAU * i / n * 3))  # a whole number of swells per loop
        for _ in range(int(seconds * 40)):  # drops on leaves
            at = rng.randrange(n)
            d = int(0.012 * rate)
            f = rng.uniform(1500, 4000)
            for i in range(d):
                ch[(at + i) % n] += 0.3 * math.sin(TAU * f * i / rate) * math.exp(-i / rate * 300)
    out = array.array("f", bytes(8 * n))
    for i in range(n):
        out[2 * i], out[2 * i + 1] = left[i], right[i]
    return normalise(out, 0.5), rate, 2


def amb_night(rng):
    rate = 22050
    seconds = 8.0
    n = int(seconds * rate)
    left, right = buf(seconds, rate), buf(seconds, rate)
    # crickets: trains of short chirps at a few fixed places in the stereo field
    for c in range(5):
        f = rng.uniform(4200, 5200)
        pan = rng.uniform(-0.9, 0.9)
        period = rng.uniform(0.7, 1.3)
        t = rng.uniform(0, period)
        while t < seconds:
            for p in range(3):
                d = int(0.018 * rate)
                at = int((t + p * 0.03) * rate)
                for i in range(d):
                    v = 0.2 * math.sin(TAU * f * i / rate) * math.sin(math.pi * i / d)
                    left[(at + i) % n] += v * (1 - pan) / 2
                    right[(at + i) % n] += v * (1 + pan) / 2
            t += period
    # a soft low breeze
    breeze = lowpass(lowpass(noise(n, rng), 300, rate), 300, rate)
    for i in range(n):
        w = breeze[i] * 0.6 * (1 + 0.3 * math.sin(TAU * i / n * 2))
        left[i] += w
        right[i] += w
    out = array.array("f", bytes(8 * n))
    for i in range(n):
        out[2 * i], out[2 * i + 1] = left[i], right[i]
    return normalise(out, 0.45), rate, 2


def splash_sting(rng):
    """The start-up's 5 s, in step with what is seen (tools/sprites/make_splash.py): the emblem fading in
    on the frosty night (0-1 s: glassy bells over a breath of wind), the emblem bouncing up as the clip
    starts (1.3 s: a low pluck and a rising run), the title (2.2 s: a warm chord), the night turning into
    day (2.6-3.5 s: a brighter arpeggio) and the tagline (3.3 s: a bell), then a fade into the menu."""
    rate = 32000
    song = Song(5.0, rate)
    wind = lowpass(lowpass(noise(int(2.6 * rate), rng), 600, rate), 600, rate)
    n = len(wind)
    for i in range(n):
        t = i / rate
        wind[i] *= 0.3 * min(1.0, t / 0.8) * max(0.0, 1 - max(0.0, t - 1.4) / 1.2)
    song.put(wind, 0.0, 1.0, -0.3)
    for k, (note, pan) in enumerate([(84, -0.5), (88, 0.4), (91, -0.2), (96, 0.5)]):  # bells fading in
        bell = soft_tone(midi(note), 1.4, rate, harmonics=(1.0, 0.0, 0.25, 0.0, 0.1), a=0.004, d=0.3, s=0.2, r=0.6)
        song.put(bell, 0.1 + 0.22 * k, 0.12 + 0.06 * k, pan)
    song.put(pluck(midi(36), 1.6, rate, rng, bright=0.4, decay=0.998), 1.3, 0.9, 0.0)
    song.put(kick(rate, 0.5), 1.3, 1.0, 0.0)
    for k, note in enumerate([60, 64, 67, 72]):  # the emblem rises
        song.put(pluck(midi(note), 1.2, rate, rng, bright=0.7), 1.35 + 0.09 * k, 0.45, -0.4 + 0.27 * k)
    chord = pad([midi(48), midi(55), midi(64), midi(67)], 2.6, rate, rng)
    song.put(chord, 2.1, 1.6, 0.0)
    for k, note in enumerate([72, 76, 79, 84, 88]):  # night into day
        song.put(pluck(midi(note), 1.4, rate, rng, bright=0.85), 2.6 + 0.16 * k, 0.35, 0.5 - 0.25 * k)
    bell = soft_tone(midi(91), 1.6, rate, harmonics=(1.0, 0.0, 0.3, 0.0, 0.1), a=0.004, d=0.4, s=0.2, r=0.9)
    song.put(bell, 3.3, 0.3, 0.2)
    song.echo(0.23, 0.3, 0.3)
    out = song.finish(0.7)
    n = len(out) // 2
    for i in range(n):  # out over the last 0.8 s, so the menu's music takes over cleanly
        g = min(1.0, (n - 1 - i) / (0.8 * rate))
        out[2 * i] *= g
        out[2 * i + 1] *= g
    return out, rate, 2


# ---- the list -------------------------------------------------------------------------------------------------
def mono(fn, rate):
    return lambda rng: (fn(rng), rate, 1)


SOUNDS = {
    "button_click": mono(fx_click, 32000),
    "music_menu": lambda rng: music("menu", 100, 60, [(0, "maj"), (7, "maj"), (9, "min"), (5, "maj")], "major", 7),
    "music_level": lambda rng: music("level", 112, 57, [(0, "min"), (8, "maj"), (3, "maj"), (10, "maj")], "minor", 11),
    "level_complete": mono(fx_level_complete, 32000),
    "level_fail": mono(fx_level_fail, 32000),
    "powerup": mono(fx_powerup, 32000),
    "footstep_grass_1": mono(lambda r: fx_step(r, 0.2), 22050),
    "footstep_grass_2": mono(lambda r: fx_step(r, 0.5), 22050),
    "footstep_grass_3": mono(lambda r: fx_step(r, 0.8), 22050),
    "jump_1": mono(fx_jump, 22050),
    "land_1": mono(fx_land, 22050),
    "blow_1": mono(lambda r: fx_blow(r, 70), 22050),
    "blow_2": mono(lambda r: fx_blow(r, 95), 22050),
    "hit_1": mono(fx_hit, 22050),
    "whoosh_1": mono(lambda r: whoosh_shape(r, 0.22, 500, 2500), 22050),
    "whoosh_2": mono(lambda r: whoosh_shape(r, 0.28, 800, 1800), 22050),
    "special_attack": mono(fx_special, 22050),
    "befriend": mono(fx_befriend, 32000),
    "animal_bird": mono(fx_bird, 22050),
    "animal_grunt": mono(lambda r: fx_grunt(r, 110), 22050),
    "animal_bleat": mono(lambda r: fx_grunt(r, 230), 22050),
    "coin": mono(fx_coin, 32000),
    "upgrade": mono(fx_upgrade, 32000),
    "eat": mono(fx_eat, 22050),
    "hero_down": mono(fx_down, 22050),
    "splash": splash_sting,
    "ambience_rain": amb_rain,
    "ambience_night": amb_night,
}

QUALITY = {"music_menu": 1, "music_level": 1, "ambience_rain": 0, "ambience_night": 0, "splash": 1}


# ---- loudness ---------------------------------------------------------------------------------------------
# Integrated loudness (LUFS) each clip is made to. A clip shorter than R128's 3 s is measured looped to that
# length, which is its loudness over its own length: what a listener hears of one blow or one click. The
# music sits at R128's broadcast -23 LUFS less 1 dB; what plays in the level stands 8 to 10 dB above it
# (steps too, since they play at a third of the volume; animals a little under), the interface and the
# jingles 6 dB above, the ambience loops 2 dB under (the scenes play them quieter still).
LOUDNESS_BY_KIND = {"music": -24.0, "ui": -18.0, "jingle": -18.0, "play": -14.0, "step": -14.0, "animal": -17.0,
                    "ambience": -26.0}
KIND = {
    "music_menu": "music", "music_level": "music",
    "button_click": "ui", "coin": "ui", "upgrade": "ui", "powerup": "ui",
    "level_complete": "jingle", "level_fail": "jingle", "splash": "jingle",
    "footstep_grass_1": "step", "footstep_grass_2": "step", "footstep_grass_3": "step",
    "animal_bird": "animal", "animal_grunt": "animal", "animal_bleat": "animal",
    "ambience_rain": "ambience", "ambience_night": "ambience",
}  # everything else: "play" (blows, hits, whooshes, jumps, landing, eating, befriending, the hero going down)
PEAK_CEILING_DB = -1.0  # sample peak, leaving room for the Vorbis encoder's overshoot


def kind_of(name):
    return KIND.get(name, "play")


def write_wav(path, samples, rate, channels):
    pcm = array.array("h", (max(-32767, min(32767, int(round(v * 32767)))) for v in samples))
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def measure(samples, rate, channels):
    """(integrated loudness in LUFS, sample peak in dBFS), by ffmpeg's ebur128 filter."""
    seconds = len(samples) / channels / rate
    loops = max(0, math.ceil(3.2 / seconds) - 1)
    with tempfile.TemporaryDirectory() as tmp:
        path = os.path.join(tmp, "m.wav")
        write_wav(path, samples, rate, channels)
        p = subprocess.run(["ffmpeg", "-hide_banner", "-nostats", "-stream_loop", str(loops), "-i", path,
                            "-af", "ebur128=peak=sample", "-f", "null", "-"], capture_output=True, text=True, check=True)
    summary = p.stderr[p.stderr.rfind("Summary:"):]
    lufs = float(summary.split(" I:")[1].split()[0])
    peak = float(summary.split("Peak:")[1].split()[0])
    return lufs, peak


def limit(x, rate, channels, ceiling):
    """Holds every sample frame under `ceiling` (linear): the gain falls over 2 ms ahead of a peak and comes
    back over 60 ms after it. Returns the deepest gain reduction in dB (0 when nothing was limited)."""
    n = len(x) // channels
    need = [1.0] * n
    for i in range(n):
        p = max(abs(x[i * channels + c]) for c in range(channels))
        if p > ceiling:
            need[i] = ceiling / p
    if min(need) >= 1.0:
        return 0.0
    ahead, back = 1.0 / max(1, int(0.002 * rate)), 1.0 / max(1, int(0.06 * rate))
    for i in range(n - 2, -1, -1):  # down ahead of each peak
        need[i] = min(need[i], need[i + 1] + ahead)
    g = 1.0
    for i in range(n):  # up slowly after it
        g = min(need[i], g + back)
        for c in range(channels):
            x[i * channels + c] *= g
        need[i] = g
    return -20 * math.log10(min(need))


def set_loudness(name, samples, rate, channels):
    target = LOUDNESS_BY_KIND[kind_of(name)]
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    limited = 0.0
    for _ in range(4):  # limiting lowers the loudness a little: measure again and make up for it
        lufs, _ = measure(samples, rate, channels)
        if abs(lufs - target) < 0.3:
            break
        g = 10 ** ((target - lufs) / 20)
        for i in range(len(samples)):
            samples[i] *= g
        limited = max(limited, limit(samples, rate, channels, ceiling))
    lufs, peak = measure(samples, rate, channels)
    return lufs, peak, limited


def write(name, samples, rate, channels):
    os.makedirs(OUT, exist_ok=True)
    lufs, peak, limited = set_loudness(name, samples, rate, channels)
    with tempfile.TemporaryDirectory() as tmp:
        wav_path = os.path.join(tmp, name + ".wav")
        write_wav(wav_path, samples, rate, channels)
        target = os.path.join(OUT, name + ".ogg")
        subprocess.run(["oggenc", "-Q", "-q", str(QUALITY.get(name, 2)), "-o", target, wav_path], check=True)
    print(f"{name}.ogg  {len(samples) / channels / rate:5.2f} s  {os.path.getsize(target) // 1024} KB  "
          f"{lufs:6.1f} LUFS  peak {peak:5.1f} dBFS" + (f"  limited {limited:.1f} dB" if limited > 0.05 else ""))


def main(names):
    for name in names or SOUNDS:
        if name not in SOUNDS:
            sys.exit(f"unknown sound '{name}'; known: {', '.join(SOUNDS)}")
        rng = random.Random(sum(map(ord, name)))  # a fixed seed per sound
        samples, rate, channels = SOUNDS[name](rng)
        write(name, samples, rate, channels)


if __name__ == "__main__":
    main(sys.argv[1:])
