/*
 * Maps a catalogue quantity id to the matching getter of the measurement register map. kGetters
 * divides ids 3100..3153 into consecutive ranges, and each range is read by one getter at index
 * (id minus the range's first id). GetMeasuredValue scans these ranges in order and dispatches on
 * the Getter. Power-factor and cos phi values carry their quadrant; all others report quadrant 0.
 */
#include "views/QuantityValues.h"

namespace ovr {

namespace {

enum class Getter { V, U, I, P, Q, S, FP, F, TanPhi, CosPhi, PhiRad, AngleVRad, AngleURad, ISigned, PhiDeg,
                    AngleVDeg, AngleUDeg };

// Consecutive ids of the catalogue read by one getter, the first of them at index 0.
struct GetterRange {
  QuantityId first;
  QuantityId last;
  Getter getter;
};

// The ranges touch, with no gaps. Example: 3111 falls in 3109..3112 and is read as GetP(2). F and
// TanPhi cover one id each and take no index.
constexpr GetterRange kGetters[] = {
    {3100, 3102, Getter::V},         {3103, 3105, Getter::U},         {3106, 3108, Getter::I},
    {3109, 3112, Getter::P},         {3113, 3116, Getter::Q},         {3117, 3120, Getter::S},
    {3121, 3124, Getter::FP},        {3125, 3125, Getter::F},         {3126, 3126, Getter::TanPhi},
    {3127, 3130, Getter::CosPhi},    {3131, 3134, Getter::PhiRad},    {3135, 3137, Getter::AngleVRad},
    {3138, 3140, Getter::AngleURad}, {3141, 3143, Getter::ISigned},   {3144, 3147, Getter::PhiDeg},
    {3148, 3150, Getter::AngleVDeg}, {3151, 3153, Getter::AngleUDeg},
};

MeasuredValue Plain(double value) { return {true, value, 0}; }
MeasuredValue WithQuadrant(const TValeurQuadrant& q) { return {true, q.Value, q.Quadrant}; }

}  // namespace

MeasuredValue GetMeasuredValue(const TMesureRegisterMap& m, QuantityId quantity) {
  for (const GetterRange& r : kGetters) {
    if (quantity < r.first || quantity > r.last) continue;
    const int i = quantity - r.first;
    switch (r.getter) {
      case Getter::V: return Plain(m.GetV(i));
      case Getter::U: return Plain(m.GetU(i));
      case Getter::I: return Plain(m.GetI(i));
      case Getter::P: return Plain(m.GetP(i));
      case Getter::Q: return Plain(m.GetQ(i));
      case Getter::S: return Plain(m.GetS(i));
      case Getter::FP: return WithQuadrant(m.GetFP(i));
      case Getter::F: return Plain(m.GetF());
      case Getter::TanPhi: return Plain(m.GetTanPhi());
      case Getter::CosPhi: return WithQuadrant(m.GetCosPhi(i));
      case Getter::PhiRad: return Plain(m.GetPhiRad(i));
      case Getter::AngleVRad: return Plain(m.GetAngleVRad(i));
      case Getter::AngleURad: return Plain(m.GetAngleURad(i));
      case Getter::ISigned: return Plain(m.GetISigned(i));
      case Getter::PhiDeg: return Plain(m.GetPhiDeg(i));
      case Getter::AngleVDeg: return Plain(m.GetAngleVDeg(i));
      case Getter::AngleUDeg: return Plain(m.GetAngleUDeg(i));
    }
  }
  // An id outside every range gets the default, which is not Known.
  return {};
}

// Only the capacitive constant selects the capacitive text; every other quadrant value, including
// unexpected ones, gives the inductive text.
int QuadrantTextId(int32_t quadrant) { return quadrant == kQuadrantCapacitive ? kTextCapacitive : kTextInductive; }

}  // namespace ovr
