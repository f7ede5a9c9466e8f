#include "core/decimal_separator.h"

#include <string>

#include "core/cp1251.h"

namespace korvelix::core {

std::optional<char> SingleCp1251Character(std::string_view utf8) {
  const std::string encoded = FromUtf8(utf8);
  if (encoded.size() != 1) return std::nullopt;
  // A character outside the code page comes back as '?', which is no answer.
  if (encoded[0] == cp1251::kUnmappable && utf8 != "?") return std::nullopt;
  return encoded[0];
}

char SeparatorFromSymbol(std::string_view utf8Symbol) {
  return SingleCp1251Character(utf8Symbol).value_or(kDefaultDecimalSeparator);
}

}  // namespace korvelix::core
