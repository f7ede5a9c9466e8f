// The script language of korvelix-cli: a user at the calculator's fields,
// one action per line (UTF-8).
//
//   type NAME TEXT   replace the whole text of edit box NAME (TEXT is everything
//                    after the one space behind NAME; may be empty or blanks),
//                    then run its change handler if it has one
//   click NAME       click a calculator button (Button1, 3, 4, 6..10)
//   print NAME       print "NAME=TEXT" for an edit box or label, or
//                    "StoredInductance=" and the stored inductance (15 digits)
//   separator C      make the one character C the decimal separator; it can
//                    be none of a digit, sign, blank, control character, 'e'
//                    or 'E'
//   # comment        blank lines and lines starting with '#' are skipped
// Lines end at LF, CRLF or a lone CR.
//
// While an action runs it prints, in order:
//   message: TEXT            a missing-input message
//   math error: TEXT         the math error box of pow or sqrt
//   error: CLASS: TEXT       an error leaving a handler, TEXT as the error box shows it
// A malformed line prints "korvelix-cli: line N: WHAT" on the error stream
// and ends the run with status 2; so do a line that cannot be read, an
// output that cannot be written ("korvelix-cli: WHAT"), and an action that
// ends in an error from outside the calculators' family, such as lack of
// memory.  Whatever was printed before stays printed.  Otherwise the status
// is 0.
#pragma once

#include <iosfwd>

namespace korvelix::cli {

inline constexpr int kMalformedScript = 2;

int RunScript(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace korvelix::cli
