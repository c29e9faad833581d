#pragma once
// The pictures of the input diagnostics window, drawn by our own code at 32 x 32: the OK mark (green disc with
// a tick), the bad mark (red disc with a cross), the phase-order picture (three numbered phases turning
// counter-clockwise) and the generator picture (a source delivering power).
#include <QPixmap>

namespace ovr {

constexpr int kDiagMarkSize = 32;

QPixmap DiagOkPicture();
QPixmap DiagBadPicture();
QPixmap DiagPhaseOrderPicture();
QPixmap DiagGeneratorPicture();

}  // namespace ovr
