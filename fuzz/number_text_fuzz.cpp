// libFuzzer target for the two number conversions.
//
// Any bytes go into StrToFloat with both separators: a text is accepted or
// rejected with EConvertError, nothing else.  An accepted value is written at
// every precision, which must not fail.  When the input has 4 bytes or more,
// the first four are also the bits of a single: its FloatToStr text must read
// back to an extended value that rounds to the same single (-0 comes back as
// +0), and that value must write the same text again.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/number_text.h"

namespace {

using namespace korvelix::core;

[[noreturn]] void Fail(const char* what, std::uint32_t bits, const std::string& text) {
  std::fprintf(stderr, "number_text_fuzz: %s (single %08X, text \"%s\")\n", what, static_cast<unsigned>(bits),
               text.c_str());
  std::abort();
}

void ReadAnyText(std::string_view text) {
  Extended value;
  try {
    value = StrToFloat(text);
  } catch (const EConvertError& e) {
    const std::string expected = "'" + std::string(text) + "' is not a valid floating point value";
    if (e.Message() != expected) Fail("the error message does not quote the text", 0, e.Message());
    return;
  }
  for (int precision = 0; precision <= 20; ++precision) {
    const std::string written = FloatToStrF(value, ffGeneral, precision, 1);
    if (written.empty()) Fail("an empty text was written", 0, std::string(text));
  }
}

void RoundTripSingle(std::uint32_t bits) {
  const float single = std::bit_cast<float>(bits);
  if (!std::isfinite(single)) return;
  const std::string text = FloatToStr(ext::FromSingle(single));
  Extended back;
  try {
    back = StrToFloat(text);
  } catch (const EConvertError&) {
    Fail("the text of a single is rejected", bits, text);
  }
  const auto backBits = std::bit_cast<std::uint32_t>(ext::ToSingle(back));
  if (backBits != bits && !(single == 0 && backBits == 0)) Fail("the text reads back to another single", bits, text);
  if (FloatToStr(back) != text) Fail("the value read back writes another text", bits, text);
  for (const int precision : {3, 4, 5}) {
    const std::string shortText = FloatToStrF(ext::FromSingle(single), ffGeneral, precision, 1);
    try {
      StrToFloat(shortText);
    } catch (const EConvertError&) {
      Fail("a short text of a single is rejected", bits, shortText);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fpu::Reset();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (const char separator : {'.', ','}) {
    SetDecimalSeparator(separator);
    ReadAnyText(text);
    if (size >= 4) {
      std::uint32_t bits;
      std::memcpy(&bits, data, sizeof bits);
      RoundTripSingle(bits);
    }
  }
  SetDecimalSeparator('.');
  return 0;
}
