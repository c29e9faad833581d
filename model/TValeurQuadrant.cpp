#include "model/TValeurQuadrant.h"

#include <cmath>

namespace ovr {

TValeurQuadrant TValeurQuadrant::FromPosition(double position) {
  TValeurQuadrant result;
  result.SetPosition(position);
  return result;
}

bool TValeurQuadrant::SetPosition(double position) {
  if (!std::isfinite(position)) return false;
  double p = std::fmod(position, 4.0);
  if (p < 0) p += 4.0;
  if (p >= 4.0) p -= 4.0;  // a tiny negative remainder plus 4 rounds to 4
  // Position in ten-thousandths, halves up: the quadrant boundaries are decided on that grid.
  const auto n = static_cast<int32_t>(p * 10000.0 + 0.5);
  if (n < 10000) {
    Value = p;
    Quadrant = kQuadrantCapacitive;
  } else if (n <= 20000) {
    Value = 2.0 - p;
    Quadrant = kQuadrantInductive;
  } else if (n < 30000) {
    Value = 2.0 - p;
    Quadrant = kQuadrantCapacitive;
  } else if (n < 40000) {
    Value = p - 4.0;
    Quadrant = kQuadrantInductive;
  } else {
    Value = p - 4.0;
    Quadrant = kQuadrantCapacitive;
  }
  return true;
}

double TValeurQuadrant::ToPosition() const {
  if (Value >= 0 && Quadrant != kQuadrantInductive) return Value;
  if (Value < 0 && Quadrant == kQuadrantInductive) return Value + 4.0;
  return 2.0 - Value;
}

}  // namespace ovr
