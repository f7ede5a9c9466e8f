#include "ui/create_forms.h"

#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

namespace korvelix::ui {

TForm1* CreateForms() {
  const shell::KorvelixApplication* app = shell::KorvelixApplication::Instance();
  const core::Language language = app != nullptr ? app->Language() : core::kRussian;
  auto* form1 = shell::CreateForm<TForm1>(nullptr, language);
  // Made on the first "About", and from then on owned like the main window.
  form1->setAboutBoxMaker([language] { return shell::CreateForm<TForm2>(nullptr, language); });
  form1->setBoxes(shell::ShowMessage, shell::ShowMathError, shell::ShowException);
  return form1;
}

}  // namespace korvelix::ui
