// The web page's way into the core: one session and the one dispatch that the
// window and the driver use, as plain C functions for JavaScript.
//
// Texts cross as UTF-8 in memory the caller owns (kv_alloc / kv_free); a text
// returned stays valid until the next call that returns one of the same kind.
// Fields, buttons and box kinds are the core's enum numbers, which the page
// reads from the page data built with it.
//
//   kv_type(Edit1, "7.1") -> 1 step: kv_step_field(0) == Edit1, kv_step_text(0) -> "7.1"
//   kv_type(Edit2, "100"); kv_click(Button1) -> 3 steps, writes of Label4, Label6, Edit24
//   kv_texts({Label6, Edit24}, 2) -> "Величина индуктивности = 5.0151  мкГн\0" "5.01507616043091\0"
//   kv_type(Edit1, "1e-200"); kv_click(Button1) -> 4 steps: Label4 written;
//       a box (kv_step_field -1, kv_box_kind 1) "pow: OVERFLOW error"; Label6, Edit24 written
//   kv_type(Edit1, "abc"); kv_click(Button1) -> 2 steps, the last a box:
//       kv_box_kind(1) == 2 (error), kv_step_text(1) -> "'abc' is not a valid floating point value."
//   kv_click(Button2) -> -1 (the page's own button)
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <variant>

#include "core/cp1251.h"
#include "core/decimal_separator.h"
#include "core/dispatch.h"
#include "core/session.h"

namespace {

using namespace korvelix::core;

struct Binding {
  Session session;
  Outcome last;
  std::string text;
  std::string stepText;
};

Binding& State() {
  static Binding binding;
  return binding;
}

// The page shows nothing while the action runs: it replays the steps.
int Run(const Action& action) {
  Binding& b = State();
  b.last = Dispatch(b.session, action);
  return b.last.ran ? static_cast<int>(b.last.steps.size()) : -1;
}

const Step& StepAt(int i) { return State().last.steps.at(static_cast<std::size_t>(i)); }

bool ValidField(int field) { return field >= 0 && static_cast<std::size_t>(field) < kFieldCount; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kv_alloc(int bytes) { return static_cast<char*>(std::malloc(static_cast<std::size_t>(bytes))); }
EMSCRIPTEN_KEEPALIVE void kv_free(char* p) { std::free(p); }

// A fresh session, as at start-up; the separator stays.
EMSCRIPTEN_KEEPALIVE void kv_reset() {
  const char separator = State().session.DecimalSeparator;
  State().session = Session{};
  State().session.DecimalSeparator = separator;
}

// The separator the browser's decimal symbol gives (one Windows-1251
// character, otherwise the full stop), as the desktop takes its locale's.
EMSCRIPTEN_KEEPALIVE void kv_set_separator(const char* utf8Symbol) {
  State().session.DecimalSeparator = SeparatorFromSymbol(utf8Symbol);
}

// The user replaced the text of edit box `field`: its change handler runs.
// Returns the number of steps (writes and boxes), or -1 when `field` is no
// edit box.
EMSCRIPTEN_KEEPALIVE int kv_type(int field, const char* utf8) {
  if (!ValidField(field) || !IsEdit(static_cast<Field>(field))) return -1;
  return Run(Action::Type(static_cast<Field>(field), FromUtf8(utf8)));
}

// A click on `button`: the number of steps, or -1 for the page's own buttons.
EMSCRIPTEN_KEEPALIVE int kv_click(int button) {
  if (button < 0 || static_cast<std::size_t>(button) >= kButtonCount) return -1;
  return Run(Action::Click(static_cast<Button>(button)));
}

EMSCRIPTEN_KEEPALIVE const char* kv_text(int field) {
  Binding& b = State();
  b.text = ValidField(field) ? ToUtf8(b.session.Fields.Text(static_cast<Field>(field))) : std::string();
  return b.text.c_str();
}

// The texts of `count` fields, numbered at `fields`, one after another, each
// ended by a NUL: a page's fields read in one call.
EMSCRIPTEN_KEEPALIVE const char* kv_texts(const int* fields, int count) {
  Binding& b = State();
  b.text.clear();
  for (int i = 0; i < count; ++i) {
    if (ValidField(fields[i])) b.text += ToUtf8(b.session.Fields.Text(static_cast<Field>(fields[i])));
    b.text += '\0';
  }
  return b.text.data();
}

// Step i of the last action: the field it wrote, or -1 for a box.
EMSCRIPTEN_KEEPALIVE int kv_step_field(int i) {
  const Write* write = std::get_if<Write>(&StepAt(i));
  return write != nullptr ? static_cast<int>(write->field) : -1;
}
// The text the field then held, or the box's text.
EMSCRIPTEN_KEEPALIVE const char* kv_step_text(int i) {
  Binding& b = State();
  const Step& step = StepAt(i);
  const Write* write = std::get_if<Write>(&step);
  b.stepText = ToUtf8(write != nullptr ? write->text : std::get<Box>(step).text);
  return b.stepText.c_str();
}
// Of a box step: 0 message, 1 math error, 2 error box; and the error's class.
EMSCRIPTEN_KEEPALIVE int kv_box_kind(int i) { return static_cast<int>(std::get<Box>(StepAt(i)).kind); }
EMSCRIPTEN_KEEPALIVE const char* kv_box_class(int i) { return std::get<Box>(StepAt(i)).errorClass.c_str(); }

EMSCRIPTEN_KEEPALIVE const char* kv_stored_inductance() {
  Binding& b = State();
  b.text = ToUtf8(StoredInductanceText(b.session));
  return b.text.c_str();
}

}  // extern "C"
