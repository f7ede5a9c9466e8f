// The application object of the window tests.  A window under test is
// watched: the class of every error box its actions end with is recorded, so
// a test can run a failing calculation and look at what it left behind.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include "core/dispatch.h"
#include "core/texts.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"

namespace korvelix::ui::testing {

class RecordingApplication final : public QApplication {
 public:
  RecordingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  void watch(TForm1* form) {
    QObject::connect(form, &TForm1::actionDone, this, [this](const core::Outcome& outcome) {
      if (const core::Box* error = outcome.Error()) errors_.append(QString::fromStdString(error->errorClass));
    });
  }

  // The class names of the errors recorded since the last call.
  QStringList takeErrors() { return std::exchange(errors_, {}); }

 private:
  QStringList errors_;
};

inline RecordingApplication& App() { return *static_cast<RecordingApplication*>(qApp); }

// The language the windows are made in: KORVELIX_TEST_LANGUAGE=en runs the
// layout tests on the English texts; Russian otherwise.
inline core::Language TestLanguage() {
  const QByteArray code = qgetenv("KORVELIX_TEST_LANGUAGE");
  if (code.isEmpty()) return core::kRussian;
  const auto language = core::LanguageNamed(code.toStdString());
  if (!language) qFatal("KORVELIX_TEST_LANGUAGE=%s is no language of the program", code.constData());
  return *language;
}

}  // namespace korvelix::ui::testing

// Numbers are written and read with a full stop whatever the machine's locale.
#define KORVELIX_UI_TEST_MAIN(TestClass)                                \
  int main(int argc, char** argv) {                                    \
    korvelix::ui::testing::RecordingApplication app(argc, argv);       \
    app.setQuitOnLastWindowClosed(false);                              \
    QLocale::setDefault(QLocale::c());                                 \
    korvelix::ui::SetSystemDecimalSeparator('.');                      \
    TestClass test;                                                    \
    return QTest::qExec(&test, argc, argv);                            \
  }
