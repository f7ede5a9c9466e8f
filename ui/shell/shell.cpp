#include "ui/shell/shell.h"

#include <optional>

#include "core/errors.h"
#include "core/fpu.h"
#include "ui/locale_separator.h"

namespace korvelix::ui::shell {

int Run(int argc, char** argv, const std::function<void()>& createForms) {
  core::fpu::Reset();
  RefreshSystemDecimalSeparator();
  KorvelixApplication app(argc, argv);

  std::optional<QString> failure;
  try {
    app.FindHelpFile();
    createForms();
    app.exec();
  } catch (const core::Exception& error) {
    failure = ErrorBoxDisplayText(error);
  } catch (...) {
    failure = QString();
  }
  // Shown after the handler has let the error go, like every other error box.
  if (failure) ShowErrorBox(*failure);
  return 0;
}

}  // namespace korvelix::ui::shell
