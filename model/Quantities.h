#pragma once
// The quantity catalogue: the quantities a wiring diagram offers (newer firmware adds some), the code by which
// the device names each one, its kind, unit, bounds, decimals and display patterns, and the unit prefixes
// k, M and G with the rule that picks one.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/AnsiString.h"

namespace ovr {

// A quantity has at most one of the two flags.
struct QuantityKind {
  bool Scalable = false;         // takes the prefixes k, M, G
  bool PowerFactorLike = false;  // a power factor in -1..1 with an "Ind."/"Cap." quadrant
  bool operator==(const QuantityKind&) const = default;
};

// How the accuracy class of an output channel is worked out for a quantity.
enum class AccuracyGroup {
  None,
  PhaseVoltage,  // V1-V3
  LineVoltage,   // U12-U31
  Current,       // I1-I3 and the signed currents
  PhasePower,    // P1-P3, Q1-Q3, S1-S3
  TotalPower,    // Pt, Qt, St
  Frequency,     // F
  PowerFactor,   // FP and cos phi
  Tangent,       // tan phi
  PhaseAngle,    // phi, in rad and in deg
  Angle,         // angles between voltages, in rad and in deg
};

constexpr UnitPrefix kPrefixNone = 0;
constexpr UnitPrefix kPrefixKilo = 1;
constexpr UnitPrefix kPrefixMega = 2;
constexpr UnitPrefix kPrefixGiga = 3;

// Clears the list and adds 1000 "Inconnu" and the quantities the diagram offers, with the additions of firmware
// 1.12 when the firmware test holds; 1000 alone for an id outside 3001-3053.
void FillQuantityList(ItemList& items, DiagramId diagram, const AnsiString& firmware);

// Device code 1-54 of a quantity; 0 for any other id. QuantityCodeToId is its inverse, 1000 outside 1-54.
int QuantityIdToCode(QuantityId quantity);
QuantityId QuantityCodeToId(int code);

QuantityKind GetQuantityKind(QuantityId quantity);
// Unit id of a quantity: 3181-3188, 3180 without unit, 9 (empty text) for an id outside 3100-3153.
QuantityUnitId GetQuantityUnitId(QuantityId quantity);
// Bounds of a measuring range; 0 and 0 for an id outside the table.
double GetQuantityMin(QuantityId quantity);
double GetQuantityMax(QuantityId quantity);
// Number of decimals shown: 0, 2 or 4 (4 for an id outside the table).
int GetQuantityDecimals(QuantityId quantity);
AccuracyGroup GetQuantityAccuracyGroup(QuantityId quantity);

// 10^-n for n from 1 to 6; 1.0 for any other n.
double DecimalStep(int decimals);

// Display patterns of a quantity (for FormatFloat): the first of its family without prefix (prefix 0), the
// second with one. The "Fixed" patterns always show every decimal.
AnsiString GetQuantityFormat(QuantityId quantity, UnitPrefix prefix);
AnsiString GetQuantityFormatFixed(QuantityId quantity, UnitPrefix prefix);

// Rescales the value by the prefix its magnitude calls for (>= 1e10 giga, >= 1e7 mega, >= 1e4 kilo) and
// returns the prefix.
UnitPrefix ScaleToPrefix(double& value);

// Factor of a prefix: 1e3, 1e6, 1e9 for 1, 2, 3; 1 for any other value.
double PrefixFactor(UnitPrefix prefix);
// What a value in base units is multiplied by to be shown with a prefix: 1e-3, 1e-6, 1e-9 for 1, 2, 3; 1 otherwise.
double PrefixScale(UnitPrefix prefix);

// Text id of a prefix: 3320 + prefix (" ", "k", "M", "G") for 0-3; 9 (empty text) otherwise.
ResId PrefixTextId(UnitPrefix prefix);
// Text id of the prefix's letter alone: 3321-3323 ("k", "M", "G") for 1-3; 9 (empty text) for no prefix.
ResId PrefixLetterId(UnitPrefix prefix);

}  // namespace ovr
