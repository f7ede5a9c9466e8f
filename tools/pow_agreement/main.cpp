// korvelix-pow-agreement: pow(x, 2) on its logarithm path, with the software
// type's correctly rounded log2 and 2^y, held against this machine's x87
// (long double log2l and exp2l), and hashed so that builds for other
// machines can be held against each other.
//
//   korvelix-pow-agreement --sweep 16777216      every double within that many
//                                                units of the overflow and the
//                                                underflow threshold, both signs
//   korvelix-pow-agreement --sample 100000000 --seed 1
//                                                random doubles over the rest of
//                                                the two ranges
//   korvelix-pow-agreement --hash 1000000 --seed 1
//                                                block hashes of log2, 2^y and
//                                                pow for a random sample; the
//                                                same lines on every build
//
// --part K/M does the K-th of M equal shares of a sweep or sample, so that
// several processes can share a long run.  The comparisons with the x87 exist
// only where long double is the x87 format; --hash runs everywhere.  Every
// difference is listed (up to --list N of each kind) with its cause: which of
// log2 and 2^y differs, and whether pow's decision or only its result moved.
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/bit_cast.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/soft_extended.h"

namespace {

using namespace korvelix::core;

constexpr std::uint64_t kSignBit = 0x8000'0000'0000'0000ULL;
constexpr std::uint64_t kTwoTo256 = 0x4FF0'0000'0000'0000ULL;       // 2^256
constexpr std::uint64_t kTwoToMinus256 = 0x2FF0'0000'0000'0000ULL;  // 2^-256
constexpr std::uint64_t kMinNormal = 0x0010'0000'0000'0000ULL;      // 2^-1022
constexpr std::uint64_t kMaxFinite = 0x7FEF'FFFF'FFFF'FFFFULL;

// The constants of fpu::Pow2, as the x87 build holds them.
const SoftExtended kLn2 = SoftExtended::FromParts(0xB17217F7D1CF79ACULL, -64);
const SoftExtended kLog2e = SoftExtended::FromParts(0xB8AA3B295C17F0BCULL, -63);
const SoftExtended kLimit = SoftExtended(709.78125);

std::uint64_t Mix(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + n + 0x632BE59BD9B4E019ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

enum class Decision { kOverflow, kZero, kExp };

struct Path {
  SoftExtended log2;
  SoftExtended y;  // t log2 e, when the exponential is taken
  Decision decision;
};

// Pow2's steps up to the exponential, with a given log2.
Path Steps(SoftExtended log2) {
  const SoftExtended t = 2 * (kLn2 * log2);
  if (t >= kLimit) return {log2, {}, Decision::kOverflow};
  if (t <= -kLimit) return {log2, {}, Decision::kZero};
  return {log2, t * kLog2e, Decision::kExp};
}

// A random double of the logarithm path, both signs, outside the sweeps'
// windows (empty when `window` is 0).
struct Ranges {
  std::uint64_t overflow;   // the smallest double whose pow overflows
  std::uint64_t underflow;  // the largest double below 2^-256 whose pow is 0
  std::uint64_t window;
  bool InWindow(std::uint64_t magnitude) const {
    const auto near = [&](std::uint64_t c) { return magnitude + window >= c && magnitude <= c + window; };
    return window != 0 && (near(overflow) || near(underflow));
  }
  std::uint64_t Sample(std::uint64_t seed, std::uint64_t n) const {
    for (std::uint64_t attempt = 0;; ++attempt) {
      const std::uint64_t r = Mix(seed, n * 64 + attempt);
      const std::uint64_t large = kMaxFinite - kTwoTo256 + 1;
      const std::uint64_t small = kTwoToMinus256 - kMinNormal;
      const std::uint64_t pick = (r >> 1) % (large + small);
      const std::uint64_t magnitude = pick < large ? kTwoTo256 + pick : kMinNormal + (pick - large);
      if (!InWindow(magnitude)) return magnitude | ((r & 1) != 0 ? kSignBit : 0);
    }
  }
};

Decision Decide(std::uint64_t magnitude) {
  return Steps(SoftExtended(BitCast<double>(magnitude)).Log2()).decision;
}

// The thresholds by bisection over the bit patterns: pow's decision only
// moves one way as |x| grows.
Ranges FindThresholds() {
  std::uint64_t lo = kTwoTo256, hi = kMaxFinite;  // lo does not overflow, hi does
  while (hi - lo > 1) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    (Decide(mid) == Decision::kOverflow ? hi : lo) = mid;
  }
  const std::uint64_t overflow = hi;
  lo = kMinNormal;
  hi = kTwoToMinus256 - 1;  // lo gives 0, hi does not
  while (hi - lo > 1) {
    const std::uint64_t mid = lo + (hi - lo) / 2;
    (Decide(mid) == Decision::kZero ? lo : hi) = mid;
  }
  return {overflow, lo, 0};
}

std::uint64_t Fnv(std::uint64_t h, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h ^= (v >> (8 * i)) & 0xFF;
    h *= 0x100000001B3ULL;
  }
  return h;
}

std::uint64_t Fields(SoftExtended v) { return std::uint64_t{v.SignExponent()} << 48 ^ v.Significand(); }

int Hash(std::uint64_t count, std::uint64_t seed, const Ranges& ranges) {
  constexpr std::uint64_t kBlock = 1 << 16;
  std::uint64_t total = 0xCBF29CE484222325ULL;
  for (std::uint64_t first = 0; first < count; first += kBlock) {
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (std::uint64_t n = first; n < count && n < first + kBlock; ++n) {
      const std::uint64_t bits = ranges.Sample(seed, n);
      const double x = BitCast<double>(bits);
      const Path path = Steps(SoftExtended(std::fabs(x)).Log2());
      h = Fnv(h, bits);
      h = Fnv(h, Fields(path.log2));
      if (path.decision == Decision::kExp) h = Fnv(h, Fields(path.y.Exp2()));
      h = Fnv(h, Fields(ext::ToSoft(fpu::Pow2(x))));
      fpu::Reset();
    }
    std::printf("block %" PRIu64 " %016" PRIx64 "\n", first / kBlock, h);
    total = Fnv(total, h);
  }
  std::printf("total %016" PRIx64 "\n", total);
  return 0;
}

#if KORVELIX_LONG_DOUBLE_IS_X87

bool SameBits(SoftExtended a, SoftExtended b) {
  return a.SignExponent() == b.SignExponent() && a.Significand() == b.Significand();
}

const char* Name(Decision d) {
  switch (d) {
    case Decision::kOverflow:
      return "overflow";
    case Decision::kZero:
      return "zero";
    case Decision::kExp:
      return "exp";
  }
  return "?";
}

// How many units of the last place the x87's value lies above ours: +1, -1,
// or further (both finite and of one sign, else "further").
enum Units { kOneAbove, kOneBelow, kFurther };

Units UnitsApart(SoftExtended ours, SoftExtended x87) {
  __extension__ using I128 = __int128;
  const auto key = [](SoftExtended v) {
    return static_cast<I128>(v.SignExponent() & 0x7FFF) << 63 | static_cast<I128>(v.Significand() & ~(1ULL << 63));
  };
  if (!ours.IsFinite() || !x87.IsFinite() || ours.SignBit() != x87.SignBit()) return kFurther;
  const I128 apart = (key(x87) - key(ours)) * (ours.SignBit() ? -1 : 1);
  return apart == 1 ? kOneAbove : apart == -1 ? kOneBelow : kFurther;
}

struct Tally {
  std::uint64_t patterns = 0, log2Differs = 0, exp2Compared = 0, exp2Differs = 0, decisionDiffers = 0,
                resultDiffers = 0;
  std::uint64_t log2Units[3] = {}, exp2Units[3] = {};
  unsigned listed = 0;
};

// One pattern: ours against the x87 library's log2l and exp2l.
void Compare(std::uint64_t bits, Tally& tally, unsigned list) {
  const double x = BitCast<double>(bits);
  const long double ax = std::fabs(static_cast<long double>(x));
  ++tally.patterns;
  const Path ours = Steps(SoftExtended(ax).Log2());
  const Path x87 = Steps(SoftExtended(log2l(ax)));
  const bool log2Differs = !SameBits(ours.log2, x87.log2);
  bool exp2Differs = false;
  // pow as fpu::Pow2 gives it (the hashes hold the two together).
  SoftExtended ourResult = ours.decision == Decision::kOverflow ? SoftExtended::Infinity() : SoftExtended(0);
  if (ours.decision == Decision::kExp) {
    ++tally.exp2Compared;
    ourResult = ours.y.Exp2();
    exp2Differs = !SameBits(ourResult, SoftExtended(exp2l(ours.y.ToLongDouble())));
  }
  // pow through the x87 library from end to end.
  const SoftExtended x87Result = x87.decision == Decision::kOverflow ? SoftExtended::Infinity()
                                 : x87.decision == Decision::kZero  ? SoftExtended(0)
                                                                    : SoftExtended(exp2l(x87.y.ToLongDouble()));
  const bool decisionDiffers = ours.decision != x87.decision;
  const bool resultDiffers = !SameBits(ourResult, x87Result);
  tally.log2Differs += log2Differs;
  tally.exp2Differs += exp2Differs;
  if (log2Differs) ++tally.log2Units[UnitsApart(ours.log2, x87.log2)];
  if (exp2Differs) ++tally.exp2Units[UnitsApart(ourResult, SoftExtended(exp2l(ours.y.ToLongDouble())))];
  tally.decisionDiffers += decisionDiffers;
  tally.resultDiffers += resultDiffers;
  if ((log2Differs || exp2Differs || resultDiffers) && tally.listed < list) {
    ++tally.listed;
    std::printf("differs %016" PRIx64 " %.17g: log2 %s%s, 2^y %s, decision %s/%s, result %04x'%016" PRIx64
                " x87 %04x'%016" PRIx64 "\n",
                bits, x, log2Differs ? "differs" : "agrees",
                log2Differs ? (" (ours " + std::to_string(ours.log2.Significand() & 0xFF) + " x87 " +
                               std::to_string(x87.log2.Significand() & 0xFF) + " in the last byte)")
                                  .c_str()
                            : "",
                ours.decision != Decision::kExp ? "not taken" : exp2Differs ? "differs" : "agrees",
                Name(ours.decision), Name(x87.decision), ourResult.SignExponent(), ourResult.Significand(),
                x87Result.SignExponent(), x87Result.Significand());
  }
}

void Report(const char* what, const Tally& t) {
  std::printf("%s: %" PRIu64 " patterns; log2 differs %" PRIu64 "; 2^y compared %" PRIu64 ", differs %" PRIu64
              "; pow's decision differs %" PRIu64 ", result differs %" PRIu64 "\n",
              what, t.patterns, t.log2Differs, t.exp2Compared, t.exp2Differs, t.decisionDiffers, t.resultDiffers);
  std::printf("%s: the x87's log2 one unit above ours %" PRIu64 ", one below %" PRIu64 ", further %" PRIu64
              "; its 2^y one above %" PRIu64 ", one below %" PRIu64 ", further %" PRIu64 "\n",
              what, t.log2Units[kOneAbove], t.log2Units[kOneBelow], t.log2Units[kFurther], t.exp2Units[kOneAbove],
              t.exp2Units[kOneBelow], t.exp2Units[kFurther]);
}

int Sweep(std::uint64_t reach, const Ranges& ranges, std::uint64_t part, std::uint64_t parts, unsigned list) {
  for (const auto& [name, centre] : {std::pair{"overflow threshold", ranges.overflow},
                                     std::pair{"underflow threshold", ranges.underflow}}) {
    Tally tally;
    const std::uint64_t span = 2 * reach + 1;
    const std::uint64_t begin = span * part / parts, end = span * (part + 1) / parts;
    for (std::uint64_t i = begin; i < end; ++i) {
      const std::uint64_t magnitude = centre - reach + i;
      Compare(magnitude, tally, list);
      Compare(magnitude | kSignBit, tally, list);
    }
    Report(name, tally);
  }
  return 0;
}

int Sample(std::uint64_t count, std::uint64_t seed, const Ranges& ranges, std::uint64_t part, std::uint64_t parts,
           unsigned list) {
  Tally tally;
  for (std::uint64_t n = count * part / parts; n < count * (part + 1) / parts; ++n) {
    Compare(ranges.Sample(seed, n), tally, list);
  }
  Report("sample", tally);
  return 0;
}

#endif

int Usage() {
  std::fprintf(stderr,
               "usage: korvelix-pow-agreement --sweep N | --sample N | --hash N  [--seed S] [--part K/M] "
               "[--list N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string mode;
  std::uint64_t count = 0, seed = 1, part = 0, parts = 1;
  [[maybe_unused]] unsigned list = 20;  // of each kind of difference
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string arg = argv[i];
    const char* value = argv[i + 1];
    if (arg == "--sweep" || arg == "--sample" || arg == "--hash") {
      mode = arg;
      count = std::strtoull(value, nullptr, 0);
    } else if (arg == "--seed") {
      seed = std::strtoull(value, nullptr, 0);
    } else if (arg == "--list") {
      list = static_cast<unsigned>(std::strtoul(value, nullptr, 0));
    } else if (arg == "--part" && std::sscanf(value, "%" SCNu64 "/%" SCNu64, &part, &parts) == 2 && part < parts) {
    } else {
      return Usage();
    }
  }
  if (argc % 2 != 1 || mode.empty() || count == 0) return Usage();
  Ranges ranges = FindThresholds();
  std::printf("thresholds: overflow from %016" PRIx64 " (%.17g), zero up to %016" PRIx64 " (%.17g)\n",
              ranges.overflow, BitCast<double>(ranges.overflow), ranges.underflow, BitCast<double>(ranges.underflow));
  if (mode == "--hash") return Hash(count, seed, ranges);
#if KORVELIX_LONG_DOUBLE_IS_X87
  if (mode == "--sweep") return Sweep(count, ranges, part, parts, list);
  ranges.window = 1 << 24;
  return Sample(count, seed, ranges, part, parts, list);
#else
  std::fprintf(stderr, "korvelix-pow-agreement: %s needs the x87's long double\n", mode.c_str());
  return 2;
#endif
}
