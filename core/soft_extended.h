// The x87 80-bit extended format in software, for machines whose long double
// is something else.
//
// A value is stored as the x87 keeps it in memory: a sign bit, a 15-bit
// exponent (bias 16383) and a 64-bit significand whose leading bit is explicit.
// Every operation gives the result an x87 gives at 64-bit precision, rounding
// to nearest with ties to even and all exceptions masked, bit for bit:
//
//   1 + 2^-64                 -> 1              (a tie, to the even significand)
//   1 + 3 * 2^-65             -> 1 + 2^-63      (above the half)
//   2^-16445 / 2              -> 0              (gradual underflow, then a tie to even)
//   3 * 2^-16446              -> 2^-16444       (the tie goes to the even denormal)
//   max * 2                   -> +inf           (overflow masked)
//   0 / 0, inf - inf, sqrt(-1) -> the x87's default NaN (sign set, 0xC000000000000000)
//   NaN op x                  -> that NaN, quietened; of two NaNs the larger significand
//   ToSingle(2^128 - 2^103)   -> +inf           (rounds up past the largest single)
//   ToSingle(3 * 2^-150)      -> 2^-148         (gradual underflow, tie to even)
//   FromDouble(denormal)      -> the same value, normalized (exact)
//
// Only the forms the x87 itself produces are ever made: no pseudo-denormals,
// unnormals or pseudo-NaNs.  FromBits takes such a pattern as it is; the
// arithmetic is not defined on it.
#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

// The one test of whether long double is the x87 format: a 64-bit significand
// and a 15-bit exponent on an x86 processor.
#if (defined(__x86_64__) || defined(__i386__)) && defined(__LDBL_MANT_DIG__) && __LDBL_MANT_DIG__ == 64 && \
    __LDBL_MAX_EXP__ == 16384
#define KORVELIX_LONG_DOUBLE_IS_X87 1
#else
#define KORVELIX_LONG_DOUBLE_IS_X87 0
#endif

namespace korvelix::core {

class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  SoftExtended(int v);                 // NOLINT(google-explicit-constructor): the formulas mix in int literals
  SoftExtended(double v);              // NOLINT(google-explicit-constructor): and double constants
#if KORVELIX_LONG_DOUBLE_IS_X87
  // Only where long double has this very format, so tests can write literals.
  SoftExtended(long double v);  // NOLINT(google-explicit-constructor)
  long double ToLongDouble() const;
#endif

  // The stored fields, sign and exponent together as in the x87's top 16 bits.
  static constexpr SoftExtended FromBits(std::uint16_t signExponent, std::uint64_t significand) {
    SoftExtended v;
    v.signExponent_ = signExponent;
    v.significand_ = significand;
    return v;
  }
  constexpr std::uint16_t SignExponent() const { return signExponent_; }
  constexpr std::uint64_t Significand() const { return significand_; }

  // significand * 2^exponent, rounded once (exact unless it leaves the range).
  static SoftExtended FromParts(std::uint64_t significand, int exponent);
  static SoftExtended FromSingle(float v);  // exact
  static SoftExtended FromDouble(double v);  // exact

  // Rounded once to nearest, ties to even, overflowing to infinity and
  // underflowing gradually, like a store of the x87.  NaNs keep their sign
  // and the top of their significand, quietened.
  float ToSingle() const;
  double ToDouble() const;

  static constexpr SoftExtended Infinity() { return FromBits(kExponentMask, kLeadingBit); }
  // The quiet NaN of std::numeric_limits<long double> on x86.
  static constexpr SoftExtended QuietNaN() { return FromBits(kExponentMask, kLeadingBit | kQuietBit); }

  constexpr bool IsNan() const { return Exponent() == kExponentMask && (significand_ << 1) != 0; }
  constexpr bool IsInf() const { return Exponent() == kExponentMask && (significand_ << 1) == 0; }
  constexpr bool IsFinite() const { return Exponent() != kExponentMask; }
  constexpr bool SignBit() const { return (signExponent_ & kSignMask) != 0; }
  // Zero, or a value whose stored exponent is zero (a denormal).
  constexpr bool IsZeroOrDenormal() const { return Exponent() == 0; }

  constexpr SoftExtended Abs() const { return FromBits(signExponent_ & kExponentMask, significand_); }

  // e with |v| = 1.f * 2^e, for a finite nonzero v (denormals included), as
  // ilogb gives it.
  int BinaryExponent() const;

  // The nearest integer, ties to even, keeping the sign of a zero (FRNDINT).
  SoftExtended RoundToInteger() const;
  // v integral and 0 <= v < 2^64.
  std::uint64_t ToUInt64() const;

  // Rounded once; sqrt(-0) = -0, a negative operand gives the default NaN.
  SoftExtended Sqrt() const;

  // log2 v and 2^v, each correctly rounded: the extended value nearest the
  // exact result, found in integer arithmetic, so every machine gives the
  // same bits.  Log2: log2(+-0) = -inf, a negative operand gives the default
  // NaN, log2(+inf) = +inf.  Exp2: overflows to +inf, underflows gradually,
  // exp2(-inf) = +0.
  SoftExtended Log2() const;
  SoftExtended Exp2() const;

  friend constexpr SoftExtended operator-(SoftExtended v) {
    return FromBits(static_cast<std::uint16_t>(v.signExponent_ ^ kSignMask), v.significand_);
  }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  friend SoftExtended operator-(SoftExtended a, SoftExtended b);
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);
  SoftExtended& operator+=(SoftExtended b) { return *this = *this + b; }
  SoftExtended& operator-=(SoftExtended b) { return *this = *this - b; }
  SoftExtended& operator*=(SoftExtended b) { return *this = *this * b; }
  SoftExtended& operator/=(SoftExtended b) { return *this = *this / b; }

  // IEEE comparisons: -0 == +0, and a NaN is unordered with everything.
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::partial_ordering operator<=>(SoftExtended a, SoftExtended b);

 private:
  static constexpr std::uint16_t kSignMask = 0x8000;
  static constexpr std::uint16_t kExponentMask = 0x7FFF;
  static constexpr std::uint64_t kLeadingBit = 1ULL << 63;
  static constexpr std::uint64_t kQuietBit = 1ULL << 62;

  constexpr int Exponent() const { return signExponent_ & kExponentMask; }

  std::uint64_t significand_ = 0;
  std::uint16_t signExponent_ = 0;
};

// For test failure messages: the fields in hex and the value as a double.
std::ostream& operator<<(std::ostream& out, SoftExtended v);

}  // namespace korvelix::core
