/*
 * Converts whole texts between UTF-8 and Windows-1251, one character at a time, through the
 * header's decoder and kHighHalf table.
 */
#include "core/cp1251.h"

namespace korvelix::core {

std::string FromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    // Advances i by at least one byte even on malformed input, so the loop ends.
    const char32_t cp = cp1251::DecodeUtf8(utf8, i);
    out.push_back(cp == 0xFFFD ? cp1251::kUnmappable : cp1251::EncodeCodePoint(cp));
  }
  return out;
}

std::string ToUtf8(std::string_view cp1251Text) {
  std::string out;
  out.reserve(cp1251Text.size() * 2);
  for (const char ch : cp1251Text) {
    const auto b = static_cast<unsigned char>(ch);
    const char32_t cp = b < 0x80 ? b : cp1251::kHighHalf[b - 0x80];
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      // Three bytes suffice, as kHighHalf holds 16-bit code points: 0x85 is U+2026, written E2 80
      // A6.
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

}  // namespace korvelix::core
