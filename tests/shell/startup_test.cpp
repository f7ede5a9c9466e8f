// The start-up sequence of Run, one case per process (CMakeLists.txt): what is
// set up before the windows are made, what a failure at start-up shows, that
// an error in the loop stays in the loop, and that the exit code is always 0.
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/dispatch.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "core/session.h"
#include "tests/shell/box_watch.h"
#include "ui/create_forms.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"
#include "ui/shell/shell.h"

using korvelix::ui::shell::testing::BoxSeen;
using korvelix::ui::shell::testing::BoxWatch;

namespace {

namespace core = korvelix::core;
namespace shell = korvelix::ui::shell;

const QString kTitle = QStringLiteral("korvelix_shell_startup_tests");

// Run as main() would call it, with the boxes of the run noted in `boxes`.
int RunProgram(std::vector<BoxSeen>& boxes, const std::function<void()>& createForms) {
  char name[] = "korvelix_shell_startup_tests";
  char* argv[] = {name, nullptr};
  return shell::Run(1, argv, [&] {
    // A child of the application object, so that it goes with it.
    auto* watch = new BoxWatch(korvelix::ui::shell::testing::CloseBy::kOkClick, &boxes);
    watch->setParent(qApp);
    createForms();
  });
}

// Calls `then` once no box is up any more.
void WhenNoBoxIsUp(QObject* context, const std::function<void()>& then) {
  QMetaObject::invokeMethod(
      context,
      [context, then] {
        if (QApplication::activeModalWidget() != nullptr) {
          WhenNoBoxIsUp(context, then);
        } else {
          then();
        }
      },
      Qt::QueuedConnection);
}

}  // namespace

class StartupTest : public QObject {
  Q_OBJECT

 private slots:
  void steps_run_in_order_and_the_program_returns_0() {
    qputenv("LC_ALL", "C");
    korvelix::ui::SetSystemDecimalSeparator(',');
    core::fpu::Div(1.0, 0.0);  // a fault left over from before
    QVERIFY(core::fpu::PendingFault() != core::fpu::Fault::kNone);

    char separatorAtForms = 0;
    auto faultAtForms = core::fpu::Fault::kNone;
    core::Outcome clickAtForms;
    QString helpFileAtForms;
    QString expectedHelpFile;
    QPointer<QWidget> form;
    std::vector<BoxSeen> boxes;
    const int code = RunProgram(boxes, [&] {
      separatorAtForms = korvelix::ui::SystemDecimalSeparator();
      faultAtForms = core::fpu::PendingFault();
      core::Session session;
      session.Fields.SetText(core::Field::Edit1, "7.1");
      session.Fields.SetText(core::Field::Edit2, "100");
      clickAtForms = core::Dispatch(session, core::Action::Click(core::Button::Button1));
      helpFileAtForms = shell::KorvelixApplication::Instance()->HelpFilePath();
      expectedHelpFile = QCoreApplication::applicationDirPath() + QStringLiteral("/KORVELIX.HLP");
      form = shell::CreateForm<QWidget>();
      form->show();
      // The loop's own code is not the program's.
      QTimer::singleShot(0, form, [] { QCoreApplication::exit(3); });
    });
    QCOMPARE(code, 0);
    QCOMPARE(separatorAtForms, '.');
    // Start-up leaves the unit alone: each action empties it for itself, and
    // puts back what it found.
    QCOMPARE(faultAtForms, core::fpu::Fault::kZeroDivide);
    QVERIFY(clickAtForms.ran && clickAtForms.Error() == nullptr);
    QCOMPARE(core::fpu::PendingFault(), core::fpu::Fault::kZeroDivide);
    core::fpu::Reset();
    QCOMPARE(helpFileAtForms, expectedHelpFile);
    QVERIFY2(form.isNull(), "the window goes with the application object");
    QCOMPARE(static_cast<int>(boxes.size()), 0);
  }

  void family_error_at_start_up_is_shown_and_returns_0() {
    QPointer<QWidget> form;
    std::vector<BoxSeen> boxes;
    const int code = RunProgram(boxes, [&] {
      form = shell::CreateForm<QWidget>();
      form->show();
      throw core::EConvertError("'x' is not a valid floating point value");
    });
    QCOMPARE(code, 0);
    QCOMPARE(static_cast<int>(boxes.size()), 1);
    QCOMPARE(boxes.front().text, QStringLiteral("'x' is not a valid floating point value."));
    QCOMPARE(boxes.front().caption, kTitle);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    QVERIFY(form.isNull());
  }

  void other_error_at_start_up_gives_an_empty_box_and_returns_0() {
    std::vector<BoxSeen> boxes;
    const int code = RunProgram(boxes, [] { throw std::runtime_error("not for the user's eyes"); });
    QCOMPARE(code, 0);
    QCOMPARE(static_cast<int>(boxes.size()), 1);
    QCOMPARE(boxes.front().text, QString());
    QCOMPARE(boxes.front().caption, kTitle);
    QCOMPARE(boxes.front().icon, QMessageBox::Critical);
    QCOMPARE(boxes.front().buttons, QStringList{QStringLiteral("OK")});
  }

  void error_in_the_loop_stays_in_the_loop() {
    bool wentOn = false;
    std::vector<BoxSeen> boxes;
    const int code = RunProgram(boxes, [&] {
      korvelix::ui::TForm1* form = korvelix::ui::CreateForms();
      form->show();
      QTimer::singleShot(0, form, [form] {
        QTest::keyClicks(form->edit(1), QStringLiteral("0"));
        QTest::keyClicks(form->edit(2), QStringLiteral("100"));
        QTest::mouseClick(form->button(1), Qt::LeftButton);
      });
      WhenNoBoxIsUp(form, [&wentOn, form] {
        wentOn = true;
        form->close();  // the main window: closing it ends the loop
      });
    });
    QCOMPARE(code, 0);
    QVERIFY(wentOn);
    QCOMPARE(static_cast<int>(boxes.size()), 1);
    QCOMPARE(boxes.front().text, QStringLiteral("Floating point division by zero."));
  }

  void closing_the_main_window_ends_the_program_with_help_open() {
    bool helpWasOpen = false;
    std::vector<BoxSeen> boxes;
    const int code = RunProgram(boxes, [&] {
      QWidget* form = shell::CreateForm<QWidget>();
      form->setProperty(shell::kHelpContextProperty, 1);
      form->show();
      shell::KorvelixApplication::Instance()->RequestHelp(1);
      QTimer::singleShot(0, form, [&helpWasOpen, form] {
        helpWasOpen = shell::KorvelixApplication::Instance()->Viewer()->isVisible();
        form->close();
      });
    });
    QCOMPARE(code, 0);
    QVERIFY(helpWasOpen);
    QCOMPARE(static_cast<int>(boxes.size()), 0);
  }
};

QTEST_APPLESS_MAIN(StartupTest)

#include "startup_test.moc"
