// What the boxes show of a long text.
#include "ui/shell/message_boxes.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QString>

namespace korvelix::ui::shell {
namespace {

const QString kTail = QStringLiteral("' is not a valid floating point value.");

QString Quoting(const QString& field) { return u'\'' + field + kTail; }

struct Row {
  const char* name;
  QString text;
  QString shown;
};

// Widths wide enough for any word of these rows: only the characters count.
void ExpectShown(const Row& row) {
  EXPECT_EQ(BoxText(row.text, QFontMetrics(QFont()), 1 << 20), row.shown) << row.name;
}

TEST(BoxText, LongQuotesAreCutToTheirStart) {
  const QString hundred(kMaxQuotedChars, u'x');
  const Row table[] = {
      {"short quote", Quoting(QStringLiteral("1,5")), Quoting(QStringLiteral("1,5"))},
      {"quote at the limit", Quoting(hundred), Quoting(hundred)},
      {"one character over", Quoting(hundred + u'y'), Quoting(hundred + QStringLiteral("…"))},
      {"cut at the last blank", Quoting(QStringLiteral("abc ").repeated(30)),
       Quoting(QStringLiteral("abc ").repeated(24) + QStringLiteral("abc…"))},
      {"no blank near the cut", Quoting(QStringLiteral("a ") + QString(200, u'b')),
       Quoting(QStringLiteral("a ") + QString(98, u'b') + QStringLiteral("…"))},
      {"blanks before the cut are dropped", Quoting(QString(90, u'c') + QString(20, u' ') + u'd'),
       Quoting(QString(90, u'c') + QStringLiteral("…"))},
      {"a line break ends the quote", Quoting(QStringLiteral("1\n2")), Quoting(QStringLiteral("1…"))},
      {"a carriage return too", Quoting(QStringLiteral("12\r34")), Quoting(QStringLiteral("12…"))},
      {"a line separator too", Quoting(QStringLiteral("1\u20282")), Quoting(QStringLiteral("1…"))},
      {"a quote that is a line break", Quoting(QStringLiteral("\n")), Quoting(QStringLiteral("…"))},
      {"a pair of UTF-16 halves stays whole", Quoting(QString(99, u'x') + QStringLiteral("😀😀")),
       Quoting(QString(99, u'x') + QStringLiteral("…"))},
      {"apostrophes inside belong to the quote", Quoting(QStringLiteral("it's ") + QString(120, u'z')),
       Quoting(QStringLiteral("it's ") + QString(95, u'z') + QStringLiteral("…"))},
      {"empty quote", Quoting(QString()), Quoting(QString())},
      {"one apostrophe only", QStringLiteral("'") + QString(500, u'q'), QStringLiteral("'") + QString(500, u'q')},
      {"no quote: a long text stays whole", QString(500, u'r'), QString(500, u'r')},
      {"the error's own text stays whole", QStringLiteral("'") + QString(200, u's') + QStringLiteral("' ") + QString(300, u't'),
       QStringLiteral("'") + QString(100, u's') + QStringLiteral("…' ") + QString(300, u't')},
      {"empty", QString(), QString()},
  };
  for (const Row& row : table) ExpectShown(row);
}

// A word the box could not wrap must not make it wider than the screen.
TEST(BoxText, NoWordWiderThanTheBoxAllows) {
  const QFontMetrics metrics((QFont()));
  const int tenX = metrics.horizontalAdvance(QStringLiteral("xxxxxxxxxx"));
  const Row table[] = {
      {"a wide first word is cut where it fits", Quoting(QString(60, u'x')), Quoting(QString(10, u'x') + QStringLiteral("…"))},
      {"a wide later word is left out", Quoting(QStringLiteral("ab ") + QString(60, u'x')),
       Quoting(QStringLiteral("ab…"))},
      {"narrow words stay", Quoting(QStringLiteral("xxxx xxxx xxxx")), Quoting(QStringLiteral("xxxx xxxx xxxx"))},
      {"a word just as wide stays", Quoting(QString(10, u'x')), Quoting(QString(10, u'x'))},
  };
  for (const Row& row : table) EXPECT_EQ(BoxText(row.text, metrics, tenX), row.shown) << row.name;
}

}  // namespace
}  // namespace korvelix::ui::shell
