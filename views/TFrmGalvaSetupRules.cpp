/*
 * Holds the set-up dialog's rules without widgets: default scale ends chosen by quantity id range
 * and device settings, and the Valider check over the eight rows.
 */
#include "views/TFrmGalvaSetupRules.h"

namespace ovr {

ScaleEnds DefaultGaugeScale(QuantityId quantity, uint32_t vtPrimary, uint32_t ctPrimary, int32_t freqLimitCode,
                            double spinMin, double spinMax) {
  const auto vt = static_cast<double>(vtPrimary), ct = static_cast<double>(ctPrimary);
  // The product is exact before it becomes a double.
  const auto power = static_cast<double>(static_cast<uint64_t>(vtPrimary) * ctPrimary);
  if (quantity >= 3100 && quantity <= 3105) return {0.0, vt};
  if (quantity >= 3106 && quantity <= 3108) return {0.0, ct};
  if (quantity >= 3109 && quantity <= 3120) return {-power, power};
  if (quantity == 3125) {
    // Codes 0, 1 and 2 give fixed ranges; any other code gives 0 to 1000.
    switch (freqLimitCode) {
      case 0: return {45.0, 55.0};
      case 1: return {55.0, 65.0};
      case 2: return {350.0, 450.0};
      default: return {0.0, 1000.0};
    }
  }
  if (quantity == 3126) return {-999999999999.0, 999999999999.0};
  if (quantity >= 3131 && quantity <= 3140) return {0.0, 6.283185307179586};
  // The ends are swapped, so the scale runs from the maximum down to the minimum.
  if (quantity >= 3144 && quantity <= 3153) return {spinMax, spinMin};  // a downward degree scale
  return {spinMin, spinMax};  // signed currents, "Inconnu"
}

bool ValiderEnabled(const std::array<SetupRowFacts, 8>& rows) {
  for (const SetupRowFacts& r : rows)
    if (r.position != 0 && !r.powerFactorLike && r.start == r.end) return false;
  return true;
}

}  // namespace ovr
