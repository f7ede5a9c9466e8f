/*
 * Feeds small scripts held in memory to RunScript and compares the returned status, the output
 * stream and the error stream with literal text. RunText does this for plain strings, while the
 * two stream failure tests call RunScript themselves with a FailingBuffer behind one of its
 * streams. What the calculator would show in a box comes out as a "message:", "math error:" or
 * "error:" line in the output, and the run goes on with status 0. A line the runner cannot accept
 * is reported on the error stream with its line number and ends the run with kRunFailed.
 */
#include "cli/script.h"

#include <ios>
#include <istream>
#include <sstream>
#include <streambuf>
#include <utility>
#include <string>

#include <gtest/gtest.h>

namespace korvelix::cli {
namespace {

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

// The script is a std::string so that a NUL byte built into it reaches the runner; a const char*
// would end there.
Outcome RunText(const std::string& script) {
  std::istringstream in(script);
  std::ostringstream out, err;
  const int status = RunScript(in, out, err);
  return {status, out.str(), err.str()};
}

TEST(Script, TheFirstExampleOfTheResonancePage) {
  // The two labels agree with each other: 501.51 divided by the 100 typed into Edit2 is 5.0151.
  // Edit24 holds the same value to 15 significant digits.
  const Outcome r = RunText("type Edit1 7.1\ntype Edit2 100\nclick Button1\nprint Label6\nprint Label9\nprint Edit24\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "Label6=Величина индуктивности = 5.0151  мкГн\n"
            "Label9=Вспомогательная величина LC =501.51\n"
            "Edit24=5.01507616043091\n");
  EXPECT_EQ(r.err, "");
}

TEST(Script, EventsPrintInTheOrderTheyHappen) {
  // The first click finds Edit1 empty, the second takes the root of a negative, the third meets
  // text that is no number. StoredInductance is still 0 because neither click of Button1 reached a
  // result.
  const Outcome r = RunText(
      "click Button1\n"
      "type Edit3 -5\ntype Edit4 20\ntype Edit5 30\nclick Button6\nprint Label16\n"
      "type Edit1 abc\nclick Button1\n"
      "print StoredInductance\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out,
            "message: Введите недостающую величину - частоту\n"
            "math error: sqrt: DOMAIN error\n"
            "Label16=Число витков катушки = NAN витков\n"
            "error: EConvertError: 'abc' is not a valid floating point value.\n"
            "StoredInductance=0\n");
}

TEST(Script, TextIsEverythingAfterTheSpaceBehindTheName) {
  // Four blanks follow Edit1: the first ends the name and the other three are the text. Blanks do
  // not count as an empty box, so the click gives a conversion error and not the message about a
  // missing quantity.
  const Outcome r = RunText("type Edit1    \nprint Edit1\ntype Edit2\nprint Edit2\nclick Button1\n");
  EXPECT_EQ(r.out, "Edit1=   \nEdit2=\nerror: EConvertError: '   ' is not a valid floating point value.\n");
}

TEST(Script, SeparatorAndComments) {
  // One line ends in CR LF among LF lines; its CR must not become part of Edit5's text, or "12"
  // would not convert.
  const Outcome r = RunText("# comment\n\nseparator ,\ntype Edit3 1,5\ntype Edit4 10\ntype Edit5 12\r\nclick Button6\n"
                        "print Label16\n");
  EXPECT_EQ(r.out, "Label16=Число витков катушки = 15,7 витков\n");
}

// Blank lines, lines of blanks and tabs, and comments behind blanks are
// skipped and counted; a tab is no blank before a command.
TEST(Script, BlankLinesAndIndentedCommentsAreSkipped) {
  const Outcome r = RunText("type Edit1 7\n \n\t \n   # comment\n\t#\nprint Edit1\n\tprint Edit1\n");
  EXPECT_EQ(r.status, kRunFailed);
  EXPECT_EQ(r.out, "Edit1=7\n");
  EXPECT_EQ(r.err, "korvelix-cli: line 7: unknown command '\\x09print'\n");
}

// What a message repeats of the script cannot reach the terminal as a
// command, and stays short whatever the line's length.
TEST(Quoted, ControlCharactersEscapedAndLongTextCut) {
  // The limit is 200 characters, not bytes: 201 Cyrillic letters are cut to 200, which take 400
  // bytes. An escape counts as the one character it stands for, so the row of NULs keeps 200
  // escapes, 800 characters long.
  const std::string a200(200, 'a');
  std::string ya200;
  for (int i = 0; i < 200; ++i) ya200 += "я";
  struct Row {
    std::string text;
    std::string quoted;
  } const table[] = {
      {"Edit99", "Edit99"},
      {"", ""},
      {"\x1B]0;X\x07", "\\x1B]0;X\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\x7F", "\\x09\\x7F"},
      {"\xC2\x9B" "2J", "\\xC2\\x9B2J"},  // C1 control CSI, as UTF-8
      {"\xC0\xAF\xFF", "\\xC0\\xAF\\xFF"},  // no UTF-8 at all
      {"\xEF\xBF\xBD", "\xEF\xBF\xBD"},       // U+FFFD written out is a character
      {"a\\x1B", "a\\\\x1B"},                // a backslash typed is told from an escape
      {"Ω µ я", "Ω µ я"},
      {a200, a200},
      {a200 + "b", a200 + "…"},
      {ya200 + "я", ya200 + "…"},
      {std::string(50'000'000, '\0'), [] { std::string s; for (int i = 0; i < 200; ++i) s += "\\x00"; return s + "…"; }()},
  };
  for (const Row& row : table) EXPECT_EQ(Quoted(row.text), row.quoted) << row.text.substr(0, 20);
}

TEST(Script, CharactersOutsideTheCodePageBecomeQuestionMarks) {
  const Outcome r = RunText("type Edit1 5Ω\nclick Button1\n");
  EXPECT_EQ(r.out, "error: EConvertError: '5?' is not a valid floating point value.\n");
}

// Everything behind the command is taken as one name, hence 'Button1 now' in the message. A window
// button such as Button5 is a known name and gets a message of its own.
TEST(Script, MalformedLinesStopTheRunWithStatus2) {
  struct Row {
    const char* script;
    const char* err;
  } const table[] = {
      {"jump Edit1\n", "korvelix-cli: line 1: unknown command 'jump'\n"},
      {"\nclick Button5\n", "korvelix-cli: line 2: 'Button5' belongs to the window and cannot be clicked here\n"},
      {"type Label1 x\n", "korvelix-cli: line 1: 'Label1' is not an edit box\n"},
      {"print Edit99\n", "korvelix-cli: line 1: 'Edit99' is not an edit box or label\n"},
      {"click Button1 now\n", "korvelix-cli: line 1: 'Button1 now' is not a button\n"},
      {"separator ab\n", "korvelix-cli: line 1: the separator must be one Windows-1251 character\n"},
      {"separator \n", "korvelix-cli: line 1: the separator must be one Windows-1251 character\n"},
  };
  for (const auto& row : table) {
    const Outcome r = RunText(row.script);
    EXPECT_EQ(r.status, kRunFailed) << row.script;
    EXPECT_EQ(r.err, row.err) << row.script;
  }
  // What was printed before the bad line stays, and the print behind it does not run.
  const Outcome partial = RunText("type Edit1 7\nprint Edit1\nbogus\nprint Edit1\n");
  EXPECT_EQ(partial.out, "Edit1=7\n");
}

TEST(Script, TheSeparatorCannotBePartOfANumbersWriting) {
  const std::string refused = "the separator cannot be a digit, sign, blank, control character, 'e' or 'E'\n";
  struct Row {
    // A std::string, because the NUL row as a const char* would be an empty symbol and meet the
    // message about one character instead.
    std::string symbol;
    bool taken;
  } const table[] = {
      {"1", false}, {"0", false}, {"+", false}, {"-", false}, {"e", false}, {"E", false},
      {" ", false}, {"\xC2\xA0", false} /* no-break space */, {std::string(1, '\0'), false}, {"\t", false},
      {"\x7F", false}, {",", true}, {"'", true}, {"ю", true},
  };
  for (const Row& row : table) {
    // The 7 is typed before the separator changes and has no fraction, so both prints agree when
    // the symbol is taken. When it is refused, the first print alone remains.
    const Outcome r = RunText("type Edit1 7\nprint Edit1\nseparator " + row.symbol + "\nprint Edit1\n");
    if (row.taken) {
      EXPECT_EQ(r.status, 0) << row.symbol;
      EXPECT_EQ(r.out, "Edit1=7\nEdit1=7\n") << row.symbol;
    } else {
      EXPECT_EQ(r.status, kRunFailed) << row.symbol;
      EXPECT_EQ(r.out, "Edit1=7\n") << row.symbol;
      EXPECT_EQ(r.err, "korvelix-cli: line 3: " + refused) << row.symbol;
    }
  }
  // With a separator that is taken, numbers read with it as before.
  const Outcome r = RunText("separator '\ntype Edit3 1'5\ntype Edit4 10\ntype Edit5 12\nclick Button6\nprint Label16\n");
  EXPECT_EQ(r.out, "Label16=Число витков катушки = 15'7 витков\n");
}

TEST(Script, LinesEndAtLfCrLfOrALoneCr) {
  const std::string expected =
      "Label6=Величина индуктивности = 5.0151  мкГн\n"
      "Label9=Вспомогательная величина LC =501.51\n";
  // Each end is made a std::string so that the additions below join text instead of adding
  // pointers.
  for (const std::string end : {"\n", "\r\n", "\r"}) {
    const Outcome r = RunText("type Edit1 7.1" + end + "type Edit2 100" + end + "click Button1" + end + "print Label6" +
                              end + "print Label9" + end);
    EXPECT_EQ(r.status, 0);
    // The label is the first byte's code followed by the length: "101" for LF, "132" for CR LF,
    // "131" for a lone CR.
    EXPECT_EQ(r.out, expected) << static_cast<int>(end[0]) << end.size();
  }
  // Line numbers count every kind of end once.
  struct Row {
    const char* script;
    const char* err;
  } const table[] = {
      {"\r\rjump\n", "korvelix-cli: line 3: unknown command 'jump'\n"},
      {"\r\n\r\njump\n", "korvelix-cli: line 3: unknown command 'jump'\n"},
      {"# a\r\n\rprint Edit1\rjump", "korvelix-cli: line 4: unknown command 'jump'\n"},
      {"print Edit1\r\r\njump\r", "korvelix-cli: line 3: unknown command 'jump'\n"},
  };
  for (const auto& row : table) EXPECT_EQ(RunText(row.script).err, row.err) << row.script;
}

// An overlong form of ASCII is no ASCII: it must not compute as "7.1".
TEST(Script, IllFormedUtf8IsOneQuestionMarkPerMaximalSubpart) {
  // The byte pairs are overlong forms of '7', '.' and '1'. Neither byte of a pair can belong to a
  // well-formed character here, so three pairs give six question marks.
  const Outcome r = RunText("type Edit1 \xC0\xB7\xC0\xAE\xC0\xB1\ntype Edit2 100\nclick Button1\n"
                            "type Edit1 1\xC0\x80" "\nprint Edit1\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "error: EConvertError: '" + std::string(6, '?') + "' is not a valid floating point value.\nEdit1=1??\n");
}

// A stream buffer that gives its text, then fails the way a device does:
// reading throws, as a file buffer's read error does; writing takes `room`
// bytes and then refuses.
class FailingBuffer : public std::streambuf {
 public:
  FailingBuffer(std::string text, std::size_t room) : text_(std::move(text)), room_(room) {
    // The get area points into the member text_, not the parameter, so it lives as long as the
    // buffer. A copy of this object would still point into the text of its source.
    setg(text_.data(), text_.data(), text_.data() + text_.size());
  }
  std::string written;

 protected:
  // Called once the get area is used up, so the whole text is delivered before the failure. An
  // istream's own read functions turn the throw into badbit by default.
  int_type underflow() override { throw std::ios_base::failure("read error"); }
  int_type overflow(int_type c) override {
    // An eof argument brings no character to store; the answer must differ from eof, which would
    // mean failure.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    // No put area is ever set, so characters arrive here one at a time and the limit holds to the
    // byte.
    if (written.size() >= room_) return traits_type::eof();
    written.push_back(traits_type::to_char_type(c));
    return c;
  }

 private:
  std::string text_;
  std::size_t room_;
};

TEST(Script, AReadFailureEndsTheRunWithStatus2AndKeepsTheOutput) {
  // The text breaks off inside a third command. That piece must not run as a line, or the report
  // would be about the name 'Ed' and not about reading.
  FailingBuffer input("type Edit1 7\nprint Edit1\nprint Ed", 0);
  std::istream in(&input);
  std::ostringstream out, err;
  EXPECT_EQ(RunScript(in, out, err), kRunFailed);
  EXPECT_EQ(out.str(), "Edit1=7\n");
  EXPECT_EQ(err.str().rfind("korvelix-cli: line 3: cannot read the script", 0), 0u) << err.str();
}

TEST(Script, AWriteFailureEndsTheRunWithStatus2) {
  struct Row {
    const char* script;
    // With room for 10 bytes the first print takes 8, line end included, and the second gets 2
    // through: "Ed".
    std::size_t room;
    const char* written;
  } const table[] = {
      {"type Edit1 7\nprint Edit1\nprint Edit1\nprint Edit1\n", 10, "Edit1=7\nEd"},
      {"type Edit1 7\nprint Edit1\n", 0, ""},
  };
  for (const auto& row : table) {
    std::istringstream in(row.script);
    FailingBuffer output("", row.room);
    std::ostream out(&output);
    std::ostringstream err;
    EXPECT_EQ(RunScript(in, out, err), kRunFailed) << row.script;
    EXPECT_EQ(output.written, row.written) << row.script;
    EXPECT_EQ(err.str().rfind("korvelix-cli: cannot write the output", 0), 0u) << err.str();
  }
}

// Each run is a program start of its own: a separator or a fault of one run
// does not reach the next in the same process.
TEST(Script, RunsInOneProcessAreIndependent) {
  const Outcome comma = RunText("separator ,\ntype Edit1 1e-30\ntype Edit2 100\nclick Button1\n");
  EXPECT_EQ(comma.out, "error: EOverflow: Floating point overflow.\n");
  // A comma left over from the first run would spoil the reading of 7.1 or show in the result, and
  // a leftover overflow would put an error line before it.
  const Outcome dot = RunText("type Edit1 7.1\ntype Edit2 100\nclick Button1\nprint Edit24\n");
  EXPECT_EQ(dot.out, "Edit24=5.01507616043091\n");
}

}  // namespace
}  // namespace korvelix::cli
