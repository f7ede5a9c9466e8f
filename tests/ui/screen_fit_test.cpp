// The windows' places on a screen too small for them: run on a 1280 x 1024
// offscreen screen, once at 100 % (everything fits: the places of the form)
// and once at 200 % (640 x 512 logical pixels: moved onto the screen).
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <algorithm>
#include <memory>

#include "layout/form_layout.h"
#include "tests/ui/recording_application.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

using korvelix::ui::FitOnScreen;
using korvelix::ui::TForm1;
using korvelix::ui::TForm2;
namespace layout = korvelix::layout;

namespace {

QPoint Place(layout::Point p) { return {p.x, p.y}; }

// Shown, as the user sees it, and with its frame.
void ShowAndWait(QWidget* window) {
  window->show();
  QVERIFY(QTest::qWaitForWindowExposed(window));
}

}  // namespace

class ScreenFitTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    const QSize screen = QGuiApplication::primaryScreen()->size() * QGuiApplication::primaryScreen()->devicePixelRatio();
    QVERIFY2(screen == QSize(1280, 1024), "run on the 1280 x 1024 offscreen screen of tests/ui/small_screen.json");
  }

  void fitOnScreen_data() {
    QTest::addColumn<QPoint>("corner");
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("main window fits") << QPoint(216, 111) << QSize(579, 394) << QRect(0, 0, 1280, 1024)
                                      << QPoint(216, 111);
    QTest::newRow("main window at 200 %") << QPoint(216, 111) << QSize(579, 394) << QRect(0, 0, 640, 512)
                                          << QPoint(61, 111);
    QTest::newRow("About box at 200 %") << QPoint(240, 127) << QSize(473, 296) << QRect(0, 0, 640, 512)
                                        << QPoint(167, 127);
    QTest::newRow("exactly fits") << QPoint(216, 111) << QSize(579, 394) << QRect(0, 0, 795, 505)
                                  << QPoint(216, 111);
    QTest::newRow("one pixel short") << QPoint(216, 111) << QSize(579, 394) << QRect(0, 0, 794, 504)
                                     << QPoint(215, 110);
    QTest::newRow("panel at the top, screen too small")
        << QPoint(216, 111) << QSize(579, 394) << QRect(0, 24, 500, 300) << QPoint(0, 24);
    QTest::newRow("second screen to the right") << QPoint(216, 111) << QSize(579, 394)
                                                << QRect(1280, 0, 640, 512) << QPoint(1280, 111);
  }
  void fitOnScreen() {
    QFETCH(QPoint, corner);
    QFETCH(QSize, outer);
    QFETCH(QRect, available);
    QFETCH(QPoint, place);
    QCOMPARE(FitOnScreen(corner, outer, available), place);
  }

  // Each window stands at its place where that fits the screen, and
  // otherwise wholly on it, moved no further than needed.
  void windowsStayOnTheScreen_data() {
    QTest::addColumn<bool>("about");
    QTest::newRow("main window") << false;
    QTest::newRow("About box") << true;
  }
  void windowsStayOnTheScreen() {
    QFETCH(bool, about);
    auto form1 = std::make_unique<TForm1>();
    auto form2 = std::make_unique<TForm2>();
    QWidget* window = about ? static_cast<QWidget*>(form2.get()) : form1.get();
    const QPoint place = Place(about ? layout::kAboutPos : layout::kMainWindowPos);
    ShowAndWait(window);
    if (about) {  // the second showing, with the frame known, as every later one
      window->hide();
      ShowAndWait(window);
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    QVERIFY2(available.contains(frame), qPrintable(QStringLiteral("%1,%2 %3x%4 in %5x%6")
                                                      .arg(frame.x()).arg(frame.y()).arg(frame.width())
                                                      .arg(frame.height()).arg(available.width())
                                                      .arg(available.height())));
    // The About box is placed again at every showing, with its frame known;
    // the main window once, before it has one, with the frame reckoned.
    const QPoint exact = FitOnScreen(place, frame.size(), available);
    if (about) {
      QCOMPARE(window->pos(), exact);
    } else {
      const QPoint reckoned = FitOnScreen(place, window->size() + QSize(8, 27), available);
      QVERIFY(window->pos().x() >= std::min(reckoned.x(), exact.x()) && window->pos().x() <= exact.x());
      QVERIFY(window->pos().y() >= std::min(reckoned.y(), exact.y()) && window->pos().y() <= exact.y());
    }
    if (QGuiApplication::primaryScreen()->devicePixelRatio() == 1.0) {
      QCOMPARE(window->pos(), place);
    } else {
      QVERIFY(window->pos().x() < place.x());
      QCOMPARE(window->pos().y(), place.y());
    }
  }
};

KORVELIX_UI_TEST_MAIN(ScreenFitTest)
#include "screen_fit_test.moc"
