// Inside the core: which handler a click or a text change runs.  Front ends
// never call one; they hand the action to Dispatch.
#pragma once

#ifndef KORVELIX_CORE_INTERNALS
#error "core/detail/ belongs to the core: a front end runs actions through core/dispatch.h"
#endif

#include "core/session.h"

namespace korvelix::core {

// The calculator buttons' handlers; Button2, Button5 and Button11 belong to the
// window (closing it, the About box) and have none here.
using Handler = void (*)(Session&);
Handler ClickHandler(Button button);

// Edit2, Edit4 and Edit5 have change handlers; every other field none.
Handler ChangeHandler(Field field);

}  // namespace korvelix::core
