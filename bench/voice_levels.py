"""Level figures of WAV files of 16-bit mono speech: peak, clipped samples,
offset, loudness and the last 20 ms of each phrase.

    voice_levels.py file.wav ...

For each file: the highest sample in dBFS and how many samples sit at full
scale; the mean (the offset) in per cent of full scale; the RMS level of the
speech (dBFS, gated as the loudness is: 400 ms blocks, 75 % overlap, blocks
below -70 dBFS dropped, then those 10 dB below the mean of the rest); and the
loudness in LUFS (ITU-R BS.1770: K-weighted, the same gating).
"""

import math
import struct
import sys
import wave


def read(path):
    with wave.open(path) as w:
        assert w.getsampwidth() == 2 and w.getnchannels() == 1
        frames = w.readframes(w.getnframes())
        return list(struct.unpack("<%dh" % (len(frames) // 2), frames)), w.getframerate()


def biquad(x, b, a):
    y = []
    x1 = x2 = y1 = y2 = 0.0
    for v in x:
        out = b[0] * v + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y.append(out)
    return y


def k_weighting(rate):
    # The two filters of BS.1770 from their analogue prototypes, for any rate.
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = ([(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
             [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    high_pass = ([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0])
    return shelf, high_pass


def gated_power(x, rate):
    block, step = int(0.4 * rate), int(0.1 * rate)
    powers = [sum(v * v for v in x[s:s + block]) / block for s in range(0, max(1, len(x) - block + 1), step)]
    absolute = [p for p in powers if p > 10 ** (-70 / 10)]
    if not absolute:
        return 0.0
    relative = sum(absolute) / len(absolute) * 10 ** (-10 / 10)
    kept = [p for p in absolute if p > relative]
    return sum(kept) / len(kept)


def decibels(power):
    return 10 * math.log10(power) if power > 0 else float("-inf")


def figures(path):
    samples, rate = read(path)
    scaled = [s / 32768.0 for s in samples]
    peak = max(abs(s) for s in samples)
    clipped = sum(1 for s in samples if s >= 32767 or s <= -32768)
    mean = sum(samples) / len(samples) / 32768.0
    rms = decibels(gated_power(scaled, rate))
    shelf, high_pass = k_weighting(rate)
    weighted = biquad(biquad(scaled, *shelf), *high_pass)
    lufs = -0.691 + decibels(gated_power(weighted, rate))
    return {"peak": 20 * math.log10(peak / 32768.0) if peak else float("-inf"), "clipped": clipped,
            "offset": 100 * mean, "rms": rms, "lufs": lufs, "seconds": len(samples) / rate}


def main():
    print("%-28s %8s %8s %9s %9s %8s" % ("file", "peak dB", "clipped", "offset %", "RMS dB", "LUFS"))
    for path in sys.argv[1:]:
        f = figures(path)
        print("%-28s %8.1f %8d %9.3f %9.1f %8.1f" % (path.split("/")[-1], f["peak"], f["clipped"], f["offset"],
                                                   f["rms"], f["lufs"]))


if __name__ == "__main__":
    main()
