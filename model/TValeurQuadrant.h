#pragma once
// A power factor (or cos phi) with its quadrant, inductive "Ind." or capacitive "Cap.", and its position on a
// linear scale from 0 to 4: 0 is 0 capacitive, 1 is unity, 2 is 0 inductive, 3 is -1, 4 is 0 capacitive again.
#include <cstdint>

namespace ovr {

constexpr int32_t kQuadrantInductive = 0;
constexpr int32_t kQuadrantCapacitive = 1;

class TValeurQuadrant {
 public:
  TValeurQuadrant() = default;
  TValeurQuadrant(int32_t quadrant, double value) : Quadrant(quadrant), Value(value) {}

  // A value built from a position (see SetPosition); the default value for a position that is not finite.
  static TValeurQuadrant FromPosition(double position);

  // Sets both fields from a position, taken modulo 4. A position that is not finite (NaN, infinite) is
  // refused: the value stays as it was and the result is false.
  bool SetPosition(double position);
  // The position of the value; any non-zero quadrant counts as capacitive.
  double ToPosition() const;

  bool operator==(const TValeurQuadrant& other) const {
    return Quadrant == other.Quadrant && Value == other.Value;
  }
  bool operator!=(const TValeurQuadrant& other) const { return !(*this == other); }

  int32_t Quadrant = kQuadrantInductive;
  double Value = 0.0;
};

}  // namespace ovr
