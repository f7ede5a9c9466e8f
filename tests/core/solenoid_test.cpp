/*
 * Checks the turns calculations for a single-layer coil (Button6, Edit3 to Edit5) and a
 * multi-layer coil (Button7, Edit6 to Edit9). A click first looks for missing inputs, then
 * converts the texts in a fixed order that is not the order of the fields, then calculates, writes
 * a heading and last the line with the turns. The tests pin that sequence through the error that
 * wins and through the labels that are still empty when it does.
 */
#include "core/solenoid.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvelix::core {
namespace {

using F = Field;

class Solenoid : public testing::SessionTest {
 protected:
  void SingleLayer(const char* l, const char* d, const char* len) {
    Type(F::Edit3, l);
    Type(F::Edit4, d);
    Type(F::Edit5, len);
  }
  void MultiLayer(const char* l, const char* d, const char* b, const char* t) {
    Type(F::Edit6, l);
    Type(F::Edit7, d);
    Type(F::Edit8, b);
    Type(F::Edit9, t);
  }
};

TEST_F(Solenoid, SingleLayerResults) {
  // Turns grow with the square root of the inductance: 1e6 is 200000 times 5, which takes 22.1 to
  // 9.87E3. Three significant digits are shown, with an exponent once the whole part needs more.
  // 5.01507616043091 is the text the resonance page's Yes button can leave in Edit3.
  struct Row {
    const char *l, *d, *len, *label16;
  } const table[] = {
      {"5", "20", "30", "Число витков катушки = 22.1 витков"},
      {"1.5", "10", "12", "Число витков катушки = 15.7 витков"},
      {"0.8", "8", "15", "Число витков катушки = 15.2 витков"},
      {"5.01507616043091", "20", "30", "Число витков катушки = 22.1 витков"},
      {"1e6", "20", "30", "Число витков катушки = 9.87E3 витков"},
  };
  for (const auto& row : table) {
    Restart();
    SingleLayer(row.l, row.d, row.len);
    Click(Button::Button6);
    EXPECT_EQ(Text(F::Label15), "Результат расчета") << row.l;
    EXPECT_EQ(Text(F::Label16), row.label16) << row.l;
    EXPECT_EQ(Text(F::Label13), "Нажмите на клавишу <Выполнить расчет>");
  }
}

TEST_F(Solenoid, MultiLayerResults) {
  // A hundredfold inductance gives ten times the turns, 128 against 1.28E3. A 0 in Edit9 is a
  // usable input and not a missing one.
  struct Row {
    const char *l, *d, *b, *t, *label23;
  } const table[] = {
      {"100", "10", "8", "5", "Число витков катушки = 128 витков"},
      {"500", "12", "10", "6", "Число витков катушки = 266 витков"},
      {"50", "8", "5", "3", "Число витков катушки = 90.1 витков"},
      {"10000", "10", "8", "5", "Число витков катушки = 1.28E3 витков"},
      {"100", "10", "8", "0", "Число витков катушки = 99.4 витков"},
  };
  for (const auto& row : table) {
    Restart();
    MultiLayer(row.l, row.d, row.b, row.t);
    Click(Button::Button7);
    EXPECT_EQ(Text(F::Label22), "Результат расчета") << row.l;
    EXPECT_EQ(Text(F::Label23), row.label23) << row.l;
  }
}

TEST_F(Solenoid, MissingInputWinsOverABadText) {
  // Presence is tested before any conversion, so the empty Edit3 gives a message box and 'abc' is
  // never reported. Nothing restarts between the two clicks, hence two recorded messages.
  SingleLayer("", "abc", "30");
  Click(Button::Button6);
  MultiLayer("100", "10", "", "");
  Click(Button::Button7);
  EXPECT_EQ(messages, (std::vector<std::string>{"Введите недостающие величины", "Введите недостающие величины"}));
  EXPECT_EQ(Text(F::Label15), "");
  EXPECT_EQ(Text(F::Label22), "");
}

TEST_F(Solenoid, ConversionErrorsNameTheFirstBadFieldInConversionOrder) {
  // The conversion order is Edit4, Edit5, Edit3: each row repairs the field named by the row
  // before it. A single blank counts as present and fails only when converted.
  struct Row {
    const char *l, *d, *len, *error;
  } const table[] = {
      {"x", "y", "z", "EConvertError: 'y' is not a valid floating point value."},
      {"x", "20", "z", "EConvertError: 'z' is not a valid floating point value."},
      {"x", "20", "30", "EConvertError: 'x' is not a valid floating point value."},
      {" ", "20", "30", "EConvertError: ' ' is not a valid floating point value."},
  };
  for (const auto& row : table) {
    Restart();
    SingleLayer(row.l, row.d, row.len);
    EXPECT_EQ(ErrorOf(Button::Button6), row.error);
    EXPECT_EQ(Text(F::Label15), "");
  }
  // Here the order is Edit7, Edit9, Edit8, Edit6. The last row shows that Edit9 is left out of the
  // test for missing inputs: when empty it raises a conversion error instead of the message box.
  struct Row3 {
    const char *l, *d, *b, *t, *error;
  } const table3[] = {
      {"p", "q", "r", "s", "EConvertError: 'q' is not a valid floating point value."},
      {"p", "10", "r", "s", "EConvertError: 's' is not a valid floating point value."},
      {"p", "10", "r", "5", "EConvertError: 'r' is not a valid floating point value."},
      {"p", "10", "8", "5", "EConvertError: 'p' is not a valid floating point value."},
      {"100", "10", "8", "", "EConvertError: '' is not a valid floating point value."},
  };
  for (const auto& row : table3) {
    Restart();
    MultiLayer(row.l, row.d, row.b, row.t);
    EXPECT_EQ(ErrorOf(Button::Button7), row.error);
    EXPECT_EQ(Text(F::Label22), "");
  }
}

TEST_F(Solenoid, FaultsOfBothPages) {
  struct Row {
    Button button;
    const char *a, *b, *c, *d;
    const char* error;
    // An empty heading means that the fault came up before any output. The division errors differ
    // by the dividend: a nonzero value over zero is EZeroDivide, zero over zero is EInvalidOp.
    const char* heading;
  } const table[] = {
      {Button::Button6, "5", "0", "30", nullptr, "EZeroDivide: Floating point division by zero.", ""},
      {Button::Button6, "0", "0", "0", nullptr, "EInvalidOp: Invalid floating point operation.", ""},
      {Button::Button6, "1e30", "1e20", "1", nullptr, "EOverflow: Floating point overflow.", ""},
      // Only N leaves the single range: the heading is written first.
      {Button::Button6, "1e37", "1e-19", "1", nullptr, "EOverflow: Floating point overflow.",
       "Результат расчета"},
      {Button::Button7, "100", "-10", "8", "20", "EZeroDivide: Floating point division by zero.", ""},
      {Button::Button7, "100", "0", "8", "0", "EInvalidOp: Invalid floating point operation.", ""},
      // A bad Edit9 fails in its first conversion, before Dm is stored.
      {Button::Button7, "100", "1e40", "8", "bad", "EConvertError: 'bad' is not a valid floating point value.", ""},
      {Button::Button7, "100", "1e40", "8", "5", "EOverflow: Floating point overflow.", ""},
  };
  for (const auto& row : table) {
    Restart();
    // The Button6 rows carry nullptr in d, which must not reach Type, since a std::string cannot
    // be built from it.
    if (row.button == Button::Button6) {
      SingleLayer(row.a, row.b, row.c);
    } else {
      MultiLayer(row.a, row.b, row.c, row.d);
    }
    EXPECT_EQ(ErrorOf(row.button), row.error) << row.a << ' ' << row.b << ' ' << row.c;
    const F heading = row.button == Button::Button6 ? F::Label15 : F::Label22;
    const F line = row.button == Button::Button6 ? F::Label16 : F::Label23;
    EXPECT_EQ(Text(heading), row.heading);
    EXPECT_EQ(Text(line), "");
  }
}

TEST_F(Solenoid, OverflowingStoreBeforeABadTextIsAnOverflow) {
  // D*0.1 with D = 1e40 overflows Dm; Edit9 is converted again next.
  MultiLayer("100", "1e40", "8", "5");
  EXPECT_EQ(ErrorOf(Button::Button7), "EOverflow: Floating point overflow.");
  // With a bad Edit9 the first conversion of Edit9 fails before Dm exists.
  Restart();
  MultiLayer("100", "1e40", "8", "bad");
  EXPECT_EQ(ErrorOf(Button::Button7), "EConvertError: 'bad' is not a valid floating point value.");
  // Dm fits but x does not: the next conversion (Edit7 again) reports it.
  Restart();
  // 1e38 itself still fits a single, whose limit is about 3.4e38, so the overflow comes from the
  // value built on it.
  MultiLayer("100", "0", "1e38", "1");
  EXPECT_EQ(ErrorOf(Button::Button7), "EOverflow: Floating point overflow.");
}

TEST_F(Solenoid, NegativeRadicandGivesNan) {
  // The negative inductance makes the radicand negative. sqrt reports through the math box, and
  // the calculation goes on to print NAN under its heading.
  SingleLayer("-5", "20", "30");
  Click(Button::Button6);
  EXPECT_EQ(mathErrors, std::vector<std::string>{"sqrt: DOMAIN error"});
  EXPECT_EQ(Text(F::Label15), "Результат расчета");
  EXPECT_EQ(Text(F::Label16), "Число витков катушки = NAN витков");
}

TEST_F(Solenoid, PromptFollowsEdit4AndEdit5ButNotEdit3) {
  // Edit3 has to come first: once another edit has set the prompt, an empty Label13 could no
  // longer show that Edit3 leaves it alone.
  Type(F::Edit3, "1");
  EXPECT_EQ(Text(F::Label13), "");
  Type(F::Edit5, "1");
  EXPECT_EQ(Text(F::Label13), "Нажмите на клавишу <Выполнить расчет>");
}

}  // namespace
}  // namespace korvelix::core
