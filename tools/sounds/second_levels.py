#!/usr/bin/env python3
"""Per-second loudness of a capture (brindlefrost --audio-capture): the RMS of every whole second of a
16-bit or float PCM WAV, in dB below full scale, and its median and 75th percentile.

    python3 tools/sounds/second_levels.py out.wav             # a summary line
    python3 tools/sounds/second_levels.py out.wav --seconds   # also one line per second
    python3 tools/sounds/second_levels.py out.wav --last 30   # only the last 30 seconds

With two files (music-only then effects-only capture) it also prints how far the effects' 75th-percentile
second stands above or below the music's median second.
"""
import math
import struct
import sys


def seconds_rms(path):
    data = open(path, "rb").read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"{path}: not a WAV file")
    pos, fmt, pcm = 12, None, b""
    while pos + 8 <= len(data):
        cid, n = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        body = data[pos + 8:pos + 8 + n]
        pos += 8 + n + (n & 1)
        if cid == b"fmt ":
            fmt = struct.unpack("<HHIIHH", body[:16])
        elif cid == b"data":
            pcm = body
    if not fmt:
        sys.exit(f"{path}: no fmt chunk")
    tag, channels, rate, _, _, bits = fmt
    if tag == 0xFFFE:
        tag = 3 if bits == 32 else 1
    if tag == 1 and bits == 16:
        vals, scale = struct.unpack("<%dh" % (len(pcm) // 2), pcm[: len(pcm) // 2 * 2]), 32768.0
    elif tag == 3 and bits == 32:
        vals, scale = struct.unpack("<%df" % (len(pcm) // 4), pcm[: len(pcm) // 4 * 4]), 1.0
    else:
        sys.exit(f"{path}: only 16-bit or float PCM")
    step = rate * channels
    out = []
    for s in range(0, len(vals) - step + 1, step):
        chunk = vals[s : s + step]
        out.append(math.sqrt(sum(v * v for v in chunk) / len(chunk)) / scale)
    return out


def db(x):
    return 20 * math.log10(x) if x > 0 else -math.inf


def summary(levels):
    s = sorted(levels)
    return s[len(s) // 2], s[int(len(s) * 0.75)]


def main(argv):
    files = [a for a in argv if not a.startswith("--")]
    last = None
    if "--last" in argv:
        last = int(argv[argv.index("--last") + 1])
        files = [f for f in files if f != str(last)]
    if not files:
        sys.exit(__doc__)
    results = []
    for path in files:
        levels = seconds_rms(path)
        if last:
            levels = levels[-last:]
        if not levels:
            sys.exit(f"{path}: shorter than a second")
        if "--seconds" in argv:
            for i, v in enumerate(levels):
                print(f"{path} second {i + 1}: {db(v):6.1f} dB")
        median, p75 = summary(levels)
        print(f"{path}: {len(levels)} s, median second {db(median):.1f} dB, 75th percentile {db(p75):.1f} dB, "
              f"loudest {db(max(levels)):.1f} dB")
        results.append((median, p75))
    if len(results) == 2 and results[0][0] > 0:
        print(f"effects' 75th-percentile second vs music's median second: "
              f"{db(results[1][1]) - db(results[0][0]):+.1f} dB")


if __name__ == "__main__":
    main(sys.argv[1:])
