#include "cli/script.h"

#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "core/cp1251.h"
#include "core/decimal_separator.h"
#include "core/dispatch.h"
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
  // The driver reads and writes numbers with a full stop whatever the locale,
  // so a script gives the same output on every machine.
  explicit Interpreter(std::ostream& out) : out_(out) {
    session_.DecimalSeparator = kDefaultDecimalSeparator;
    frontend_.message = [this](const std::string& text) { out_ << "message: " << ToUtf8(text) << '\n'; };
    frontend_.mathError = [this](const std::string& text) { out_ << "math error: " << text << '\n'; };
    frontend_.error = [this](const Box& error) {
      out_ << "error: " << error.errorClass << ": " << ToUtf8(error.text) << '\n';
    };
  }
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
    Dispatch(session_, Action::Type(*field, FromUtf8(text)), frontend_);
  }

  void Click(std::string_view name) {
    const auto button = ButtonByName(name);
    if (!button) throw Malformed{"'" + std::string(name) + "' is not a button"};
    if (!Dispatch(session_, Action::Click(*button), frontend_).ran) {
      throw Malformed{"'" + std::string(name) + "' belongs to the window and cannot be clicked here"};
    }
  }

  void Print(std::string_view name) {
    if (name == "StoredInductance") {
      out_ << "StoredInductance=" << ToUtf8(StoredInductanceText(session_)) << '\n';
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
    session_.DecimalSeparator = *separator;
  }

  std::ostream& out_;
  Session session_;
  Frontend frontend_;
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
