#include "core/soft_extended.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <climits>
#include <cmath>
#include <cstring>
#include <iomanip>
#include <ios>
#include <limits>
#include <ostream>
#include <utility>

#include "core/bit_cast.h"
#include "core/uint128.h"

namespace korvelix::core {
namespace {

using wide::UInt128;

constexpr int kBias = 16383;
constexpr int kMaxExponentField = 0x7FFF;
constexpr std::uint64_t kLeadingBit = 1ULL << 63;
constexpr std::uint64_t kQuietBit = 1ULL << 62;
constexpr std::uint64_t kHalf = 1ULL << 63;  // of the 64 bits below a significand
// A denormal's significand counts units of 2^-16445, like that of the
// smallest exponent field 1.
constexpr int kDenormalExponent = 1 - kBias - 63;

SoftExtended Pack(bool negative, int exponentField, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponentField), significand);
}

SoftExtended Zero(bool negative) { return Pack(negative, 0, 0); }
SoftExtended Inf(bool negative) { return Pack(negative, kMaxExponentField, kLeadingBit); }

// The "real indefinite" the x87 gives for an invalid operation.
SoftExtended DefaultNaN() { return Pack(true, kMaxExponentField, kLeadingBit | kQuietBit); }

SoftExtended Quieted(SoftExtended v) { return SoftExtended::FromBits(v.SignExponent(), v.Significand() | kQuietBit); }

// Of the NaN operands: a quiet one before a signaling one, else the larger
// significand; returned quiet.
SoftExtended PropagateNaN(SoftExtended a, SoftExtended b) {
  if (!a.IsNan()) return Quieted(b);
  if (!b.IsNan()) return Quieted(a);
  const bool aQuiet = (a.Significand() & kQuietBit) != 0;
  const bool bQuiet = (b.Significand() & kQuietBit) != 0;
  if (aQuiet != bQuiet) return aQuiet ? a : b;
  if (a.Significand() != b.Significand()) return Quieted(a.Significand() > b.Significand() ? a : b);
  // Equal significands: the x87 keeps the positive one.
  return Quieted(a.SignBit() ? b : a);
}

// A finite nonzero value as significand * 2^exponent, significand normalized
// (leading bit set) also for denormals.
struct Unpacked {
  std::uint64_t significand;
  int exponent;
};

Unpacked Unpack(SoftExtended v) {
  const int field = v.SignExponent() & 0x7FFF;
  std::uint64_t m = v.Significand();
  int e = field == 0 ? kDenormalExponent : field - kBias - 63;
  const int shift = std::countl_zero(m);
  m <<= shift;
  e -= shift;
  return {m, e};
}

bool IsZero(SoftExtended v) { return (v.SignExponent() & 0x7FFF) == 0 && v.Significand() == 0; }

// sig * 2^exponent rounded once to the extended format: nearest, ties to even,
// gradual underflow, overflow to infinity.  sig != 0; its bit 0 may be a
// sticky bit standing for anything nonzero below it, as long as it lies well
// below the rounding position (every caller keeps 62 bits or more beneath
// the 64 that are kept).
SoftExtended RoundPack(bool negative, int exponent, UInt128 sig) {
  assert(!(sig == UInt128{}));
  const int lz = wide::CountLeadingZeros(sig);
  sig = wide::ShiftLeft(sig, lz);
  int field = exponent - lz + 127 + kBias;
  if (field >= kMaxExponentField) return Inf(negative);
  if (field <= 0) {
    // Below the normal range the significand loses its leading bit: units of
    // 2^-16445 from here on.
    sig = wide::ShiftRightJam(sig, 1 - field);
    field = 0;
  }
  std::uint64_t m = sig.hi;
  if (sig.lo > kHalf || (sig.lo == kHalf && (m & 1) != 0)) {
    if (++m == 0) {
      m = kLeadingBit;
      ++field;
    } else if (field == 0 && (m & kLeadingBit) != 0) {
      field = 1;  // a denormal rounded up into the normal range
    }
  }
  if (field >= kMaxExponentField) return Inf(negative);
  return Pack(negative, field, m);
}

// m / 2^shift rounded to nearest, ties to even; shift >= 1.
std::uint64_t RoundShiftRight(std::uint64_t m, int shift) {
  assert(shift >= 1);
  if (shift > 64) return 0;
  if (shift == 64) return m > kHalf ? 1 : 0;
  const std::uint64_t q = m >> shift;
  const std::uint64_t rest = m & ((1ULL << shift) - 1);
  const std::uint64_t half = 1ULL << (shift - 1);
  return q + ((rest > half || (rest == half && (q & 1) != 0)) ? 1 : 0);
}

// An IEEE binary format with `kPrecision` significand bits (the implicit one
// counted) and `kExponentBits`, e.g. single 24/8, double 53/11.
template <int kPrecision, int kExponentBits>
struct Binary {
  static constexpr int kFractionBits = kPrecision - 1;
  static constexpr int kBinaryBias = (1 << (kExponentBits - 1)) - 1;
  static constexpr int kMinExponent = 1 - kBinaryBias;
  static constexpr std::uint64_t kExponentAllOnes = (1ULL << kExponentBits) - 1;
  static constexpr std::uint64_t kFractionMask = (1ULL << kFractionBits) - 1;
  static constexpr std::uint64_t kSignBit = 1ULL << (kFractionBits + kExponentBits);

  // The store of the x87: one rounding, straight to the destination's grid.
  static std::uint64_t Round(SoftExtended v) {
    const std::uint64_t sign = v.SignBit() ? kSignBit : 0;
    if (v.IsNan()) {
      // The top of the significand, quietened.
      return sign | kExponentAllOnes << kFractionBits | 1ULL << (kFractionBits - 1) |
             ((v.Significand() >> (63 - kFractionBits)) & kFractionMask);
    }
    if (v.IsInf()) return sign | kExponentAllOnes << kFractionBits;
    if (IsZero(v)) return sign;
    const Unpacked u = Unpack(v);
    const int leading = u.exponent + 63;  // |v| = 1.f * 2^leading
    if (leading > kBinaryBias) return sign | kExponentAllOnes << kFractionBits;
    int shift = 64 - kPrecision;
    if (leading < kMinExponent) shift += kMinExponent - leading;
    const std::uint64_t q = RoundShiftRight(u.significand, shift);
    if (leading < kMinExponent) return sign | q;  // 2^kFractionBits is the smallest normal
    // q has its implicit bit, so it adds one to the exponent field; a carry
    // out of the top (q == 2^kPrecision) adds one more, up to infinity.
    return sign | ((static_cast<std::uint64_t>(leading + kBinaryBias - 1) << kFractionBits) + q);
  }

  static SoftExtended Widen(std::uint64_t bits) {
    const bool negative = (bits & kSignBit) != 0;
    const std::uint64_t field = (bits >> kFractionBits) & kExponentAllOnes;
    const std::uint64_t fraction = bits & kFractionMask;
    if (field == kExponentAllOnes) {
      if (fraction == 0) return Inf(negative);
      return Pack(negative, kMaxExponentField, kLeadingBit | kQuietBit | fraction << (63 - kFractionBits));
    }
    if (field == 0) {
      if (fraction == 0) return Zero(negative);
      const int shift = std::countl_zero(fraction);
      const int leading = kMinExponent - (shift - (63 - kFractionBits));
      return Pack(negative, leading + kBias, fraction << shift);
    }
    return Pack(negative, static_cast<int>(field) - kBinaryBias + kBias,
                kLeadingBit | fraction << (63 - kFractionBits));
  }
};

using Single = Binary<24, 8>;
using Double = Binary<53, 11>;

double ToDoubleApprox(UInt128 x) { return static_cast<double>(x.hi) * 0x1p64 + static_cast<double>(x.lo); }

// floor(sqrt(n)) for 2^126 <= n < 2^128.  The double estimate only saves
// steps; the integer checks at the end make the result exact.
std::uint64_t IntegerSqrt(UInt128 n) {
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  const double estimate = std::sqrt(ToDoubleApprox(n));
  std::uint64_t r = estimate >= 0x1p64 ? kMax : static_cast<std::uint64_t>(estimate);
  if (r < kLeadingBit) r = kLeadingBit;
  // One Newton step, r + (n - r^2) / 2r, to within one or two units.
  const UInt128 square = wide::Multiply(r, r);
  if (wide::Less(n, square)) {
    const double down = ToDoubleApprox(wide::Sub(square, n)) / (2.0 * static_cast<double>(r));
    r -= down >= static_cast<double>(r - kLeadingBit) ? r - kLeadingBit : static_cast<std::uint64_t>(down);
  } else {
    const double up = ToDoubleApprox(wide::Sub(n, square)) / (2.0 * static_cast<double>(r));
    r += up >= static_cast<double>(kMax - r) ? kMax - r : static_cast<std::uint64_t>(up);
  }
  while (wide::Less(n, wide::Multiply(r, r))) --r;
  while (r != kMax && !wide::Less(n, wide::Multiply(r + 1, r + 1))) ++r;
  return r;
}

SoftExtended FromMagnitude(bool negative, std::uint64_t magnitude) {
  if (magnitude == 0) return Zero(negative);
  const int shift = std::countl_zero(magnitude);
  return Pack(negative, 63 - shift + kBias, magnitude << shift);
}

SoftExtended AddSigned(SoftExtended a, SoftExtended b, bool subtract) {
  if (a.IsNan() || b.IsNan()) return PropagateNaN(a, b);
  const bool aNegative = a.SignBit();
  const bool bNegative = b.SignBit() != subtract;
  if (a.IsInf()) return b.IsInf() && aNegative != bNegative ? DefaultNaN() : Inf(aNegative);
  if (b.IsInf()) return Inf(bNegative);
  if (IsZero(b)) {
    // -0 + -0 is -0; any other sum of zeros is +0 when rounding to nearest.
    return IsZero(a) ? Zero(aNegative && bNegative) : a;
  }
  if (IsZero(a)) return subtract ? -b : b;

  Unpacked big = Unpack(a);
  Unpacked small = Unpack(b);
  bool negative = aNegative;
  if (big.exponent < small.exponent || (big.exponent == small.exponent && big.significand < small.significand)) {
    std::swap(big, small);
    negative = bNegative;
  }
  // Both significands one bit below the top of 128, room for the carry.  For
  // exponents two or more apart the difference keeps its top bit within two
  // places, so a sticky bit 60 places below the rounding position is enough;
  // closer exponents lose nothing at all.
  const UInt128 x{big.significand >> 1, big.significand << 63};
  const UInt128 y = wide::ShiftRightJam({small.significand >> 1, small.significand << 63},
                                        big.exponent - small.exponent);
  if (aNegative == bNegative) return RoundPack(negative, big.exponent - 63, wide::Add(x, y));
  const UInt128 difference = wide::Sub(x, y);
  if (difference == UInt128{}) return Zero(false);
  return RoundPack(negative, big.exponent - 63, difference);
}

}  // namespace

SoftExtended::SoftExtended(int v)
    : SoftExtended(FromMagnitude(v < 0, v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v))) {}

SoftExtended::SoftExtended(double v) : SoftExtended(FromDouble(v)) {}

#if KORVELIX_LONG_DOUBLE_IS_X87
SoftExtended::SoftExtended(long double v) {
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &v, sizeof v);
  std::memcpy(&significand_, bytes, 8);
  std::memcpy(&signExponent_, bytes + 8, 2);
}

long double SoftExtended::ToLongDouble() const {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand_, 8);
  std::memcpy(bytes + 8, &signExponent_, 2);
  long double v;
  std::memcpy(&v, bytes, sizeof v);
  return v;
}
#endif

SoftExtended SoftExtended::FromParts(std::uint64_t significand, int exponent) {
  if (significand == 0) return Zero(false);
  // Far outside the range the result is decided; keep the sums below in int.
  if (exponent > 40000) return Inf(false);
  if (exponent < -40000) return Zero(false);
  return RoundPack(false, exponent, {0, significand});
}

SoftExtended SoftExtended::FromSingle(float v) { return Single::Widen(BitCast<std::uint32_t>(v)); }
SoftExtended SoftExtended::FromDouble(double v) { return Double::Widen(BitCast<std::uint64_t>(v)); }

float SoftExtended::ToSingle() const { return BitCast<float>(static_cast<std::uint32_t>(Single::Round(*this))); }
double SoftExtended::ToDouble() const { return BitCast<double>(Double::Round(*this)); }

int SoftExtended::BinaryExponent() const {
  assert(IsFinite() && !IsZero(*this));
  if (!IsFinite()) return INT_MAX;
  if (IsZero(*this)) return INT_MIN;
  const Unpacked u = Unpack(*this);
  return u.exponent + 63;
}

SoftExtended SoftExtended::RoundToInteger() const {
  if (IsNan()) return Quieted(*this);
  const int field = Exponent();
  if (field == kMaxExponentField || field >= kBias + 63) return *this;  // infinite or already integral
  const int leading = field - kBias;
  if (field == 0 || leading < -1) return Zero(SignBit());
  const std::uint64_t q = RoundShiftRight(significand_, 63 - leading);
  return FromMagnitude(SignBit(), q);
}

std::uint64_t SoftExtended::ToUInt64() const {
  assert(!SignBit() || IsZero(*this));
  if (IsZero(*this)) return 0;
  const int leading = Exponent() - kBias;
  assert(leading >= 0 && leading < 64);
  if (leading < 0) return 0;
  if (leading > 63) return std::numeric_limits<std::uint64_t>::max();
  return significand_ >> (63 - leading);
}

SoftExtended SoftExtended::Sqrt() const {
  if (IsNan()) return Quieted(*this);
  if (IsZero(*this)) return *this;
  if (SignBit()) return DefaultNaN();
  if (IsInf()) return *this;
  const Unpacked u = Unpack(*this);
  // An even exponent halves exactly: n = m * 2^64 or m * 2^63, in [2^126, 2^128).
  const bool odd = (u.exponent & 1) != 0;
  const UInt128 n = odd ? UInt128{u.significand >> 1, u.significand << 63} : UInt128{u.significand, 0};
  const int half = (u.exponent - (odd ? 63 : 64)) / 2;
  const std::uint64_t r = IntegerSqrt(n);
  const UInt128 rest = wide::Sub(n, wide::Multiply(r, r));
  // sqrt(n) lies above r + 1/2 exactly when n - r^2 > r; it is never equal.
  std::uint64_t below = 0;
  if (!(rest == UInt128{})) below = wide::Less(UInt128{0, r}, rest) ? (kHalf | 1) : 1;
  return RoundPack(false, half - 64, {r, below});
}

SoftExtended operator+(SoftExtended a, SoftExtended b) { return AddSigned(a, b, false); }
SoftExtended operator-(SoftExtended a, SoftExtended b) { return AddSigned(a, b, true); }

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return PropagateNaN(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf() || b.IsInf()) return IsZero(a) || IsZero(b) ? DefaultNaN() : Inf(negative);
  if (IsZero(a) || IsZero(b)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return RoundPack(negative, x.exponent + y.exponent, wide::Multiply(x.significand, y.significand));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return PropagateNaN(a, b);
  const bool negative = a.SignBit() != b.SignBit();
  if (a.IsInf()) return b.IsInf() ? DefaultNaN() : Inf(negative);
  if (b.IsInf()) return Zero(negative);
  if (IsZero(b)) return IsZero(a) ? DefaultNaN() : Inf(negative);
  if (IsZero(a)) return Zero(negative);
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  // floor(mx * 2^127 / my) in two 64-bit digits; mx / my lies in (1/2, 2), so
  // the quotient has 127 or 128 bits and the remainder becomes the sticky bit.
  const auto upper = wide::Divide({x.significand >> 1, x.significand << 63}, y.significand);
  const auto lower = wide::Divide({upper.remainder, 0}, y.significand);
  const UInt128 q{upper.quotient, lower.quotient | (lower.remainder != 0 ? 1U : 0U)};
  return RoundPack(negative, x.exponent - y.exponent - 127, q);
}

bool operator==(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return false;
  if (IsZero(a) && IsZero(b)) return true;
  return a.signExponent_ == b.signExponent_ && a.significand_ == b.significand_;
}

std::partial_ordering operator<=>(SoftExtended a, SoftExtended b) {
  if (a.IsNan() || b.IsNan()) return std::partial_ordering::unordered;
  if (IsZero(a) && IsZero(b)) return std::partial_ordering::equivalent;
  if (a.SignBit() != b.SignBit()) return a.SignBit() ? std::partial_ordering::less : std::partial_ordering::greater;
  // Same sign: the magnitudes order as (exponent field, significand), denormals
  // included, since every value is in its one x87 form.
  if (a.Exponent() == b.Exponent() && a.significand_ == b.significand_) return std::partial_ordering::equivalent;
  const bool smallerMagnitude =
      a.Exponent() != b.Exponent() ? a.Exponent() < b.Exponent() : a.significand_ < b.significand_;
  const bool less = smallerMagnitude != a.SignBit();
  return less ? std::partial_ordering::less : std::partial_ordering::greater;
}

namespace {

// Unsigned fixed-point numbers of N 64-bit limbs, most significant first, for
// the logarithm and the exponential.  Every step truncates, so the exact
// result is known to lie in a small interval beside the one computed; the
// callers round both ends of that interval and widen N when the two roundings
// differ (Ziv's method).
template <std::size_t N>
using Limbs = std::array<std::uint64_t, N>;

// The limb holding bits 64 i to 64 i + 63 (counted from the bottom), zero
// outside the number.
template <std::size_t N>
std::uint64_t LimbFromBottom(const Limbs<N>& x, int i) {
  return i >= 0 && i < static_cast<int>(N) ? x[N - 1 - static_cast<std::size_t>(i)] : 0;
}

// Bits pos to pos + 63; pos >= 0.
template <std::size_t N>
std::uint64_t Bits64(const Limbs<N>& x, int pos) {
  const int i = pos / 64;
  const int offset = pos % 64;
  if (offset == 0) return LimbFromBottom(x, i);
  return LimbFromBottom(x, i) >> offset | LimbFromBottom(x, i + 1) << (64 - offset);
}

template <std::size_t N>
bool AnyBitBelow(const Limbs<N>& x, int pos) {
  for (int i = 0; i < pos / 64; ++i) {
    if (LimbFromBottom(x, i) != 0) return true;
  }
  const int offset = pos % 64;
  return offset != 0 && (LimbFromBottom(x, pos / 64) << (64 - offset)) != 0;
}

template <std::size_t N>
int BitLength(const Limbs<N>& x) {
  for (std::size_t i = 0; i < N; ++i) {
    if (x[i] != 0) return static_cast<int>(64 * (N - i)) - std::countl_zero(x[i]);
  }
  return 0;
}

// v * 2^pos as an N-limb number; v * 2^pos < 2^(64 N).
template <std::size_t N>
Limbs<N> Place(std::uint64_t v, int pos) {
  Limbs<N> x{};
  const int i = pos / 64;
  const int offset = pos % 64;
  x[N - 1 - static_cast<std::size_t>(i)] = v << offset;
  if (offset != 0 && i + 1 < static_cast<int>(N)) x[N - 2 - static_cast<std::size_t>(i)] = v >> (64 - offset);
  return x;
}

template <std::size_t N>
Limbs<N> AddLimbs(const Limbs<N>& a, const Limbs<N>& b) {
  Limbs<N> sum{};
  std::uint64_t carry = 0;
  for (std::size_t i = N; i-- > 0;) {
    const std::uint64_t partial = a[i] + carry;
    const std::uint64_t s = partial + b[i];
    carry = (partial < carry ? 1U : 0U) + (s < partial ? 1U : 0U);
    sum[i] = s;
  }
  return sum;
}

// a - b for b <= a.
template <std::size_t N>
Limbs<N> SubLimbs(const Limbs<N>& a, const Limbs<N>& b) {
  Limbs<N> difference{};
  std::uint64_t borrow = 0;
  for (std::size_t i = N; i-- > 0;) {
    const std::uint64_t d = a[i] - b[i];
    difference[i] = d - borrow;
    borrow = (a[i] < b[i] ? 1U : 0U) + (d < borrow ? 1U : 0U);
  }
  return difference;
}

// The whole product, 2N limbs.
template <std::size_t N>
Limbs<2 * N> MulLimbs(const Limbs<N>& a, const Limbs<N>& b) {
  Limbs<2 * N> product{};
  for (std::size_t i = N; i-- > 0;) {
    std::uint64_t carry = 0;
    for (std::size_t j = N; j-- > 0;) {
      const UInt128 p = wide::Add(wide::Multiply(a[i], b[j]), UInt128{0, carry});
      const UInt128 s = wide::Add(p, UInt128{0, product[i + j + 1]});
      product[i + j + 1] = s.lo;
      carry = s.hi;
    }
    product[i] = carry;
  }
  return product;
}

// floor(a / d), d != 0.
template <std::size_t N>
Limbs<N> DivSmall(const Limbs<N>& a, std::uint64_t d) {
  Limbs<N> q{};
  std::uint64_t remainder = 0;
  for (std::size_t i = 0; i < N; ++i) {
    const auto step = wide::Divide({remainder, a[i]}, d);
    q[i] = step.quotient;
    remainder = step.remainder;
  }
  return q;
}

// x * 2^exponent rounded once to the extended format; x != 0.
template <std::size_t N>
SoftExtended RoundLimbs(bool negative, int exponent, const Limbs<N>& x) {
  const int shift = std::max(0, BitLength(x) - 128);
  const bool sticky = AnyBitBelow(x, shift);
  return RoundPack(negative, exponent + shift, {Bits64(x, shift + 64), Bits64(x, shift) | (sticky ? 1U : 0U)});
}

bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

// The one rounding of a value known to lie in [low, high] * 2^exponent, and
// whether that is decided: false when the interval holds a rounding boundary.
struct Rounded {
  SoftExtended value;
  bool decided;
};

template <std::size_t N>
Rounded RoundInterval(bool negative, int exponent, const Limbs<N>& low, const Limbs<N>& high) {
  const SoftExtended a = RoundLimbs(negative, exponent, low);
  return {a, SameBits(a, RoundLimbs(negative, exponent, high))};
}

// log2 of m * 2^e, m the normalized 64-bit significand read as 1.f, m > 1.
//
// Squaring: with x_0 = m in (1, 2), x_k = x_(k-1)^2, halved when that reaches
// 2, the k-th halving tells the k-th bit of log2 m.  Each square of L limbs
// is truncated, losing at most 2^(1-64L) relatively; the loss doubles with
// every further squaring, so after at most K = 64L - 8 steps it is below 2^-6
// of the last bit's weight.  After n steps log2 m lies in [S, S + 2 * 2^-n]
// for the bits S found.  Where |log2 x| >= 1 its last place lies at 2^-63 or
// above, and the first pass (two limbs) stops at n = 88 - (bits of |e|),
// leaving some 24 bits to spare, enough to decide nearly every rounding; the
// rest take more limbs and every step.
template <std::size_t L>
Rounded Log2Fixed(std::uint64_t m, int e) {
  constexpr int kBits = static_cast<int>(64 * L) - 8;
  const unsigned magnitude = static_cast<unsigned>(e < 0 ? -e : e);
  const int steps =
      L == 2 && magnitude >= 2 ? std::min(kBits, 88 - static_cast<int>(std::bit_width(magnitude))) : kBits;
  Limbs<L> x{};  // x / 2^(64L - 1), in [1, 2)
  x[0] = m;
  Limbs<L + 1> bits{};  // S * 2^K
  for (int k = 1; k <= steps; ++k) {
    const Limbs<2 * L> square = MulLimbs(x, x);
    if ((square[0] & kLeadingBit) != 0) {
      std::copy_n(square.begin(), L, x.begin());
      const int pos = kBits - k;
      bits[L - static_cast<std::size_t>(pos / 64)] |= 1ULL << (pos % 64);
    } else {
      for (std::size_t i = 0; i < L; ++i) x[i] = square[i] << 1 | square[i + 1] >> 63;
    }
  }
  const Limbs<L + 1> width = Place<L + 1>(2, kBits - steps);
  if (e >= 0) {
    const Limbs<L + 1> low = AddLimbs(Place<L + 1>(magnitude, kBits), bits);
    return RoundInterval(false, -kBits, low, AddLimbs(low, width));
  }
  // log2 x = -(|e| - log2 m), and |e| - log2 m >= 1 - log2(2 - 2^-63) > 2^-64,
  // far above the interval's width.
  const Limbs<L + 1> high = SubLimbs(Place<L + 1>(magnitude, kBits), bits);
  return RoundInterval(true, -kBits, SubLimbs(high, width), high);
}

// ln 2 * 2^512, truncated.
constexpr Limbs<8> kLn2{0xB17217F7D1CF79ABULL, 0xC9E3B39803F2F6AFULL, 0x40F343267298B62DULL, 0x8A0D175B8BAAFA2BULL,
                        0xE7B876206DEBAC98ULL, 0x559552FB4AFA1B10ULL, 0xED2EAE35C1382144ULL, 0x27573B291169B825ULL};

// 2^(n + f) for an integer n and f = fraction / 2^(64L - 2) in (0, 1).
//
// 2^f = e^z with z = f ln 2 < 0.7, by its Taylor series.  z is truncated (ln 2
// too), and so is every term, so the sum lies below 2^f, by fewer than 2^9
// units of its last place: at most 4 from z (e^z < 2, z short by under 2
// units) and 4 per term for fewer than 70 terms.
template <std::size_t L>
Rounded Exp2Fixed(int n, const Limbs<L>& fraction) {
  static_assert(L <= 8);
  constexpr int kFractionBits = static_cast<int>(64 * L) - 2;
  Limbs<L> ln2{};
  std::copy_n(kLn2.begin(), L, ln2.begin());
  for (std::size_t i = L; i-- > 0;) ln2[i] = ln2[i] >> 2 | (i > 0 ? ln2[i - 1] << 62 : 0);
  const auto fixedMul = [](const Limbs<L>& a, const Limbs<L>& b) {
    const Limbs<2 * L> p = MulLimbs(a, b);
    Limbs<L> r{};
    for (std::size_t i = 0; i < L; ++i) r[i] = p[i] << 2 | p[i + 1] >> 62;
    return r;
  };
  const Limbs<L> z = fixedMul(fraction, ln2);
  Limbs<L> term = Place<L>(1, kFractionBits);
  Limbs<L> sum = term;
  for (std::uint64_t k = 1; BitLength(term) != 0; ++k) {
    term = DivSmall(fixedMul(term, z), k);
    sum = AddLimbs(sum, term);
  }
  return RoundInterval(false, n - kFractionBits, sum, AddLimbs(sum, Place<L>(512, 0)));
}

// 2^y for |y| = integerPart + fractionBits * 2^fractionExponent, the fraction
// in (0, 1); undecided too when the fraction has bits below the L limbs.
template <std::size_t L>
Rounded Exp2Split(bool negative, std::uint64_t integerPart, std::uint64_t fractionBits, int fractionExponent) {
  constexpr int kFractionBits = static_cast<int>(64 * L) - 2;
  if (kFractionBits + fractionExponent < 0) return {Zero(false), false};
  Limbs<L> fraction = Place<L>(fractionBits, kFractionBits + fractionExponent);
  int n = static_cast<int>(integerPart);
  if (negative) {
    // 2^-(i + g) = 2^(-i - 1) * 2^(1 - g)
    n = -n - 1;
    fraction = SubLimbs(Place<L>(1, kFractionBits), fraction);
  }
  return Exp2Fixed<L>(n, fraction);
}

}  // namespace

SoftExtended SoftExtended::Log2() const {
  if (IsNan()) return Quieted(*this);
  if (IsZero(*this)) return Inf(true);
  if (SignBit()) return DefaultNaN();
  if (IsInf()) return *this;
  const Unpacked u = Unpack(*this);
  const int e = u.exponent + 63;
  // log2 of a power of two is exact; of anything else irrational, so never
  // a tie and the widening below ends.
  if (u.significand == kLeadingBit) return SoftExtended(e);
  // No logarithm has been seen undecided at 500 bits; should one be, the
  // rounding of its interval's lower end still gives every build one answer.
  Rounded r = Log2Fixed<2>(u.significand, e);
  if (!r.decided) r = Log2Fixed<4>(u.significand, e);
  if (!r.decided) r = Log2Fixed<8>(u.significand, e);
  return r.value;
}

SoftExtended SoftExtended::Exp2() const {
  if (IsNan()) return Quieted(*this);
  if (IsInf()) return SignBit() ? Zero(false) : *this;
  if (IsZero(*this)) return SoftExtended(1);
  // Beyond the range, and at or below 2^-16446, half the smallest denormal
  // (a tie there goes to the even zero).
  if (*this >= SoftExtended(16384)) return Inf(false);
  if (*this <= SoftExtended(-16446)) return Zero(false);
  const Unpacked u = Unpack(*this);
  // |y| < 2^-66: 2^y lies within a quarter unit of 1 on either side.
  if (u.exponent + 63 < -66) return SoftExtended(1);
  // |y| = integerPart + fractionBits * 2^fractionExponent, the fraction below 1.
  // |y| < 2^14 here, so its significand has fraction bits.
  std::uint64_t integerPart = 0;
  std::uint64_t fractionBits = u.significand;
  if (u.exponent > -64) {
    integerPart = u.significand >> -u.exponent;
    fractionBits = u.significand & ((1ULL << -u.exponent) - 1);
  }
  if (fractionBits == 0) {
    const int n = static_cast<int>(integerPart);
    return FromParts(1, SignBit() ? -n : n);
  }
  // 2^y is irrational here: never a tie, so the widening ends as for Log2.
  Rounded r = Exp2Split<2>(SignBit(), integerPart, fractionBits, u.exponent);
  if (!r.decided) r = Exp2Split<4>(SignBit(), integerPart, fractionBits, u.exponent);
  if (!r.decided) r = Exp2Split<8>(SignBit(), integerPart, fractionBits, u.exponent);
  return r.value;
}

std::ostream& operator<<(std::ostream& out, SoftExtended v) {
  const std::ios_base::fmtflags flags = out.flags();
  const char fill = out.fill();
  out << std::hex << std::setfill('0') << "0x" << std::setw(4) << v.SignExponent() << '\'' << std::setw(16)
      << v.Significand();
  out.flags(flags);
  out.fill(fill);
  return out << " (" << v.ToDouble() << ')';
}

}  // namespace korvelix::core
