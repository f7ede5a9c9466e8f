// The shell under its own application object: the three boxes as the user
// sees them, errors that end a calculation, F1, the help viewer and the
// decimal separator on a locale change.
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>
#include <string>

#include "core/cp1251.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "tests/shell/box_watch.h"
#include "ui/create_forms.h"
#include "ui/field_text.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"
#include "ui/shell/application.h"
#include "ui/shell/help.h"
#include "ui/shell/message_boxes.h"

using korvelix::core::Field;
using korvelix::ui::FieldEdit;
using korvelix::ui::FromFieldText;
using korvelix::ui::PushButton;
using korvelix::ui::shell::HelpViewer;
using korvelix::ui::shell::KorvelixApplication;
using korvelix::ui::shell::testing::BoxSeen;
using korvelix::ui::shell::testing::BoxWatch;
using korvelix::ui::shell::testing::CloseBy;

Q_DECLARE_METATYPE(korvelix::ui::shell::testing::CloseBy)

namespace {

namespace core = korvelix::core;
namespace shell = korvelix::ui::shell;
using namespace korvelix::core::literals;

QByteArray Bytes(std::string_view cp1251) { return QByteArray(cp1251.data(), static_cast<qsizetype>(cp1251.size())); }

int Count(const BoxWatch& watch) { return static_cast<int>(watch.Boxes().size()); }

// This executable is KORVELIX.Shell-Tests (see CMakeLists.txt).
const QString kTitle = QStringLiteral("Korvelix");
const QString kFileName = QStringLiteral("KORVELIX.Shell-Tests");

KorvelixApplication& App() { return *KorvelixApplication::Instance(); }

// The main window as far as help is concerned: topic 1 on the window and the
// notebook, topic N on page N, an edit box on every page, a button straight
// on the window, and a dialog of the window's own without a topic.
struct HelpWindow {
  QWidget window;
  QTabWidget* notebook = new QTabWidget(&window);
  QLineEdit* edits[6] = {};
  QPushButton* button11 = new QPushButton(QStringLiteral("About"), &window);
  QDialog* dialog = new QDialog(&window);
  QLineEdit* dialogEdit = new QLineEdit(dialog);

  HelpWindow() {
    window.setProperty(shell::kHelpContextProperty, 1);
    notebook->setObjectName(QStringLiteral("TabbedNotebook1"));
    notebook->setProperty(shell::kHelpContextProperty, 1);
    for (int n = 1; n <= 6; ++n) {
      auto* page = new QWidget;
      page->setObjectName(QStringLiteral("Page%1").arg(n));
      page->setProperty(shell::kHelpContextProperty, n);
      edits[n - 1] = new QLineEdit(page);
      notebook->addTab(page, QStringLiteral("Page %1").arg(n));
    }
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(notebook);
    layout->addWidget(button11);
    (new QVBoxLayout(dialog))->addWidget(dialogEdit);
  }
};

// Puts the keyboard focus on `target` in its active window.
bool FocusOn(QWidget* target) {
  QWidget* window = target->window();
  window->show();
  window->activateWindow();
  if (!QTest::qWaitForWindowActive(window)) return false;
  target->setFocus(Qt::OtherFocusReason);
  return QApplication::focusWidget() == target;
}

// F1 as the keyboard gives it: through the window system to the focus.
void PressF1(QWidget* inWindow) { QTest::keyClick(inWindow->window()->windowHandle(), Qt::Key_F1); }

void CloseViewer() {
  if (HelpViewer* viewer = App().Viewer()) viewer->close();
}

int RequestsSent() { return App().Viewer() != nullptr ? App().Viewer()->RequestsSent() : 0; }

QString ShownText(const HelpViewer& viewer) { return viewer.findChild<QTextBrowser*>()->toPlainText(); }

bool NearScreenCentre(const BoxSeen& box) { return qAbs(box.offCentre.x()) <= 1 && qAbs(box.offCentre.y()) <= 1; }

const QString kHelpFile = QStringLiteral(KORVELIX_HELP_FILE);

// A main window made and wired as the start-up makes it, shown and active.
korvelix::ui::TForm1* ShownMainWindow() {
  korvelix::ui::TForm1* form = korvelix::ui::CreateForms();
  form->show();
  return QTest::qWaitForWindowActive(form) ? form : nullptr;
}

// "N=text": replaces the text of EditN as the user types it.
void TypeInto(korvelix::ui::TForm1* form, const QStringList& inputs) {
  for (const QString& input : inputs) {
    const auto parts = input.split(u'=');
    FieldEdit* edit = form->edit(parts[0].toInt());
    edit->setFocus(Qt::TabFocusReason);  // selects what is there
    QTest::keyClicks(edit, parts[1]);
  }
}

}  // namespace

class ShellAppTest : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() {
    CloseViewer();
    korvelix::ui::SetSystemDecimalSeparator('.');
  }

  void names_come_from_the_program_file() {
    QCOMPARE(App().Title(), kTitle);
    QCOMPARE(App().ProgramFileName(), kFileName);
    QCOMPARE(shell::ApplicationTitle(), kTitle);
    // Not handed to Qt as the display name, which would end every caption.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
  }

  // The simple message box.
  void message_box_data() {
    QTest::addColumn<QByteArray>("cp1251");
    QTest::addColumn<QString>("shown");
    QTest::newRow("missing values") << Bytes("Введите недостающие величины"_w) << "Введите недостающие величины";
    QTest::newRow("missing frequency") << Bytes("Введите недостающую величину - частоту"_w)
                                       << "Введите недостающую величину - частоту";
    QTest::newRow("markup is text") << QByteArray("<b>1</b> & 2") << "<b>1</b> & 2";
    QTest::newRow("empty") << QByteArray() << "";
  }
  void message_box() {
    QFETCH(QByteArray, cp1251);
    QFETCH(QString, shown);
    BoxWatch watch;
    shell::ShowMessage(cp1251.toStdString());
    QCOMPARE(Count(watch), 1);
    const BoxSeen& box = watch.Boxes().front();
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.text, shown);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QVERIFY2(!box.picture, "the message box has no icon");
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QVERIFY(box.focusOnDefault);
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY2(NearScreenCentre(box),
             qPrintable(QStringLiteral("off centre by %1,%2").arg(box.offCentre.x()).arg(box.offCentre.y())));
    QVERIFY(box.closedByUser);
  }

  // Every way a user closes a box with one OK button.
  void boxes_close_by_key_data() {
    QTest::addColumn<bool>("errorBox");
    QTest::addColumn<CloseBy>("how");
    QTest::newRow("message: Return") << false << CloseBy::kReturn;
    QTest::newRow("message: keypad Enter") << false << CloseBy::kEnter;
    QTest::newRow("message: Space") << false << CloseBy::kSpace;
    QTest::newRow("message: Esc") << false << CloseBy::kEscape;
    QTest::newRow("message: close box") << false << CloseBy::kCloseBox;
    QTest::newRow("error: Return") << true << CloseBy::kReturn;
    QTest::newRow("error: Space") << true << CloseBy::kSpace;
    QTest::newRow("error: Esc") << true << CloseBy::kEscape;
    QTest::newRow("error: close box") << true << CloseBy::kCloseBox;
  }
  void boxes_close_by_key() {
    QFETCH(bool, errorBox);
    QFETCH(CloseBy, how);
    BoxWatch watch(how);
    if (errorBox) {
      shell::ShowException(core::EOverflow(std::string(core::kOverflowMessage)));
    } else {
      shell::ShowMessage("x");
    }
    QCOMPARE(Count(watch), 1);
    QVERIFY(watch.Boxes().front().closedByUser);
  }

  void message_box_wraps_at_half_the_screen_width() {
    QString text;
    for (int i = 0; i < 40; ++i) text += QStringLiteral("величина ");
    BoxWatch watch;
    shell::ShowMessage(core::FromUtf8(text.toStdString()));
    QCOMPARE(Count(watch), 1);
    const BoxSeen& box = watch.Boxes().front();
    QVERIFY2(
        QFontMetrics(QApplication::font("QMessageBoxLabel")).horizontalAdvance(text) > box.availableScreenWidth / 2,
        "the text must be wider than half the screen on one line");
    QVERIFY2(box.textWidth <= box.availableScreenWidth / 2, qPrintable(QString::number(box.textWidth)));
    QVERIFY(box.textWidth > box.availableScreenWidth / 4);
  }

  void boxes_stand_in_the_screen_centre_and_give_the_focus_back_data() {
    QTest::addColumn<bool>("errorBox");
    QTest::newRow("message box") << false;
    QTest::newRow("error box") << true;
  }
  void boxes_stand_in_the_screen_centre_and_give_the_focus_back() {
    QFETCH(bool, errorBox);
    QWidget window;
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(first);
    window.layout()->addWidget(second);
    window.setGeometry(0, 0, 240, 120);  // the corner, far from the centre
    QVERIFY(FocusOn(second));

    BoxWatch watch;
    if (errorBox) {
      shell::ShowErrorBox(QStringLiteral("x"));
    } else {
      shell::ShowMessage("x");
    }
    QCOMPARE(Count(watch), 1);
    QVERIFY(NearScreenCentre(watch.Boxes().front()));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(QApplication::focusWidget(), second);
  }

  // The error box, and the full stop it adds.
  void error_box_data() {
    QTest::addColumn<QByteArray>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ends in a letter") << QByteArray("Floating point overflow") << "Floating point overflow.";
    QTest::newRow("ends in a Cyrillic letter") << Bytes("Ошибка"_w) << "Ошибка.";
    QTest::newRow("ends in a digit") << QByteArray("'1e5000' is not a valid floating point value 5")
                                     << "'1e5000' is not a valid floating point value 5.";
    QTest::newRow("ends in a full stop") << QByteArray("Done.") << "Done.";
    QTest::newRow("ends in a closing parenthesis") << QByteArray("(x)") << "(x)";
    QTest::newRow("ends in a blank") << QByteArray("'abc' ") << "'abc' ";
    QTest::newRow("ends in a hyphen") << QByteArray("a-") << "a-";
    QTest::newRow("ends in a comma") << QByteArray("a,") << "a,";
    QTest::newRow("ends in '>', above the full stop") << QByteArray("<b>") << "<b>.";
    QTest::newRow("empty") << QByteArray() << "";
  }
  void error_box() {
    QFETCH(QByteArray, message);
    QFETCH(QString, shown);
    BoxWatch watch;
    shell::ShowException(core::Exception(message.toStdString()));
    QCOMPARE(Count(watch), 1);
    const BoxSeen& box = watch.Boxes().front();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.textFormat, Qt::PlainText);
    QCOMPARE(box.caption, kTitle);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY2(box.picture, "the stop icon is drawn");
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.defaultButton, QStringLiteral("OK"));
    QCOMPARE(box.escapeButton, QStringLiteral("OK"));
    QCOMPARE(box.modality, Qt::ApplicationModal);
    QVERIFY(NearScreenCentre(box));
  }

  // The math error box, reached through the floating-point unit's sink.
  // The boxes a calculation brings up, through the window that the start-up
  // makes: typed and clicked as the user would.
  void math_error_box_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("inputs");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("shown");
    QTest::newRow("pow overflow") << 1 << QStringList{"1=1e-200", "2=100"} << 1 << "pow: OVERFLOW error";
    QTest::newRow("sqrt of a negative") << 2 << QStringList{"3=-5", "4=20", "5=30"} << 6 << "sqrt: DOMAIN error";
  }
  void math_error_box() {
    QFETCH(int, page);
    QFETCH(QStringList, inputs);
    QFETCH(int, button);
    QFETCH(QString, shown);
    korvelix::ui::TForm1* form = ShownMainWindow();
    QVERIFY(form != nullptr);
    form->notebook()->setCurrentIndex(page - 1);
    TypeInto(form, inputs);
    BoxWatch watch;
    QTest::mouseClick(form->button(button), Qt::LeftButton);
    QCOMPARE(Count(watch), 1);
    const BoxSeen& box = watch.Boxes().front();
    QCOMPARE(box.text, shown);
    QCOMPARE(box.caption, kFileName);
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.buttons, QStringList{QStringLiteral("OK")});
    QCOMPARE(box.modality, Qt::ApplicationModal);
    // The calculation goes on with the substitute once the box is closed.
    const QString result = FromFieldText(form->session().Fields.Text(page == 1 ? Field::Label6 : Field::Label16));
    QVERIFY2(result.contains(page == 1 ? QStringLiteral("INF") : QStringLiteral("NAN")), qPrintable(result));
    QCOMPARE(core::fpu::PendingFault(), core::fpu::Fault::kNone);
    form->close();
  }

  // An error that ends a calculation: its box is shown after the handler is
  // gone, nothing is left grabbed or pressed, and the next click works.
  void error_in_a_calculation_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<int>("how");  // 0 mouse, 1 Space, 2 Return
    QTest::addColumn<QString>("shown");
    const char* const ways[] = {"mouse", "Space", "Return"};
    for (int how = 0; how < 3; ++how) {
      QTest::addRow("conversion error, %s", ways[how]) << "abc" << how << "'abc' is not a valid floating point value.";
      QTest::addRow("division by zero, %s", ways[how]) << "0" << how << "Floating point division by zero.";
    }
  }
  void error_in_a_calculation() {
    QFETCH(QString, frequency);
    QFETCH(int, how);
    QFETCH(QString, shown);
    korvelix::ui::TForm1* form = ShownMainWindow();
    QVERIFY(form != nullptr);
    TypeInto(form, {"1=" + frequency, "2=100"});

    BoxWatch watch;
    PushButton* calculate = form->button(1);
    if (how == 0) {
      QTest::mouseClick(calculate, Qt::LeftButton);
    } else {
      calculate->setFocus(Qt::TabFocusReason);
      QTest::keyClick(form->windowHandle(), how == 1 ? Qt::Key_Space : Qt::Key_Return);
    }
    QCOMPARE(Count(watch), 1);
    QCOMPARE(watch.Boxes().front().text, shown);
    QCOMPARE(watch.Boxes().front().caption, kTitle);
    QCOMPARE(watch.Boxes().front().icon, QMessageBox::Critical);
    QCOMPARE(QWidget::mouseGrabber(), nullptr);
    QCOMPARE(calculate->isDown(), false);
    QCOMPARE(core::fpu::PendingFault(), core::fpu::Fault::kNone);

    // "Нет" answers as always.
    QTest::mouseClick(form->button(4), Qt::LeftButton);
    QCOMPARE(FromFieldText(form->session().Fields.Text(Field::Label7)), QStringLiteral("Введите новую величину емкости "));
    QCOMPARE(Count(watch), 1);
    form->close();
  }

  // F1.
  void f1_opens_the_topic_of_the_focused_control_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("topic");
    QTest::newRow("edit box on page 4") << 4 << "edit" << 4;
    QTest::newRow("edit box on page 6") << 6 << "edit" << 6;
    QTest::newRow("tab row, page 5 shown") << 5 << "tabs" << 1;
    QTest::newRow("button on the window") << 2 << "button" << 1;
  }
  void f1_opens_the_topic_of_the_focused_control() {
    QFETCH(int, page);
    QFETCH(QString, focus);
    QFETCH(int, topic);
    HelpWindow w;
    w.notebook->setCurrentIndex(page - 1);
    QWidget* target = focus == QLatin1String("edit")   ? static_cast<QWidget*>(w.edits[page - 1])
                      : focus == QLatin1String("tabs") ? static_cast<QWidget*>(w.notebook->tabBar())
                                                       : static_cast<QWidget*>(w.button11);
    QVERIFY(FocusOn(target));
    const int before = RequestsSent();
    PressF1(target);
    QVERIFY(App().Viewer() != nullptr);
    QCOMPARE(RequestsSent(), before + 1);
    QCOMPARE(App().Viewer()->ShownTopic(), topic);
    QVERIFY(App().Viewer()->isVisible());
  }

  void f1_twice_on_the_same_page_sends_one_request() {
    HelpWindow w;
    w.notebook->setCurrentIndex(3);
    QVERIFY(FocusOn(w.edits[3]));
    const int before = RequestsSent();
    PressF1(w.edits[3]);
    QCOMPARE(RequestsSent(), before + 1);

    // Back in the window (the viewer took the front), the same page again.
    QVERIFY(FocusOn(w.edits[3]));
    PressF1(w.edits[3]);
    QCOMPARE(RequestsSent(), before + 1);

    w.notebook->setCurrentIndex(4);
    QVERIFY(FocusOn(w.edits[4]));
    PressF1(w.edits[4]);
    QCOMPARE(RequestsSent(), before + 2);
    QCOMPARE(App().Viewer()->ShownTopic(), 5);

    // Once the viewer has been closed, the same topic is asked for again.
    CloseViewer();
    QVERIFY(FocusOn(w.edits[4]));
    PressF1(w.edits[4]);
    QCOMPARE(RequestsSent(), before + 3);
    QVERIFY(App().Viewer()->isVisible());
  }

  void f1_in_a_dialog_without_a_topic_does_nothing() {
    HelpWindow w;
    w.window.show();
    QVERIFY(FocusOn(w.dialogEdit));
    const int before = RequestsSent();
    PressF1(w.dialogEdit);
    QCOMPARE(RequestsSent(), before);
    QVERIFY(App().Viewer() == nullptr || !App().Viewer()->isVisible());
  }

  void help_left_open_does_not_keep_the_program_running() {
    HelpWindow w;
    QVERIFY(FocusOn(w.edits[0]));
    PressF1(w.edits[0]);
    QVERIFY(App().Viewer() != nullptr);
    QVERIFY(!App().Viewer()->testAttribute(Qt::WA_QuitOnClose));
  }

  // The help viewer on the program's help file.
  void help_viewer_shows_each_topic_data() {
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("example");
    QTest::newRow("1") << 1 << "Индуктивность"
                       << "Величина индуктивности = 5.0151 мкГн";
    QTest::newRow("2") << 2 << "однослойная катушка"
                       << "Число витков катушки = 22.1 витков";
    QTest::newRow("3") << 3 << "многослойная катушка"
                       << "Число витков катушки = 128 витков";
    QTest::newRow("4") << 4 << "тороидальная катушка, число витков"
                       << "Число витков катушки = 9.87 витков";
    QTest::newRow("5") << 5 << "индуктивность тороидальной катушки"
                       << "Индуктивность катушки = 10.27 мкГн";
    QTest::newRow("6") << 6 << "пределы настройки"
                       << "Емкость С0max = 168.6 пф";
  }
  void help_viewer_shows_each_topic() {
    QFETCH(int, topic);
    QFETCH(QString, heading);
    QFETCH(QString, example);
    HelpViewer viewer(kHelpFile);
    viewer.RequestTopic(topic);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.ShownTopic(), topic);
    const QString text = ShownText(viewer);
    QVERIFY2(text.contains(heading), qPrintable(text.left(200)));
    QVERIFY2(text.contains(example), qPrintable(text));
    QCOMPARE(viewer.windowTitle(), QStringLiteral("Korvelix — справка"));
  }

  void help_viewer_reports_what_is_missing_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("topic");
    QTest::addColumn<QString>("notice");
    QTest::newRow("no file found") << "" << 1 << "Файл справки KORVELIX.HLP не найден";
    QTest::newRow("file gone") << "/nonexistent/KORVELIX.HLP" << 2 << "Файл справки KORVELIX.HLP не найден";
    QTest::newRow("topic the file lacks") << kHelpFile << 7 << "нет раздела 7";
  }
  void help_viewer_reports_what_is_missing() {
    QFETCH(QString, file);
    QFETCH(int, topic);
    QFETCH(QString, notice);
    HelpViewer viewer(file);
    viewer.RequestTopic(topic);
    QVERIFY(viewer.isVisible());
    QCOMPARE(viewer.ShownTopic(), 0);
    QVERIFY2(ShownText(viewer).contains(notice), qPrintable(ShownText(viewer)));
  }

  void help_viewer_follows_only_its_own_links() {
    HelpViewer viewer(kHelpFile);
    viewer.RequestTopic(1);
    auto* browser = viewer.findChild<QTextBrowser*>();
    QVERIFY(!browser->openExternalLinks());
    QVERIFY(!browser->openLinks());

    emit browser->anchorClicked(QUrl(QStringLiteral("#topic-2")));
    QCOMPARE(viewer.ShownTopic(), 2);
    for (const char* away : {"https://example.org/#topic-3", "file:///etc/passwd", "KORVELIX.HLP#topic-4",
                             "mailto:someone@example.org", "#topic-x"}) {
      emit browser->anchorClicked(QUrl(QString::fromLatin1(away)));
      QVERIFY2(viewer.ShownTopic() == 2, away);
    }
    // Following a link is the viewer's business, not a request of the program.
    QCOMPARE(viewer.RequestsSent(), 1);
  }

  void locale_change_reads_the_decimal_separator_again() {
    qputenv("LC_ALL", "C");
    korvelix::ui::SetSystemDecimalSeparator(',');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(korvelix::ui::SystemDecimalSeparator(), '.');
  }
};

int main(int argc, char** argv) {
  KorvelixApplication app(argc, argv);
  app.FindHelpFile();  // as Run does: the copy beside this executable
  // The tests open and close windows of their own; none of them is the main one.
  app.setQuitOnLastWindowClosed(false);
  ShellAppTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "app_test.moc"
