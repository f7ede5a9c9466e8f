// The real start-up: application object, main window with its fields and
// pictures, the About box hidden; quits after the first paint.
#include "bench/startup/first_paint.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

int main(int argc, char* argv[]) {
  namespace shell = korvelix::ui::shell;
  static QuitAfterFirstPaint* quitter = nullptr;
  const int status = shell::Run(argc, argv, [] {
    auto* form1 = shell::CreateForm<korvelix::ui::TForm1>();
    auto* form2 = shell::CreateForm<korvelix::ui::TForm2>();
    form1->setAboutBox(form2);
    form1->session().Fields.SetMessageSink(shell::ShowMessage);
    quitter = new QuitAfterFirstPaint(form1);
    form1->show();
  });
  delete quitter;
  return status;
}
