// 5,000 fixed-seed user actions on the real window: numbers, garbage, blanks
// and huge exponents typed into the boxes; clicks; page switches; Tab, Enter,
// Space and F1.  Every box is closed as it appears.  Each click is predicted
// on a copy of the calculators' state, so the test knows which boxes must come
// and which texts the window must then hold.
#include <QApplication>
#include <QKeyEvent>
#include <QTabBar>
#include <QTest>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "box_watch.h"
#include "core/cp1251.h"
#include "core/dispatch.h"
#include "core/fpu.h"
#include "core/session.h"
#include "ui/create_forms.h"
#include "ui/locale_separator.h"
#include "ui/field_text.h"
#include "ui/main_window.h"
#include "ui/shell/application.h"
#include "ui/shell/message_boxes.h"

namespace {

using korvelix::core::Button;
using korvelix::core::Field;
using korvelix::core::Session;
namespace core = korvelix::core;
namespace shell = korvelix::ui::shell;
using shell::testing::BoxSeen;
using shell::testing::BoxWatch;

// Counts failed checks over the whole run; main turns it into the exit status.
int failures = 0;
// A failed check is counted but does not stop the run. Only the first 20 are printed: the 21st
// still raises `failures`, without a line of its own.
void Check(bool ok, const std::string& what) {
  if (!ok && ++failures <= 20) std::fprintf(stderr, "FAIL: %s\n", what.c_str());
}

// What a click must show, worked out on a copy of the state.
struct Expected {
  int messages = 0;
  int errors = 0;
  int mathErrors = 0;
  // The whole state, not just the results, so texts that a click must leave alone are compared
  // too.
  Session after;
};

// Dispatch runs on the copy in `e.after`, so `now` keeps its texts. Call this before the real
// click, while `now` still holds what the click will start from.
Expected Predict(const Session& now, Button button) {
  Expected e{0, 0, 0, now};
  for (const core::Box& box : core::Dispatch(e.after, core::Action::Click(button)).Boxes()) {
    switch (box.kind) {
      case core::Box::Kind::kMessage: ++e.messages; break;
      case core::Box::Kind::kMathError: ++e.mathErrors; break;
      case core::Box::Kind::kError: ++e.errors; break;
    }
  }
  return e;
}

// Values at the edges of number ranges stand beside malformed ones: 1e200 fits a double but not a
// float, 1e4000 not even a double. The empty entry makes TypeSomething clear the box.
const char* const kTexts[] = {
    "7.1", "100", "3.6", "14.2", "50", "20", "12", "6", "2000", "0", "-5", "0.5", "1e-7", "1E-40", "1e38",
    "1e4000", "1e-4999", "1e5000", "2e4932", "-0", ".", "-.", "1e", "e5", "abc", "1,5", "   ", " 12.5 ",
    "", "0x10", "1 000", "Ω", "365", "1e200", "1E-160", "-1e-300", "99999999999999999999", "9.87", "+",
};

// Types like a keyboard would, also characters that QTest has no key for.
void TypeText(QWidget* target, const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      QTest::keyClick(target, c.toLatin1());
    } else {
      // The character travels as the event's text, which is what an edit box inserts; the key code
      // says nothing about it. "Ω" (U+03A9) takes this branch.
      QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
      QApplication::sendEvent(target, &press);
      QApplication::sendEvent(target, &release);
    }
  }
}

// Drives the window with random actions and compares the outcome with Predict. The BoxWatch in
// main must be alive meanwhile: it closes the boxes and appends them to the vector that `boxes_`
// refers to.
class Monkey {
 public:
  Monkey(korvelix::ui::TForm1& form, std::vector<BoxSeen>& boxes) : form_(form), boxes_(boxes) {}

  void Run(int actions) {
    for (int i = 0; i < actions; ++i) {
      // The bounds are cumulative percentages: 35 typing, 25 clicking, 10 page switches, 10 Tab,
      // 12 Return or Space, 8 F1. A draw of 85 therefore goes to PressOnFocus.
      const int kind = Pick(100);
      if (kind < 35) {
        TypeSomething();
      } else if (kind < 60) {
        ClickSomething();
      } else if (kind < 70) {
        SwitchPage();
      } else if (kind < 80) {
        QTest::keyClick(KeyTarget(), Pick(2) ? Qt::Key_Tab : Qt::Key_Backtab);
      } else if (kind < 92) {
        PressOnFocus(Pick(2) ? Qt::Key_Return : Qt::Key_Space);
      } else {
        QTest::keyClick(KeyTarget(), Qt::Key_F1);
      }
    }
  }

 private:
  // Gives 0 to n - 1; n must be above 0, or the remainder is undefined. Adding or removing a call
  // shifts all later draws and so changes the rest of the run.
  int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  // Falls back to the window itself while no child has taken the focus.
  QWidget* KeyTarget() {
    QWidget* focus = form_.focusWidget();
    return focus != nullptr ? focus : &form_;
  }

  QWidget* CurrentPage() { return form_.notebook()->page(form_.notebook()->currentIndex()); }

  // Relies on the page shown having at least one visible edit box; with an empty list Pick would
  // be called with 0.
  void TypeSomething() {
    std::vector<korvelix::ui::FieldEdit*> edits;
    for (int n = 1; n <= 24; ++n) {
      // Only what the page shown holds: the pages not shown yet stay unbuilt.
      auto* edit = CurrentPage()->findChild<korvelix::ui::FieldEdit*>(QStringLiteral("Edit%1").arg(n));
      if (edit != nullptr && edit->isVisibleTo(&form_)) edits.push_back(edit);
    }
    auto* edit = edits[static_cast<std::size_t>(Pick(static_cast<int>(edits.size())))];
    QTest::mouseClick(edit, Qt::LeftButton);
    // Selecting the old text makes the first character typed replace it.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    const QString text = QString::fromUtf8(kTexts[Pick(std::size(kTexts))]);
    if (text.isEmpty()) {
      // An empty text has no key to press, so the selection is deleted instead.
      QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
      TypeText(edit, text);
    }
    // Compares with what the box holds now, not with `text`, so the check stands even if the box
    // does not take every character.
    Check(edit->text() == korvelix::ui::FromFieldText(form_.session().Fields.Text(FieldOf(edit))),
          "typed text reached the field set");
  }

  Field FieldOf(const QWidget* edit) {
    const auto field = core::FieldByName(edit->objectName().toStdString());
    // A name that is not an edit field falls back to Caption, which avoids reading an empty
    // optional.
    return field && core::IsEdit(*field) ? *field : Field::Caption;
  }

  // Whether the core runs the button's click, asked the way the window asks:
  // a click on a session of its own, which nothing shows.
  static bool IsCalculatorButton(int n) {
    // Button numbers count from 1 and the enum from 0, so 6 becomes Button6 with the value 5.
    core::Session scratch;
    return core::Dispatch(scratch, core::Action::Click(static_cast<Button>(n - 1))).ran;
  }

  void ClickSomething() {
    std::vector<int> buttons;
    for (int n = 1; n <= 11; ++n) {
      if (IsCalculatorButton(n) && CurrentPage()->findChild<QWidget*>(QStringLiteral("Button%1").arg(n)) != nullptr) {
        buttons.push_back(n);
      }
    }
    // One call in twenty goes to Button11, for which ClickAndCheck expects one box of the "other"
    // kind.
    if (Pick(20) == 0) {
      ClickAndCheck(11, [this] { QTest::mouseClick(form_.button(11), Qt::LeftButton); });
      return;
    }
    const int n = buttons[static_cast<std::size_t>(Pick(static_cast<int>(buttons.size())))];
    ClickAndCheck(n, [this, n] { QTest::mouseClick(form_.button(n), Qt::LeftButton); });
  }

  void PressOnFocus(Qt::Key key) {
    QWidget* focus = KeyTarget();
    // Stays 0 when the focus is not on a push button; the key press must then bring up no box at
    // all.
    int n = 0;
    if (qobject_cast<korvelix::ui::PushButton*>(focus) != nullptr) {
      // "Button10" leaves "10", hence 10.
      n = QString(focus->objectName()).remove(QStringLiteral("Button")).toInt();
    }
    if (n == 2 || n == 5) return;  // "Выход" would end the run
    ClickAndCheck(n, [focus, key] { QTest::keyClick(focus, key); });
  }

  void SwitchPage() {
    QTabBar* tabs = form_.notebook()->findChild<QTabBar*>();
    if (Pick(2) == 0) {
      QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(Pick(tabs->count())).center());
    } else {
      // The focus stays on the tab row afterwards, so later key actions start from there.
      tabs->setFocus();
      QTest::keyClick(tabs, Pick(2) ? Qt::Key_Left : Qt::Key_Right);
    }
  }

  // Runs `act`, which clicks button n (0: no button), and checks the boxes it
  // brought up and the texts it left against the prediction.
  template <typename Act>
  void ClickAndCheck(int n, Act act) {
    // Testing for 0 first keeps n - 1 from becoming -1, which is no button.
    const bool calculator = n != 0 && IsCalculatorButton(n);
    // Must come before act(), which changes the session the prediction starts from.
    Expected expected = calculator ? Predict(form_.session(), static_cast<Button>(n - 1)) : Expected{0, 0, 0, {}};
    // The vector holds the boxes of the whole run; those from this index on belong to this action.
    const std::size_t before = boxes_.size();
    act();
    int messages = 0, errors = 0, mathErrors = 0, others = 0;
    for (std::size_t i = before; i < boxes_.size(); ++i) {
      const BoxSeen& box = boxes_[i];
      // Errors and plain messages share a caption, so the critical icon has to be tested first.
      // Math errors are told apart by their caption, the name of this executable.
      if (box.icon == QMessageBox::Critical && box.caption == "Korvelix") {
        ++errors;
      } else if (box.icon == QMessageBox::Critical && box.caption == "Korvelix.Monkey-Test") {
        ++mathErrors;
      } else if (box.caption == "Korvelix") {
        ++messages;
      } else {
        ++others;
      }
    }
    const std::string name = "Button" + std::to_string(n);
    Check(errors == expected.errors, name + ": error boxes " + std::to_string(errors));
    Check(mathErrors == expected.mathErrors, name + ": math error boxes " + std::to_string(mathErrors));
    Check(messages == expected.messages, name + ": message boxes " + std::to_string(messages));
    Check(others == (n == 11 ? 1 : 0), name + ": other boxes " + std::to_string(others));
    if (calculator) {
      // Goes through all fields, so a text written to the wrong place shows up as well.
      for (std::size_t f = 0; f < core::kFieldCount; ++f) {
        const auto field = static_cast<Field>(f);
        Check(form_.session().Fields.Text(field) == expected.after.Fields.Text(field),
              name + ": " + core::FieldName(field) + " as predicted");
      }
    }
    // Also counts key presses made with the focus off any button. Clicks and key presses make up
    // 37 percent of the actions, about 1850 of 5000, less the skipped presses on buttons 2 and 5.
    ++checked_;
  }

 public:
  int checked_ = 0;

 private:
  korvelix::ui::TForm1& form_;
  std::vector<BoxSeen>& boxes_;
  // The C++ standard fixes this generator's output for a given seed, but not that of its
  // distributions; with Pick's plain remainder the draws are the same under any standard library.
  std::mt19937 random_{5000};
};

// Inputs for one clean calculation per page, and the labels to compare.
struct CleanRun {
  // Typed in this order; an empty text leaves the box blank.
  std::vector<std::pair<int, const char*>> inputs;  // edit number, text
  Button button;
  std::vector<int> labels;
};

}  // namespace

int main(int argc, char** argv) {
  shell::KorvelixApplication app(argc, argv);
  // The test texts use a point, so the separator must not depend on the machine's locale.
  korvelix::ui::SetSystemDecimalSeparator('.');
  korvelix::ui::TForm1* form1 = korvelix::ui::CreateForms();
  form1->show();
  if (!QTest::qWaitForWindowExposed(form1)) return 1;

  // Declared outside the block so that it outlives the watch, which keeps writing to it.
  std::vector<BoxSeen> boxes;
  {
    // Has to exist before the first click: a modal box that nobody closes would hold up the run.
    // It also covers the clean calculations below.
    BoxWatch watch(shell::testing::CloseBy::kOkClick, &boxes);
    Monkey monkey(*form1, boxes);
    monkey.Run(5000);
    Check(form1->isVisible(), "the window is still open");
    // A fault left over from one calculation could otherwise surface in a later, unrelated one.
    Check(core::fpu::PendingFault() == core::fpu::Fault::kNone, "no fault left pending");
    std::printf("%d clicks checked, %zu boxes closed\n", monkey.checked_, boxes.size());
    Check(monkey.checked_ > 500, "enough clicks were checked");

    // A clean calculation on every page gives the texts of a fresh start.
    const CleanRun runs[] = {
        {{{1, "7.1"}, {2, "100"}, {24, ""}}, Button::Button1, {5, 6, 7, 9}},
        {{{3, "5"}, {4, "20"}, {5, "30"}}, Button::Button6, {15, 16}},
        {{{6, "100"}, {7, "10"}, {8, "8"}, {9, "5"}}, Button::Button7, {22, 23}},
        {{{10, "10"}, {11, "20"}, {12, "12"}, {13, "6"}, {14, "50"}}, Button::Button8, {32, 33}},
        {{{15, "10"}, {16, "20"}, {17, "12"}, {18, "6"}, {19, "50"}}, Button::Button9, {40, 41}},
        {{{20, "10"}, {21, "365"}, {22, "20"}, {23, "300"}}, Button::Button10, {47, 48, 49}},
    };
    // Advances with the rows of `runs`, so their order must follow the order of the pages.
    int page = 0;
    for (const CleanRun& run : runs) {
      form1->notebook()->setCurrentIndex(page++);
      // A new session per row carries nothing over from the random actions, so any leftover in the
      // window's session shows up as a difference.
      Session fresh;
      for (const auto& [n, text] : run.inputs) {
        auto* edit = form1->edit(n);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, QString::fromUtf8(text));
        fresh.Fields.SetText(core::EditField(n), text);
      }
      const std::size_t before = boxes.size();
      QTest::mouseClick(form1->button(static_cast<int>(run.button) + 1), Qt::LeftButton);
      core::Dispatch(fresh, core::Action::Click(run.button));
      Check(boxes.size() == before, "a clean calculation shows no box");
      for (const int label : run.labels) {
        const Field f = core::LabelField(label);
        // Two steps are checked apart: here the text in the session, below the text the label
        // widget displays.
        Check(form1->session().Fields.Text(f) == fresh.Fields.Text(f),
              "clean run: Label" + std::to_string(label) + " reads \"" + core::ToUtf8(form1->session().Fields.Text(f)) +
                  "\"");
        Check(form1->label(label)->text() == korvelix::ui::FromFieldText(fresh.Fields.Text(f)),
              "clean run: Label" + std::to_string(label) + " shows the text");
      }
    }
  }
  std::printf("%s: %d failures\n", failures == 0 ? "PASS" : "FAIL", failures);
  return failures == 0 ? 0 : 1;
}
