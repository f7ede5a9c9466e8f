/*
 * Draws black-on-white line art on a grid of design units, each s_ device pixels wide, so one set
 * of calls gives the same picture at every scale. Straight lines, dashes, dots and frames become
 * filled rectangles, curves and hatching are decided pixel by pixel, and slanted lines and
 * arrowheads go through QPainter without antialiasing. Coordinates name whole units and both ends
 * are included. The painter stays open on the image from construction until finish(), which closes
 * it, forces the last grey pixels to black or white and hands the image out, so it must be the
 * last call.
 */
#include "line_drawing.h"

#include <QFont>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

namespace draw_assets {

namespace {

// Letters are sized for the 1x picture; 12 px oblique DejaVu Sans is the
// smallest face whose aliased glyphs stay clean (a slanted l, not a bar).
constexpr int kLabelPixelSize = 12;
const char* const kLabelFamily = "DejaVu Sans";
const char* const kLabelFamilyTailedL = "DejaVu Sans Mono";

// A tiny deterministic generator so the speckles are the same on every run
// and at every scale.
unsigned nextRandom(unsigned& state)
{
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after very few steps, so they are dropped.
    return state >> 8;
}

}  // namespace

// Splits a length into alternating dashes and gaps that begin and end with a dash and add up to it
// exactly. Gaps keep their width and the dashes absorb the rest: length 20, dash 4, gap 2 gives k
// = 3 and 14 units of dash, so 4 2 3 2 3 2 4.
std::vector<int> fitDashes(int length, int dash, int gap)
{
    if (length <= 0 || dash <= 0 || gap < 0)
        throw std::invalid_argument("fitDashes: bad pattern");
    // k gaps and k + 1 dashes; choose k so that the dashes come out nearest
    // to the wanted length.
    const int k = std::max(0, int(std::lround(double(length - dash) / double(dash + gap))));
    // If the gaps leave less than one unit for each dash, the line is drawn solid. Length 3 with
    // dash 1 and gap 3 rounds to k = 1 and leaves 0 units for two dashes, so the result is a
    // single 3.
    const int dashTotal = length - k * gap;
    if (dashTotal < k + 1)
        return {length};
    std::vector<int> out;
    const int base = dashTotal / (k + 1);
    int extra = dashTotal % (k + 1);
    std::vector<int> dashes(std::size_t(k + 1), base);
    // Give spare pixels to the outer dashes first, alternately from each end,
    // so the pattern stays symmetric whenever it can.
    for (int i = 0; extra > 0; ++i, --extra) {
        // The order is 0, k, 1, k - 1 and so on. The remainder is smaller than the number of
        // dashes, so no dash gets a second spare pixel.
        const int idx = (i % 2 == 0) ? i / 2 : k - i / 2;
        ++dashes[std::size_t(idx)];
    }
    for (int i = 0; i <= k; ++i) {
        out.push_back(dashes[std::size_t(i)]);
        if (i < k)
            out.push_back(gap);
    }
    return out;
}

// The image holds three bytes a pixel, which finish() relies on when it walks the rows.
LineDrawing::LineDrawing(int width, int height, int scale)
    : image_(width * scale, height * scale, QImage::Format_RGB888), s_(scale)
{
    if (scale < 1)
        throw std::invalid_argument("LineDrawing: scale must be positive");
    image_.fill(Qt::white);
    painter_.begin(&image_);
    painter_.setRenderHint(QPainter::Antialiasing, false);
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

LineDrawing::~LineDrawing()
{
    // A drawing dropped before finish() still has an open painter, which must be ended before its
    // image is destroyed.
    if (painter_.isActive())
        painter_.end();
}

// Takes device pixels, unlike the drawing calls in design units, which multiply by s_ before they
// come here.
void LineDrawing::fillDevice(int x, int y, int w, int h)
{
    painter_.fillRect(x, y, w, h, Qt::black);
}

void LineDrawing::plotDevice(int x, int y)
{
    fillDevice(x, y, 1, 1);
}

void LineDrawing::hline(int x0, int x1, int y, int weight)
{
    if (x1 < x0)
        std::swap(x0, x1);
    // Both ends count, hence the + 1: at scale 2, units 3 to 5 become device pixels 6 to 11. Extra
    // weight grows downwards from y, and in vline to the right of x.
    fillDevice(x0 * s_, y * s_, (x1 - x0 + 1) * s_, weight * s_);
}

void LineDrawing::vline(int x, int y0, int y1, int weight)
{
    if (y1 < y0)
        std::swap(y0, y1);
    fillDevice(x * s_, y0 * s_, weight * s_, (y1 - y0 + 1) * s_);
}

void LineDrawing::frame(int x0, int y0, int x1, int y1, int weight)
{
    hline(x0, x1, y0, weight);
    // The far edges step back by weight - 1 so that a thick frame stays within its corners: with
    // y1 = 20 and weight 2 the bottom edge covers rows 19 and 20.
    hline(x0, x1, y1 - weight + 1, weight);
    vline(x0, y0, y1, weight);
    vline(x1 - weight + 1, y0, y1, weight);
}

void LineDrawing::line(QPointF a, QPointF b)
{
    QPen pen(Qt::black);
    pen.setWidth(s_);
    // Square caps make the 2x line cover both end pixels, as the 1x one does.
    pen.setCapStyle(Qt::SquareCap);
    painter_.setPen(pen);
    // Moves each end from the corner of its unit to the centre: at scale 2, coordinate 3 becomes
    // 7, the middle of device pixels 6 and 7.
    const QPointF half(0.5, 0.5);
    painter_.drawLine((a + half) * s_, (b + half) * s_);
    painter_.setPen(Qt::NoPen);
}

void LineDrawing::dashedH(int x0, int x1, int y, int dash, int gap)
{
    // Without the swap a reversed line would give fitDashes a length of zero or less, which
    // throws, except when the two ends are equal.
    if (x1 < x0)
        std::swap(x0, x1);
    int x = x0;
    bool on = true;
    // The pattern is fitted in design units, not device pixels, so the dashes fall in the same
    // places at every scale.
    for (int len : fitDashes(x1 - x0 + 1, dash, gap)) {
        if (on)
            hline(x, x + len - 1, y);
        x += len;
        on = !on;
    }
}

void LineDrawing::dashedV(int x, int y0, int y1, int dash, int gap)
{
    if (y1 < y0)
        std::swap(y0, y1);
    int y = y0;
    bool on = true;
    for (int len : fitDashes(y1 - y0 + 1, dash, gap)) {
        if (on)
            vline(x, y, y + len - 1);
        y += len;
        on = !on;
    }
}

void LineDrawing::centreLineV(int x, int y0, int y1, int dash)
{
    if (y1 < y0)
        std::swap(y0, y1);
    constexpr int kGap = 2;
    // Each "gap" of the fitted pattern is gap, dot, gap.
    int y = y0;
    bool on = true;
    // With dash 6, a line over units 0 to 16 is split 6 5 6: dashes on 0 to 5 and 11 to 16, and
    // the dot on 8, in the middle of the gap.
    for (int len : fitDashes(y1 - y0 + 1, dash, 2 * kGap + 1)) {
        if (on)
            vline(x, y, y + len - 1);
        else
            vline(x, y + kGap, y + kGap);
        y += len;
        on = !on;
    }
}

// Plots the pixels whose centres lie within half a line width of the radius. At scale 1 a radius
// of 5 takes distances from 4.5 up to but not including 5.5; at scale 2 the band is 9 to 11.
void LineDrawing::ring(double cx, double cy, double r, Half half)
{
    const double dcx = (cx + 0.5) * s_;
    const double dcy = (cy + 0.5) * s_;
    const double inner = r * s_ - s_ / 2.0;
    const double outer = r * s_ + s_ / 2.0;
    const int x0 = int(std::floor(dcx - outer)) - 1;
    const int x1 = int(std::ceil(dcx + outer)) + 1;
    const int y0 = int(std::floor(dcy - outer)) - 1;
    const int y1 = int(std::ceil(dcy + outer)) + 1;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            // Each half reaches half a line width past the centre, so for a whole-numbered cx both
            // halves include the centre column and meet without a gap.
            if (half == Half::Left && !(px < dcx + s_ / 2.0))
                continue;
            if (half == Half::Right && !(px > dcx - s_ / 2.0))
                continue;
            const double d = std::hypot(px - dcx, py - dcy);
            if (d >= inner && d < outer)
                plotDevice(x, y);
        }
}

// The edge itself is left out: at scale 1 a radius of 2 gives three pixels across the centre, and
// a radius of 0 draws nothing.
void LineDrawing::disc(double cx, double cy, double r)
{
    const double dcx = (cx + 0.5) * s_;
    const double dcy = (cy + 0.5) * s_;
    const double rr = r * s_;
    for (int y = int(std::floor(dcy - rr)) - 1; y <= int(std::ceil(dcy + rr)) + 1; ++y)
        for (int x = int(std::floor(dcx - rr)) - 1; x <= int(std::ceil(dcx + rr)) + 1; ++x)
            if (std::hypot(x + 0.5 - dcx, y + 0.5 - dcy) < rr)
                plotDevice(x, y);
}

void LineDrawing::arrowhead(int x, int y, Dir dir, int length, double halfWidth)
{
    // Worked in device pixels from the tip backwards: row i of the head is
    // i + 0.5 pixels behind the tip edge and widens linearly from one line
    // width at the tip.
    const bool vertical = dir == Dir::Up || dir == Dir::Down;
    const double axis = ((vertical ? x : y) + 0.5) * s_;
    const double slope = halfWidth / length;
    for (int i = 0; i < length * s_; ++i) {
        const double t = i + 0.5;
        const double half = s_ / 2.0 + t * slope;
        // Rounding inwards to pixel centres keeps the head symmetric about its axis. At scale 1
        // with length 6 and half width 2, the first row is one pixel wide and the last one five.
        const int from = int(std::ceil(axis - half - 0.5));
        const int to = int(std::floor(axis + half - 0.5));
        int along = 0;
        switch (dir) {
        case Dir::Up: along = y * s_ + i; break;
        // Down and Right start from the last device pixel of the tip's unit, Up and Left from the
        // first, so the point reaches the outer edge of that unit in every direction.
        case Dir::Down: along = (y + 1) * s_ - 1 - i; break;
        case Dir::Left: along = x * s_ + i; break;
        case Dir::Right: along = (x + 1) * s_ - 1 - i; break;
        }
        if (vertical)
            fillDevice(from, along, to - from + 1, 1);
        else
            fillDevice(along, from, 1, to - from + 1);
    }
}

void LineDrawing::arrowheadAlong(QPointF from, QPointF tip, double length, double halfWidth)
{
    const QPointF d = tip - from;
    const double len = std::hypot(d.x(), d.y());
    // With both points equal there is no direction to follow, and the division below would be by
    // zero.
    if (len <= 0)
        return;
    const QPointF u = d / len;
    const QPointF n(-u.y(), u.x());
    const QPointF half(0.5, 0.5);
    // Pushes the tip from the centre of its unit to the far edge: for a line running right to x =
    // 10 at scale 1 the point lies at 11.
    const QPointF t = (tip + half) * s_ + u * (0.5 * s_);
    const QPointF base = t - u * (length * s_);
    QPolygonF head;
    head << t << base + n * (halfWidth * s_) << base - n * (halfWidth * s_);
    painter_.setPen(Qt::NoPen);
    painter_.setBrush(Qt::black);
    painter_.drawPolygon(head);
    painter_.setBrush(Qt::NoBrush);
}

// Expects x0 <= x1, as dimensionV expects y0 <= y1: the line would swap reversed ends, but the
// arrowheads would not.
void LineDrawing::dimensionH(int x0, int x1, int y)
{
    hline(x0, x1, y);
    arrowhead(x0, y, Dir::Left);
    arrowhead(x1, y, Dir::Right);
}

void LineDrawing::dimensionV(int x, int y0, int y1)
{
    vline(x, y0, y1);
    arrowhead(x, y0, Dir::Up);
    arrowhead(x, y1, Dir::Down);
}

void LineDrawing::hatch(int x0, int y0, int x1, int y1, int pitch)
{
    const int period = pitch * s_;
    // Pixels with the same x + y form one stroke, rising to the right. The sum counts from the
    // image's origin, not the area's corner, so strokes in neighbouring areas of equal pitch line
    // up.
    for (int y = y0 * s_; y < (y1 + 1) * s_; ++y)
        for (int x = x0 * s_; x < (x1 + 1) * s_; ++x)
            if ((x + y) % period < s_)
                plotDevice(x, y);
}

void LineDrawing::speckle(int x0, int y0, int x1, int y1, int cell, unsigned seed)
{
    // One dot per cell, kept off the cell's last row and column so that dots
    // of neighbouring cells never touch and read as grains, not as lines.
    unsigned state = seed;
    // The last cell may overhang by one unit, which is just the column or row that never holds a
    // dot. The cell must be at least 2, since the offsets are taken modulo cell - 1.
    for (int cy = y0; cy + cell - 1 <= y1 + 1; cy += cell)
        for (int cx = x0; cx + cell - 1 <= x1 + 1; cx += cell) {
            // Every cell draws two numbers, first across and then down; changing that order or the
            // number of draws moves all later dots.
            const int dx = int(nextRandom(state) % unsigned(cell - 1));
            const int dy = int(nextRandom(state) % unsigned(cell - 1));
            const int x = std::min(cx + dx, x1);
            const int y = std::min(cy + dy, y1);
            fillDevice(x * s_, y * s_, s_, s_);
        }
}

// Draws the text on a scratch sheet, measures the black pixels and copies just those, so the
// anchor applies to the visible ink and not to the font's own spacing.
void LineDrawing::label(const QString& text, double x, double y, Anchor anchor)
{
    // A lone "l" would be a bare slanted stroke in DejaVu Sans; the mono face
    // of the same family gives it the tail that tells it from a line.
    QFont font(text == QStringLiteral("l") ? kLabelFamilyTailedL : kLabelFamily);
    font.setPixelSize(kLabelPixelSize * s_);
    font.setItalic(true);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));

    // Leaves one letter size free on the left and puts the baseline two sizes down, as slanted
    // glyphs can reach outside their nominal box.
    const int sheetW = kLabelPixelSize * s_ * (int(text.size()) + 2);
    const int sheetH = kLabelPixelSize * s_ * 3;
    QImage sheet(sheetW, sheetH, QImage::Format_RGB888);
    sheet.fill(Qt::white);
    {
        QPainter p(&sheet);
        p.setRenderHint(QPainter::TextAntialiasing, false);
        p.setFont(font);
        p.setPen(Qt::black);
        p.drawText(kLabelPixelSize * s_, kLabelPixelSize * s_ * 2, text);
    }
    int left = sheetW, right = -1, top = sheetH, bottom = -1;
    for (int sy = 0; sy < sheetH; ++sy)
        for (int sx = 0; sx < sheetW; ++sx)
            if (qGray(sheet.pixel(sx, sy)) < 128) {
                left = std::min(left, sx);
                right = std::max(right, sx);
                top = std::min(top, sy);
                bottom = std::max(bottom, sy);
            }
    // Empty or blank text leaves no ink, and nothing is drawn.
    if (right < 0)
        return;
    const int inkW = right - left + 1;
    const int inkH = bottom - top + 1;
    const auto centred = [this](double c, int extent) {
        // At scale 1, ink 7 pixels wide centred on 10 starts at 10.5 - 3.5 = 7 and ends at 13.
        return int(std::lround((c + 0.5) * s_ - extent / 2.0));
    };
    const auto firstDevice = [this](double px) { return int(std::lround(px)) * s_; };
    // At scale 2, unit 10 covers device pixels 20 and 21. Above and LeftOf end the ink on 21,
    // Below and RightOf start it on 20, so the anchor unit itself is used and any clearance is up
    // to the caller.
    const auto lastDevice = [this](double px) { return (int(std::lround(px)) + 1) * s_ - 1; };
    int ox = 0;  // device position of the ink's top-left corner
    int oy = 0;
    switch (anchor) {
    case Anchor::Centre:
        ox = centred(x, inkW);
        oy = centred(y, inkH);
        break;
    case Anchor::Above:
        ox = centred(x, inkW);
        oy = lastDevice(y) - inkH + 1;
        break;
    case Anchor::Below:
        ox = centred(x, inkW);
        oy = firstDevice(y);
        break;
    case Anchor::LeftOf:
        ox = lastDevice(x) - inkW + 1;
        oy = centred(y, inkH);
        break;
    case Anchor::RightOf:
        ox = firstDevice(x);
        oy = centred(y, inkH);
        break;
    }
    for (int sy = top; sy <= bottom; ++sy)
        for (int sx = left; sx <= right; ++sx)
            if (qGray(sheet.pixel(sx, sy)) < 128)
                plotDevice(ox + sx - left, oy + sy - top);
}

QImage LineDrawing::finish()
{
    // The painter has to let go of the image before its bytes are changed directly.
    painter_.end();
    int stray = 0;
    for (int y = 0; y < image_.height(); ++y) {
        uchar* line = image_.scanLine(y);
        for (int x = 0; x < image_.width(); ++x) {
            uchar* p = line + 3 * x;
            const bool black = p[0] == 0 && p[1] == 0 && p[2] == 0;
            const bool white = p[0] == 255 && p[1] == 255 && p[2] == 255;
            if (!black && !white) {
                ++stray;
                // The three channels are averaged, and anything below 128 turns black; the count
                // only leads to a warning, and the image is still returned.
                const uchar v = (p[0] + p[1] + p[2]) / 3 < 128 ? 0 : 255;
                p[0] = p[1] = p[2] = v;
            }
        }
    }
    if (stray > 0)
        std::fprintf(stderr, "warning: %d grey pixels forced to black or white\n", stray);
    return image_;
}

}  // namespace draw_assets
