#pragma once
// The rules of the gauge set-up dialog as pure functions: the default scale of a newly chosen quantity and
// the enabling rule of its Valider button.
#include <array>
#include <cstdint>

#include "model/CatalogueIds.h"

namespace ovr {

struct ScaleEnds {
  double start = 0.0;
  double end = 0.0;
};

// The default scale of a quantity that is not power-factor-like, from the device's VT and CT primaries and
// its frequency-limitation code; `spinMin` and `spinMax` are the bounds of the quantity's spin edits.
ScaleEnds DefaultGaugeScale(QuantityId quantity, uint32_t vtPrimary, uint32_t ctPrimary, int32_t freqLimitCode,
                            double spinMin, double spinMax);

// What the Valider rule needs of a row.
struct SetupRowFacts {
  int position = 0;              // of the quantity in the list, 0 "Inconnu"
  bool powerFactorLike = false;
  double start = 0.0;
  double end = 0.0;
};
// Valider is enabled unless a row with a quantity that is not power-factor-like has equal ends.
bool ValiderEnabled(const std::array<SetupRowFacts, 8>& rows);

}  // namespace ovr
