/*
 * Solves the ring-core formula in both directions, from input fields to result labels. Each
 * handler stops when an input is missing, gets the ring's geometry from one shared helper and
 * combines it with mu. Intermediate results go through Store into floats, so later steps load
 * single-precision values.
 */
#include "core/toroid.h"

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
using fpu::Sub;
using steps::Convert;

namespace {

constexpr double kPi = 3.141592653589793;

struct Ring {
  float w;  // radial width
  float s;  // cross-section
  float p;  // mean path
};

// The ring's geometry from its outer and inner diameters and its thickness.
Ring RingGeometry(const Session& s, Field outer, Field inner, Field thickness) {
  const Extended bigD = Convert(s, outer);
  Extended d = Convert(s, inner);
  Ring ring{};
  // Half the difference of the diameters, taken from mm to cm: 40 and 20 give 1.
  ring.w = Store(Mul(Sub(bigD, d), 0.05));
  const Extended h = Convert(s, thickness);
  ring.s = Store(Mul(Mul(h, Load(ring.w)), 0.1));
  d = Convert(s, inner);
  // The mean diameter is the inner one plus one radial width: 20 mm with w = 1 gives (2 + 1) * pi,
  // about 9.42.
  ring.p = Store(Mul(Add(Mul(d, 0.1), Load(ring.w)), kPi));
  return ring;
}

}  // namespace

void Button8Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit10, Field::Edit11, Field::Edit12, Field::Edit13, Field::Edit14})) return;
  const Ring ring = RingGeometry(s, Field::Edit11, Field::Edit12, Field::Edit13);
  const Extended l = Convert(s, Field::Edit10);
  const float q = Store(Mul(l, Load(ring.p)));
  const Extended mu = Convert(s, Field::Edit14);
  const float r = Store(Mul(Mul(mu, Load(ring.s)), 0.043));
  // For l = 912.5, p = 9.42, s = 1 and mu = 2000, q is about 8600 and r is 86, so n is about 10.
  const float n = Store(Sqrt(PassDouble(Div(Load(q), Load(r)))));
  steps::WriteResult(s, Field::Label32, TextId::Label32Heading, Field::Label33, TextId::Label33TurnsPrefix, n, 4, 1,
                     TextId::Label33TurnsUnit);
}

void Button9Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit15, Field::Edit16, Field::Edit17, Field::Edit18, Field::Edit19})) return;
  const Ring ring = RingGeometry(s, Field::Edit16, Field::Edit17, Field::Edit18);
  const Extended mu = Convert(s, Field::Edit19);
  const Extended turns = Convert(s, Field::Edit15);
  // 10 turns with mu = 2000 give 200000.
  const float a = Store(Mul(Pow2(PassDouble(turns)), mu));
  const float l = Store(Div(Mul(Mul(0.043, Load(a)), Load(ring.s)), Load(ring.p)));
  steps::WriteResult(s, Field::Label40, TextId::Label40Heading, Field::Label41, TextId::Label41InductancePrefix, l,
                     4, 1, TextId::Label41InductanceUnit);
}

}  // namespace korvelix::core
