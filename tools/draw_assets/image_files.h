#pragma once

#include <QImage>
#include <QString>

namespace draw_assets {

// The writers are our own rather than QImage::save, because the program's
// pictures must keep a fixed file layout: Qt picks the bit depth itself and
// cannot write 4-bit files at all.

// 24-bit uncompressed BMP (BITMAPINFOHEADER, 96 dpi).
void writeBmp24(const QImage& image, const QString& path);

// 4-bit uncompressed BMP with the 16-colour palette; `indexed` is an Indexed8
// image with indices 0..15 into kPalette16.
void writeBmp4(const QImage& indexed, const QString& path);

// Icon file with a single 32 x 32 image in 16 colours (4-bit colour data plus
// the 1-bit transparency mask), the form every Windows version shows.
void writeIco4(const QImage& indexed, const QImage& transparentMask, const QString& path);

// PNG through Qt; throws on failure like the writers above.
void writePng(const QImage& image, const QString& path);

}  // namespace draw_assets
