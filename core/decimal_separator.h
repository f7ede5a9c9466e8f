// The decimal separator: one Windows-1251 character for the whole process,
// used by every conversion in both directions.  No thousands separator takes
// part in any conversion.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace korvelix::core {

inline constexpr char kDefaultDecimalSeparator = '.';

char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The separator a locale's decimal symbol gives: its single Windows-1251
// character, or the full stop when the symbol is empty, longer than one
// character, or has no Windows-1251 form.
//   SeparatorFromSymbol(",") -> ','   SeparatorFromSymbol("") -> '.'
//   SeparatorFromSymbol("٫") -> '.'  SeparatorFromSymbol(",,") -> '.'
char SeparatorFromSymbol(std::string_view utf8Symbol);

// The one Windows-1251 character a UTF-8 text stands for, or nothing when it
// is not exactly one character of the code page.
//   SingleCp1251Character("ю") -> '\xFE'   SingleCp1251Character("Ω") -> nothing
std::optional<char> SingleCp1251Character(std::string_view utf8);

// The decimal symbol of the user's numeric locale (LC_ALL, LC_NUMERIC, LANG),
// read without touching the process locale; nothing when it cannot be read.
std::optional<std::string> UserLocaleDecimalSymbol();

// Reads the separator from the user's locale again (at start-up and whenever
// the desktop reports a change of its settings).
void RefreshDecimalSeparator();

}  // namespace korvelix::core
