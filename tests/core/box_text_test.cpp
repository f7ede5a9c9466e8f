// What the boxes show of a long text: the rule every front end uses, with
// widths measured as the rows say.
#include "core/box_text.h"

#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/cp1251.h"

namespace korvelix::core {
namespace {

static_assert("…"_w == "\x85");

// Rows are written in UTF-8 for reading; the rule runs on their
// Windows-1251 bytes.
struct Row {
  const char* name;
  std::string text;
  std::string shown;
};

std::string Quoting(const std::string& field) { return "'" + field + "' is not a valid floating point value."; }

std::string Repeated(std::string_view piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// Every character one unit wide.
double Characters(std::string_view cp1251Text) { return static_cast<double>(cp1251Text.size()); }

void ExpectShown(const Row& row, double maxWordWidth) {
  EXPECT_EQ(ToUtf8(BoxText(FromUtf8(row.text), Characters, maxWordWidth)), row.shown) << row.name;
}

TEST(BoxText, LongQuotesAreCutToTheirStart) {
  const std::string hundred(kMaxQuotedChars, 'x');
  const Row table[] = {
      {"short quote", Quoting("1,5"), Quoting("1,5")},
      {"quote at the limit", Quoting(hundred), Quoting(hundred)},
      {"one character over", Quoting(hundred + "y"), Quoting(hundred + "…")},
      {"cut at the last blank", Quoting(Repeated("abc ", 30)), Quoting(Repeated("abc ", 24) + "abc…")},
      {"no blank near the cut", Quoting("a " + std::string(200, 'b')), Quoting("a " + std::string(98, 'b') + "…")},
      {"blanks before the cut are dropped", Quoting(std::string(90, 'c') + std::string(20, ' ') + "d"),
       Quoting(std::string(90, 'c') + "…")},
      {"no-break spaces before the cut are dropped too", Quoting(std::string(90, 'c') + Repeated("\u00A0", 20) + "d"),
       Quoting(std::string(90, 'c') + "…")},
      {"a line break ends the quote", Quoting("1\n2"), Quoting("1…")},
      {"a carriage return too", Quoting("12\r34"), Quoting("12…")},
      {"a vertical tab too", Quoting("1\v2"), Quoting("1…")},
      {"a form feed too", Quoting("123\f4"), Quoting("123…")},
      {"a quote that is a line break", Quoting("\n"), Quoting("…")},
      // Byte 0x85 is "…" here, where Unicode's 0x85 is a line break.
      {"an ellipsis is no line break", Quoting("1…2"), Quoting("1…2")},
      {"a long quote is not cut at its ellipsis", Quoting("1…" + std::string(120, 'e')),
       Quoting("1…" + std::string(98, 'e') + "…")},
      // A character of two UTF-8 bytes is one character of the code page.
      {"Cyrillic letters count one each", Quoting(std::string(99, 'x') + "ЖЖ"), Quoting(std::string(99, 'x') + "Ж…")},
      {"a character the code page lacks was one '?' already", Quoting(std::string(99, 'x') + "😀😀"),
       Quoting(std::string(99, 'x') + "?…")},
      {"apostrophes inside belong to the quote", Quoting("it's " + std::string(120, 'z')),
       Quoting("it's " + std::string(95, 'z') + "…")},
      {"empty quote", Quoting(""), Quoting("")},
      // Built by appending: g++ 12 for aarch64 sees a false overlap in
      // "'" + std::string(...) and stops a -Werror build.
      {"one apostrophe only", std::string("'").append(500, 'q'), std::string("'").append(500, 'q')},
      {"no quote: a long text stays whole", std::string(500, 'r'), std::string(500, 'r')},
      {"the error's own text stays whole", std::string("'").append(200, 's').append("' ").append(300, 't'),
       std::string("'").append(100, 's').append("…' ").append(300, 't')},
      {"a NUL is a character like any other", Quoting(std::string(1, '\0') + std::string(100, 'n')),
       Quoting(std::string(1, '\0') + std::string(99, 'n') + "…")},
      {"empty", "", ""},
  };
  // Widths wide enough for any word of these rows: only the characters count.
  for (const Row& row : table) ExpectShown(row, 1 << 20);
}

// A word the box could not wrap must not make it wider than the screen.
TEST(BoxText, NoWordWiderThanTheBoxAllows) {
  const Row table[] = {
      {"a wide first word is cut where it fits", Quoting(std::string(60, 'x')), Quoting(std::string(10, 'x') + "…")},
      {"a wide later word is left out", Quoting("ab " + std::string(60, 'x')), Quoting("ab…")},
      {"blanks before a word left out are dropped", Quoting("ab   " + std::string(60, 'x')), Quoting("ab…")},
      {"narrow words stay", Quoting("xxxx xxxx xxxx"), Quoting("xxxx xxxx xxxx")},
      {"a word just as wide stays", Quoting(std::string(10, 'x')), Quoting(std::string(10, 'x'))},
      {"a Cyrillic word is measured by its characters", Quoting(Repeated("Ж", 12)), Quoting(Repeated("Ж", 10) + "…")},
      {"the error's own words are not measured", Quoting("1") + std::string(60, 'w'), Quoting("1") + std::string(60, 'w')},
  };
  for (const Row& row : table) ExpectShown(row, 10);
}

// Widths in a front end's unit need not be whole: a canvas gives fractions.
TEST(BoxText, FractionalWidthsCompareAsGiven) {
  const auto width = [](std::string_view text) { return 2.5 * static_cast<double>(text.size()); };
  EXPECT_EQ(BoxText(Quoting("abcd"), width, 10.0), Quoting("abcd"));
  EXPECT_EQ(ToUtf8(BoxText(Quoting("abcd"), width, 9.99)), Quoting("abc…"));
}

}  // namespace
}  // namespace korvelix::core
