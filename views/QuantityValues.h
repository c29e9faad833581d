#pragma once
// The value of a quantity of the catalogue taken from the measurement image, by the one table of getters that
// the instantaneous values window, its log and the gauge window share.
#include <cstdint>

#include "comm/MeasureRegisterMaps.h"
#include "model/CatalogueIds.h"

namespace ovr {

struct MeasuredValue {
  bool Known = false;     // the id names a measured quantity (3100-3153)
  double Value = 0.0;     // in the quantity's base unit
  int32_t Quadrant = 0;   // power-factor-like quantities only: 0 "Ind.", 1 "Cap."
};

// The value of `quantity` in the image; not Known for an id outside 3100-3153.
MeasuredValue GetMeasuredValue(const TMesureRegisterMap& measures, QuantityId quantity);

// The text id of a quadrant: 3311 "Cap." for 1, 3310 "Ind." for any other value.
int QuadrantTextId(int32_t quadrant);

}  // namespace ovr
