#!/usr/bin/env python3
"""Writes the rows of tests/soft/log_exp_test.cpp: log2 of doubles and 2^y of
extended values, each correctly rounded to the 80-bit extended format, and
pow(x, 2) on its logarithm path, worked with mpmath at 800 bits.

The hard cases are the inputs of a seeded sample whose exact result lies
nearest a rounding boundary (half a unit of the 64-bit significand): where a
sloppy last step goes wrong first.  Run it from the project root and paste
the printed rows into the test:

    python3 tools/gen_log_exp_cases.py
"""
import random
import struct

import mpmath
from mpmath import mp, mpf

mp.prec = 800

LN2 = mpf(0xB17217F7D1CF79AC) * mpf(2) ** -64  # the constants of fpu::Pow2
LOG2E = mpf(0xB8AA3B295C17F0BC) * mpf(2) ** -63


def double_of(bits):
    return struct.unpack("<d", struct.pack("<Q", bits))[0]


def bits_of(x):
    return struct.unpack("<Q", struct.pack("<d", x))[0]


def nearest_extended(v):
    """(sign, significand, exponent) with v ~ significand * 2**exponent, and
    the distance of v from a rounding boundary in units of the last place.
    Below the normal range the last place is that of the denormals, 2^-16445."""
    sign = 1 if v < 0 else 0
    v = abs(v)
    _, e = mpmath.frexp(v)  # v = f * 2**e, f in [1/2, 1)
    e = max(e, -16445 + 64)
    scaled = mpmath.ldexp(v, 64 - e)  # in [2^63, 2^64)
    q = int(mpmath.floor(scaled))
    rest = scaled - q
    if rest > 0.5 or (rest == 0.5 and q & 1):
        q += 1
    distance = abs(rest - mpf(0.5))
    exponent = e - 64
    if q == 1 << 64:
        q >>= 1
        exponent += 1
    return sign, q, exponent, distance


def fields(sign, q, exponent):
    if q < 1 << 63:  # a denormal
        return sign << 15, q
    return (sign << 15) | (exponent + 63 + 16383), q


def as_mpf(sign, q, exponent):
    v = mpf(q) * mpf(2) ** exponent
    return -v if sign else v


def round_ext(v):
    s, q, e, _ = nearest_extended(v)
    return as_mpf(s, q, e)


def hardest(values, f, count):
    scored = []
    for x in values:
        s, q, e, d = nearest_extended(f(x))
        scored.append((d, x, (s, q, e)))
    scored.sort(key=lambda r: r[0])
    return scored[:count]


def tie_distance(d):
    return f"2^{int(mpmath.floor(mpmath.log(d, 2)))} from a tie"


def log2_row(bits, comment):
    s, q, e, d = nearest_extended(mpmath.log(abs(mpf(double_of(bits))), 2))
    se, m = fields(s, q, e)
    return f"    {{0x{bits:016X}ULL, 0x{se:04X}, 0x{m:016X}ULL}},  // {comment}, {tie_distance(d)}"


def exp2_row(y, comment):
    ys, yq, ye, _ = nearest_extended(y)
    yse, ym = fields(ys, yq, ye)
    s, q, e, d = nearest_extended(mpf(2) ** y)
    se, m = fields(s, q, e)
    return (f"    {{0x{yse:04X}, 0x{ym:016X}ULL, 0x{se:04X}, 0x{m:016X}ULL}},"
            f"  // {comment}, {tie_distance(d)}")


def pow2(x):
    """pow(x, 2) on the logarithm path, step by step; None for the overflow."""
    lg = round_ext(mpmath.log(abs(mpf(x)), 2))
    t = 2 * round_ext(LN2 * lg)
    if t >= mpf(709.78125):
        return None
    if t <= -mpf(709.78125):
        return mpf(0)
    return round_ext(mpf(2) ** round_ext(t * LOG2E))


def main():
    rng = random.Random(20261216)
    big = [bits_of(double_of(rng.randrange(0x5000000000000000, 0x7FF0000000000000))) for _ in range(20000)]
    small = [rng.randrange(0x0010000000000000, 0x2FF0000000000000) for _ in range(20000)]
    print("// log2 of doubles")
    for bits, comment in [
        (bits_of(1.3398004418995202e154), "1.3398004418995202e154"),
        (bits_of(2.0 ** 256 * (1 + 2.0 ** -52)), "2^256 + 1 ulp"),
        (bits_of(2.0 ** -256 * (1 - 2.0 ** -53)), "2^-256 - 1 ulp"),
        (0x7FEFFFFFFFFFFFFF, "the largest double"),
        (0x0010000000000001, "2^-1022 + 1 ulp"),
        (bits_of(1e300), "1e300"),
        (bits_of(7.4638e-155), "7.4638e-155"),
    ]:
        print(log2_row(bits, comment))
    # Found by running SoftExtended::Log2 on random doubles: the first pass
    # (two limbs) cannot decide these, the second must.
    for bits in [0x634B7DA93C697512, 0x50D58C1ABCCDA753, 0x0BFE0177A5A8D77E, 0x190622827B183A21]:
        print(log2_row(bits, "hard, beyond the first pass"))
    for _, bits, _ in hardest(big, lambda b: mpmath.log(mpf(double_of(b)), 2), 4):
        print(log2_row(bits, "hard, large"))
    for _, bits, _ in hardest(small, lambda b: mpmath.log(mpf(double_of(b)), 2), 4):
        print(log2_row(bits, "hard, small"))

    print("// 2^y of extended y")
    ys = []
    for _ in range(20000):
        q = rng.randrange(1 << 63, 1 << 64)
        sign = rng.randrange(2)
        ys.append(as_mpf(sign, q, rng.choice([-54, -55])))  # |y| in [512, 2048)
    ys = [y for y in ys if -1100 < y < 1024]
    for y, comment in [
        (round_ext(2 * round_ext(LN2 * round_ext(mpmath.log(mpf(1e150), 2)))) * LOG2E, "y of pow(1e150, 2)"),
        (mpf(1023) + mpf(2) ** -54, "just above 2^1023"),
        (-mpf(1074) + mpf(0.5), "-1073.5"),
        (mpf(16383) + mpf(0.75), "16383.75, near the top"),
        (-mpf(16400) - mpf(0.25), "-16400.25, a denormal"),
        (-mpf(16300) - mpf(0.25), "-16300.25"),
        (mpf(2) ** -40, "2^-40"),
        # Fraction bits below the first pass's 126: the second pass only.
        (-mpf(3) * mpf(2) ** -66, "-3 * 2^-66, past the first pass"),
    ]:
        print(exp2_row(round_ext(y), comment))
    for _, y, _ in hardest(ys, lambda y: mpf(2) ** y, 6):
        print(exp2_row(y, f"hard, y = {mpmath.nstr(y, 8)}"))

    print("// pow(x, 2) on the logarithm path")
    for x in [1.3398004418995202e154, 1.3e154, 1e200 / 1e60, 8e-155, 2.0 ** 256, 2.0 ** -257, 1e-160,
              double_of(bits_of(1.3398004418995202e154) - 1)]:
        r = pow2(x)
        if r is None:
            print(f"    {{0x{bits_of(x):016X}ULL, true, 0, 0}},  // {x!r}: overflow")
        elif r == 0:
            print(f"    {{0x{bits_of(x):016X}ULL, false, 0x0000, 0}},  // {x!r}: 0")
        else:
            se, m = fields(*nearest_extended(r)[:3])
            print(f"    {{0x{bits_of(x):016X}ULL, false, 0x{se:04X}, 0x{m:016X}ULL}},  // {x!r}")


if __name__ == "__main__":
    main()
