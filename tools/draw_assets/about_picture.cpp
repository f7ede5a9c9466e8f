#include "about_picture.h"

#include "palette16.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>

namespace draw_assets {

namespace {

constexpr int kWidth = 153;
constexpr int kHeight = 139;

// Bronze tones before dithering; the palette turns them into mixtures of
// yellow, olive, red, maroon and black, which is what gives the picture its
// grainy, cast-metal look.
const QColor kGold(0xFF, 0xCC, 0x48);
const QColor kAmber(0xF0, 0x7C, 0x28);
const QColor kRust(0xB8, 0x44, 0x1A);
const QColor kBrown(0x6A, 0x26, 0x0C);
const QColor kDeep(0x30, 0x14, 0x06);

// The bust faces left, lit from the upper left. All shapes are laid out on
// the 153 x 139 grid; the painter's scale does the rest.

QPainterPath faceAndBust()
{
    // Front profile from the forehead down, round the cut of the bust and
    // back up under the hair, which is painted over the top of the head.
    QPainterPath p;
    p.moveTo(56, 28);
    p.cubicTo(53, 36, 50.5, 43, 50.5, 49);          // forehead
    p.cubicTo(50.5, 51, 50, 52.5, 50.5, 54);       // brow, a hint of a nasion
    p.cubicTo(47, 60, 43, 66, 40.5, 70.5);         // straight Greek nose
    p.cubicTo(39.5, 72.5, 40.5, 75, 43, 75.2);     // tip
    p.cubicTo(44.5, 75.3, 46, 75.6, 47, 76.5);     // under the nose
    p.cubicTo(46.5, 78, 45, 79.5, 44.6, 81.2);     // upper lip
    p.cubicTo(45.5, 82.2, 46.4, 82.6, 47.4, 82.8); // the lips meet
    p.cubicTo(46, 83.8, 45.3, 85.3, 45.8, 86.8);   // lower lip
    p.cubicTo(47, 88, 48.6, 88.6, 48.8, 90);       // under the lip
    p.cubicTo(46.8, 92.5, 45.8, 96, 47, 99.5);     // chin
    p.cubicTo(48.5, 103, 52.5, 104.8, 57, 105);    // chin underside
    p.cubicTo(61, 105.2, 64, 106.5, 65.5, 109);    // throat
    p.cubicTo(66.5, 114, 66, 119, 63.5, 123);      // neck front
    p.cubicTo(59, 127, 54, 129.5, 49, 133);        // chest
    p.cubicTo(70, 137.5, 100, 137.5, 124, 132.5);  // the cut of the bust
    p.cubicTo(118, 127, 110, 122, 106, 116);       // shoulder
    p.cubicTo(103.5, 110, 103, 104, 104, 97);      // back of the neck
    p.cubicTo(110, 80, 112, 50, 100, 30);
    p.cubicTo(88, 20, 66, 18, 56, 28);
    p.closeSubpath();
    return p;
}

QPainterPath hairMass()
{
    // The skull's outline plus the thickness of the hair, and the hairline
    // where it meets the face.
    QPainterPath outer;
    outer.moveTo(54, 38);
    outer.cubicTo(50, 26, 62, 12, 82, 10);
    outer.cubicTo(104, 8, 120, 26, 121, 48);
    outer.cubicTo(122, 70, 115, 86, 106, 98);
    // the hairline, back to the start
    outer.cubicTo(101, 94, 99, 88, 98, 82);
    outer.cubicTo(97, 74, 97, 66, 93, 60);
    outer.cubicTo(89, 55, 82, 55, 78, 58);
    outer.cubicTo(76, 52, 73, 46, 68, 42);
    outer.cubicTo(64, 39, 59, 38, 54, 38);
    outer.closeSubpath();

    // Ringlets standing out all round the edge make it read as carved hair
    // rather than a cap.
    QPainterPath curls;
    const QPointF rim[] = {
        {53, 33},  {55, 26},  {60, 19},  {67, 14},  {75, 11},  {83, 10},  {91, 11},
        {99, 13},  {106, 18}, {112, 24}, {116, 31}, {119, 39}, {120.5, 48}, {120.5, 57},
        {119, 66}, {116.5, 75}, {112.5, 83}, {108, 91}, {104, 97},
        {59, 38},  {65, 40},  {70.5, 45},
    };
    for (const QPointF& c : rim)
        curls.addEllipse(c, 4.2, 4.2);
    return outer.united(curls);
}

QPainterPath jawShadowRegion()
{
    // Everything below the jaw line, from the chin back to the ear lobe.
    QPainterPath p;
    p.moveTo(53, 104.5);
    p.cubicTo(64, 104, 78, 96, 88, 83);
    p.lineTo(104, 86);
    p.lineTo(108, 126);
    p.lineTo(60, 126);
    p.closeSubpath();
    return p;
}

QPainterPath earShape()
{
    QPainterPath p;
    p.moveTo(84.5, 63);
    p.cubicTo(86, 57.5, 94, 57, 95.5, 63.5);
    p.cubicTo(96.5, 69.5, 93.5, 73.5, 92.5, 77.5);
    p.cubicTo(91.5, 82, 86.5, 83, 85.5, 79.5);
    p.cubicTo(87.5, 76.5, 88, 72.5, 86.5, 70.5);
    p.cubicTo(85, 68.5, 83.5, 66.5, 84.5, 63);
    p.closeSubpath();
    return p;
}

void glow(QPainter& p, const QPainterPath& clip, QPointF c, double r, QColor colour, int alpha)
{
    QRadialGradient g(c, r);
    QColor inner = colour;
    inner.setAlpha(alpha);
    QColor outer = colour;
    outer.setAlpha(0);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.save();
    p.setClipPath(clip, Qt::IntersectClip);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.restore();
}

void stroke(QPainter& p, const QPainterPath& path, QColor colour, double width)
{
    QPen pen(colour, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
}

void drawFaceAndBust(QPainter& p, const QPainterPath& body)
{
    QLinearGradient base(QPointF(42, 48), QPointF(112, 100));
    base.setColorAt(0.0, kGold);
    base.setColorAt(0.32, kAmber);
    base.setColorAt(0.66, kRust);
    base.setColorAt(1.0, kBrown);
    p.setPen(Qt::NoPen);
    p.setBrush(base);
    p.drawPath(body);

    glow(p, body, QPointF(56, 42), 12, QColor(255, 236, 110), 200);  // forehead
    glow(p, body, QPointF(66, 71), 14, QColor(255, 200, 70), 150);  // cheekbone
    glow(p, body, QPointF(51, 96), 7, QColor(255, 228, 130), 140);   // chin
    glow(p, body, QPointF(58, 128), 12, QColor(255, 220, 120), 150); // chest

    // The neck lies in the jaw's shadow; the edge is sharp at the jaw and
    // fades towards the chest.
    {
        QLinearGradient g(QPointF(0, 96), QPointF(0, 126));
        g.setColorAt(0, QColor(0x3C, 0x14, 0x06, 215));
        g.setColorAt(1, QColor(0x3C, 0x14, 0x06, 0));
        p.save();
        p.setClipPath(body, Qt::IntersectClip);
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawPath(jawShadowRegion());
        p.restore();
    }

    // Light along the ridge of the nose and the edge of the lips.
    {
        QPainterPath ridge;
        ridge.moveTo(50.5, 56);
        ridge.cubicTo(48, 61, 45, 65.5, 42.5, 69.5);
        stroke(p, ridge, QColor(255, 248, 190, 210), 1.5);
    }

    // Eye socket in shadow under the brow; the lids round a blank eye.
    glow(p, body, QPointF(56.5, 58.5), 7, QColor(0x50, 0x18, 0x04), 225);
    {
        QPainterPath eye;
        eye.moveTo(51.5, 59);
        eye.cubicTo(53.5, 56.6, 56.8, 56.4, 59, 58.4);
        eye.cubicTo(57, 60.8, 54, 61, 51.5, 59);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xF4, 0xCC, 0x6C));
        p.drawPath(eye);
        QPainterPath upper;
        upper.moveTo(50.8, 59);
        upper.cubicTo(53.4, 56, 57.2, 55.8, 59.8, 58.4);
        stroke(p, upper, QColor(0x20, 0x08, 0x00), 1.5);
        QPainterPath brow;
        brow.moveTo(50.5, 53);
        brow.cubicTo(54, 51.4, 58.5, 51.6, 62.5, 54);
        stroke(p, brow, QColor(255, 236, 150, 210), 1.5);
    }

    // Wing of the nose, nostril, mouth, lips and the fold beside them.
    {
        QPainterPath wing;
        wing.moveTo(49.5, 73.8);
        wing.cubicTo(48.5, 70.5, 45.5, 70, 44.5, 72);
        stroke(p, wing, QColor(0x5A, 0x22, 0x08, 200), 1.0);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x10, 0x02, 230));
        p.drawEllipse(QPointF(45.6, 74.1), 1.7, 1.1);
        QPainterPath mouth;
        mouth.moveTo(45.6, 82.8);
        mouth.cubicTo(47, 82.9, 48.4, 83.3, 50.2, 83);
        stroke(p, mouth, QColor(0x20, 0x08, 0x00), 1.4);
        QPainterPath fold;
        fold.moveTo(49, 77.5);
        fold.cubicTo(51.6, 80, 52, 83, 51.4, 86.5);
        stroke(p, fold, QColor(0x60, 0x26, 0x0A, 150), 1.0);
        QPainterPath underLip;
        underLip.moveTo(46.4, 88.2);
        underLip.cubicTo(47.6, 89.4, 49, 89.8, 50.6, 89.4);
        stroke(p, underLip, QColor(0x4C, 0x1A, 0x06, 180), 1.4);
        QPainterPath lipLight;
        lipLight.moveTo(45.6, 85);
        lipLight.cubicTo(46.2, 84.2, 47.2, 84.2, 48.2, 84.6);
        stroke(p, lipLight, QColor(255, 230, 140, 180), 0.9);
    }
}

void drawHair(QPainter& p, const QPainterPath& hair)
{
    QLinearGradient g(QPointF(58, 18), QPointF(116, 92));
    g.setColorAt(0, QColor(0x9C, 0x48, 0x18));
    g.setColorAt(0.5, QColor(0x6A, 0x2C, 0x0E));
    g.setColorAt(1, QColor(0x34, 0x14, 0x04));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(hair);

    // Rows of ringlets, each lit on its upper left and dark below right;
    // the light side pales towards the front of the head.
    p.save();
    p.setClipPath(hair, Qt::IntersectClip);
    unsigned state = 7u;
    const auto jitter = [&state]() {
        state = state * 1664525u + 1013904223u;
        return double((state >> 12) % 1000u) / 1000.0 - 0.5;
    };
    for (int row = 0; row < 17; ++row)
        for (int col = 0; col < 15; ++col) {
            const QPointF c(50 + col * 5.4 + (row % 2) * 2.7 + jitter() * 1.6,
                            8 + row * 5.4 + jitter() * 1.6);
            if (!hair.contains(c))
                continue;
            const double r = 2.5 + jitter() * 0.7;
            const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
            const double front = std::clamp((116.0 - c.x()) / 60.0, 0.0, 1.0);
            const QColor lit = QColor::fromRgbF(float(0.86 + 0.14 * front), float(0.42 + 0.42 * front),
                                                float(0.10 + 0.26 * front));
            QPen light(lit, 1.3);
            light.setCapStyle(Qt::RoundCap);
            p.setPen(light);
            p.setBrush(Qt::NoBrush);
            p.drawArc(box, 50 * 16, 160 * 16);
            QPen dark(QColor(0x22, 0x0A, 0x02), 1.1);
            dark.setCapStyle(Qt::RoundCap);
            p.setPen(dark);
            p.drawArc(box, 230 * 16, 140 * 16);
        }
    p.restore();

    // A red fillet bound round the hair, following the skull.
    p.save();
    p.setClipPath(hair, Qt::IntersectClip);
    QPainterPath band;
    band.moveTo(56, 28);
    band.cubicTo(70, 30, 96, 30, 124, 38);
    stroke(p, band, QColor(0xC4, 0x20, 0x0C), 3.4);
    p.translate(0, -1.2);
    stroke(p, band, QColor(0xFF, 0x8C, 0x48), 1.0);
    p.restore();
}

void drawEar(QPainter& p)
{
    const QPainterPath ear = earShape();
    QLinearGradient g(QPointF(84, 60), QPointF(95, 80));
    g.setColorAt(0, QColor(0xFF, 0xC8, 0x50));
    g.setColorAt(1, QColor(0xC0, 0x5C, 0x1C));
    p.setPen(QPen(QColor(0x24, 0x0A, 0x00), 1.3));
    p.setBrush(g);
    p.drawPath(ear);
    QPainterPath inner;
    inner.moveTo(87.5, 64.5);
    inner.cubicTo(89.5, 61.5, 92.5, 63.5, 92, 67.5);
    inner.cubicTo(91.5, 71.5, 89.5, 72.5, 89.5, 75.5);
    stroke(p, inner, QColor(0x4C, 0x1C, 0x06), 1.2);
}

void drawHead(QPainter& p)
{
    const QPainterPath body = faceAndBust();
    const QPainterPath hair = hairMass();

    drawFaceAndBust(p, body);
    drawHair(p, hair);
    drawEar(p);

    // A dark edge keeps the profile legible once dithered.
    const QPainterPath whole = body.united(hair);
    stroke(p, whole, QColor(0x24, 0x0A, 0x00), 1.3);

    // The socle the bust stands on.
    QLinearGradient socle(QPointF(72, 0), QPointF(104, 0));
    socle.setColorAt(0, kAmber);
    socle.setColorAt(1, kDeep);
    p.setPen(QPen(kDeep, 1.0));
    p.setBrush(socle);
    p.drawRect(QRectF(72.5, 135.5, 31, 5));
}

// Letters and the curve are drawn aliased in exact palette colours, so they
// stay out of the dithering and keep clean edges on the flat grey.
void drawFlatParts(QPainter& p, int scale)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setRenderHint(QPainter::TextAntialiasing, false);

    // The thin yellow curve arcs round behind the head like a halo, from
    // between the two left-hand letters to just above the right-hand one.
    QPen curve(QColor(kPalette16[kYellow]), 1.0);
    curve.setCapStyle(Qt::FlatCap);
    p.setPen(curve);
    p.setBrush(Qt::NoBrush);
    QPainterPath orbit;
    orbit.moveTo(22, 84);
    orbit.arcTo(QRectF(18, 4, 132, 132), 185, -170);
    p.drawPath(orbit);

    QFont serif("P052");
    serif.setPixelSize(46 * scale);
    serif.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    p.save();
    p.resetTransform();
    p.setFont(serif);
    p.setPen(QColor(kPalette16[kNavy]));
    p.drawText(QPointF(3, 42) * scale, QStringLiteral("K"));
    p.drawText(QPointF(6, 132) * scale, QStringLiteral("L"));
    p.drawText(QPointF(121, 98) * scale, QStringLiteral("C"));
    p.restore();
}

struct Layers {
    QImage flat;  // ground, letters and the curve: palette colours already
    QImage head;  // the bust, anti-aliased, on transparent
};

Layers drawLayers(int scale)
{
    Layers l;
    l.flat = QImage(kWidth * scale, kHeight * scale, QImage::Format_RGB32);
    l.flat.fill(QColor(kPalette16[kSilver]));
    {
        QPainter p(&l.flat);
        p.scale(scale, scale);
        drawFlatParts(p, scale);
    }
    l.head = QImage(kWidth * scale, kHeight * scale, QImage::Format_ARGB32_Premultiplied);
    l.head.fill(Qt::transparent);
    {
        QPainter p(&l.head);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.scale(scale, scale);
        drawHead(p);
    }
    return l;
}

QImage composite(const Layers& l)
{
    QImage out = l.flat;
    QPainter p(&out);
    p.drawImage(0, 0, l.head);
    return out;
}

}  // namespace

QImage drawAboutPicture(int scale)
{
    const Layers l = drawLayers(scale);
    QImage mask(l.head.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < mask.height(); ++y)
        for (int x = 0; x < mask.width(); ++x)
            mask.scanLine(y)[x] = qAlpha(l.head.pixel(x, y)) > 0 ? 255 : 0;
    return ditherToPalette16(composite(l), mask, kBronzeInks);
}

}  // namespace draw_assets
