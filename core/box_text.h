// What a box shows of its text.  An error message quotes the field text the
// user gave, which may be as long as an edit box holds (or longer, from the
// driver): the part between the first and the last apostrophe is cut, where
// it is too long, to its start and "…".  The start ends at the first line
// break (LF, CR, VT or FF; byte 0x85 is "…" in Windows-1251, no break),
// holds at most kMaxQuotedChars characters, ending at a blank where one is in
// the second half, and no word wider than maxWordWidth as `width` measures it
// in the box's font (a word the box could not wrap would make it wider than
// the screen): such a word is left out, or cut where it is the first.  Blanks
// and no-break spaces around the start are dropped.  The rest, the error's
// own text, stays whole; so does a text without such a part.
//
// Texts are Windows-1251, one byte a character; `width` gets Windows-1251
// texts too, and the front end measures them in its own unit (pixels).
//   "'abc abc … abc' is not a valid floating point value." (8,000 characters) ->
//   "'abc abc … abc…' is not a valid floating point value." (at most kMaxQuotedChars quoted)
//   "'1,5' is not a valid floating point value." -> the same
//   "'a\nb' is not a valid floating point value." -> "'a…' is not a valid floating point value."
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace korvelix::core {

inline constexpr std::size_t kMaxQuotedChars = 100;

using TextWidth = std::function<double(std::string_view cp1251Text)>;

std::string BoxText(std::string_view cp1251Text, const TextWidth& width, double maxWordWidth);

}  // namespace korvelix::core
