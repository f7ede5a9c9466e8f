// The number conversions against the standard library's on the same inputs.
//
// Reading: the field texts a user types and the program writes back, through
// StrToFloat, std::from_chars (double) and strtold.  Writing: random finite
// singles through FloatToStrF / FloatToStr, std::to_chars (float, general,
// the same precision) and snprintf("%.*Lg").  Each iteration converts one
// input, cycling through the set, so every time is the time of one conversion.
#include <benchmark/benchmark.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "core/decimal_separator.h"
#include "core/extended.h"
#include "core/number_text.h"

namespace {

using namespace korvelix::core;

const std::vector<std::string>& FieldTexts() {
  static const std::vector<std::string> texts = {
      "7.1", "100", "5.01507616043091", "0.02906", "1e-7", "  12.5  ", "365",
  };
  return texts;
}

const std::vector<float>& RandomSingles() {
  static const std::vector<float> values = [] {
    std::vector<float> out;
    std::mt19937 random(20240611);
    while (out.size() < 4096) {
      const float v = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
      if (std::isfinite(v)) out.push_back(v);
    }
    return out;
  }();
  return values;
}

// --- text -> number ----------------------------------------------------------

void BM_Read_Korvelix(benchmark::State& state) {
  SetDecimalSeparator('.');
  const auto& texts = FieldTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(StrToFloat(texts[i]));
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_Read_Korvelix);

// from_chars does not skip blanks; it is given the text from its first
// non-blank, and stops at the trailing ones.
void BM_Read_FromChars(benchmark::State& state) {
  const auto& texts = FieldTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    const std::string& t = texts[i];
    const char* first = t.data();
    const char* const last = t.data() + t.size();
    while (first != last && *first == ' ') ++first;
    double value = 0;
    const auto result = std::from_chars(first, last, value);
    if (result.ec != std::errc()) state.SkipWithError("from_chars rejected a field text");
    benchmark::DoNotOptimize(value);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_Read_FromChars);

void BM_Read_Strtold(benchmark::State& state) {
  const auto& texts = FieldTexts();
  std::size_t i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    benchmark::DoNotOptimize(std::strtold(texts[i].c_str(), &end));
    benchmark::DoNotOptimize(end);
    if (++i == texts.size()) i = 0;
  }
}
BENCHMARK(BM_Read_Strtold);

// The floor under any reader whose result must be the x87's: the field texts'
// digits already an integer M and their scale K already known, only the
// exactly rounded extended M / 10^K (one widening and, for five of the seven
// texts, one x87 division).  No parsing at all: what StrToFloat costs above
// this is its reading of the text.
void BM_Read_DivisionFloor(benchmark::State& state) {
  struct Scaled {
    std::uint64_t digits;
    int scale;  // K of M / 10^K
  };
  std::vector<Scaled> inputs;
  for (const std::string& text : FieldTexts()) {
    Scaled s{0, 0};
    bool fraction = false;
    for (std::size_t k = 0; k < text.size(); ++k) {
      const char c = text[k];
      if (c >= '0' && c <= '9') {
        s.digits = s.digits * 10 + static_cast<std::uint64_t>(c - '0');
        if (fraction) ++s.scale;
      } else if (c == '.') {
        fraction = true;
      } else if (c == 'e') {
        s.scale -= std::atoi(text.c_str() + k + 1);
        break;
      }
    }
    inputs.push_back(s);
  }
  long double powers[20];
  powers[0] = 1;
  for (int k = 1; k < 20; ++k) powers[k] = powers[k - 1] * 10;
  std::size_t i = 0;
  for (auto _ : state) {
    const Scaled& s = inputs[i];
    long double x = static_cast<long double>(s.digits);
    if (s.scale != 0) x = x / powers[s.scale];
    benchmark::DoNotOptimize(x);
    if (++i == inputs.size()) i = 0;
  }
}
BENCHMARK(BM_Read_DivisionFloor);

// --- number -> text ----------------------------------------------------------

// Argument: the precision; 15 is FloatToStr.
void BM_Write_Korvelix(benchmark::State& state) {
  SetDecimalSeparator('.');
  const int precision = static_cast<int>(state.range(0));
  const auto& values = RandomSingles();
  std::size_t i = 0;
  for (auto _ : state) {
    const Extended x = ext::FromSingle(values[i]);
    if (precision == 15) {
      benchmark::DoNotOptimize(FloatToStr(x));
    } else {
      benchmark::DoNotOptimize(FloatToStrF(x, ffGeneral, precision, 1));
    }
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_Write_Korvelix)->Arg(3)->Arg(4)->Arg(5)->Arg(15);

// Into a std::string too, as the calculators need one.
void BM_Write_ToChars(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  const auto& values = RandomSingles();
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, values[i], std::chars_format::general, precision);
    benchmark::DoNotOptimize(std::string(buffer, result.ptr));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_Write_ToChars)->Arg(3)->Arg(4)->Arg(5)->Arg(15);

void BM_Write_Snprintf(benchmark::State& state) {
  const int precision = static_cast<int>(state.range(0));
  const auto& values = RandomSingles();
  std::size_t i = 0;
  for (auto _ : state) {
    char buffer[64];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%.*Lg", precision, static_cast<long double>(values[i]));
    benchmark::DoNotOptimize(std::string(buffer, static_cast<std::size_t>(length)));
    if (++i == values.size()) i = 0;
  }
}
BENCHMARK(BM_Write_Snprintf)->Arg(3)->Arg(4)->Arg(5)->Arg(15);

}  // namespace
