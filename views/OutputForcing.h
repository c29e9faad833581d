#pragma once
// The computations of the output forcing dialog: the range and unit of an output by its hardware code, and the
// measured value that a forced output level stands for (the channel's transfer function worked backwards).
#include <cstdint>
#include <optional>

#include "comm/ConfigRegisterMaps.h"
#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

// What an output's hardware can give.
struct OutputHardwareRange {
  double Min = 0.0;
  double Max = 0.0;
  ResId UnitTextId = 0;  // 15 "mA" or 16 "V"
};

// The range of an output card code (0xC0 +/-20 mA, 0xC1 +/-5 mA, 0xC2 +/-1 mA, 0xD0 +/-10 V, 0xD1 +/-1 V); none
// for any other code.
std::optional<OutputHardwareRange> OutputRangeOfCode(uint16_t code);
// A value held in the range (a value that is not a number gives the range's minimum).
double ClampToOutputRange(double value, const OutputHardwareRange& range);

// The measure of a channel whose output stands at `output`, in the quantity's base unit, or for a
// power-factor-like quantity as a position on the 0-4 scale. None when the ranges give no answer: a zero-width
// range, a negative value under the quadratic root, a result that is not finite, or positions too far apart.
std::optional<double> MeasureOfOutput(const TVoieRegisterMap& channel, bool powerFactorLike, double output);

struct EquivalentMeasure {
  AnsiString Value;
  AnsiString Unit;  // prefix and unit, the unit alone, or "Ind."/"Cap."
};
// The two texts of the equivalent measure; both empty when there is none.
EquivalentMeasure EquivalentMeasureOf(const TVoieRegisterMap& channel, QuantityId quantity, double output,
                                      const FormatSettings& fs = GetFormatSettings());

}  // namespace ovr
