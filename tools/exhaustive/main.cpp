// korvelix-exhaustive: runs single bit patterns through both number
// conversions and reports every pattern that breaks one of these promises:
//
//   - a finite value written by FloatToStr reads back by StrToFloat to an
//     extended value that rounds to the same single (-0 may come back as +0);
//   - FloatToStrF at precisions 3, 4 and 5 never fails, and a finite value's
//     text is always accepted by StrToFloat;
//   - NaN and the infinities are written "NAN", "INF" and "-INF".
//
//   korvelix-exhaustive                       all 2^32 patterns
//   korvelix-exhaustive --start 0x3F800000 --count 1000000
//   korvelix-exhaustive --sample 4000000 --seed 1
//
// Exit status: 0 when nothing failed, 1 when something did, 2 for bad usage.
#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <cinttypes>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <initializer_list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/number_text.h"

namespace {

using namespace korvelix::core;

constexpr std::uint64_t kAllPatterns = std::uint64_t{1} << 32;
// Work is handed out in blocks this size, so a slow stretch of patterns
// (the subnormals, say) does not leave one thread working alone at the end.
constexpr std::uint64_t kBlock = std::uint64_t{1} << 18;
constexpr std::size_t kFailuresKept = 10;
constexpr int kShortPrecisions[] = {3, 4, 5};

struct Options {
  std::uint64_t start = 0;
  std::uint64_t count = kAllPatterns;
  std::uint64_t sample = 0;  // 0: a contiguous range, not a sample
  std::uint64_t seed = 0;
  unsigned threads = 0;  // 0: one per core
  char separator = '.';
  bool quiet = false;
};

// The n-th pattern of a sample: a counter-based generator, so a sample is the
// same whatever the number of threads and the order they work in.
std::uint32_t SamplePattern(std::uint64_t seed, std::uint64_t n) {
  std::uint64_t z = seed * 0x9E3779B97F4A7C15ULL + n + 0x632BE59BD9B4E019ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 16);
}

struct Failure {
  std::uint32_t bits;
  std::string what;
};

class Results {
 public:
  void Add(std::uint64_t checked, std::uint64_t finite, std::uint64_t failed, std::vector<Failure>& first) {
    std::lock_guard lock(mutex_);
    checked_ += checked;
    finite_ += finite;
    failed_ += failed;
    for (auto& f : first) {
      if (failures_.size() < kFailuresKept) failures_.push_back(std::move(f));
    }
  }
  std::uint64_t checked() const { return checked_; }
  std::uint64_t finite() const { return finite_; }
  std::uint64_t failed() const { return failed_; }
  const std::vector<Failure>& failures() const { return failures_; }

 private:
  std::mutex mutex_;
  std::uint64_t checked_ = 0;
  std::uint64_t finite_ = 0;
  std::uint64_t failed_ = 0;
  std::vector<Failure> failures_;
};

// The written texts, into a buffer of the caller's: a pattern is written at
// four precisions, and a std::string per text would cost an allocation each.
// The digits are found once and cut for each precision, which is what
// FloatToStr and FloatToStrF do for each text (WriteGeneral in
// core/number_text.h): finding them is the writer's floating-point work, none
// of it depends on the precision, and the core tests hold the two ways to the
// same texts at every precision.
class Writer {
 public:
  Writer(Extended x, char separator) : digits_(SignificantDigitsOf(x)), separator_(separator) {}
  std::string_view At(int precision) {
    return {text_, WriteGeneral(digits_, precision, separator_, text_)};
  }

 private:
  SignificantDigits digits_;
  char separator_;
  char text_[kGeneralTextRoom];
};

// The parts one after another ("a" + std::string would do, but GCC 12 warns
// falsely about inserting before a string's first character).
std::string Join(std::initializer_list<std::string_view> parts) {
  std::string text;
  for (const std::string_view part : parts) text.append(part);
  return text;
}

// The texts one pattern must give; empty when it gives them.
std::string Check(std::uint32_t bits, char separator) {
  const float v = std::bit_cast<float>(bits);
  const Extended x = ext::FromSingle(v);
  Writer write(x, separator);
  try {
    if (!std::isfinite(v)) {
      const std::string_view expected = std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
      if (const std::string_view text = write.At(15); text != expected) return Join({"FloatToStr gave \"", text, "\""});
      for (const int p : kShortPrecisions) {
        if (const std::string_view text = write.At(p); text != expected) {
          return Join({"precision ", std::to_string(p), " gave \"", text, "\""});
        }
      }
      return {};
    }
    const std::string_view text = write.At(15);
    Extended back;
    try {
      back = StrToFloat(text);
    } catch (const EConvertError&) {
      return Join({"FloatToStr text \"", text, "\" is rejected"});
    }
    const auto backBits = std::bit_cast<std::uint32_t>(ext::ToSingle(back));
    // The writer drops the sign of zero, so -0 comes back as +0.
    if (backBits != bits && !(v == 0 && backBits == 0)) {
      char got[16];
      std::snprintf(got, sizeof got, "%08" PRIX32, backBits);
      return Join({"\"", text, "\" reads back as ", got});
    }
    for (const int p : kShortPrecisions) {
      const std::string_view shortText = write.At(p);
      try {
        StrToFloat(shortText);
      } catch (const EConvertError&) {
        return Join({"precision ", std::to_string(p), " text \"", shortText, "\" is rejected"});
      }
    }
  } catch (const std::exception& e) {
    fpu::Reset();
    return Join({"unexpected error: ", e.what()});
  }
  return {};
}

class Runner {
 public:
  Runner(const Options& options, Results& results) : options_(options), results_(results) {}

  // Index n (0 <= n < total) to its pattern.
  std::uint32_t Pattern(std::uint64_t n) const {
    return options_.sample != 0 ? SamplePattern(options_.seed, n)
                                : static_cast<std::uint32_t>(options_.start + n);
  }
  std::uint64_t Total() const { return options_.sample != 0 ? options_.sample : options_.count; }
  std::uint64_t Done() const { return done_.load(std::memory_order_relaxed); }

  void Work() {
    // Each thread reads with the separator of the run.
    SetDecimalSeparator(options_.separator);
    std::uint64_t checked = 0;
    std::uint64_t finite = 0;
    std::uint64_t failed = 0;
    std::vector<Failure> first;
    const std::uint64_t total = Total();
    for (;;) {
      const std::uint64_t begin = next_.fetch_add(kBlock, std::memory_order_relaxed);
      if (begin >= total) break;
      const std::uint64_t end = std::min(total, begin + kBlock);
      for (std::uint64_t n = begin; n < end; ++n) {
        const std::uint32_t bits = Pattern(n);
        std::string what = Check(bits, options_.separator);
        ++checked;
        if (std::isfinite(std::bit_cast<float>(bits))) ++finite;
        if (!what.empty()) {
          ++failed;
          if (first.size() < kFailuresKept) first.push_back({bits, std::move(what)});
        }
      }
      done_.fetch_add(end - begin, std::memory_order_relaxed);
    }
    results_.Add(checked, finite, failed, first);
  }

 private:
  const Options& options_;
  Results& results_;
  std::atomic<std::uint64_t> next_{0};
  std::atomic<std::uint64_t> done_{0};
};

bool ParseNumber(const char* text, std::uint64_t& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long value = std::strtoull(text, &end, 0);
  if (errno != 0 || end == text || *end != '\0' || text[0] == '-') return false;
  out = value;
  return true;
}

int Usage() {
  std::fprintf(stderr,
               "usage: korvelix-exhaustive [--start N] [--count N] [--sample N --seed S]\n"
               "                           [--threads N] [--separator C] [--quiet]\n"
               "  without options every one of the 2^32 single bit patterns is checked\n");
  return 2;
}

std::string Clock(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  bool countGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    const bool hasValue = i + 1 < argc;
    std::uint64_t value = 0;
    if (arg == "--quiet") {
      options.quiet = true;
    } else if (arg == "--separator" && hasValue && std::strlen(argv[i + 1]) == 1) {
      options.separator = argv[++i][0];
    } else if (hasValue && ParseNumber(argv[i + 1], value)) {
      ++i;
      if (arg == "--start") {
        options.start = value;
      } else if (arg == "--count") {
        options.count = value;
        countGiven = true;
      } else if (arg == "--sample") {
        options.sample = value;
      } else if (arg == "--seed") {
        options.seed = value;
      } else if (arg == "--threads" && value > 0 && value <= 1024) {
        options.threads = static_cast<unsigned>(value);
      } else {
        return Usage();
      }
    } else {
      return Usage();
    }
  }
  if (options.start >= kAllPatterns) return Usage();
  if (!countGiven) options.count = kAllPatterns - options.start;
  if (options.count > kAllPatterns - options.start) return Usage();
  if (options.sample != 0 && (options.start != 0 || countGiven)) return Usage();

  unsigned threads = options.threads != 0 ? options.threads : std::thread::hardware_concurrency();
  if (threads == 0) threads = 1;

  Results results;
  Runner runner(options, results);
  const auto started = std::chrono::steady_clock::now();
  const std::clock_t cpuStarted = std::clock();
  auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(); };

  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back([&runner] { runner.Work(); });

  const std::uint64_t total = runner.Total();
  std::atomic<bool> finished{false};
  std::thread progress([&] {
    if (options.quiet) return;
    while (!finished.load()) {
      for (int tick = 0; tick < 10 && !finished.load(); ++tick) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
      }
      const std::uint64_t done = runner.Done();
      const double seconds = elapsed();
      const double left = done == 0 ? 0.0 : seconds * static_cast<double>(total - done) / static_cast<double>(done);
      std::fprintf(stderr, "\r%6.2f%%  %" PRIu64 " of %" PRIu64 "  elapsed %s  left ~%s ",
                   total == 0 ? 100.0 : 100.0 * static_cast<double>(done) / static_cast<double>(total), done, total,
                   Clock(seconds).c_str(), Clock(left).c_str());
      std::fflush(stderr);
    }
    std::fputc('\n', stderr);
  });
  for (auto& t : pool) t.join();
  finished = true;
  progress.join();
  const double seconds = elapsed();
  const double cpuSeconds = static_cast<double>(std::clock() - cpuStarted) / CLOCKS_PER_SEC;

  if (options.sample != 0) {
    std::printf("patterns: a sample of %" PRIu64 " (seed %" PRIu64 ")\n", options.sample, options.seed);
  } else {
    std::printf("patterns: %08" PRIX64 " .. %08" PRIX64 "\n", options.start,
                options.count == 0 ? options.start : options.start + options.count - 1);
  }
  std::printf("separator: '%c'\n", options.separator);
  std::printf("checked: %" PRIu64 " (finite %" PRIu64 ")\n", results.checked(), results.finite());
  std::printf("failures: %" PRIu64 "\n", results.failed());
  for (const Failure& f : results.failures()) std::printf("  %08" PRIX32 "  %s\n", f.bits, f.what.c_str());
  std::printf("threads: %u\n", threads);
  // The processor time tells the cost apart from other load on the machine.
  std::printf("time: %.1f s (processor time %.1f s)\n", seconds, cpuSeconds);
  return results.failed() == 0 ? 0 : 1;
}
