#include "core/cp1251.h"

#include <string>

#include <gtest/gtest.h>

namespace korvelix::core {
namespace {

TEST(Cp1251, LiteralsAreConvertedAtCompileTime) {
  static_assert("Выход"_w == "\xC2\xFB\xF5\xEE\xE4");
  static_assert("С0"_w == "\xD1" "0");  // Cyrillic es, not Latin C
  static_assert("мкГн"_w.size() == 4);
  static_assert("ASCII <F1>"_w == "ASCII <F1>");
  EXPECT_EQ(ToUtf8("Выход"_w), "Выход");
}

TEST(Cp1251, RoundTripThroughUtf8) {
  struct Row {
    const char* utf8;
    const char* bytes;
  } const table[] = {
      {"Нет", "\xCD\xE5\xF2"},
      {"ёЁ№", "\xB8\xA8\xB9"},
      {"µ", "\xB5"},
      {"—", "\x97"},
      {"plain 1.5", "plain 1.5"},
      {"", ""},
  };
  for (const auto& row : table) {
    EXPECT_EQ(FromUtf8(row.utf8), row.bytes) << row.utf8;
    EXPECT_EQ(ToUtf8(row.bytes), row.utf8) << row.utf8;
  }
}

TEST(Cp1251, CharactersWithoutAFormBecomeQuestionMarks) {
  EXPECT_EQ(FromUtf8("Ω"), "?");
  EXPECT_EQ(FromUtf8("a€b😀c"), "a\x88" "b?c");
  EXPECT_EQ(FromUtf8("\xFF" "x"), "?x");      // not UTF-8 at all
  EXPECT_EQ(FromUtf8("\xD0"), "?");           // cut sequence
}

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(FromUtf8(ToUtf8(one)), one) << b;
  }
}

}  // namespace
}  // namespace korvelix::core
