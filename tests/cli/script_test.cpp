#include "cli/script.h"

#include <sstream>
#include <string>

#include <gtest/gtest.h>

namespace korvelix::cli {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

Outcome RunText(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = RunScript(in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Script, TheFirstExampleOfTheResonancePage) {
  const Outcome r = RunText("type Edit1 7.1\ntype Edit2 100\nclick Button1\nprint Label6\nprint Label9\nprint Edit24\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Label6=Величина индуктивности = 5.0151  мкГн\n"
            "Label9=Вспомогательная величина LC =501.51\n"
            "Edit24=5.01507616043091\n");
  EXPECT_EQ(r.err, "");
}

TEST(Script, EventsPrintInTheOrderTheyHappen) {
  const Outcome r = RunText(
      "click Button1\n"
      "type Edit3 -5\ntype Edit4 20\ntype Edit5 30\nclick Button6\nprint Label16\n"
      "type Edit1 abc\nclick Button1\n"
      "print StoredInductance\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "message: Введите недостающую величину - частоту\n"
            "math error: sqrt: DOMAIN error\n"
            "Label16=Число витков катушки = NAN витков\n"
            "error: EConvertError: 'abc' is not a valid floating point value.\n"
            "StoredInductance=0\n");
}

TEST(Script, TextIsEverythingAfterTheSpaceBehindTheName) {
  const Outcome r = RunText("type Edit1    \nprint Edit1\ntype Edit2\nprint Edit2\nclick Button1\n");
  EXPECT_EQ(r.out, "Edit1=   \nEdit2=\nerror: EConvertError: '   ' is not a valid floating point value.\n");
}

TEST(Script, SeparatorAndComments) {
  const Outcome r = RunText("# comment\n\nseparator ,\ntype Edit3 1,5\ntype Edit4 10\ntype Edit5 12\r\nclick Button6\n"
                        "print Label16\n");
  EXPECT_EQ(r.out, "Label16=Число витков катушки = 15,7 витков\n");
}

TEST(Script, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const Outcome r = RunText("type Edit1 5Ω\nclick Button1\n");
  EXPECT_EQ(r.out, "error: EConvertError: '5?' is not a valid floating point value.\n");
}

TEST(Script, MalformedLinesStopTheRunWithStatus2) {
  struct Row {
    const char* script;
    const char* err;
  } const table[] = {
      {"jump Edit1\n", "korvelix-cli: line 1: unknown command 'jump'\n"},
      {"\nclick Button5\n", "korvelix-cli: line 2: 'Button5' belongs to the window and cannot be clicked here\n"},
      {"type Label1 x\n", "korvelix-cli: line 1: 'Label1' is not an edit box\n"},
      {"print Edit99\n", "korvelix-cli: line 1: 'Edit99' is not an edit box or label\n"},
      {"click Button1 now\n", "korvelix-cli: line 1: 'Button1 now' is not a button\n"},
      {"separator ab\n", "korvelix-cli: line 1: the separator must be one Windows-1251 character\n"},
      {"separator \n", "korvelix-cli: line 1: the separator must be one Windows-1251 character\n"},
  };
  for (const auto& row : table) {
    const Outcome r = RunText(row.script);
    EXPECT_EQ(r.status, kMalformedScript) << row.script;
    EXPECT_EQ(r.err, row.err) << row.script;
  }
  const Outcome partial = RunText("type Edit1 7\nprint Edit1\nbogus\nprint Edit1\n");
  EXPECT_EQ(partial.out, "Edit1=7\n");
}

// Each run is a program start of its own: a separator or a fault of one run
// does not reach the next in the same process.
TEST(Script, RunsInOneProcessAreIndependent) {
  const Outcome comma = RunText("separator ,\ntype Edit1 1e-30\ntype Edit2 100\nclick Button1\n");
  EXPECT_EQ(comma.out, "error: EOverflow: Floating point overflow.\n");
  const Outcome dot = RunText("type Edit1 7.1\ntype Edit2 100\nclick Button1\nprint Edit24\n");
  EXPECT_EQ(dot.out, "Edit24=5.01507616043091\n");
}

}  // namespace
}  // namespace korvelix::cli
