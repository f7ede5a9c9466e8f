// Each calculator handler from the field texts of a typical request to its
// result texts: conversions, the formula and the writes, as one click.
#include <benchmark/benchmark.h>

#include <initializer_list>
#include <string>
#include <utility>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/fields.h"
#include "core/fpu.h"
#include "core/dispatch.h"
#include "core/session.h"

namespace {

using namespace korvelix::core;

using Inputs = std::initializer_list<std::pair<Field, const char*>>;

// The inputs of the golden coil script, with the inductance the first page
// gives for 7.1 MHz and 100 pF.
Session Typed(Inputs inputs) {
  Session s;
  s.StoredInductance = 5.01507616043091f;
  for (const auto& [field, text] : inputs) s.Fields.SetText(field, text);
  return s;
}

// Runs the handler once outside the timing, so a setup that only produces a
// message or an error is reported instead of timed.
bool Ready(benchmark::State& state, Session& s, Button button, Field result) {
  const Outcome outcome = Dispatch(s, Action::Click(button));
  if (const Box* error = outcome.Error()) {
    state.SkipWithError(error->text.c_str());
    return false;
  }
  if (!outcome.Boxes().empty() || s.Fields.IsEmpty(result)) {
    state.SkipWithError("the handler wrote no result");
    return false;
  }
  return true;
}

void RunClicks(benchmark::State& state, Session& s, Button button, Field result) {
  if (!Ready(state, s, button, result)) return;
  const Action click = Action::Click(button);
  for (auto _ : state) {
    Dispatch(s, click);
    benchmark::DoNotOptimize(s.Fields.Text(result).data());
  }
}

// The inductance branch runs while Edit24 is empty; the handler fills it, so
// it is emptied again before every click (the capacitance branch, with Edit24
// filled, is timed apart).
void BM_Button1Click_Inductance(benchmark::State& state) {
  Session s = Typed({{Field::Edit1, "7.1"}, {Field::Edit2, "100"}});
  if (!Ready(state, s, Button::Button1, Field::Label6)) return;
  const Action click = Action::Click(Button::Button1);
  for (auto _ : state) {
    s.Fields.SetText(Field::Edit24, "");
    Dispatch(s, click);
    benchmark::DoNotOptimize(s.Fields.Text(Field::Label6).data());
  }
}
BENCHMARK(BM_Button1Click_Inductance);

void BM_Button1Click_Capacitance(benchmark::State& state) {
  Session s = Typed({{Field::Edit1, "7.1"}, {Field::Edit24, "5.01507616043091"}});
  RunClicks(state, s, Button::Button1, Field::Label6);
}
BENCHMARK(BM_Button1Click_Capacitance);

void BM_Button3Click(benchmark::State& state) {
  Session s = Typed({});
  RunClicks(state, s, Button::Button3, Field::Edit3);
}
BENCHMARK(BM_Button3Click);

void BM_Button4Click(benchmark::State& state) {
  Session s = Typed({});
  RunClicks(state, s, Button::Button4, Field::Label7);
}
BENCHMARK(BM_Button4Click);

void BM_Button6Click(benchmark::State& state) {
  Session s = Typed({{Field::Edit3, "5.01507616043091"}, {Field::Edit4, "20"}, {Field::Edit5, "30"}});
  RunClicks(state, s, Button::Button6, Field::Label16);
}
BENCHMARK(BM_Button6Click);

void BM_Button7Click(benchmark::State& state) {
  Session s = Typed(
      {{Field::Edit6, "5.01507616043091"}, {Field::Edit7, "10"}, {Field::Edit8, "8"}, {Field::Edit9, "5"}});
  RunClicks(state, s, Button::Button7, Field::Label23);
}
BENCHMARK(BM_Button7Click);

void BM_Button8Click(benchmark::State& state) {
  Session s = Typed({{Field::Edit10, "5.01507616043091"},
                     {Field::Edit11, "20"},
                     {Field::Edit12, "12"},
                     {Field::Edit13, "6"},
                     {Field::Edit14, "50"}});
  RunClicks(state, s, Button::Button8, Field::Label33);
}
BENCHMARK(BM_Button8Click);

void BM_Button9Click(benchmark::State& state) {
  Session s = Typed({{Field::Edit15, "10"},
                     {Field::Edit16, "20"},
                     {Field::Edit17, "12"},
                     {Field::Edit18, "6"},
                     {Field::Edit19, "50"}});
  RunClicks(state, s, Button::Button9, Field::Label41);
}
BENCHMARK(BM_Button9Click);

void BM_Button10Click(benchmark::State& state) {
  Session s = Typed({{Field::Edit20, "10"}, {Field::Edit21, "365"}, {Field::Edit22, "20"}, {Field::Edit23, "300"}});
  RunClicks(state, s, Button::Button10, Field::Label48);
}
BENCHMARK(BM_Button10Click);

}  // namespace
