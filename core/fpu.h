// The floating-point unit as the calculators see it.
//
// Every floating-point step of a formula is one call here.  A step that faults
// (division by zero, invalid operation, overflow) does not throw: the fault is
// left pending, as in the x87's status word, and the *next* floating-point step
// raises it before doing anything else.  So a handler that writes a text
// between a faulting store and its next load has written it when the error
// comes, and a conversion that follows a faulting store raises EOverflow
// before it looks at its text.
//
// Faults are told from operands and results, never from hardware flags or
// traps, so the compiler's scheduling cannot move them.  The unit belongs to
// the thread, like the x87 state it models; Dispatch empties it before and
// after every action, so no fault passes from one action or session to another.
//
//   Div(1, 0)           -> pending EZeroDivide; raised by the next step
//   Div(0, 0)           -> pending EInvalidOp
//   Div(inf, 0)         -> inf, no fault
//   Store(3.4028236e38) -> pending EOverflow;  Store(1e-46) -> +0, no fault
//   Pow2(-3)            -> 9;   Pow2(1e200) -> math error "pow: OVERFLOW error", +inf
//   Sqrt(-1)            -> math error "sqrt: DOMAIN error", NaN;   Sqrt(-0) -> -0
#pragma once

#include <functional>
#include <string>

#include "core/extended.h"

namespace korvelix::core::fpu {

enum class Fault { kNone, kInvalidOp, kZeroDivide, kOverflow };

namespace detail {
inline constinit thread_local Fault tPending = Fault::kNone;
// Empties the unit, then throws the fault's error.
[[noreturn]] void RaisePending();
}  // namespace detail

// Raises the pending fault, if any, as EInvalidOp, EZeroDivide or EOverflow,
// after resetting the unit (so no fault outlives the handler it came from).
// Inline: every conversion starts with it.
inline void Wait() {
  if (detail::tPending != Fault::kNone) detail::RaisePending();
}

// Empties the unit: no pending fault.
inline void Reset() { detail::tPending = Fault::kNone; }

inline Fault PendingFault() { return detail::tPending; }

// Arithmetic on extended values, each rounded once to extended.
Extended Add(Extended a, Extended b);
Extended Sub(Extended a, Extended b);
Extended Mul(Extended a, Extended b);
Extended Div(Extended a, Extended b);

// A named intermediate: rounded to the nearest single value when stored, and
// widened exactly when loaded again.
float Store(Extended v);
Extended Load(float v);

// A value handed to pow or sqrt, rounded to the nearest double.
double PassDouble(Extended v);

// pow(x, 2.0) of the run-time library (the calculators take no other power)
// and sqrt(x); both give extended results that are not rounded to double.
Extended Pow2(double x);
Extended Sqrt(double x);

// Where pow and sqrt report their range errors ("pow: OVERFLOW error",
// "sqrt: DOMAIN error") on this thread: the sink of the innermost live scope.
// The function returns when the report has been shown and goes on with its
// substitute result.  Without a scope the report is dropped.
using MathErrorSink = std::function<void(const std::string& text)>;
class ScopedMathErrorSink {
 public:
  explicit ScopedMathErrorSink(MathErrorSink sink);
  ~ScopedMathErrorSink();
  ScopedMathErrorSink(const ScopedMathErrorSink&) = delete;
  ScopedMathErrorSink& operator=(const ScopedMathErrorSink&) = delete;

 private:
  MathErrorSink sink_;
  const MathErrorSink* previous_;
};

}  // namespace korvelix::core::fpu
