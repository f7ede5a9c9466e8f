// The software extended type against the x87 itself, bit for bit, on fixed-seed
// random operands weighted towards where rounding code goes wrong: ties,
// denormals, the edges of overflow and underflow, cancellation, quotients near
// the ends of the range, stores that land halfway between two singles.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ostream>
#include <sstream>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "core/soft_extended.h"
#include "core/uint128.h"

#if KORVELIX_LONG_DOUBLE_IS_X87

#include <bit>
#include <limits>

namespace korvelix::core {
namespace {

constexpr int kPairs = 10'000'000;
constexpr int kShownMismatches = 8;

constexpr std::uint64_t kLead = 1ULL << 63;
constexpr std::uint64_t kQuiet = 1ULL << 62;
constexpr int kBias = 16383;
constexpr int kTop = 0x7FFE;  // largest finite exponent field

// SplitMix64: small, fast and the same sequence everywhere.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  int Below(int n) { return static_cast<int>(((Next() >> 32) * static_cast<std::uint64_t>(n)) >> 32); }
  int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
  bool Coin() { return (Next() & 1) != 0; }

 private:
  std::uint64_t state_;
};

// The hardware's results, out of line so that nothing is folded at another
// precision or kept in a register across the comparison.
[[gnu::noinline]] long double HardAdd(long double a, long double b) { return a + b; }
[[gnu::noinline]] long double HardSub(long double a, long double b) { return a - b; }
[[gnu::noinline]] long double HardMul(long double a, long double b) { return a * b; }
[[gnu::noinline]] long double HardDiv(long double a, long double b) { return a / b; }
[[gnu::noinline]] long double HardSqrt(long double a) { return std::sqrt(a); }
[[gnu::noinline]] float HardToSingle(long double a) { return static_cast<float>(a); }
[[gnu::noinline]] double HardToDouble(long double a) { return static_cast<double>(a); }
[[gnu::noinline]] long double HardFromDouble(double a) { return a; }
[[gnu::noinline]] long double HardFromSingle(float a) { return a; }

SoftExtended Make(bool negative, int field, std::uint64_t significand) {
  return SoftExtended::FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | field), significand);
}

// The x87's own form of a finite value: the leading bit set exactly when the
// exponent field is not zero (no unnormals, no pseudo-denormals).
SoftExtended Canonical(bool negative, int field, std::uint64_t significand) {
  return Make(negative, field, field == 0 ? significand & ~kLead : significand | kLead);
}

int Field(SoftExtended v) { return v.SignExponent() & 0x7FFF; }

// The generators pick among their shapes by indexing a table of all of them:
// a branch per shape would be mispredicted half the time, and the test would
// spend its time there instead of in arithmetic.

// A significand with its leading bit, in the shapes that stress rounding.
std::uint64_t Significand(Random& r) {
  const std::uint64_t x = r.Next();
  const std::uint64_t y = r.Next();
  const int k = static_cast<int>(y & 63);
  const int j = static_cast<int>((y >> 6) & 63) % 63;
  const std::uint64_t shapes[8] = {
      x | kLead,
      x | kLead,
      ((x | kLead) >> k) << k,         // short: products and stores of these land exactly on or halfway
      kLead | 1ULL << (k % 63) | 1ULL << j,
      ~0ULL << k,                      // ones then zeros: rounding up carries out of the top
      kLead | ((1ULL << (k % 63)) - 1),  // 1000..0111: just below a power of two in the low bits
      kLead | (x & ((1ULL << k) - 1)),
      kLead,
  };
  return shapes[y >> 61];
}

// n values from `bits` random bits: 0 .. n-1.
int Scaled(std::uint64_t bits, int width, int n) {
  return static_cast<int>((bits & ((1ULL << width) - 1)) * static_cast<std::uint64_t>(n) >> width);
}

int ExponentField(Random& r) {
  const std::uint64_t x = r.Next();
  const int fields[8] = {
      1 + Scaled(x, 16, kTop),
      kBias - 70 + Scaled(x >> 16, 16, 141),
      1 + Scaled(x >> 32, 8, 80),
      kTop - Scaled(x >> 40, 8, 80),
      0,
      kBias - 3 + Scaled(x >> 48, 8, 7),
      1 + Scaled(x >> 32, 16, kTop),
      kBias - 70 + Scaled(x >> 48, 8, 141),
  };
  return fields[x >> 61];
}

SoftExtended Special(Random& r) {
  const bool negative = r.Coin();
  switch (r.Below(8)) {
    case 0:
      return Make(negative, 0, 0);
    case 1:
      return Make(negative, 0x7FFF, kLead);
    case 2: {  // quiet NaN
      return Make(negative, 0x7FFF, kLead | kQuiet | (r.Next() >> r.Between(2, 63)));
    }
    case 3: {  // signaling NaN: payload nonzero, quiet bit clear
      return Make(negative, 0x7FFF, kLead | ((r.Next() >> 2) | 1));
    }
    case 4:
      return Make(negative, kTop, ~0ULL);
    case 5:
      return Make(negative, 1, kLead);
    case 6:
      return Make(negative, 0, 1);
    default:
      return Make(negative, 0, kLead - 1);
  }
}

// One operand: mostly finite, with a few zeros, infinities and NaNs.
SoftExtended Value(Random& r) {
  if (r.Below(64) == 0) return Special(r);
  const int field = ExponentField(r);
  std::uint64_t m = Significand(r);
  if (field == 0) m >>= r.Between(1, 63);
  return Make(r.Coin(), field, m);
}

SoftExtended WithField(Random& r, int field) {
  if (field >= 0x7FFF) field = kTop;
  std::uint64_t m = Significand(r);
  if (field <= 0) {
    m >>= std::min(63, 1 - field);
    field = 0;
  }
  return Make(r.Coin(), field, m);
}

struct Pair {
  SoftExtended a;
  SoftExtended b;
};

Pair AddOperands(Random& r) {
  const SoftExtended a = Value(r);
  switch (r.Below(10)) {
    case 0:
    case 1:
    case 2:
      return {a, Value(r)};
    case 3:
    case 4:
    case 5:
    case 6: {  // exponents close together, near the guard bits, or just past them
      int d = 0;
      switch (r.Below(3)) {
        case 0: d = r.Between(-3, 3); break;
        case 1: d = r.Between(-70, 70); break;
        default: d = (r.Coin() ? 1 : -1) * r.Between(62, 66); break;
      }
      return {a, WithField(r, Field(a) + d)};
    }
    case 7:
    case 8: {  // cancellation: the other operand equal to this one or nearly, either sign
      const std::uint64_t m = a.Significand();
      const std::uint64_t nudge = r.Below(4) == 0 ? 0 : r.Next() >> r.Between(0, 63);
      const bool negative = r.Coin();
      if (!a.IsFinite()) return {a, negative ? -a : a};
      return {a, Canonical(negative, Field(a), r.Coin() ? m + nudge : m - nudge)};
    }
    default: {  // exactly half a unit of a's last place: a tie
      const int field = Field(a) - 64;
      if (field <= 0) return {a, Make(r.Coin(), 0, field > -63 ? 1ULL << (62 + field) : 1)};
      return {a, Make(r.Coin(), field, kLead)};
    }
  }
}

// A second operand that puts a product's or quotient's exponent near `target`.
int Target(Random& r) {
  switch (r.Below(4)) {
    case 0: return r.Between(-70, 5);  // into the denormals and below
    case 1: return kTop + r.Between(-3, 3);  // at overflow
    case 2: return kBias + r.Between(-4, 4);
    default: return r.Between(1, kTop);
  }
}

std::uint64_t Short(Random& r, int bits) {
  const std::uint64_t m = (r.Next() | kLead | 1ULL << (64 - bits)) >> (64 - bits);
  return m << (64 - bits);
}

Pair MulOperands(Random& r) {
  switch (r.Below(10)) {
    case 0:
    case 1:
    case 2:
      return {Value(r), Value(r)};
    case 3:
    case 4:
    case 5:
    case 6: {
      const SoftExtended a = WithField(r, ExponentField(r));
      return {a, WithField(r, Target(r) - Field(a) + kBias)};
    }
    default: {  // 63 to 66 significant bits in the exact product: exact, or a tie
      const int total = r.Between(63, 66);
      const int left = r.Between(1, total - 1);
      const int field = r.Coin() ? Target(r) : kBias;
      const int af = r.Between(std::max(1, field - kBias), std::min(kTop, field + kBias - 1));
      SoftExtended a = Make(r.Coin(), af, Short(r, std::min(left, 64)));
      SoftExtended b = WithField(r, field - af + kBias);
      b = Make(b.SignBit(), Field(b), Field(b) == 0 ? b.Significand() : Short(r, std::min(total - left, 64)));
      return {a, b};
    }
  }
}

Pair DivOperands(Random& r) {
  switch (r.Below(10)) {
    case 0:
    case 1:
    case 2:
      return {Value(r), Value(r)};
    case 3:
    case 4:
    case 5: {
      const SoftExtended a = WithField(r, ExponentField(r));
      return {a, WithField(r, Field(a) - Target(r) + kBias)};
    }
    case 6:
    case 7: {  // quotients near 1, just above or below
      const SoftExtended a = WithField(r, ExponentField(r));
      const std::uint64_t nudge = r.Next() >> r.Between(1, 63);
      const std::uint64_t m = r.Coin() ? a.Significand() + nudge : a.Significand() - nudge;
      return {a, Canonical(r.Coin(), std::max(0, Field(a) + r.Between(-1, 1)), m)};
    }
    default: {  // by a power of two into the denormals: halfway cases
      const SoftExtended a = WithField(r, r.Between(1, 200));
      return {a, Make(r.Coin(), kBias + r.Between(1, 140), kLead)};
    }
  }
}

SoftExtended SqrtOperand(Random& r) {
  switch (r.Below(4)) {
    case 0:
      return Value(r);
    case 1: {  // exact squares
      const std::uint64_t root = (r.Next() | kLead) >> 32;
      return Make(false, r.Between(1, kTop), root * root << std::countl_zero(root * root));
    }
    case 2: {  // the top half of a square, a unit either side: roots a hair off a representable value
      const std::uint64_t root = r.Next() | kLead;
      const wide::UInt128 square = wide::Multiply(root, root);
      const int shift = std::countl_zero(square.hi);
      std::uint64_t m = wide::ShiftLeft(square, shift).hi + static_cast<std::uint64_t>(r.Between(-1, 1));
      return Make(false, r.Between(1, kTop), m | kLead);
    }
    default:
      return WithField(r, r.Coin() ? r.Between(-64, 64) : kBias + r.Between(-64, 64));
  }
}

// A value near the edges of a binary format whose smallest normal exponent is
// `minExponent`, largest `maxExponent`, with `precision` significand bits;
// halfway cases at the position the store rounds to.
SoftExtended StoreOperand(Random& r, int precision, int minExponent, int maxExponent) {
  if (r.Below(16) == 0) return Special(r);
  int leading = 0;
  switch (r.Below(5)) {
    case 0: leading = minExponent - r.Between(-4, precision + 4); break;
    case 1: leading = maxExponent + r.Between(-3, 2); break;
    case 2: leading = r.Between(-6, 6); break;
    case 3: leading = r.Between(minExponent - 80, maxExponent + 10); break;
    default: leading = r.Between(-kBias - 62, kBias); break;
  }
  int field = leading + kBias;
  std::uint64_t m = Significand(r);
  if (r.Coin()) {  // halfway at the rounding position, or a unit either side
    const int kept = precision - std::max(0, minExponent - leading);
    const int drop = 64 - std::max(0, kept);
    if (drop >= 64) {
      m = kLead;
    } else {
      m = (m >> drop << drop) | 1ULL << (drop - 1);
    }
    m += static_cast<std::uint64_t>(r.Between(-1, 1));
    m |= kLead;
  }
  if (field <= 0) {
    m >>= std::min(63, 1 - field);
    field = 0;
  }
  if (field > kTop) field = kTop;
  return Make(r.Coin(), field, m);
}

double DoubleOperand(Random& r) {
  std::uint64_t bits = r.Next();
  switch (r.Below(5)) {
    case 0:  // denormal
      bits = (bits & 0x8000'0000'0000'0000ULL) | (bits & 0x000F'FFFF'FFFF'FFFFULL) >> r.Between(0, 52);
      break;
    case 1:  // infinity or NaN, quiet or signaling
      bits = (bits & 0x800F'FFFF'FFFF'FFFFULL) | 0x7FF0'0000'0000'0000ULL;
      if (r.Coin()) bits &= 0xFFF0'0000'0000'0000ULL;
      break;
    case 2:
      bits &= r.Coin() ? 0x8000'0000'0000'0000ULL : 0x800F'FFFF'FFFF'FFFFULL;
      break;
    default:
      break;
  }
  return std::bit_cast<double>(bits);
}

// What the hardware's results looked like, to show that the weighting reaches
// the hard places.
struct Coverage {
  long denormal = 0;  // a nonzero result with exponent field zero
  long zero = 0;
  long infinite = 0;
  long nan = 0;

  void Count(SoftExtended v) {
    if (v.IsNan()) {
      ++nan;
    } else if (v.IsInf()) {
      ++infinite;
    } else if (v.IsZeroOrDenormal()) {
      ++(v.Significand() == 0 ? zero : denormal);
    }
  }
};

struct Mismatches {
  long count = 0;
  std::string shown;

  template <typename Operands, typename Result>
  void Check(const Operands& operands, Result hard, Result soft) {
    if (hard == soft) return;
    if (++count <= kShownMismatches) {
      std::ostringstream line;
      line << std::hex << operands << ": x87 " << hard << ", software " << soft << '\n';
      shown += line.str();
    }
  }
};

struct Fields {
  std::uint16_t signExponent;
  std::uint64_t significand;
  friend bool operator==(Fields, Fields) = default;
  friend std::ostream& operator<<(std::ostream& out, Fields f) {
    return out << SoftExtended::FromBits(f.signExponent, f.significand);
  }
};

Fields Of(SoftExtended v) { return {v.SignExponent(), v.Significand()}; }
Fields Of(long double v) { return Of(SoftExtended(v)); }

std::ostream& operator<<(std::ostream& out, const Pair& p) { return out << p.a << " , " << p.b; }

void Summarize(const char* what, long compared, const Coverage& c, const Mismatches& m) {
  std::printf("%s: %ld compared, %ld mismatches; x87 results: %ld denormal, %ld zero, %ld infinite, %ld NaN\n",
              what, compared, m.count, c.denormal, c.zero, c.infinite, c.nan);
}

class Differential : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reference must round to 64 bits: under a 53-bit precision control
    // 1 + 2^-63 would be 1.
    volatile long double tiny = 0x1p-63L;
    ASSERT_NE(HardAdd(1.0L, tiny), 1.0L) << "the x87 does not run at 64-bit precision here";
  }
};

// Every binary operation on the same pattern: one row per operation.
struct BinaryRow {
  const char* what;
  std::uint64_t seed;
  Pair (*operands)(Random&);
  long double (*hard)(long double, long double);
  SoftExtended (*soft)(SoftExtended, SoftExtended);
};

void RunBinary(const BinaryRow& row) {
  Random random(row.seed);
  Coverage coverage;
  Mismatches mismatches;
  for (int i = 0; i < kPairs; ++i) {
    const Pair p = row.operands(random);
    const Fields hard = Of(row.hard(p.a.ToLongDouble(), p.b.ToLongDouble()));
    const Fields soft = Of(row.soft(p.a, p.b));
    coverage.Count(SoftExtended::FromBits(hard.signExponent, hard.significand));
    mismatches.Check(p, hard, soft);
  }
  Summarize(row.what, kPairs, coverage, mismatches);
  EXPECT_EQ(mismatches.count, 0) << row.what << ", the first:\n" << mismatches.shown;
  // The weighting must have reached every kind of result.
  EXPECT_GT(coverage.denormal, kPairs / 1000) << row.what;
  EXPECT_GT(coverage.zero, kPairs / 1000) << row.what;
  EXPECT_GT(coverage.infinite, kPairs / 1000) << row.what;
  EXPECT_GT(coverage.nan, kPairs / 1000) << row.what;
}

TEST_F(Differential, Add) {
  RunBinary({"add", 0xADD1, AddOperands, HardAdd, [](SoftExtended a, SoftExtended b) { return a + b; }});
}

TEST_F(Differential, Subtract) {
  RunBinary({"sub", 0x5B2, AddOperands, HardSub, [](SoftExtended a, SoftExtended b) { return a - b; }});
}

TEST_F(Differential, Multiply) {
  RunBinary({"mul", 0x3A17, MulOperands, HardMul, [](SoftExtended a, SoftExtended b) { return a * b; }});
}

TEST_F(Differential, Divide) {
  RunBinary({"div", 0xD1F, DivOperands, HardDiv, [](SoftExtended a, SoftExtended b) { return a / b; }});
}

TEST_F(Differential, SquareRoot) {
  Random random(0x5017);
  Coverage coverage;
  Mismatches mismatches;
  long positive = 0;  // operands that have a root
  for (int i = 0; i < kPairs; ++i) {
    const SoftExtended a = SqrtOperand(random);
    const Fields hard = Of(HardSqrt(a.ToLongDouble()));
    const Fields soft = Of(a.Sqrt());
    coverage.Count(SoftExtended::FromBits(hard.signExponent, hard.significand));
    if (!a.SignBit() && a.IsFinite()) ++positive;
    mismatches.Check(a, hard, soft);
  }
  Summarize("sqrt", kPairs, coverage, mismatches);
  EXPECT_EQ(mismatches.count, 0) << "the first:\n" << mismatches.shown;
  EXPECT_GT(coverage.nan, kPairs / 1000);  // negative operands
  EXPECT_GT(positive, kPairs / 2);
}

template <typename Floating>
struct StoreRow {
  const char* what;
  std::uint64_t seed;
  int precision;
  int minExponent;
  int maxExponent;
  Floating (*hard)(long double);
  Floating (*soft)(SoftExtended);
};

template <typename Floating>
void RunStore(const StoreRow<Floating>& row) {
  using Bits = std::conditional_t<sizeof(Floating) == 4, std::uint32_t, std::uint64_t>;
  Random random(row.seed);
  Mismatches mismatches;
  long denormal = 0, zero = 0, infinite = 0;
  for (int i = 0; i < kPairs; ++i) {
    const SoftExtended a = StoreOperand(random, row.precision, row.minExponent, row.maxExponent);
    const Floating hard = row.hard(a.ToLongDouble());
    const Floating soft = row.soft(a);
    if (a.IsFinite()) {
      if (std::isinf(hard)) ++infinite;
      if (hard == 0 && !(a == 0)) ++zero;
      if (std::fpclassify(hard) == FP_SUBNORMAL) ++denormal;
    }
    mismatches.Check(a, std::bit_cast<Bits>(hard), std::bit_cast<Bits>(soft));
  }
  std::printf("%s: %d compared, %ld mismatches; x87 results: %ld denormal, %ld underflowed to zero, %ld overflowed\n",
              row.what, kPairs, mismatches.count, denormal, zero, infinite);
  EXPECT_EQ(mismatches.count, 0) << row.what << ", the first:\n" << mismatches.shown;
  EXPECT_GT(denormal, kPairs / 100) << row.what;
  EXPECT_GT(zero, kPairs / 100) << row.what;
  EXPECT_GT(infinite, kPairs / 100) << row.what;
}

TEST_F(Differential, RoundToSingle) {
  RunStore<float>({"to single", 0xF10A7, 24, -126, 127, HardToSingle, [](SoftExtended a) { return a.ToSingle(); }});
}

TEST_F(Differential, RoundToDouble) {
  RunStore<double>({"to double", 0xD0B1E, 53, -1022, 1023, HardToDouble, [](SoftExtended a) { return a.ToDouble(); }});
}

// Doubles, and singles made of the same random bits (the double's top half:
// its sign and exponent bits make denormal, infinite and NaN singles as well).
TEST_F(Differential, WidenFromDoubleAndSingle) {
  Random random(0x3D1DE);
  Coverage coverage;
  Mismatches mismatches;
  for (int i = 0; i < kPairs; ++i) {
    const double d = DoubleOperand(random);
    const Fields hard = Of(HardFromDouble(d));
    const Fields soft = Of(SoftExtended::FromDouble(d));
    coverage.Count(SoftExtended::FromBits(hard.signExponent, hard.significand));
    mismatches.Check(std::bit_cast<std::uint64_t>(d), hard, soft);
    const auto singleBits = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(d) >> 32) ^
                            static_cast<std::uint32_t>(i & 0x7FFFFF);
    const float f = std::bit_cast<float>(singleBits);
    mismatches.Check(singleBits, Of(HardFromSingle(f)), Of(SoftExtended::FromSingle(f)));
  }
  Summarize("from double (and single)", kPairs, coverage, mismatches);
  EXPECT_EQ(mismatches.count, 0) << "the first:\n" << mismatches.shown;
  EXPECT_GT(coverage.nan, kPairs / 100);
  EXPECT_GT(coverage.zero, kPairs / 100);
}

// Which NaN comes out of an operation on two of them, or on one and a number:
// payloads from a small set, so that equal significands of either sign meet.
TEST_F(Differential, NaNOperands) {
  constexpr int kCount = 1'000'000;
  Random random(0x7FFF);
  Mismatches mismatches;
  const auto operand = [&random] {
    if (random.Below(5) == 0) return SoftExtended(1.5);
    const std::uint64_t quiet = random.Coin() ? kQuiet : 0;
    const std::uint64_t payload = static_cast<std::uint64_t>(random.Below(3)) << 60 | static_cast<std::uint64_t>(random.Below(3));
    return Make(random.Coin(), 0x7FFF, kLead | quiet | (quiet == 0 && payload == 0 ? 1 : payload));
  };
  for (int i = 0; i < kCount; ++i) {
    const Pair p{operand(), operand()};
    const long double a = p.a.ToLongDouble();
    const long double b = p.b.ToLongDouble();
    mismatches.Check(p, Of(HardAdd(a, b)), Of(p.a + p.b));
    mismatches.Check(p, Of(HardSub(a, b)), Of(p.a - p.b));
    mismatches.Check(p, Of(HardMul(a, b)), Of(p.a * p.b));
    mismatches.Check(p, Of(HardDiv(a, b)), Of(p.a / p.b));
  }
  std::printf("NaN operands: %d pairs through 4 operations, %ld mismatches\n", kCount, mismatches.count);
  EXPECT_EQ(mismatches.count, 0) << "the first:\n" << mismatches.shown;
}

// The answers that involve no rounding, on mixed operands and on values
// around the integers.
TEST_F(Differential, ComparisonsClassificationAndRounding) {
  constexpr int kCount = 2'000'000;
  Random random(0xC0A7);
  Mismatches mismatches;
  long integral = 0;
  for (int i = 0; i < kCount; ++i) {
    Pair p = random.Coin() ? AddOperands(random) : Pair{Value(random), Value(random)};
    if (random.Coin()) p.a = WithField(random, kBias + random.Between(-3, 66));
    const long double a = p.a.ToLongDouble();
    const long double b = p.b.ToLongDouble();
    const auto answers = [](auto x, auto y, bool nan, bool inf, bool finite, bool sign, bool tiny) {
      return (x == y) | (x != y) << 1 | (x < y) << 2 | (x <= y) << 3 | (x > y) << 4 | (x >= y) << 5 | nan << 6 |
             inf << 7 | finite << 8 | sign << 9 | tiny << 10;
    };
    const int hard = answers(a, b, std::isnan(a), std::isinf(a), std::isfinite(a), std::signbit(a),
                             std::fabs(a) < LDBL_MIN);
    const int soft = answers(p.a, p.b, p.a.IsNan(), p.a.IsInf(), p.a.IsFinite(), p.a.SignBit(),
                             p.a.IsZeroOrDenormal());
    mismatches.Check(p, hard, soft);
    mismatches.Check(p.a, Of(std::fabs(a)), Of(p.a.Abs()));
    mismatches.Check(p.a, Of(-a), Of(-p.a));
    if (std::isfinite(a) && a != 0) mismatches.Check(p.a, std::ilogb(a), p.a.BinaryExponent());
    if (!std::isnan(a)) {
      const long double whole = std::nearbyint(a);
      mismatches.Check(p.a, Of(whole), Of(p.a.RoundToInteger()));
      if (whole >= 0 && whole < 0x1p64L) {
        ++integral;
        mismatches.Check(p.a, static_cast<std::uint64_t>(whole), SoftExtended(whole).ToUInt64());
      }
    }
  }
  std::printf("comparisons and rounding: %d compared, %ld mismatches, %ld in the uint64 range\n", kCount,
              mismatches.count, integral);
  EXPECT_EQ(mismatches.count, 0) << "the first:\n" << mismatches.shown;
  EXPECT_GT(integral, kCount / 10);
}

}  // namespace
}  // namespace korvelix::core

#else

TEST(Differential, NeedsTheX87) {
  GTEST_SKIP() << "long double is not the x87 format on this machine, so there is no hardware to compare "
                  "the software type with; the x86 build runs this test";
}

#endif
