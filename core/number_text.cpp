#include "core/number_text.h"

#include <algorithm>
#include <cassert>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "core/pow10_tables.h"

namespace korvelix::core {
namespace {

constexpr int kMaxDecimalScale = 5120;
constexpr int kTextExponentLimit = 500;
constexpr std::uint64_t kTenTo17 = 100'000'000'000'000'000ULL;
constexpr std::uint64_t kTenTo18 = 1'000'000'000'000'000'000ULL;

[[noreturn]] void ThrowInvalidText(std::string_view text) {
  std::string message = "'";
  message.append(text);
  message.append("' is not a valid floating point value");
  throw EConvertError(std::move(message));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n, bool& overflow) {
  if (n == 0) return x;
  if (n >= kMaxDecimalScale) {
    overflow = overflow || x != 0;
    return x == 0 ? x : (ext::SignBit(x) ? -ext::Infinity() : ext::Infinity());
  }
  if (n <= -kMaxDecimalScale) return ext::SignBit(x) ? -Extended(0) : Extended(0);
  const bool down = n < 0;
  const int m = down ? -n : n;
  const Extended factors[3] = {
      pow10::SmallPowers()[m % 32],
      (m / 32) % 16 != 0 ? pow10::PowersBy32()[(m / 32) % 16 - 1] : Extended(1),
      m / 512 != 0 ? pow10::PowersBy512()[m / 512 - 1] : Extended(1),
  };
  const bool apply[3] = {true, (m / 32) % 16 != 0, m / 512 != 0};
  for (int i = 0; i < 3; ++i) {
    if (!apply[i]) continue;
    x = down ? x / factors[i] : x * factors[i];
    if (ext::IsInf(x)) overflow = true;
  }
  return x;
}

Extended StrToFloat(std::string_view text) {
  // The conversion runs masked and leaves no fault behind; only a fault that
  // was already pending is raised, before the text is examined.
  fpu::Wait();
  const char sep = DecimalSeparator();
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto skipBlanks = [&] {
    while (i < n && text[i] == ' ') ++i;
  };

  skipBlanks();
  bool negative = false;
  if (i < n && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  Extended m = 0;
  bool overflow = false;
  bool consumed = false;
  auto accumulate = [&](char digit) {
    m = m * 10;
    m = m + (digit - '0');
    if (ext::IsInf(m)) overflow = true;
  };
  while (i < n && IsDigit(text[i])) {
    accumulate(text[i++]);
    consumed = true;
  }
  int fractionDigits = 0;
  if (i < n && text[i] == sep) {
    ++i;
    consumed = true;
    while (i < n && IsDigit(text[i])) {
      accumulate(text[i++]);
      // Beyond this many digits the value is long since zero or infinite;
      // the count only has to stay a safe int.
      if (fractionDigits < 2 * kMaxDecimalScale) ++fractionDigits;
    }
  }
  if (!consumed) ThrowInvalidText(text);

  int exponent = 0;
  if (i < n && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < n && IsDigit(text[i]) && exponent < kTextExponentLimit) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  skipBlanks();
  if (i != n) ThrowInvalidText(text);

  Extended value = ScaleByPowerOfTen(m, exponent - fractionDigits, overflow);
  if (overflow) ThrowInvalidText(text);
  return negative ? -value : value;
}

DecimalForm ToDecimalForm(Extended value, int precision) {
  DecimalForm form;
  if (ext::IsNan(value)) {
    form.kind = DecimalForm::Kind::kNaN;
    return form;
  }
  if (ext::IsInf(value)) {
    form.kind = DecimalForm::Kind::kInfinity;
    form.negative = ext::SignBit(value);
    return form;
  }
  if (ext::IsZeroOrDenormal(value)) return form;

  const Extended magnitude = ext::Abs(value);
  const int e = ext::BinaryExponent(magnitude);
  // 19728 / 65536 lies just below log10(2); the shift floors negative products too.
  int decimalExponent = ((e * 19728) >> 16) + 1;
  bool unused = false;
  Extended s = ext::RoundToInteger(ScaleByPowerOfTen(magnitude, 18 - decimalExponent, unused));
  if (s >= ext::FromParts(kTenTo18, 0)) {
    s = s / 10;
    ++decimalExponent;
  }
  std::uint64_t scaled = ext::ToUInt64(ext::RoundToInteger(s));
  // Values no single can hold may land one decade off; bring them back to 18
  // digits so the writer never produces a leading zero or a 19th digit.
  while (scaled >= kTenTo18) {
    scaled = (scaled + 5) / 10;
    ++decimalExponent;
  }
  while (scaled != 0 && scaled < kTenTo17) {
    scaled *= 10;
    --decimalExponent;
  }

  char digits[18];
  for (int k = 17; k >= 0; --k) {
    digits[k] = static_cast<char>('0' + scaled % 10);
    scaled /= 10;
  }
  int kept = 18;
  if (precision < 18) {
    kept = precision;
    if (digits[precision] >= '5') {
      int k = precision - 1;
      while (k >= 0 && digits[k] == '9') --k;
      if (k < 0) {
        digits[0] = '1';
        kept = 1;
        ++decimalExponent;
      } else {
        ++digits[k];
        kept = k + 1;
      }
    }
  }
  while (kept > 0 && digits[kept - 1] == '0') --kept;
  form.negative = ext::SignBit(value);
  form.exponent = decimalExponent;
  form.digits.assign(digits, kept);
  return form;
}

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int /*digits*/) {
  assert(format == ffGeneral);
  (void)format;
  fpu::Wait();
  precision = std::clamp(precision, 2, 18);
  const DecimalForm form = ToDecimalForm(value, precision);
  if (form.kind == DecimalForm::Kind::kNaN) return "NAN";
  if (form.kind == DecimalForm::Kind::kInfinity) return form.negative ? "-INF" : "INF";

  const char sep = DecimalSeparator();
  const std::string& d = form.digits;
  const int e = form.exponent;
  std::string out;
  out.reserve(28);
  if (form.negative) out.push_back('-');
  if (e >= -3 && e <= precision) {
    if (e <= 0) {
      out.push_back('0');
      if (!d.empty()) {
        out.push_back(sep);
        out.append(static_cast<std::size_t>(-e), '0');
        out.append(d);
      }
    } else {
      const auto whole = static_cast<std::size_t>(e);
      out.append(d, 0, std::min(whole, d.size()));
      if (d.size() < whole) out.append(whole - d.size(), '0');
      if (d.size() > whole) {
        out.push_back(sep);
        out.append(d, whole);
      }
    }
    return out;
  }
  out.push_back(d[0]);
  if (d.size() > 1) {
    out.push_back(sep);
    out.append(d, 1);
  }
  out.push_back('E');
  const int shown = e - 1;
  if (shown < 0) out.push_back('-');
  out.append(std::to_string(shown < 0 ? -shown : shown));
  return out;
}

std::string FloatToStr(Extended value) { return FloatToStrF(value, ffGeneral, 15, 0); }

}  // namespace korvelix::core
