// Page 1: the inductance that tunes a capacitance to a frequency, or the
// capacitance that tunes the stored inductance to a new frequency.
//   LC = (159 / f)^2  [uH*pF, MHz];  L = LC / C;  C = LC / StoredInductance
#pragma once

#include "core/session.h"

namespace korvelix::core {

void Button1Click(Session& s);  // calculate
void Button3Click(Session& s);  // "Да": hand the inductance to the coil pages
void Button4Click(Session& s);  // "Нет": clear the results, ask for a new capacitance
void Edit2Change(Session& s);

}  // namespace korvelix::core
