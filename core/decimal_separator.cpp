#include "core/decimal_separator.h"

#include <langinfo.h>
#include <locale.h>

#include <string>

#include "core/cp1251.h"

namespace korvelix::core {
namespace {
char gSeparator = kDefaultDecimalSeparator;
}

char DecimalSeparator() { return gSeparator; }

void SetDecimalSeparator(char separator) { gSeparator = separator; }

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

std::optional<std::string> UserLocaleDecimalSymbol() {
  // A private locale object, so the process locale (and with it every printf
  // and stream of the libraries) stays "C".  Made anew on each call, so a
  // changed environment is seen.
  locale_t user = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (user == static_cast<locale_t>(nullptr)) return std::nullopt;
  std::optional<std::string> symbol;
  if (const char* s = nl_langinfo_l(RADIXCHAR, user)) symbol = s;
  freelocale(user);
  return symbol;
}

void RefreshDecimalSeparator() {
  const auto symbol = UserLocaleDecimalSymbol();
  gSeparator = symbol ? SeparatorFromSymbol(*symbol) : kDefaultDecimalSeparator;
}

}  // namespace korvelix::core
