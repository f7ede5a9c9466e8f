// The program's start-up and its frame around the windows.
//
// ui/main.cpp, in full:
//
//   #include "ui/about_box.h"
//   #include "ui/main_window.h"
//   #include "ui/shell/shell.h"
//
//   int main(int argc, char* argv[]) {
//     namespace shell = korvelix::ui::shell;
//     return shell::Run(argc, argv, [] {
//       auto* form1 = shell::CreateForm<korvelix::ui::TForm1>();
//       // the About box, made on the first "About"
//       form1->setAboutBoxMaker([] { return shell::CreateForm<korvelix::ui::TForm2>(); });
//       form1->session().Fields.SetMessageSink(shell::ShowMessage);
//       form1->show();
//     });
//   }
//
// Both windows are made with CreateForm, Form1 first (the About box always
// comes later), so that the application object owns them and destroys them
// before itself.
#pragma once

#include <functional>

#include "ui/shell/application.h"
#include "ui/shell/help.h"
#include "ui/shell/message_boxes.h"
#include "ui/shell/title.h"

namespace korvelix::ui::shell {

// Runs the program, in this order:
//   1. the floating-point unit emptied and the decimal separator read from the
//      user's locale;
//   2. the application object made (title, icon, F1, math error box);
//   3. the help file looked for;
//   4. createForms(): the windows made (with CreateForm) and the main one shown;
//   5. the message loop, until the main window closes.
// Steps 3 to 5 run inside a guard: an error of the core family that escapes
// them is shown with ShowException, any other error in an empty error box, and
// the loop never runs if it came before it.  Errors in event handlers stay in
// the loop (KorvelixApplication::notify).  The command line is not read.
// Always returns 0, the program's exit code.
int Run(int argc, char** argv, const std::function<void()>& createForms);

}  // namespace korvelix::ui::shell
