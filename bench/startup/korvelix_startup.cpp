// The real start-up: application object, main window with all its fields and
// pictures, the About box hidden; quits after the first paint.
#include <memory>

#include "bench/startup/first_paint.h"
#include "ui/create_forms.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

int main(int argc, char* argv[]) {
  std::unique_ptr<QuitAfterFirstPaint> quitter;
  return korvelix::ui::shell::Run(argc, argv, [&quitter] {
    korvelix::ui::TForm1* form1 = korvelix::ui::CreateForms();
    quitter = std::make_unique<QuitAfterFirstPaint>(form1);
    form1->show();
  });
}
