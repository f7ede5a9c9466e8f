// The one way a front end runs a user's action on a session.
//
// A click or a text change runs its handler in a context of its own: the
// session's separator in force and the floating-point unit empty.  What was in
// force on the thread before (a separator, a fault left pending by conversions
// made outside any action) is in force again when Dispatch returns; a fault
// the action leaves is dropped.  Every write and every box of the action goes
// to the front end's callbacks in the order the user sees them, and is
// returned as well, in that one order, for a front end that shows them
// afterwards (the web page replays it).  An error that ends the handler, be it
// the calculators' or one thrown by the front end's own `written`, `message`
// or `mathError`, does not leave Dispatch: it becomes the error box, handed to
// `error` after the handler is gone.  So a window's slot, a script line and a
// call from JavaScript all get a value and no exception, as long as the front
// end's `error` throws none itself.
//
//   Session s;   // Edit1 "7.1", Edit2 "100"
//   Dispatch(s, Action::Click(Button::Button1))
//       -> Label5, Label6, Label7, Label9, Edit24 written; no boxes
//   Dispatch(s, Action::Type(Field::Edit24, ""))      -> Edit24 written
//   Dispatch(s, Action::Type(Field::Edit1, "1e-200")) -> Edit1 written
//   Dispatch(s, Action::Click(Button::Button1))
//       -> box kMathError "pow: OVERFLOW error", then Label5, Label6, Label7, Label9, Edit24 written
//   Dispatch(s, Action::Type(Field::Edit1, "abc"))    -> Edit1 written
//   Dispatch(s, Action::Click(Button::Button1))
//       -> Label50 written, box kError "EConvertError" "'abc' is not a valid floating point value."
//   Dispatch(s, Action::Click(Button::Button2))    -> ran == false (the window's own button)
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "core/fields.h"
#include "core/session.h"

namespace korvelix::core {

// What a click or a change does.
struct Action {
  enum class Kind : std::uint8_t { kClick, kType };

  // A click on a calculator button.
  static Action Click(Button button) { return {Kind::kClick, button, Field::Edit1, {}}; }
  // The user replaced the whole text of an edit box (Windows-1251 bytes); its
  // change handler runs, if it has one.
  static Action Type(Field edit, std::string text) { return {Kind::kType, Button::Button1, edit, std::move(text)}; }

  Kind kind;
  Button button;
  Field field;
  std::string text;
};

// One box the user sees while or after an action runs.
struct Box {
  enum class Kind : std::uint8_t {
    kMessage,    // the calculator's message for a missing input
    kMathError,  // "pow: OVERFLOW error", "sqrt: DOMAIN error"
    kError,      // the error box for the error that ended the handler
  };
  Kind kind;
  // Message and error box texts are Windows-1251; the error box's is the
  // error's message with the full stop rule of ErrorBoxText.  An error from
  // outside the program's family has an empty text.
  std::string text;
  // The error's class ("EConvertError", ...); empty for the other kinds and
  // for an error from outside the family.
  std::string errorClass;
};

// A field written, with the text it holds from then on.
struct Write {
  Field field;
  std::string text;
};

// What the user sees happen, one thing at a time.
using Step = std::variant<Write, Box>;

struct Outcome {
  // False when the action has no handler in the core and nothing was done:
  // Button2, Button5 and Button11 belong to the window, and only edit boxes
  // can be typed into.
  bool ran = false;
  // Every write and box of the action, in the order they happened; an error
  // box, if any, is the last.
  std::vector<Step> steps;

  // The boxes alone, in order.
  std::vector<Box> Boxes() const;
  const Box* Error() const;
};

// The front end's side of a session.  Every callback may be empty.
// `written`, `message` and `mathError` are called while the handler runs, and
// the last two return when the user has closed the box.  An exception from
// any of the three ends the handler like any other error, with the error box:
// an empty one for an error from outside the program's family.  `error` is
// called after the handler has ended, outside Dispatch's catch: it must not
// throw, or the exception leaves Dispatch.
struct Frontend {
  std::function<void(Field)> written;
  std::function<void(const std::string& text)> message;
  std::function<void(const std::string& text)> mathError;
  std::function<void(const Box& error)> error;
};

Outcome Dispatch(Session& session, const Action& action, const Frontend& frontend = {});

// The error box for the error being handled, as Dispatch shows it for the one
// that ended a handler; a front end's start-up uses it for one that escaped
// it.  Only inside a catch block.
//   EOverflow "Floating point overflow" -> {kError, "Floating point overflow.", "EOverflow"}
//   std::bad_alloc -> {kError, "", ""}
Box ErrorBoxOfCurrentException();

// The stored inductance as FloatToStr writes it, with the session's separator
// (no field shows it, but the driver and the web page can ask for it).
//   after 7.1 MHz and 100 pF -> "5.01507616043091"; with ',' -> "5,01507616043091"
std::string StoredInductanceText(const Session& session);

}  // namespace korvelix::core
