#pragma once

#include <QImage>

namespace draw_assets {

// The line drawings of the calculator pages, black on white, at `scale`
// times their natural size (1 for the program, 2 for high-DPI screens).

QImage drawParallelCircuit(int scale);    // image1, 116 x 160
QImage drawSingleLayerCoil(int scale);    // image2, 158 x 193
QImage drawMultiLayerCoil(int scale);     // image3, 115 x 130
QImage drawRingCore(int scale);           // image4, 172 x 130, three blank columns at the right
QImage drawCapacitorNetwork(int scale);   // image6, 185 x 119

}  // namespace draw_assets
