// The error family of the program.  Every error that leaves an event handler is
// one of these; the messages are Windows-1251 texts shown by the error box.
//
//   Exception
//   ├── EExternal
//   │   └── EMathError
//   │       ├── EInvalidOp   "Invalid floating point operation"
//   │       ├── EZeroDivide  "Floating point division by zero"
//   │       ├── EOverflow    "Floating point overflow"
//   │       └── EUnderflow   "Floating point underflow"   (never raised)
//   └── EConvertError        "'%s' is not a valid floating point value"
#pragma once

#include <exception>
#include <string>
#include <string_view>

namespace korvelix::core {

class Exception : public std::exception {
 public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const std::string& Message() const { return message_; }
  const char* what() const noexcept override { return message_.c_str(); }
  virtual const char* ClassName() const { return "Exception"; }

 private:
  std::string message_;
};

#define KORVELIX_ERROR_CLASS(Name, Base)                          \
  class Name : public Base {                                      \
   public:                                                        \
    using Base::Base;                                             \
    const char* ClassName() const override { return #Name; }      \
  }

KORVELIX_ERROR_CLASS(EExternal, Exception);
KORVELIX_ERROR_CLASS(EMathError, EExternal);
KORVELIX_ERROR_CLASS(EInvalidOp, EMathError);
KORVELIX_ERROR_CLASS(EZeroDivide, EMathError);
KORVELIX_ERROR_CLASS(EOverflow, EMathError);
KORVELIX_ERROR_CLASS(EUnderflow, EMathError);
KORVELIX_ERROR_CLASS(EConvertError, Exception);

#undef KORVELIX_ERROR_CLASS

inline constexpr std::string_view kInvalidOpMessage = "Invalid floating point operation";
inline constexpr std::string_view kZeroDivideMessage = "Floating point division by zero";
inline constexpr std::string_view kOverflowMessage = "Floating point overflow";
inline constexpr std::string_view kUnderflowMessage = "Floating point underflow";

// The text of the error box: the message, with a full stop appended when it is
// not empty and its last byte is above the full stop (0x2E), compared unsigned.
//   ErrorBoxText("Floating point overflow") -> "Floating point overflow."
//   ErrorBoxText("Done.") -> "Done."      ErrorBoxText("(x)") -> "(x)"
//   ErrorBoxText("") -> ""
std::string ErrorBoxText(std::string_view message);

}  // namespace korvelix::core
