#include "ui/shell/shell.h"

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>
#include <optional>

#include "core/dispatch.h"
#include "ui/locale_separator.h"

namespace korvelix::ui::shell {
namespace {

// What Qt says while it connects to the window system, held back until it
// is known whether it could: Qt's own last word when it cannot is a hint to
// reinstall the program and an abort, which helps no one who has simply no
// display.  One line of ours says what went wrong instead.
class PlatformStart {
 public:
  PlatformStart() : previous_(qInstallMessageHandler(&PlatformStart::Hold)) { current_ = this; }
  PlatformStart(const PlatformStart&) = delete;
  PlatformStart& operator=(const PlatformStart&) = delete;

  // The window system is there: what Qt said goes where it would have gone.
  ~PlatformStart() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
    for (const Held& held : held_) {
      const QMessageLogContext context(nullptr, 0, nullptr, held.category.constData());
      if (previous_ != nullptr) {
        previous_(held.type, context, held.message);
      } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(held.type, context, held.message)));
      }
    }
  }

 private:
  struct Held {
    QtMsgType type;
    QByteArray category;
    QString message;
  };

  static void Hold(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    PlatformStart& start = *current_;
    if (type != QtFatalMsg) {
      start.held_.append({type, QByteArray(context.category), message});
      return;
    }
    // The platform plugin's own complaint names the problem ("could not
    // connect to display"); Qt's fatal message only that there was one.
    QString reason = message.section(u'.', 0, 0);
    for (const Held& held : start.held_) {
      if (QByteArray(held.category).startsWith("qt.qpa")) {
        reason = held.message;
        break;
      }
    }
    reason = reason.simplified();
    for (QChar& c : reason) {
      if (c.category() == QChar::Other_Control) c = u'?';
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) {
      reason += QStringLiteral(" (DISPLAY is not set)");
    }
    std::fprintf(stderr, "korvelix: cannot open a window: %s\n", reason.toLocal8Bit().constData());
    std::fflush(stderr);
    std::_Exit(kNoWindowSystemStatus);
  }

  static inline PlatformStart* current_ = nullptr;
  QtMessageHandler previous_;
  QList<Held> held_;
};

}  // namespace

int Run(int argc, char** argv, const std::function<void()>& createForms) {
  RefreshSystemDecimalSeparator();
  std::optional<PlatformStart> platformStart(std::in_place);
  KorvelixApplication app(argc, argv);
  platformStart.reset();

  std::optional<core::Box> failure;
  try {
    app.FindHelpFile();
    createForms();
    app.exec();
  } catch (...) {
    failure = core::ErrorBoxOfCurrentException();
  }
  // Shown after the handler has let the error go, like every other error box.
  if (failure) ShowException(*failure);
  return 0;
}

}  // namespace korvelix::ui::shell
