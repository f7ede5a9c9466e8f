// The web page's way into the core: one session and the one dispatch that the
// window and the driver use, as plain C functions for JavaScript.
//
// Texts cross as UTF-8 with their length in bytes, so that a NUL the user
// pasted stays in the field as on the desktop: the caller's own memory going
// in (kv_alloc / kv_free); a text returned stays valid until the next call
// that returns one of the same kind, and kv_length() gives the length of the
// last one returned.
// Fields, buttons and box kinds are the core's enum numbers, which the page
// reads from the page data built with it.
//
//   kv_type(Edit1, "7.1", 3) -> 1 step: kv_step_field(0) == Edit1, kv_step_texts() -> "7.1" U+FFFF
//   kv_type(Edit2, "100", 3) -> 2 steps, writes of Edit2 and Label4
//   kv_click(Button1) -> 5 steps, writes of Label5, Label6, Label7, Label9, Edit24
//   kv_text(Label6) -> "Величина индуктивности = 5.0151  мкГн", kv_length() -> 62
//   kv_type(Edit24, "", 0); kv_type(Edit1, "1e-200", 6); kv_click(Button1) -> 6 steps:
//       a box (kv_step_field -1, kv_box_kind 1) "pow: OVERFLOW error", then Label5, Label6,
//       Label7, Label9, Edit24 written
//   kv_type(Edit1, "abc", 3); kv_click(Button1) -> 2 steps, Label50 written, then a box:
//       kv_box_kind(1) == 2 (error), the second of kv_step_texts() "'abc' is not a valid floating point value."
//   kv_click(Button2) -> -1 (the page's own button)
//   kv_set_language("en"); kv_type(Edit1, "7.1", 3); kv_type(Edit2, "100", 3); kv_click(Button1);
//       kv_text(Label6) -> "Inductance = 5.0151  µH"
//   kv_box_text("'abc … abc' is not a valid floating point value.", n, 250) ->
//       "'abc abc … abc…' is not a valid floating point value.", the words measured by Module.textWidth
#include <emscripten/emscripten.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/box_text.h"
#include "core/cp1251.h"
#include "core/decimal_separator.h"
#include "core/dispatch.h"
#include "core/session.h"
#include "core/texts.h"

namespace {

using namespace korvelix::core;

struct Binding {
  Session session;
  Outcome last;
  std::string text;
  std::string stepText;
  std::size_t returnedLength = 0;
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

// `text`, kept in `slot` for the caller to read, with its length.
const char* Returned(std::string& slot, std::string text) {
  slot = std::move(text);
  State().returnedLength = slot.size();
  return slot.c_str();
}

// The width of a text in the page's box font: the page's Module.textWidth,
// given the text.
EM_JS(double, PageTextWidth, (const char* utf8, int bytes), {
  return Module["textWidth"](new TextDecoder().decode(HEAPU8.subarray(utf8, utf8 + bytes)));
});

// U+FFFF in UTF-8: ends each text of a list.
constexpr std::string_view kTextEnd = "\xEF\xBF\xBF";

bool ValidField(int field) { return field >= 0 && static_cast<std::size_t>(field) < kFieldCount; }

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE char* kv_alloc(int bytes) { return static_cast<char*>(std::malloc(static_cast<std::size_t>(bytes))); }
EMSCRIPTEN_KEEPALIVE void kv_free(char* p) { std::free(p); }

// A fresh session, as at start-up; the language and the separator stay.
EMSCRIPTEN_KEEPALIVE void kv_reset() {
  const char separator = State().session.DecimalSeparator;
  State().session = Session(State().session.TextLanguage);
  State().session.DecimalSeparator = separator;
}

// A fresh session in the language of the catalogue's `code` ("ru", "en",
// "pseudo"), the separator kept; 0 (and nothing changed) for no language's.
EMSCRIPTEN_KEEPALIVE int kv_set_language(const char* code) {
  const auto language = LanguageNamed(code);
  if (!language) return 0;
  const char separator = State().session.DecimalSeparator;
  State().session = Session(*language);
  State().session.DecimalSeparator = separator;
  return 1;
}

// The separator the browser's decimal symbol gives (one Windows-1251
// character, otherwise the full stop), as the desktop takes its locale's.
EMSCRIPTEN_KEEPALIVE void kv_set_separator(const char* utf8Symbol) {
  State().session.DecimalSeparator = SeparatorFromSymbol(utf8Symbol);
}

// The user replaced the text of edit box `field` by the `bytes` bytes at
// `utf8`: its change handler runs.  Returns the number of steps (writes and
// boxes), or -1 when `field` is no edit box.
EMSCRIPTEN_KEEPALIVE int kv_type(int field, const char* utf8, int bytes) {
  if (!ValidField(field) || !IsEdit(static_cast<Field>(field)) || bytes < 0) return -1;
  return Run(Action::Type(static_cast<Field>(field), FromUtf8({utf8, static_cast<std::size_t>(bytes)})));
}

// A click on `button`: the number of steps, or -1 for the page's own buttons.
EMSCRIPTEN_KEEPALIVE int kv_click(int button) {
  if (button < 0 || static_cast<std::size_t>(button) >= kButtonCount) return -1;
  return Run(Action::Click(static_cast<Button>(button)));
}

EMSCRIPTEN_KEEPALIVE const char* kv_text(int field) {
  Binding& b = State();
  return Returned(b.text, ValidField(field) ? ToUtf8(b.session.Fields.Text(static_cast<Field>(field))) : std::string());
}

// The length in bytes of the text the last call returned.
EMSCRIPTEN_KEEPALIVE int kv_length() { return static_cast<int>(State().returnedLength); }

// The texts of the `count` fields numbered at `fields`, in that order, each
// followed by U+FFFF (which no Windows-1251 text holds): the page decodes a
// page's fields in one call.
EMSCRIPTEN_KEEPALIVE const char* kv_texts(const unsigned char* fields, int count) {
  Binding& b = State();
  std::string texts;
  for (int i = 0; i < count; ++i) {
    if (ValidField(fields[i])) texts += ToUtf8(b.session.Fields.Text(static_cast<Field>(fields[i])));
    texts += kTextEnd;
  }
  return Returned(b.text, std::move(texts));
}

// Step i of the last action: the field it wrote, or -1 for a box.
EMSCRIPTEN_KEEPALIVE int kv_step_field(int i) {
  const Write* write = std::get_if<Write>(&StepAt(i));
  return write != nullptr ? static_cast<int>(write->field) : -1;
}
// The texts of every step of the last action, each followed by U+FFFF: the
// text the field then held, or the box's text.
EMSCRIPTEN_KEEPALIVE const char* kv_step_texts() {
  std::string texts;
  for (const Step& step : State().last.steps) {
    const Write* write = std::get_if<Write>(&step);
    texts += ToUtf8(write != nullptr ? write->text : std::get<Box>(step).text);
    texts += kTextEnd;
  }
  return Returned(State().stepText, std::move(texts));
}
// Of a box step: the core's number of its kind (the page has their names from
// the page data, layout::kBoxKindNames); and the error's class.
EMSCRIPTEN_KEEPALIVE int kv_box_kind(int i) { return static_cast<int>(std::get<Box>(StepAt(i)).kind); }
EMSCRIPTEN_KEEPALIVE const char* kv_box_class(int i) {
  return Returned(State().stepText, std::get<Box>(StepAt(i)).errorClass);
}

// What an error box shows of the `bytes` bytes at `utf8`, no word wider than
// maxWordWidth as Module.textWidth measures it (core::BoxText).
EMSCRIPTEN_KEEPALIVE const char* kv_box_text(const char* utf8, int bytes, double maxWordWidth) {
  if (bytes < 0) bytes = 0;
  const auto width = [](std::string_view cp1251Text) {
    const std::string text = ToUtf8(cp1251Text);
    return PageTextWidth(text.data(), static_cast<int>(text.size()));
  };
  return Returned(State().text, ToUtf8(BoxText(FromUtf8({utf8, static_cast<std::size_t>(bytes)}), width, maxWordWidth)));
}

EMSCRIPTEN_KEEPALIVE const char* kv_stored_inductance() {
  Binding& b = State();
  return Returned(b.text, ToUtf8(StoredInductanceText(b.session)));
}

}  // extern "C"
