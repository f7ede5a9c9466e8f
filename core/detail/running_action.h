// Inside the core: the action running on this thread, and how the field set
// and the floating-point unit reach its front end.  Dispatch makes an action
// current; outside one, writes go unheard and boxes unseen.
#pragma once

#ifndef KORVELIX_CORE_INTERNALS
#error "core/detail/ belongs to the core: a front end runs actions through core/dispatch.h"
#endif

#include <string>

#include "core/action_context.h"
#include "core/dispatch.h"
#include "core/fields.h"
#include "core/session.h"

namespace korvelix::core::detail {

// For its lifetime, an action on `session` is current on this thread: the
// session's separator in force, the unit empty, its writes and boxes going to
// `frontend` and `outcome`.  The whole context that was current before (a
// separator set for conversions outside actions, a fault they left pending,
// an outer action whose box is up) is put back in one step when it ends, so an
// action run from inside another's box disturbs nothing; whatever fault the
// action itself leaves pending is dropped.
class ActionScope {
 public:
  ActionScope(const Session& session, const Frontend& frontend, Outcome& outcome);
  ~ActionScope() { tContext = previous_; }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  ActionContext previous_;
};

// A write to `fields`: the front end hears of it if an action on exactly these
// fields is running.
void FieldWritten(const MainFormFields& fields, Field field);

// A calculator's message about `fields`: shown by the running action's front
// end (Frontend::message), and recorded in its outcome.
void MessageShown(const MainFormFields& fields, const std::string& text);

// A range error of pow or sqrt: shown by the running action's front end
// (Frontend::mathError), and recorded in its outcome.
void MathErrorShown(const std::string& text);

}  // namespace korvelix::core::detail
