// The layout table's colours as the user sees them, written out here rather
// than taken from the window's own mapping, so a wrong mapping is caught.
#pragma once

#include <QColor>

#include "layout/form_layout.h"

namespace korvelix::ui::testing {

// An invalid colour for WindowText: the palette's own.
inline QColor Rgb(layout::Colour colour) {
  using enum layout::Colour;
  switch (colour) {
    case Black: return QColor(0x00, 0x00, 0x00);
    case Blue: return QColor(0x00, 0x00, 0xFF);
    case Maroon: return QColor(0x80, 0x00, 0x00);
    case Purple: return QColor(0x80, 0x00, 0x80);
    case Red: return QColor(0xFF, 0x00, 0x00);
    case WindowText: break;
  }
  return {};
}

}  // namespace korvelix::ui::testing
