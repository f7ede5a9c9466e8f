#pragma once

#include <QImage>

namespace draw_assets {

// The About box's decorative picture, 153 x 139 at scale 1: a bronze-toned
// classical head in profile, dithered to the 16-colour palette, on the
// dialog-grey ground, with three blue serif capitals and a thin yellow curve.
// Returns an Indexed8 image whose colour table is kPalette16.
QImage drawAboutPicture(int scale);

}  // namespace draw_assets
