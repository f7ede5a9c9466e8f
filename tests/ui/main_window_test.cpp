// The main window as its user meets it: where everything stands, how the
// keyboard walks it, and that what is typed and clicked reaches the
// calculators and comes back as the texts they write.
#include <QAccessible>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTest>
#include <memory>

#include "core/cp1251.h"
#include "core/fields.h"
#include "core/dispatch.h"
#include "layout/form_layout.h"
#include "tests/ui/layout_colours.h"
#include "tests/ui/recording_application.h"
#include "ui/about_box.h"
#include "ui/field_text.h"
#include "ui/main_window.h"

using korvelix::core::Field;
using korvelix::ui::FieldEdit;
using korvelix::ui::FieldLabel;
using korvelix::ui::Picture;
using korvelix::ui::PushButton;
using korvelix::ui::TForm1;
using korvelix::ui::TForm2;
using korvelix::ui::testing::App;

namespace {

QString Shown(std::string_view cp1251) { return korvelix::ui::FromFieldText(cp1251); }

QString FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr ? focus->objectName() : QStringLiteral("<nothing>");
}

// A name the core does not know fails the test instead of reading past the end.
Field FieldNamed(const QString& name) {
  const auto field = korvelix::core::FieldByName(name.toStdString());
  if (!field) qFatal("no field named %s", qPrintable(name));
  return *field;
}

// What is left of a text once the pseudo-language's marked pieces
// ("\u2039...\u203a") and the numbers a calculator writes between them are
// taken out: nothing, for a text that came from the catalogue.  (An empty
// label shows one blank.)
QString Unmarked(const QString& text) {
  static const QRegularExpression marked(QStringLiteral("\u2039[^\u203a]*\u203a"));
  static const QRegularExpression number(QStringLiteral("^\\s*([-+0-9.,E]*|INF|NAN)\\s*$"));
  QString rest = text;
  rest.replace(marked, QStringLiteral("\n"));
  QStringList left;
  for (const QString& piece : rest.split(u'\n')) {
    if (!number.match(piece).hasMatch()) left << piece;
  }
  return left.join(u'|');
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  template <class T = QWidget>
  T* find(const QString& name) const {
    T* widget = form_->findChild<T*>(name);
    if (widget == nullptr) qWarning("no control named %s", qPrintable(name));
    return widget;
  }
  QTabBar* tabRow() const { return form_->notebook()->tabRow(); }
  QString text(Field field) const { return Shown(form_->session().Fields.Text(field)); }

  void selectPage(int page) { form_->notebook()->setCurrentIndex(page - 1); }
  void clickTab(int page) {
    QTest::mouseClick(tabRow(), Qt::LeftButton, {}, tabRow()->tabRect(page - 1).center());
  }
  void press(Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); }

  // Tab into a box (which selects what is there) and type over it.
  void type(const QString& editName, const QString& keys) {
    auto* edit = find<FieldEdit>(editName);
    edit->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), editName);
    QTest::keyClicks(edit, keys);
  }

 private:
  // A window as the program opens it: only the first page is built.
  void openFresh() {
    form_ = std::make_unique<TForm1>(nullptr, korvelix::ui::testing::TestLanguage());
    App().watch(form_.get());
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    App().takeErrors();
  }

  // Tab from the tab row through the current page and back with Backtab.
  void walkTabOrder(QStringList order) {
    QCOMPARE(FocusName(), QStringLiteral("TabRow"));
    QStringList forward{FocusName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
      press(Qt::Key_Tab);
      forward << FocusName();
    }
    QCOMPARE(forward, order);
    QStringList backward{FocusName()};
    for (qsizetype i = 1; i < order.size(); ++i) {
      press(Qt::Key_Backtab);
      backward << FocusName();
    }
    std::reverse(order.begin(), order.end());
    QCOMPARE(backward, order);
  }

  // The controls made on a page so far.
  int controlsOn(int page) const {
    return static_cast<int>(form_->notebook()->page(page - 1)->findChildren<QWidget*>().size());
  }

 private slots:
  void init() {
    openFresh();
    // Most tests look controls up by name on every page, as a screen reader
    // would; the tests of building on first show open their own window.
    form_->buildAllPages();
  }
  void cleanup() { form_.reset(); }

  // ---- Layout ------------------------------------------------------------

  // What the layout table alone cannot show: that the window built from it
  // puts each control in its container at its place, that fonts left to the
  // container resolve to the page's 13 px or the window's 11 px, that colours
  // reach the painted role, that a label fits whatever it shows, and that
  // every control lies inside its page.
  void placement_data() {
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < korvelix::layout::kMainWindow.size(); ++i) {
      const auto& c = korvelix::layout::kMainWindow[i];
      QTest::newRow(korvelix::layout::ControlName(c.id).c_str()) << static_cast<int>(i);
    }
  }
  void placement() {
    QFETCH(int, index);
    namespace layout = korvelix::layout;
    const layout::Control& c = layout::kMainWindow.at(static_cast<std::size_t>(index));
    QWidget* widget = find(QString::fromStdString(layout::ControlName(c.id)));
    QVERIFY(widget != nullptr);
    const QString parent = c.page == 0 ? QStringLiteral("ClientArea") : QStringLiteral("Page%1").arg(c.page);
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    const QRect rect(c.left, c.top, c.width, c.height);
    if (auto* label = qobject_cast<FieldLabel*>(widget)) {
      QCOMPARE(label->pos(), rect.topLeft());
      QCOMPARE(label->size(), label->extentOf(label->text()));
    } else {
      QCOMPARE(widget->geometry(), rect);
    }
    if (c.page != 0) {
      // A label as wide as its start-up text, which a translation may make
      // longer than the place the form gives it.
      const QRect page(QPoint(0, 0), widget->parentWidget()->size());
      QVERIFY2(page.contains(rect) && page.contains(widget->geometry()),
               qPrintable(QStringLiteral("outside its page: %1").arg(widget->objectName())));
    }
    const int inherited = c.page == 0 ? layout::kWindowFontPx : layout::kPageFontPx;
    QCOMPARE(widget->font().pixelSize(), c.font.pixelSize > 0 ? c.font.pixelSize : inherited);
    QCOMPARE(widget->font().weight(), c.font.bold ? QFont::Bold : QFont::Normal);
    QCOMPARE(widget->font().family(), QStringLiteral("Liberation Sans"));
    const QPalette::ColorRole role = qobject_cast<QPushButton*>(widget) ? QPalette::ButtonText : QPalette::WindowText;
    // Controls of hidden pages are disabled; their colours are the active ones.
    const QColor own = korvelix::ui::testing::Rgb(c.font.colour);
    const QColor expected = own.isValid() ? own : QApplication::palette().color(QPalette::Active, role);
    QCOMPARE(widget->palette().color(QPalette::Active, role), expected);
  }

  void everyControlIsPlaced() {
    // The description holds every label, edit box and button once (its
    // compiler checks that); the window makes one widget for each, under a
    // name of its own, and keeps each field's and button's widget at its
    // number, where the core's writes and clicks find it.
    namespace layout = korvelix::layout;
    using korvelix::core::IsLabel;
    QSet<QString> names;
    for (const auto& c : layout::kMainWindow) {
      const QString name = QString::fromStdString(layout::ControlName(c.id));
      QVERIFY2(!names.contains(name), qPrintable(name));
      names.insert(name);
      QWidget* widget = find(name);
      QVERIFY2(widget != nullptr, qPrintable(name));
      if (c.id.isField()) {
        const Field field = c.id.field();
        QCOMPARE(FieldNamed(name), field);
        const int n = static_cast<int>(field) - static_cast<int>(IsLabel(field) ? Field::Label1 : Field::Edit1) + 1;
        QCOMPARE(widget, IsLabel(field) ? static_cast<QWidget*>(form_->label(n)) : form_->edit(n));
      }
      if (c.id.isButton()) QCOMPARE(widget, form_->button(static_cast<int>(c.id.button()) + 1));
    }
    QCOMPARE(form_->findChildren<FieldLabel*>().size(), 50);
    QCOMPARE(form_->findChildren<FieldEdit*>().size(), 24);
    QCOMPARE(form_->findChildren<PushButton*>().size(), 11);
    QCOMPARE(names.size(), 50 + 24 + 11 + 6 + 1);  // and six pictures and the notebook
  }

  void fontIsInstalled() {
    // Without it the fallback face would change every text width.
    QCOMPARE(QFontInfo(find("Label2")->font()).family(), QStringLiteral("Liberation Sans"));
  }

  void window() {
    QCOMPARE(form_->windowTitle(), QStringLiteral("Расчеты контурных катушек"));
    QCOMPARE(form_->pos(), QPoint(216, 111));
    QCOMPARE(form_->size(), QSize(571, 367));
    QCOMPARE(form_->notebook()->currentIndex(), 0);
    QCOMPARE(FocusName(), QStringLiteral("TabRow"));
    QVERIFY(!form_->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(!form_->scrollArea()->verticalScrollBar()->isVisible());
    // The two buttons beside the notebook are drawn over it.
    const QList<QObject*> order = find("ClientArea")->children();
    QVERIFY(order.indexOf(find("Button11")) > order.indexOf(form_->notebook()));
    QVERIFY(order.indexOf(find("Button5")) > order.indexOf(form_->notebook()));
  }

  void shrunkWindowScrolls() {
    form_->resize(300, 200);
    QTRY_VERIFY(form_->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(form_->scrollArea()->verticalScrollBar()->isVisible());
    // Nothing moved or shrank; the contents only scroll.
    QCOMPARE(find("Edit1")->geometry(), QRect(264, 32, 57, 24));
    QCOMPARE(form_->notebook()->geometry(), QRect(0, 8, 569, 345));
    // Keys no control uses move nothing, not even the view.
    type("Edit2", QStringLiteral("1"));
    press(Qt::Key_Down);
    press(Qt::Key_PageDown);
    QCOMPARE(FocusName(), QStringLiteral("Edit2"));
    find("Button1")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_End);
    press(Qt::Key_PageDown);
    QCOMPARE(FocusName(), QStringLiteral("Button1"));
    QCOMPARE(form_->scrollArea()->verticalScrollBar()->value(), 0);
    QCOMPARE(form_->scrollArea()->horizontalScrollBar()->value(), 0);
    form_->resize(571, 367);
    QTRY_VERIFY(!form_->scrollArea()->horizontalScrollBar()->isVisible());
    QVERIFY(!form_->scrollArea()->verticalScrollBar()->isVisible());
  }

  void tabs_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("caption");
    QTest::newRow("1") << 1 << QStringLiteral("Индуктивность");
    QTest::newRow("2") << 2 << QStringLiteral("Катушка 1");
    QTest::newRow("3") << 3 << QStringLiteral("Катушка 2");
    QTest::newRow("4") << 4 << QStringLiteral("Катушка 3");
    QTest::newRow("5") << 5 << QStringLiteral("Катушка 4");
    QTest::newRow("6") << 6 << QStringLiteral("Конденсатор");
  }
  void tabs() {
    QFETCH(int, page);
    QFETCH(QString, caption);
    QCOMPARE(tabRow()->count(), 6);
    QCOMPARE(tabRow()->tabText(page - 1), caption);
    QCOMPARE(tabRow()->tabTextColor(page - 1), QColor(Qt::black));
    QCOMPARE(tabRow()->font().pixelSize(), 11);
    // One row, clear of the two buttons beside it.
    QVERIFY(tabRow()->mapTo(form_->notebook(), tabRow()->tabRect(page - 1).topRight()).x() < 432);
    QCOMPARE(tabRow()->tabRect(page - 1).top(), tabRow()->tabRect(0).top());
    QWidget* pageWidget = find(QStringLiteral("Page%1").arg(page));
    QCOMPARE(pageWidget->pos(), QPoint(4, 27));
    QCOMPARE(pageWidget->font().pixelSize(), 13);
    QCOMPARE(pageWidget->property("helpContext").toInt(), page);
  }

  void helpTopics_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QVariant>("topic");
    QTest::newRow("window") << "Form1" << QVariant(1);
    QTest::newRow("notebook") << "TabbedNotebook1" << QVariant(1);
    for (int n = 1; n <= 6; ++n) QTest::addRow("page %d", n) << QStringLiteral("Page%1").arg(n) << QVariant(n);
    for (const char* name : {"TabRow", "Edit12", "Button1", "Button5", "Button11", "Label1", "Image1"}) {
      QTest::newRow(name) << name << QVariant();
    }
  }
  void helpTopics() {
    QFETCH(QString, name);
    QFETCH(QVariant, topic);
    const QObject* object = name == QLatin1String("Form1") ? form_.get() : find(name);
    QVERIFY(object != nullptr);
    QCOMPARE(object->property("helpContext"), topic);
  }

  void captionClearOfItsEdit_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    const std::pair<int, int> pairs[] = {{2, 1},   {3, 2},   {50, 24}, {11, 3},  {12, 4},  {14, 5},
                                         {18, 6},  {19, 7},  {20, 8},  {21, 9},  {27, 10}, {28, 11},
                                         {29, 12}, {30, 13}, {31, 14}, {35, 15}, {36, 16}, {37, 17},
                                         {38, 18}, {39, 19}, {43, 20}, {44, 21}, {45, 22}, {46, 23}};
    for (const auto& [label, edit] : pairs) {
      QTest::addRow("Label%d/Edit%d", label, edit) << QStringLiteral("Label%1").arg(label)
                                                    << QStringLiteral("Edit%1").arg(edit);
    }
  }
  void captionClearOfItsEdit() {
    QFETCH(QString, label);
    QFETCH(QString, edit);
    // Label50 is empty until the capacitance branch writes it; show every
    // caption with the longest text it ever has.
    const Field field = FieldNamed(label);
    form_->writeField(field, korvelix::core::FormText(field, korvelix::ui::testing::TestLanguage()));
    const QRect caption = find(label)->geometry();
    const QRect box = find(edit)->geometry();
    QVERIFY2(caption.right() < box.left(),
             qPrintable(QStringLiteral("%1 ends at %2, %3 starts at %4")
                            .arg(label)
                            .arg(caption.right())
                            .arg(edit)
                            .arg(box.left())));
    // It stands on the edit box's line.
    QVERIFY(caption.top() >= box.top() && caption.bottom() <= box.bottom() + 4);
  }

  void pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("picture");
    QTest::newRow("Image1") << "Image1" << QSize(116, 160);
    QTest::newRow("Image2") << "Image2" << QSize(158, 193);
    QTest::newRow("Image3") << "Image3" << QSize(115, 130);
    QTest::newRow("Image4 (cut)") << "Image4" << QSize(172, 130);
    QTest::newRow("Image5") << "Image5" << QSize(172, 130);
    QTest::newRow("Image6") << "Image6" << QSize(185, 119);
  }
  void pictures() {
    QFETCH(QString, name);
    QFETCH(QSize, picture);
    auto* image = find<Picture>(name);
    QCOMPARE(image->drawingFor(image->devicePixelRatioF()).deviceIndependentSize().toSize(), picture);
    QCOMPARE(image->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QVERIFY(!image->hasScaledContents());
  }

  // Pictures are decoded when they are first painted.  Whether a page is the
  // first one shown or comes later, each picture shows pixel for pixel what
  // the drawing's file holds (decoded as a plain QPixmap of the file), cut at
  // the control's edge.
  void picturesOnPagesShownLater_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("file");
    QTest::newRow("Image1, shown at start") << 1 << "Image1" << ":/assets/image1.bmp";
    QTest::newRow("Image2") << 2 << "Image2" << ":/assets/image2.bmp";
    QTest::newRow("Image3") << 3 << "Image3" << ":/assets/image3.bmp";
    QTest::newRow("Image4 (cut)") << 4 << "Image4" << ":/assets/image4.bmp";
    QTest::newRow("Image5, the same file as Image4") << 5 << "Image5" << ":/assets/image4.bmp";
    QTest::newRow("Image6") << 6 << "Image6" << ":/assets/image6.bmp";
  }
  void picturesOnPagesShownLater() {
    QFETCH(int, page);
    QFETCH(QString, name);
    QFETCH(QString, file);
    // Every other page first, so a picture decoded for one page is on screen
    // when the next page with the same drawing is shown.
    for (int other = 1; other <= 6; ++other) {
      if (other != page) {
        selectPage(other);
        QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
        form_->grab();
      }
    }
    selectPage(page);
    auto* image = find<QWidget>(name);
    QVERIFY(image->isVisible());
    const QImage shot = form_->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawing = QPixmap(file).toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(!drawing.isNull());
    const QRect shown = QRect(QPoint(0, 0), image->size()).intersected(drawing.rect());
    QVERIFY(shown.width() > 100 && shown.height() > 100);
    const QImage onScreen = shot.copy(shown.translated(image->mapTo(form_.get(), QPoint(0, 0))));
    QCOMPARE(onScreen, drawing.copy(shown));
  }

  void labelsAreOpaqueSingleLines() {
    for (FieldLabel* label : form_->findChildren<FieldLabel*>()) {
      QVERIFY2(label->autoFillBackground(), qPrintable(label->objectName()));
      QCOMPARE(label->textFormat(), Qt::PlainText);
      QVERIFY(!label->wordWrap());
      QCOMPARE(label->alignment(), Qt::AlignLeft | Qt::AlignTop);
    }
  }

  void emptyLabelKeepsOneBlank() {
    auto* label = find<FieldLabel>("Label6");
    QVERIFY(text(Field::Label6).isEmpty());
    const QFontMetrics metrics(label->font());
    QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(u' '), metrics.height()));
  }

  void editBoxes() {
    for (FieldEdit* edit : form_->findChildren<FieldEdit*>()) {
      QCOMPARE(edit->height(), 24);
      QVERIFY(!edit->isReadOnly());
      QCOMPARE(edit->maxLength(), 32767);
    }
    // A long text the program writes is kept whole, both ways; the user can
    // only shorten it.
    auto* edit1 = find<FieldEdit>("Edit1");
    const QString longText(40000, u'7');
    form_->writeField(Field::Edit1, longText.toStdString());
    QCOMPARE(edit1->text(), longText);
    edit1->setFocus();
    edit1->end(false);
    QTest::keyClick(edit1, Qt::Key_Backspace);
    QTest::keyClick(edit1, Qt::Key_8);
    QCOMPARE(edit1->text(), QString(39999, u'7'));
    QCOMPARE(QString::fromStdString(form_->session().Fields.Text(Field::Edit1)), QString(39999, u'7'));
    form_->writeField(Field::Edit1, "1");
    QCOMPARE(edit1->maxLength(), 32767);
  }

  // The user's paste is cut at the edit box's limit, and the field set gets
  // what the box shows.
  void longPasteIsCutAtTheEditLimit_data() {
    QTest::addColumn<int>("pasted");
    QTest::addColumn<int>("kept");
    QTest::newRow("at the limit") << 32767 << 32767;
    QTest::newRow("one over") << 32768 << 32767;
    QTest::newRow("a million") << 1000000 << 32767;
  }
  void longPasteIsCutAtTheEditLimit() {
    QFETCH(int, pasted);
    QFETCH(int, kept);
    auto* edit = find<FieldEdit>("Edit2");
    form_->writeField(Field::Edit2, "");
    QGuiApplication::clipboard()->setText(QString(pasted, u'5'));
    edit->setFocus();
    edit->paste();
    QCOMPARE(edit->text().size(), kept);
    QCOMPARE(form_->session().Fields.Text(Field::Edit2), std::string(static_cast<std::size_t>(kept), '5'));
  }

  void noDefaultButtons() {
    for (PushButton* button : form_->findChildren<PushButton*>()) {
      QVERIFY2(!button->isDefault() && !button->autoDefault(), qPrintable(button->objectName()));
    }
  }

  // ---- Keyboard ----------------------------------------------------------

  void tabOrder_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("page 1") << 1
                            << QStringList{"TabRow", "Edit1", "Edit2", "Button1", "Button2", "Button3", "Button4",
                                           "Edit24", "Button5", "Button11", "TabRow"};
    QTest::newRow("page 2") << 2
                            << QStringList{"TabRow", "Edit3", "Edit4", "Button6", "Edit5", "Button5", "Button11",
                                           "TabRow"};
    QTest::newRow("page 3") << 3
                            << QStringList{"TabRow", "Edit6",   "Edit7",   "Edit8",    "Button7",
                                           "Edit9",  "Button5", "Button11", "TabRow"};
    QTest::newRow("page 4") << 4
                            << QStringList{"TabRow", "Edit10",  "Edit11",  "Edit12",  "Edit13", "Edit14",
                                           "Button8", "Button5", "Button11", "TabRow"};
    QTest::newRow("page 5") << 5
                            << QStringList{"TabRow", "Edit15",  "Edit16",  "Edit17",   "Edit18", "Edit19",
                                           "Button9", "Button5", "Button11", "TabRow"};
    QTest::newRow("page 6") << 6
                            << QStringList{"TabRow", "Button10", "Edit20",  "Edit21",   "Edit22",
                                           "Edit23", "Button5",  "Button11", "TabRow"};
  }
  void tabOrder() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    selectPage(page);
    walkTabOrder(order);
  }

  void tabRowArrows_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("to");
    QTest::newRow("1 Left wraps to 6") << 1 << int(Qt::Key_Left) << 6;
    QTest::newRow("1 Up wraps to 6") << 1 << int(Qt::Key_Up) << 6;
    QTest::newRow("6 Right wraps to 1") << 6 << int(Qt::Key_Right) << 1;
    QTest::newRow("6 Down wraps to 1") << 6 << int(Qt::Key_Down) << 1;
    QTest::newRow("3 Left") << 3 << int(Qt::Key_Left) << 2;
    QTest::newRow("3 Up") << 3 << int(Qt::Key_Up) << 2;
    QTest::newRow("3 Right") << 3 << int(Qt::Key_Right) << 4;
    QTest::newRow("3 Down") << 3 << int(Qt::Key_Down) << 4;
  }
  void tabRowArrows() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, to);
    selectPage(from);
    QCOMPARE(FocusName(), QStringLiteral("TabRow"));
    press(Qt::Key(key));
    QCOMPARE(form_->notebook()->currentIndex(), to - 1);
    QCOMPARE(FocusName(), QStringLiteral("TabRow"));
    for (int n = 1; n <= 6; ++n) {
      QWidget* page = find(QStringLiteral("Page%1").arg(n));
      QCOMPARE(page->isVisible(), n == to);
      QCOMPARE(page->isEnabled(), n == to);
    }
  }

  void pageSwitchFocus_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("edit box of the page") << 4 << "Edit12" << "TabRow";
    QTest::newRow("button of the page") << 4 << "Button8" << "TabRow";
    QTest::newRow("tab row") << 4 << "TabRow" << "TabRow";
    QTest::newRow("Button5 keeps it") << 4 << "Button5" << "Button5";
    QTest::newRow("Button11 keeps it") << 6 << "Button11" << "Button11";
  }
  void pageSwitchFocus() {
    QFETCH(int, page);
    QFETCH(QString, focused);
    QFETCH(QString, focusAfter);
    selectPage(page);
    find(focused)->setFocus(Qt::TabFocusReason);
    QCOMPARE(FocusName(), focused);
    clickTab(2);
    QCOMPARE(form_->notebook()->currentIndex(), 1);
    QCOMPARE(FocusName(), focusAfter);
  }

  void hiddenPageKeepsTexts() {
    selectPage(4);
    type("Edit12", QStringLiteral("12.5"));
    clickTab(2);
    QVERIFY(!find("Edit12")->isVisible());
    QVERIFY(!find("Edit12")->isEnabled());
    type("Edit4", QStringLiteral("8"));
    clickTab(4);
    QCOMPARE(find<FieldEdit>("Edit12")->text(), QStringLiteral("12.5"));
    QCOMPARE(text(Field::Edit12), QStringLiteral("12.5"));
    QCOMPARE(text(Field::Edit4), QStringLiteral("8"));
    QVERIFY(find("Edit12")->isEnabled());
  }

  // ---- Pages built when first shown --------------------------------------

  // Only the first page has controls at start; a page gets its controls the
  // first time it is selected, however it is selected, and the pages not
  // selected yet stay empty.
  void pageBuiltWhenFirstSelected_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("how");
    QTest::newRow("2 by a click on its tab") << 2 << "click";
    QTest::newRow("6 by Left on the tab row") << 6 << "left";
    QTest::newRow("2 by Right on the tab row") << 2 << "right";
    QTest::newRow("4 by a click on its tab") << 4 << "click";
    QTest::newRow("5 by the program") << 5 << "program";
    QTest::newRow("3 by the program") << 3 << "program";
  }
  void pageBuiltWhenFirstSelected() {
    QFETCH(int, page);
    QFETCH(QString, how);
    openFresh();
    QVERIFY(form_->pageBuilt(1));
    QVERIFY(controlsOn(1) > 0);
    for (int n = 2; n <= 6; ++n) {
      QVERIFY(!form_->pageBuilt(n));
      QCOMPARE(controlsOn(n), 0);
    }
    if (how == QLatin1String("click")) {
      clickTab(page);
    } else if (how == QLatin1String("program")) {
      selectPage(page);
    } else {
      press(how == QLatin1String("left") ? Qt::Key_Left : Qt::Key_Right);
    }
    QCOMPARE(form_->notebook()->currentIndex(), page - 1);
    QVERIFY(form_->pageBuilt(page));
    int expected = 0;
    for (const auto& c : korvelix::layout::kMainWindow) expected += c.page == page ? 1 : 0;
    QCOMPARE(controlsOn(page), expected);
    for (QWidget* control : form_->notebook()->page(page - 1)->findChildren<QWidget*>()) {
      QVERIFY2(control->isVisible() && control->isEnabled(), qPrintable(control->objectName()));
    }
    for (int n = 2; n <= 6; ++n) {
      if (n != page) QCOMPARE(controlsOn(n), 0);
    }
    QCOMPARE(App().takeErrors(), QStringList());
  }

  // What a calculator writes to a page not built yet is shown once the page
  // is: page 1's "Да" hands the inductance to the first boxes of pages 2 to 4.
  void writesToUnbuiltPagesAreShown_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("edit");
    QTest::newRow("page 2") << 2 << "Edit3";
    QTest::newRow("page 3") << 3 << "Edit6";
    QTest::newRow("page 4") << 4 << "Edit10";
  }
  void writesToUnbuiltPagesAreShown() {
    QFETCH(int, page);
    QFETCH(QString, edit);
    openFresh();
    type("Edit1", QStringLiteral("7.1"));
    type("Edit2", QStringLiteral("100"));
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    QTest::mouseClick(find("Button3"), Qt::LeftButton);
    QCOMPARE(App().takeErrors(), QStringList());
    QVERIFY(!form_->pageBuilt(page));
    const QString handed = text(FieldNamed(edit));
    QCOMPARE(handed, QStringLiteral("5.01507616043091"));
    clickTab(page);
    QCOMPARE(find<FieldEdit>(edit)->text(), handed);
    // Shown from its start, as any text the program writes into a box that
    // does not have the focus.
    QCOMPARE(find<FieldEdit>(edit)->cursorPosition(), 0);
  }

  // A label written before its page is built has the size of what it shows,
  // and its edit box is named after the caption's text of the moment.
  void labelWrittenBeforeItsPageIsBuilt() {
    openFresh();
    const QString caption = QStringLiteral("Новый текст:  ");
    form_->writeField(Field::Label27, korvelix::core::FromUtf8(caption.toStdString()));
    form_->writeField(Field::Label32, "12345");
    QVERIFY(!form_->pageBuilt(4));
    clickTab(4);
    auto* label = find<FieldLabel>("Label32");
    QCOMPARE(label->text(), QStringLiteral("12345"));
    QCOMPARE(label->size(), label->extentOf(QStringLiteral("12345")));
    QCOMPARE(find<FieldLabel>("Label27")->text(), caption);
    QCOMPARE(find("Edit10")->accessibleName(), QStringLiteral("Новый текст"));
  }

  // Tab walks a page built late exactly as one built at start, whichever
  // pages were built before it.
  void tabOrderOfPagesBuiltLate_data() { tabOrder_data(); }
  void tabOrderOfPagesBuiltLate() {
    QFETCH(int, page);
    QFETCH(QStringList, order);
    openFresh();
    // The page after this one first, then this one, so the pages are built
    // out of their order.
    if (page < 6) selectPage(page + 1);
    selectPage(page);
    tabRow()->setFocus(Qt::TabFocusReason);
    walkTabOrder(order);
  }

  // The accessors build the page of the control they are asked for; so does
  // an assistive tool when it becomes active, since it reads hidden pages too.
  void controlsAskedForAreBuilt() {
    openFresh();
    QVERIFY(!form_->pageBuilt(5));
    FieldEdit* edit = form_->edit(17);
    QVERIFY(form_->pageBuilt(5));
    QCOMPARE(edit, find<FieldEdit>("Edit17"));
    QCOMPARE(edit->parentWidget(), form_->notebook()->page(4));
    QVERIFY(!form_->pageBuilt(6));
    PushButton* button = form_->button(10);
    QVERIFY(form_->pageBuilt(6));
    QCOMPARE(button, find<PushButton>("Button10"));
    QCOMPARE(form_->label(11)->parentWidget(), form_->notebook()->page(1));
    QVERIFY(form_->pageBuilt(2));
    QVERIFY(!form_->pageBuilt(3));
    QVERIFY(!form_->pageBuilt(4));
  }
  void accessibilityBuildsEveryPage() {
    openFresh();
    QVERIFY(!form_->pageBuilt(3));
    QAccessible::setActive(true);
    const bool allBuilt = form_->pageBuilt(2) && form_->pageBuilt(3) && form_->pageBuilt(4) &&
                          form_->pageBuilt(5) && form_->pageBuilt(6);
    QAccessible::setActive(false);
    QVERIFY(allBuilt);
    QCOMPARE(form_->findChildren<FieldEdit*>().size(), 24);
    // Built hidden: the first page is still the one shown.
    QCOMPARE(form_->notebook()->currentIndex(), 0);
    QVERIFY(!find("Edit10")->isVisible());
    QVERIFY(find("Edit1")->isVisible());
  }

  void keysOnFocusedControl_data() {
    QTest::addColumn<QString>("focused");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("calculates");
    QTest::newRow("Enter on Button1") << "Button1" << int(Qt::Key_Return) << true;
    QTest::newRow("keypad Enter on Button1") << "Button1" << int(Qt::Key_Enter) << true;
    QTest::newRow("Space on Button1") << "Button1" << int(Qt::Key_Space) << true;
    QTest::newRow("Enter in Edit1") << "Edit1" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in Edit2") << "Edit2" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the tab row") << "TabRow" << int(Qt::Key_Return) << false;
    QTest::newRow("Space on the tab row") << "TabRow" << int(Qt::Key_Space) << false;
    QTest::newRow("Esc on Button1") << "Button1" << int(Qt::Key_Escape) << false;
    QTest::newRow("Esc in Edit1") << "Edit1" << int(Qt::Key_Escape) << false;
  }
  void keysOnFocusedControl() {
    QFETCH(QString, focused);
    QFETCH(int, key);
    QFETCH(bool, calculates);
    type("Edit1", QStringLiteral("7.1"));
    type("Edit2", QStringLiteral("100"));
    find(focused)->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key));
    QCOMPARE(text(Field::Label6).isEmpty(), !calculates);
    QVERIFY(form_->isVisible());
    QCOMPARE(App().takeErrors(), QStringList());
  }

  void buttonArrows_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("to");
    QTest::newRow("Button1 Right") << 1 << "Button1" << int(Qt::Key_Right) << "Button2";
    QTest::newRow("Button1 Down") << 1 << "Button1" << int(Qt::Key_Down) << "Button2";
    QTest::newRow("Button1 Left") << 1 << "Button1" << int(Qt::Key_Left) << "Edit2";
    QTest::newRow("Button3 Up") << 1 << "Button3" << int(Qt::Key_Up) << "Button2";
    QTest::newRow("Button4 Right") << 1 << "Button4" << int(Qt::Key_Right) << "Edit24";
    QTest::newRow("Button6 Right") << 2 << "Button6" << int(Qt::Key_Right) << "Edit5";
    QTest::newRow("Button8 Right wraps") << 4 << "Button8" << int(Qt::Key_Right) << "Edit10";
    QTest::newRow("Button10 Left wraps") << 6 << "Button10" << int(Qt::Key_Left) << "Edit23";
    QTest::newRow("Button10 Right") << 6 << "Button10" << int(Qt::Key_Right) << "Edit20";
    QTest::newRow("Button5 Right") << 1 << "Button5" << int(Qt::Key_Right) << "Button11";
    QTest::newRow("Button5 Left") << 1 << "Button5" << int(Qt::Key_Left) << "TabRow";
    QTest::newRow("Button11 Down wraps") << 1 << "Button11" << int(Qt::Key_Down) << "TabRow";
    QTest::newRow("Button11 Up") << 3 << "Button11" << int(Qt::Key_Up) << "Button5";
  }
  void buttonArrows() {
    QFETCH(int, page);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(QString, to);
    selectPage(page);
    find(from)->setFocus(Qt::TabFocusReason);
    press(Qt::Key(key));
    QCOMPARE(FocusName(), to);
    QCOMPARE(form_->notebook()->currentIndex(), page - 1);
  }

  void editSelection_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selected");
    QTest::newRow("Tab") << "tab" << "123";
    QTest::newRow("Shift+Tab") << "backtab" << "123";
    QTest::newRow("mouse") << "mouse" << "";
  }
  void editSelection() {
    QFETCH(QString, how);
    QFETCH(QString, selected);
    form_->writeField(Field::Edit2, "123");
    auto* edit = find<FieldEdit>("Edit2");
    if (how == QLatin1String("tab")) {
      find("Edit1")->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Tab);
    } else if (how == QLatin1String("backtab")) {
      find("Button1")->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Backtab);
    } else {
      QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 4, edit->height() / 2));
    }
    QCOMPARE(FocusName(), QStringLiteral("Edit2"));
    QCOMPARE(edit->selectedText(), selected);
  }

  // ---- The calculators through the window --------------------------------

  void typedTextReachesCalculator() {
    auto* result = find<FieldLabel>("Label6");
    const int emptyWidth = result->width();
    type("Edit1", QStringLiteral("7.1"));
    type("Edit2", QStringLiteral("100"));
    QCOMPARE(text(Field::Edit1), QStringLiteral("7.1"));
    QCOMPARE(text(Field::Edit2), QStringLiteral("100"));
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    QCOMPARE(App().takeErrors(), QStringList());
    const QString expected = QStringLiteral("Величина индуктивности = 5.0151  мкГн");
    QCOMPARE(text(Field::Label6), expected);
    QCOMPARE(result->text(), expected);
    QCOMPARE(find<FieldLabel>("Label9")->text(), QStringLiteral("Вспомогательная величина LC =501.51"));
    QCOMPARE(find<FieldEdit>("Edit24")->text(), QStringLiteral("5.01507616043091"));
    // Grown to the right from its corner, to the whole text.
    QCOMPARE(result->pos(), QPoint(16, 176));
    QVERIFY(result->width() > emptyWidth);
    QCOMPARE(result->size(), result->extentOf(expected));
  }

  void calculators_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("inputs");  // "EditN=text", typed in this order
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("results");  // fields the clicks must have written
    QTest::newRow("inductance") << 1 << QStringList{"Edit1=7.1", "Edit2=100"} << QStringList{"Button1"}
                                << QStringList{"Label5", "Label6", "Label7", "Label9", "Edit24"};
    QTest::newRow("capacitance for the stored inductance")
        << 1 << QStringList{"Edit1=7.1", "Edit2=100"} << QStringList{"Button1", "Button4", "Button1"}
        << QStringList{"Label6", "Label7", "Label50"};
    QTest::newRow("Да hands the inductance on") << 1 << QStringList{"Edit1=3.5", "Edit2=47"}
                                               << QStringList{"Button1", "Button3"}
                                               << QStringList{"Label8", "Edit3", "Edit6", "Edit10"};
    QTest::newRow("single-layer coil") << 2 << QStringList{"Edit3=5", "Edit4=10", "Edit5=20"}
                                       << QStringList{"Button6"} << QStringList{"Label13", "Label15", "Label16"};
    QTest::newRow("multi-layer coil") << 3 << QStringList{"Edit6=100", "Edit7=10", "Edit8=10", "Edit9=5"}
                                      << QStringList{"Button7"} << QStringList{"Label22", "Label23"};
    QTest::newRow("toroid turns") << 4
                                  << QStringList{"Edit10=10", "Edit11=20", "Edit12=10", "Edit13=5", "Edit14=100"}
                                  << QStringList{"Button8"} << QStringList{"Label32", "Label33"};
    QTest::newRow("toroid inductance")
        << 5 << QStringList{"Edit15=10", "Edit16=20", "Edit17=10", "Edit18=5", "Edit19=100"}
        << QStringList{"Button9"} << QStringList{"Label40", "Label41"};
    QTest::newRow("tuning capacitor") << 6 << QStringList{"Edit20=10", "Edit21=300", "Edit22=20", "Edit23=500"}
                                      << QStringList{"Button10"} << QStringList{"Label47", "Label48", "Label49"};
  }
  void calculators() {
    QFETCH(int, page);
    QFETCH(QStringList, inputs);
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, results);

    // The same steps straight on the core give the texts the window must show.
    korvelix::core::Session reference(korvelix::ui::testing::TestLanguage());
    for (const QString& input : inputs) {
      const auto parts = input.split(u'=');
      Dispatch(reference, korvelix::core::Action::Type(FieldNamed(parts[0]), parts[1].toStdString()));
    }
    for (const QString& click : clicks) {
      Dispatch(reference, korvelix::core::Action::Click(*korvelix::core::ButtonByName(click.toStdString())));
    }

    clickTab(page);
    for (const QString& input : inputs) {
      const auto parts = input.split(u'=');
      type(parts[0], parts[1]);
    }
    for (const QString& click : clicks) QTest::mouseClick(find(click), Qt::LeftButton);
    QCOMPARE(App().takeErrors(), QStringList());

    for (const QString& name : results) {
      const Field field = FieldNamed(name);
      QVERIFY2(!reference.Fields.IsEmpty(field), qPrintable(name));
      QCOMPARE(text(field), Shown(reference.Fields.Text(field)));
    }
    for (std::size_t i = 0; i < korvelix::core::kFieldCount; ++i) {
      const auto field = static_cast<Field>(i);
      QCOMPARE(text(field), Shown(reference.Fields.Text(field)));
      if (field == Field::Caption) continue;
      const QString name = QString::fromStdString(korvelix::core::FieldName(field));
      const QWidget* widget = find(name);
      const QString shown = korvelix::core::IsEdit(field) ? static_cast<const FieldEdit*>(widget)->text()
                                                          : static_cast<const FieldLabel*>(widget)->text();
      QCOMPARE(shown, text(field));
    }
  }

  // In the marked pseudo-language every text the window shows (captions,
  // buttons, tabs, its title, what screen readers are told, and what the
  // calculators write, around their numbers) is a text of the catalogue:
  // nothing user-visible is written in code.
  void everyShownTextComesFromTheCatalogue() {
    const korvelix::core::Language pseudo = *korvelix::core::LanguageNamed("pseudo");
    form_ = std::make_unique<TForm1>(nullptr, pseudo);
    form_->show();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    const auto check = [this](const QString& when) {
      QStringList shown{form_->windowTitle()};
      for (int n = 0; n < tabRow()->count(); ++n) shown << tabRow()->tabText(n);
      for (const FieldLabel* label : form_->findChildren<FieldLabel*>()) shown << label->text();
      for (const PushButton* button : form_->findChildren<PushButton*>()) shown << button->text();
      for (const QWidget* widget : form_->findChildren<QWidget*>()) {
        // The tab row's scroll arrows are Qt's, named by Qt ("Scroll Left"),
        // and never shown: the six tabs fit.
        if (widget->parentWidget() == tabRow() && !widget->isVisibleTo(form_.get())) continue;
        shown << widget->accessibleName() << widget->accessibleDescription();
      }
      for (const QString& text : shown) {
        QVERIFY2(Unmarked(text).isEmpty(), qPrintable(when + QStringLiteral(": '") + text + QStringLiteral("'")));
      }
    };
    check(QStringLiteral("at start-up"));
    const std::pair<int, QStringList> steps[] = {
        {1, {"Edit1=7.1", "Edit2=100", "Button1", "Button4", "Button1", "Button3"}},
        {2, {"Edit4=10", "Edit5=20", "Button6"}},
        {3, {"Edit7=10", "Edit8=10", "Edit9=5", "Button7"}},
        {4, {"Edit11=20", "Edit12=10", "Edit13=5", "Edit14=100", "Button8"}},
        {5, {"Edit15=10", "Edit16=20", "Edit17=10", "Edit18=5", "Edit19=100", "Button9"}},
        {6, {"Edit20=10", "Edit21=300", "Edit22=20", "Edit23=500", "Button10"}},
    };
    for (const auto& [page, actions] : steps) {
      clickTab(page);
      for (const QString& action : actions) {
        if (action.contains(u'=')) {
          type(action.section(u'=', 0, 0), action.section(u'=', 1));
        } else {
          QTest::mouseClick(find(action), Qt::LeftButton);
        }
        check(action);
      }
    }
    TForm2 about(nullptr, pseudo);
    QStringList aboutTexts{about.windowTitle()};
    for (const QWidget* widget : about.findChildren<QWidget*>()) {
      aboutTexts << widget->accessibleName() << widget->accessibleDescription();
      if (const auto* label = qobject_cast<const FieldLabel*>(widget)) aboutTexts << label->text();
      if (const auto* button = qobject_cast<const QPushButton*>(widget)) aboutTexts << button->text();
    }
    for (const QString& text : aboutTexts) QVERIFY2(Unmarked(text).isEmpty(), qPrintable(text));
  }

  void changeHandlers_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("expected");
    QTest::newRow("Edit2") << 1 << "Edit2" << "Label4" << "Нажмите клавишу<Выполнить расчет>";
    QTest::newRow("Edit1 has none") << 1 << "Edit1" << "Label4" << "";
    QTest::newRow("Edit4") << 2 << "Edit4" << "Label13" << "Нажмите на клавишу <Выполнить расчет>";
    QTest::newRow("Edit5") << 2 << "Edit5" << "Label13" << "Нажмите на клавишу <Выполнить расчет>";
    QTest::newRow("Edit3 has none") << 2 << "Edit3" << "Label13" << "";
  }
  void changeHandlers() {
    QFETCH(int, page);
    QFETCH(QString, edit);
    QFETCH(QString, label);
    QFETCH(QString, expected);
    selectPage(page);
    type(edit, QStringLiteral("5"));
    QCOMPARE(text(FieldNamed(label)), expected);
    QCOMPARE(find<FieldLabel>(label)->text(), expected);
  }

  void editShowsWhatTheFieldHolds() {
    // The field set holds Windows-1251 text; a character outside it is kept
    // as "?" there, and the box shows what the field holds.
    type("Edit1", QStringLiteral("5"));
    QTest::sendKeyEvent(QTest::Click, find("Edit1"), Qt::Key_unknown, QStringLiteral("Ω"), Qt::NoModifier);
    QTest::keyClicks(find("Edit1"), QStringLiteral("1"));
    QCOMPARE(text(Field::Edit1), QStringLiteral("5?1"));
    QCOMPARE(find<FieldEdit>("Edit1")->text(), QStringLiteral("5?1"));
    QCOMPARE(find<FieldEdit>("Edit1")->cursorPosition(), 3);
    // A character outside the Basic Multilingual Plane is two UTF-16 units in
    // the box but one "?" in the field: the caret stays behind it.
    find<FieldEdit>("Edit1")->selectAll();
    QTest::keyClicks(find("Edit1"), QStringLiteral("1234"));
    find<FieldEdit>("Edit1")->setCursorPosition(2);
    QTest::sendKeyEvent(QTest::Click, find("Edit1"), Qt::Key_unknown, QStringLiteral("\U0001F600"), Qt::NoModifier);
    QTest::keyClicks(find("Edit1"), QStringLiteral("X"));
    QCOMPARE(find<FieldEdit>("Edit1")->text(), QStringLiteral("12?X34"));
    QCOMPARE(text(Field::Edit1), QStringLiteral("12?X34"));
    // A text written while the user is elsewhere is shown from its start.
    find("Button1")->setFocus(Qt::TabFocusReason);
    form_->writeField(Field::Edit24, "5.01507616043091");
    QCOMPARE(find<FieldEdit>("Edit24")->cursorPosition(), 0);
  }

  void writesFromTheFieldSetDoNotEcho() {
    // No handler may run for a text the field set itself wrote.
    form_->writeField(Field::Edit2, "5");
    QCOMPARE(find<FieldEdit>("Edit2")->text(), QStringLiteral("5"));
    QCOMPARE(text(Field::Label4), QString());
    form_->writeField(Field::Label16, korvelix::core::FormText(Field::Label10));
    auto* label = find<FieldLabel>("Label16");
    QCOMPARE(label->text(), QStringLiteral("Расчет однослйной катушки со сплошной намоткой"));
    QCOMPARE(label->size(), label->extentOf(label->text()));
  }

  void errorsLeaveTheHandler_data() {
    QTest::addColumn<QString>("frequency");
    QTest::addColumn<QString>("capacitance");
    QTest::addColumn<QString>("error");
    QTest::newRow("frequency not a number") << "abc" << "100" << "EConvertError";
    QTest::newRow("capacitance not a number") << "7.1" << "1,5" << "EConvertError";
  }
  void errorsLeaveTheHandler() {
    QFETCH(QString, frequency);
    QFETCH(QString, capacitance);
    QFETCH(QString, error);
    type("Edit1", frequency);
    type("Edit2", capacitance);
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    QCOMPARE(App().takeErrors(), QStringList{error});
    // The window goes on: the next calculation works.
    type("Edit1", QStringLiteral("7.1"));
    type("Edit2", QStringLiteral("100"));
    find("Button1")->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Space);
    QCOMPARE(App().takeErrors(), QStringList());
    QCOMPARE(text(Field::Label6), QStringLiteral("Величина индуктивности = 5.0151  мкГн"));
  }

  // ---- The window's own buttons -------------------------------------------

  void exitButtons_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Button2 clicked") << "Button2" << false;
    QTest::newRow("Button5 clicked") << "Button5" << false;
    QTest::newRow("Button2 by Enter") << "Button2" << true;
    QTest::newRow("Button5 by Enter") << "Button5" << true;
  }
  void exitButtons() {
    QFETCH(QString, button);
    QFETCH(bool, byKey);
    // Also with results on show: nothing is asked.
    type("Edit1", QStringLiteral("7.1"));
    type("Edit2", QStringLiteral("100"));
    QTest::mouseClick(find("Button1"), Qt::LeftButton);
    if (byKey) {
      find(button)->setFocus(Qt::TabFocusReason);
      press(Qt::Key_Return);
    } else {
      QTest::mouseClick(find(button), Qt::LeftButton);
    }
    QVERIFY(!form_->isVisible());
  }

  void aboutBoxIsMadeOnFirstUseAndKept() {
    std::unique_ptr<TForm2> made;
    int makes = 0;
    form_->setAboutBoxMaker([&] {
      ++makes;
      made = std::make_unique<TForm2>();
      return made.get();
    });
    QCOMPARE(makes, 0);
    for (int click = 1; click <= 2; ++click) {
      bool shown = false;
      QMetaObject::invokeMethod(
          form_.get(),
          [&] {
            auto* box = qobject_cast<TForm2*>(QApplication::activeModalWidget());
            shown = box != nullptr && box == made.get() && box->isVisible();
            if (box != nullptr) QTest::keyClick(box, Qt::Key_Return);
          },
          Qt::QueuedConnection);
      QTest::mouseClick(find("Button11"), Qt::LeftButton);
      QVERIFY(shown);
      QCOMPARE(makes, 1);
      QVERIFY(!made->isVisible());
      QTRY_COMPARE(FocusName(), QStringLiteral("Button11"));
    }
  }

  void aboutBoxIsModal() {
    TForm2 about;
    form_->setAboutBox(&about);
    bool shown = false, modal = false, mainWindowClickIgnored = false, escapeIgnored = false, enterClosed = false;
    QPoint position;
    QMetaObject::invokeMethod(
        &about,
        [&] {
          shown = about.isVisible();
          modal = QApplication::activeModalWidget() == &about && about.windowModality() == Qt::ApplicationModal;
          position = about.pos();
          // A click that reaches the main window through the window system
          // is held back while the box is open.
          QWidget* exit = find("Button5");
          QTest::mouseClick(form_->windowHandle(), Qt::LeftButton, {},
                            exit->mapTo(form_.get(), exit->rect().center()));
          mainWindowClickIgnored = form_->isVisible();
          QTest::keyClick(&about, Qt::Key_Escape);
          escapeIgnored = about.isVisible();
          QTest::keyClick(&about, Qt::Key_Return);
          enterClosed = !about.isVisible();
          if (about.isVisible()) about.reject();
        },
        Qt::QueuedConnection);
    auto* button = find("Button11");
    QTest::mouseClick(button, Qt::LeftButton);
    QVERIFY(shown);
    QVERIFY(modal);
    QCOMPARE(position, QPoint(240, 127));
    QVERIFY(mainWindowClickIgnored);
    QVERIFY(escapeIgnored);
    QVERIFY(enterClosed);
    QVERIFY(form_->isVisible());
    // The focus is back where it was.
    QTRY_COMPARE(FocusName(), QStringLiteral("Button11"));
  }
};

KORVELIX_UI_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
