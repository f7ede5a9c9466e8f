/*
 * Computes LC from the frequency in Edit1, then divides it by a capacitance to get an inductance,
 * or by the stored inductance to get a capacitance. Whether Edit24 is empty selects the branch,
 * and both branches fill it, so the first calculation leads later ones to the capacitance branch.
 * StoredInductance carries the result between clicks.
 */
#include "core/resonance.h"

#include "core/steps.h"

namespace korvelix::core {

using fpu::Div;
using fpu::Load;
using fpu::PassDouble;
using fpu::Pow2;
using fpu::Store;
using steps::Convert;
using steps::ResultText;
using steps::Say;

namespace {

// LC = (159 / f)^2, from Edit1.
float ResonanceProduct(const Session& s) {
  // For f = 15.9 the quotient is about 10 and LC about 100.
  const Extended f = Convert(s, Field::Edit1);
  const Extended q = Div(159.0, f);
  return Store(Pow2(PassDouble(q)));
}

void InductanceBranch(Session& s) {
  // Both fields are converted before the first write, so an exception from either leaves the
  // labels and StoredInductance as they were.
  const float lc = ResonanceProduct(s);
  const Extended c = Convert(s, Field::Edit2);
  const float l = Store(Div(Load(lc), c));
  s.Fields.SetText(Field::Label5, Say(s, TextId::Label5Heading));
  s.Fields.SetText(Field::Label6, ResultText(Say(s, TextId::Label6InductancePrefix), l, 5, 2,
                                             Say(s, TextId::Label6InductanceUnit)));
  s.Fields.SetText(Field::Label7, Say(s, TextId::Label7Question));
  s.Fields.SetText(Field::Label9, ResultText(Say(s, TextId::Label9Prefix), lc, 5, 2, ""));
  s.StoredInductance = l;
  s.Fields.SetText(Field::Edit24, FloatToStr(Load(l)));
}

void CapacitanceBranch(Session& s) {
  s.Fields.SetText(Field::Label50, Say(s, TextId::Label50Caption));
  const float lc = ResonanceProduct(s);
  // With LC = 100 and a stored inductance of 2, c is 50 and l2 comes back as 2. Only Edit24
  // receives l2; StoredInductance stays unchanged.
  const float c = Store(Div(Load(lc), Load(s.StoredInductance)));
  const float l2 = Store(Div(Load(lc), Load(c)));
  s.Fields.SetText(Field::Edit24, FloatToStr(Load(l2)));
  s.Fields.SetText(Field::Label5, Say(s, TextId::Label5Heading));
  s.Fields.SetText(Field::Label6, ResultText(Say(s, TextId::Label6CapacitancePrefix), c, 5, 2,
                                             Say(s, TextId::Label6CapacitanceUnit)));
  s.Fields.SetText(Field::Label9, ResultText(Say(s, TextId::Label9Prefix), lc, 5, 2, ""));
}

}  // namespace

void Button1Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit1}, TextId::Button1MessageMissingFrequency)) return;
  // Only whether Edit24 is empty counts; its text is never converted.
  if (s.Fields.IsEmpty(Field::Edit24)) {
    InductanceBranch(s);
  } else {
    CapacitanceBranch(s);
  }
}

void Button3Click(Session& s) {
  s.Fields.SetText(Field::Label8, Say(s, TextId::Label8Done));
  // Before any inductance is computed, these fields receive "0".
  for (const Field f : {Field::Edit3, Field::Edit6, Field::Edit10}) {
    s.Fields.SetText(f, FloatToStr(Load(s.StoredInductance)));
  }
}

// Edit24 and StoredInductance are kept, so the next Button1Click solves for capacitance.
void Button4Click(Session& s) {
  for (const Field f : {Field::Label4, Field::Label5, Field::Label6, Field::Label7, Field::Label8}) {
    s.Fields.SetText(f, "");
  }
  s.Fields.SetText(Field::Label7, Say(s, TextId::Label7NewCapacitance));
  s.Fields.SetText(Field::Label9, "");
}

void Edit2Change(Session& s) { s.Fields.SetText(Field::Label4, Say(s, TextId::Label4PressCalculate)); }

}  // namespace korvelix::core
