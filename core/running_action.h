// Inside the core: how the field set and the floating-point unit reach the
// front end of the action that is running on this thread.  Dispatch makes an
// action current; outside one, writes go unheard and messages unseen.
#pragma once

#include <string>

#include "core/fields.h"

namespace korvelix::core::detail {

// A write to `fields`: the front end hears of it if an action on exactly these
// fields is running.
void FieldWritten(const MainFormFields& fields, Field field);

// A calculator's message about `fields`: shown by the running action's front
// end, and recorded in its outcome.
void MessageShown(const MainFormFields& fields, const std::string& text);

}  // namespace korvelix::core::detail
