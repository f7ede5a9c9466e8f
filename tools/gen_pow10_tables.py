#!/usr/bin/env python3
"""Writes the power-of-ten tables of core/pow10_tables.cpp.

Each entry is the 80-bit extended value nearest to the exact power (64-bit
significand, ties to even), given as the significand (an integer with its top
bit set) and the binary exponent of its lowest bit, so that the entry equals
significand * 2**exponent exactly.  Exact integer arithmetic throughout.
"""


def nearest_extended(n):
    v = 10 ** n
    bits = v.bit_length()
    shift = bits - 64
    if shift <= 0:
        return v << -shift, shift
    q, r = divmod(v, 1 << shift)
    half = 1 << (shift - 1)
    if r > half or (r == half and q & 1):
        q += 1
    if q.bit_length() > 64:
        q >>= 1
        shift += 1
    return q, shift


def table(name, powers):
    rows = [f"    {{0x{m:016X}ULL, {e}}},  // 1e{n}" for n in powers for m, e in [nearest_extended(n)]]
    return f"const PowerOfTen {name}[{len(powers)}] = {{\n" + "\n".join(rows) + "\n};\n"


print(table("kSmallPowers", list(range(0, 32))))
print(table("kPowersBy32", [32 * k for k in range(1, 16)]))
print(table("kPowersBy512", [512 * k for k in range(1, 10)]))
