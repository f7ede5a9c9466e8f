/*
 * Checks the two toroid pages, which are inverses of each other: Button8 finds the turns for an
 * inductance and Button9 the inductance for a number of turns. Both test for missing inputs,
 * convert the texts, calculate, and write a heading before the result line. Overflow in pow and a
 * negative root go to the math box and let the calculation finish, while other faults end the
 * click with an error.
 */
#include "core/toroid.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvelix::core {
namespace {

using F = Field;

class Toroid : public testing::SessionTest {
 protected:
  // Page 4 (turns) when `turnsPage`, else page 5 (inductance); `first` is the
  // inductance or the number of turns.
  void Fill(bool turnsPage, const char* first, const char* outer, const char* inner, const char* h, const char* mu) {
    // The two pages have the same five inputs in the same order, in Edit10 to Edit14 and in Edit15
    // to Edit19, so one offset serves both.
    const int base = turnsPage ? 10 : 15;
    const char* texts[] = {first, outer, inner, h, mu};
    for (int i = 0; i < 5; ++i) Type(EditField(base + i), texts[i]);
  }
};

TEST_F(Toroid, TurnsForARequiredInductance) {
  // The second row is the inverse of the first row of the next test: 10 turns give 10.27, and
  // 10.27 asks for 10 turns.
  struct Row {
    const char *l, *outer, *inner, *h, *mu, *label33;
  } const table[] = {
      {"10", "20", "12", "6", "50", "Число витков катушки = 9.87 витков"},
      {"10.27", "20", "12", "6", "50", "Число витков катушки = 10 витков"},
      {"100", "32", "20", "9", "2000", "Число витков катушки = 4.194 витков"},
  };
  for (const auto& row : table) {
    Restart();
    Fill(true, row.l, row.outer, row.inner, row.h, row.mu);
    Click(Button::Button8);
    EXPECT_EQ(Text(F::Label32), "Результат расчета");
    EXPECT_EQ(Text(F::Label33), row.label33) << row.l;
  }
}

TEST_F(Toroid, InductanceOfAGivenCoil) {
  // Inductance grows with the square of the turns, so 100 turns give 16 times the value of 25, up
  // to rounding. Swapped diameters only turn the sign, and zero turns are a valid input.
  struct Row {
    const char *n, *outer, *inner, *h, *mu, *label41;
  } const table[] = {
      {"10", "20", "12", "6", "50", "Индуктивность катушки = 10.27 мкГн"},
      {"25", "32", "20", "9", "2000", "Индуктивность катушки = 3553 мкГн"},
      {"100", "32", "20", "9", "2000", "Индуктивность катушки = 5.686E4 мкГн"},
      {"10", "12", "20", "6", "50", "Индуктивность катушки = -10.27 мкГн"},
      {"0", "20", "12", "6", "50", "Индуктивность катушки = 0 мкГн"},
  };
  for (const auto& row : table) {
    Restart();
    Fill(false, row.n, row.outer, row.inner, row.h, row.mu);
    Click(Button::Button9);
    EXPECT_EQ(Text(F::Label40), "Результат расчета");
    EXPECT_EQ(Text(F::Label41), row.label41) << row.n;
  }
}

TEST_F(Toroid, FailuresOfBothPages) {
  // The outer diameter is converted first on the turns page, where the first field also comes
  // before mu; the inductance page takes mu before the first field. In the last row the square of
  // 1e200 becomes infinite, and infinity times a mu of 0 is an invalid operation.
  struct Row {
    bool turnsPage;
    const char *first, *outer, *inner, *h, *mu;
    const char* error;
  } const table[] = {
      {true, "a", "b", "c", "d", "e", "EConvertError: 'b' is not a valid floating point value."},
      {true, "a", "20", "12", "6", "e", "EConvertError: 'a' is not a valid floating point value."},
      {true, "10", "20", "12", "6", "e", "EConvertError: 'e' is not a valid floating point value."},
      {true, "10", "20", "20", "6", "50", "EZeroDivide: Floating point division by zero."},
      {true, "10", "20", "12", "0", "50", "EZeroDivide: Floating point division by zero."},
      {true, "10", "20", "12", "6", "0", "EZeroDivide: Floating point division by zero."},
      {true, "10", "0", "0", "6", "50", "EInvalidOp: Invalid floating point operation."},
      {false, "a", "20", "12", "6", "e", "EConvertError: 'e' is not a valid floating point value."},
      {false, "a", "20", "12", "6", "50", "EConvertError: 'a' is not a valid floating point value."},
      {false, "10", "0", "0", "6", "50", "EInvalidOp: Invalid floating point operation."},
      {false, "1e200", "20", "12", "6", "0", "EInvalidOp: Invalid floating point operation."},
  };
  for (const auto& row : table) {
    Restart();
    Fill(row.turnsPage, row.first, row.outer, row.inner, row.h, row.mu);
    EXPECT_EQ(ErrorOf(row.turnsPage ? Button::Button8 : Button::Button9), row.error)
        << row.first << ' ' << row.outer << ' ' << row.inner << ' ' << row.h << ' ' << row.mu;
    EXPECT_EQ(Text(row.turnsPage ? F::Label32 : F::Label40), "");
  }
}

// D = -d does not make P zero: d*0.1 is rounded in extended and w to a single,
// so P keeps a residue of about -3.5e-16 and L comes out huge, not a division
// by zero.
TEST_F(Toroid, OppositeDiametersLeaveARoundingResidueInThePath) {
  Fill(false, "10", "20", "-20", "6", "50");
  Click(Button::Button9);
  EXPECT_EQ(Text(F::Label41), "Индуктивность катушки = -7.397E17 мкГн");
}

TEST_F(Toroid, NegativeRadicandOnTheTurnsPage) {
  Fill(true, "-10", "20", "12", "6", "50");
  Click(Button::Button8);
  EXPECT_EQ(mathErrors, std::vector<std::string>{"sqrt: DOMAIN error"});
  EXPECT_EQ(Text(F::Label33), "Число витков катушки = NAN витков");
}

TEST_F(Toroid, HugeTurnsGiveInfinityAfterThePowBox) {
  // The square, 1e400, is past the double range, so pow returns infinity. Infinity then passes
  // through to the label without raising EOverflow.
  Fill(false, "1e200", "20", "12", "6", "50");
  Click(Button::Button9);
  EXPECT_EQ(mathErrors, std::vector<std::string>{"pow: OVERFLOW error"});
  EXPECT_EQ(Text(F::Label41), "Индуктивность катушки = INF мкГн");
}

TEST_F(Toroid, OverflowingResultLeavesTheHeadingWritten) {
  // The limit of a single is about 3.4e38. The heading is already on the page when the result
  // exceeds it, so only Label41 stays empty.
  Fill(false, "1e18", "20", "12", "1e10", "1");  // A = 1e36 fits, L does not
  EXPECT_EQ(ErrorOf(Button::Button9), "EOverflow: Floating point overflow.");
  EXPECT_EQ(Text(F::Label40), "Результат расчета");
  EXPECT_EQ(Text(F::Label41), "");
  EXPECT_TRUE(mathErrors.empty());
}

TEST_F(Toroid, MissingInputsAreTestedFirst) {
  // The empty Edit12 wins over the bad 'x' in Edit13, since presence is tested before conversion.
  // The second click shows that an empty mu counts as missing too.
  Fill(true, "10", "20", "", "x", "50");
  Click(Button::Button8);
  Fill(false, "10", "20", "12", "6", "");
  Click(Button::Button9);
  EXPECT_EQ(messages, (std::vector<std::string>{"Введите недостающие величины", "Введите недостающие величины"}));
}

}  // namespace
}  // namespace korvelix::core
