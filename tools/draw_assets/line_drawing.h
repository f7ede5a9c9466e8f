#pragma once

#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QString>

#include <vector>

namespace draw_assets {

// A black-on-white technical drawing laid out on the 1x pixel grid and drawn
// at an integer scale. Every coordinate is a 1x pixel: (x, y) names the pixel
// whose square is [x, x+1) x [y, y+1); at scale s it becomes an s x s block.
// Each primitive is rasterised so that the 2x picture is the same drawing
// with lines twice as thick, never a resampled copy, and nothing is ever
// anti-aliased: the result holds pure black and pure white only.
class LineDrawing {
public:
    enum class Dir { Up, Down, Left, Right };
    enum class Half { Full, Left, Right };
    // Where a label sits relative to its reference point (see label()).
    enum class Anchor { Centre, Above, Below, LeftOf, RightOf };

    LineDrawing(int width, int height, int scale);
    LineDrawing(const LineDrawing&) = delete;
    LineDrawing& operator=(const LineDrawing&) = delete;
    ~LineDrawing();

    int scale() const { return s_; }

    // Solid strokes; `weight` pixels thick, growing down (hline) or right (vline).
    void hline(int x0, int x1, int y, int weight = 1);
    void vline(int x, int y0, int y1, int weight = 1);
    // Rectangle outline; the weight grows inwards from the given bounds.
    void frame(int x0, int y0, int x1, int y1, int weight = 1);
    // Thin straight line between pixel centres, both end pixels included.
    void line(QPointF a, QPointF b);

    // Dashed strokes that begin and end with a dash: dashes of about `dash`
    // pixels separated by `gap`, evened out to fit the length exactly.
    void dashedH(int x0, int x1, int y, int dash, int gap);
    void dashedV(int x, int y0, int y1, int dash, int gap);
    // Dash-dot centre line: long dashes (about `dash`), each pair separated by
    // gap, dot, gap; starts and ends with a long dash.
    void centreLineV(int x, int y0, int y1, int dash = 10);

    // Circle of radius r (in pixels) around the centre of pixel (cx, cy),
    // one pixel thick; Half::Left keeps only the part left of the centre
    // column (inclusive), as for a coil's half-loop.
    void ring(double cx, double cy, double r, Half half = Half::Full);
    // Solid disc, for junction dots and speckles.
    void disc(double cx, double cy, double r);

    // Solid arrowhead whose tip is pixel (x, y), pointing `dir`, `length`
    // pixels long and about 2 * halfWidth + 1 wide at its base.
    void arrowhead(int x, int y, Dir dir, int length = 9, double halfWidth = 2.4);
    // Arrowhead for a slanted line, tip at the centre of pixel `tip`.
    void arrowheadAlong(QPointF from, QPointF tip, double length = 8, double halfWidth = 2.6);

    // Dimension lines with arrowheads at both ends pointing outwards; the
    // tips are the first and last pixels of the span.
    void dimensionH(int x0, int x1, int y);
    void dimensionV(int x, int y0, int y1);

    // 45-degree section hatching (rising to the right) inside the rectangle,
    // one line every `pitch` pixels.
    void hatch(int x0, int y0, int x1, int y1, int pitch);
    // Irregular dots, about one per cell x cell square, for a wound winding.
    void speckle(int x0, int y0, int x1, int y1, int cell, unsigned seed);

    // Lettering: a small oblique sans-serif, placed by its ink, not by font
    // metrics, so that clearances hold at either scale.
    //   Centre:  ink centred on (x, y) (pixel centres, fractions allowed)
    //   Above:   ink centred on x, its lowest row is y
    //   Below:   ink centred on x, its top row is y
    //   LeftOf:  ink centred on y, its rightmost column is x
    //   RightOf: ink centred on y, its leftmost column is x
    void label(const QString& text, double x, double y, Anchor anchor = Anchor::Centre);

    // Ends drawing and returns the picture, forced to pure black and white.
    QImage finish();

private:
    void fillDevice(int x, int y, int w, int h);
    void plotDevice(int x, int y);

    QImage image_;
    QPainter painter_;
    int s_;
};

// Splits `length` pixels into dashes and gaps that start and end with a dash,
// keeping the dashes as close to `dash` as the length allows. Returned as the
// lengths of dash, gap, dash, gap, ..., dash.
std::vector<int> fitDashes(int length, int dash, int gap);

}  // namespace draw_assets
