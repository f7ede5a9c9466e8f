#include "app_icon.h"

#include "palette16.h"

#include <QPainter>

#include <iterator>
#include <stdexcept>

namespace draw_assets {

namespace {

// The design grid is the 32 x 32 icon; larger icons are drawn on the same
// grid with every unit k pixels wide, and add the few details a unit is too
// coarse for, so the big versions look drawn rather than blown up.
struct Tower {
    int x0, y0, x1, y1;  // inclusive, in design units
    bool front;
};

constexpr Tower kTowers[] = {
    {2, 8, 11, 31, false},   // back left
    {15, 1, 27, 31, false},  // back right, the tallest
    {6, 13, 16, 31, true},   // front left
    {20, 18, 30, 31, true},  // front right
};

constexpr int kWindow = 2;  // window size in units
constexpr int kPitch = 3;   // window plus the gap to the next

// Which windows are lit: fixed, so every size shows the same evening.
bool lit(int tower, int col, int row)
{
    unsigned h = unsigned(tower * 977 + col * 131 + row * 71 + 12345);
    h ^= h >> 7;
    h *= 2654435761u;
    return (h >> 13) % 100u < 40u;
}

QColor colour(int index)
{
    return QColor::fromRgb(kPalette16[std::size_t(index)]);
}

}  // namespace

QImage drawAppIcon(int size)
{
    if (size % 32 != 0)
        throw std::invalid_argument("icon size must be a multiple of 32");
    const int k = size / 32;
    // Details that only the larger sizes have room for: thinner lit edges,
    // a shaded right-hand side on the front towers and a glint in each window.
    const int edge = k <= 2 ? k : (k * 3 + 2) / 4;
    const int shade = k >= 4 ? k / 2 : 0;
    const int glint = k / 4;

    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    const auto unitRect = [&](int x0, int y0, int x1, int y1, int index) {
        p.fillRect(x0 * k, y0 * k, (x1 - x0 + 1) * k, (y1 - y0 + 1) * k, colour(index));
    };

    for (int t = 0; t < int(std::size(kTowers)); ++t) {
        const Tower& tw = kTowers[t];
        unitRect(tw.x0, tw.y0, tw.x1, tw.y1, tw.front ? kBlue : kNavy);
        if (tw.front && shade > 0)
            p.fillRect((tw.x1 + 1) * k - shade, tw.y0 * k, shade, (tw.y1 - tw.y0 + 1) * k, colour(kNavy));

        // Windows sit centred across the face; the front towers lose one
        // unit at the left and top to their lit edges.
        const int faceX0 = tw.x0 + (tw.front ? 1 : 0);
        const int faceY0 = tw.y0 + (tw.front ? 1 : 0);
        const int faceW = tw.x1 - faceX0 + 1;
        const int cols = (faceW - 1) / kPitch;
        const int left = faceX0 + (faceW - (cols * kPitch - 1)) / 2;
        const int top = faceY0 + 1;
        for (int row = 0; top + row * kPitch + kWindow - 1 <= tw.y1 - 1; ++row)
            for (int col = 0; col < cols; ++col) {
                const int x = left + col * kPitch;
                const int y = top + row * kPitch;
                const bool on = lit(t, col, row);
                unitRect(x, y, x + kWindow - 1, y + kWindow - 1, on ? kYellow : kGrey);
                if (glint > 0) {
                    const QColor shine = colour(on ? kWhite : kSilver);
                    p.fillRect(x * k, y * k, kWindow * k, glint, shine);
                    p.fillRect(x * k, y * k, glint, kWindow * k, shine);
                }
            }

        if (tw.front) {
            p.fillRect(tw.x0 * k, tw.y0 * k, (tw.x1 - tw.x0 + 1) * k, edge, colour(kCyan));
            p.fillRect(tw.x0 * k, tw.y0 * k, edge, (tw.y1 - tw.y0 + 1) * k, colour(kCyan));
        }
    }
    p.end();
    return img;
}

}  // namespace draw_assets
