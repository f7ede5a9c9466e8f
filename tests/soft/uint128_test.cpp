// The 128-bit helpers of the software extended type: worked rows, and the
// portable multiply and divide against the compiler's __int128 on random
// operands, so the path other compilers take is checked here too.
#include "core/uint128.h"

#include <cstdint>
#include <random>

#include <gtest/gtest.h>

namespace korvelix::core::wide {
namespace {

// Worked rows pin down the carries and borrows between the two 64-bit halves, written {hi, lo},
// and the edges of the shifts. The random tests then check portable division twice: by multiplying
// back, which runs on any compiler, and against the native versions where __int128 exists. The
// division operands are made so that the high half is below the divisor, which keeps the quotient
// within 64 bits.
constexpr std::uint64_t kMax = ~0ULL;

TEST(UInt128, WorkedRows) {
  // 2^63 * 6 = 3 * 2^64, so the product lies wholly in the high half.
  EXPECT_EQ(portable::Multiply(1ULL << 63, 6), (UInt128{3, 0}));
  // The largest product: (2^64 - 1)^2 = (2^64 - 2) * 2^64 + 1.
  EXPECT_EQ(portable::Multiply(kMax, kMax), (UInt128{kMax - 1, 1}));
  EXPECT_EQ(portable::Multiply(0, kMax), (UInt128{0, 0}));
  const QuotientRemainder third = portable::Divide({1, 0}, 3);
  EXPECT_EQ(third.quotient, 0x5555'5555'5555'5555ULL);
  EXPECT_EQ(third.remainder, 1U);
  const QuotientRemainder top = portable::Divide({kMax - 1, kMax}, kMax);  // (2^128 - 2^64 - 1) / (2^64 - 1)
  EXPECT_EQ(top.quotient, kMax);
  EXPECT_EQ(top.remainder, kMax - 1);
  const QuotientRemainder small = portable::Divide({0, 1000}, 7);
  EXPECT_EQ(small.quotient, 142U);
  EXPECT_EQ(small.remainder, 6U);
}

TEST(UInt128, ShiftsKeepWhatFallsOffAsAStickyBit) {
  // The bits shifted out are ORed together into the lowest bit kept, so later rounding can still
  // tell a tie from slightly more: 0b1011 >> 2 is 0b10 with 0b11 lost, giving 0b11, while 0b1000
  // >> 2 loses zeros and stays 0b10.
  EXPECT_EQ(ShiftRightJam({0, 0b1011}, 2), (UInt128{0, 0b11}));
  EXPECT_EQ(ShiftRightJam({0, 0b1000}, 3), (UInt128{0, 0b1}));
  EXPECT_EQ(ShiftRightJam({0, 0b1000}, 2), (UInt128{0, 0b10}));
  EXPECT_EQ(ShiftRightJam({1, 0}, 64), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam({1, 1}, 64), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam({2, 1}, 65), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam({4, 0}, 65), (UInt128{0, 2}));
  EXPECT_EQ(ShiftRightJam({1ULL << 63, 0}, 127), (UInt128{0, 1}));
  // Counts of 128 and above must not reach a machine shift; what remains is whether the value was
  // nonzero.
  EXPECT_EQ(ShiftRightJam({0, 1}, 500), (UInt128{0, 1}));
  EXPECT_EQ(ShiftRightJam({0, 0}, 500), (UInt128{0, 0}));
  EXPECT_EQ(ShiftRightJam({0x8000'0000'0000'0001ULL, 0}, 1), (UInt128{0x4000'0000'0000'0000ULL, 0x8000'0000'0000'0000ULL}));
  EXPECT_EQ(ShiftLeft({0, 1}, 127), (UInt128{1ULL << 63, 0}));
  EXPECT_EQ(ShiftLeft({0, kMax}, 4), (UInt128{0xF, kMax << 4}));
  EXPECT_EQ(CountLeadingZeros({0, 1}), 127);
  EXPECT_EQ(CountLeadingZeros({1, 0}), 63);
  EXPECT_EQ(CountLeadingZeros({0, 0}), 128);
  EXPECT_EQ(Add({0, kMax}, {0, 1}), (UInt128{1, 0}));
  EXPECT_EQ(Sub({1, 0}, {0, 1}), (UInt128{0, kMax}));
  EXPECT_TRUE(Less({0, kMax}, {1, 0}));
  EXPECT_FALSE(Less({1, 0}, {1, 0}));
}

// Multiplying back is its own check of a quotient: q * d + r == n, r < d.
TEST(UInt128, PortableDivisionIsExact) {
  std::mt19937_64 random(0xD1F1DE);
  for (int i = 0; i < 1'000'000; ++i) {
    // The random shift spreads the divisors over all bit lengths; without it nearly all would be
    // close to 64 bits long.
    std::uint64_t d = random() >> (random() % 64);
    if (d == 0) d = 1;
    // Reducing the high half modulo d gives n < d * 2^64.
    const UInt128 n{random() % d, random()};
    const QuotientRemainder qr = portable::Divide(n, d);
    ASSERT_LT(qr.remainder, d);
    // Relies on portable::Multiply, so a failure here can come from either routine.
    ASSERT_EQ(Add(portable::Multiply(qr.quotient, d), {0, qr.remainder}), n) << n.hi << ' ' << n.lo << " / " << d;
  }
}

TEST(UInt128, PortableMatchesNative) {
#if defined(__SIZEOF_INT128__)
  std::mt19937_64 random(0x128);
  for (int i = 0; i < 1'000'000; ++i) {
    const std::uint64_t a = random() >> (random() % 64);
    const std::uint64_t b = random() >> (random() % 64);
    ASSERT_EQ(portable::Multiply(a, b), native::Multiply(a, b)) << a << " * " << b;
    const std::uint64_t d = b == 0 ? 1 : b;
    const UInt128 n{a % d, random()};
    const QuotientRemainder p = portable::Divide(n, d);
    const QuotientRemainder q = native::Divide(n, d);
    ASSERT_EQ(p.quotient, q.quotient);
    ASSERT_EQ(p.remainder, q.remainder);
  }
#else
  GTEST_SKIP() << "this compiler has no unsigned __int128 to compare the portable path with";
#endif
}

}  // namespace
}  // namespace korvelix::core::wide
