#include "core/dispatch.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "core/number_text.h"

namespace korvelix::core {
namespace {

using F = Field;

// What one front end saw: writes and boxes, in order.
struct Recorder {
  std::vector<std::string> seen;
  Frontend frontend;

  Recorder() {
    frontend.written = [this](Field f) { seen.push_back("write " + FieldName(f)); };
    frontend.message = [this](const std::string& text) { seen.push_back("message " + ToUtf8(text)); };
    frontend.mathError = [this](const std::string& text) { seen.push_back("math " + text); };
    frontend.error = [this](const Box& box) { seen.push_back("error " + box.errorClass + " " + ToUtf8(box.text)); };
  }
};

Outcome Type(Session& s, Field f, const std::string& utf8, const Frontend& frontend = {}) {
  return Dispatch(s, Action::Type(f, FromUtf8(utf8)), frontend);
}
Outcome Click(Session& s, Button b, const Frontend& frontend = {}) { return Dispatch(s, Action::Click(b), frontend); }

TEST(Dispatch, ReportsWritesAndBoxesInTheOrderTheUserSeesThem) {
  Session s;
  Recorder r;
  Type(s, F::Edit1, "7.1", r.frontend);
  Type(s, F::Edit2, "abc", r.frontend);
  const Outcome outcome = Click(s, Button::Button1, r.frontend);
  EXPECT_EQ(r.seen, (std::vector<std::string>{
                        "write Edit1", "write Edit2", "write Label4",
                        "error EConvertError 'abc' is not a valid floating point value.",
                    }));
  ASSERT_NE(outcome.Error(), nullptr);
  EXPECT_EQ(outcome.Boxes().size(), 1u);
  EXPECT_TRUE(outcome.ran);
}

// The outcome's steps as the recorder writes them.
std::vector<std::string> StepsOf(const Outcome& outcome) {
  std::vector<std::string> steps;
  for (const Step& step : outcome.steps) {
    if (const Write* w = std::get_if<Write>(&step)) {
      steps.push_back("write " + FieldName(w->field));
    } else {
      const Box& box = std::get<Box>(step);
      switch (box.kind) {
        case Box::Kind::kMessage: steps.push_back("message " + ToUtf8(box.text)); break;
        case Box::Kind::kMathError: steps.push_back("math " + box.text); break;
        case Box::Kind::kError: steps.push_back("error " + box.errorClass + " " + ToUtf8(box.text)); break;
      }
    }
  }
  return steps;
}

const Write* LastWriteOf(const Outcome& outcome, Field field) {
  const Write* last = nullptr;
  for (const Step& step : outcome.steps) {
    if (const Write* w = std::get_if<Write>(&step); w != nullptr && w->field == field) last = w;
  }
  return last;
}

// A math error box comes while the handler runs: the fields written before it
// are shown behind it, the others still hold their old texts.  The outcome
// holds the same one order as the front end's callbacks, each write with the
// text the field then held.
TEST(Dispatch, AMathErrorBoxComesBetweenTheWritesAroundIt) {
  struct Row {
    const char* what;
    std::vector<std::pair<Field, const char*>> typed;
    Button button;
    // Typed after a first click that gave a result; none when empty.
    std::vector<std::pair<Field, const char*>> then;
    std::vector<std::string> steps;
  };
  const Row table[] = {
      {"page 1, pow overflows after a result",
       {{F::Edit1, "7.1"}, {F::Edit2, "100"}},
       Button::Button1,
       {{F::Edit24, ""}, {F::Edit1, "1e-200"}},
       {"math pow: OVERFLOW error", "write Label5", "write Label6", "write Label7", "write Label9", "write Edit24"}},
      {"page 2, sqrt of a negative", {{F::Edit3, "-5"}, {F::Edit4, "20"}, {F::Edit5, "30"}}, Button::Button6, {},
       {"math sqrt: DOMAIN error", "write Label15", "write Label16"}},
      {"page 2, pow overflows", {{F::Edit3, "1e-300"}, {F::Edit4, "1e160"}, {F::Edit5, "1"}}, Button::Button6, {},
       {"math pow: OVERFLOW error", "write Label15", "write Label16"}},
      {"page 3, sqrt of a negative", {{F::Edit6, "-100"}, {F::Edit7, "10"}, {F::Edit8, "8"}, {F::Edit9, "5"}},
       Button::Button7, {}, {"math sqrt: DOMAIN error", "write Label22", "write Label23"}},
      {"page 4, sqrt of a negative",
       {{F::Edit10, "-10"}, {F::Edit11, "20"}, {F::Edit12, "12"}, {F::Edit13, "6"}, {F::Edit14, "50"}},
       Button::Button8, {}, {"math sqrt: DOMAIN error", "write Label32", "write Label33"}},
      {"page 5, pow overflows",
       {{F::Edit15, "1e155"}, {F::Edit16, "20"}, {F::Edit17, "12"}, {F::Edit18, "6"}, {F::Edit19, "50"}},
       Button::Button9, {}, {"math pow: OVERFLOW error", "write Label40", "write Label41"}},
  };
  for (const Row& row : table) {
    Session s;
    for (const auto& [field, text] : row.typed) Type(s, field, text);
    if (!row.then.empty()) {
      Click(s, row.button);
      for (const auto& [field, text] : row.then) Type(s, field, text);
    }
    Recorder r;
    const Outcome outcome = Click(s, row.button, r.frontend);
    EXPECT_EQ(StepsOf(outcome), row.steps) << row.what;
    EXPECT_EQ(r.seen, row.steps) << row.what;
    // Each write carries its own text: the last of a field's is what it holds now.
    for (auto step = outcome.steps.rbegin(); step != outcome.steps.rend(); ++step) {
      if (const Write* w = std::get_if<Write>(&*step); w != nullptr && w == LastWriteOf(outcome, w->field)) {
        EXPECT_EQ(w->text, s.Fields.Text(w->field)) << row.what << ' ' << FieldName(w->field);
      }
    }
  }
}

TEST(Dispatch, OutcomeHoldsEveryKindOfBox) {
  struct Row {
    const char* what;
    const char *f, *c;
    std::vector<Box::Kind> kinds;
    const char* errorClass;
  };
  const Row table[] = {
      {"result", "7.1", "100", {}, ""},
      {"missing input", "", "100", {Box::Kind::kMessage}, ""},
      {"conversion error", "x", "100", {Box::Kind::kError}, "EConvertError"},
      {"division by zero", "0", "100", {Box::Kind::kError}, "EZeroDivide"},
      {"pow overflow, then a result", "1e-200", "100", {Box::Kind::kMathError}, ""},
  };
  for (const Row& row : table) {
    Session s;
    Type(s, F::Edit1, row.f);
    Type(s, F::Edit2, row.c);
    const Outcome outcome = Click(s, Button::Button1);
    std::vector<Box::Kind> kinds;
    for (const Box& box : outcome.Boxes()) kinds.push_back(box.kind);
    EXPECT_EQ(kinds, row.kinds) << row.what;
    EXPECT_EQ(outcome.Error() != nullptr ? outcome.Error()->errorClass : "", row.errorClass) << row.what;
  }
}

TEST(Dispatch, WindowButtonsAndNonEditsAreNotRun) {
  Session s;
  Recorder r;
  for (const Button b : {Button::Button2, Button::Button5, Button::Button11}) {
    EXPECT_FALSE(Click(s, b, r.frontend).ran) << ButtonName(b);
  }
  EXPECT_FALSE(Type(s, F::Label6, "x", r.frontend).ran);
  EXPECT_EQ(s.Fields.Text(F::Label6), "");
  EXPECT_TRUE(r.seen.empty());
}

TEST(Dispatch, AnErrorFromOutsideTheFamilyIsAnEmptyBox) {
  Session s;
  Frontend throwing;
  throwing.message = [](const std::string&) { throw std::runtime_error("not ours"); };
  const Outcome outcome = Click(s, Button::Button1, throwing);  // Edit1 empty: message
  ASSERT_NE(outcome.Error(), nullptr);
  EXPECT_EQ(outcome.Error()->text, "");
  EXPECT_EQ(outcome.Error()->errorClass, "");
}

TEST(Dispatch, LeavesTheUnitEmptyAndTheSeparatorAsItWas) {
  SetDecimalSeparator('.');
  Session s;
  s.DecimalSeparator = ',';
  Type(s, F::Edit1, "1e-30");  // the store of LC overflows
  Type(s, F::Edit2, "100");
  ASSERT_EQ(Click(s, Button::Button1).Error()->errorClass, "EOverflow");
  EXPECT_EQ(fpu::PendingFault(), fpu::Fault::kNone);
  EXPECT_EQ(DecimalSeparator(), '.');
}

// Two sessions in one process, their actions interleaved: neither's separator,
// pending fault or boxes reach the other.
TEST(Dispatch, InterleavedSessionsStayIndependent) {
  Session dot;
  Session comma;
  comma.DecimalSeparator = ',';
  Recorder dotSeen;
  Recorder commaSeen;

  Type(dot, F::Edit1, "7.1", dotSeen.frontend);
  Type(comma, F::Edit1, "7,1", commaSeen.frontend);
  Type(dot, F::Edit2, "100", dotSeen.frontend);
  Type(comma, F::Edit2, "1e-200", commaSeen.frontend);
  Type(comma, F::Edit1, "1e-200", commaSeen.frontend);
  EXPECT_EQ(Click(comma, Button::Button1, commaSeen.frontend).Error(), nullptr);  // pow overflows
  EXPECT_EQ(Click(dot, Button::Button1, dotSeen.frontend).Error(), nullptr);
  EXPECT_EQ(ToUtf8(dot.Fields.Text(F::Label6)), "Величина индуктивности = 5.0151  мкГн");

  // A store that overflows in one session is not raised by the other.
  Type(comma, F::Edit1, "1e-30", commaSeen.frontend);
  EXPECT_EQ(Click(comma, Button::Button1, commaSeen.frontend).Error()->errorClass, "EOverflow");
  Type(dot, F::Edit24, "", dotSeen.frontend);
  EXPECT_EQ(Click(dot, Button::Button1, dotSeen.frontend).Error(), nullptr);

  EXPECT_EQ(StoredInductanceText(dot), "5.01507616043091");
  Type(comma, F::Edit1, "7,1", commaSeen.frontend);
  Type(comma, F::Edit2, "100", commaSeen.frontend);
  Type(comma, F::Edit24, "", commaSeen.frontend);
  Click(comma, Button::Button1, commaSeen.frontend);
  EXPECT_EQ(StoredInductanceText(comma), "5,01507616043091");
  EXPECT_EQ(ToUtf8(comma.Fields.Text(F::Edit24)), "5,01507616043091");

  int mathInDot = 0;
  for (const std::string& line : dotSeen.seen) mathInDot += line.starts_with("math ");
  EXPECT_EQ(mathInDot, 0);
  EXPECT_NE(std::find(commaSeen.seen.begin(), commaSeen.seen.end(), "math pow: OVERFLOW error"),
            commaSeen.seen.end());
}

// A copy of a session is a second session: what it is sent never reaches the
// front end of the first.
TEST(Dispatch, ACopyIsIndependentOfTheOriginalsFrontEnd) {
  Session original;
  Recorder r;
  Type(original, F::Edit1, "7.1", r.frontend);
  Session copy = original;
  const std::size_t before = r.seen.size();
  Type(copy, F::Edit2, "100");
  Click(copy, Button::Button1);
  EXPECT_EQ(r.seen.size(), before);
  EXPECT_EQ(original.Fields.Text(F::Label6), "");
  EXPECT_EQ(ToUtf8(copy.Fields.Text(F::Label6)), "Величина индуктивности = 5.0151  мкГн");
}

// An action run from inside another's box (a front end predicting a click,
// say) reports to its own front end, and the outer one carries on.
TEST(Dispatch, NestedActionsReportToTheirOwnFrontEnds) {
  Session outer;
  Session inner;
  Type(inner, F::Edit1, "1e-200");
  Type(inner, F::Edit2, "100");
  Recorder innerSeen;
  Outcome innerOutcome;
  Recorder outerSeen;
  outerSeen.frontend.message = [&](const std::string&) {
    innerOutcome = Click(inner, Button::Button1, innerSeen.frontend);
  };
  const Outcome outerOutcome = Click(outer, Button::Button1, outerSeen.frontend);  // Edit1 empty: message
  EXPECT_EQ(outerOutcome.Boxes().size(), 1u);
  EXPECT_EQ(outerOutcome.Boxes()[0].kind, Box::Kind::kMessage);
  ASSERT_EQ(innerOutcome.Boxes().size(), 1u);
  EXPECT_EQ(innerOutcome.Boxes()[0].kind, Box::Kind::kMathError);
  EXPECT_TRUE(outerSeen.seen.empty());
}

// A math error of an action run from inside another's math error box is the
// inner action's; the outer one then goes on reporting to its own front end.
TEST(Dispatch, AMathErrorOfANestedActionIsItsOwn) {
  Session outer;
  Type(outer, F::Edit3, "1e-300");  // pow overflows
  Type(outer, F::Edit4, "1e160");
  Type(outer, F::Edit5, "1");
  Session inner;
  Type(inner, F::Edit3, "-5");  // sqrt of a negative
  Type(inner, F::Edit4, "20");
  Type(inner, F::Edit5, "30");
  Recorder outerSeen;
  Recorder innerSeen;
  Outcome innerOutcome;
  const auto showOuter = outerSeen.frontend.mathError;
  outerSeen.frontend.mathError = [&](const std::string& text) {
    showOuter(text);
    innerOutcome = Click(inner, Button::Button6, innerSeen.frontend);
  };
  const Outcome outerOutcome = Click(outer, Button::Button6, outerSeen.frontend);
  EXPECT_EQ(outerSeen.seen, (std::vector<std::string>{"math pow: OVERFLOW error", "write Label15", "write Label16"}));
  EXPECT_EQ(StepsOf(outerOutcome), outerSeen.seen);
  EXPECT_EQ(innerSeen.seen, (std::vector<std::string>{"math sqrt: DOMAIN error", "write Label15", "write Label16"}));
  EXPECT_EQ(StepsOf(innerOutcome), innerSeen.seen);
}

// Conversions made outside any action can leave a fault pending and another
// separator in force.  The action runs without that fault and with its
// session's separator, whatever it does with the unit; the fault and the
// separator are back when Dispatch returns, and already when `error` is
// called.
TEST(Dispatch, AFaultPendingBeforeIsPendingAgainAfterAndTheActionRunsWithoutIt) {
  struct Row {
    const char* what;
    const char *f, *c;
    const char* errorClass;
    const char* label6;
  };
  const Row table[] = {
      {"a result", "7.1", "100", "", "Величина индуктивности = 5.0151  мкГн"},
      {"a division by zero of its own", "0", "100", "EZeroDivide", ""},
      {"a conversion error", "x", "100", "EConvertError", ""},
      {"a math error box, then a result", "1e-200", "100", "", "Величина индуктивности = INF  мкГн"},
  };
  for (const Row& row : table) {
    Session s;
    Type(s, F::Edit1, row.f);
    Type(s, F::Edit2, row.c);
    SetDecimalSeparator(',');
    fpu::Div(0, 0);  // left pending: EInvalidOp, which no row's action raises
    ASSERT_EQ(fpu::PendingFault(), fpu::Fault::kInvalidOp);

    std::vector<std::string> atWrites;
    std::vector<std::string> atError;
    const auto state = [] {
      return std::string(1, DecimalSeparator()) + " " + std::to_string(static_cast<int>(fpu::PendingFault()));
    };
    Frontend frontend;
    frontend.written = [&](Field) { atWrites.push_back(state()); };
    frontend.error = [&](const Box&) { atError.push_back(state()); };
    const Outcome outcome = Click(s, Button::Button1, frontend);

    const std::string before = state();
    EXPECT_EQ(before, ", " + std::to_string(static_cast<int>(fpu::Fault::kInvalidOp))) << row.what;
    EXPECT_EQ(outcome.Error() != nullptr ? outcome.Error()->errorClass : "", row.errorClass) << row.what;
    EXPECT_EQ(ToUtf8(s.Fields.Text(F::Label6)), row.label6) << row.what;
    EXPECT_EQ(atWrites.empty(), row.label6[0] == '\0') << row.what;  // the failing rows fail before any write
    for (const std::string& seen : atWrites) {
      EXPECT_EQ(seen[0], '.') << row.what;
      EXPECT_NE(seen, ". " + std::to_string(static_cast<int>(fpu::Fault::kInvalidOp))) << row.what;
    }
    EXPECT_EQ(atError, std::vector<std::string>(row.errorClass[0] != '\0' ? 1 : 0, before)) << row.what;

    fpu::Reset();
    SetDecimalSeparator('.');
  }
}

// A front end's own callback that throws ends the handler like any error: the
// error box is the action's last step (empty for an error from outside the
// program's family), nothing after the throw is written, and `error` hears of
// it once, after the handler.
TEST(Dispatch, ACallbackThatThrowsEndsTheHandlerWithTheErrorBox) {
  struct Row {
    const char* what;
    std::vector<std::pair<Field, const char*>> typed;
    Button button;
    void (*arm)(Frontend&);
    std::vector<std::string> steps;
  };
  const Row table[] = {
      {"message, an error from outside the family",
       {},
       Button::Button1,
       [](Frontend& f) { f.message = [](const std::string&) { throw std::runtime_error("not ours"); }; },
       {"message Введите недостающую величину - частоту", "error  "}},
      {"math error box, an error from outside the family",
       {{F::Edit3, "1e-300"}, {F::Edit4, "1e160"}, {F::Edit5, "1"}},
       Button::Button6,
       [](Frontend& f) { f.mathError = [](const std::string&) { throw std::bad_alloc(); }; },
       {"math pow: OVERFLOW error", "error  "}},
      {"a write, an error from outside the family",
       {{F::Edit1, "7.1"}, {F::Edit2, "100"}},
       Button::Button1,
       [](Frontend& f) { f.written = [](Field) { throw 7; }; },
       {"write Label5", "error  "}},
      {"message, an error of the family",
       {},
       Button::Button1,
       [](Frontend& f) {
         f.message = [](const std::string&) { throw EConvertError("'q' is not a valid floating point value"); };
       },
       {"message Введите недостающую величину - частоту", "error EConvertError 'q' is not a valid floating point value."}},
  };
  for (const Row& row : table) {
    Session s;
    for (const auto& [field, text] : row.typed) Type(s, field, text);
    const MainFormFields fieldsBefore = s.Fields;
    Frontend frontend;
    row.arm(frontend);
    std::vector<Box> errors;
    frontend.error = [&](const Box& box) { errors.push_back(box); };
    Outcome outcome;
    ASSERT_NO_THROW(outcome = Click(s, row.button, frontend)) << row.what;
    EXPECT_EQ(StepsOf(outcome), row.steps) << row.what;
    ASSERT_EQ(errors.size(), 1u) << row.what;
    ASSERT_NE(outcome.Error(), nullptr) << row.what;
    EXPECT_EQ(errors[0].text, outcome.Error()->text) << row.what;
    EXPECT_EQ(errors[0].errorClass, outcome.Error()->errorClass) << row.what;
    // A field the outcome does not name holds what it held.
    for (std::size_t n = 0; n < kFieldCount; ++n) {
      const auto field = static_cast<Field>(n);
      if (LastWriteOf(outcome, field) == nullptr) {
        EXPECT_EQ(s.Fields.Text(field), fieldsBefore.Text(field)) << row.what << ' ' << FieldName(field);
      }
    }
  }
}

// `error` runs after Dispatch has let the handler's error go; what it throws
// is not caught again, which is why it must not throw.
TEST(Dispatch, WhatTheErrorCallbackThrowsLeavesDispatch) {
  Session s;
  Frontend frontend;
  frontend.error = [](const Box&) { throw std::runtime_error("thrown by the front end"); };
  Type(s, F::Edit1, "x");
  Type(s, F::Edit2, "100");
  EXPECT_THROW(Click(s, Button::Button1, frontend), std::runtime_error);
  // The action's context was already given back.
  EXPECT_EQ(fpu::PendingFault(), fpu::Fault::kNone);
  EXPECT_EQ(DecimalSeparator(), '.');
}

// What start-up shows for an error that escaped it: the box Dispatch makes.
TEST(ErrorBoxOfCurrentException, TheFamilyByItsMessageAnythingElseEmpty) {
  const auto boxOf = [](const auto& thrown) {
    try {
      throw thrown;
    } catch (...) {
      return ErrorBoxOfCurrentException();
    }
  };
  const auto expect = [](const Box& box, const std::string& text, const std::string& errorClass) {
    EXPECT_EQ(box.kind, Box::Kind::kError);
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.errorClass, errorClass);
  };
  expect(boxOf(EOverflow(std::string(kOverflowMessage))), "Floating point overflow.", "EOverflow");
  expect(boxOf(EConvertError("'x' is not a valid floating point value")), "'x' is not a valid floating point value.",
         "EConvertError");
  expect(boxOf(Exception("Done.")), "Done.", "Exception");
  expect(boxOf(std::runtime_error("not ours")), "", "");
  expect(boxOf(7), "", "");
}

}  // namespace
}  // namespace korvelix::core
