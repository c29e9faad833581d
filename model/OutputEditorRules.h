#pragma once
// The rules of the analog output editor that need no widget: the scale of the output range, how a measuring
// point is entered (decimals, step, rounding), a point in base units, and the checks of the measuring and output
// ranges with the alert lines they give.
#include <vector>

#include "model/CatalogueIds.h"
#include "model/Quantities.h"
#include "platform/AnsiString.h"

namespace ovr {

// Full scale of an output range, the reference span of its classes (0.8 x full scale) and the margin its
// output values keep from each other (0.1 x full scale).
struct OutputScale {
  double fullScale = 20;
  double referenceSpan = 16;
  double margin = 2;
};
OutputScale GetOutputScale(OutputRangeId outputType);

// How a measuring point of the quantity is entered, given the position of its unit list (1-3: k, M, G).
struct RangeEntry {
  int precision = 2;
  double increment = 0.01;
  double roundValue = 0.01;
};
RangeEntry GetRangeEntry(QuantityId quantity, int unitIndex);

// A measuring point in base units: for a power factor its position on the 0..4 scale (capacitive: the unit
// list's item "Cap." is selected), for a scalable quantity the value times the prefix at unitIndex, otherwise
// the value itself.
double RangePointValue(QuantityKind kind, double value, int unitIndex, bool capacitive);

// The measuring and output ranges as the editor checks them.
struct RangeFacts {
  bool doubleSlope = false;
  bool powerFactor = false;
  double min = 0, knee = 0, max = 0;  // base units, positions for a power factor
  double outMin = 0, outKnee = 0, outMax = 0;
  double margin = 2;
};

// The verdict; with a double slope on a power factor the knee and the maximum are moved up by a turn of the
// scale when they lie below the minimum, so that a range crossing the scale's end stays valid.
struct RangeVerdict {
  bool measureValid = true;
  bool outputValid = true;
  double knee = 0;
  double max = 0;
};
RangeVerdict CheckRanges(const RangeFacts& facts);

// What the editor shows after a check: the alert lines, whether Valider is enabled and the alert panel shown.
// An out-of-class range is shown but does not disable Valider.
struct RangeAlerts {
  std::vector<AnsiString> lines;
  bool validerEnabled = true;
  bool panelShown = false;
};
RangeAlerts GetRangeAlerts(const RangeVerdict& verdict, bool doubleSlope, double margin, bool mainInClass,
                           bool firstSlopeInClass);

}  // namespace ovr
