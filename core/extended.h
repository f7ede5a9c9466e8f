// The 80-bit extended type and the few primitives the numeric code needs of it.
//
// Everything in core that computes goes through `Extended` and the functions
// below, so the arithmetic type is chosen here and nowhere else.  On x86 the
// hardware long double is the x87 format (64-bit significand) and is used as
// is; its +, -, *, / and sqrt round once to nearest, ties to even.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace korvelix::core {

#if defined(KORVELIX_SOFT_EXTENDED)
#error "the software extended type is not available in this build"
#else
using Extended = long double;
static_assert(std::numeric_limits<long double>::digits == 64,
              "long double must be the x87 extended format here");
#endif

namespace ext {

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

inline Extended Infinity() { return std::numeric_limits<Extended>::infinity(); }
inline Extended QuietNaN() { return std::numeric_limits<Extended>::quiet_NaN(); }

}  // namespace ext
}  // namespace korvelix::core
