// What a screen reader finds in the two windows through Qt's accessibility
// interfaces: the name of every edit box, button, picture and page, the label
// relations, the texts of the results as they change, and that an assistive
// tool that writes an edit box or presses a button reaches the calculators
// just as typing and clicking do.
//
// Qt sends no accessibility events without a platform bridge, so the events
// (focus, changed names) are checked from outside, over the accessibility
// bus, by tests/a11y.
#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

#include "core/cp1251.h"
#include "core/fields.h"
#include "layout/form_layout.h"
#include "tests/ui/recording_application.h"
#include "ui/about_box.h"
#include "ui/field_text.h"
#include "ui/main_window.h"
#include "ui/widgets.h"

using korvelix::core::Field;
using korvelix::ui::FieldEdit;
using korvelix::ui::FieldLabel;
using korvelix::ui::TForm1;
using korvelix::ui::TForm2;
using korvelix::ui::testing::App;

namespace {

// Tests drive the main window as a screen reader would: they query Qt's accessible interface of a
// widget, read its role, name and relations, or write and press through it. The outcome is
// compared on two sides, the interface and the session's field set, so a text that changes on
// screen without reaching the calculators is noticed. Field texts are held in code page 1251 and
// have to pass through this conversion before they are compared with Qt strings. Most expected
// texts are Russian and depend on the fixed test language given to the window.
QString Shown(std::string_view cp1251) { return korvelix::ui::FromFieldText(cp1251); }
// The name must be that of an existing field, because the lookup's result is dereferenced without
// a test.
Field FieldNamed(const QString& name) { return *korvelix::core::FieldByName(name.toStdString()); }

// The interface belongs to Qt's accessibility cache, so callers must not delete it. It goes away
// with its object, so it is queried anew in each test.
QAccessibleInterface* Accessible(QObject* object) { return QAccessible::queryAccessibleInterface(object); }
QString NameOf(QObject* object) { return Accessible(object)->text(QAccessible::Name); }

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

 private:
  std::unique_ptr<TForm1> form_;

  // A missing control gives null after a warning with its name, which tells in the log which
  // lookup went wrong.
  template <class T = QWidget>
  T* find(const QString& name) const {
    T* widget = form_->findChild<T*>(name);
    if (widget == nullptr) qWarning("no control named %s", qPrintable(name));
    return widget;
  }
  // Reads the calculators' side, not the widget, so comparing it with a widget's text shows
  // whether the two agree.
  QString text(Field field) const { return Shown(form_->session().Fields.Text(field)); }

  // Writes a box the way a screen reader's "set text contents" does.
  void writeThroughAccessibility(const QString& editName, const QString& newText) {
    QAccessibleInterface* box = Accessible(find(editName));
    QVERIFY(box->editableTextInterface() != nullptr);
    // The range from 0 to the character count covers the old text whatever its length, so nothing
    // of it is left beside the new.
    box->editableTextInterface()->replaceText(0, box->textInterface()->characterCount(), newText);
  }
  // The press action clicks the button a moment later, the way a click is
  // shown on screen.
  void press(const QString& buttonName) {
    QAccessibleInterface* button = Accessible(find(buttonName));
    QVERIFY(button->actionInterface() != nullptr);
    QVERIFY(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The spy has to be connected before the action is started, or a click that came at once would
    // be missed.
    QSignalSpy clicked(find<QPushButton>(buttonName), &QPushButton::clicked);
    button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // Waiting runs the event loop, which the delayed click needs, and returns as soon as the
    // signal arrives or after five seconds without it.
    QVERIFY(clicked.wait(5000));
  }

 private slots:
  void init() {
    form_ = std::make_unique<TForm1>(nullptr, korvelix::ui::testing::TestLanguage());
    App().watch(form_.get());
    form_->show();
    // Keyboard focus needs an active window, and focusedStateFollowsTab starts from the widget
    // that has the focus here.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    // What a screen reader's activation does: every page is read, shown or not.
    form_->buildAllPages();
    // Drops what was recorded during start-up, so that a later takeErrors() returns what the test
    // itself caused.
    App().takeErrors();
  }
  void cleanup() { form_.reset(); }

  void windows() {
    QAccessibleInterface* window = Accessible(form_.get());
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), QStringLiteral("Расчеты контурных катушек"));
    // Not shown; the role can be read from a hidden window as well.
    TForm2 about;
    QCOMPARE(Accessible(&about)->role(), QAccessible::Dialog);
  }

  void editNamedByCaption_data() {
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("name");
    // Rows tie a caption to its edit box by object name. The names are compared character for
    // character, with the double blanks inside some of them, so a change of a caption's wording or
    // spacing has to be made here too.
    const struct {
      const char* label;
      const char* edit;
      const char* name;
    } rows[] = {
        {"Label2", "Edit1", "Введите необходимую частоту, МГц"},
        {"Label3", "Edit2", "Введите величину емкости, пф"},
        {"Label50", "Edit24", "Индуктивность катушки, мкГн"},
        {"Label11", "Edit3", "Величина индуктивности,  мкГн"},
        {"Label12", "Edit4", "Диаметр катушки, мм"},
        {"Label14", "Edit5", "Длина намотки,  мм"},
        {"Label18", "Edit6", "Введите индуктивность, мкГн"},
        {"Label19", "Edit7", "Диаметр каркаса катушки, мм"},
        {"Label20", "Edit8", "Размер между щечками,  мм"},
        {"Label21", "Edit9", "Примерная толщина намотки, мм"},
        {"Label27", "Edit10", "Индуктивность  (с учетом сердечника), мкГн"},
        {"Label28", "Edit11", "Внешний диаметр кольца, мм"},
        {"Label29", "Edit12", "Внутренний диаметр кольца,  мм"},
        {"Label30", "Edit13", "Толщина кольца,  мм"},
        {"Label31", "Edit14", "Магнитная проницаемость"},
        {"Label35", "Edit15", "Число витков на катушке,  штук"},
        {"Label36", "Edit16", "Внешний диаметр кольца,  мм"},
        {"Label37", "Edit17", "Внутренний диаметр кольца,  мм"},
        {"Label38", "Edit18", "Толщина кольца,  мм"},
        {"Label39", "Edit19", "Магнитная прницаемость"},
        {"Label43", "Edit20", "Min емкость КПЕ С1, пф"},
        {"Label44", "Edit21", "Max емкость КПЕ С1, пф"},
        {"Label45", "Edit22", "Емкость конденсатора С2,  пф"},
        {"Label46", "Edit23", "Емкосто конденсатора С3,  пф"},
    };
    for (const auto& row : rows) {
      // The row is named after the edit box, which makes a failure point to it.
      QTest::newRow(row.edit) << row.label << row.edit << QString::fromUtf8(row.name);
    }
  }
  void editNamedByCaption() {
    QFETCH(QString, label);
    QFETCH(QString, edit);
    QFETCH(QString, name);
    auto* caption = find<FieldLabel>(label);
    auto* box = find<FieldEdit>(edit);
    QAccessibleInterface* boxInterface = Accessible(box);
    QCOMPARE(boxInterface->role(), QAccessible::EditableText);
    QCOMPARE(boxInterface->text(QAccessible::Name), name);
    // The caption is the box's label, both ways, and stays as it reads.
    QCOMPARE(caption->buddy(), box);
    // The relation is checked from the box's side, the buddy above from the caption's. Exactly one
    // label is allowed, as with two a screen reader could read out the wrong caption.
    const auto labels = boxInterface->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.first().first->object(), caption);
    // The accessible name may differ from the caption, but the caption on screen must still be the
    // field's text, and its size must still fit that text.
    QCOMPARE(caption->text(), text(FieldNamed(label)));
    QCOMPARE(caption->size(), caption->extentOf(caption->text()));
  }

  void editNameFollowsItsCaption() {
    auto* box = find<FieldEdit>("Edit24");
    // The field takes code page 1251 bytes, so the UTF-8 literal is converted first. The trailing
    // colon and blank are there to be dropped from the box's name while the label goes on showing
    // them.
    form_->writeField(Field::Label50, korvelix::core::FromUtf8("Емкость контура, пф: "));
    QCOMPARE(NameOf(box), QStringLiteral("Емкость контура, пф"));
    QCOMPARE(find<FieldLabel>("Label50")->text(), QStringLiteral("Емкость контура, пф: "));
    // Emptied again, it falls back on its first caption.
    form_->writeField(Field::Label50, "");
    QCOMPARE(NameOf(box), QStringLiteral("Индуктивность катушки, мкГн"));
    // The fallback concerns the name alone; the label itself stays empty.
    QCOMPARE(find<FieldLabel>("Label50")->text(), QString());
  }

  // What a screen reader is told, in whatever language the window is in:
  // each edit box by its caption as the caption reads (without trailing
  // blanks), or before Label50 has one by its first caption; each button by
  // its caption; each picture by its catalogue texts.
  void namesFollowTheShownTexts() {
    namespace layout = korvelix::layout;
    // Expected names come from the catalogue and the shown captions instead of written-out texts,
    // so this test holds for whatever language TestLanguage() returns.
    const korvelix::core::Language language = korvelix::ui::testing::TestLanguage();
    for (const layout::Caption& c : layout::kCaptions) {
      const QString label = QString::fromStdString(korvelix::core::FieldName(c.label));
      const QString edit = QString::fromStdString(korvelix::core::FieldName(c.edit));
      const QString caption = find<FieldLabel>(label)->text();
      // The catalogue text is used on two conditions: the caption is blank, and its entry has a
      // text for that case. A blank caption without one leaves an empty expected name, which the
      // next check reports.
      const QString expected = caption.trimmed().isEmpty() && c.whileEmpty
                                   ? korvelix::ui::FromCatalogue(language, *c.whileEmpty)
                                   : caption.trimmed();
      // Without this, an empty name would match an empty caption and pass.
      QVERIFY2(!expected.isEmpty(), qPrintable(edit));
      QCOMPARE(NameOf(find(edit)), expected);
    }
    for (auto* button : form_->findChildren<QPushButton*>()) {
      // Push buttons whose object name does not start this way are left out.
      if (!button->objectName().startsWith(QStringLiteral("Button"))) continue;
      QCOMPARE(NameOf(button), button->text());
    }
    for (const layout::PictureText& picture : layout::kPictureTexts) {
      // This picture's widget is not looked for in the main window; aboutBoxTexts checks the
      // picture of the About box.
      if (picture.stem == "about") continue;
      const QString name = korvelix::ui::FromCatalogue(language, picture.name);
      bool found = false;
      for (auto* image : form_->findChildren<korvelix::ui::Picture*>()) {
        // Pictures are found by name, and two may share one, as Image4 and Image5 do in the table
        // of pictures_data. The loop therefore goes on after a match and checks the description of
        // each.
        if (NameOf(image) != name) continue;
        found = true;
        QCOMPARE(Accessible(image)->text(QAccessible::Description),
                 korvelix::ui::FromCatalogue(language, picture.description));
      }
      QVERIFY2(found, qPrintable(name));
    }
  }

  void resultsAreRead_data() {
    QTest::addColumn<QString>("label");
    for (const char* label : {"Label4", "Label5", "Label6", "Label7", "Label9"}) QTest::newRow(label) << label;
  }
  void resultsAreRead() {
    QFETCH(QString, label);
    auto* result = find<FieldLabel>(label);
    // Kept from before the calculation, so a label that is never rewritten fails even if its name
    // agrees with its field.
    const QString before = result->text();
    writeThroughAccessibility(QStringLiteral("Edit1"), QStringLiteral("7.1"));
    writeThroughAccessibility(QStringLiteral("Edit2"), QStringLiteral("100"));
    press(QStringLiteral("Button1"));
    // An empty list shows that the calculation recorded no error; otherwise an error text in the
    // label could count as a changed result.
    QCOMPARE(App().takeErrors(), QStringList());
    QVERIFY(result->text() != before);
    // Ties the name a screen reader reads to the calculators' text, not merely to the widget's.
    QCOMPARE(NameOf(result), text(FieldNamed(label)));
    QCOMPARE(Accessible(result)->role(), QAccessible::StaticText);
  }

  void calculatedThroughAccessibility() {
    writeThroughAccessibility(QStringLiteral("Edit1"), QStringLiteral("7.1"));
    writeThroughAccessibility(QStringLiteral("Edit2"), QStringLiteral("100"));
    // Reached the field set, and the change handler of Edit2 ran.
    QCOMPARE(text(Field::Edit1), QStringLiteral("7.1"));
    QCOMPARE(text(Field::Edit2), QStringLiteral("100"));
    // Entering the capacity alone does not calculate: the label asks for the button to be pressed,
    // and the result comes with the press below.
    QCOMPARE(text(Field::Label4), QStringLiteral("Нажмите клавишу<Выполнить расчет>"));
    press(QStringLiteral("Button1"));
    QCOMPARE(App().takeErrors(), QStringList());
    // The label shows the inductance to four decimals, 5.0151, while Edit24 receives it with
    // fifteen significant digits, 5.01507616043091.
    QCOMPARE(NameOf(find("Label6")), QStringLiteral("Величина индуктивности = 5.0151  мкГн"));
    // A text the calculator writes is no edit of the user's.
    QCOMPARE(Accessible(find("Edit24"))->text(QAccessible::Value), QStringLiteral("5.01507616043091"));
    QCOMPARE(text(Field::Edit24), QStringLiteral("5.01507616043091"));
  }

  void buttonsNamedByCaption_data() {
    QTest::addColumn<QString>("name");
    // Several buttons share a caption, so each row is keyed by the button's object name and not by
    // its text.
    const std::pair<const char*, const char*> rows[] = {
        {"Button1", "Выполнить расчет"}, {"Button2", "Выход"}, {"Button3", "Да"},
        {"Button4", "Нет"},              {"Button5", "Выход"}, {"Button6", "Выполнить расчет"},
        {"Button7", "Выполнить расчет"}, {"Button8", "Выполнить расчет"}, {"Button9", "Выполнить расчет"},
        {"Button10", "Выполнить расчет"}, {"Button11", "About"},
    };
    for (const auto& [button, name] : rows) QTest::newRow(button) << QString::fromUtf8(name);
  }
  void buttonsNamedByCaption() {
    QFETCH(QString, name);
    // The tag of the current row is the button's object name, so a row needs no further column to
    // find it.
    QAccessibleInterface* button = Accessible(find(QString::fromLatin1(QTest::currentDataTag())));
    QCOMPARE(button->role(), QAccessible::PushButton);
    QCOMPARE(button->text(QAccessible::Name), name);
  }

  void pictures_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    // The second column is a fragment that must occur in the description, not the whole of it, so
    // the rest can be reworded without touching this table.
    QTest::newRow("Image1") << "Схема: параллельный LC-контур" << "Катушка L и конденсатор C";
    QTest::newRow("Image2") << "Однослойная катушка: диаметр D, длина намотки l" << "l — длина намотки";
    QTest::newRow("Image3") << "Многослойная катушка между щечками: диаметр D, толщина намотки t, размер b"
                            << "b — размер между щечками";
    QTest::newRow("Image4") << "Кольцо: внешний диаметр D, внутренний диаметр d, толщина b"
                            << "d — внутренний диаметр";
    QTest::newRow("Image5") << "Кольцо: внешний диаметр D, внутренний диаметр d, толщина b"
                            << "d — внутренний диаметр";
    QTest::newRow("Image6") << "Схема: КПЕ С1, конденсаторы С2 и С3, итоговая емкость С0"
                            << "последовательно конденсатор С3";
  }
  void pictures() {
    QFETCH(QString, name);
    QFETCH(QString, description);
    // As with the buttons, the row's tag is the object name of the picture.
    QAccessibleInterface* picture = Accessible(find(QString::fromLatin1(QTest::currentDataTag())));
    QCOMPARE(picture->role(), QAccessible::Graphic);
    QCOMPARE(picture->text(QAccessible::Name), name);
    // On a failure the full description is printed, since the fragment alone would not show what
    // was found.
    QVERIFY2(picture->text(QAccessible::Description).contains(description),
             qPrintable(picture->text(QAccessible::Description)));
  }

  void pagesAndTabs() {
    QAccessibleInterface* row = Accessible(form_->notebook()->tabRow());
    QCOMPARE(row->role(), QAccessible::PageTabList);
    // The tabs come first, then the row's scroll buttons, which never show.
    QVERIFY(row->childCount() >= 6);
    for (int n = 1; n <= 6; ++n) {
      // Tabs, pages and the row's children count from 0 while n counts from 1, hence n - 1
      // throughout.
      const QString caption = form_->notebook()->tabRow()->tabText(n - 1);
      QCOMPARE(row->child(n - 1)->role(), QAccessible::PageTab);
      QCOMPARE(row->child(n - 1)->text(QAccessible::Name), caption);
      // A page takes its name from its tab, so a screen reader says the same for both.
      QCOMPARE(NameOf(form_->notebook()->page(n - 1)), caption);
    }
    // A tab pressed through its action shows its page.
    QAccessibleInterface* fourth = row->child(3);
    QVERIFY(fourth->actionInterface() != nullptr);
    // No wait follows, unlike in press(): the page must have changed by the time the action
    // returns.
    fourth->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The fourth tab has index 3. The index alone would not prove that its page is on screen, so
    // visibility is checked as well.
    QCOMPARE(form_->notebook()->currentIndex(), 3);
    QVERIFY(form_->notebook()->page(3)->isVisible());
  }

  void focusedStateFollowsTab() {
    for (const char* name : {"Edit1", "Edit2", "Button1"}) {
      // The key goes to the widget that has the focus, as a real key press would. The first round
      // starts from what is focused after init and expects Tab to lead to Edit1.
      QWidget* before = QApplication::focusWidget();
      QTest::keyClick(before, Qt::Key_Tab);
      QWidget* focused = find(QString::fromLatin1(name));
      QCOMPARE(QApplication::focusWidget(), focused);
      QVERIFY(Accessible(focused)->state().focused);
      // The old widget must give up the state too; two focused widgets would leave a screen reader
      // unsure which one to follow.
      QVERIFY(!Accessible(before)->state().focused);
    }
  }

  void aboutBoxTexts() {
    // Built without arguments and left hidden, as names and roles do not need the window on
    // screen.
    TForm2 box;
    QCOMPARE(NameOf(&box), QStringLiteral("AboutForm"));
    // The trailing blank of Label1 is part of the expected name: a plain label's name is its text
    // untrimmed, unlike the name an edit box takes from its caption.
    const std::pair<const char*, const char*> labels[] = {
        {"Label1", "Программа "},
        {"Label2", "Для расчета элементов"},
        {"Label3", "колебательного контура"},
        {"Label4", "KORVELIX"},
    };
    for (const auto& [label, shown] : labels) {
      QAccessibleInterface* iface = Accessible(box.findChild<QWidget*>(QString::fromLatin1(label)));
      QCOMPARE(iface->role(), QAccessible::StaticText);
      QCOMPARE(iface->text(QAccessible::Name), QString::fromUtf8(shown));
    }
    // For these three the wording is left open: the name must equal the label's own text and must
    // not be empty.
    for (const char* label : {"Label5", "Label6", "Label7"}) {
      auto* widget = box.findChild<FieldLabel*>(QString::fromLatin1(label));
      QCOMPARE(NameOf(widget), widget->text());
      QVERIFY(!widget->text().isEmpty());
    }
    QAccessibleInterface* picture = Accessible(box.findChild<QWidget*>(QStringLiteral("Image1")));
    QCOMPARE(picture->role(), QAccessible::Graphic);
    // The name itself says that the picture is decoration, so a listener knows that nothing is
    // missed.
    QCOMPARE(picture->text(QAccessible::Name), QStringLiteral("Декоративный рисунок"));
    QCOMPARE(NameOf(box.findChild<QWidget*>(QStringLiteral("Button1"))), QStringLiteral("OK"));
  }
};

KORVELIX_UI_TEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
