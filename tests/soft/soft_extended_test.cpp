// The software extended type on its own, on every machine: the rounding cases
// of its header, worked out by hand, and identities checked against the
// machine's double arithmetic where the extended result is exact.
#include "core/soft_extended.h"

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "tests/soft/soft_rows.h"

namespace korvelix::core {
namespace {

using soft_rows::Bits;
using soft_rows::kLead;
using soft_rows::Same;

// Operands and expected results are written as an integer times a power of two or as raw bits, so
// the wanted rounding of a row can be worked out without the operation under test. The table tests
// compute their results while the row list is built, then compare sign, exponent and significand,
// which tells -0 from +0 and one NaN from another. Narrowing to float and double is compared by
// stored bits for the same reason. The last test swaps hand-worked rows for pseudo-random floats
// whose exact results a double can hold.
SoftExtended Parts(std::uint64_t significand, int exponent) { return SoftExtended::FromParts(significand, exponent); }

const SoftExtended kOne = Parts(1, 0);
// The exponent field just below the one for infinity and NaN, with a significand of all ones:
// (2^64 - 1) * 2^16320. Its last bit is odd, so a tie above it rounds away, to infinity.
const SoftExtended kMax = Bits(0x7FFE, ~0ULL);
// The leading significand bit is stored rather than implied, so a normal number needs kLead set.
// Field 1 with kLead alone is 2^-16382.
const SoftExtended kMinNormal = Bits(0x0001, kLead);
// One unit of the denormal range: 2^-16382 * 2^-63 = 2^-16445.
const SoftExtended kMinDenormal = Bits(0x0000, 1);
const SoftExtended kInf = SoftExtended::Infinity();
// The result expected of invalid operations. It has its sign bit set and differs from
// SoftExtended::QuietNaN() in that bit alone, so the two are not interchangeable in a row.
const SoftExtended kDefaultNaN = Bits(0xFFFF, 0xC000'0000'0000'0000ULL);

struct Row {
  const char* what;
  // Evaluated while the list is being built, before ExpectRows starts.
  SoftExtended actual;
  SoftExtended expected;
};

void ExpectRows(std::initializer_list<Row> rows) {
  // A failed EXPECT lets the loop go on, so one run reports all the wrong rows of a table.
  for (const Row& row : rows) EXPECT_TRUE(Same(row.actual, row.expected)) << row.what;
}

// Near 1 neighbouring values lie 2^-63 apart, so 2^-64 is exactly half a step. Added to 1
// (significand kLead, even) it is dropped; added to 1 + 2^-63 (kLead + 1, odd) it rounds up to
// kLead + 2. Just below 1 the step halves, so 1 - 2^-65 is a tie between an all-ones significand
// and 1, and the even 1 wins.
TEST(SoftExtended, ArithmeticRoundsOnceToNearestEven) {
  // The 2^-120 row needs the far-off bits to count: dropping them before rounding would leave a
  // tie and give 1. In the square, (2^32 + 1)^2 = 2^64 + 2^33 + 1 is 2 * (2^63 + 2^32 + 1/2), a
  // tie that falls to the even 2^63 + 2^32; the final doubling is exact. The root of 2^-16445 has
  // an odd exponent, so it is sqrt 2 * 2^-8223, with the digits of the sqrt 2 row.
  ExpectRows({
      {"1 + 2^-64: a tie, stays even", kOne + Parts(1, -64), kOne},
      {"(1 + 2^-63) + 2^-64: a tie, up to even", Parts(kLead + 1, -63) + Parts(1, -64), Parts(kLead + 2, -63)},
      {"1 + 3 * 2^-65: above the half", kOne + Parts(3, -65), Parts(kLead + 1, -63)},
      {"1 + 2^-64 + 2^-120: just above the half", kOne + (Parts(1, -64) + Parts(1, -120)), Parts(kLead + 1, -63)},
      {"1 - 2^-65: a tie below a power of two", kOne - Parts(1, -65), kOne},
      {"1 - 2^-64: exact", kOne - Parts(1, -64), Parts(~0ULL, -64)},
      {"2^64-1 + 1/2 carries out of the top", Parts(~0ULL, 0) + 0.5, Parts(1, 64)},
      {"(2^32+1)^2: 65 bits, a tie", Parts((1ULL << 32) + 1, 0) * Parts((1ULL << 32) + 1, 0) * 2,
       Parts((1ULL << 63) + (1ULL << 32), 2)},
      {"1/3", kOne / 3, Parts(0xAAAA'AAAA'AAAA'AAABULL, -65)},
      {"2/3", SoftExtended(2) / 3, Parts(0xAAAA'AAAA'AAAA'AAABULL, -64)},
      {"sqrt 2", SoftExtended(2).Sqrt(), Parts(0xB504'F333'F9DE'6484ULL, -63)},
      {"sqrt 4", SoftExtended(4).Sqrt(), SoftExtended(2)},
      {"sqrt of 2^-16445", kMinDenormal.Sqrt(), Parts(0xB504'F333'F9DE'6484ULL, -8223 - 63)},
      {"x - x is +0", Parts(12345, 7) - Parts(12345, 7), Bits(0, 0)},
      {"-0 + -0 is -0", -SoftExtended(0) + -SoftExtended(0), Bits(0x8000, 0)},
      {"-0 - +0 is -0", -SoftExtended(0) - SoftExtended(0), Bits(0x8000, 0)},
      {"-0 * 5 is -0", -SoftExtended(0) * 5, Bits(0x8000, 0)},
  });
}

TEST(SoftExtended, GradualUnderflowAndOverflow) {
  // Exponent fields 0 and 1 share one scale, so the smallest normal is 2^63 units. One unit less
  // is kLead - 1 under field 0, and adding it back carries into the leading bit, which must turn
  // the field into 1. The same border is crossed by rounding: 2^63 - 1/2 units is a tie between
  // the odd kLead - 1 and the even kLead. At the top, half a step above the largest value goes to
  // infinity and a quarter step does not.
  ExpectRows({
      {"2^-16445 / 2: a tie, to zero", kMinDenormal / 2, Bits(0, 0)},
      {"3 * 2^-16445 / 2: a tie, to the even 2", Parts(3, -16445) / 2, Bits(0, 2)},
      {"2^-16445 * 0.75: above the half", kMinDenormal * 0.75, kMinDenormal},
      {"smallest normal - smallest denormal", kMinNormal - kMinDenormal, Bits(0, kLead - 1)},
      {"largest denormal + smallest denormal", Bits(0, kLead - 1) + kMinDenormal, kMinNormal},
      {"denormal * 2^64 is normal", Bits(0, 12345) * Parts(1, 64), Parts(12345, -16445 + 64)},
      {"smallest normal / 2^63", kMinNormal / Parts(1, 63), kMinDenormal},
      {"smallest normal * (1 - 2^-64) rounds back up", kMinNormal * Parts(~0ULL, -64), kMinNormal},
      {"largest * 2", kMax * 2, kInf},
      {"largest + half an ulp: a tie to infinity", kMax + Parts(1, 16383 - 64), kInf},
      {"largest + a quarter ulp stays", kMax + Parts(1, 16383 - 65), kMax},
      {"-largest * 2", -kMax * 2, -kInf},
      {"1 / smallest denormal", kOne / kMinDenormal, kInf},
      {"FromParts rounds like arithmetic", Parts(3, -16446), Bits(0, 2)},
  });
}

TEST(SoftExtended, SpecialOperands) {
  // Bit 62, right below the leading bit, marks a NaN as quiet; the low digits are a payload that
  // lets a row tell which operand came through.
  const SoftExtended quiet = Bits(0x7FFF, 0xC000'0000'0000'1234ULL);
  // Bit 62 is clear and the payload is not zero, which makes this signaling; with a zero payload
  // the pattern would be negative infinity.
  const SoftExtended signaling = Bits(0xFFFF, 0x8000'0000'0000'5678ULL);
  // A NaN operand is passed on with its own sign and payload, so 1 - NaN must not be computed by
  // negating the NaN and adding. With two NaNs the quiet one wins first: signaling + quiet gives
  // the payload 0x1234, although 0x5678 is larger. Between two quiet ones the larger significand
  // wins, and with equal significands the positive one.
  ExpectRows({
      {"0 / 0", SoftExtended(0) / 0, kDefaultNaN},
      {"inf - inf", kInf - kInf, kDefaultNaN},
      {"inf + -inf", kInf + -kInf, kDefaultNaN},
      {"0 * inf", SoftExtended(0) * kInf, kDefaultNaN},
      {"inf / inf", kInf / kInf, kDefaultNaN},
      {"sqrt -1", SoftExtended(-1).Sqrt(), kDefaultNaN},
      {"sqrt -inf", (-kInf).Sqrt(), kDefaultNaN},
      {"sqrt -0", (-SoftExtended(0)).Sqrt(), Bits(0x8000, 0)},
      {"sqrt inf", kInf.Sqrt(), kInf},
      {"1 / 0", kOne / 0, kInf},
      {"-1 / 0", -kOne / 0, -kInf},
      {"1 / -inf", kOne / -kInf, Bits(0x8000, 0)},
      {"inf / 0", kInf / 0, kInf},
      {"inf + 1", kInf + 1, kInf},
      {"quiet NaN + 1", quiet + 1, quiet},
      {"1 - quiet NaN keeps its sign", kOne - quiet, quiet},
      {"signaling NaN * 2, quietened", signaling * 2, Bits(0xFFFF, 0xC000'0000'0000'5678ULL)},
      {"quiet before signaling", signaling + quiet, quiet},
      {"the larger significand", quiet / Bits(0x7FFF, 0xC000'0000'0000'1235ULL), Bits(0x7FFF, 0xC000'0000'0000'1235ULL)},
      {"-NaN / +NaN of equal significand: the positive", Bits(0xFFFF, 0xC000'0000'0000'0001ULL) / Bits(0x7FFF, 0xC000'0000'0000'0001ULL), Bits(0x7FFF, 0xC000'0000'0000'0001ULL)},
      {"the quiet NaN", SoftExtended::QuietNaN(), Bits(0x7FFF, 0xC000'0000'0000'0000ULL)},
      {"unary minus flips a NaN's sign", -quiet, Bits(0xFFFF, 0xC000'0000'0000'1234ULL)},
  });
}

struct StoreRow {
  const char* what;
  SoftExtended value;
  // The expected float as its 32 stored bits, because a NaN or -0 could not be checked with a
  // float comparison.
  std::uint32_t single;
};

TEST(SoftExtended, RoundingToSingle) {
  // The largest single is (2^24 - 1) * 2^104. Half a step more, (2^25 - 1) * 2^103, ties to the
  // even 2^24 and so becomes infinity. The sums with 2^-60 and 2^-200 are exact in 64 bits, so
  // ToSingle does the one rounding. In the denormal range the step is 2^-149: (2^24 - 1) * 2^-150
  // is 2^23 - 1/2 steps and rounds up to the smallest normal. For the NaN, the top 24 significand
  // bits are 0x800001, and setting the quiet bit gives 0x7FC00001.
  const StoreRow rows[] = {
      {"1", kOne, 0x3F800000},
      {"largest single", Parts((1ULL << 24) - 1, 104), 0x7F7FFFFF},
      {"a quarter unit above the largest single", Parts((1ULL << 26) - 3, 102), 0x7F7FFFFF},
      {"half a unit below the largest: a tie, to even", Parts((1ULL << 25) - 3, 103), 0x7F7FFFFE},
      {"2^128 - 2^103: the tie goes up, past the largest", Parts((1ULL << 25) - 1, 103), 0x7F800000},
      {"2^128", Parts(1, 128), 0x7F800000},
      {"-2^200", -Parts(1, 200), 0xFF800000},
      {"1 + 2^-24: a tie, stays even", kOne + Parts(1, -24), 0x3F800000},
      {"1 + 3 * 2^-24: a tie, up to even", kOne + Parts(3, -24), 0x3F800002},
      {"1 + 2^-24 + 2^-60: above the half", kOne + Parts(1, -24) + Parts(1, -60), 0x3F800001},
      {"2^-149", Parts(1, -149), 0x00000001},
      {"2^-150: a tie, to zero", Parts(1, -150), 0x00000000},
      {"2^-150 + 2^-200: above the half", Parts(1, -150) + Parts(1, -200), 0x00000001},
      {"3 * 2^-150: a tie, to the even 2", Parts(3, -150), 0x00000002},
      {"smallest normal minus a bit rounds up", Parts((1ULL << 24) - 1, -150), 0x00800000},
      {"-2^-160 underflows to -0", -Parts(1, -160), 0x80000000},
      {"an extended denormal", kMinDenormal, 0x00000000},
      {"-0", -SoftExtended(0), 0x80000000},
      {"inf", kInf, 0x7F800000},
      {"the default NaN", kDefaultNaN, 0xFFC00000},
      {"a signaling NaN keeps its payload's top, quietened", Bits(0x7FFF, 0x8000'0100'0000'0000ULL), 0x7FC00001},
  };
  for (const StoreRow& row : rows) {
    // Comparing bits matters here: as floats, NaN would fail against itself and -0 would pass for
    // +0.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(row.value.ToSingle()), row.single) << row.what;
  }
}

struct DoubleStoreRow {
  const char* what;
  SoftExtended value;
  std::uint64_t bits;
};

TEST(SoftExtended, RoundingToDouble) {
  // Eleven bits fall away from 64 to 53. In the last row they are the low bits of 0x...CCCD,
  // 0x4CD, which is above the half 0x400, so the value rounds up to the same double as 0.1. The
  // smallest denormal double is 2^-1074, which makes 2^-1075 a tie with zero; adding 2^-1130 is
  // exact in extended and lifts it over the half.
  const DoubleStoreRow rows[] = {
      {"largest double", Parts((1ULL << 53) - 1, 971), 0x7FEF'FFFF'FFFF'FFFFULL},
      {"2^1024 - 2^970: the tie goes up, past the largest", Parts((1ULL << 54) - 1, 970), 0x7FF0'0000'0000'0000ULL},
      {"1 + 2^-53: a tie, stays even", kOne + Parts(1, -53), 0x3FF0'0000'0000'0000ULL},
      {"1 + 3 * 2^-53: a tie, up to even", kOne + Parts(3, -53), 0x3FF0'0000'0000'0002ULL},
      {"2^-1075: a tie, to zero", Parts(1, -1075), 0},
      {"3 * 2^-1075: to the even 2", Parts(3, -1075), 2},
      {"2^-1075 + 2^-1130: above the half", Parts(1, -1075) + Parts(1, -1130), 1},
      {"-2^-1100", -Parts(1, -1100), 0x8000'0000'0000'0000ULL},
      {"0.1 from the double", SoftExtended(0.1), std::bit_cast<std::uint64_t>(0.1)},
      {"0.1 nearest extended rounds to the double", Parts(0xCCCC'CCCC'CCCC'CCCDULL, -67), std::bit_cast<std::uint64_t>(0.1)},
  };
  for (const DoubleStoreRow& row : rows) {
    EXPECT_EQ(std::bit_cast<std::uint64_t>(row.value.ToDouble()), row.bits) << row.what;
  }
}

TEST(SoftExtended, ExactWidening) {
  // Double denormals are ordinary normal numbers here, since the exponent range is wider, so
  // widening has to normalise them. A NaN's 52 fraction bits move up by 11: payload 1 becomes
  // 0x800, with the quiet bit added. INT_MIN is the edge of the int constructor, as its magnitude
  // 2^31 does not fit in an int.
  ExpectRows({
      {"smallest double denormal", SoftExtended::FromDouble(std::numeric_limits<double>::denorm_min()), Parts(1, -1074)},
      {"largest double denormal", SoftExtended::FromDouble(std::bit_cast<double>(0x000F'FFFF'FFFF'FFFFULL)),
       Parts((1ULL << 52) - 1, -1074)},
      {"largest double", SoftExtended::FromDouble(std::numeric_limits<double>::max()), Parts((1ULL << 53) - 1, 971)},
      {"-0.0", SoftExtended::FromDouble(-0.0), Bits(0x8000, 0)},
      {"a signaling double NaN is quietened", SoftExtended::FromDouble(std::bit_cast<double>(0xFFF0'0000'0000'0001ULL)),
       Bits(0xFFFF, 0xC000'0000'0000'0800ULL)},
      {"smallest single denormal", SoftExtended::FromSingle(std::numeric_limits<float>::denorm_min()), Parts(1, -149)},
      {"largest single", SoftExtended::FromSingle(std::numeric_limits<float>::max()), Parts((1ULL << 24) - 1, 104)},
      {"int 0", SoftExtended(0), Bits(0, 0)},
      {"int -7", SoftExtended(-7), -Parts(7, 0)},
      {"INT_MIN", SoftExtended(INT_MIN), -Parts(1, 31)},
      {"INT_MAX", SoftExtended(INT_MAX), Parts(0x7FFF'FFFF, 0)},
  });
}

TEST(SoftExtended, ComparisonsAndClassification) {
  const SoftExtended nan = SoftExtended::QuietNaN();
  // The zeros are equal as values, although Same tells them apart.
  EXPECT_TRUE(SoftExtended(0) == -SoftExtended(0));
  EXPECT_FALSE(SoftExtended(0) < -SoftExtended(0));
  EXPECT_FALSE(nan == nan);
  EXPECT_TRUE(nan != nan);
  // A NaN is unordered, so none of the four may be written as the negation of another.
  EXPECT_FALSE(nan < 1 || nan > 1 || nan <= 1 || nan >= 1);
  EXPECT_TRUE(kMinDenormal < kMinNormal);
  // For negative values the larger magnitude is the smaller number, so comparing magnitudes has to
  // be reversed.
  EXPECT_TRUE(-kMinNormal < -kMinDenormal);
  EXPECT_TRUE(-kInf < -kMax && kMax < kInf);
  EXPECT_TRUE(SoftExtended(-1) < 0 && SoftExtended(0) < kMinDenormal);
  EXPECT_TRUE(Parts(kLead + 1, -63) > 1 && Parts(~0ULL, -64) < 1);
  EXPECT_TRUE(Bits(0, 0).IsZeroOrDenormal() && kMinDenormal.IsZeroOrDenormal() && !kMinNormal.IsZeroOrDenormal());
  EXPECT_TRUE(nan.IsNan() && !nan.IsInf() && !nan.IsFinite());
  EXPECT_TRUE(kInf.IsInf() && !kInf.IsNan() && !kInf.IsFinite());
  EXPECT_TRUE(kMax.IsFinite() && (-kMax).SignBit() && !kMax.SignBit());
  EXPECT_EQ(kOne.BinaryExponent(), 0);
  // The exponent is that of the highest set bit after normalising: 3 * 2^10 = 1.5 * 2^11.
  EXPECT_EQ(Parts(3, 10).BinaryExponent(), 11);
  EXPECT_EQ(kMinNormal.BinaryExponent(), -16382);
  // For a denormal the result follows the highest set bit too, not the fixed scale 2^-16382 of its
  // exponent field.
  EXPECT_EQ(kMinDenormal.BinaryExponent(), -16445);
  EXPECT_EQ(kMax.BinaryExponent(), 16383);
}

TEST(SoftExtended, RoundingToIntegers) {
  // Ties go to the even integer and a negative value that rounds to zero keeps its sign. 0.5 +
  // 2^-64 is the next value above 0.5, so a single low bit must be enough to reach 1. At 2^62 the
  // step is still 1/2, so the added 0.5 is really there as a tie; from 2^63 on the step is at
  // least 1 and there is nothing left to round.
  ExpectRows({
      {"0.5 to even 0", SoftExtended(0.5).RoundToInteger(), Bits(0, 0)},
      {"-0.5 to -0", SoftExtended(-0.5).RoundToInteger(), Bits(0x8000, 0)},
      {"1.5 to 2", SoftExtended(1.5).RoundToInteger(), SoftExtended(2)},
      {"2.5 to 2", SoftExtended(2.5).RoundToInteger(), SoftExtended(2)},
      {"0.5 + 2^-64 to 1", (SoftExtended(0.5) + Parts(1, -64)).RoundToInteger(), kOne},
      {"2^62 + 0.5 to even", (Parts(1, 62) + 0.5).RoundToInteger(), Parts(1, 62)},
      {"2^63 + 1 stays", Parts(kLead + 1, 0).RoundToInteger(), Parts(kLead + 1, 0)},
      {"a denormal to 0", kMinDenormal.RoundToInteger(), Bits(0, 0)},
      {"inf stays", kInf.RoundToInteger(), kInf},
  });
  // The full 64-bit significand has to come through; a conversion by way of a signed 64-bit
  // integer would fail from 2^63 on.
  EXPECT_EQ(Parts(~0ULL, 0).ToUInt64(), ~0ULL);
  EXPECT_EQ(Parts(1, 63).ToUInt64(), kLead);
  EXPECT_EQ(SoftExtended(1000000).ToUInt64(), 1000000U);
  EXPECT_EQ(SoftExtended(0).ToUInt64(), 0U);
}

// Against the machine's own doubles, where the extended result is exact and so
// equals the double one: products of singles (48 bits), and sums of singles
// whose double sum is exact.
TEST(SoftExtended, ExactResultsAgreeWithDoubleArithmetic) {
  // A fixed seed gives the same operands on each run, so a failing pair can be reproduced.
  std::mt19937 random(20261215);
  int sums = 0;
  for (int i = 0; i < 1'000'000; ++i) {
    // A random pattern covers denormals, zeros, infinities and NaNs as well as normal values.
    const float a = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    // The mask keeps the sign, the fraction and the low four exponent bits; the OR sets the
    // exponent field to 112 through 127. So b is finite, with a magnitude from 2^-15 to just under
    // 2, and a product with it cannot leave the double range.
    const float b = std::bit_cast<float>((static_cast<std::uint32_t>(random()) & 0x87FFFFFFu) | 0x38000000u);
    if (!std::isfinite(a) || !std::isfinite(b)) continue;
    const SoftExtended x = SoftExtended::FromSingle(a);
    const SoftExtended y = SoftExtended::FromSingle(b);
    // 48 bits and an exponent far inside the double range: always exact.
    const double product = static_cast<double>(a) * static_cast<double>(b);
    ASSERT_TRUE(Same(x * y, SoftExtended::FromDouble(product))) << a << " * " << b;
    const double sum = static_cast<double>(a) + static_cast<double>(b);
    const double big = std::fabs(a) >= std::fabs(b) ? a : b;
    const double small = std::fabs(a) >= std::fabs(b) ? b : a;
    // With the larger magnitude taken away first, the difference gives back the small operand
    // exactly when the sum lost nothing. This holds mostly when the exponents are within about 29
    // of each other, 53 bits less the 24 of a float.
    if (sum - big == small) {
      ++sums;
      ASSERT_TRUE(Same(x + y, SoftExtended::FromDouble(sum))) << a << " + " << b;
    }
    // Every single survives the trip through extended.
    ASSERT_EQ(std::bit_cast<std::uint32_t>(x.ToSingle()), std::bit_cast<std::uint32_t>(a));
    ASSERT_EQ(std::bit_cast<std::uint64_t>(x.ToDouble()), std::bit_cast<std::uint64_t>(static_cast<double>(a)));
  }
  // Guards against the check on sums passing because the filter let hardly any through.
  EXPECT_GT(sums, 100'000);
}

}  // namespace
}  // namespace korvelix::core
