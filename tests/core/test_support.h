// Small helpers shared by the core tests.
#pragma once

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cp1251.h"
#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "core/handlers.h"
#include "core/session.h"

namespace korvelix::core::testing {

inline float SingleFromBits(std::uint32_t bits) { return std::bit_cast<float>(bits); }

// A fresh session, as at program start, with the separator pinned to '.' and
// every message and math error box recorded (texts in UTF-8).
class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetDecimalSeparator('.');
    fpu::Reset();
    Restart();
    fpu::SetMathErrorSink([this](const std::string& text) { mathErrors.push_back(text); });
  }
  void TearDown() override {
    fpu::SetMathErrorSink(nullptr);
    SetDecimalSeparator('.');
  }

  // Back to the state of a program start.
  void Restart() {
    s = Session{};
    s.Fields.SetMessageSink([this](const std::string& text) { messages.push_back(ToUtf8(text)); });
    messages.clear();
    mathErrors.clear();
  }

  // "Class: message" of the error a click raises, "" when it raises none.
  std::string ErrorOf(Button b) {
    try {
      Click(b);
    } catch (const Exception& e) {
      return std::string(e.ClassName()) + ": " + ToUtf8(e.Message());
    }
    return "";
  }

  void Type(Field f, const std::string& utf8) {
    s.Fields.SetText(f, FromUtf8(utf8));
    if (auto change = ChangeHandler(f)) change(s);
  }
  std::string Text(Field f) const { return ToUtf8(s.Fields.Text(f)); }
  void Click(Button b) { ClickHandler(b)(s); }

  Session s;
  std::vector<std::string> messages;
  std::vector<std::string> mathErrors;
};

}  // namespace korvelix::core::testing
