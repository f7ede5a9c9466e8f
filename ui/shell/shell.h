// The program's start-up and its frame around the windows.
//
// ui/main.cpp hands Run the making of the windows (ui/create_forms.cpp):
//
//   return shell::Run(argc, argv, [] { korvelix::ui::CreateForms()->show(); });
//
// The windows are made with CreateForm, so that the application object owns
// them and destroys them before itself.
#pragma once

#include <functional>

#include "ui/shell/application.h"
#include "ui/shell/help.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/title.h"

namespace korvelix::ui::shell {

inline constexpr int kNoWindowSystemStatus = 1;
inline constexpr int kUsageStatus = 2;

// Runs the program, in this order:
//   1. the user's decimal separator read from the locale (the floating-point
//      unit is left alone: Dispatch empties it for every action), and the
//      language of the texts chosen (core::ChooseLanguage: --language CODE or
//      --language=CODE, then LANGUAGE, LC_ALL, LC_MESSAGES, LANG);
//   2. the application object made (title, icon, F1);
//   3. the help file looked for;
//   4. createForms(): the windows made (with CreateForm) and the main one shown;
//   5. the message loop, until the main window closes.
// Steps 3 to 5 run inside a guard: an error of the core family that escapes
// them (a window that cannot be made, say) is shown with ShowException, any
// other error in an empty error box, and the loop never runs if it came
// before it.  Errors in the calculators never get here: Dispatch turns them
// into the error box inside the loop.  Of the command line only --language
// is read; a code that is no language of the program is said on standard
// error,
//   korvelix: 'de' is not a language of the program (ru, en)
// and the program ends with kUsageStatus before any window.
// Returns 0, the program's exit code, once the loop has run or the error box
// been shown.  Where no window can be opened at all (no display, no platform
// plugin) nothing can show an error box: one line on standard error,
//   korvelix: cannot open a window: could not connect to display (DISPLAY is not set)
// and the program ends with kNoWindowSystemStatus, as a program that could
// not start must not report success.
int Run(int argc, char** argv, const std::function<void()>& createForms);

}  // namespace korvelix::ui::shell
