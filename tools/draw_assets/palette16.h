#pragma once

#include <QImage>
#include <QRgb>

#include <array>
#include <span>

namespace draw_assets {

// The sixteen colours of the classic Windows/VGA palette, in the order of the
// system palette, so that index n here is index n in every 4-bit file.
inline constexpr std::array<QRgb, 16> kPalette16 = {
    0xFF000000u,  //  0 black
    0xFF800000u,  //  1 maroon
    0xFF008000u,  //  2 green
    0xFF808000u,  //  3 olive
    0xFF000080u,  //  4 navy
    0xFF800080u,  //  5 purple
    0xFF008080u,  //  6 teal
    0xFFC0C0C0u,  //  7 silver
    0xFF808080u,  //  8 grey
    0xFFFF0000u,  //  9 red
    0xFF00FF00u,  // 10 lime
    0xFFFFFF00u,  // 11 yellow
    0xFF0000FFu,  // 12 blue
    0xFFFF00FFu,  // 13 fuchsia
    0xFF00FFFFu,  // 14 aqua (cyan)
    0xFFFFFFFFu,  // 15 white
};

enum PaletteIndex : int {
    kBlack = 0, kMaroon = 1, kOlive = 3, kNavy = 4, kSilver = 7, kGrey = 8,
    kRed = 9, kYellow = 11, kBlue = 12, kCyan = 14, kWhite = 15,
};

// Index of the palette colour nearest to c (weighted RGB distance).
int nearestIndex(QRgb c);

// The warm inks a bronze picture is dithered with; leaving out the greys
// keeps mid-tones from turning a dull olive-grey.
inline constexpr std::array<int, 5> kBronzeInks = {kBlack, kMaroon, kOlive, kRed, kYellow};

// Reduces an opaque picture to the palette: pixels where mask is non-zero are
// Floyd-Steinberg dithered (serpentine) with the palette entries listed in
// `inks`, and their error spreads only to other masked pixels, so flat areas
// outside the mask keep exactly their colour. Unmasked pixels must already be
// palette colours. Returns an Indexed8 image whose colour table is kPalette16.
QImage ditherToPalette16(const QImage& rgb, const QImage& mask, std::span<const int> inks);

// Maps an image that holds only palette colours and fully transparent pixels
// to an Indexed8 image (transparent pixels become index 0). When
// transparentMask is given it receives a Grayscale8 image, white where the
// source was transparent. Throws if any other colour turns up, since a stray
// colour would silently change when the 4-bit file is written.
QImage toPalette16Exact(const QImage& argb, QImage* transparentMask);

}  // namespace draw_assets
