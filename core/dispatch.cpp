#include "core/dispatch.h"

#include <cassert>
#include <exception>
#include <utility>

#include "core/errors.h"
#include "core/extended.h"
#include "core/fpu.h"
#include "core/handlers.h"
#include "core/number_text.h"
#include "core/running_action.h"

namespace korvelix::core {
namespace {

// The action running on this thread, with what it reports to.
struct RunningAction {
  const MainFormFields* fields;
  const Frontend* frontend;
  Outcome* outcome;
};
constinit thread_local RunningAction* tRunning = nullptr;

// A message or math error box: recorded in the outcome, then shown.
void Show(const RunningAction& running, Box::Kind kind, const std::string& text,
          const std::function<void(const std::string&)>& show) {
  running.outcome->steps.emplace_back(Box{kind, text, {}});
  if (show) show(text);
}

// For the length of one action: its session's separator in force, its front
// end current, the unit empty when it starts, and whatever fault the action
// left dropped at its end.  What was current before comes back afterwards, so an action run from inside another (a test
// predicting a click from a box's callback, say) disturbs nothing.
class ActionScope {
 public:
  ActionScope(const Session& session, const Frontend& frontend, Outcome& outcome)
      : running_{&session.Fields, &frontend, &outcome},
        previous_(std::exchange(tRunning, &running_)),
        previousSeparator_(DecimalSeparator()),
        previousFault_(fpu::PendingFault()),
        mathErrors_([this](const std::string& text) {
          Show(running_, Box::Kind::kMathError, text, running_.frontend->mathError);
        }) {
    fpu::Reset();
    SetDecimalSeparator(session.DecimalSeparator);
    assert(ext::RoundsAsModelled() && "the calculators round to nearest in extended precision");
  }
  ~ActionScope() {
    fpu::detail::tPending = previousFault_;
    SetDecimalSeparator(previousSeparator_);
    tRunning = previous_;
  }
  ActionScope(const ActionScope&) = delete;
  ActionScope& operator=(const ActionScope&) = delete;

 private:
  RunningAction running_;
  RunningAction* previous_;
  char previousSeparator_;
  fpu::Fault previousFault_;
  fpu::ScopedMathErrorSink mathErrors_;
};

Handler HandlerOf(const Action& action) {
  switch (action.kind) {
    case Action::Kind::kClick:
      return ClickHandler(action.button);
    case Action::Kind::kType:
      return ChangeHandler(action.field);
  }
  return nullptr;
}

}  // namespace

Box ErrorBoxOfCurrentException() {
  try {
    throw;
  } catch (const Exception& e) {
    return {Box::Kind::kError, ErrorBoxText(e.Message()), e.ClassName()};
  } catch (...) {
    // Not of the family: the box has nothing to say about it.
    return {Box::Kind::kError, {}, {}};
  }
}

namespace detail {

void FieldWritten(const MainFormFields& fields, Field field) {
  if (tRunning == nullptr || tRunning->fields != &fields) return;
  tRunning->outcome->steps.emplace_back(Write{field, fields.Text(field)});
  if (tRunning->frontend->written) tRunning->frontend->written(field);
}

void MessageShown(const MainFormFields& fields, const std::string& text) {
  if (tRunning != nullptr && tRunning->fields == &fields) {
    Show(*tRunning, Box::Kind::kMessage, text, tRunning->frontend->message);
  }
}

}  // namespace detail

Outcome Dispatch(Session& session, const Action& action, const Frontend& frontend) {
  Outcome outcome;
  const bool typed = action.kind == Action::Kind::kType && IsEdit(action.field);
  const Handler handler = HandlerOf(action);
  if (!typed && handler == nullptr) return outcome;
  outcome.ran = true;

  bool failed = false;
  {
    ActionScope scope(session, frontend, outcome);
    try {
      if (typed) session.Fields.SetText(action.field, action.text);
      if (handler != nullptr) handler(session);
    } catch (...) {
      outcome.steps.emplace_back(ErrorBoxOfCurrentException());
      failed = true;
    }
  }
  // Shown with the handler and its error gone, and the unit empty again.
  if (failed && frontend.error) frontend.error(*outcome.Error());
  return outcome;
}

std::vector<Box> Outcome::Boxes() const {
  std::vector<Box> boxes;
  for (const Step& step : steps) {
    if (const Box* box = std::get_if<Box>(&step)) boxes.push_back(*box);
  }
  return boxes;
}

const Box* Outcome::Error() const {
  if (steps.empty()) return nullptr;
  const Box* last = std::get_if<Box>(&steps.back());
  return last != nullptr && last->kind == Box::Kind::kError ? last : nullptr;
}

std::string StoredInductanceText(const Session& session) {
  // Nothing can fail here: widening a single and formatting it never faults.
  const Frontend none;
  Outcome unused;
  const ActionScope scope(session, none, unused);
  return FloatToStr(ext::FromSingle(session.StoredInductance));
}

}  // namespace korvelix::core
