/*
 * Drives the resonance calculation as a user would, typing into edits and clicking buttons, and
 * compares labels, edits and s.StoredInductance with exact values. Button1 has two branches: with
 * Edit24 empty it computes an inductance from Edit1 and Edit2 and fills Edit24; with Edit24 filled
 * it computes a capacitance from the stored inductance. State thus carries over between clicks, so
 * the table tests restart the session for each row. Failures are checked for what they leave on
 * the page as well as for their text.
 */
#include "core/resonance.h"

#include <bit>
#include <limits>

#include <gtest/gtest.h>

#include "core/errors.h"
#include "test_support.h"

namespace korvelix::core {
namespace {

using F = Field;

class Resonance : public testing::SessionTest {};

TEST_F(Resonance, FourStepSequenceFromStart) {
  Type(F::Edit1, "7.1");
  Type(F::Edit2, "100");
  Click(Button::Button1);
  EXPECT_EQ(Text(F::Label5), "Результаты расчета");
  EXPECT_EQ(Text(F::Label6), "Величина индуктивности = 5.0151  мкГн");
  EXPECT_EQ(Text(F::Label7), "Результаты расчета устраивают? (Да/Нет)");
  EXPECT_EQ(Text(F::Label9), "Вспомогательная величина LC =501.51");
  // The inductance is LC / C = 501.51 / 100, kept as a single. Label6 rounds it to five
  // significant digits, while Edit24 shows the single with fifteen.
  EXPECT_EQ(s.StoredInductance, 5.015076160430908203125f);
  EXPECT_EQ(Text(F::Edit24), "5.01507616043091");
  EXPECT_TRUE(s.Fields.IsEmpty(F::Label50));

  Click(Button::Button1);  // Edit24 is filled now: capacitance branch
  EXPECT_EQ(Text(F::Label6), "Величина емкости конденсатора = 100  пф");
  EXPECT_EQ(Text(F::Label50), "Индуктивность катушки, мкГн");
  EXPECT_EQ(Text(F::Label9), "Вспомогательная величина LC =501.51");
  EXPECT_EQ(Text(F::Edit24), "5.01507616043091");

  Type(F::Edit1, "3.6");
  // The capacitance comes from the new LC and the unchanged inductance, 1950.7 / 5.0151 = 388.97;
  // the 100 still in Edit2 plays no part.
  Click(Button::Button1);
  EXPECT_EQ(Text(F::Label6), "Величина емкости конденсатора = 388.97  пф");
  EXPECT_EQ(Text(F::Label9), "Вспомогательная величина LC =1950.7");
  EXPECT_EQ(Text(F::Edit24), "5.01507616043091");
  EXPECT_EQ(Text(F::Label7), "Результаты расчета устраивают? (Да/Нет)");

  Click(Button::Button3);
  EXPECT_EQ(Text(F::Label8), "Расчет выполнен");
  for (const F f : {F::Edit3, F::Edit6, F::Edit10}) EXPECT_EQ(Text(f), "5.01507616043091");
  EXPECT_TRUE(messages.empty());
  EXPECT_TRUE(mathErrors.empty());
}

TEST_F(Resonance, InductanceBranchExamples) {
  // Doubling the frequency to 14.2 quarters LC to 125.38. The sign of -7.1 is lost in the square,
  // so the negative result comes from the capacitance alone.
  struct Row {
    const char *f, *c, *label6, *label9, *edit24;
  } const table[] = {
      {"14.2", "50", "Величина индуктивности = 2.5075  мкГн", "Вспомогательная величина LC =125.38",
       "2.50753808021545"},
      {"0.5", "1000", "Величина индуктивности = 101.12  мкГн", "Вспомогательная величина LC =1.0112E5", nullptr},
      {"-7.1", "-100", "Величина индуктивности = -5.0151  мкГн", "Вспомогательная величина LC =501.51",
       "-5.01507616043091"},
  };
  for (const auto& row : table) {
    // Without a restart, the Edit24 filled by one row would send the next click into the
    // capacitance branch.
    Restart();
    Type(F::Edit1, row.f);
    Type(F::Edit2, row.c);
    Click(Button::Button1);
    EXPECT_EQ(Text(F::Label6), row.label6) << row.f;
    EXPECT_EQ(Text(F::Label9), row.label9) << row.f;
    if (row.edit24) {
      EXPECT_EQ(Text(F::Edit24), row.edit24) << row.f;
    }
  }
}

TEST_F(Resonance, ButtonYesBeforeAnyCalculationWritesZero) {
  Click(Button::Button3);
  for (const F f : {F::Edit3, F::Edit6, F::Edit10}) EXPECT_EQ(Text(f), "0");
}

TEST_F(Resonance, ButtonNoClearsResultsAndAsksForACapacitance) {
  Type(F::Edit1, "7.1");
  Type(F::Edit2, "100");
  Click(Button::Button1);
  Click(Button::Button3);
  Click(Button::Button4);
  for (const F f : {F::Label4, F::Label5, F::Label6, F::Label8, F::Label9}) EXPECT_EQ(Text(f), "") << FieldName(f);
  EXPECT_EQ(Text(F::Label7), "Введите новую величину емкости ");
  // The result outlives the No button, both in Edit24 and in the stored single.
  EXPECT_EQ(Text(F::Edit24), "5.01507616043091");
  EXPECT_EQ(s.StoredInductance, 5.015076160430908203125f);
}

TEST_F(Resonance, TypingIntoEdit2PromptsEvenWhenEmptied) {
  Type(F::Edit2, "");
  EXPECT_EQ(Text(F::Label4), "Нажмите клавишу<Выполнить расчет>");
}

TEST_F(Resonance, MissingFrequencyOnlyShowsTheMessage) {
  Click(Button::Button1);
  EXPECT_EQ(messages, std::vector<std::string>{"Введите недостающую величину - частоту"});
  EXPECT_EQ(Text(F::Label5), "Для справки нажимать <F1>");
  EXPECT_TRUE(s.Fields.IsEmpty(F::Edit24));
}

TEST_F(Resonance, FailuresAndWhatTheyLeaveBehind) {
  // The order of steps decides the rows. Edit1 is converted before Edit2, so 'x' is named and not
  // 'y'. With 1E-20 LC itself overflows before the empty Edit2 is converted. With 1E-40 the
  // quotient 501.51 / 1E-40 overflows, after the Label5 heading was written. In the last row the
  // filled Edit24 selects the capacitance branch, which divides by the stored inductance 0 before
  // 'abc' could be reported.
  struct Row {
    const char *f, *c, *edit24;
    const char* error;
    const char* label5;  // what Label5 reads afterwards
  } const table[] = {
      {"7.1", "", "", "EConvertError: '' is not a valid floating point value.", "Для справки нажимать <F1>"},
      {"x", "y", "", "EConvertError: 'x' is not a valid floating point value.", "Для справки нажимать <F1>"},
      {"0", "100", "", "EZeroDivide: Floating point division by zero.", "Для справки нажимать <F1>"},
      {"7.1", "0", "", "EZeroDivide: Floating point division by zero.", "Для справки нажимать <F1>"},
      {"7.1", "1E-40", "", "EOverflow: Floating point overflow.", "Результаты расчета"},
      {"1E-20", "", "", "EOverflow: Floating point overflow.", "Для справки нажимать <F1>"},
      {"1E-400", "100", "", "EOverflow: Floating point overflow.", "Для справки нажимать <F1>"},
      {"7.1", "abc", "5", "EZeroDivide: Floating point division by zero.", "Для справки нажимать <F1>"},
  };
  for (const auto& row : table) {
    Restart();
    Type(F::Edit1, row.f);
    Type(F::Edit2, row.c);
    Type(F::Edit24, row.edit24);
    const std::string label4 = Text(F::Label4);
    EXPECT_EQ(ErrorOf(Button::Button1), row.error) << row.f << " / " << row.c;
    EXPECT_EQ(Text(F::Label5), row.label5) << row.f << " / " << row.c;
    EXPECT_EQ(Text(F::Label6), "");
    EXPECT_EQ(Text(F::Label9), "");
    EXPECT_EQ(Text(F::Edit24), row.edit24);
    EXPECT_EQ(s.StoredInductance, 0.0f);
    EXPECT_EQ(Text(F::Label50), *row.edit24 ? "Индуктивность катушки, мкГн" : "");
    // The error must consume the fault, so that none is left to surface in a later calculation.
    EXPECT_EQ(fpu::PendingFault(), fpu::Fault::kNone);
  }
}

TEST_F(Resonance, PowOverflowGoesOnWithInfinity) {
  Type(F::Edit1, "1E-160");
  Type(F::Edit2, "100");
  // LC grows with 1 / f², here beyond 1E320 and so past the double limit of about 1.8E308. The pow
  // box is not an error that ends the click, so infinity flows on into the labels and Edit24.
  Click(Button::Button1);
  EXPECT_EQ(mathErrors, std::vector<std::string>{"pow: OVERFLOW error"});
  EXPECT_EQ(Text(F::Label6), "Величина индуктивности = INF  мкГн");
  EXPECT_EQ(Text(F::Label9), "Вспомогательная величина LC =INF");
  EXPECT_EQ(Text(F::Edit24), "INF");
  EXPECT_TRUE(std::isinf(s.StoredInductance));
  // The capacitance branch then divides infinity by infinity.
  EXPECT_EQ(ErrorOf(Button::Button1), "EInvalidOp: Invalid floating point operation.");
  EXPECT_EQ(Text(F::Label50), "Индуктивность катушки, мкГн");
}

TEST_F(Resonance, AfterAnErrorTheSameCalculationGivesTheFreshResult) {
  Type(F::Edit1, "0");
  Type(F::Edit2, "100");
  // The failed click leaves Edit24 empty, so the next one takes the inductance branch again.
  EXPECT_EQ(ErrorOf(Button::Button1), "EZeroDivide: Floating point division by zero.");
  Type(F::Edit1, "7.1");
  Click(Button::Button1);
  EXPECT_EQ(Text(F::Label6), "Величина индуктивности = 5.0151  мкГн");
}

}  // namespace
}  // namespace korvelix::core
