// Powers of ten for the scaling step of both number conversions.
#pragma once

#include <cstdint>

#include "core/extended.h"

namespace korvelix::core::pow10 {

// An entry is significand * 2^exponent exactly, the extended value nearest to
// the power (ties to even); entries up to 1e27 are the powers themselves.
struct PowerOfTen {
  std::uint64_t significand;
  int exponent;
};

extern const PowerOfTen kSmallPowers[32];  // 1e0 .. 1e31
extern const PowerOfTen kPowersBy32[15];   // 1e32, 1e64, .. 1e480
extern const PowerOfTen kPowersBy512[9];   // 1e512, 1e1024, .. 1e4608

// The same tables as extended values, built once.
const Extended* SmallPowers();
const Extended* PowersBy32();
const Extended* PowersBy512();

}  // namespace korvelix::core::pow10
