// 128-bit unsigned integers, as much as the software extended type needs:
// the exact product of two significands, a long quotient, shifts that keep
// what falls off as a sticky bit.
//
// Multiply and Divide have two paths.  Where the compiler has unsigned
// __int128 that one is used (unless KORVELIX_PORTABLE_UINT128 is defined); the
// portable path (32-bit limbs, Knuth's long division) is always compiled too,
// so the tests can hold the two against each other on any machine that has
// both.
//
//   Multiply(2^63, 6)                 -> {hi 3, lo 0}
//   Divide({hi 1, lo 0}, 3)           -> quotient 0x5555555555555555, remainder 1
//   ShiftRightJam({hi 0, lo 0b1011}, 2) -> {hi 0, lo 0b11}   (the lost 1 sticks)
#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

namespace korvelix::core::wide {

struct UInt128 {
  std::uint64_t hi = 0;
  std::uint64_t lo = 0;
  friend constexpr bool operator==(UInt128, UInt128) = default;
};

constexpr bool Less(UInt128 a, UInt128 b) { return a.hi < b.hi || (a.hi == b.hi && a.lo < b.lo); }

constexpr UInt128 Add(UInt128 a, UInt128 b) {
  const std::uint64_t lo = a.lo + b.lo;
  return {a.hi + b.hi + (lo < a.lo ? 1U : 0U), lo};
}

// a - b for b <= a.
constexpr UInt128 Sub(UInt128 a, UInt128 b) { return {a.hi - b.hi - (a.lo < b.lo ? 1U : 0U), a.lo - b.lo}; }

// 128 for zero.
constexpr int CountLeadingZeros(UInt128 a) {
  return a.hi != 0 ? std::countl_zero(a.hi) : 64 + std::countl_zero(a.lo);
}

// 0 <= n < 128.
constexpr UInt128 ShiftLeft(UInt128 a, int n) {
  assert(n >= 0 && n < 128);
  if (n == 0) return a;
  if (n >= 64) return {a.lo << (n - 64), 0};
  return {a.hi << n | a.lo >> (64 - n), a.lo << n};
}

// a >> n, with bit 0 set when any 1 bit was shifted out; n >= 0, any size.
// Rounding later needs only to know whether something nonzero lay below.
constexpr UInt128 ShiftRightJam(UInt128 a, int n) {
  assert(n >= 0);
  if (n == 0) return a;
  if (n >= 128) return {0, (a.hi | a.lo) != 0 ? 1U : 0U};
  if (n >= 64) {
    const int k = n - 64;
    const std::uint64_t lost = a.lo | (k == 0 ? 0 : a.hi << (64 - k));
    return {0, (a.hi >> k) | (lost != 0 ? 1U : 0U)};
  }
  const std::uint64_t lost = a.lo << (64 - n);
  return {a.hi >> n, (a.hi << (64 - n) | a.lo >> n) | (lost != 0 ? 1U : 0U)};
}

struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};

namespace portable {

constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t a0 = a & 0xFFFFFFFFU, a1 = a >> 32;
  const std::uint64_t b0 = b & 0xFFFFFFFFU, b1 = b >> 32;
  const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
  // The middle column cannot overflow: three 32-bit quantities summed.
  const std::uint64_t middle = (p00 >> 32) + (p01 & 0xFFFFFFFFU) + (p10 & 0xFFFFFFFFU);
  return {p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32), middle << 32 | (p00 & 0xFFFFFFFFU)};
}

// n / d for n.hi < d (so the quotient fits 64 bits): Knuth's algorithm D with
// two 32-bit quotient digits, as in Hacker's Delight (divlu).
constexpr QuotientRemainder Divide(UInt128 n, std::uint64_t d) {
  assert(n.hi < d);
  constexpr std::uint64_t kBase = 1ULL << 32;
  const int s = std::countl_zero(d);
  d <<= s;
  const std::uint64_t un32 = s == 0 ? n.hi : (n.hi << s | n.lo >> (64 - s));
  const std::uint64_t un10 = n.lo << s;
  const std::uint64_t vn1 = d >> 32, vn0 = d & 0xFFFFFFFFU;
  const std::uint64_t un1 = un10 >> 32, un0 = un10 & 0xFFFFFFFFU;

  std::uint64_t q1 = un32 / vn1;
  std::uint64_t rhat = un32 - q1 * vn1;
  while (q1 >= kBase || q1 * vn0 > (rhat << 32 | un1)) {
    --q1;
    rhat += vn1;
    if (rhat >= kBase) break;
  }
  const std::uint64_t un21 = (un32 << 32 | un1) - q1 * d;

  std::uint64_t q0 = un21 / vn1;
  rhat = un21 - q0 * vn1;
  while (q0 >= kBase || q0 * vn0 > (rhat << 32 | un0)) {
    --q0;
    rhat += vn1;
    if (rhat >= kBase) break;
  }
  const std::uint64_t rem = (un21 << 32 | un0) - q0 * d;
  return {q1 << 32 | q0, rem >> s};
}

}  // namespace portable

#if defined(__SIZEOF_INT128__)
namespace native {

__extension__ using U128 = unsigned __int128;

constexpr UInt128 Multiply(std::uint64_t a, std::uint64_t b) {
  const U128 p = static_cast<U128>(a) * b;
  return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
}

constexpr QuotientRemainder Divide(UInt128 n, std::uint64_t d) {
  assert(n.hi < d);
  const U128 wide = static_cast<U128>(n.hi) << 64 | n.lo;
  return {static_cast<std::uint64_t>(wide / d), static_cast<std::uint64_t>(wide % d)};
}

}  // namespace native

#endif

#if defined(__SIZEOF_INT128__) && !defined(KORVELIX_PORTABLE_UINT128)
using native::Divide;
using native::Multiply;
#else
using portable::Divide;
using portable::Multiply;
#endif

}  // namespace korvelix::core::wide
