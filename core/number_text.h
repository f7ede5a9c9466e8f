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

}  // namespace korvelix::core
