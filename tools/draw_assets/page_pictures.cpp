#include "page_pictures.h"

#include "line_drawing.h"

namespace draw_assets {

namespace {

using Dir = LineDrawing::Dir;
using Half = LineDrawing::Half;
using Anchor = LineDrawing::Anchor;

// Extension lines start this far from the outline they measure and run this
// far past the dimension line, as on a drawing board.
constexpr int kExtGap = 2;
constexpr int kExtOver = 3;

}  // namespace

QImage drawParallelCircuit(int scale)
{
    LineDrawing d(116, 160, scale);

    constexpr int coilX = 30;
    constexpr int capX = 86;
    constexpr int topY = 36;
    constexpr int bottomY = 128;
    constexpr int midX = (coilX + capX) / 2;

    d.hline(coilX, capX, topY);
    d.hline(coilX, capX, bottomY);

    // Coil: four half-loops bulging outwards, with short straight leads.
    constexpr int loopR = 9;
    constexpr int firstLoopY = 55;
    d.vline(coilX, topY, firstLoopY - loopR);
    for (int i = 0; i < 4; ++i)
        d.ring(coilX, firstLoopY + 2 * loopR * i, loopR, Half::Left);
    d.vline(coilX, firstLoopY + 2 * loopR * 3 + loopR, bottomY);
    d.label("L", coilX - loopR - 4, firstLoopY - loopR - 2, Anchor::LeftOf);

    // Capacitor: two heavy plates across the right-hand branch.
    constexpr int plateHalf = 14;
    constexpr int upperPlateY = 77;
    constexpr int lowerPlateY = 85;
    d.vline(capX, topY, upperPlateY - 1);
    d.hline(capX - plateHalf, capX + plateHalf, upperPlateY, 2);
    d.hline(capX - plateHalf, capX + plateHalf, lowerPlateY, 2);
    d.vline(capX, lowerPlateY + 2, bottomY);
    d.label("C", capX - plateHalf - 4, upperPlateY - 3, Anchor::LeftOf);

    // Output lead with its arrow, and the grounded lead.
    d.disc(midX, topY, 2.5);
    d.vline(midX, 8, topY);
    d.arrowhead(midX, 6, Dir::Up);
    d.disc(midX, bottomY, 2.5);
    d.vline(midX, bottomY, 146);
    d.hline(midX - 12, midX + 12, 146, 2);

    return d.finish();
}

QImage drawSingleLayerCoil(int scale)
{
    LineDrawing d(158, 193, scale);

    constexpr int formerL = 74;
    constexpr int formerR = 124;
    constexpr int formerTop = 38;
    constexpr int formerBottom = 178;
    constexpr int axisX = (formerL + formerR) / 2;

    d.frame(formerL, formerTop, formerR, formerBottom);
    d.centreLineV(axisX, formerTop - 9, formerBottom + 8);

    // Turns of wire lying on the former: eight on the near side, seven on the
    // far side half a pitch lower, as the helix is cut.
    constexpr int wireR = 5;
    constexpr int pitch = 12;
    constexpr int firstTurnY = 66;
    constexpr int leftTurnX = formerL - wireR;
    constexpr int rightTurnX = formerR + wireR;
    for (int i = 0; i < 8; ++i)
        d.ring(leftTurnX, firstTurnY + pitch * i, wireR);
    for (int i = 0; i < 7; ++i)
        d.ring(rightTurnX, firstTurnY + pitch / 2 + pitch * i, wireR);

    // D: the former's diameter, above it.
    constexpr int dimDY = 18;
    d.vline(formerL, dimDY - kExtOver, formerTop - kExtGap);
    d.vline(formerR, dimDY - kExtOver, formerTop - kExtGap);
    d.dimensionH(formerL + 1, formerR - 1, dimDY);
    d.label("D", axisX, dimDY - 4, Anchor::Above);

    // l: winding length from the top of the first turn to the bottom of the last.
    constexpr int windTop = firstTurnY - wireR;
    constexpr int windBottom = firstTurnY + pitch * 7 + wireR;
    constexpr int dimLX = 38;
    constexpr int turnOuterX = leftTurnX - wireR;
    d.hline(dimLX - kExtOver, turnOuterX - kExtGap, windTop);
    d.hline(dimLX - kExtOver, turnOuterX - kExtGap, windBottom);
    d.dimensionV(dimLX, windTop + 1, windBottom - 1);
    d.label("l", dimLX - 4, (windTop + windBottom) / 2.0, Anchor::LeftOf);

    return d.finish();
}

QImage drawMultiLayerCoil(int scale)
{
    LineDrawing d(115, 130, scale);

    constexpr int formerL = 50;
    constexpr int formerR = 78;
    constexpr int formerTop = 36;
    constexpr int formerBottom = 122;
    constexpr int axisX = (formerL + formerR) / 2;
    constexpr int thick = 24;         // radial thickness of the winding
    constexpr int cheekOver = 5;      // how far the cheeks reach past the winding
    constexpr int upperCheekY = 56;   // cheeks are two pixels thick, this is the top row
    constexpr int lowerCheekY = 100;

    d.frame(formerL, formerTop, formerR, formerBottom);
    d.centreLineV(axisX, formerTop - 8, formerBottom + 6);

    // The winding on each side, between its two cheeks.
    const int windTop = upperCheekY + 2;
    const int windBottom = lowerCheekY - 1;
    for (int side = 0; side < 2; ++side) {
        const int inner = side == 0 ? formerL : formerR;
        const int outer = side == 0 ? formerL - thick : formerR + thick;
        const int cheekEnd = side == 0 ? outer - cheekOver : outer + cheekOver;
        d.hline(inner, cheekEnd, upperCheekY, 2);
        d.hline(inner, cheekEnd, lowerCheekY, 2);
        d.vline(outer, windTop, windBottom);
        const int x0 = side == 0 ? outer + 2 : inner + 2;
        const int x1 = side == 0 ? inner - 2 : outer - 2;
        d.speckle(x0, windTop + 1, x1, windBottom - 1, 3, side == 0 ? 17u : 29u);
    }

    // D: the former's diameter, at the top.
    constexpr int dimDY = 13;
    d.vline(formerL, dimDY - kExtOver, formerTop - kExtGap);
    d.vline(formerR, dimDY - kExtOver, formerTop - kExtGap);
    d.dimensionH(formerL + 1, formerR - 1, dimDY);
    d.label("D", axisX, dimDY - 4, Anchor::Above);

    // t: the winding's thickness, at the top left; it shares the former's
    // left extension line with D.
    constexpr int dimTY = 27;
    constexpr int outerL = formerL - thick;
    d.vline(outerL, dimTY - kExtOver, upperCheekY - kExtGap);
    d.dimensionH(outerL + 1, formerL - 1, dimTY);
    d.label("t", (outerL + formerL) / 2.0, dimTY - 4, Anchor::Above);

    // b: the distance between the cheeks, at the left.
    constexpr int dimBX = 12;
    constexpr int cheekEndL = outerL - cheekOver;
    d.hline(dimBX - kExtOver, cheekEndL - kExtGap, upperCheekY + 1);
    d.hline(dimBX - kExtOver, cheekEndL - kExtGap, lowerCheekY);
    d.dimensionV(dimBX, upperCheekY + 2, lowerCheekY - 1);
    d.label("b", dimBX - 4, (upperCheekY + lowerCheekY + 1) / 2.0, Anchor::LeftOf);

    return d.finish();
}

QImage drawRingCore(int scale)
{
    // The page-4 control is three pixels narrower than the picture, so the
    // drawing keeps well clear of the last columns.
    LineDrawing d(172, 130, scale);

    constexpr int outerL = 30;
    constexpr int outerR = 158;
    constexpr int top = 50;
    constexpr int bottom = 81;
    constexpr int axisX = (outerL + outerR) / 2;
    constexpr int holeHalf = 24;
    constexpr int holeL = axisX - holeHalf;
    constexpr int holeR = axisX + holeHalf;
    constexpr int heavy = 2;

    // Hatch first so the heavy outline covers the hatching's ragged ends.
    d.hatch(outerL, top, holeL, bottom, 5);
    d.hatch(holeR, top, outerR, bottom, 5);
    d.frame(outerL, top, outerR, bottom, heavy);
    d.vline(holeL - 1, top, bottom, heavy);
    d.vline(holeR, top, bottom, heavy);
    d.centreLineV(axisX, top - 9, bottom + 9, 8);

    // D: outer diameter, above.
    constexpr int dimDY = 18;
    d.vline(outerL, dimDY - kExtOver, top - kExtGap);
    d.vline(outerR, dimDY - kExtOver, top - kExtGap);
    d.dimensionH(outerL + 1, outerR - 1, dimDY);
    d.label("D", axisX, dimDY - 4, Anchor::Above);

    // d: the hole, below.
    constexpr int dimdY = 104;
    d.vline(holeL - 1, bottom + kExtGap, dimdY + kExtOver);
    d.vline(holeR + 1, bottom + kExtGap, dimdY + kExtOver);
    d.dimensionH(holeL, holeR, dimdY);
    d.label("d", axisX, dimdY + 5, Anchor::Below);

    // b: the ring's thickness, at the left.
    constexpr int dimBX = 14;
    d.hline(dimBX - kExtOver, outerL - kExtGap, top);
    d.hline(dimBX - kExtOver, outerL - kExtGap, bottom);
    d.dimensionV(dimBX, top + 1, bottom - 1);
    d.label("b", dimBX - 4, (top + bottom) / 2.0, Anchor::LeftOf);

    return d.finish();
}

QImage drawCapacitorNetwork(int scale)
{
    LineDrawing d(185, 119, scale);

    constexpr int topY = 24;
    constexpr int bottomY = 100;
    constexpr int c1X = 28;
    constexpr int c2X = 72;
    constexpr int termX = 140;        // arrow tips of the two terminals
    constexpr int plateHalf = 13;
    constexpr int upperPlateY = 57;
    constexpr int lowerPlateY = 65;

    const auto shuntCapacitor = [&](int x) {
        d.vline(x, topY, upperPlateY - 1);
        d.hline(x - plateHalf, x + plateHalf, upperPlateY, 2);
        d.hline(x - plateHalf, x + plateHalf, lowerPlateY, 2);
        d.vline(x, lowerPlateY + 2, bottomY);
    };

    // C1, variable: the arrow crosses the plates from lower left to upper right.
    shuntCapacitor(c1X);
    d.line(QPointF(c1X - 16, lowerPlateY + 16), QPointF(c1X + 15, upperPlateY - 15));
    d.arrowheadAlong(QPointF(c1X - 16, lowerPlateY + 16), QPointF(c1X + 17, upperPlateY - 17));
    d.label("C1", c1X - 16, upperPlateY - 13);

    // C2, fixed, tapped off the rails.
    shuntCapacitor(c2X);
    d.disc(c2X, topY, 2.5);
    d.disc(c2X, bottomY, 2.5);
    d.label("C2", c2X + plateHalf + 4, (upperPlateY + lowerPlateY + 1) / 2.0, Anchor::RightOf);

    // C3 in series in the top rail, plates upright.
    constexpr int c3Left = 100;
    constexpr int c3Gap = 6;
    constexpr int c3Half = 12;
    d.hline(c1X, c3Left - 1, topY);
    d.vline(c3Left, topY - c3Half, topY + c3Half, 2);
    d.vline(c3Left + 2 + c3Gap, topY - c3Half, topY + c3Half, 2);
    d.hline(c3Left + 4 + c3Gap, termX, topY);
    d.label("C3", c3Left + 1 + c3Gap / 2.0 + 1, topY + c3Half + 4, Anchor::Below);

    d.hline(c1X, termX, bottomY);
    d.arrowhead(termX, topY, Dir::Right);
    d.arrowhead(termX, bottomY, Dir::Right);

    // C0, the load seen at the terminals, drawn dashed: it is not part of
    // the network, only what the network is worked out for.
    constexpr int c0X = 163;
    constexpr int c0Half = 11;
    d.dashedH(termX + 3, c0X, topY, 3, 2);
    d.dashedV(c0X, topY, upperPlateY - 1, 3, 2);
    d.dashedH(c0X - c0Half, c0X + c0Half, upperPlateY, 3, 2);
    d.dashedH(c0X - c0Half, c0X + c0Half, upperPlateY + 1, 3, 2);
    d.dashedH(c0X - c0Half, c0X + c0Half, lowerPlateY, 3, 2);
    d.dashedH(c0X - c0Half, c0X + c0Half, lowerPlateY + 1, 3, 2);
    d.dashedV(c0X, lowerPlateY + 2, bottomY, 3, 2);
    d.dashedH(termX + 3, c0X, bottomY, 3, 2);
    d.label("C0", c0X - c0Half - 4, (upperPlateY + lowerPlateY + 1) / 2.0, Anchor::LeftOf);

    return d.finish();
}

}  // namespace draw_assets
