/*
 * Turns true-colour images into 8-bit indexed ones whose pixel values are positions in kPalette16,
 * by two routes. One diffuses rounding error among the masked pixels, using only the inks it is
 * given, and matches the rest to their nearest palette colour. The other accepts exact palette
 * colours only and throws on anything else, recording fully transparent pixels in a separate mask.
 * Both write into a blank image that already carries the palette as its colour table.
 */
#include "palette16.h"

#include <QColor>

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <vector>

namespace draw_assets {

namespace {

struct Rgbf {
    float r = 0, g = 0, b = 0;
};

// Weighted squared distance; green counts most, as the eye sees it so, which
// keeps dithered skin tones from drifting towards purple or teal.
float distance2(const Rgbf& a, QRgb p)
{
    const float dr = a.r - float(qRed(p));
    const float dg = a.g - float(qGreen(p));
    const float db = a.b - float(qBlue(p));
    // A difference of 10 costs 400 in green, 300 in red and 200 in blue.
    return 3.0f * dr * dr + 4.0f * dg * dg + 2.0f * db * db;
}

// Needs at least one ink, and each must be a valid kPalette16 index. The strict comparison lets
// the earlier ink win a tie.
int nearest(const Rgbf& c, std::span<const int> inks)
{
    int best = inks.front();
    float bestD = std::numeric_limits<float>::max();
    for (int i : inks) {
        const float d = distance2(c, kPalette16[std::size_t(i)]);
        if (d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

QImage blankIndexed(int w, int h)
{
    QImage out(w, h, QImage::Format_Indexed8);
    QList<QRgb> table(kPalette16.begin(), kPalette16.end());
    out.setColorTable(table);
    // A new QImage holds uninitialised pixels; toPalette16Exact relies on this fill, since it
    // leaves transparent pixels at index 0.
    out.fill(0);
    return out;
}

}  // namespace

int nearestIndex(QRgb c)
{
    static constexpr std::array<int, 16> kAll = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    return nearest(Rgbf{float(qRed(c)), float(qGreen(c)), float(qBlue(c))}, kAll);
}

QImage ditherToPalette16(const QImage& rgb, const QImage& mask, std::span<const int> inks)
{
    if (inks.empty())
        throw std::invalid_argument("ditherToPalette16: no inks");
    const int w = rgb.width();
    const int h = rgb.height();
    const QImage src = rgb.convertToFormat(QImage::Format_RGB32);
    const QImage m = mask.convertToFormat(QImage::Format_Grayscale8);
    // Despite its name, this holds each pixel's source colour plus the error received so far.
    std::vector<Rgbf> err(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const QRgb p = src.pixel(x, y);
            err[std::size_t(y) * std::size_t(w) + std::size_t(x)] =
                Rgbf{float(qRed(p)), float(qGreen(p)), float(qBlue(p))};
        }
    // The bounds tests come first so that neighbours off the edge are never looked up. The mask
    // must cover the whole picture.
    const auto masked = [&](int x, int y) {
        return x >= 0 && x < w && y >= 0 && y < h && qGray(m.pixel(x, y)) != 0;
    };

    QImage out = blankIndexed(w, h);
    for (int y = 0; y < h; ++y) {
        // Rows alternate direction, and dir mirrors the spread to match, so error only reaches
        // pixels still to be visited: on odd rows spread(1, 0) goes to x - 1.
        const bool leftToRight = (y % 2) == 0;
        const int dir = leftToRight ? 1 : -1;
        for (int i = 0; i < w; ++i) {
            const int x = leftToRight ? i : w - 1 - i;
            Rgbf& c = err[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            if (!masked(x, y)) {
                out.setPixel(x, y, uint(nearestIndex(src.pixel(x, y))));
                continue;
            }
            // Received error can push a channel outside 0 to 255; clamping before the match also
            // limits what is passed on.
            c.r = std::clamp(c.r, 0.0f, 255.0f);
            c.g = std::clamp(c.g, 0.0f, 255.0f);
            c.b = std::clamp(c.b, 0.0f, 255.0f);
            const int idx = nearest(c, inks);
            out.setPixel(x, y, uint(idx));
            const QRgb p = kPalette16[std::size_t(idx)];
            // Passing on a little less than the whole error keeps fine
            // features (an eyelid, a lip) from dissolving into the grain.
            constexpr float kBleed = 0.85f;
            // With red at 100 and an ink red of 128, e.r is -23.8, and the next pixel in the row
            // receives 7/16 of that, about -10.4.
            const Rgbf e{kBleed * (c.r - float(qRed(p))), kBleed * (c.g - float(qGreen(p))),
                         kBleed * (c.b - float(qBlue(p)))};
            const auto spread = [&](int dx, int dy, float f) {
                const int nx = x + dx * dir;
                const int ny = y + dy;
                // Error aimed outside the mask is dropped, not shared among the other neighbours.
                if (!masked(nx, ny))
                    return;
                Rgbf& n = err[std::size_t(ny) * std::size_t(w) + std::size_t(nx)];
                n.r += e.r * f;
                n.g += e.g * f;
                n.b += e.b * f;
            };
            spread(1, 0, 7.0f / 16);
            spread(-1, 1, 3.0f / 16);
            spread(0, 1, 5.0f / 16);
            spread(1, 1, 1.0f / 16);
        }
    }
    return out;
}

QImage toPalette16Exact(const QImage& argb, QImage* transparentMask)
{
    const QImage src = argb.convertToFormat(QImage::Format_ARGB32);
    QImage out = blankIndexed(src.width(), src.height());
    QImage tmask(src.width(), src.height(), QImage::Format_Grayscale8);
    tmask.fill(0);
    for (int y = 0; y < src.height(); ++y)
        for (int x = 0; x < src.width(); ++x) {
            const QRgb p = src.pixel(x, y);
            if (qAlpha(p) == 0) {
                tmask.scanLine(y)[x] = 255;
                continue;
            }
            // Partly transparent pixels are rejected even when their colour matches.
            const auto it = std::find(kPalette16.begin(), kPalette16.end(), p | 0xFF000000u);
            if (qAlpha(p) != 255 || it == kPalette16.end())
                throw std::runtime_error("picture holds a colour outside the 16-colour palette");
            out.setPixel(x, y, uint(it - kPalette16.begin()));
        }
    // Reached only on success, so a throw leaves the caller's mask untouched.
    if (transparentMask)
        *transparentMask = tmask;
    return out;
}

}  // namespace draw_assets
