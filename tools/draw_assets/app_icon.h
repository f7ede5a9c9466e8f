#pragma once

#include <QImage>

namespace draw_assets {

// The application icon, four overlapping tower blocks, drawn at size x size
// pixels (32 is the design size; 64, 128 and 256 are redrawn, not resampled).
// Only palette colours and fully transparent pixels are used.
QImage drawAppIcon(int size);

}  // namespace draw_assets
