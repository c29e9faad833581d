#pragma once
// The drawing of the phasor diagram on a square area: the polar grid with its axis captions, and one group of
// vectors with their names. Positions are those of PhasorDiagram.h; texts are placed by the top of their cell.
#include <QColor>
#include <QFont>
#include <QString>
#include <array>

#include "views/PhasorDiagram.h"

class QPainter;

namespace ovr {

// The grey of the grid (red, green and blue 96).
constexpr QRgb kPhasorGridGrey = 0x606060;

// Axes, circle, ticks and radial dots, then the captions 0°, 90°, 180°, 270° (in that order in `axisText`) with
// the painter's current font and pen colour.
void DrawPhasorGrid(QPainter& painter, const PhasorGeometry& g, const std::array<QString, 4>& axisText);

// One vector's name and colour (the caption and font colour of its name label).
struct PhasorVectorName {
  QString caption;
  QColor color;
};

// One group: the vectors of the magnitudes m and angles a (radians), turned by -ref, the largest first so that
// shorter vectors lie on top, each with its name beyond its tip's direction. Draws nothing when no magnitude is
// above 0; a zero magnitude, or a magnitude or angle that is not finite, draws neither vector nor name.
void DrawPhasorGroup(QPainter& painter, const PhasorGeometry& g, const std::array<double, 3>& m,
                     const std::array<double, 3>& a, double ref, int count,
                     const std::array<PhasorVectorName, 3>& names);

}  // namespace ovr
