// Windows-1251, the code page of every field text.
//
// Field texts are 8-bit strings; the Russian literals are written readably in
// the UTF-8 source and turned into Windows-1251 bytes by the compiler:
//   "мкГн"_w          -> "\xEC\xEA\xC3\xED"
//   ToUtf8("\xCF\xF4") -> "Пф"
//   FromUtf8("Ω")      -> "?"      (no Windows-1251 form)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace korvelix::core {

namespace cp1251 {

// Unicode code points of the bytes 0x80..0xFF.  0x98 has no character in the
// code page; it maps to the C1 control of the same number, both ways.
inline constexpr std::array<char16_t, 128> kHighHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,
};

inline constexpr char kUnmappable = '?';

// The byte for a code point, or kUnmappable.
constexpr char EncodeCodePoint(char32_t cp) {
  if (cp < 0x80) return static_cast<char>(cp);
  for (std::size_t i = 0; i < kHighHalf.size(); ++i) {
    if (kHighHalf[i] == cp) return static_cast<char>(0x80 + i);
  }
  return kUnmappable;
}

// Decodes one UTF-8 sequence at s[i], advancing i.  What is not well-formed
// UTF-8 yields one U+FFFD per maximal subpart, as Unicode and WHATWG decode:
// the longest start of a well-formed sequence (overlong forms, surrogates and
// code points beyond U+10FFFF have none past their lead byte), or else one
// byte; the byte that breaks a sequence is read again as a lead byte.
//   "\xE2\x82\xAC" -> U+20AC      "\xE2\x82" "A" -> U+FFFD, 'A'
//   "\xC0\x80"      -> U+FFFD, U+FFFD   (overlong NUL)
//   "\xED\xA0\x80"  -> U+FFFD x3         (surrogate)
//   "\xF4\x90\x80\x80" -> U+FFFD x4    (beyond U+10FFFF)
constexpr char32_t DecodeUtf8(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i++]);
  if (b0 < 0x80) return b0;
  // The trailing bytes a lead byte needs, and the range its first trailing
  // byte must fall in; this range is what rules out the overlong forms,
  // surrogates and code points beyond U+10FFFF.
  std::size_t need = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  char32_t cp = 0;
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    need = 1;
    cp = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    need = 2;
    cp = b0 & 0x0F;
    if (b0 == 0xE0) lower = 0xA0;
    if (b0 == 0xED) upper = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    need = 3;
    cp = b0 & 0x07;
    if (b0 == 0xF0) lower = 0x90;
    if (b0 == 0xF4) upper = 0x8F;
  } else {
    return 0xFFFD;
  }
  for (; need > 0; --need) {
    if (i == s.size()) return 0xFFFD;
    const auto b = static_cast<unsigned char>(s[i]);
    if (b < lower || b > upper) return 0xFFFD;
    cp = (cp << 6) | (b & 0x3F);
    ++i;
    lower = 0x80;
    upper = 0xBF;
  }
  return cp;
}

constexpr std::size_t EncodedLength(std::string_view utf8) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++n) DecodeUtf8(utf8, i);
  return n;
}

// A string literal usable as a template argument.
template <std::size_t N>
struct Utf8Literal {
  char chars[N]{};
  consteval Utf8Literal(const char (&s)[N]) {
    for (std::size_t i = 0; i < N; ++i) chars[i] = s[i];
  }
  constexpr std::string_view view() const { return {chars, N - 1}; }
};

template <Utf8Literal S>
consteval auto Encode() {
  constexpr std::string_view in = S.view();
  std::array<char, EncodedLength(in)> out{};
  std::size_t i = 0;
  for (char& c : out) {
    const char32_t cp = DecodeUtf8(in, i);
    if (cp == 0xFFFD) throw "malformed UTF-8 in a field text literal";
    c = EncodeCodePoint(cp);
  }
  return out;
}

template <Utf8Literal S>
inline constexpr auto kEncoded = Encode<S>();

}  // namespace cp1251

// UTF-8 text -> Windows-1251 bytes; characters outside the code page become "?".
std::string FromUtf8(std::string_view utf8);

// Windows-1251 bytes -> UTF-8 text.
std::string ToUtf8(std::string_view cp1251Text);

inline namespace literals {
// "Выход"_w: the Windows-1251 bytes of a UTF-8 literal, converted at compile time.
template <cp1251::Utf8Literal S>
constexpr std::string_view operator""_w() {
  return {cp1251::kEncoded<S>.data(), cp1251::kEncoded<S>.size()};
}
}  // namespace literals

}  // namespace korvelix::core
