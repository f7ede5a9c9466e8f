// KORVELIX: the calculator for the elements of an LC oscillating circuit.
#include "ui/create_forms.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

int main(int argc, char* argv[]) {
  return korvelix::ui::shell::Run(argc, argv, [] { korvelix::ui::CreateForms()->show(); });
}
