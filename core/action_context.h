// What belongs to the action running on this thread: the separator its
// conversions read and write numbers with, the floating-point unit's pending
// fault, and the field set, front end and outcome its writes and boxes go to.
// Outside any action the same value holds the separator and the fault of
// conversions made directly (tools, benchmarks, the conversions' own tests),
// and no action.
//
// One value, so that Dispatch puts an action's state in force, and gives back
// what was in force before, in one step each.  The separator and the fault are
// read and set through the headers that own them (decimal_separator.h,
// fpu.h); the running action only by the core (core/detail/running_action.h).
#pragma once

#include <cstdint>

namespace korvelix::core {

class MainFormFields;
struct Frontend;
struct Outcome;
namespace fpu {
enum class Fault : std::uint8_t;
}

namespace detail {

struct ActionContext {
  char separator;
  fpu::Fault pending;
  // All three null outside an action: writes go unheard and boxes unseen.
  const MainFormFields* fields;
  const Frontend* frontend;
  Outcome* outcome;
};

// Defined with Dispatch: '.', no fault pending, no action.
extern constinit thread_local ActionContext tContext;

}  // namespace detail
}  // namespace korvelix::core
