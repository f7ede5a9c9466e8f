// Field texts are Windows-1251 bytes; Qt wants Unicode.  Every crossing of
// that edge goes through these two.
//   FromFieldText("\xC4\xE0") -> "Да"      ToFieldText("Ω") -> "?"
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/texts.h"

namespace korvelix::ui {

inline QString FromFieldText(std::string_view cp1251Text) {
  return QString::fromStdString(core::ToUtf8(cp1251Text));
}

inline std::string ToFieldText(const QString& text) { return core::FromUtf8(text.toStdString()); }

// A text of the catalogue, in the given language.
inline QString FromCatalogue(core::Language language, core::TextId id) {
  return FromFieldText(core::Text(language, id));
}

// UTF-8 from the source or the system (a picture's stem, say).
inline QString FromUtf8Text(std::string_view utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

}  // namespace korvelix::ui
