// The About box: what it shows and where, and which keys close it.
#include <QFontMetrics>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <functional>
#include <memory>

#include "layout/form_layout.h"
#include "tests/ui/layout_colours.h"
#include "tests/ui/recording_application.h"
#include "ui/about_box.h"
#include "ui/widgets.h"

using korvelix::ui::FieldLabel;
using korvelix::ui::TForm2;

// Each test gets a fresh box from init, built in a fixed test language, and looks controls up by
// object name. Tests of appearance read the box while it is hidden and compare it with the layout
// table or with written-out values. Tests of behaviour go through runModal, which opens the box
// with exec and runs the test's steps inside its event loop. Since runModal closes a box that is
// still open, those steps must record what they saw in local variables before they return.
class AboutBoxTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm2> box_;

  // Gives null when no child has that name and type; the base QWidget will do where the kind of
  // control does not matter.
  template <class T = QWidget>
  T* find(const char* name) const {
    return box_->findChild<T*>(QString::fromLatin1(name));
  }

  // Runs `whileOpen` inside the modal loop of exec(); the box is closed
  // afterwards whatever happened, so a failure cannot hang the test.
  int runModal(const std::function<void()>& whileOpen) {
    // exec() blocks until the box closes, so the steps are queued first and run once its event
    // loop is turning. Capturing by reference works because exec() does not return before they
    // have run.
    QMetaObject::invokeMethod(
        box_.get(),
        [&] {
          // If the window does not become active the steps are skipped, and the caller's variables
          // keep their starting values.
          if (QTest::qWaitForWindowActive(box_.get())) whileOpen();
          if (box_->isVisible()) box_->reject();
        },
        Qt::QueuedConnection);
    return box_->exec();
  }

 private slots:
  void init() { box_ = std::make_unique<TForm2>(nullptr, korvelix::ui::testing::TestLanguage()); }
  void cleanup() { box_.reset(); }

  // The box built from its layout table: each control in the box at its
  // place, fonts left to the box resolved to its 11 px, colours on the
  // painted role, labels fitting their texts, nothing outside the box.
  void placement_data() {
    QTest::addColumn<int>("index");
    // One data row per table entry, named after its control, so a failure names the control and a
    // new entry is tested without a change here.
    for (std::size_t i = 0; i < korvelix::layout::kAboutBox.size(); ++i) {
      QTest::newRow(korvelix::layout::ControlName(korvelix::layout::kAboutBox[i].id).c_str()) << static_cast<int>(i);
    }
  }
  void placement() {
    QFETCH(int, index);
    namespace layout = korvelix::layout;
    const layout::Control& c = layout::kAboutBox.at(static_cast<std::size_t>(index));
    QWidget* widget = find(layout::ControlName(c.id).c_str());
    QVERIFY(widget != nullptr);
    // The table's coordinates count from the box, so they compare directly with geometry() only
    // for a direct child.
    QCOMPARE(widget->parentWidget(), box_.get());
    const QRect rect(c.left, c.top, c.width, c.height);
    if (auto* label = qobject_cast<FieldLabel*>(widget)) {
      // For a label the table settles the top left corner alone; its size follows from the text
      // and font, and so has to be checked against the box separately.
      QCOMPARE(label->pos(), rect.topLeft());
      QCOMPARE(label->size(), label->extentOf(label->text()));
      QVERIFY(QRect(QPoint(0, 0), box_->size()).contains(label->geometry()));
    } else {
      QCOMPARE(widget->geometry(), rect);
      QVERIFY(QRect(QPoint(0, 0), box_->size()).contains(rect));
    }
    // A size of 0 in the table means the box's own font size.
    QCOMPARE(widget->font().pixelSize(), c.font.pixelSize > 0 ? c.font.pixelSize : layout::kAboutFontPx);
    QCOMPARE(widget->font().weight(), c.font.bold ? QFont::Bold : QFont::Normal);
    // Buttons draw their text with another palette role than labels, so the colour is looked up
    // where it takes effect.
    const QPalette::ColorRole role = qobject_cast<QPushButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    const QColor own = korvelix::ui::testing::Rgb(c.font.colour);
    // An invalid colour means the table sets none, and the application's palette is expected to
    // show through.
    const QColor expected = own.isValid() ? own : QApplication::palette().color(QPalette::Active, role);
    QCOMPARE(widget->palette().color(QPalette::Active, role), expected);
  }

  void texts_data() {
    QTest::addColumn<QString>("pattern");
    // The row name is the label's object name, which texts() uses to find it. The anchors make the
    // pattern cover the whole text, so the trailing blank of Label1 is required.
    QTest::newRow("Label1") << "^Программа $";
    QTest::newRow("Label2") << "^Для расчета элементов$";
    QTest::newRow("Label3") << "^колебательного контура$";
    QTest::newRow("Label4") << "^KORVELIX$";
    QTest::newRow("Label5") << "^KORVELIX .*, 20\\d\\d$";
    QTest::newRow("Label6") << "^mailto:[a-z]+@[a-z.]+$";
    QTest::newRow("Label7") << "^[a-z:/]*korvelix\\.[a-z./]+$";
  }
  void texts() {
    QFETCH(QString, pattern);
    auto* label = find<FieldLabel>(QTest::currentDataTag());
    QVERIFY(label != nullptr);
    QVERIFY2(QRegularExpression(pattern).match(label->text()).hasMatch(), qPrintable(label->text()));
    // Plain texts: no links, nothing to click or select.
    QCOMPARE(label->textFormat(), Qt::PlainText);
    QCOMPARE(label->textInteractionFlags(), Qt::NoTextInteraction);
    QVERIFY(!label->openExternalLinks());
    // Everything but the button stands inside the bevel.
    QVERIFY(find("Bevel1")->geometry().contains(label->geometry()));
  }

  void frame() {
    QCOMPARE(box_->windowTitle(), QStringLiteral("AboutForm"));
    // Equal minimum and maximum sizes are what keeps the box from being resized.
    QCOMPARE(box_->minimumSize(), QSize(465, 269));
    QCOMPARE(box_->maximumSize(), QSize(465, 269));
    const Qt::WindowFlags flags = box_->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowContextHelpButtonHint));
    QVERIFY(box_->isHidden());
    auto* ok = find<QPushButton>("Button1");
    QVERIFY(ok->isDefault());
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // Centred under the bevel.
    QCOMPARE(ok->geometry().center().x(), box_->rect().center().x());
    QVERIFY(ok->geometry().top() > find("Bevel1")->geometry().bottom());
    auto* picture = find<korvelix::ui::Picture>("Image1");
    // The size is compared in device-independent pixels, so the picture has to come out at 153 by
    // 139 on a high-resolution screen as well.
    QCOMPARE(picture->drawingFor(picture->devicePixelRatioF()).deviceIndependentSize().toSize(), QSize(153, 139));
    QCOMPARE(find<QLabel>("Image1")->alignment(), Qt::AlignLeft | Qt::AlignTop);
  }

  void noHelpTopics() {
    // Reading a dynamic property that was never set gives an invalid QVariant, so this tells "no
    // topic" from a topic of 0.
    QVERIFY(!box_->property("helpContext").isValid());
    for (const QObject* child : box_->findChildren<QObject*>()) {
      QVERIFY2(!child->property("helpContext").isValid(), qPrintable(child->objectName()));
    }
  }

  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Enter") << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on OK") << int(Qt::Key_Space) << true;
    // Esc is expected to leave the box open; runModal then closes it.
    QTest::newRow("Esc") << int(Qt::Key_Escape) << false;
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(bool, closes);
    bool closed = false;
    QString focus;
    runModal([&] {
      // Focus is read before the key is sent, since a key that closes the box takes the focus away
      // with it.
      focus = QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
      QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
      // Must be read here: after runModal returns the box is hidden in either case.
      closed = !box_->isVisible();
    });
    QCOMPARE(focus, QStringLiteral("Button1"));
    QCOMPARE(closed, closes);
  }

  void okClickCloses() {
    bool closed = false;
    const int result = runModal([&] {
      QTest::mouseClick(find("Button1"), Qt::LeftButton);
      closed = !box_->isVisible();
    });
    QVERIFY(closed);
    // A click on OK ends with Rejected, the same code that runModal's own reject() gives. The
    // result therefore cannot show who closed the box, which is why closed is checked first.
    QCOMPARE(result, int(QDialog::Rejected));
  }

  void opensAtTheSamePlace() {
    QPoint first, second;
    runModal([&] {
      first = box_->pos();
      // Moves the box away so that a position remembered from the first opening would show up in
      // the second.
      box_->move(10, 10);
    });
    runModal([&] { second = box_->pos(); });
    QCOMPARE(first, QPoint(240, 127));
    QCOMPARE(second, QPoint(240, 127));
  }
};

KORVELIX_UI_TEST_MAIN(AboutBoxTest)
#include "about_box_test.moc"
