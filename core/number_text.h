// Field text <-> number, with the decimal separator in force (DecimalSeparator()).
//
// Examples with the separator ".":
//   StrToFloat("  12.5  ")  -> 12.5          StrToFloat("\t1") -> EConvertError
//   StrToFloat(".")         -> 0             StrToFloat("-.")  -> -0
//   StrToFloat("1e")        -> 1             StrToFloat("e5")  -> EConvertError
//   StrToFloat("1e4932")    -> 1e4932        StrToFloat("2e4932") -> EConvertError (overflow)
//   StrToFloat("1e5000")    -> EConvertError (the exponent stops at 500, a digit is left)
//   StrToFloat("")          -> EConvertError "'' is not a valid floating point value"
//
//   FloatToStrF(12.25f, ffGeneral, 3, 1)      -> "12.3"     (ties away from zero)
//   FloatToStrF(1234.5f, ffGeneral, 4, 1)     -> "1235"
//   FloatToStrF(123456.f, ffGeneral, 5, 2)    -> "1.2346E5"
//   FloatToStrF(1.5e-7f, ffGeneral, 5, 2)     -> "1.5E-7"
//   FloatToStrF(1e-4f, ffGeneral, 5, 2)       -> "0.0001"
//   FloatToStr(0.1f)                          -> "0.100000001490116"
//   FloatToStr(1e-4f)                         -> "9.99999974737875E-5"
//   FloatToStr(0.02906f)                      -> "0.0290600005537272"  (18 digits rounded first)
//   FloatToStr(NaN) -> "NAN"   FloatToStr(-inf) -> "-INF"   FloatToStr(-0.0) -> "0"
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/extended.h"

namespace korvelix::core {

enum TFloatFormat { ffGeneral };

// x * 10^n, by the three power tables, each product (or quotient for n < 0)
// rounded to extended.  |n| >= 5120 gives infinity or zero.  Sets `overflow`
// when a step left the extended range.
Extended ScaleByPowerOfTen(Extended x, int n, bool& overflow);

// A field text -> extended value, or EConvertError quoting the whole text.
// A pending floating-point fault is raised first, before the text is looked at.
Extended StrToFloat(std::string_view text);

// The general format with `precision` significant digits (clamped to 2..18).
// `digits` has no effect in the general format.
std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int digits);

// FloatToStrF(value, ffGeneral, 15, 0).
std::string FloatToStr(Extended value);

// The writer in two halves, for a caller that writes one value at several
// precisions: the value's 18 significant digits, found once, and the text of
// one precision cut from them.  Finding the digits is all of the writer's
// floating-point work and does not depend on the precision; the precision
// only decides where the integer S is cut.  So for every value v, precision p
// in 2..18 and separator c,
//   WriteGeneral(SignificantDigitsOf(v), p, c, out) writes FloatToStrF(v, ffGeneral, p, 0)
// as it reads with the separator c.
//   SignificantDigitsOf(0.1f)  -> finite, S = 100000001490116119, E = 0   (0.S x 10^E)
//   SignificantDigitsOf(-0.0)  -> zero, not negative  SignificantDigitsOf(-inf) -> infinity, negative
struct SignificantDigits {
  enum class Kind { kZero, kFinite, kInfinity, kNaN } kind = Kind::kZero;
  bool negative = false;
  int exponent = 0;
  std::uint64_t scaled = 0;  // S, 10^17 <= S < 10^18 when finite
};
SignificantDigits SignificantDigitsOf(Extended value);

// Room WriteGeneral needs at `out`: it copies pieces of a fixed size, which
// may reach past the end of the text.
inline constexpr std::size_t kGeneralTextRoom = 48;

// Writes the text into out[0 .. kGeneralTextRoom) and answers its length.
// Unlike FloatToStrF it raises no pending fault and reads no separator.
std::size_t WriteGeneral(const SignificantDigits& digits, int precision, char separator, char* out);

}  // namespace korvelix::core
