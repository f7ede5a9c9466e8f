// Pages 2 and 3: turns of a coil on a cylindrical former (L in uH, lengths in mm).
//   single-layer:  N = sqrt( L*(9*D + 20*l) / (0.02*D^2) )
//   multi-layer:   Dm = (D + 0.5*t)*0.1,  x = b*t/Dm,
//                  N = sqrt( 0.76 * L * 5*((2*b + D) + 1.3*x) / Dm^2 )
#pragma once

#include "core/session.h"

namespace korvelix::core {

void Button6Click(Session& s);  // single-layer coil
void Edit4Change(Session& s);
void Edit5Change(Session& s);
void Button7Click(Session& s);  // multi-layer coil between cheeks

}  // namespace korvelix::core
