// Steps the calculators share, written once.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/fpu.h"
#include "core/number_text.h"
#include "core/session.h"
#include "core/texts.h"

namespace korvelix::core::steps {

// A text of the session's language.
inline std::string_view Say(const Session& s, TextId id) { return Text(s.TextLanguage, id); }

// Tests the fields for emptiness in the given order; at the first empty one
// shows the message and answers true (the handler stops).
inline bool MissingInput(Session& s, std::initializer_list<Field> required,
                         TextId message = TextId::MessageMissingValues) {
  for (const Field f : required) {
    if (s.Fields.IsEmpty(f)) {
      s.Fields.ShowMessage(std::string(Say(s, message)));
      return true;
    }
  }
  return false;
}

// A field's text converted anew, as every step that needs it does.
inline Extended Convert(const Session& s, Field f) { return StrToFloat(s.Fields.Text(f)); }

// prefix + the stored value in the general format + suffix.  The value is
// loaded first, which is where a fault of its store is reported.
inline std::string ResultText(std::string_view prefix, float value, int precision, int digits,
                              std::string_view suffix) {
  const Extended loaded = fpu::Load(value);
  std::string text(prefix);
  text += FloatToStrF(loaded, ffGeneral, precision, digits);
  text += suffix;
  return text;
}

// The page's fixed heading, then its result line.  Between the store of the
// result and its load only the heading is written, so an overflowing result
// leaves the heading written and the result line as it was.
inline void WriteResult(Session& s, Field heading, TextId headingText, Field line, TextId prefix, float value,
                        int precision, int digits, TextId suffix) {
  s.Fields.SetText(heading, Say(s, headingText));
  s.Fields.SetText(line, ResultText(Say(s, prefix), value, precision, digits, Say(s, suffix)));
}

}  // namespace korvelix::core::steps
