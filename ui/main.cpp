// KORVELIX: the calculator for the elements of an LC oscillating circuit.
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

int main(int argc, char* argv[]) {
  namespace shell = korvelix::ui::shell;
  return shell::Run(argc, argv, [] {
    auto* form1 = shell::CreateForm<korvelix::ui::TForm1>();
    auto* form2 = shell::CreateForm<korvelix::ui::TForm2>();  // hidden until "About"
    form1->setAboutBox(form2);
    form1->session().Fields.SetMessageSink(shell::ShowMessage);
    form1->show();
  });
}
