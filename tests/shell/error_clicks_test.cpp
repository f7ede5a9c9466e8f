// The real window, wired as the start-up wires it, given N calculations that
// end in an error, each clicked with the mouse and its box closed with OK;
// then a click on another button must still work.  Run under valgrind by
// CTest: an error that unwound through Qt's event delivery would leave the
// mouse event Qt allocated for it behind, once per click.
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/shell/box_watch.h"
#include "ui/create_forms.h"
#include "ui/field_text.h"
#include "ui/locale_separator.h"
#include "ui/main_window.h"
#include "ui/shell/application.h"

namespace shell = korvelix::ui::shell;

int main(int argc, char** argv) {
  const int clicks = argc > 1 ? std::atoi(argv[1]) : 200;
  int failures = 0;
  {
    shell::KorvelixApplication app(argc, argv);
    korvelix::ui::SetSystemDecimalSeparator('.');
    korvelix::ui::TForm1* form = korvelix::ui::CreateForms();
    form->show();
    if (!QTest::qWaitForWindowActive(form)) return 1;
    form->edit(1)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->edit(1), QStringLiteral("abc"));
    form->edit(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(form->edit(2), QStringLiteral("100"));

    shell::testing::BoxWatch watch(shell::testing::CloseBy::kOkClick);
    for (int i = 0; i < clicks; ++i) QTest::mouseClick(form->button(1), Qt::LeftButton);
    const auto boxes = watch.Boxes().size();
    if (boxes != static_cast<std::size_t>(clicks)) {
      std::fprintf(stderr, "FAIL: %zu error boxes for %d clicks\n", boxes, clicks);
      ++failures;
    }
    for (const auto& box : watch.Boxes()) {
      if (box.text != QStringLiteral("'abc' is not a valid floating point value.") || !box.closedByUser) {
        std::fprintf(stderr, "FAIL: box \"%s\"\n", qPrintable(box.text));
        ++failures;
        break;
      }
    }
    if (QWidget::mouseGrabber() != nullptr) {
      std::fprintf(stderr, "FAIL: the mouse is still grabbed\n");
      ++failures;
    }
    // Other controls answer after the boxes: "Нет" and the next page's tab.
    QTest::mouseClick(form->button(4), Qt::LeftButton);
    if (korvelix::ui::FromFieldText(form->session().Fields.Text(korvelix::core::Field::Label7)) !=
        QStringLiteral("Введите новую величину емкости ")) {
      std::fprintf(stderr, "FAIL: \"Нет\" did not answer\n");
      ++failures;
    }
    QTabBar* tabs = form->notebook()->tabRow();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    if (form->notebook()->currentIndex() != 1) {
      std::fprintf(stderr, "FAIL: the tab row did not answer\n");
      ++failures;
    }
    form->close();
  }
  std::printf("%d error clicks, %d failures\n", clicks, failures);
  return failures == 0 ? 0 : 1;
}
