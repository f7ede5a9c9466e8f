// Field texts are Windows-1251 bytes; Qt wants Unicode.  Every crossing of
// that edge goes through these two.
//   FromFieldText("\xC4\xE0") -> "Да"      ToFieldText("Ω") -> "?"
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/cp1251.h"

namespace korvelix::ui {

inline QString FromFieldText(std::string_view cp1251Text) {
  return QString::fromStdString(core::ToUtf8(cp1251Text));
}

inline std::string ToFieldText(const QString& text) { return core::FromUtf8(text.toStdString()); }

}  // namespace korvelix::ui
