#pragma once
// The label sheet of a configured device: half an A4 sheet with millimetre rulers, the wiring-diagram sticker
// and the data sticker (model, inputs, frequency, one block per analog output, "Made in France", the user's
// reference box). The layout is computed into a list of drawing operations for a given paint device, so the
// same sheet serves the printer, a PDF and the preview, and tests can look at where everything goes.
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/AnsiString.h"

class QPaintDevice;
class QPainter;

namespace ovr {

class TStrCfgIhm;

// One drawing operation, in the paint device's pixels.
struct LabelOp {
  enum class Kind { Line, Rect, Text, Picture };
  Kind kind = Kind::Line;
  QLine line;                      // Line
  QRect rect;                      // Rect; Picture: the target; Text: top-left corner and measured size
  QFont font;                      // Text
  QString text;                    // Text
  const QImage* picture = nullptr; // Picture (owned by the picture store)
};

// What the sheet shows.
struct LabelSheet {
  const TStrCfgIhm* config = nullptr;
  QString title;                        // the configuration file name
  bool preview = false;                 // preview scale and font factor, no reference box
  double xOffset = 0.0;                 // mm, moves the whole sheet
  double yOffset = 0.0;                 // mm
  const QImage* schema = nullptr;       // the wiring diagram's picture, none when the diagram has none
  QStringList userLines;                // the user's reference text
};

// The number with the locale's thousands separators and no decimals; 0 gives the empty text.
AnsiString FormatThousands(int value);

// The load limit text and the reference span of the class computation for an output type.
struct OutputLoad {
  const char* limit;
  double referenceSpan;
};
OutputLoad OutputLoadOf(int outputType);

// The sheet's operations, positioned and measured for the device (its resolution and font metrics).
std::vector<LabelOp> LayoutLabel(const LabelSheet& sheet, QPaintDevice& device);
// Draws the operations with a black solid pen.
void PaintLabel(QPainter& painter, const std::vector<LabelOp>& ops);

}  // namespace ovr
