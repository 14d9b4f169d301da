#!/usr/bin/env python3
"""How far the music dipped in a capture, read off three captures of the same run (same seed and
script; tools/sounds/capture_level.sh makes them): music only, effects only, and both. The mix is
linear, so both = gain x music + effects sample for sample, and the gain of each tenth of a second is
the least-squares fit of (both - effects) to music.

    python3 tools/sounds/music_dip.py OUTDIR     # OUTDIR/music.wav, effects.wav, both.wav
"""
import array
import math
import os
import sys
import wave


def load(path):
    with wave.open(path) as w:
        if w.getsampwidth() != 2:
            sys.exit(f"{path}: 16-bit PCM expected")
        return array.array("h", w.readframes(w.getnframes())), w.getframerate() * w.getnchannels()


def main(out):
    (m, rate), (e, _), (b, _) = (load(os.path.join(out, k + ".wav")) for k in ("music", "effects", "both"))
    n, step = min(len(m), len(e), len(b)), rate // 10
    dips = []
    for s in range(0, n - step + 1, step):
        num = den = 0.0
        for i in range(s, s + step):
            num += (b[i] - e[i]) * m[i]
            den += m[i] * m[i]
        if den > 0:
            dips.append((s / rate, 20 * math.log10(max(num / den, 1e-4))))
    dipped = [t for t, d in dips if d < -1]
    print(f"{len(dips)} tenths of a second with music; dipped more than 1 dB in {len(dipped)}, "
          f"deepest {min(d for _, d in dips):.1f} dB")
    if dipped:
        print("dipped in the seconds:", " ".join(str(int(t)) for t in sorted({int(t) for t in dipped})))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    main(sys.argv[1])
