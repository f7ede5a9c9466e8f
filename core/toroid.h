// Pages 4 and 5: a coil on a ring core of rectangular section (L in uH, mm).
//   w = (D - d)*0.05,  S = h*w*0.1,  P = (d*0.1 + w)*pi       (cm, cm^2, cm)
//   turns:       N = sqrt( L*P / (mu*S*0.043) )
//   inductance:  L = 0.043 * N^2*mu * S / P
#pragma once

#include "core/session.h"

namespace korvelix::core {

void Button8Click(Session& s);  // turns for a required inductance
void Button9Click(Session& s);  // inductance of a given coil

}  // namespace korvelix::core
