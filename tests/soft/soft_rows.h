// What the software type's tests share: a value by its bits, and a check
// that compares bits, so that -0 is not +0 and NaNs compare too.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "core/soft_extended.h"

namespace korvelix::core::soft_rows {

constexpr std::uint64_t kLead = 1ULL << 63;

inline SoftExtended Bits(std::uint16_t signExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signExponent, significand);
}

inline ::testing::AssertionResult Same(SoftExtended actual, SoftExtended expected) {
  if (actual.SignExponent() == expected.SignExponent() && actual.Significand() == expected.Significand()) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << std::hex << actual << " is not " << expected;
}

}  // namespace korvelix::core::soft_rows
