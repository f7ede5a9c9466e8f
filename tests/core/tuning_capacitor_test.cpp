#include "core/tuning_capacitor.h"

#include <gtest/gtest.h>

#include "test_support.h"

namespace korvelix::core {
namespace {

using F = Field;

class TuningCapacitor : public testing::SessionTest {
 protected:
  void Fill(const char* c1min, const char* c1max, const char* c2, const char* c3) {
    Type(F::Edit20, c1min);
    Type(F::Edit21, c1max);
    Type(F::Edit22, c2);
    Type(F::Edit23, c3);
  }
};

TEST_F(TuningCapacitor, Ranges) {
  struct Row {
    const char *c1min, *c1max, *c2, *c3, *label48, *label49;
  } const table[] = {
      {"10", "365", "20", "300", "Емкость С0min  =  27.27 пф", "Емкость С0max  =  168.6 пф"},
      {"12", "495", "0", "150", "Емкость С0min  =  11.11 пф", "Емкость С0max  =  115.1 пф"},
      {"365", "10", "20", "300", "Емкость С0min  =  168.6 пф", "Емкость С0max  =  27.27 пф"},
      {"10", "365", "20", "0", "Емкость С0min  =  0 пф", "Емкость С0max  =  0 пф"},
      {"20000", "20000", "0", "1000000000", "Емкость С0min  =  2E4 пф", "Емкость С0max  =  2E4 пф"},
  };
  for (const auto& row : table) {
    Restart();
    Fill(row.c1min, row.c1max, row.c2, row.c3);
    Click(Button::Button10);
    EXPECT_EQ(Text(F::Label47), "Результат расчета");
    EXPECT_EQ(Text(F::Label48), row.label48) << row.c1min;
    EXPECT_EQ(Text(F::Label49), row.label49) << row.c1min;
  }
}

TEST_F(TuningCapacitor, Failures) {
  struct Row {
    const char *c1min, *c1max, *c2, *c3, *error, *heading;
  } const table[] = {
      {"a", "b", "c", "d", "EConvertError: 'a' is not a valid floating point value.", ""},
      {"10", "b", "c", "d", "EConvertError: 'c' is not a valid floating point value.", ""},
      {"10", "b", "20", "d", "EConvertError: 'd' is not a valid floating point value.", ""},
      {"10", "b", "20", "300", "EConvertError: 'b' is not a valid floating point value.", ""},
      {"0", "0", "0", "0", "EInvalidOp: Invalid floating point operation.", ""},
      {"10", "365", "-310", "300", "EZeroDivide: Floating point division by zero.", ""},
      {"10", "365", "20", "1e38", "EOverflow: Floating point overflow.", ""},
      // Pmax overflows as it is stored: nothing is written.
      {"1", "1e30", "0", "1e30", "EOverflow: Floating point overflow.", ""},
      // C3 + C1max cancels, so Smax is tiny and only C0max overflows, after
      // the heading is written.
      {"1", "-1e19", "1e-10", "1e19", "EOverflow: Floating point overflow.", "Результат расчета"},
      // C0min overflows the same way: reported before anything is written.
      {"-1e19", "1", "1e-10", "1e19", "EOverflow: Floating point overflow.", ""},
  };
  for (const auto& row : table) {
    Restart();
    Fill(row.c1min, row.c1max, row.c2, row.c3);
    EXPECT_EQ(ErrorOf(Button::Button10), row.error) << row.c1min << ' ' << row.c1max << ' ' << row.c2 << ' ' << row.c3;
    EXPECT_EQ(Text(F::Label47), row.heading);
    EXPECT_EQ(Text(F::Label48), "");
    EXPECT_EQ(Text(F::Label49), "");
  }
}

// Every field is tested for emptiness before any is converted: the text
// "x" in C1max gives the message for the empty C1min, not a conversion error.
TEST_F(TuningCapacitor, MissingInputIsReportedBeforeABadOne) {
  Fill("", "x", "", "");
  const Outcome outcome = Click(Button::Button10);
  EXPECT_EQ(messages, std::vector<std::string>{"Введите недостающие величины"});
  EXPECT_EQ(outcome.Error(), nullptr);
  EXPECT_EQ(outcome.Boxes().size(), 1u);
  EXPECT_EQ(Text(F::Label47), "");
}

}  // namespace
}  // namespace korvelix::core
