// What the error boxes show of a long text: the core's rule (its own table of
// cases is in the core's tests) reached through the window's font metrics.
#include "ui/shell/message_boxes.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <string>

#include "core/box_text.h"
#include "ui/field_text.h"

namespace korvelix::ui::shell {
namespace {

QString Quoting(const QString& field) { return u'\'' + field + QStringLiteral("' is not a valid floating point value."); }

struct Row {
  const char* name;
  QString text;
  QString shown;
};

QString Shown(const QString& text, const QFontMetrics& metrics, int maxWordWidth) {
  return BoxText(ToFieldText(text), metrics, maxWordWidth);
}

TEST(BoxText, TheWindowCutsLongQuotesByTheCoreRule) {
  const QString hundred(core::kMaxQuotedChars, u'x');
  const Row table[] = {
      {"short quote", Quoting(QStringLiteral("1,5")), Quoting(QStringLiteral("1,5"))},
      {"one character over", Quoting(hundred + u'y'), Quoting(hundred + QStringLiteral("…"))},
      {"Cyrillic letters count one each", Quoting(QString(99, u'x') + QStringLiteral("ЖЖ")),
       Quoting(QString(99, u'x') + QStringLiteral("Ж…"))},
      {"an ellipsis is no line break", Quoting(QStringLiteral("1…2")), Quoting(QStringLiteral("1…2"))},
      {"a line break ends the quote", Quoting(QStringLiteral("1\n2")), Quoting(QStringLiteral("1…"))},
  };
  // Wide enough for any word of these rows: only the characters count.
  for (const Row& row : table) EXPECT_EQ(Shown(row.text, QFontMetrics(QFont()), 1 << 20), row.shown) << row.name;
}

// The font's own widths decide which words fit.
TEST(BoxText, TheWindowMeasuresWordsInItsFont) {
  const QFontMetrics metrics((QFont()));
  const int tenX = metrics.horizontalAdvance(QStringLiteral("xxxxxxxxxx"));
  const int tenW = metrics.horizontalAdvance(QString(10, u'Ж'));
  const Row table[] = {
      {"a wide first word is cut where it fits", Quoting(QString(60, u'x')), Quoting(QString(10, u'x') + QStringLiteral("…"))},
      {"a wide later word is left out", Quoting(QStringLiteral("ab ") + QString(60, u'x')), Quoting(QStringLiteral("ab…"))},
      {"a word just as wide stays", Quoting(QString(10, u'x')), Quoting(QString(10, u'x'))},
  };
  for (const Row& row : table) EXPECT_EQ(Shown(row.text, metrics, tenX), row.shown) << row.name;
  EXPECT_EQ(Shown(Quoting(QString(12, u'Ж')), metrics, tenW), Quoting(QString(10, u'Ж') + QStringLiteral("…")));
}

}  // namespace
}  // namespace korvelix::ui::shell
