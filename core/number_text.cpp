#include "core/number_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "core/bit_cast.h"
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

// Whether the eight characters at p are all digits, and if so their number.
// One load and three multiplications, where the loop over the digits is eight
// dependent steps.  The character at p is in the lowest byte (little-endian
// only).  A byte is a digit when its high nibble is 3 both before and after
// adding 6; a byte whose high nibble is not 3 never carries a wrong answer
// into the next.
inline bool EightDigits(const char* p, std::uint32_t& value) {
  std::uint64_t v;
  std::memcpy(&v, p, sizeof v);
  if (((v & 0xF0F0F0F0F0F0F0F0ULL) | (((v + 0x0606060606060606ULL) & 0xF0F0F0F0F0F0F0F0ULL) >> 4)) !=
      0x3333333333333333ULL) {
    return false;
  }
  v -= 0x3030303030303030ULL;
  v = v * 10 + (v >> 8);  // each byte pair: 10 * first + second, in the odd bytes
  v = (((v & 0x000000FF000000FFULL) * (100 + (1'000'000ULL << 32))) +
       (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10'000ULL << 32)))) >> 32;
  value = static_cast<std::uint32_t>(v);
  return true;
}

struct PowerTables {
  const Extended* small;
  const Extended* by32;
  const Extended* by512;
};

// The three tables behind one guard.
[[gnu::always_inline]] inline const PowerTables& Tables() {
  static const PowerTables tables{pow10::SmallPowers(), pow10::PowersBy32(), pow10::PowersBy512()};
  return tables;
}

// The scaling of ScaleByPowerOfTen, inline in both conversions.  Callers
// fetch the tables before their first floating-point step: any call while a
// value is in the unit's registers stores it and loads it back, and the unit
// reads a 10-byte value back from memory only after a long wait.
[[gnu::always_inline]] inline Extended Scale(Extended x, int n, bool& overflow, const PowerTables& tables) {
  if (n == 0) return x;
  if (n >= kMaxDecimalScale) {
    overflow = overflow || x != 0;
    return x == 0 ? x : (ext::SignBit(x) ? -ext::Infinity() : ext::Infinity());
  }
  if (n <= -kMaxDecimalScale) return ext::SignBit(x) ? -Extended(0) : Extended(0);
  const bool down = n < 0;
  const int m = down ? -n : n;
  const Extended* const small = tables.small;
  const Extended* const by32 = tables.by32;
  const Extended* const by512 = tables.by512;
  // The factors are finite and at least 1: a quotient is infinite exactly when
  // x is, and an infinite product stays infinite through the later steps.  So
  // one look sees every overflow, and when dividing it need not wait for the
  // quotients.
  if (down && ext::IsInf(x)) overflow = true;
  auto apply = [&](Extended factor) { x = down ? x / factor : x * factor; };
  apply(small[m % 32]);
  if ((m / 32) % 16 != 0) apply(by32[(m / 32) % 16 - 1]);
  if (m / 512 != 0) apply(by512[m / 512 - 1]);
  if (!down && ext::IsInf(x)) overflow = true;
  return x;
}

constexpr std::uint64_t kPowersOfTen[19] = {
    1ULL, 10ULL, 100ULL, 1'000ULL, 10'000ULL, 100'000ULL, 1'000'000ULL, 10'000'000ULL, 100'000'000ULL,
    1'000'000'000ULL, 10'000'000'000ULL, 100'000'000'000ULL, 1'000'000'000'000ULL, 10'000'000'000'000ULL,
    100'000'000'000'000ULL, 1'000'000'000'000'000ULL, 10'000'000'000'000'000ULL, kTenTo17, kTenTo18,
};

// The integer v exactly as an extended value (every integer below 2^64 is one).
template <class T>
T WidenInteger(std::uint64_t v) {
  if constexpr (std::is_same_v<T, long double>) {
    return static_cast<long double>(v);
  } else {
    return ext::FromParts(v, 0);
  }
}

// v rounded to the nearest integer, ties to even; v >= 0 and below 2^64 after
// rounding.  On the x87 one rounding store does it: round-to-integer followed
// by a truncating conversion would switch the unit's rounding mode twice per
// number, which was most of the writer's time.
template <class T>
std::uint64_t NearestInteger(T v) {
#if defined(__x86_64__) || defined(__i386__)
  if constexpr (std::is_same_v<T, long double>) {
    if (v < 0x1p63L) {
      // llrint without the call: a store in the unit's own rounding mode.
      std::int64_t rounded;
      asm("fistpll %0" : "=m"(rounded) : "t"(v) : "st");
      return static_cast<std::uint64_t>(rounded);
    }
  }
#endif
  return ext::ToUInt64(ext::RoundToInteger(v));
}

// e with |v| = 1.f * 2^e, for a finite, normal v, without the call of ilogb.
template <class T>
[[gnu::always_inline]] inline int BinaryExponentOf(T v) {
  if constexpr (std::is_same_v<T, long double> && std::numeric_limits<T>::digits == 64) {
    // Through the double of v: the unit's 8-byte store is read back at once,
    // where a read of the exponent field of its 10-byte store waits for it.
    // The double has the same exponent unless it is out of the double range
    // or v rounded up to the next power of two.
    const double wide = static_cast<double>(v);
    const auto bits = BitCast<std::uint64_t>(wide);
    const int field = static_cast<int>(bits >> 52) & 0x7FF;
    if (field != 0 && field != 0x7FF) {
      const bool roundedUp =
          (bits & 0xF'FFFF'FFFF'FFFFULL) == 0 && std::fabs(static_cast<long double>(wide)) > std::fabs(v);
      return field - 1023 - (roundedUp ? 1 : 0);
    }
    // Sign and exponent are the two bytes after the 64-bit significand.
    const auto bytes = BitCast<std::array<unsigned char, sizeof(long double)>>(v);
    std::uint16_t signAndExponent;
    std::memcpy(&signAndExponent, &bytes[8], sizeof signAndExponent);
    return (signAndExponent & 0x7FFF) - 16383;
  } else {
    return ext::BinaryExponent(v);
  }
}

// "00" "01" .. "99", for writing two digits per division.
constexpr auto kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Writes v in decimal so that it ends just before `end`; answers where it
// starts.
char* WriteBackwards(std::uint64_t v, char* end) {
  while (v >= 100) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * (v % 100)], 2);
    v /= 100;
  }
  if (v >= 10) {
    end -= 2;
    std::memcpy(end, &kDigitPairs[2 * v], 2);
  } else {
    *--end = static_cast<char>('0' + v);
  }
  return end;
}

// A digit string cut from the 18 significant digits: `length` digits (at most
// 18, no trailing zeros) and the exponent E of 0.D x 10^E.  The buffer is
// filled with '0' beyond the digits, so a writer may copy a fixed 20 bytes
// from any digit on and keep as many as it needs.
struct ShortForm {
  int exponent = 0;
  int length = 0;
  char digits[40];
};

// The 18-digit S cut to P digits: S div 10^(18-P), plus one when the digit
// after the cut is 5 or more; a carry out of the first digit gives 1.
inline std::uint64_t CutTo(std::uint64_t scaled, int precision, bool& carried) {
  const std::uint64_t unit = kPowersOfTen[18 - precision];
  std::uint64_t kept = scaled / unit;
  if (scaled % unit >= unit / 2 && ++kept == kPowersOfTen[precision]) {
    carried = true;
    return 1;
  }
  return kept;
}

template <int P>
std::uint64_t CutTo(std::uint64_t scaled, bool& carried) {
  return CutTo(scaled, P, carried);
}

// Steps 1 to 3 of the decimal form: the class of the value and, for a finite,
// normal, nonzero magnitude, the 18-digit integer S with |value| ~ S x
// 10^(E - 18).  Nothing here depends on the precision the value is written
// at.  Inline in both writers: a long double argument goes through memory,
// and the unit reads a 10-byte value back from a store only after a long wait.
[[gnu::always_inline]] inline SignificantDigits FindDigits(Extended value, const PowerTables& tables) {
  SignificantDigits d;
  if (ext::IsNan(value)) {
    d.kind = SignificantDigits::Kind::kNaN;
    return d;
  }
  d.negative = ext::SignBit(value);
  if (ext::IsInf(value)) {
    d.kind = SignificantDigits::Kind::kInfinity;
    return d;
  }
  if (ext::IsZeroOrDenormal(value)) {
    d.negative = false;
    return d;
  }
  d.kind = SignificantDigits::Kind::kFinite;
  const int e = BinaryExponentOf(value);
  const Extended magnitude = ext::Abs(value);
  // 19728 / 65536 lies just below log10(2); the shift floors negative products too.
  int decimalExponent = ((e * 19728) >> 16) + 1;
  bool unused = false;
  std::uint64_t scaled = NearestInteger(Scale(magnitude, 18 - decimalExponent, unused, tables));
  if (scaled >= kTenTo18) {
    scaled = NearestInteger(WidenInteger<Extended>(scaled) / 10);
    ++decimalExponent;
  }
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
  d.scaled = scaled;
  d.exponent = decimalExponent;
  return d;
}

// Steps 4 to 7, for a finite value: S cut to `precision` digits half away from
// zero, then without trailing zeros.  Cutting is done on S as an integer: the
// (P+1)-th digit is 5 or more exactly when S mod 10^(18-P) >= 5 * 10^(17-P),
// and adding one to the last kept digit with carries is adding one to
// S div 10^(18-P).
inline void CutDigits(const SignificantDigits& d, int precision, ShortForm& form) {
  int decimalExponent = d.exponent;
  std::uint64_t kept = d.scaled;
  int length = 18;
  if (precision < 18) {
    bool carried = false;
    // The precisions the program writes get a constant divisor (a multiply);
    // the others a division.
    switch (precision) {
      case 3: kept = CutTo<3>(d.scaled, carried); break;
      case 4: kept = CutTo<4>(d.scaled, carried); break;
      case 5: kept = CutTo<5>(d.scaled, carried); break;
      case 15: kept = CutTo<15>(d.scaled, carried); break;
      default: kept = CutTo(d.scaled, precision, carried); break;
    }
    length = carried ? 1 : precision;
    if (carried) ++decimalExponent;
  }
  std::memset(form.digits, '0', sizeof form.digits);
  form.exponent = decimalExponent;
  form.length = 0;
  if (kept == 0) return;
  while (kept % 10 == 0) {
    kept /= 10;
    --length;
  }
  WriteBackwards(kept, form.digits + length);
  form.length = length;
}

std::size_t CopyText(const char* text, char* out) {
  const std::size_t n = std::strlen(text);
  std::memcpy(out, text, n);
  return n;
}

// The general format of `d` at a precision of 2 to 18, into `out`.
[[gnu::always_inline]] inline std::size_t Write(const SignificantDigits& d, int precision, char sep, char* const out) {
  switch (d.kind) {
    case SignificantDigits::Kind::kNaN: return CopyText("NAN", out);
    case SignificantDigits::Kind::kInfinity: return CopyText(d.negative ? "-INF" : "INF", out);
    case SignificantDigits::Kind::kZero: return CopyText("0", out);
    case SignificantDigits::Kind::kFinite: break;
  }
  ShortForm form;
  CutDigits(d, precision, form);
  const char* const digits = form.digits;
  const int length = form.length;
  const int e = form.exponent;
  // Every piece is copied as a fixed 20 bytes (the digit buffer's zeros pad
  // it) and the end moved by what is kept, which leaves no call to memcpy.
  // The furthest a copy reaches: "-" + 18 digits + sep + 20 bytes.
  char* p = out;
  if (d.negative) *p++ = '-';
  if (e >= -3 && e <= precision) {
    if (e <= 0) {
      *p++ = '0';
      if (length != 0) {
        *p++ = sep;
        std::memcpy(p, "000", 3);
        p += -e;
        std::memcpy(p, digits, 20);
        p += length;
      }
    } else if (length <= e) {
      std::memcpy(p, digits, 20);
      p += e;
    } else {
      std::memcpy(p, digits, 20);
      p += e;
      *p++ = sep;
      std::memcpy(p, digits + e, 20);
      p += length - e;
    }
    return static_cast<std::size_t>(p - out);
  }
  assert(length > 0);
  *p++ = digits[0];
  if (length > 1) {
    *p++ = sep;
    std::memcpy(p, digits + 1, 20);
    p += length - 1;
  }
  *p++ = 'E';
  const int shown = e - 1;
  if (shown < 0) *p++ = '-';
  char exponent[8];
  char* const exponentEnd = exponent + sizeof exponent;
  const char* const exponentBegin = WriteBackwards(static_cast<std::uint64_t>(shown < 0 ? -shown : shown), exponentEnd);
  p = std::copy<const char*>(exponentBegin, exponentEnd, p);
  return static_cast<std::size_t>(p - out);
}

}  // namespace

Extended ScaleByPowerOfTen(Extended x, int n, bool& overflow) { return Scale(x, n, overflow, Tables()); }

// Aligned so that its loops do not straddle fetch blocks by the accident of
// what the linker put before it: that alone moved its time by a tenth
// between two builds of the same code.
[[gnu::aligned(64)]] Extended StrToFloat(std::string_view text) {
  // The conversion runs masked and leaves no fault behind; only a fault that
  // was already pending is raised, before the text is examined.
  fpu::Wait();
  assert(ext::RoundsAsModelled() && "the conversions round to nearest in extended precision");
  const char sep = DecimalSeparator();
  const PowerTables& tables = Tables();
  const char* p = text.data();
  const char* const end = p + text.size();
  auto skipBlanks = [&] {
    while (p != end && *p == ' ') ++p;
  };

  skipBlanks();
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';

  // M is kept as an integer for its first 19 digits: below 10^19 < 2^64 every
  // extended product and sum of the accumulation is exact, so the integer
  // gives the same M with none of the unit's latency per digit.  Digits after
  // those go through the unit one by one, each product and sum rounded.  M
  // once infinite stays infinite, so one look after a run sees an overflow.
  std::uint64_t whole = 0;
  int wholeRoom = 19;
  bool wide = false;
  Extended m = 0;
  bool overflow = false;
  // Reads a run of digits into M; answers how many there were.
  auto readDigits = [&]() -> std::size_t {
    const char* const first = p;
    if constexpr (std::endian::native == std::endian::little) {
      std::uint32_t eight = 0;
      while (wholeRoom >= 8 && end - p >= 8 && EightDigits(p, eight)) {
        whole = whole * 100'000'000 + eight;
        p += 8;
        wholeRoom -= 8;
      }
    }
    for (; wholeRoom > 0 && p != end && IsDigit(*p); ++p, --wholeRoom) {
      whole = whole * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    if (p != end && IsDigit(*p)) {
      if (!wide) m = WidenInteger<Extended>(whole);
      wide = true;
      for (; p != end && IsDigit(*p); ++p) {
        m = m * 10;
        m = m + (*p - '0');
      }
      if (ext::IsInf(m)) overflow = true;
    }
    return static_cast<std::size_t>(p - first);
  };

  bool consumed = readDigits() != 0;
  int fractionDigits = 0;
  if (p != end && *p == sep) {
    ++p;
    consumed = true;
    // Beyond this many digits the value is long since zero or infinite; the
    // count only has to stay a safe int.
    fractionDigits = static_cast<int>(std::min<std::size_t>(readDigits(), 2 * kMaxDecimalScale));
  }
  if (!consumed) ThrowInvalidText(text);

  int exponent = 0;
  if (p != end && (*p == 'E' || *p == 'e')) {
    ++p;
    bool negativeExponent = false;
    if (p != end && (*p == '+' || *p == '-')) negativeExponent = *p++ == '-';
    while (p != end && IsDigit(*p) && exponent < kTextExponentLimit) exponent = exponent * 10 + (*p++ - '0');
    if (negativeExponent) exponent = -exponent;
  }
  skipBlanks();
  if (p != end) ThrowInvalidText(text);

  if (!wide) m = WidenInteger<Extended>(whole);
  Extended value = Scale(m, exponent - fractionDigits, overflow, tables);
  if (overflow) ThrowInvalidText(text);
  return negative ? -value : value;
}

SignificantDigits SignificantDigitsOf(Extended value) {
  assert(ext::RoundsAsModelled() && "the conversions round to nearest in extended precision");
  return FindDigits(value, Tables());
}

std::size_t WriteGeneral(const SignificantDigits& digits, int precision, char separator, char* out) {
  assert(precision >= 2 && precision <= 18);
  return Write(digits, precision, separator, out);
}

std::string FloatToStrF(Extended value, TFloatFormat format, int precision, int /*digits*/) {
  assert(format == ffGeneral);
  (void)format;
  fpu::Wait();
  assert(ext::RoundsAsModelled() && "the conversions round to nearest in extended precision");
  const PowerTables& tables = Tables();
  const char sep = DecimalSeparator();
  char text[kGeneralTextRoom];
  return std::string(text, Write(FindDigits(value, tables), std::clamp(precision, 2, 18), sep, text));
}

std::string FloatToStr(Extended value) { return FloatToStrF(value, ffGeneral, 15, 0); }

}  // namespace korvelix::core
