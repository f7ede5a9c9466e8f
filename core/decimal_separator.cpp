/*
 * Turns a UTF-8 symbol into a one-byte separator and tells which bytes cannot serve as one.
 */
#include "core/decimal_separator.h"

#include <string>

#include "core/cp1251.h"

namespace korvelix::core {

std::optional<char> SingleCp1251Character(std::string_view utf8) {
  const std::string encoded = FromUtf8(utf8);
  // FromUtf8 gives one byte per decoded character, so this counts characters: two-byte "ю" passes,
  // ",," does not.
  if (encoded.size() != 1) return std::nullopt;
  // A character outside the code page comes back as '?', which is no answer.
  if (encoded[0] == cp1251::kUnmappable && utf8 != "?") return std::nullopt;
  return encoded[0];
}

char SeparatorFromSymbol(std::string_view utf8Symbol) {
  return SingleCp1251Character(utf8Symbol).value_or(kDefaultDecimalSeparator);
}

bool CanSeparateFraction(char separator) {
  // Where char is signed, 0xFE would otherwise compare below 0x20.
  const auto c = static_cast<unsigned char>(separator);
  if (c < 0x20 || c == 0x7F || c == 0x98) return false;
  if (c == ' ' || c == 0xA0) return false;
  if (c >= '0' && c <= '9') return false;
  return c != '+' && c != '-' && c != 'e' && c != 'E';
}

}  // namespace korvelix::core
