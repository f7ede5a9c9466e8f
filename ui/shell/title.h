// Names the program takes from its own file.
//
// The title is the caption of the message box and of the error box; the
// program file's bare name is the caption of the math error box.  Both accept
// '/', '\\' and ':' as separators, so a path written the Windows way gives the
// same names as one written here.
#pragma once

#include <QString>

namespace korvelix::ui::shell {

// The name after the last separator, cut at its first full stop, every letter
// after the first character in lower case; the first keeps its case.
//   Title("CALC.EXE")          -> "Calc"
//   Title("calc.old.exe")      -> "calc"      (cut at the first full stop)
//   Title("Calc.Tool.exe")     -> "Calc"
//   Title("/usr/bin/korvelix") -> "korvelix"
//   Title("KORVELIX")          -> "Korvelix"
//   Title("C:\\BIN\\KORVELIX.EXE") -> "Korvelix"
//   Title("")                  -> ""
QString Title(const QString& programPath);

// The name after the last separator, whole.
//   ProgramFileName("/usr/bin/korvelix")    -> "korvelix"
//   ProgramFileName("C:\\BIN\\KORVELIX.EXE") -> "KORVELIX.EXE"
//   ProgramFileName("D:calc.exe")           -> "calc.exe"
QString ProgramFileName(const QString& programPath);

}  // namespace korvelix::ui::shell
