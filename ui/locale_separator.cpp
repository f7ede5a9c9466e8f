#include "ui/locale_separator.h"

#include <langinfo.h>
#include <locale.h>

#include "core/decimal_separator.h"

namespace korvelix::ui {
namespace {
// The locale belongs to the process, and so does what was read of it; only
// the GUI thread reads or writes it.
char gSeparator = core::kDefaultDecimalSeparator;
}  // namespace

char SystemDecimalSeparator() { return gSeparator; }

void SetSystemDecimalSeparator(char separator) { gSeparator = separator; }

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

void RefreshSystemDecimalSeparator() {
  const auto symbol = UserLocaleDecimalSymbol();
  gSeparator = symbol ? core::SeparatorFromSymbol(*symbol) : core::kDefaultDecimalSeparator;
}

}  // namespace korvelix::ui
