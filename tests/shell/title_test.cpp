// The names the program takes from its own file.
#include "ui/shell/title.h"

#include <gtest/gtest.h>

namespace korvelix::ui::shell {
namespace {

struct NameRow {
  const char* path;
  const char* expected;
};

// Both sides are compared as UTF-8 bytes, so the Cyrillic row depends on the source file being
// UTF-8 as well.
void ExpectTitle(const NameRow& row) {
  EXPECT_EQ(Title(QString::fromUtf8(row.path)).toStdString(), row.expected) << row.path;
}
void ExpectFileName(const NameRow& row) {
  EXPECT_EQ(ProgramFileName(QString::fromUtf8(row.path)).toStdString(), row.expected) << row.path;
}

TEST(Title, CutAtTheFirstFullStopWithTheFirstLetterKept) {
  // CALC.EXE is cut to CALC, then all but the first letter is lowered, giving Calc. The first
  // letter is never raised, so calc stays as it is. In .hidden the full stop comes first and
  // nothing is left.
  const NameRow table[] = {
      {"CALC.EXE", "Calc"},
      {"calc.old.exe", "calc"},  // the first full stop, not the last
      {"Calc.Tool.exe", "Calc"},
      {"calc.exe", "calc"},
      {"/usr/bin/korvelix", "korvelix"},
      {"KORVELIX", "Korvelix"},
      {"C:\\BIN\\KORVELIX.EXE", "Korvelix"},
      {"D:CALC.EXE", "Calc"},
      {"/opt/k.d/bin/KorVelix", "Korvelix"},  // a full stop in a folder does not count
      {"ПРОГРАММА.EXE", "Программа"},
      {"X.EXE", "X"},
      {".hidden", ""},
      {"/usr/bin/", ""},
      {"", ""},
  };
  for (const NameRow& row : table) ExpectTitle(row);
}

TEST(ProgramFileName, EverythingAfterTheLastSeparator) {
  // Slash, backslash and colon all separate, and the last one of any kind decides: in
  // /opt/a:b/Calc.Tool.exe that is the slash after b.
  const NameRow table[] = {
      {"/usr/bin/korvelix", "korvelix"},
      {"C:\\BIN\\KORVELIX.EXE", "KORVELIX.EXE"},
      {"D:calc.exe", "calc.exe"},
      {"/opt/a:b/Calc.Tool.exe", "Calc.Tool.exe"},
      {"korvelix", "korvelix"},
      {"/usr/bin/", ""},
      {"", ""},
  };
  for (const NameRow& row : table) ExpectFileName(row);
}

}  // namespace
}  // namespace korvelix::ui::shell
