// The 80-bit extended type and the few primitives the numeric code needs of it.
//
// Everything in core that computes goes through `Extended` and the functions
// below, so the arithmetic type is chosen here and nowhere else.  Where long
// double is the x87 format (64-bit significand) the hardware type is used as
// is; its +, -, *, / and sqrt round once to nearest, ties to even.  Everywhere
// else, and on x86 too when KORVELIX_SOFT_EXTENDED is set, it is SoftExtended,
// which gives the same bits in software.
#pragma once

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/soft_extended.h"

#if (defined(KORVELIX_SOFT_EXTENDED) && KORVELIX_SOFT_EXTENDED) || !KORVELIX_LONG_DOUBLE_IS_X87
#define KORVELIX_EXTENDED_IS_SOFT 1
#else
#define KORVELIX_EXTENDED_IS_SOFT 0
#endif

namespace korvelix::core {

#if KORVELIX_EXTENDED_IS_SOFT
using Extended = SoftExtended;
#else
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format here");
#endif

namespace ext {

#if KORVELIX_EXTENDED_IS_SOFT

//   FromParts(0xA000000000000000, -60) -> 10.0   (significand * 2^exponent, exact)
inline Extended FromParts(std::uint64_t significand, int exponent) {
  return SoftExtended::FromParts(significand, exponent);
}

inline Extended FromSingle(float v) { return SoftExtended::FromSingle(v); }
inline Extended FromDouble(double v) { return SoftExtended::FromDouble(v); }
inline Extended FromInt(int v) { return SoftExtended(v); }

// Round once to nearest, ties to even, with overflow to infinity.
inline float ToSingle(Extended v) { return v.ToSingle(); }
inline double ToDouble(Extended v) { return v.ToDouble(); }

inline bool IsNan(Extended v) { return v.IsNan(); }
inline bool IsInf(Extended v) { return v.IsInf(); }
inline bool IsFinite(Extended v) { return v.IsFinite(); }
inline bool SignBit(Extended v) { return v.SignBit(); }
inline Extended Abs(Extended v) { return v.Abs(); }

// True for zero and for values whose stored exponent is zero (denormals).
inline bool IsZeroOrDenormal(Extended v) { return v.IsZeroOrDenormal(); }

// e with |v| = 1.f * 2^e; v finite and normal.
inline int BinaryExponent(Extended v) { return v.BinaryExponent(); }

// Nearest integer, ties to even.
inline Extended RoundToInteger(Extended v) { return v.RoundToInteger(); }

// v integral and 0 <= v < 2^64.
inline std::uint64_t ToUInt64(Extended v) { return v.ToUInt64(); }

inline Extended Sqrt(Extended v) { return v.Sqrt(); }

// log2 v and 2^v for pow far from 1, correctly rounded (SoftExtended).
inline Extended Log2(Extended v) { return v.Log2(); }
inline Extended Exp2(Extended v) { return v.Exp2(); }

inline Extended Infinity() { return SoftExtended::Infinity(); }
inline Extended QuietNaN() { return SoftExtended::QuietNaN(); }

// The same value as the software type, for checks that compare bits.
inline SoftExtended ToSoft(Extended v) { return v; }

// The software type always rounds as modelled.
inline bool RoundsAsModelled() { return true; }

#else

//   FromParts(0xA000000000000000, -60) -> 10.0   (significand * 2^exponent, exact)
inline Extended FromParts(std::uint64_t significand, int exponent) {
  return std::ldexp(static_cast<Extended>(significand), exponent);
}

inline Extended FromSingle(float v) { return static_cast<Extended>(v); }
inline Extended FromDouble(double v) { return static_cast<Extended>(v); }
inline Extended FromInt(int v) { return static_cast<Extended>(v); }

// Round once to nearest, ties to even, with overflow to infinity.
inline float ToSingle(Extended v) { return static_cast<float>(v); }
inline double ToDouble(Extended v) { return static_cast<double>(v); }

inline bool IsNan(Extended v) { return std::isnan(v); }
inline bool IsInf(Extended v) { return std::isinf(v); }
inline bool IsFinite(Extended v) { return std::isfinite(v); }
inline bool SignBit(Extended v) { return std::signbit(v); }
inline Extended Abs(Extended v) { return std::fabs(v); }

// True for zero and for values whose stored exponent is zero (denormals).
inline bool IsZeroOrDenormal(Extended v) {
  return std::fabs(v) < std::numeric_limits<Extended>::min();
}

// e with |v| = 1.f * 2^e; v finite and normal.
inline int BinaryExponent(Extended v) { return std::ilogb(v); }

// Nearest integer, ties to even (the unit's rounding mode is never changed).
inline Extended RoundToInteger(Extended v) { return std::nearbyint(v); }

// v integral and 0 <= v < 2^64.
inline std::uint64_t ToUInt64(Extended v) { return static_cast<std::uint64_t>(v); }

inline Extended Sqrt(Extended v) { return std::sqrt(v); }

// The same value as the software type, for checks that compare bits.
inline SoftExtended ToSoft(Extended v) { return SoftExtended(v); }

// log2 v and 2^v for pow far from 1: the software type's, correctly rounded.
// The x87's own fyl2x and f2xm1 are not specified to the last bit, and the
// library's log2l and exp2l built on them may differ between processors;
// these give every build and every machine the same bits.  Measured against
// glibc's log2l and exp2l on an AMD EPYC: log2l misrounds about one double in
// 32 and exp2l about one y in 11, always by one unit and as often up as down,
// so that x87 rounds no more carefully anywhere; pow's overflow and zero
// decisions agreed for every double within 2^24 units of either threshold and
// for 10^8 others, and a result one unit apart is rounded to single at once.
inline Extended Log2(Extended v) { return SoftExtended(v).Log2().ToLongDouble(); }
inline Extended Exp2(Extended v) { return SoftExtended(v).Exp2().ToLongDouble(); }

inline Extended Infinity() { return std::numeric_limits<Extended>::infinity(); }
inline Extended QuietNaN() { return std::numeric_limits<Extended>::quiet_NaN(); }

// Whether the unit rounds as the conversions and calculators assume: to
// nearest, with the full 64-bit significand.  A library that set the x87 to
// double precision would round 1 + 2^-63 to 1 and change the last bits of
// every result.
inline bool RoundsAsModelled() {
  volatile Extended one = 1;
  volatile Extended tiny = FromParts(1, -63);
  return std::fegetround() == FE_TONEAREST && one + tiny != one;
}

#endif

}  // namespace ext
}  // namespace korvelix::core
