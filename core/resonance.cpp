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

namespace {

constexpr std::string_view kResultsHeading = "Результаты расчета"_w;
constexpr std::string_view kLcPrefix = "Вспомогательная величина LC ="_w;

// LC = (159 / f)^2, from Edit1.
float ResonanceProduct(const Session& s) {
  const Extended f = Convert(s, Field::Edit1);
  const Extended q = Div(159.0, f);
  return Store(Pow2(PassDouble(q)));
}

void InductanceBranch(Session& s) {
  const float lc = ResonanceProduct(s);
  const Extended c = Convert(s, Field::Edit2);
  const float l = Store(Div(Load(lc), c));
  s.Fields.SetText(Field::Label5, kResultsHeading);
  s.Fields.SetText(Field::Label6, ResultText("Величина индуктивности = "_w, l, 5, 2, "  мкГн"_w));
  s.Fields.SetText(Field::Label7, "Результаты расчета устраивают? (Да/Нет)"_w);
  s.Fields.SetText(Field::Label9, ResultText(kLcPrefix, lc, 5, 2, ""));
  s.StoredInductance = l;
  s.Fields.SetText(Field::Edit24, FloatToStr(Load(l)));
}

void CapacitanceBranch(Session& s) {
  s.Fields.SetText(Field::Label50, "Индуктивность катушки, мкГн"_w);
  const float lc = ResonanceProduct(s);
  const float c = Store(Div(Load(lc), Load(s.StoredInductance)));
  const float l2 = Store(Div(Load(lc), Load(c)));
  s.Fields.SetText(Field::Edit24, FloatToStr(Load(l2)));
  s.Fields.SetText(Field::Label5, kResultsHeading);
  s.Fields.SetText(Field::Label6, ResultText("Величина емкости конденсатора = "_w, c, 5, 2, "  пф"_w));
  s.Fields.SetText(Field::Label9, ResultText(kLcPrefix, lc, 5, 2, ""));
}

}  // namespace

void Button1Click(Session& s) {
  if (steps::MissingInput(s, {Field::Edit1}, "Введите недостающую величину - частоту"_w)) return;
  // Only whether Edit24 is empty counts; its text is never converted.
  if (s.Fields.IsEmpty(Field::Edit24)) {
    InductanceBranch(s);
  } else {
    CapacitanceBranch(s);
  }
}

void Button3Click(Session& s) {
  s.Fields.SetText(Field::Label8, "Расчет выполнен"_w);
  for (const Field f : {Field::Edit3, Field::Edit6, Field::Edit10}) {
    s.Fields.SetText(f, FloatToStr(Load(s.StoredInductance)));
  }
}

void Button4Click(Session& s) {
  for (const Field f : {Field::Label4, Field::Label5, Field::Label6, Field::Label7, Field::Label8}) {
    s.Fields.SetText(f, "");
  }
  s.Fields.SetText(Field::Label7, "Введите новую величину емкости "_w);
  s.Fields.SetText(Field::Label9, "");
}

void Edit2Change(Session& s) { s.Fields.SetText(Field::Label4, "Нажмите клавишу<Выполнить расчет>"_w); }

}  // namespace korvelix::core
