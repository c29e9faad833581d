#pragma once
// The decisions of the phasor (Fresnel) diagram window as pure functions: the diagram types a wiring diagram
// offers, which cos phi values, value and angle labels it shows, the order in which vectors are drawn, angles
// in degrees, the texts of values and angles, and the geometry of the drawing (circle, vector tips, name anchors).
#include <array>
#include <vector>

#include "model/CatalogueIds.h"
#include "model/ItemList.h"
#include "platform/AnsiString.h"

namespace ovr {

// The diagram types (string-table ids, the text is the type's name).
using PhasorTypeId = ResId;
constexpr PhasorTypeId kPhasorV = 110;       // "V": the three phase voltages
constexpr PhasorTypeId kPhasorU = 111;       // "U": the three line voltages
constexpr PhasorTypeId kPhasorI = 112;       // "I": the three currents
constexpr PhasorTypeId kPhasorVI = 113;      // "V + I"
constexpr PhasorTypeId kPhasorIV = 114;      // "I + V"
constexpr PhasorTypeId kPhasorUI = 115;      // "U + I"
constexpr PhasorTypeId kPhasorIU = 116;      // "I + U"

// The types a wiring diagram offers, in list order; the first is its default. Empty for any other id.
std::vector<PhasorTypeId> PhasorTypesOf(DiagramId diagram);
// Clears the list and adds the diagram's types (text and id); the first type added, or -1 when none.
PhasorTypeId FillPhasorTypeList(ItemList& items, DiagramId diagram);

// Diagrams drawing one voltage and one current, and the two-phase diagrams.
bool IsSinglePairDiagram(DiagramId diagram);
bool IsTwoPhaseDiagram(DiagramId diagram);

// The indices of three magnitudes, largest first (ties: the higher index), smallest last (ties: the lower
// index), and the largest magnitude.
void SortMagnitudes(const std::array<double, 3>& m, std::array<int, 3>& order, double& max);
// An angle in radians as degrees in 0 .. 360: an exact positive multiple of a full turn gives 360, zero and
// negative multiples give 0. Not a number for an angle that is not finite.
double RadToDeg360(double radians);

// The quantity families a group of labels or vectors shows.
enum class PhasorFamily { None, V, U, I };
// The quantity ids of a family's three phases: V1..V3 (3100..), U12..U31 (3103..), I1..I3 (3106..).
std::array<QuantityId, 3> PhasorFamilyIds(PhasorFamily family);

// The cos phi group: shown or not, and which pairs (phases 1, 2, 3, total) show.
struct CosPhiView {
  bool group = false;
  std::array<bool, 4> pairs{};
};
CosPhiView CosPhiViewOf(DiagramId diagram);

// What the value and angle groups show for a type and a diagram.
struct PhasorLabelView {
  bool valid = false;  // a type 110 .. 116; nothing is written or shown otherwise
  PhasorFamily first = PhasorFamily::None, second = PhasorFamily::None;  // families of the two sets of groups
  bool onlyPhaseOne = false;  // single pair: only the names and values of phase 1 are written, no angle text
  std::array<bool, 4> boxes{};  // GBVarPrim, GBPHIPrim, CBVarSec, GBPhiSec
  std::array<bool, 3> firstValues{}, firstAngles{}, secondValues{}, secondAngles{};  // name and value, per row
};
PhasorLabelView PhasorLabelsOf(PhasorTypeId type, DiagramId diagram);

// The vector groups of a type in drawing order; the first group's phase 1 is the reference angle. A group
// takes its colours and names from the first (`firstLabels`) or the second labels.
struct PhasorGroupPlan {
  PhasorFamily family = PhasorFamily::None;
  bool firstLabels = true;
};
struct PhasorDrawPlan {
  std::vector<PhasorGroupPlan> groups;
  int count = 3;  // vectors per group
};
PhasorDrawPlan PhasorDrawPlanOf(PhasorTypeId type, DiagramId diagram);

// Texts. Value: the quantity's pattern and unit; angle: the degrees of b - a with one decimal and " °"; cos phi
// of pair 0..3 with "Ind." or "Cap.". A value or angle that is not finite gives the empty text.
AnsiString PhasorValueText(QuantityId quantity, double value);
AnsiString PhasorAngleText(double differenceRadians);
AnsiString CosPhiText(int pair, double value, int quadrant);

// Geometry of a square drawing area of height h: circle radius and centre (both coordinates).
struct PhasorGeometry {
  int R = 0;
  int c = 0;
};
PhasorGeometry PhasorGeometryOf(int h);

struct PhasorPoint {
  int x = 0;
  int y = 0;
  bool operator==(const PhasorPoint&) const = default;
};
// The point at radius r and angle a (radians, counter-clockwise from the right-hand axis).
PhasorPoint PolarPoint(double r, double a, int c);
// The tip of a vector of magnitude m at angle theta, the group's largest magnitude reaching the circle.
PhasorPoint VectorTip(double theta, double m, double max, const PhasorGeometry& g);
// The anchor of a vector's name, at radius R + 10.
PhasorPoint NameAnchor(double theta, const PhasorGeometry& g);

}  // namespace ovr
