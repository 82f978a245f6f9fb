#!/usr/bin/env python3
"""Synthesises the room's sound effects and the stems of its background music.

Usage: synth.py OUTDIR [ID ...]

Writes raw 32-bit float samples (native byte order) into OUTDIR:
  <id>.f32            one mono effect at 44.1 kHz
  BGM.<stem>.f32      the music's stems, mono, each exactly one loop long
                      (mel, pluck, chimeL, chimeR at 44.1 kHz, pad at 11.025 kHz)
  BGM.env             shell variables describing the loop (length in samples, rates)
make-sounds turns these into Ogg Vorbis files with sox (levels, reverb, mixing).

Everything is built from oscillators, noise and filters; nothing is read from disk.
Every random choice comes from a generator seeded from the clip's name, so two runs
write the same samples.
"""
import array
import math
import operator
import os
import random
import sys
import zlib

SR = 44100
TAU = 2.0 * math.pi


# ---------------------------------------------------------------------------
# Small DSP kit (lists of floats, one sample per entry)
# ---------------------------------------------------------------------------

def ns(t, sr=SR):
    """Seconds to a sample count."""
    return int(round(t * sr))


def rng_for(name):
    return random.Random(zlib.crc32(name.encode("utf-8")))


def zeros(t):
    return [0.0] * ns(t)


def noise(n, rng):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(n)]


def mul(a, b):
    return list(map(operator.mul, a, b))


def scale(x, g):
    return [g * v for v in x]


def add(dst, src, at=0, gain=1.0):
    """Mix src into dst from sample `at` on; whatever runs past dst's end is dropped."""
    if at < 0:
        src, at = src[-at:], 0
    end = min(len(dst), at + len(src))
    if end <= at:
        return
    seg = src[:end - at]
    if gain != 1.0:
        seg = [gain * v for v in seg]
    dst[at:end] = map(operator.add, dst[at:end], seg)


def add_wrap(dst, src, at, gain=1.0):
    """Mix src into the circular buffer dst: a tail running past the end comes in at the start."""
    size = len(dst)
    at %= size
    pos = 0
    while pos < len(src):
        m = min(len(src) - pos, size - at)
        seg = src[pos:pos + m]
        if gain != 1.0:
            seg = [gain * v for v in seg]
        dst[at:at + m] = map(operator.add, dst[at:at + m], seg)
        pos += m
        at = 0


def peak(x):
    return max(abs(v) for v in x) if x else 0.0


def norm(x, level=1.0):
    p = peak(x)
    return scale(x, level / p) if p > 0 else x


def fade_in(x, t):
    n = min(len(x), ns(t))
    for i in range(n):
        x[i] *= i / n
    return x


def fade_out(x, t):
    n = min(len(x), ns(t))
    size = len(x)
    for i in range(n):
        x[size - n + i] *= 1.0 - (i + 1) / n
    return x


def env_decay(n, tau, attack=0.0):
    """Linear attack of `attack` seconds, then exponential decay with time constant tau;
    the last few milliseconds fall to zero, so a cut-off tail never clicks."""
    a = ns(attack)
    out = [0.0] * n
    for i in range(min(a, n)):
        out[i] = (i + 1) / a
    k = math.exp(-1.0 / (tau * SR))
    v = 1.0
    for i in range(a, n):
        out[i] = v
        v *= k
    return fade_out(out, min(0.003, n / 4 / SR))


def env_points(n, pts):
    """Piecewise linear envelope through (time, value) points; flat after the last."""
    out = [0.0] * n
    j = 0
    for i in range(n):
        t = i / SR
        while j + 1 < len(pts) and pts[j + 1][0] <= t:
            j += 1
        if j + 1 < len(pts):
            (t0, v0), (t1, v1) = pts[j], pts[j + 1]
            out[i] = v0 + (v1 - v0) * (t - t0) / (t1 - t0) if t1 > t0 else v1
        else:
            out[i] = pts[-1][1]
    return out


def env_hann(n):
    """A smooth rise and fall over n samples (one swish, one stroke)."""
    if n < 2:
        return [1.0] * n
    return [0.5 - 0.5 * math.cos(TAU * i / (n - 1)) for i in range(n)]


def smooth_random(n, rate, rng, sr=SR):
    """Random control signal in [-1, 1] that changes about `rate` times per second."""
    step = max(1, int(sr / rate))
    pts = [2.0 * rng.random() - 1.0 for _ in range(n // step + 3)]
    out = [0.0] * n
    for i in range(n):
        k, f = divmod(i, step)
        u = f / step
        u = u * u * (3 - 2 * u)
        out[i] = pts[k] + (pts[k + 1] - pts[k]) * u
    return out


def _freq_at(f, i, sr):
    return f(i / sr) if callable(f) else f


def sine(n, f, phase=0.0, sr=SR):
    """Sine whose frequency (Hz) is a number or a function of time in seconds."""
    if not callable(f):
        w = TAU * f / sr
        return [math.sin(phase + w * i) for i in range(n)]
    out = [0.0] * n
    ph = phase
    for i in range(n):
        out[i] = math.sin(ph)
        ph += TAU * f(i / sr) / sr
    return out


def saw(n, f, sr=SR):
    """Band-limited (polyBLEP) sawtooth; f is a number or a function of time."""
    out = [0.0] * n
    ph = 0.0
    for i in range(n):
        dt = _freq_at(f, i, sr) / sr
        v = 2.0 * ph - 1.0
        if ph < dt:
            u = ph / dt
            v -= u + u - u * u - 1.0
        elif ph > 1.0 - dt:
            u = (ph - 1.0) / dt
            v -= u * u + u + u + 1.0
        out[i] = v
        ph += dt
        if ph >= 1.0:
            ph -= 1.0
    return out


def _biquad_coefs(kind, f, q, sr):
    f = min(max(f, 10.0), 0.45 * sr)
    w = TAU * f / sr
    c, s = math.cos(w), math.sin(w)
    al = s / (2.0 * q)
    if kind == "lp":
        b0, b1, b2 = (1 - c) / 2, 1 - c, (1 - c) / 2
    elif kind == "hp":
        b0, b1, b2 = (1 + c) / 2, -(1 + c), (1 + c) / 2
    elif kind == "bp":
        b0, b1, b2 = al, 0.0, -al
    else:
        raise ValueError(kind)
    a0 = 1 + al
    return b0 / a0, b1 / a0, b2 / a0, -2 * c / a0, (1 - al) / a0


def biquad(x, kind, f, q=0.707, sr=SR):
    """RBJ low-pass ('lp'), high-pass ('hp') or band-pass ('bp', 0 dB at the centre).
    f is a number or a function of time; a moving f is re-read every 32 samples."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    b0, b1, b2, a1, a2 = _biquad_coefs(kind, _freq_at(f, 0, sr), q, sr)
    moving = callable(f)
    for i, v in enumerate(x):
        if moving and i % 32 == 0:
            b0, b1, b2, a1, a2 = _biquad_coefs(kind, f(i / sr), q, sr)
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, y
        out[i] = y
    return out


def onepole_lp(x, f, sr=SR):
    a = 1.0 - math.exp(-TAU * f / sr)
    out = [0.0] * len(x)
    y = 0.0
    for i, v in enumerate(x):
        y += a * (v - y)
        out[i] = y
    return out


def resonate(x, f, tau, sr=SR):
    """Two-pole resonator: rings at f with decay time constant tau; its impulse
    response peaks near 1."""
    r = math.exp(-1.0 / (tau * sr))
    w = TAU * f / sr
    c1, c2, g = 2 * r * math.cos(w), -r * r, math.sin(w)
    out = [0.0] * len(x)
    y1 = y2 = 0.0
    for i, v in enumerate(x):
        y = g * v + c1 * y1 + c2 * y2
        y2, y1 = y1, y
        out[i] = y
    return out


def modes(n, specs, attack=0.0005, sr=SR):
    """Sum of exponentially decaying sines: specs are (freq, amplitude, tau) triples."""
    out = [0.0] * n
    for f, a, tau in specs:
        if f >= 0.48 * sr:
            continue
        r = math.exp(-1.0 / (tau * sr))
        w = TAU * f / sr
        c1, c2 = 2 * r * math.cos(w), -r * r
        s2, s1 = 0.0, a * r * math.sin(w)
        out[1] += s1
        for i in range(2, n):
            s = c1 * s1 + c2 * s2
            out[i] += s
            s2, s1 = s1, s
    if attack > 0:
        a = min(n, ns(attack, sr))
        for i in range(a):
            out[i] *= i / a
    return fade_out(out, min(0.004, n / 4 / sr))


def burst(n, rng, tau, kind=None, f=None, q=0.707):
    """A short noise burst with an exponential decay, optionally filtered."""
    x = mul(noise(n, rng), env_decay(n, tau))
    if kind:
        x = biquad(x, kind, f, q)
    return x


def comb(x, delay, fb):
    """Feedback comb: rings at SR/delay and its harmonics."""
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        out[i] = v + (fb * out[i - delay] if i >= delay else 0.0)
    return out


def midi_hz(m):
    return 440.0 * 2.0 ** ((m - 69) / 12.0)


def finish(x, tail=0.01):
    """Clip-ready: short fade at the end so nothing stops on a non-zero sample."""
    return fade_out(x, tail)


# ---------------------------------------------------------------------------
# Reusable sound parts
# ---------------------------------------------------------------------------

def wood_knock(rng, f0=400.0, length=0.12, soft=1.0, body=180.0):
    """A knuckle on a wooden board: a soft tap exciting a few wooden modes."""
    n = ns(length)
    tap = burst(ns(0.003), rng, 0.0008, "lp", 2500.0 / soft)
    exc = tap + [0.0] * (n - len(tap))
    out = [0.0] * n
    for f, a, tau in ((f0, 1.0, 0.040), (body, 0.55, 0.055),
                      (f0 * 2.83, 0.35, 0.014), (f0 * 5.8, 0.15 / soft, 0.006)):
        add(out, resonate(exc, f, tau), 0, a)
    add(out, exc, 0, 0.6)
    return norm(fade_out(out, 0.03))


def metal_click(rng, freqs, length=0.05, tau=0.012, hp=1500.0):
    n = ns(length)
    out = modes(n, [(f, 1.0 / (k + 1), tau * (1.0 - 0.2 * k)) for k, f in enumerate(freqs)])
    add(out, burst(ns(0.002), rng, 0.0006, "hp", hp), 0, 0.8)
    return norm(out)


def creak(n, f, rng, trem_rate=14.0, trem_depth=0.6, bands=((700, 2.0, 1.0), (1600, 3.0, 0.6)),
          wobble=0.0, wobble_rate=4.0):
    """Stick-slip creak: a sawtooth whose pitch follows f(t) (with a slow random wobble),
    pulsed by an uneven tremolo and shaped by wooden body resonances."""
    wob = smooth_random(n + 2, wobble_rate, rng) if wobble else None
    if wob:
        src = saw(n, lambda t: f(t) * (1.0 + wobble * wob[min(n - 1, int(t * SR))]))
    else:
        src = saw(n, f)
    jitter = smooth_random(n, trem_rate * 0.7, rng)
    trem = [0.0] * n
    ph = 0.0
    for i in range(n):
        ph += TAU * trem_rate * (1.0 + 0.35 * jitter[i]) / SR
        s = 0.5 + 0.5 * math.sin(ph)
        trem[i] = 1.0 - trem_depth + trem_depth * s * s
    src = mul(src, trem)
    out = biquad(src, "lp", 2500.0, 0.7)
    out = scale(out, 0.25)
    for fc, q, g in bands:
        add(out, biquad(src, "bp", fc, q), 0, g)
    return out


def bell_tone(f, length, partials, attack=0.001):
    return modes(ns(length), [(f * r, a, tau) for r, a, tau in partials], attack)


# ---------------------------------------------------------------------------
# The effects
# ---------------------------------------------------------------------------

def clip_GAME(rng):
    out = zeros(1.2)
    add(out, wood_knock(rng, 360.0, 0.15, soft=1.6), ns(0.00), 0.55)
    add(out, wood_knock(rng, 380.0, 0.15, soft=1.6), ns(0.17), 0.45)
    # marimba: fundamental, the bar's tuned 4th and 10th partials, soft mallet
    marimba = ((1.0, 1.0, 0.42), (3.93, 0.22, 0.09), (9.2, 0.05, 0.025))
    for k, (m, t) in enumerate(((72, 0.40), (76, 0.54), (79, 0.68))):
        note = bell_tone(midi_hz(m), 1.2 - t, marimba, attack=0.003)
        add(out, note, ns(t), 0.7 + 0.1 * k)
    return finish(fade_out(out, 0.25))


def clip_push2(rng):
    n = ns(0.02)
    body = ns(0.015)
    tick = mul(sine(body, lambda t: 3300.0 - 700.0 * t / 0.015), env_decay(body, 0.004, 0.0003))
    out = tick + [0.0] * (n - body)
    add(out, burst(ns(0.0015), rng, 0.0004, "hp", 2500.0), 0, 0.3)
    return finish(out, 0.003)


def clip_push1(rng):
    out = zeros(0.04)
    click = burst(ns(0.03), rng, 0.005, "bp", 1500.0, 1.4)
    add(out, fade_out(norm(click), 0.005), 0, 0.75)
    n = ns(0.02)
    thump = mul(sine(n, lambda t: 220.0 - 40.0 * t / 0.02), env_decay(n, 0.007, 0.001))
    add(out, fade_out(thump, 0.004), 0, 1.0)
    return finish(out, 0.003)


def clip_unlock(rng):
    n = ns(0.42)
    out = [0.0] * n
    ring = ((2100.0, 1.0, 0.070), (3400.0, 0.7, 0.055), (5230.0, 0.25, 0.025))
    for t, g, low in ((0.0, 1.0, False), (0.08, 0.85, True)):
        at = ns(t)
        add(out, modes(n - at, ring), at, 0.45 * g)
        add(out, burst(ns(0.005), rng, 0.0012, "hp", 1200.0), at, (0.9 if low else 1.6) * g)
        if low:   # the clunk: the bolt's body seating
            m = ns(0.06)
            add(out, mul(sine(m, lambda tt: 160.0 - 50.0 * tt / 0.06), env_decay(m, 0.015, 0.001)), at, 0.8)
            add(out, burst(ns(0.012), rng, 0.003, "bp", 650.0, 1.0), at, 1.2)
    return finish(out, 0.04)


def clip_open(rng):
    out = zeros(0.6)
    n = ns(0.48)
    cr = creak(n, lambda t: 180.0 + 80.0 * t / 0.48, rng, trem_rate=13.0, trem_depth=0.7,
               bands=((520, 2.5, 1.0), (1150, 3.0, 0.6)))
    cr = mul(cr, env_points(n, [(0, 0), (0.05, 1.0), (0.38, 0.8), (0.48, 0)]))
    add(out, norm(cr), 0, 0.55)
    m = ns(0.1)
    thud = mul(sine(m, lambda t: 100.0 - 30.0 * t / 0.1), env_decay(m, 0.035, 0.002))
    add(thud, burst(m, rng, 0.015, "lp", 400.0), 0, 2.0)
    add(out, norm(thud), ns(0.49), 0.8)
    return finish(out, 0.01)


def clip_ItemGet(rng):
    out = zeros(0.55)
    partials = ((1.0, 1.0, 0.30), (2.0, 0.25, 0.12), (3.0, 0.10, 0.06), (4.16, 0.07, 0.035))
    add(out, bell_tone(midi_hz(88), 0.55, partials), 0, 0.8)          # E6
    add(out, bell_tone(midi_hz(95), 0.43, partials), ns(0.12), 1.0)   # B6
    return finish(fade_out(out, 0.12))


def music_box_note(f, length, rng):
    x = bell_tone(f, length, ((1.0, 1.0, 0.55), (3.0, 0.10, 0.12), (5.4, 0.05, 0.03)))
    add(x, burst(ns(0.0015), rng, 0.0004, "hp", 5000.0), 0, 0.12)
    return x


def clip_lastunlock(rng):
    n = ns(1.6)
    out = [0.0] * n
    m = ns(0.5)
    # deep thump of the bolt, with a second harmonic so small speakers show it too
    thump = mul(sine(m, lambda t: 72.0 - 18.0 * min(t, 0.2) / 0.2), env_decay(m, 0.14, 0.003))
    add(thump, mul(sine(m, lambda t: 144.0 - 36.0 * min(t, 0.2) / 0.2), env_decay(m, 0.08, 0.003)), 0, 0.25)
    add(thump, burst(ns(0.15), rng, 0.04, "lp", 250.0), 0, 1.5)
    add(out, norm(thump), 0, 1.0)
    clank = ((1250.0, 0.9, 0.16), (2270.0, 0.7, 0.12), (3650.0, 0.45, 0.08), (5100.0, 0.25, 0.05))
    for t, g in ((0.015, 0.55), (0.10, 0.3)):
        k = ns(0.5)
        c = modes(k, clank)
        add(c, burst(ns(0.006), rng, 0.0015, "hp", 800.0), 0, 1.5)
        add(out, norm(c), ns(t), g)
    # music-box flourish up the F major chord
    for k, (m_, t) in enumerate(((84, 0.55), (89, 0.68), (93, 0.81), (96, 0.94))):
        add(out, music_box_note(midi_hz(m_), 1.6 - t, rng), ns(t), 0.28 + 0.03 * k)
    return finish(fade_out(out, 0.3))


def clip_tetugousi_Oto(rng):
    out = zeros(0.8)
    n = ns(0.64)
    # scraping: rough stick-slip noise rung through combs tuned near 900 Hz (and a partner)
    grit = smooth_random(n, 60.0, rng)
    src = mul(noise(n, rng), [0.35 + 0.65 * max(0.0, g) ** 1.5 for g in grit])
    scr = scale(comb(src, 49, 0.88), 0.6)
    add(scr, comb(src, 31, 0.8), 0, 0.35)
    scr = biquad(biquad(scr, "hp", 500.0), "lp", 5000.0)
    scr = mul(scr, env_points(n, [(0, 0), (0.05, 1.0), (0.5, 0.8), (0.64, 0)]))
    add(out, norm(scr), 0, 0.7)
    # the grille meets its stop and rattles
    at0 = ns(0.62)
    m = ns(0.08)
    add(out, mul(sine(m, 115.0), env_decay(m, 0.025, 0.001)), at0, 0.5)
    for k, (t, g) in enumerate(((0.620, 1.0), (0.643, 0.75), (0.662, 0.6), (0.688, 0.45),
                                (0.712, 0.3), (0.742, 0.18))):
        c = metal_click(rng, (1800.0 + 60 * k, 2950.0, 4400.0), 0.06, 0.014)
        add(out, c, ns(t), 0.75 * g)
    return finish(out, 0.015)


def clip_Gi_Oto(rng):
    out = zeros(0.25)
    n = ns(0.24)
    sq = creak(n, lambda t: 520.0 + 200.0 * t / 0.24, rng, trem_rate=24.0, trem_depth=0.5,
               bands=((1300, 3.0, 1.0), (2600, 4.0, 0.5)), wobble=0.03, wobble_rate=9.0)
    sq = mul(sq, env_points(n, [(0, 0), (0.02, 1.0), (0.17, 0.8), (0.24, 0)]))
    add(out, sq)
    return finish(out)


def clip_Kusa_Oto(rng):
    n = ns(0.4)
    gate = [0.0] * n
    t = 0.0
    while t < 0.34:
        d = rng.uniform(0.025, 0.07)
        g = rng.uniform(0.4, 1.0) * (1.0 - 0.5 * t / 0.34)
        add(gate, scale(env_decay(ns(d), d / 3, 0.004), g), ns(t))
        t += rng.uniform(0.02, 0.06)
    x = mul(noise(n, rng), gate)
    x = biquad(biquad(x, "hp", 2500.0), "lp", 9000.0)
    x = mul(x, env_points(n, [(0, 1.0), (0.3, 0.8), (0.4, 0)]))
    return finish(x)


def clip_Kan_Oto(rng):
    n = ns(0.25)
    out = modes(n, ((1980.0, 1.0, 0.055), (2035.0, 0.5, 0.05), (4150.0, 0.35, 0.03), (5830.0, 0.2, 0.015)))
    add(out, burst(ns(0.0015), rng, 0.0004, "hp", 3000.0), 0, 0.6)
    return finish(fade_out(out, 0.05))


def swish(rng, length, f0, f1, q=0.8, hp=1500.0):
    n = ns(length)
    x = mul(noise(n, rng), env_hann(n))
    x = biquad(x, "bp", lambda t: f0 + (f1 - f0) * t / length, q)
    return biquad(x, "hp", hp)


def clip_Kami_Oto(rng):
    out = zeros(0.3)
    add(out, norm(swish(rng, 0.12, 2000.0, 5000.0)), 0, 0.75)
    add(out, norm(swish(rng, 0.14, 4200.0, 1800.0)), ns(0.14), 1.0)
    for _ in range(12):   # crinkles of the paper
        c = burst(ns(0.002), rng, 0.0005, "hp", 4000.0)
        add(out, c, ns(rng.uniform(0.01, 0.27)), rng.uniform(0.2, 0.5))
    return finish(out)


def clip_Ki_Oto(rng):
    out = zeros(0.3)
    add(out, wood_knock(rng, 400.0, 0.16), 0, 1.0)
    n = ns(0.07)
    slide = mul(biquad(noise(n, rng), "bp", 800.0, 1.0), env_hann(n))
    add(out, slide, ns(0.035), 0.18)
    add(out, wood_knock(rng, 410.0, 0.16), ns(0.115), 0.8)
    return finish(out)


def clip_Zabuton_Oto(rng):
    out = zeros(0.3)
    n = ns(0.28)
    puff = mul(noise(n, rng), env_decay(n, 0.06, 0.012))
    puff = biquad(biquad(puff, "lp", 600.0), "lp", 900.0)
    add(out, norm(puff), 0, 0.6)
    m = ns(0.2)
    thud = mul(sine(m, lambda t: 130.0 - 25.0 * min(t, 0.1) / 0.1), env_decay(m, 0.045, 0.004))
    add(out, thud, 0, 1.0)
    return finish(out, 0.03)


def clip_Husuma_Oto(rng):
    out = zeros(0.6)
    n = ns(0.47)
    x = noise(n, rng)
    fl = smooth_random(n, 8.0, rng)
    x = mul(x, [0.85 + 0.15 * v for v in fl])
    s = biquad(x, "bp", lambda t: 600.0 + 500.0 * t / 0.47, 1.2)
    add(s, biquad(x, "bp", 2400.0, 2.0), 0, 0.15)
    s = mul(biquad(s, "lp", 3000.0), env_points(n, [(0, 0), (0.08, 1.0), (0.38, 0.9), (0.47, 0.0)]))
    add(out, norm(s), 0, 0.8)
    add(out, wood_knock(rng, 260.0, 0.13, soft=1.5, body=140.0), ns(0.46), 0.65)
    return finish(out)


def clip_Kisimi_Oto(rng):
    out = zeros(0.5)
    n = ns(0.5)
    cr = creak(n, lambda t: 150.0 * (1.0 + 0.12 * math.sin(TAU * 3.5 * t)), rng, trem_rate=11.0,
               trem_depth=0.6, bands=((900, 2.5, 1.0), (2100, 3.0, 0.5)), wobble=0.05, wobble_rate=5.0)
    cr = mul(cr, env_points(n, [(0, 0), (0.05, 1.0), (0.42, 0.9), (0.5, 0)]))
    add(out, cr)
    return finish(out)


def clip_Hineri_Oto(rng):
    out = zeros(0.5)
    n = ns(0.46)
    sq = creak(n, lambda t: 800.0 * (1400.0 / 800.0) ** (t / 0.46), rng, trem_rate=18.0,
               trem_depth=0.5, bands=((1400, 3.0, 1.0),), wobble=0.02, wobble_rate=8.0)
    sq = mul(sq, env_points(n, [(0, 0), (0.1, 0.6), (0.4, 1.0), (0.46, 0)]))
    add(out, norm(sq), ns(0.02), 0.3)
    for t in (0.04, 0.135, 0.24, 0.335):   # ratchet clicks
        m = ns(0.03)
        c = modes(m, ((3500.0, 1.0, 0.006), (5200.0, 0.6, 0.004), (900.0, 0.3, 0.01)))
        add(c, burst(ns(0.0015), rng, 0.0004, "hp", 2000.0), 0, 1.0)
        add(out, norm(c), ns(t), 1.0)
    return finish(out)


def clip_door_Oto(rng):
    out = zeros(0.8)
    add(out, metal_click(rng, (2600.0, 3900.0), 0.04, 0.012), 0, 0.8)
    add(out, metal_click(rng, (2450.0, 3700.0), 0.04, 0.010), ns(0.045), 0.55)
    n = ns(0.72)
    air = biquad(noise(n, rng), "lp", lambda t: 250.0 + 550.0 * math.sin(math.pi * min(t / 0.72, 1.0)), 0.9)
    air = mul(air, env_points(n, [(0, 0), (0.3, 1.0), (0.5, 0.8), (0.72, 0)]))
    add(out, norm(air), ns(0.08), 0.6)
    m = ns(0.4)
    cr = creak(m, lambda t: 140.0 + 50.0 * t / 0.4, rng, trem_rate=12.0, bands=((600, 2.5, 1.0),))
    cr = mul(cr, env_points(m, [(0, 0), (0.08, 1.0), (0.3, 0.7), (0.4, 0)]))
    add(out, norm(cr), ns(0.12), 0.18)
    return finish(out, 0.02)


def crackles(out, rng, count, t0, t1, level=1.0):
    for _ in range(count):
        t = rng.uniform(t0, t1)
        g = level * rng.random() ** 2.2
        f = rng.uniform(1500.0, 6000.0)
        m = ns(0.012)
        c = resonate(burst(ns(rng.uniform(0.0003, 0.002)), rng, 0.0005) + [0.0] * m, f, rng.uniform(0.001, 0.004))
        add(out, norm(fade_out(c, 0.004)), ns(t), g)


def clip_fire_Oto(rng):
    n = ns(1.0)
    bed = noise(n, rng)
    fl = smooth_random(n, 6.0, rng)
    bed = biquad(biquad(bed, "lp", 900.0), "hp", 100.0)
    bed = mul(norm(bed), [0.6 + 0.4 * v for v in fl])
    out = scale(bed, 0.18)
    crackles(out, rng, 32, 0.02, 0.96, 1.0)
    for _ in range(3):   # a few deeper pops of splitting wood
        t = rng.uniform(0.1, 0.85)
        m = ns(0.03)
        p = resonate(burst(ns(0.002), rng, 0.0007) + [0.0] * m, rng.uniform(600.0, 900.0), 0.006)
        add(out, norm(fade_out(p, 0.008)), ns(t), rng.uniform(0.5, 0.9))
    fade_in(out, 0.04)
    return finish(fade_out(out, 0.06))


def bubble(rng, f0, length, rise):
    n = ns(length)
    return mul(sine(n, lambda t: f0 * (1.0 + rise * t / length)), env_decay(n, length / 3.0, 0.001))


def clip_water_Oto(rng):
    n = ns(0.8)
    stream = biquad(noise(n, rng), "bp", 900.0, 0.7)
    fl = smooth_random(n, 20.0, rng)
    stream = mul(norm(stream), [0.7 + 0.3 * v for v in fl])
    out = scale(stream, 0.25)
    for _ in range(48):
        t = 0.03 + 0.69 * rng.random() ** 0.9
        f0 = math.exp(rng.uniform(math.log(350.0), math.log(1100.0)))
        add(out, bubble(rng, f0, rng.uniform(0.008, 0.025), rng.uniform(0.3, 0.9)), ns(t), rng.uniform(0.2, 0.6))
    out = biquad(out, "lp", 3000.0)
    out = mul(out, env_points(n, [(0, 0), (0.04, 1.0), (0.65, 0.9), (0.8, 0)]))
    return finish(out)


def clip_tuti_Oto(rng):
    out = zeros(0.3)
    for _ in range(70):
        t = 0.26 * rng.random() ** 1.7
        m = ns(rng.uniform(0.001, 0.006))
        g = burst(m, rng, m / SR / 2.5)
        g = fade_out(biquad(g + [0.0] * ns(0.004), "bp", rng.uniform(700.0, 3500.0), 1.5), 0.002)
        add(out, norm(g), ns(t), rng.uniform(0.2, 1.0) * (1.0 - 0.6 * t / 0.3))
    m = ns(0.12)
    add(out, norm(biquad(burst(m, rng, 0.03), "lp", 300.0)), 0, 0.35)
    return finish(out)


def clip_Enpitu_Oto(rng):
    out = zeros(0.4)
    for k, (t, d) in enumerate(((0.0, 0.08), (0.095, 0.07), (0.185, 0.085), (0.29, 0.075))):
        n = ns(d)
        grain = smooth_random(n, 300.0, rng)
        x = mul(noise(n, rng), [max(0.0, g) ** 2 + 0.15 for g in grain])
        up = k % 2 == 0
        x = biquad(x, "bp", (lambda u: (lambda tt: 3000.0 + (1200.0 if u else -600.0) * tt / d))(up), 0.9)
        x = mul(biquad(x, "hp", 1500.0), env_hann(n))
        add(out, norm(x), ns(t), 0.8 + 0.05 * k)
    return finish(out)


def clip_yogore_Oto(rng):
    out = zeros(0.4)
    add(out, norm(biquad(swish(rng, 0.18, 1800.0, 1200.0, 0.6, 600.0), "lp", 4000.0)), 0, 0.8)
    add(out, norm(biquad(swish(rng, 0.19, 1300.0, 1900.0, 0.6, 600.0), "lp", 4000.0)), ns(0.19), 1.0)
    return finish(out)


def clip_wine_Oto(rng):
    n = ns(0.4)
    out = modes(n, ((3150.0, 1.0, 0.12), (3185.0, 0.4, 0.10), (5080.0, 0.4, 0.06), (7300.0, 0.2, 0.03)))
    add(out, burst(ns(0.0008), rng, 0.0003, "hp", 4000.0), 0, 0.5)
    out = norm(out)
    m = ns(0.28)
    slosh = biquad(noise(m, rng), "lp", 1200.0)
    wob = smooth_random(m, 25.0, rng)
    slosh = mul(norm(slosh), [max(0.0, w) for w in wob])
    for _ in range(6):
        add(slosh, bubble(rng, rng.uniform(300.0, 700.0), rng.uniform(0.01, 0.02), 0.5),
            ns(rng.uniform(0.0, 0.24)), 0.6)
    slosh = mul(slosh, env_hann(m))
    add(out, norm(slosh), ns(0.07), 0.25)
    return finish(fade_out(out, 0.05))


# ---------------------------------------------------------------------------
# The room's own feedback: presses, cats, lanterns, cards, the front door, the ending
# ---------------------------------------------------------------------------

def clip_dead_click(rng):
    """A switched-off control: a dull, muffled thunk with nothing ringing after it, heard
    under the control's own click so that the press sounds dead."""
    out = zeros(0.14)
    n = ns(0.09)
    thud = mul(sine(n, lambda t: 150.0 - 60.0 * min(t, 0.05) / 0.05), env_decay(n, 0.018, 0.002))
    add(out, thud, 0, 1.0)
    felt = biquad(burst(ns(0.05), rng, 0.008), "lp", 380.0, 0.6)
    add(out, norm(felt), 0, 0.55)
    add(out, scale(wood_knock(rng, 210.0, 0.1, soft=3.0, body=120.0), 1.0), ns(0.006), 0.35)
    return finish(biquad(out, "lp", 900.0), 0.02)


def formant_voice(n, f0, formants, rng, breath=0.06):
    """A voiced cry: a sawtooth on the pitch curve f0(t), with a little vibrato, through
    band-pass formants whose centres follow functions of time; a breath of noise beside."""
    vib = smooth_random(n + 2, 7.0, rng)
    src = saw(n, lambda t: f0(t) * (1.0 + 0.012 * vib[min(n - 1, int(t * SR))]))
    add(src, noise(n, rng), 0, breath)
    out = [0.0] * n
    for fc, q, g in formants:
        add(out, biquad(src, "bp", fc, q), 0, g)
    return out


def meow(rng, length, low, high, end, open_at=0.35):
    """m-i-a-o-w: the pitch rises from `low` to `high`, then falls to `end`; the mouth (the
    formants) opens towards `open_at` of the length and closes again."""
    n = ns(length)

    def arc(a, b, c):
        return lambda t: (a + (b - a) * min(t / (open_at * length), 1.0) if t < open_at * length
                          else b + (c - b) * (t - open_at * length) / ((1 - open_at) * length))

    f0 = arc(low, high, end)
    voice = formant_voice(n, f0, ((arc(500.0, 1000.0, 600.0), 3.0, 1.0),
                                  (arc(1400.0, 1900.0, 1000.0), 4.0, 0.55),
                                  (arc(2800.0, 3200.0, 2600.0), 5.0, 0.18)), rng)
    mouth = biquad(voice, "lp", lambda t: 900.0 + 3000.0 * math.sin(math.pi * min(t / length, 1.0)), 0.7)
    return mul(mouth, env_points(n, [(0, 0), (0.06, 0.6), (open_at * length, 1.0),
                                     (length * 0.8, 0.7), (length, 0)]))


def clip_cat_tora(rng):
    """Tora settles on the rug: a warm, mid-pitched meow."""
    out = zeros(0.75)
    add(out, norm(meow(rng, 0.68, 420.0, 760.0, 470.0)), ns(0.02), 1.0)
    return finish(out, 0.03)


def purr(rng, length, rate=26.0, f=55.0):
    """A purr: soft pulses of a low buzz and breath, `rate` a second."""
    n = ns(length)
    buzz = saw(n, lambda t: f * (1.0 + 0.05 * math.sin(TAU * 0.7 * t)))
    add(buzz, noise(n, rng), 0, 0.5)
    pulses = [0.0] * n
    ph = 0.0
    for i in range(n):
        ph += TAU * rate / SR
        s = 0.5 + 0.5 * math.sin(ph)
        pulses[i] = s ** 3
    x = biquad(biquad(mul(buzz, pulses), "lp", 500.0), "hp", 40.0)
    return mul(x, env_points(n, [(0, 0), (0.08, 1.0), (length - 0.15, 0.9), (length, 0)]))


def clip_cat_panda(rng):
    """Panda curls up on the window seat: a purr, then a short trill."""
    out = zeros(1.0)
    add(out, norm(purr(rng, 0.75)), 0, 0.8)
    add(out, norm(meow(rng, 0.26, 520.0, 780.0, 720.0, open_at=0.6)), ns(0.68), 0.7)
    return finish(out, 0.03)


def clip_cat_mochi(rng):
    """Mochi hops onto the desk: a small, high mew."""
    out = zeros(0.5)
    add(out, norm(meow(rng, 0.42, 700.0, 1050.0, 820.0, open_at=0.3)), ns(0.02), 1.0)
    return finish(out, 0.03)


def lantern_chime(rng, m):
    """A paper lantern glowing up: a soft, warm chime (a bell with gentle upper partials and a
    slow attack) on MIDI note m."""
    out = zeros(0.9)
    partials = ((1.0, 1.0, 0.32), (2.0, 0.22, 0.14), (2.76, 0.08, 0.07), (5.4, 0.03, 0.03))
    add(out, bell_tone(midi_hz(m), 0.9, partials, attack=0.012), 0, 1.0)
    add(out, bell_tone(midi_hz(m - 12), 0.9, ((1.0, 1.0, 0.25),), attack=0.02), 0, 0.25)
    return finish(fade_out(out, 0.2))


# The four lanterns, left to right: red, yellow, green, blue, rising through F major.
def clip_lantern_1(rng):
    return lantern_chime(rng, 77)   # F5


def clip_lantern_2(rng):
    return lantern_chime(rng, 81)   # A5


def clip_lantern_3(rng):
    return lantern_chime(rng, 84)   # C6


def clip_lantern_4(rng):
    return lantern_chime(rng, 89)   # F6


def clip_card_open(rng):
    """A folded card opened: the stiff fold crackles, then the card swings open."""
    out = zeros(0.35)
    for _ in range(18):   # the fold giving way
        c = burst(ns(0.003), rng, 0.0007, "bp", rng.uniform(2500.0, 6000.0), 1.2)
        add(out, c, ns(rng.uniform(0.0, 0.09)), rng.uniform(0.3, 0.8))
    add(out, norm(swish(rng, 0.2, 1500.0, 4200.0, 0.7, 900.0)), ns(0.07), 0.8)
    add(out, norm(biquad(burst(ns(0.03), rng, 0.006), "lp", 1500.0)), ns(0.27), 0.25)
    return finish(out)


def clip_front_door_open(rng):
    """The heavy front door swings open: the bolt's latch lifts, a long low creak of big
    hinges, and the cold night air comes in."""
    out = zeros(1.8)
    add(out, metal_click(rng, (1900.0, 2950.0, 4300.0), 0.06, 0.02), 0, 0.7)
    add(out, wood_knock(rng, 180.0, 0.16, soft=2.0, body=95.0), ns(0.03), 0.6)
    n = ns(1.1)
    cr = creak(n, lambda t: 95.0 + 45.0 * t / 1.1, rng, trem_rate=9.0, trem_depth=0.75,
               bands=((380, 2.5, 1.0), (850, 3.0, 0.5)), wobble=0.04, wobble_rate=3.0)
    cr = mul(cr, env_points(n, [(0, 0), (0.1, 1.0), (0.8, 0.8), (1.1, 0)]))
    add(out, norm(cr), ns(0.12), 0.5)
    m = ns(1.4)
    wind = biquad(noise(m, rng), "bp", lambda t: 500.0 + 700.0 * math.sin(math.pi * min(t / 1.4, 1.0)), 0.8)
    gust = smooth_random(m, 3.0, rng)
    wind = mul(norm(wind), [0.75 + 0.25 * g for g in gust])
    wind = mul(wind, env_points(m, [(0, 0), (0.6, 1.0), (1.0, 0.8), (1.4, 0)]))
    add(out, wind, ns(0.35), 0.35)
    return finish(out, 0.05)


def clip_ending_sting(rng):
    """Escaped: a bright, happy flourish up F major on marimba and music box, closing on a
    held chord with a little sparkle on top."""
    out = zeros(2.6)
    marimba = ((1.0, 1.0, 0.42), (3.93, 0.22, 0.09), (9.2, 0.05, 0.025))
    for k, (m, t) in enumerate(((65, 0.0), (69, 0.11), (72, 0.22), (77, 0.33), (81, 0.44))):
        add(out, bell_tone(midi_hz(m), 2.6 - t, marimba, attack=0.003), ns(t), 0.55 + 0.05 * k)
    for m in (77, 81, 84, 89):   # the held chord
        add(out, bell_tone(midi_hz(m), 2.0, ((1.0, 1.0, 0.6), (2.0, 0.2, 0.25), (3.0, 0.08, 0.1)),
                           attack=0.006), ns(0.6), 0.3)
    for k, m in enumerate((96, 100, 103, 108)):   # sparkle
        add(out, music_box_note(midi_hz(m), 0.9, rng), ns(0.66 + 0.07 * k), 0.18)
    return finish(fade_out(out, 0.5))


EFFECTS = {name[5:]: fn for name, fn in globals().items() if name.startswith("clip_")}


# ---------------------------------------------------------------------------
# The music: "evening in the cabin", 20 bars of 4/4 at 76 BPM in F major
# ---------------------------------------------------------------------------

BEAT = 34816                 # samples per beat at 44.1 kHz (76.0 BPM)
BAR = 4 * BEAT
BARS = 20
LOOP = BARS * BAR            # 2 785 280 samples, 63.16 s
PAD_SR = SR // 4             # the pad is made at a quarter rate and upsampled by sox

# Chords: (name, bass note, three middle voices) in MIDI numbers.
CHORDS = {
    "F":   (41, (53, 57, 60)),
    "Am":  (45, (57, 60, 64)),
    "Bb":  (46, (58, 62, 65)),
    "Dm":  (50, (57, 62, 65)),
    "Gm":  (43, (55, 58, 62)),
    "Bbm": (46, (58, 61, 65)),   # borrowed from F minor: the room's little mystery
    "C":   (48, (55, 60, 64)),
    "Gm7": (43, (53, 58, 62)),
    "C7":  (48, (55, 58, 64)),
}
PROGRESSION = ["F", "Am", "Bb", "F", "Dm", "Gm", "Bbm", "C",
               "F", "Am", "Bb", "C", "Dm", "Bb", "Gm7", "C",
               "Bb", "Bbm", "F", "C7"]

# Melody per bar: (beat in bar, length in beats, MIDI note); the last bar's pickup
# leads back into the first.
MELODY = [
    [(0, 1.5, 81), (1.5, 0.5, 79), (2, 1, 77), (3, 1, 72)],
    [(0, 1, 76), (1, 1, 81), (2, 1.5, 84), (3.5, 0.5, 81)],
    [(0, 1.5, 82), (1.5, 0.5, 81), (2, 1, 79), (3, 1, 77)],
    [(0, 1, 77), (1, 2, 81)],
    [(0, 1.5, 86), (1.5, 0.5, 84), (2, 1, 81), (3, 1, 77)],
    [(0, 1, 79), (1, 1, 82), (2, 1.5, 86), (3.5, 0.5, 84)],
    [(0, 1.5, 85), (1.5, 0.5, 84), (2, 1, 82), (3, 1, 77)],
    [(0, 1, 76), (1, 1, 79), (2, 2, 84)],
    [(0, 1, 84), (1, 1, 81), (2, 1, 77), (3, 1, 81)],
    [(0, 1.5, 76), (1.5, 0.5, 81), (2, 1, 84), (3, 1, 88)],
    [(0, 1.5, 86), (1.5, 0.5, 84), (2, 1, 82), (3, 1, 77)],
    [(0, 2, 79), (2, 1, 76), (3, 1, 79)],
    [(0, 1, 77), (1, 1, 81), (2, 1.5, 86), (3.5, 0.5, 84)],
    [(0, 1, 82), (1, 1, 86), (2, 2, 89)],
    [(0, 1, 89), (1, 1, 86), (2, 1, 82), (3, 1, 79)],
    [(0, 1, 76), (1, 1, 79), (2, 1.5, 82), (3.5, 0.5, 79)],
    [(0, 1.5, 77), (1.5, 0.5, 79), (2, 1, 82), (3, 1, 86)],
    [(0, 2, 85), (2, 1, 84), (3, 1, 82)],
    [(0, 1.5, 81), (1.5, 0.5, 79), (2, 2, 77)],
    [(1, 1, 72), (2, 1, 76), (3, 1, 79)],
]

# Bars (from 0) and beats where a wind chime stirs.
CHIMES = [(3, 2.0), (8, 3.0), (13, 1.0), (17, 2.5)]


def fm_bell(f, length):
    """Celesta / music-box voice: a sine carrier with two modulators, a gentle 1:1 one
    that fades slowly and a bright 1:3.5 one that gives the struck attack."""
    n = ns(length)
    w = TAU * f / SR
    k_amp = math.exp(-1.0 / (0.9 * SR))
    k_i1 = math.exp(-1.0 / (0.35 * SR))
    k_i2 = math.exp(-1.0 / (0.05 * SR))
    k_h2 = math.exp(-1.0 / (0.25 * SR))
    amp, i1, i2, h2 = 1.0, 0.9, 1.6, 0.22
    att = ns(0.003)
    out = [0.0] * n
    sin = math.sin
    for k in range(n):
        ph = w * k
        v = sin(ph + (0.12 + i1) * sin(ph) + i2 * sin(3.5 * ph)) + h2 * sin(2.0 * ph)
        out[k] = amp * v * (k / att if k < att else 1.0)
        amp *= k_amp
        i1 *= k_i1
        i2 *= k_i2
        h2 *= k_h2
    return fade_out(out, 0.15)


def nylon_pluck(f, length, seed, t60):
    """Karplus-Strong string: a soft, finger-plucked noise burst circulating in a tuned
    delay loop (an all-pass sets the fractional part of the length), damped to ring t60 s."""
    rng = random.Random(seed)
    period = SR / f
    n_del = int(period - 0.6)
    frac = period - 0.5 - n_del
    ap = (1.0 - frac) / (1.0 + frac)
    rho = 0.001 ** (period / (t60 * SR))
    exc = noise(n_del, rng)
    exc = onepole_lp(onepole_lp(exc, 0.18 * SR / 4), 0.18 * SR / 4)
    pos = max(1, int(0.18 * n_del))          # plucked near the bridge
    exc = [exc[i] - (exc[i - pos] if i >= pos else 0.0) for i in range(n_del)]
    mean = sum(exc) / n_del
    buf = norm([v - mean for v in exc])
    n = ns(length)
    out = [0.0] * n
    prev = x1 = y1 = 0.0
    idx = 0
    for k in range(n):
        y = buf[idx]
        out[k] = y
        avg = 0.5 * (y + prev)
        prev = y
        apo = ap * avg + x1 - ap * y1
        x1, y1 = avg, apo
        buf[idx] = rho * apo
        idx += 1
        if idx == n_del:
            idx = 0
    out = onepole_lp(out, 2800.0)
    return fade_out(out, 0.08)


def chime_tube(f, length):
    """A struck chime tube: the partials of a free bar, high ones dying first."""
    return fade_out(modes(ns(length), ((f, 1.0, 1.8), (f * 2.756, 0.45, 0.7),
                                       (f * 5.404, 0.2, 0.3), (f * 8.933, 0.08, 0.12)), 0.001), 0.3)


def pad_chord(notes, length, rng):
    """Warm pad at PAD_SR: two slightly detuned soft sawtooths per note (harmonics kept
    under about 2 kHz), rising and fading with raised-cosine edges."""
    n = ns(length, PAD_SR)
    out = [0.0] * n
    size = 4096
    for m in notes:
        f = midi_hz(m)
        nh = max(1, int(2000.0 / f))
        table = [sum(math.sin(TAU * h * i / size) / h ** 1.3 for h in range(1, nh + 1)) for i in range(size)]
        for cents in (-5.0, 5.0):
            inc = size * f * 2.0 ** (cents / 1200.0) / PAD_SR
            p0 = rng.random() * size
            voice = [table[int(p0 + inc * k) % size] for k in range(n)]
            add(out, voice)
    return out


def make_music():
    rng = rng_for("BGM")
    beat_s = BEAT / SR

    # melody
    mel = [0.0] * LOOP
    bell_cache = {}
    for b, bar in enumerate(MELODY):
        for beat, length, m in bar:
            if m not in bell_cache:
                bell_cache[m] = fm_bell(midi_hz(m), 3.2)
            at = b * BAR + int(beat * BEAT) + int(rng.uniform(-0.004, 0.004) * SR)
            strong = beat in (0, 2)
            vel = (0.85 if strong else 0.7) * rng.uniform(0.92, 1.05) * (1.0 if length < 1.5 else 1.08)
            add_wrap(mel, bell_cache[m], at, vel)

    # plucked nylon-string accompaniment: bass on the one, then a soft picked figure
    pluck = [0.0] * LOOP
    pluck_cache = {}

    def pl(m, at, vel):
        key = (m, rng.randrange(2))
        if key not in pluck_cache:
            bass = m < 52
            pluck_cache[key] = nylon_pluck(midi_hz(m), 2.6 if bass else 1.8,
                                           zlib.crc32(repr(key).encode()), 2.4 if bass else 1.4)
        add_wrap(pluck, pluck_cache[key], at + int(rng.uniform(-0.006, 0.006) * SR),
                 vel * rng.uniform(0.88, 1.05))

    figure_a = [(1.0, "strum", 0.42), (2.0, 0, 0.45), (2.5, 1, 0.38), (3.0, 2, 0.42), (3.5, 1, 0.33)]
    figure_b = [(0.5, 0, 0.35), (1.0, 1, 0.4), (1.5, 2, 0.38), (2.0, "bass8", 0.45), (3.0, "strum", 0.38)]
    for b, name in enumerate(PROGRESSION):
        bass, mids = CHORDS[name]
        start = b * BAR
        pl(bass, start, 0.9)
        for beat, what, vel in (figure_a if b % 2 == 0 else figure_b):
            at = start + int(beat * BEAT)
            if what == "strum":
                for k, m in enumerate(mids):
                    pl(m, at + k * ns(0.022), vel)
            elif what == "bass8":
                pl(bass + 12, at, vel)
            else:
                pl(mids[what], at, vel)

    # warm pad, one chord per bar, each fading over the next
    pad_loop = LOOP // 4
    pad = [0.0] * pad_loop
    pad_cache = {}
    bar_p = BAR // 4
    edge = ns(1.1, PAD_SR)
    for b, name in enumerate(PROGRESSION):
        if name not in pad_cache:
            c = pad_chord(CHORDS[name][1], (bar_p + edge) / PAD_SR, rng_for("pad " + name))
            e = [1.0] * len(c)
            for i in range(edge):
                s = 0.5 - 0.5 * math.cos(math.pi * i / edge)
                e[i] = s
                e[len(c) - 1 - i] = s
            pad_cache[name] = mul(c, e)
        add_wrap(pad, pad_cache[name], b * bar_p - edge // 2)

    # wind chimes, now and then, scattered over two stems for width
    chime_l = [0.0] * LOOP
    chime_r = [0.0] * LOOP
    tubes = [89, 91, 93, 96, 98]          # F6 G6 A6 C7 D7
    tube_cache = {m: chime_tube(midi_hz(m), 4.0) for m in tubes}
    for bar, beat in CHIMES:
        t = 0.0
        g = 1.0
        for _ in range(rng.randint(4, 7)):
            m = rng.choice(tubes)
            at = bar * BAR + int(beat * BEAT) + ns(t)
            side = chime_l if rng.random() < 0.5 else chime_r
            add_wrap(side, tube_cache[m], at, g * rng.uniform(0.6, 1.0))
            t += rng.uniform(0.08, 0.35)
            g *= 0.82

    # stem levels (peaks) before panning and reverb in make-sounds
    stems = {
        "mel": norm(mel, 0.36),
        "pluck": norm(pluck, 0.45),
        "pad": norm(pad, 0.16),
        "chimeL": norm(chime_l, 0.07),
        "chimeR": norm(chime_r, 0.07),
    }
    info = {"LOOP": LOOP, "SR": SR, "PAD_SR": PAD_SR, "BEAT": BEAT, "BARS": BARS,
            "SECONDS": "%.3f" % (LOOP / SR), "BEAT_SECONDS": "%.6f" % beat_s}
    return stems, info


# ---------------------------------------------------------------------------

def write_f32(path, samples):
    with open(path, "wb") as fh:
        array.array("f", samples).tofile(fh)


def main(argv):
    if not argv:
        sys.stderr.write(__doc__)
        return 2
    outdir, wanted = argv[0], argv[1:]
    os.makedirs(outdir, exist_ok=True)
    known = set(EFFECTS) | {"BGM"}
    bad = [w for w in wanted if w not in known]
    if bad:
        sys.stderr.write("synth.py: unknown clip id(s): %s\n" % " ".join(bad))
        return 2
    for name in sorted(EFFECTS):
        if wanted and name not in wanted:
            continue
        x = EFFECTS[name](rng_for(name))
        write_f32(os.path.join(outdir, name + ".f32"), norm(x, 0.9))
    if not wanted or "BGM" in wanted:
        stems, info = make_music()
        for stem, x in stems.items():
            write_f32(os.path.join(outdir, "BGM.%s.f32" % stem), x)
        with open(os.path.join(outdir, "BGM.env"), "w") as fh:
            for k, v in info.items():
                fh.write("BGM_%s=%s\n" % (k, v))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
