// The windows at 200 % display scale (run with QT_SCALE_FACTOR=2): every
// control stands where it stands at 96 dpi, twice as large in device pixels,
// and the pictures and the icon are the drawings made at twice the size, not
// the small ones blown up.
#include <QIcon>
#include <QImage>
#include <QTest>
#include <memory>

#include "tests/ui/recording_application.h"
#include "ui/about_box.h"
#include "ui/main_window.h"

using korvelix::ui::TForm1;
using korvelix::ui::TForm2;

namespace {

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// The drawings as the generator wrote them, not as the program embeds them.
QImage Asset(const QString& file) { return QImage(QStringLiteral(KORVELIX_ASSETS_DIR "/") + file); }

// How many pixels of `a` differ from those of `b` within `area`.
int DifferentPixels(const QImage& a, const QImage& b, const QRect& area) {
  int n = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  }
  return n;
}

// The part of a window's device-pixel shot that `control` covers.
QImage ShotOf(QWidget* window, QWidget* control) {
  const QImage shot = Rgb(window->grab().toImage());
  const qreal ratio = shot.devicePixelRatio();
  const QPoint corner = control->mapTo(window, QPoint(0, 0)) * ratio;
  return shot.copy(QRect(corner, control->size() * ratio));
}

}  // namespace

class HighDensityTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QVERIFY2(qApp->devicePixelRatio() == 2.0, "run with QT_SCALE_FACTOR=2: this test is about 200 % scale");
  }

  void layoutKeepsItsProportions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");  // in logical pixels, as at 96 dpi
    QTest::newRow("Edit1") << "Edit1" << QRect(264, 32, 57, 24);
    QTest::newRow("Button1") << "Button1" << QRect(336, 32, 105, 25);
    QTest::newRow("Image1") << "Image1" << QRect(376, 96, 121, 161);
    QTest::newRow("TabbedNotebook1") << "TabbedNotebook1" << QRect(0, 8, 569, 345);
    QTest::newRow("Button5") << "Button5" << QRect(488, 0, 73, 25);
  }
  void layoutKeepsItsProportions() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), QSize(571, 367));
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), rect);
    const QImage shot = form.grab().toImage();
    QCOMPARE(shot.size(), QSize(571 * 2, 367 * 2));
    QCOMPARE(ShotOf(&form, control).size(), rect.size() * 2);
  }

  void picturesAreSharp_data() {
    QTest::addColumn<int>("page");  // 0: the About box
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Image1") << 1 << "Image1" << "image1";
    QTest::newRow("Image2") << 2 << "Image2" << "image2";
    QTest::newRow("Image3") << 3 << "Image3" << "image3";
    QTest::newRow("Image4, cut at its right edge") << 4 << "Image4" << "image4";
    QTest::newRow("Image5") << 5 << "Image5" << "image4";
    QTest::newRow("Image6") << 6 << "Image6" << "image6";
    QTest::newRow("About box") << 0 << "Image1" << "about";
  }
  void picturesAreSharp() {
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, picture);
    std::unique_ptr<QWidget> window;
    if (page == 0) {
      window = std::make_unique<TForm2>();
    } else {
      auto form = std::make_unique<TForm1>();
      form->notebook()->setCurrentIndex(page - 1);
      window = std::move(form);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    auto* image = window->findChild<QWidget*>(control);
    QVERIFY(image != nullptr);
    QVERIFY(image->isVisible());

    const QImage shot = ShotOf(window.get(), image);
    const QImage sharp = Rgb(Asset(picture + QStringLiteral("@2x.bmp")));
    const QImage natural = Rgb(Asset(picture + QStringLiteral(".bmp")));
    QVERIFY(!sharp.isNull() && !natural.isNull());
    QCOMPARE(sharp.size(), natural.size() * 2);

    // Pixel for pixel the @2x drawing, as far as the control shows it.
    const QRect shown = shot.rect().intersected(sharp.rect());
    QCOMPARE(shot.copy(shown), sharp.copy(shown));

    // Which the small drawing blown up, blocky or blurred, is not: finer
    // lines and letters show in hundreds of pixels, so the comparison above
    // tells the two apart.
    for (const Qt::TransformationMode mode : {Qt::FastTransformation, Qt::SmoothTransformation}) {
      const QImage blownUp = Rgb(natural.scaled(natural.size() * 2, Qt::IgnoreAspectRatio, mode));
      const int differing = DifferentPixels(shot, blownUp, shown);
      QVERIFY2(differing >= 200,
               qPrintable(QStringLiteral("only %1 pixels differ from the 1x drawing scaled up").arg(differing)));
    }
  }

  void iconIsSharp() {
    // The icon as the application object loads it; at 200 % a 32 px icon is
    // 64 device pixels, the icon's own 64 px drawing.
    const QIcon icon(QStringLiteral(":/assets/korvelix.png"));
    const QImage shown = icon.pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage drawn = Asset(QStringLiteral("korvelix-64.png")).convertToFormat(QImage::Format_ARGB32);
    QVERIFY(!drawn.isNull());
    QCOMPARE(shown.size(), QSize(64, 64));
    QCOMPARE(shown.devicePixelRatio(), 2.0);
    QImage drawnAt2x = drawn;
    drawnAt2x.setDevicePixelRatio(2.0);
    QCOMPARE(shown, drawnAt2x);
  }
};

KORVELIX_UI_TEST_MAIN(HighDensityTest)
#include "high_density_test.moc"
