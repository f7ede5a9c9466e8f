#include "cli/script.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/decimal_separator.h"
#include "core/errors.h"
#include "core/fpu.h"
#include "core/handlers.h"
#include "core/number_text.h"
#include "core/session.h"

namespace korvelix::cli {
namespace {

using namespace korvelix::core;

struct Malformed {
  std::string what;
};

// Splits "WORD REST" at the first space; REST is empty without one.
std::pair<std::string_view, std::string_view> SplitWord(std::string_view line) {
  const auto space = line.find(' ');
  if (space == std::string_view::npos) return {line, {}};
  return {line.substr(0, space), line.substr(space + 1)};
}

class Interpreter {
 public:
  explicit Interpreter(std::ostream& out) : out_(out) {
    session_.Fields.SetMessageSink([this](const std::string& text) { out_ << "message: " << ToUtf8(text) << '\n'; });
    fpu::SetMathErrorSink([this](const std::string& text) { out_ << "math error: " << text << '\n'; });
  }
  ~Interpreter() { fpu::SetMathErrorSink(nullptr); }
  Interpreter(const Interpreter&) = delete;
  Interpreter& operator=(const Interpreter&) = delete;

  void Execute(std::string_view line) {
    const auto [command, rest] = SplitWord(line);
    if (command == "type") return Type(rest);
    if (command == "click") return Click(rest);
    if (command == "print") return Print(rest);
    if (command == "separator") return Separator(rest);
    throw Malformed{"unknown command '" + std::string(command) + "'"};
  }

 private:
  void Type(std::string_view rest) {
    const auto [name, text] = SplitWord(rest);
    const auto field = FieldByName(name);
    if (!field || !IsEdit(*field)) throw Malformed{"'" + std::string(name) + "' is not an edit box"};
    session_.Fields.SetText(*field, FromUtf8(text));
    if (const Handler change = ChangeHandler(*field)) Guarded(change);
  }

  void Click(std::string_view name) {
    const auto button = ButtonByName(name);
    if (!button) throw Malformed{"'" + std::string(name) + "' is not a button"};
    const Handler click = ClickHandler(*button);
    if (!click) throw Malformed{"'" + std::string(name) + "' belongs to the window and cannot be clicked here"};
    Guarded(click);
  }

  void Print(std::string_view name) {
    if (name == "StoredInductance") {
      out_ << "StoredInductance=" << ToUtf8(FloatToStr(ext::FromSingle(session_.StoredInductance))) << '\n';
      return;
    }
    const auto field = FieldByName(name);
    if (!field || !(IsEdit(*field) || IsLabel(*field))) {
      throw Malformed{"'" + std::string(name) + "' is not an edit box or label"};
    }
    out_ << name << '=' << ToUtf8(session_.Fields.Text(*field)) << '\n';
  }

  void Separator(std::string_view symbol) {
    const auto separator = SingleCp1251Character(symbol);
    if (!separator) throw Malformed{"the separator must be one Windows-1251 character"};
    SetDecimalSeparator(*separator);
  }

  // The window's default error handling: the error is shown and the next
  // action runs as usual.
  void Guarded(Handler handler) {
    try {
      handler(session_);
    } catch (const Exception& e) {
      fpu::Reset();
      out_ << "error: " << e.ClassName() << ": " << ToUtf8(ErrorBoxText(e.Message())) << '\n';
    }
  }

  std::ostream& out_;
  Session session_;
};

}  // namespace

int RunScript(std::istream& in, std::ostream& out, std::ostream& err) {
  Interpreter interpreter(out);
  std::string line;
  for (long number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    try {
      interpreter.Execute(line);
    } catch (const Malformed& m) {
      out.flush();
      err << "korvelix-cli: line " << number << ": " << m.what << '\n';
      return kMalformedScript;
    }
  }
  return 0;
}

}  // namespace korvelix::cli
