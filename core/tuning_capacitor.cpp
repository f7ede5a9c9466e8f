/*
 * Computes the two ends of a tuning range and writes each to its own label. One handler runs the
 * same product-over-sum calculation twice, changing only the field that supplies C1. The numerator
 * and denominator are rounded to float separately before they are divided.
 */
#include "core/tuning_capacitor.h"

#include "core/steps.h"

namespace korvelix::core {

using fpu::Add;
using fpu::Div;
using fpu::Load;
using fpu::Mul;
using fpu::Store;
using steps::Convert;
using steps::ResultText;
using steps::Say;

namespace {

// C3 * (C1 + C2), every input converted where it is used.
float Product(const Session& s, Field c1Field) {
  // C1 and C2 are in parallel, so they add before C3 multiplies them: 10, 20 and 30 give 30 * 30 =
  // 900.
  const Extended c1 = Convert(s, c1Field);
  const Extended c2 = Convert(s, Field::Edit22);
  const Extended parallel = Add(c1, c2);
  const Extended c3 = Convert(s, Field::Edit23);
  return Store(Mul(c3, parallel));
}

// (C3 + C1) + C2.
float Sum(const Session& s, Field c1Field) {
  const Extended c3 = Convert(s, Field::Edit23);
  const Extended c1 = Convert(s, c1Field);
  const Extended partial = Add(c3, c1);
  const Extended c2 = Convert(s, Field::Edit22);
  return Store(Add(partial, c2));
}

}  // namespace

void Button10Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit20, Field::Edit21, Field::Edit22, Field::Edit23})) return;
  // Edit20 holds the C1 minimum and Edit21 the maximum; C2 and C3 are shared by both passes.
  const float pMin = Product(s, Field::Edit20);
  const float sMin = Sum(s, Field::Edit20);
  const float pMax = Product(s, Field::Edit21);
  const float sMax = Sum(s, Field::Edit21);
  // With C1 = 10, C2 = 20 and C3 = 30 this is 900 / 60 = 15.
  const float c0Min = Store(Div(Load(pMin), Load(sMin)));
  const float c0Max = Store(Div(Load(pMax), Load(sMax)));
  s.Fields.SetText(Field::Label47, Say(s, TextId::Label47Heading));
  s.Fields.SetText(Field::Label48, ResultText(Say(s, TextId::Label48Prefix), c0Min, 4, 1, Say(s, TextId::Label48Unit)));
  s.Fields.SetText(Field::Label49, ResultText(Say(s, TextId::Label49Prefix), c0Max, 4, 1, Say(s, TextId::Label49Unit)));
}

}  // namespace korvelix::core
