// What the calculators work on: the main window's fields, the one number that
// lives outside them (the inductance last computed by the first page), and the
// decimal separator and the language the session's texts are read and
// written with.
//
// A plain value: a copy is a second, independent session.  What a front end
// connects to a session (where writes and boxes go) is handed to Dispatch,
// never stored here.
#pragma once

#include "core/decimal_separator.h"
#include "core/fields.h"

namespace korvelix::core {

struct Session {
  Session() : Session(kRussian) {}
  explicit Session(Language language) : Fields(language), TextLanguage(language) {}

  MainFormFields Fields;
  // Microhenries, 0.0 until the first page computes an inductance; nothing
  // resets it.
  float StoredInductance = 0.0f;
  char DecimalSeparator = kDefaultDecimalSeparator;
  // The language of every text the calculators write; the fields start in it.
  Language TextLanguage = kRussian;
};

}  // namespace korvelix::core
