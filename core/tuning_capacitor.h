// Page 6: the range of a tuning capacitor C1 with C2 in parallel and C3 in
// series (pF):  C0 = C3*(C1 + C2) / ((C3 + C1) + C2)  at C1 min and C1 max.
#pragma once

#include "core/session.h"

namespace korvelix::core {

void Button10Click(Session& s);

}  // namespace korvelix::core
