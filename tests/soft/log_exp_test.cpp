// log2 and 2^y of the software extended type, and pow(x, 2) on its logarithm
// path, against results worked out once at 800 bits (the rows come from
// tools/gen_log_exp_cases.py): each must be the extended value nearest the
// exact one, on every machine and in every build.
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/detail/running_action.h"
#include "core/dispatch.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/session.h"
#include "core/soft_extended.h"
#include "tests/soft/soft_rows.h"

namespace korvelix::core {
namespace {

using soft_rows::Bits;
using soft_rows::kLead;
using soft_rows::Same;

struct Log2Row {
  std::uint64_t x;  // a double's bits
  std::uint16_t signExponent;
  std::uint64_t significand;
};

// Each comment tells how far the exact result lies from a tie, in units of
// the last place.  The hard ones lie 2^-14 or closer: an error of 2^-78
// relative in the last step rounds them the wrong way.
constexpr Log2Row kLog2Rows[] = {
    {0x5FEFFA029B2111A6ULL, 0x4007, 0xFFFFDD6BE22F2037ULL},  // 1.3398004418995202e154, 2^-2 from a tie
    {0x4FF0000000000001ULL, 0x4007, 0x800000000000000CULL},  // 2^256 + 1 ulp, 2^-5 from a tie
    {0x2FEFFFFFFFFFFFFFULL, 0xC007, 0x8000000000000006ULL},  // 2^-256 - 1 ulp, 2^-2 from a tie
    {0x7FEFFFFFFFFFFFFFULL, 0x4008, 0xFFFFFFFFFFFFFFFDULL},  // the largest double, 2^-2 from a tie
    {0x0010000000000001ULL, 0xC008, 0xFF7FFFFFFFFFFFFAULL},  // 2^-1022 + 1 ulp, 2^-2 from a tie
    {0x7E37E43C8800759CULL, 0x4008, 0xF92504F8D45C46E3ULL},  // 1e300, 2^-3 from a tie
    {0x1FF002FF863CD963ULL, 0xC007, 0xFFFFDD68CFCAF618ULL},  // 7.4638e-155, 2^-5 from a tie
    {0x634B7DA93C697512ULL, 0x4008, 0x8D71F9F175F87FD5ULL},  // hard, beyond the first pass, 2^-29 from a tie
    {0x50D58C1ABCCDA753ULL, 0x4007, 0x8736F7B1F9C56720ULL},  // hard, beyond the first pass, 2^-25 from a tie
    {0x0BFE0177A5A8D77EULL, 0xC008, 0xCFC5F0FD1C2BDAF1ULL},  // hard, beyond the first pass, 2^-25 from a tie
    {0x190622827B183A21ULL, 0xC008, 0x9BA208478D156B03ULL},  // hard, beyond the first pass, 2^-31 from a tie
    {0x6A5A3584E2FFACC9ULL, 0x4008, 0xA9AD914DCE86DDEAULL},  // hard, large, 2^-16 from a tie
    {0x61D827075F2CF735ULL, 0x4008, 0x87A605B3A821BEBCULL},  // hard, large, 2^-15 from a tie
    {0x5065BAB6A9C68145ULL, 0x4007, 0x83B8857799C3E18CULL},  // hard, large, 2^-15 from a tie
    {0x6827A1BDB59995B3ULL, 0x4008, 0xA0E4029557E2C4D6ULL},  // hard, large, 2^-14 from a tie
    {0x1E6AC765E1B45B9AULL, 0xC008, 0x86107248814EDCA9ULL},  // hard, small, 2^-18 from a tie
    {0x212DD6E0A226D763ULL, 0xC007, 0xF60CE8D1991B3DF6ULL},  // hard, small, 2^-16 from a tie
    {0x02405A6EFFB1B1D5ULL, 0xC008, 0xF6BDFBCE285A29BBULL},  // hard, small, 2^-15 from a tie
    {0x02AF10051F0DA624ULL, 0xC008, 0xF502BEC7DB124831ULL},  // hard, small, 2^-14 from a tie
};

TEST(LogExp, Log2IsCorrectlyRounded) {
  for (const Log2Row& row : kLog2Rows) {
    const double x = std::bit_cast<double>(row.x);
    EXPECT_TRUE(Same(SoftExtended(x).Log2(), Bits(row.signExponent, row.significand))) << x;
  }
}

struct Exp2Row {
  std::uint16_t ySignExponent;
  std::uint64_t ySignificand;
  std::uint16_t signExponent;
  std::uint64_t significand;
};

constexpr Exp2Row kExp2Rows[] = {
    {0x4008, 0xF92504F8D45C46E1ULL, 0x43E3, 0xBF21E44003ACDB20ULL},  // y of pow(1e150, 2), 2^-4 from a tie
    {0x4008, 0xFFC0000000000001ULL, 0x43FE, 0x8000000000000163ULL},  // just above 2^1023, 2^-2 from a tie
    {0xC009, 0x8630000000000000ULL, 0x3BCD, 0xB504F333F9DE6484ULL},  // -1073.5, 2^-3 from a tie
    {0x400C, 0xFFFF000000000000ULL, 0x7FFE, 0xD744FCCAD69D6AF4ULL},  // 16383.75, near the top, 2^-2 from a tie
    {0xC00D, 0x8020800000000000ULL, 0x0000, 0x00001AE89F995AD4ULL},  // -16400.25, a denormal, 2^-3 from a tie
    {0xC00C, 0xFEB1000000000000ULL, 0x0052, 0xD744FCCAD69D6AF4ULL},  // -16300.25, 2^-2 from a tie
    {0x3FD7, 0x8000000000000000ULL, 0x3FFF, 0x800000000058B90CULL},  // 2^-40, 2^-2 from a tie
    {0xBFBE, 0xC000000000000000ULL, 0x3FFE, 0xFFFFFFFFFFFFFFFFULL},  // -3 * 2^-66, past the first pass, 2^-6 from a tie
    {0x4007, 0xCFFD905535A9EC5DULL, 0x419E, 0xFCA5177FD3230A95ULL},  // hard, y = 415.98097, 2^-15 from a tie
    {0xC008, 0x8BE6572471A9356EULL, 0x3DCF, 0xA9018DCCF5887914ULL},  // hard, y = -559.59907, 2^-15 from a tie
    {0xC008, 0xEA72F4DC8239FC77ULL, 0x3C55, 0x936BF2EA21974D82ULL},  // hard, y = -937.7962, 2^-14 from a tie
    {0x4007, 0xDADD2833B5976D79ULL, 0x41B4, 0xD3FB11A4E1F75FF9ULL},  // hard, y = 437.72779, 2^-14 from a tie
    {0x4007, 0x9FCFD8DDEE252785ULL, 0x413E, 0xC53D596452A893D8ULL},  // hard, y = 319.62381, 2^-14 from a tie
    {0xC007, 0x81D26A67781ECD62ULL, 0x3EFB, 0xA3D693196F0B75ABULL},  // hard, y = -259.64387, 2^-14 from a tie
};

TEST(LogExp, Exp2IsCorrectlyRounded) {
  for (const Exp2Row& row : kExp2Rows) {
    const SoftExtended y = Bits(row.ySignExponent, row.ySignificand);
    EXPECT_TRUE(Same(y.Exp2(), Bits(row.signExponent, row.significand))) << y;
  }
}

TEST(LogExp, SpecialValuesAndExactResults) {
  const SoftExtended inf = SoftExtended::Infinity();
  const SoftExtended zero = Bits(0, 0);
  const SoftExtended defaultNaN = Bits(0xFFFF, 0xC000'0000'0000'0000ULL);
  const struct {
    const char* what;
    SoftExtended actual;
    SoftExtended expected;
  } rows[] = {
      {"log2 2^100", SoftExtended::FromParts(1, 100).Log2(), SoftExtended(100)},
      {"log2 2^-16445, the smallest denormal", Bits(0, 1).Log2(), SoftExtended(-16445)},
      {"log2 1", SoftExtended(1).Log2(), zero},
      {"log2 +0", zero.Log2(), -inf},
      {"log2 -0", Bits(0x8000, 0).Log2(), -inf},
      {"log2 -1", SoftExtended(-1).Log2(), defaultNaN},
      {"log2 -inf", (-inf).Log2(), defaultNaN},
      {"log2 +inf", inf.Log2(), inf},
      {"log2 of a signaling NaN: quietened", Bits(0x7FFF, kLead | 1).Log2(), Bits(0x7FFF, kLead | (kLead >> 1) | 1)},
      // The neighbours of 1, where the logarithm is tiny and only its
      // relative error counts (worked out at 800 bits).
      {"log2 (1 + 2^-63)", SoftExtended::FromParts(kLead + 1, -63).Log2(), Bits(0x3FC0, 0xB8AA3B295C17F0BBULL)},
      {"log2 (1 - 2^-64)", SoftExtended::FromParts(~0ULL, -64).Log2(), Bits(0xBFBF, 0xB8AA3B295C17F0BCULL)},
      {"2^0", zero.Exp2(), SoftExtended(1)},
      {"2^-3", SoftExtended(-3).Exp2(), SoftExtended(0.125)},
      {"2^-16445, the smallest denormal", SoftExtended(-16445).Exp2(), Bits(0, 1)},
      {"2^-16446, a tie to the even zero", SoftExtended(-16446).Exp2(), zero},
      {"2^(-16446 + 2^-48), above the tie", (SoftExtended(-16446) + SoftExtended::FromParts(1, -48)).Exp2(),
       Bits(0, 1)},
      {"2^(16384 - 2^-50), the highest y below the overflow", SoftExtended::FromParts(~0ULL, -50).Exp2(),
       Bits(0x7FFE, 0xFFFFFFFFFFFFD3A3ULL)},
      {"2^16384", SoftExtended(16384).Exp2(), inf},
      {"2^+inf", inf.Exp2(), inf},
      {"2^-inf", (-inf).Exp2(), zero},
      {"2^(2^-70): within a quarter unit of 1", SoftExtended::FromParts(1, -70).Exp2(), SoftExtended(1)},
      {"2^(-2^-70)", (-SoftExtended::FromParts(1, -70)).Exp2(), SoftExtended(1)},
  };
  for (const auto& row : rows) EXPECT_TRUE(Same(row.actual, row.expected)) << row.what;
  EXPECT_TRUE(SoftExtended::QuietNaN().Exp2().IsNan());
}

// What every value must satisfy, whatever its last bits: log2 never
// decreases from one double to the next, and 2^(log2 x) comes back to x.
TEST(LogExp, Log2IsMonotoneAndExp2InvertsIt) {
  std::mt19937_64 random(20261216);
  for (int i = 0; i < 20'000; ++i) {
    const double x = std::bit_cast<double>((random() & 0x000F'FFFF'FFFF'FFFFULL) | 0x3FF0'0000'0000'0000ULL);
    const double next = std::nextafter(x, 4.0);
    const SoftExtended lx = SoftExtended(x).Log2();
    ASSERT_TRUE(lx <= SoftExtended(next).Log2()) << x;
    // log2 x in [0, 1): an error of half a unit of 2^-64 in it moves 2^y by
    // under 2^-64 relative, so x comes back to within one unit of its 64 bits.
    const SoftExtended back = lx.Exp2();
    const SoftExtended ratio = back / SoftExtended(x);
    ASSERT_TRUE(ratio >= SoftExtended(1) - SoftExtended::FromParts(1, -62) &&
                ratio <= SoftExtended(1) + SoftExtended::FromParts(1, -62))
        << x << " came back as " << back;
  }
}

struct PowRow {
  std::uint64_t x;  // a double's bits
  bool overflow;
  std::uint16_t signExponent;
  std::uint64_t significand;
};

// Each step of pow's logarithm path rounded as the x87 rounds, with log2 and
// 2^y correctly rounded.  1.3398004418995202e154 is the smallest double that
// overflows; the double below it does not.
constexpr PowRow kPowRows[] = {
    {0x5FEFFA029B2111A6ULL, true, 0, 0},  // 1.3398004418995202e+154: overflow
    {0x5FEF06D5A4BF631FULL, false, 0x43FE, 0xF0A9FB2717A2ACE1ULL},  // 1.3e+154
    {0x5D00CB70D24B7379ULL, false, 0x43A1, 0x8D07E33455638317ULL},  // 1e+140
    {0x1FF1297872D9CBB5ULL, false, 0x3BFF, 0x93445B8731587E85ULL},  // 8e-155
    {0x4FF0000000000000ULL, false, 0x41FF, 0x8000000000000000ULL},  // 1.157920892373162e+77
    {0x2FE0000000000000ULL, false, 0x3DFC, 0xFFFFFFFFFFFFFD3AULL},  // 4.3180842775472223e-78
    {0x1EB67E9C127B6E74ULL, false, 0x0000, 0},  // 1e-160: 0
    {0x5FEFFA029B2111A5ULL, false, 0x43FE, 0xFFA032AA4169BEA4ULL},  // 1.33980044189952e+154
};

TEST(LogExp, PowOnTheLogarithmPath) {
  // Run as an action, whose front end hears pow's report.
  std::vector<std::string> boxes;
  Session session;
  Frontend frontend;
  frontend.mathError = [&](const std::string& text) { boxes.push_back(text); };
  Outcome outcome;
  const detail::ActionScope action(session, frontend, outcome);
  for (const PowRow& row : kPowRows) {
    for (const double sign : {1.0, -1.0}) {
      const double x = sign * std::bit_cast<double>(row.x);
      boxes.clear();
      const SoftExtended result = ext::ToSoft(fpu::Pow2(x));
      if (row.overflow) {
        EXPECT_TRUE(Same(result, SoftExtended::Infinity())) << x;
        EXPECT_EQ(boxes, std::vector<std::string>{"pow: OVERFLOW error"}) << x;
      } else {
        EXPECT_TRUE(Same(result, Bits(row.signExponent, row.significand))) << x;
        EXPECT_TRUE(boxes.empty()) << x;
      }
    }
  }
  fpu::Reset();
}

}  // namespace
}  // namespace korvelix::core
