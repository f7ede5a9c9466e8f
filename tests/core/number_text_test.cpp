/*
 * Checks both directions between numbers and text: StrToFloat from text to extended, and
 * FloatToStr, FloatToStrF and WriteGeneral back to text. Writing first reduces a value to 18
 * decimal digits and an exponent, then rounds those to the wanted precision. The decimal separator
 * and the pending floating-point fault are shared state: the first changes what is read and
 * written, the second makes StrToFloat throw before it looks at its text. The fixture therefore
 * sets both before its tests and puts the point back afterwards.
 */
#include "core/number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "test_support.h"

namespace korvelix::core {
namespace {

using testing::SingleFromBits;

class NumberText : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    fpu::Reset();
  }
  void TearDown() override { SetDecimalSeparator('.'); }
};

std::string General(float v, int precision) { return FloatToStrF(ext::FromSingle(v), ffGeneral, precision, 1); }

struct WorkedExample {
  std::uint32_t bits;
  const char* p15;
  const char* p5;
  const char* p4;
  const char* p3;
};

// Notation is chosen after rounding. 9999.5 at 4 digits rounds to 10000, whose five integer digits
// exceed the precision, so it is written 1E4; at 5 digits it stays 9999.5. In the same way
// 9.99999974737875E-5 becomes plain 0.0001 once fewer digits round it up.
TEST_F(NumberText, WorkedExamplesAtEachPrecision) {
  const WorkedExample table[] = {
      {0x3DCCCCCD, "0.100000001490116", "0.1", "0.1", "0.1"},
      {0x41CAA3D7, "25.3299999237061", "25.33", "25.33", "25.3"},
      {0x38D1B717, "9.99999974737875E-5", "0.0001", "0.0001", "0.0001"},
      {0x34210FB0, "1.50000005305628E-7", "1.5E-7", "1.5E-7", "1.5E-7"},
      {0x3CEE0F3D, "0.0290600005537272", "0.02906", "0.02906", "0.0291"},
      {0x41440000, "12.25", "12.25", "12.25", "12.3"},
      {0x449A5000, "1234.5", "1234.5", "1235", "1.23E3"},
      {0x4479E000, "999.5", "999.5", "999.5", "1E3"},
      {0x461C3E00, "9999.5", "9999.5", "1E4", "1E4"},
      {0x47F12000, "123456", "1.2346E5", "1.235E5", "1.23E5"},
      {0x58635FA9, "999999986991104", "1E15", "1E15", "1E15"},
      {0x7F7FFFFF, "3.40282346638529E38", "3.4028E38", "3.403E38", "3.4E38"},
      {0x00000001, "1.40129846432482E-45", "1.4013E-45", "1.401E-45", "1.4E-45"},
      {0xC0200000, "-2.5", "-2.5", "-2.5", "-2.5"},
  };
  for (const auto& row : table) {
    const float v = SingleFromBits(row.bits);
    SCOPED_TRACE(::testing::Message() << std::hex << row.bits);
    EXPECT_EQ(FloatToStr(ext::FromSingle(v)), row.p15);
    EXPECT_EQ(General(v, 15), row.p15);
    EXPECT_EQ(General(v, 5), row.p5);
    EXPECT_EQ(General(v, 4), row.p4);
    EXPECT_EQ(General(v, 3), row.p3);
  }
}

// The sign is dropped for zero and NaN and kept for infinity.
TEST_F(NumberText, SpecialValuesAndSignedZero) {
  EXPECT_EQ(FloatToStr(0.0f), "0");
  EXPECT_EQ(FloatToStr(-0.0f), "0");
  EXPECT_EQ(FloatToStr(std::numeric_limits<float>::quiet_NaN()), "NAN");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<float>::quiet_NaN()), "NAN");
  EXPECT_EQ(FloatToStr(std::numeric_limits<float>::infinity()), "INF");
  EXPECT_EQ(FloatToStr(-std::numeric_limits<float>::infinity()), "-INF");
}

// 12.25 is exact in binary, so at 3 digits it is a true tie: it gives 12.3, where rounding half to
// even would give 12.2. Plain notation needs no more integer digits than the precision, so 100 at
// 3 digits stays plain and 1000 turns into 1E3. A precision of 1 acts as 2 for 123, giving 1.2E2,
// and 40 is accepted.
TEST_F(NumberText, PlainNotationBoundAndTiesAwayFromZero) {
  struct Row {
    float value;
    int precision;
    const char* text;
  } const table[] = {
      {99999.0f, 5, "99999"}, {100000.0f, 5, "1E5"},   {1000.0f, 3, "1E3"},    {999.5f, 3, "1E3"},
      {12.25f, 3, "12.3"},    {-12.25f, 3, "-12.3"},   {1234.5f, 4, "1235"},   {0.5f, 2, "0.5"},
      {1.0f, 1, "1"},         {123.0f, 1, "1.2E2"},    {123.0f, 40, "123"},    {0.001f, 2, "0.001"},
      {1e-5f, 2, "1E-5"},     {100.0f, 3, "100"},      {1e10f, 18, "10000000000"},
  };
  for (const auto& row : table) {
    EXPECT_EQ(General(row.value, row.precision), row.text) << row.value << " at " << row.precision;
  }
}

TEST_F(NumberText, EighteenDigitRoundingComesFirst) {
  // The single nearest 0.02906 is 0.0290600005537271499...; its 18 digits end
  // in ...2715, so 15 digits round up to ...272, not down to ...271.
  EXPECT_EQ(FloatToStr(SingleFromBits(0x3CEE0F3D)), "0.0290600005537272");
}

struct ParseRow {
  const char* text;
  Extended value;
};

// The extended values nearest to decimals that have none exactly, as
// significand * 2^exponent (worked out in exact rational arithmetic).
const Extended kNearest0025 = ext::FromParts(0xA3D70A3D70A3D70AULL, -72);
const Extended kNearest7_1 = ext::FromParts(0xE333333333333333ULL, -61);
const Extended kNearest3_6 = ext::FromParts(0xE666666666666666ULL, -62);
// The hex digit C repeats without end, and the first one cut off is above half, so the last kept
// digit goes up to D. For 7.1 and 3.6 the digit cut off is 3 or 6, below half, and the last one
// stays.
const Extended kNearest0_1 = ext::FromParts(0xCCCCCCCCCCCCCCCDULL, -67);

TEST_F(NumberText, StrToFloatAcceptsTheseTexts) {
  const ParseRow table[] = {
      {"  12.5  ", 12.5}, {".", 0.0},     {"5.", 5.0},      {".5", 0.5},              {"+5", 5.0},
      {"1e5", 1e5},       {"1E5", 1e5},   {"1e+5", 1e5},    {"2.5e-3", kNearest0025}, {"1e", 1.0},
      {"1e+", 1.0},       {"1e-", 1.0},   {".e5", 0.0},     {"0", 0.0},               {"7.1", kNearest7_1},
      {"100", 100.0},     {"-3.6", -kNearest3_6}, {"1e-4999", 0.0}, {"00012", 12.0},
      // Digit runs read eight at a time, around the 19 digits kept as an integer.
      {"12345678", 12345678.0}, {"90123456.78901234", ext::FromParts(9012345678901234ULL, 0) / 100000000},
      {"1234567812345678", 1234567812345678.0}, {"0000000000000000000001", 1.0},
      {"12345678901234567890", ext::FromParts(12345678901234567890ULL, 0)},
      // Past 19 digits each digit is a rounded product and sum.
      {"1234567890123456789012", (ext::FromParts(12345678901234567890ULL, 0) * 10 + 1) * 10 + 2},
  };
  // Blanks around the number are skipped, a lone point reads as 0, and an exponent mark without
  // digits counts as exponent 0, so "1e-" is 1. The comparison is made in extended, so an error in
  // the last bit fails.
  for (const auto& row : table) {
    EXPECT_EQ(StrToFloat(row.text), row.value) << '"' << row.text << '"';
  }
}

TEST_F(NumberText, StrToFloatGivesTheNearestExtendedForOrdinaryTexts) {
  // Within 19 digits and |K| <= 27 the result is the correctly rounded value.
  EXPECT_EQ(StrToFloat("0.1"), kNearest0_1);
  EXPECT_EQ(StrToFloat("3.141592653589793238"), ext::FromParts(0xC90FDAA22168C233ULL, -62));
  // 10^27 is the largest power of ten an extended holds exactly: 5^27 is below 2^64 and 5^28 is
  // not. Up to there both the integer of at most 19 digits and the power are exact, so a single
  // multiplication or division is the only rounding needed.
  EXPECT_EQ(StrToFloat("1e27"), ext::FromParts(7450580596923828125ULL, 27));  // 5^27 * 2^27, exact
  EXPECT_EQ(StrToFloat("123456789012345678e-27"), ext::FromParts(0x87BDFF2F129C581FULL, -96));
}

TEST_F(NumberText, NegativeZeroIsKeptButWrittenAsZero) {
  // A bare "-." counts as a zero with a sign. Since -0 equals 0, the sign bit is checked apart
  // from the value.
  for (const char* text : {"-0", "-.", "-0e5"}) {
    const Extended v = StrToFloat(text);
    EXPECT_EQ(v, 0.0) << text;
    EXPECT_TRUE(ext::SignBit(v)) << text;
    EXPECT_EQ(FloatToStr(v), "0") << text;
  }
}

TEST_F(NumberText, StrToFloatRejectsTheseTexts) {
  // Several long entries put a wrong byte at the eighth place of a digit run: '/' and ':' are the
  // neighbours of '0' and '9', and 0xB9 is '9' with the top bit set. "\xA0" and "1" are separate
  // literals because the hex escape would otherwise take in the 1.
  const char* const table[] = {
      "",    "   ",   "\t1",   "1,5",    "- 5",    "--5",    "+",     "-",     "e5",   "1 e5",
      "1e 5", "1 000", "0x10", "1d5",    "2e4932", "1e4999", "1e5000", "1e9999", "1e-5000", "abc",
      "1.2.3", "1e5x",  "\xA0" "1", "1e++5", "INF", "NAN", "1234567x", "12345678x9", "1234567 8", "1234567/8",
      "1234567:8", "12345678.1234567\xB9",
  };
  for (const char* text : table) {
    try {
      StrToFloat(text);
      ADD_FAILURE() << '"' << text << "\" was accepted";
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), std::string("'") + text + "' is not a valid floating point value");
    }
  }
}

TEST_F(NumberText, HugeButRepresentableExponentsAreAccepted) {
  bool overflow = false;
  EXPECT_EQ(StrToFloat("1e500"), ScaleByPowerOfTen(1.0, 500, overflow));
  // The largest extended is about 1.19e4932, so 1e4932 still fits, while 2e4932 is among the
  // rejected texts.
  EXPECT_TRUE(ext::IsFinite(StrToFloat("1e4932")));
  EXPECT_FALSE(overflow);
}

TEST_F(NumberText, CommaSeparator) {
  SetDecimalSeparator(',');
  EXPECT_EQ(StrToFloat("1,5"), 1.5);
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
  EXPECT_EQ(FloatToStr(SingleFromBits(0x3DCCCCCD)), "0,100000001490116");
  EXPECT_EQ(General(SingleFromBits(0x34210FB0), 5), "1,5E-7");
  EXPECT_EQ(General(SingleFromBits(0x3CEE0F3D), 5), "0,02906");
}

TEST_F(NumberText, ScalingTableEdges) {
  bool overflow = false;
  const Extended tenTo27 = ext::FromParts(7450580596923828125ULL, 27);
  EXPECT_EQ(ScaleByPowerOfTen(3.0, 0, overflow), 3.0);
  EXPECT_EQ(ScaleByPowerOfTen(1.0, 27, overflow), tenTo27);
  EXPECT_EQ(ScaleByPowerOfTen(tenTo27, -27, overflow), 1.0);
  EXPECT_FALSE(overflow);
  EXPECT_EQ(ScaleByPowerOfTen(1.0, -5120, overflow), 0.0);
  EXPECT_FALSE(overflow);
  // 10 * 10^4932 is beyond the largest extended although the power itself fits. The flag was still
  // false just before, so this call sets it.
  ScaleByPowerOfTen(10.0, 4932, overflow);
  EXPECT_TRUE(overflow);
}

TEST_F(NumberText, PendingFaultIsRaisedBeforeTheTextIsExamined) {
  fpu::Store(1e39);  // overflows the single range; reported by the next step
  // EOverflow rather than EConvertError proves the order, since this text would be refused too.
  EXPECT_THROW(StrToFloat("not a number"), EOverflow);
  EXPECT_EQ(StrToFloat("2"), 2.0);  // the report cleared the fault
}

TEST_F(NumberText, DecimalSeparatorFromTheLocaleSymbol) {
  EXPECT_EQ(SeparatorFromSymbol(","), ',');
  EXPECT_EQ(SeparatorFromSymbol("."), '.');
  EXPECT_EQ(SeparatorFromSymbol(""), '.');
  EXPECT_EQ(SeparatorFromSymbol(",,"), '.');
  EXPECT_EQ(SeparatorFromSymbol("\xD9\xAB"), '.');  // Arabic decimal separator: no Windows-1251 form
}

TEST_F(NumberText, SignificantDigitsOfTheseValues) {
  struct Row {
    float value;
    SignificantDigits::Kind kind;
    bool negative;
    // The 18 digits read as a fraction: the value is 0.scaled * 10^exponent. For 2.5 that is
    // 0.250000000000000000 * 10^1, for the smallest single 0.140129846432481707 * 10^-44. Zero,
    // infinity and NaN carry 0 in both fields.
    std::uint64_t scaled;
    int exponent;
  };
  using Kind = SignificantDigits::Kind;
  const Row table[] = {
      {0.1f, Kind::kFinite, false, 100000001490116119ULL, 0},
      {-2.5f, Kind::kFinite, true, 250000000000000000ULL, 1},
      {SingleFromBits(0x00000001), Kind::kFinite, false, 140129846432481707ULL, -44},
      {SingleFromBits(0x7F7FFFFF), Kind::kFinite, false, 340282346638528860ULL, 39},
      {0.0f, Kind::kZero, false, 0, 0},
      {-0.0f, Kind::kZero, false, 0, 0},
      {-std::numeric_limits<float>::infinity(), Kind::kInfinity, true, 0, 0},
      {std::numeric_limits<float>::quiet_NaN(), Kind::kNaN, false, 0, 0},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(::testing::Message() << row.value);
    const SignificantDigits d = SignificantDigitsOf(ext::FromSingle(row.value));
    EXPECT_EQ(d.kind, row.kind);
    EXPECT_EQ(d.negative, row.negative);
    EXPECT_EQ(d.scaled, row.scaled);
    EXPECT_EQ(d.exponent, row.exponent);
  }
}

// The exhaustive round trip finds a value's digits once and writes all four
// precisions from them; this holds it to the texts FloatToStr and FloatToStrF
// give, at every precision and with both separators.
TEST_F(NumberText, DigitsFoundOnceWriteWhatFloatToStrFWrites) {
  std::mt19937 random(20261216);
  // The fixed patterns cover both zeros, the smallest and largest subnormal, the smallest normal,
  // the largest finite value, both infinities and a NaN, then 1 and several of the worked
  // examples.
  std::vector<std::uint32_t> patterns = {0x00000000, 0x80000000, 0x00000001, 0x007FFFFF, 0x00800000, 0x7F7FFFFF,
                                         0x7F800000, 0xFF800000, 0x7FC00000, 0x3F800000, 0x4479E000, 0x461C3E00,
                                         0x58635FA9, 0x3CEE0F3D, 0x3DCCCCCD};
  for (int i = 0; i < 50'000; ++i) patterns.push_back(random());
  for (const char sep : {'.', ','}) {
    // FloatToStrF takes the separator from this setting and WriteGeneral from its argument, so
    // both must get the same one.
    SetDecimalSeparator(sep);
    for (const std::uint32_t bits : patterns) {
      const Extended x = ext::FromSingle(SingleFromBits(bits));
      const SignificantDigits d = SignificantDigitsOf(x);
      for (int p = 2; p <= 18; ++p) {
        char text[kGeneralTextRoom];
        const std::string_view written(text, WriteGeneral(d, p, sep, text));
        ASSERT_EQ(written, FloatToStrF(x, ffGeneral, p, 0)) << std::hex << bits << " at precision " << std::dec << p;
      }
      char text[kGeneralTextRoom];
      ASSERT_EQ(std::string_view(text, WriteGeneral(d, 15, sep, text)), FloatToStr(x)) << std::hex << bits;
    }
  }
}

// A separator that is part of a number's own writing would make "7.1" or
// "1e5" read differently; every other character of the code page can serve.
TEST(DecimalSeparator, OnlyCharactersOutsideANumbersWritingSeparateFractions) {
  struct Row {
    char c;
    bool can;
  } const table[] = {
      {'.', true},  {',', true},   {'\'', true},  {'/', true},   {'\xFE', true},  {'\xB7', true},  {'\xFF', true},
      {'0', false}, {'1', false},  {'9', false},  {'+', false},  {'-', false},    {'e', false},    {'E', false},
      {' ', false}, {'\xA0', false}, {'\0', false}, {'\t', false}, {'\x1F', false}, {'\x7F', false}, {'\x98', false},
  };
  for (const Row& row : table) {
    // The cast by way of unsigned char prints 0xA0 as 160 in a failure, not as -96 where char is
    // signed.
    EXPECT_EQ(CanSeparateFraction(row.c), row.can) << static_cast<int>(static_cast<unsigned char>(row.c));
  }
}

// Every finite single written with 15 digits reads back to itself.
TEST_F(NumberText, SampledRoundTripOfSingles) {
  // One generator serves both passes, so the comma pass draws on from where the point pass
  // stopped; the fixed seed makes a failure repeatable.
  std::mt19937 random(20261215);
  for (const char sep : {'.', ','}) {
    SetDecimalSeparator(sep);
    for (int i = 0; i < 1'000'000; ++i) {
      const std::uint32_t bits = random();
      const float v = SingleFromBits(bits);
      // Infinities and NaNs are written as words, which StrToFloat rejects.
      if (!std::isfinite(v)) continue;
      const std::string text = FloatToStr(v);
      const float back = ext::ToSingle(StrToFloat(text));
      // Bits are compared so that a wrong sign shows too. -0 is written "0" and reads back as +0,
      // so for zero the sign bit is masked out: 0x80000000 & 0x7FFFFFFF is 0.
      ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits & (v == 0 ? 0x7FFFFFFFu : 0xFFFFFFFFu))
          << std::hex << bits << " -> " << text;
    }
  }
}

}  // namespace
}  // namespace korvelix::core
