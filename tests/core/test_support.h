// Small helpers shared by the core tests.
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/dispatch.h"
#include "core/fpu.h"
#include "core/session.h"

namespace korvelix::core::testing {

inline float SingleFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// A fresh session, as at program start, with the separator '.' and every
// message and math error box recorded (texts in UTF-8).  Every action goes
// through Dispatch, as in the window and the driver.
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override { Restart(); }

  // Back to the state of a program start.
  void Restart() {
    s = Session{};
    messages.clear();
    mathErrors.clear();
  }

  // "Class: message" of the error a click raises, "" when it raises none.
  std::string ErrorOf(Button b) {
    const Outcome outcome = Click(b);
    const Box* error = outcome.Error();
    return error != nullptr ? error->errorClass + ": " + ToUtf8(error->text) : "";
  }

  Outcome Type(Field f, const std::string& utf8) { return Run(Action::Type(f, FromUtf8(utf8))); }
  std::string Text(Field f) const { return ToUtf8(s.Fields.Text(f)); }
  Outcome Click(Button b) { return Run(Action::Click(b)); }

  Session s;
  std::vector<std::string> messages;
  std::vector<std::string> mathErrors;

 private:
  Outcome Run(const Action& action) {
    Frontend recorder;
    recorder.message = [this](const std::string& text) { messages.push_back(ToUtf8(text)); };
    recorder.mathError = [this](const std::string& text) { mathErrors.push_back(text); };
    return Dispatch(s, action, recorder);
  }
};

}  // namespace korvelix::core::testing
