/*
 * Checks the conversion between UTF-8 and Windows-1251: the _w literal at compile time, FromUtf8
 * and ToUtf8 at run time. The two functions undo each other for characters that have a byte in the
 * code page. For others, and for ill-formed input, FromUtf8 writes question marks, and the
 * original cannot be recovered.
 */
#include "core/cp1251.h"

#include <string>

#include <gtest/gtest.h>

namespace korvelix::core {
namespace {

TEST(Cp1251, LiteralsAreConvertedAtCompileTime) {
  static_assert("Выход"_w == "\xC2\xFB\xF5\xEE\xE4");
  // The expected text is split because a hex escape takes in all hex digits behind it: unsplit,
  // the 0 would join \xD1.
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
  // A replaced character gives one question mark whatever its length: the emoji is four bytes of
  // UTF-8.
  EXPECT_EQ(FromUtf8("a€b😀c"), "a\x88" "b?c");
  EXPECT_EQ(FromUtf8("\xFF" "x"), "?x");      // not UTF-8 at all
  EXPECT_EQ(FromUtf8("\xD0"), "?");           // cut sequence
}

// Each maximal subpart of an ill-formed sequence is one "?", as Unicode and
// WHATWG decode; an overlong form must never pass for the ASCII it encodes.
TEST(Cp1251, IllFormedUtf8BecomesOneQuestionMarkPerMaximalSubpart) {
  struct Row {
    const char* name;
    std::string utf8;
    std::string bytes;
  } const table[] = {
      {"overlong digits and full stop", "\xC0\xB7\xC0\xAE\xC0\xB1", "??????"},
      {"overlong NUL", std::string("a\xC0\x80" "b"), "a??b"},
      {"overlong three-byte slash", "\xE0\x80\xAF", "???"},
      {"overlong four-byte slash", "\xF0\x80\x80\xAF", "????"},
      {"lowest three-byte form", "\xE0\xA0\x80", "?"},  // U+0800, well formed, no byte
      {"surrogate", "\xED\xA0\x80" "x", "???x"},
      {"last before surrogates", "\xED\x9F\xBF", "?"},  // U+D7FF, well formed
      {"beyond U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"U+10FFFF", "\xF4\x8F\xBF\xBF", "?"},
      {"lead byte above F4", "\xF5\x80\x80\x80", "????"},
      {"lone continuation", "\x80" "1", "?1"},
      {"cut two-byte form at the end", "1\xD0", "1?"},
      {"cut three-byte form before ASCII", "\xE2\x82" "7", "?7"},
      {"cut four-byte form before ASCII", "\xF0\x9F\x98" ".", "?."},
      {"cut form before a good one", "\xE2\x82\xD0\x9D", "?\xCD"},  // then Н
      {"FE and FF", "\xFE\xFF", "??"},
      {"well-formed Euro sign", "\xE2\x82\xAC", "\x88"},
  };
  // E2 82 could begin a character, so before a "7" the two bytes share one question mark. E0
  // cannot be followed by 80, so E0 80 AF gives three.
  for (const auto& row : table) EXPECT_EQ(FromUtf8(row.utf8), row.bytes) << row.name;
}

TEST(Cp1251, EveryByteSurvivesTheRoundTrip) {
  // The range includes 0x98, which Windows-1251 leaves unassigned; it too needs a UTF-8 form that
  // leads back to it.
  for (int b = 1; b < 256; ++b) {
    const std::string one(1, static_cast<char>(b));
    EXPECT_EQ(FromUtf8(ToUtf8(one)), one) << b;
  }
}

}  // namespace
}  // namespace korvelix::core
