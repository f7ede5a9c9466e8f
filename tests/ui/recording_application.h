// The application object of the window tests.  Like the program's own, it
// catches every error of the calculator family that leaves an event; here the
// error is only recorded, so a test can run a failing calculation and look at
// what it left behind.
#pragma once

#include <QApplication>
#include <QLocale>
#include <QStringList>
#include <QTest>

#include "core/decimal_separator.h"
#include "core/errors.h"

namespace korvelix::ui::testing {

class RecordingApplication final : public QApplication {
 public:
  RecordingApplication(int& argc, char** argv) : QApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override {
    try {
      return QApplication::notify(receiver, event);
    } catch (const core::Exception& error) {
      errors_.append(QString::fromLatin1(error.ClassName()));
      return false;
    }
  }

  // The class names of the errors caught since the last call.
  QStringList takeErrors() { return std::exchange(errors_, {}); }

 private:
  QStringList errors_;
};

inline RecordingApplication& App() { return *static_cast<RecordingApplication*>(qApp); }

}  // namespace korvelix::ui::testing

// Numbers are written and read with a full stop whatever the machine's locale.
#define KORVELIX_UI_TEST_MAIN(TestClass)                                \
  int main(int argc, char** argv) {                                    \
    korvelix::ui::testing::RecordingApplication app(argc, argv);       \
    app.setQuitOnLastWindowClosed(false);                              \
    QLocale::setDefault(QLocale::c());                                 \
    korvelix::core::SetDecimalSeparator('.');                          \
    TestClass test;                                                    \
    return QTest::qExec(&test, argc, argv);                            \
  }
