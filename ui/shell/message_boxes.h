// The boxes the program shows besides its windows: the simple message box of
// the calculators, the error box for every error that leaves an event handler,
// and the math error box of pow and sqrt.
//
// All three are application-modal (every other window of the program waits),
// centred on the screen rather than on the main window, come to the front, and
// return when the user has closed them, giving the focus back to the window
// and the control that had it.
#pragma once

#include <QFontMetrics>
#include <QString>
#include <string>
#include <string_view>

#include "core/dispatch.h"

namespace korvelix::ui::shell {

// The caption of the message box and of the error box: the title of the
// running KorvelixApplication, or the title that the program file's name gives
// under any other application object.
QString ApplicationTitle();

// The simple message box, the field set's message sink:
//   caption ApplicationTitle(), the Windows-1251 text shown as plain text in
//   the message font and word-wrapped to at most half the screen width, no
//   icon, one "OK" button under the text that is the default button and also
//   answers Esc and the close box.
//   ShowMessage("Введите недостающие величины"_w) -> box "Введите недостающие величины"
void ShowMessage(const std::string& cp1251Text);

// What the error boxes show of a Windows-1251 text: core::BoxText, with
// widths as `metrics` measure them.
QString BoxText(std::string_view cp1251Text, const QFontMetrics& metrics, int maxWordWidth);

// The error box: stop icon, caption ApplicationTitle(), one OK, and the
// box's Windows-1251 text as BoxText gives it for the box's font and a
// quarter of the screen's width; where that is shorter, the box's accessible
// description carries the whole text.  Dispatch's error sink, and start-up's
// box for an error that escaped it (core::ErrorBoxOfCurrentException: an
// error from outside the family has an empty text).
//   {kError, "Floating point overflow.", "EOverflow"} -> box "Floating point overflow."
void ShowException(const core::Box& error);

// The math error box, the floating-point unit's math error sink:
//   caption the program file's name without its folder, the text as given
//   (shortened as BoxText does),
//   error icon, one OK.
//   ShowMathError("pow: OVERFLOW error") -> box "pow: OVERFLOW error" captioned "korvelix"
void ShowMathError(const std::string& text);

}  // namespace korvelix::ui::shell
