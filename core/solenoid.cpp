/*
 * Computes coil turn counts from a session's text fields and writes them back as labels. A
 * calculation stops at an empty required field, converts a field's text anew for each step that
 * needs it, and narrows intermediate results to float through Store. Later steps Load those
 * rounded values, so moving or dropping a store can change the final digits.
 */
#include "core/solenoid.h"

#include "core/steps.h"

namespace korvelix::core {

using fpu::Add;
using fpu::Div;
using fpu::Load;
using fpu::Mul;
using fpu::PassDouble;
using fpu::Pow2;
using fpu::Sqrt;
using fpu::Store;
using steps::Convert;
using steps::Say;

void Button6Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit3, Field::Edit4, Field::Edit5})) return;
  // Edit4 is converted first, so bad text in it fails before Edit5 or Edit3 is read.
  Extended d = Convert(s, Field::Edit4);
  const Extended s9 = Mul(d, 9.0);
  const Extended l = Convert(s, Field::Edit5);
  const Extended u = Add(Mul(l, 20.0), s9);
  const Extended inductance = Convert(s, Field::Edit3);
  // With L = 8, D = 20 and l = 11, u is 400, a is 3200, b is 8 and n is 20.
  const float a = Store(Mul(inductance, u));
  d = Convert(s, Field::Edit4);
  const float b = Store(Mul(Pow2(PassDouble(d)), 0.02));
  const float n = Store(Sqrt(PassDouble(Div(Load(a), Load(b)))));
  steps::WriteResult(s, Field::Label15, TextId::Label15Heading, Field::Label16, TextId::Label16TurnsPrefix, n, 3, 1,
                     TextId::Label16TurnsUnit);
}

void Edit4Change(Session& s) { s.Fields.SetText(Field::Label13, Say(s, TextId::Label13PressCalculate)); }

void Edit5Change(Session& s) { Edit4Change(s); }

void Button7Click(Session& s) {
  // Edit9 is not tested: an empty thickness fails in its conversion.
  if (steps::MissingInput(s, {Field::Edit6, Field::Edit7, Field::Edit8})) return;
  Extended d = Convert(s, Field::Edit7);
  Extended t = Convert(s, Field::Edit9);
  // With D = 18, t = 4, b = 5 and L = 100, dm is 2, x is 10, y is 205 and n about 62.4.
  const float dm = Store(Mul(Add(Mul(t, 0.5), d), 0.1));
  t = Convert(s, Field::Edit9);
  Extended b = Convert(s, Field::Edit8);
  const float x = Store(Div(Mul(b, t), Load(dm)));
  d = Convert(s, Field::Edit7);
  b = Convert(s, Field::Edit8);
  const Extended sides = Add(Mul(b, 2.0), d);
  const float y = Store(Mul(Add(sides, Mul(1.3, Load(x))), 5.0));
  const Extended inductance = Convert(s, Field::Edit6);
  const float z = Store(Mul(inductance, Load(y)));
  const float w = Store(Pow2(PassDouble(Load(dm))));
  const float n = Store(Sqrt(PassDouble(Div(Mul(0.76, Load(z)), Load(w)))));
  steps::WriteResult(s, Field::Label22, TextId::Label22Heading, Field::Label23, TextId::Label23TurnsPrefix, n, 3, 1,
                     TextId::Label23TurnsUnit);
}

}  // namespace korvelix::core
