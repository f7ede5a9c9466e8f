#include "ui/shell/title.h"

namespace korvelix::ui::shell {

QString ProgramFileName(const QString& programPath) {
  qsizetype start = 0;
  for (qsizetype i = programPath.size(); i > 0; --i) {
    const QChar c = programPath[i - 1];
    if (c == u'/' || c == u'\\' || c == u':') {
      start = i;
      break;
    }
  }
  return programPath.mid(start);
}

QString Title(const QString& programPath) {
  QString name = ProgramFileName(programPath);
  // The first full stop, not the last: "calc.old.exe" is "calc".
  if (const qsizetype stop = name.indexOf(u'.'); stop >= 0) name.truncate(stop);
  // A first character outside the basic plane is two code units; keep both.
  const qsizetype first = !name.isEmpty() && name.front().isHighSurrogate() ? 2 : 1;
  if (name.size() > first) name = name.left(first) + name.mid(first).toLower();
  return name;
}

}  // namespace korvelix::ui::shell
