// The decimal separator of the user's numeric locale, which the window hands
// to its session before every action.  Read at start-up and again whenever the
// desktop reports a change of its settings.
#pragma once

#include <optional>
#include <string>

namespace korvelix::ui {

// The separator last read (or set); '.' before the first reading.
char SystemDecimalSeparator();

// Reads it again from the locale (LC_ALL, LC_NUMERIC, LANG): its one
// Windows-1251 character, or '.' when the symbol has none or cannot be read.
void RefreshSystemDecimalSeparator();

// Pins it, for tests that must not depend on the machine's locale.
void SetSystemDecimalSeparator(char separator);

// The decimal symbol of the user's numeric locale, read without touching the
// process locale; nothing when it cannot be read.
std::optional<std::string> UserLocaleDecimalSymbol();

}  // namespace korvelix::ui
