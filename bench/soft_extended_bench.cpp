// The software extended type against the x87: each operation on its own, and
// each calculator click with the Extended this build's core was made with
// (the benchmark context says which).  Built twice where long double is the
// x87 format: korvelix_soft_extended_bench with the build's core and
// korvelix_soft_extended_bench_soft with the core rebuilt around SoftExtended,
// so one build times a click both ways.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <random>
#include <string>
#include <utility>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/dispatch.h"
#include "core/session.h"
#include "core/soft_extended.h"

namespace {

using namespace korvelix::core;

constexpr std::size_t kOperands = 1024;  // a power of two, cycled through

// Magnitudes a calculator meets (1e-3 .. 1e6), either sign, the same for both
// types.
template <typename T>
struct Operands {
  std::array<T, kOperands> a;
  std::array<T, kOperands> b;
  std::array<double, kOperands> doubles;

  Operands() {
    std::mt19937_64 random(20261215);
    std::uniform_real_distribution<double> exponent(-3.0, 6.0);
    const auto next = [&] {
      const double v = std::pow(10.0, exponent(random));
      return (random() & 1) != 0 ? -v : v;
    };
    for (std::size_t i = 0; i < kOperands; ++i) {
      doubles[i] = next();
      a[i] = T(doubles[i]) / T(next());  // full 64-bit significands, not widened doubles
      b[i] = T(next()) / T(3);
    }
  }
};

template <typename T>
const Operands<T>& Values() {
  static const Operands<T> values;
  return values;
}

template <typename T, typename Op>
void Binary(benchmark::State& state, Op op) {
  const Operands<T>& v = Values<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    T r = op(v.a[i], v.b[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kOperands - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

template <typename T, typename Op>
void Unary(benchmark::State& state, Op op) {
  const Operands<T>& v = Values<T>();
  std::size_t i = 0;
  for (auto _ : state) {
    auto r = op(v.a[i], v.doubles[i]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & (kOperands - 1);
  }
  state.SetItemsProcessed(state.iterations());
}

float ToSingle(SoftExtended v) { return v.ToSingle(); }
double ToDouble(SoftExtended v) { return v.ToDouble(); }
SoftExtended Sqrt(SoftExtended v) { return v.Sqrt(); }
SoftExtended FromDouble(SoftExtended, double d) { return SoftExtended::FromDouble(d); }
#if KORVELIX_LONG_DOUBLE_IS_X87
float ToSingle(long double v) { return static_cast<float>(v); }
double ToDouble(long double v) { return static_cast<double>(v); }
long double Sqrt(long double v) { return std::sqrt(v); }
long double FromDouble(long double, double d) { return d; }
#endif

template <typename T>
void BM_Add(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a + b; });
}
template <typename T>
void BM_Sub(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a - b; });
}
template <typename T>
void BM_Mul(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a * b; });
}
template <typename T>
void BM_Div(benchmark::State& state) {
  Binary<T>(state, [](T a, T b) { return a / b; });
}
template <typename T>
void BM_Sqrt(benchmark::State& state) {
  Unary<T>(state, [](T a, double) { return Sqrt(a < 0 ? -a : a); });
}
template <typename T>
void BM_ToSingle(benchmark::State& state) {
  Unary<T>(state, [](T a, double) { return ToSingle(a); });
}
template <typename T>
void BM_ToDouble(benchmark::State& state) {
  Unary<T>(state, [](T a, double) { return ToDouble(a); });
}
template <typename T>
void BM_FromDouble(benchmark::State& state) {
  Unary<T>(state, [](T a, double d) { return FromDouble(a, d); });
}

#if KORVELIX_LONG_DOUBLE_IS_X87
#define KORVELIX_OPERATION_BENCH(name)            \
  BENCHMARK_TEMPLATE(name, long double);          \
  BENCHMARK_TEMPLATE(name, SoftExtended)
#else
#define KORVELIX_OPERATION_BENCH(name) BENCHMARK_TEMPLATE(name, SoftExtended)
#endif

KORVELIX_OPERATION_BENCH(BM_Add);
KORVELIX_OPERATION_BENCH(BM_Sub);
KORVELIX_OPERATION_BENCH(BM_Mul);
KORVELIX_OPERATION_BENCH(BM_Div);
KORVELIX_OPERATION_BENCH(BM_Sqrt);
KORVELIX_OPERATION_BENCH(BM_ToSingle);
KORVELIX_OPERATION_BENCH(BM_ToDouble);
KORVELIX_OPERATION_BENCH(BM_FromDouble);

// --- Clicks, with the build's Extended -----------------------------------------

using Inputs = std::initializer_list<std::pair<Field, const char*>>;

// The texts of the golden coil script.  One click outside the timing shows
// that the page computes a result rather than a message or an error.
void Clicks(benchmark::State& state, Button button, Field result, Inputs inputs, bool emptyEdit24 = false) {
  Session s;
  s.StoredInductance = 5.01507616043091f;
  for (const auto& [field, text] : inputs) s.Fields.SetText(field, text);
  const Action click = Action::Click(button);
  const Outcome first = Dispatch(s, click);
  if (const Box* error = first.Error()) {
    state.SkipWithError(error->text.c_str());
    return;
  }
  if (!first.Boxes().empty() || s.Fields.IsEmpty(result)) {
    state.SkipWithError("the handler wrote no result");
    return;
  }
  for (auto _ : state) {
    // The inductance branch fills Edit24, which would turn the next click
    // into the capacitance branch.
    if (emptyEdit24) s.Fields.SetText(Field::Edit24, "");
    Dispatch(s, click);
    benchmark::DoNotOptimize(s.Fields.Text(result).data());
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_Click_Button1_Inductance(benchmark::State& state) {
  Clicks(state, Button::Button1, Field::Label6, {{Field::Edit1, "14.2"}, {Field::Edit2, "50"}}, true);
}
void BM_Click_Button1_Capacitance(benchmark::State& state) {
  Clicks(state, Button::Button1, Field::Label6, {{Field::Edit1, "7.1"}, {Field::Edit24, "5.01507616043091"}});
}
void BM_Click_Button6(benchmark::State& state) {
  Clicks(state, Button::Button6, Field::Label16,
         {{Field::Edit3, "5.01507616043091"}, {Field::Edit4, "20"}, {Field::Edit5, "30"}});
}
void BM_Click_Button7(benchmark::State& state) {
  Clicks(state, Button::Button7, Field::Label23,
         {{Field::Edit6, "5.01507616043091"}, {Field::Edit7, "10"}, {Field::Edit8, "8"}, {Field::Edit9, "5"}});
}
void BM_Click_Button8(benchmark::State& state) {
  Clicks(state, Button::Button8, Field::Label33,
         {{Field::Edit10, "5.01507616043091"}, {Field::Edit11, "20"}, {Field::Edit12, "12"}, {Field::Edit13, "6"},
          {Field::Edit14, "50"}});
}
void BM_Click_Button9(benchmark::State& state) {
  Clicks(state, Button::Button9, Field::Label41,
         {{Field::Edit15, "10"}, {Field::Edit16, "20"}, {Field::Edit17, "12"}, {Field::Edit18, "6"},
          {Field::Edit19, "50"}});
}
void BM_Click_Button10(benchmark::State& state) {
  Clicks(state, Button::Button10, Field::Label48,
         {{Field::Edit20, "10"}, {Field::Edit21, "365"}, {Field::Edit22, "20"}, {Field::Edit23, "300"}});
}

BENCHMARK(BM_Click_Button1_Inductance);
BENCHMARK(BM_Click_Button1_Capacitance);
BENCHMARK(BM_Click_Button6);
BENCHMARK(BM_Click_Button7);
BENCHMARK(BM_Click_Button8);
BENCHMARK(BM_Click_Button9);
BENCHMARK(BM_Click_Button10);

// Tells in the output which type the clicks ran with.
[[maybe_unused]] const bool kContext = [] {
  benchmark::AddCustomContext("Extended", KORVELIX_EXTENDED_IS_SOFT ? "SoftExtended" : "long double (x87)");
  return true;
}();

}  // namespace
