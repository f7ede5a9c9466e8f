// What the calculators work on: the main window's fields and the one number
// that lives outside them, the inductance last computed by the first page.
#pragma once

#include "core/fields.h"

namespace korvelix::core {

struct Session {
  MainFormFields Fields;
  // Microhenries, 0.0 until the first page computes an inductance; nothing
  // resets it.
  float StoredInductance = 0.0f;
};

}  // namespace korvelix::core
