/*
 * Checks TValeurQuadrant, a value paired with an inductive or capacitive quadrant, and its mapping
 * to and from one position in the interval 0 to 4. SetPosition wraps any finite position into that
 * interval, refuses non-finite ones and leaves the object unchanged. ToPosition maps back, and
 * FromPosition builds a new object the same way. The tests cover fixed cases, extremes, a fine
 * round-trip grid and exact equality.
 */
#include "model/TValeurQuadrant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ovr {
namespace {

// Short names for the two quadrant constants used in the case tables.
constexpr int32_t kInd = kQuadrantInductive;
constexpr int32_t kCap = kQuadrantCapacitive;

TEST(TValeurQuadrant, Construction) {
  TValeurQuadrant v;
  EXPECT_EQ(v.Quadrant, 0);
  EXPECT_EQ(v.Value, 0.0);
  TValeurQuadrant w(kCap, 0.8);
  EXPECT_EQ(w.Quadrant, kCap);
  EXPECT_EQ(w.Value, 0.8);
  v = w;
  EXPECT_EQ(v, w);
}

TEST(TValeurQuadrant, SetPosition) {
  struct Case {
    double position;
    int32_t quadrant;
    double value;
  };
  // Up to 1 the value is the capacitive position; from 1 to 3 it is 2-p, inductive up to about
  // 2.00005 then capacitive; above that it is p-4, inductive, turning capacitive again just before
  // 4. Thus 0.99996 gives inductive 1.00004, 3.99996 gives capacitive -0.00004, and -1, 4.5 or
  // 8.25 wrap by multiples of 4.
  const Case cases[] = {
      {0.0, kCap, 0.0},          {0.5, kCap, 0.5},         {0.99994, kCap, 0.99994}, {0.99996, kInd, 1.00004},
      {1.0, kInd, 1.0},          {1.5, kInd, 0.5},         {2.0, kInd, 0.0},         {2.00004, kInd, -0.00004},
      {2.00006, kCap, -0.00006}, {2.5, kCap, -0.5},        {2.99996, kInd, -1.00004}, {3.0, kInd, -1.0},
      {3.5, kInd, -0.5},         {3.99996, kCap, -0.00004}, {-1.0, kInd, -1.0},       {4.5, kCap, 0.5},
      {4.0, kCap, 0.0},          {-4.0, kCap, 0.0},        {8.25, kCap, 0.25},       {-0.5, kInd, -0.5},
      {1e9 + 0.5, kCap, 0.5},
  };
  for (const auto& c : cases) {
    TValeurQuadrant v;
    EXPECT_TRUE(v.SetPosition(c.position));
    EXPECT_EQ(v.Quadrant, c.quadrant) << c.position;
    EXPECT_NEAR(v.Value, c.value, 1e-9) << c.position;
  }
}

TEST(TValeurQuadrant, HugeAndTinyPositionsEndInRange) {
  // Huge magnitudes and tiny negatives such as -1e-20, which wraps to just under 4, must still
  // come back within 0 to 4.
  for (double p : {1e300, -1e300, -1e-300, std::numeric_limits<double>::denorm_min(), -1e-20}) {
    TValeurQuadrant v;
    ASSERT_TRUE(v.SetPosition(p));
    const double back = v.ToPosition();
    EXPECT_GE(back, 0.0) << p;
    EXPECT_LE(back, 4.0) << p;
  }
}

TEST(TValeurQuadrant, NonFinitePositionIsRefused) {
  for (double p : {std::nan(""), std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()}) {
    // A refused position keeps the old quadrant and value, and FromPosition gives the default
    // object.
    TValeurQuadrant v(kCap, 0.7);
    EXPECT_FALSE(v.SetPosition(p));
    EXPECT_EQ(v, TValeurQuadrant(kCap, 0.7));
    EXPECT_EQ(TValeurQuadrant::FromPosition(p), TValeurQuadrant());
  }
}

TEST(TValeurQuadrant, ToPosition) {
  struct Case {
    int32_t quadrant;
    double value;
    double position;
  };
  // Capacitive v>=0 gives v, inductive v>=0 gives 2-v, capacitive v<0 gives 2-v and inductive v<0
  // gives 4+v; inductive 0.8 gives 1.2 and inductive -0.5 gives 3.5.
  const Case cases[] = {
      {kCap, 0.8, 0.8},  {kInd, 0.8, 1.2}, {kInd, -0.5, 3.5}, {kCap, -0.5, 2.5}, {kInd, 1.0, 1.0},
      {kCap, 1.0, 1.0},  {kCap, -1.0, 3.0}, {kInd, -1.0, 3.0}, {kCap, 0.0, 0.0}, {kInd, 0.0, 2.0},
      {7, 0.8, 0.8},  // any non-zero quadrant counts as capacitive
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(TValeurQuadrant(c.quadrant, c.value).ToPosition(), c.position) << c.quadrant << " " << c.value;
  // -1 has a single position and comes back inductive.
  EXPECT_EQ(TValeurQuadrant::FromPosition(TValeurQuadrant(kCap, -1.0).ToPosition()), TValeurQuadrant(kInd, -1.0));
}

TEST(TValeurQuadrant, RoundTripOverAFineGrid) {
  // Steps of 0.0001 from 0 to 3.9989; each position must come back within 1e-12, with values
  // staying within about plus or minus 1.0001.
  for (int i = 0; i < 39990; ++i) {
    const double p = i * 0.0001;
    const TValeurQuadrant v = TValeurQuadrant::FromPosition(p);
    EXPECT_GE(v.Value, -1.0001) << p;
    EXPECT_LE(v.Value, 1.0001) << p;
    ASSERT_NEAR(v.ToPosition(), p, 1e-12) << p;
  }
}

TEST(TValeurQuadrant, Equality) {
  EXPECT_FALSE(TValeurQuadrant(kInd, 0.5) == TValeurQuadrant(kCap, 0.5));
  EXPECT_TRUE(TValeurQuadrant(kInd, 0.5) != TValeurQuadrant(kCap, 0.5));
  // Values are compared exactly, with no tolerance.
  EXPECT_TRUE(TValeurQuadrant(kInd, 0.5) != TValeurQuadrant(kInd, 0.50001));
  EXPECT_TRUE(TValeurQuadrant(kCap, 0.5) == TValeurQuadrant(kCap, 0.5));
}

}  // namespace
}  // namespace ovr
