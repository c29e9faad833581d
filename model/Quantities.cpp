#include "model/Quantities.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "model/DeviceModels.h"
#include "model/ResString.h"

namespace ovr {
namespace {

enum Family { kA, kB, kC, kD, kE };

struct FamilyPatterns {
  const char* plain;       // GetQuantityFormat without prefix
  const char* prefixed;    // GetQuantityFormat with a prefix
  const char* fixed;       // GetQuantityFormatFixed without prefix
  const char* fixedPrefixed;
};

constexpr std::array<FamilyPatterns, 5> kFamilies{{
    {"#,###,###,###,##0.##", "#,###,###,###,##0.###", "#,###,###,###,##0.00", "#,###,###,###,##0.000"},
    {"#,###,###,###,##0.####", "#,###,###,###,##0.###", "#,###,###,###,##0.0000", "#,###,###,###,##0.000"},
    {"#,###,###,###,##0.", "#,###,###,###,##0.###", "#,###,###,###,##0.", "#,###,###,###,##0.000"},
    {"#,###,###,###,##0.####", "#,###,###,###,##0.####", "#,###,###,###,##0.0000", "#,###,###,###,##0.0000"},
    {"#,###,###,###,##0.##", "#,###,###,###,##0.##", "#,###,###,###,##0.00", "#,###,###,###,##0.00"},
}};

constexpr QuantityKind kScalable{true, false};
constexpr QuantityKind kPowerFactor{false, true};
constexpr QuantityKind kPlain{false, false};
constexpr double kBig = 999999999999.0;
constexpr double kTwoPi = 6.283185307179586;
using G = AccuracyGroup;

struct QuantityRow {
  QuantityId id;
  int code;  // device code
  QuantityKind kind;
  QuantityUnitId unit;
  double min;
  double max;
  int decimals;
  Family family;
  AccuracyGroup group;
};

constexpr std::array<QuantityRow, 54> kQuantities{{
    {3100, 1, kScalable, 3181, 0, kBig, 2, kA, G::PhaseVoltage},  // V1
    {3101, 2, kScalable, 3181, 0, kBig, 2, kA, G::PhaseVoltage},  // V2
    {3102, 3, kScalable, 3181, 0, kBig, 2, kA, G::PhaseVoltage},  // V3
    {3103, 4, kScalable, 3181, 0, kBig, 2, kA, G::LineVoltage},  // U12
    {3104, 5, kScalable, 3181, 0, kBig, 2, kA, G::LineVoltage},  // U23
    {3105, 6, kScalable, 3181, 0, kBig, 2, kA, G::LineVoltage},  // U31
    {3106, 7, kScalable, 3182, 0, kBig, 4, kB, G::Current},  // I1
    {3107, 8, kScalable, 3182, 0, kBig, 4, kB, G::Current},  // I2
    {3108, 9, kScalable, 3182, 0, kBig, 4, kB, G::Current},  // I3
    {3109, 11, kScalable, 3183, -kBig, kBig, 0, kC, G::PhasePower},  // P1
    {3110, 12, kScalable, 3183, -kBig, kBig, 0, kC, G::PhasePower},  // P2
    {3111, 13, kScalable, 3183, -kBig, kBig, 0, kC, G::PhasePower},  // P3
    {3112, 14, kScalable, 3183, -kBig, kBig, 0, kC, G::TotalPower},  // Pt
    {3113, 15, kScalable, 3184, -kBig, kBig, 0, kC, G::PhasePower},  // Q1
    {3114, 16, kScalable, 3184, -kBig, kBig, 0, kC, G::PhasePower},  // Q2
    {3115, 17, kScalable, 3184, -kBig, kBig, 0, kC, G::PhasePower},  // Q3
    {3116, 18, kScalable, 3184, -kBig, kBig, 0, kC, G::TotalPower},  // Qt
    {3117, 19, kScalable, 3185, -kBig, kBig, 0, kC, G::PhasePower},  // S1
    {3118, 20, kScalable, 3185, -kBig, kBig, 0, kC, G::PhasePower},  // S2
    {3119, 21, kScalable, 3185, -kBig, kBig, 0, kC, G::PhasePower},  // S3
    {3120, 22, kScalable, 3185, -kBig, kBig, 0, kC, G::TotalPower},  // St
    {3121, 23, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // FP1
    {3122, 24, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // FP2
    {3123, 25, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // FP3
    {3124, 26, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // FPt
    {3125, 10, kPlain, 3186, 0, 1000, 2, kA, G::Frequency},  // F
    {3126, 31, kPlain, 3180, -kBig, kBig, 4, kD, G::Tangent},  // Tan phi
    {3127, 27, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // Cos phi 1
    {3128, 28, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // Cos phi 2
    {3129, 29, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // Cos phi 3
    {3130, 30, kPowerFactor, 3180, -1, 1, 4, kD, G::PowerFactor},  // Cos phi t
    {3131, 38, kPlain, 3187, 0, kTwoPi, 4, kD, G::PhaseAngle},  // phi 1 Fond. (rad)
    {3132, 39, kPlain, 3187, 0, kTwoPi, 4, kD, G::PhaseAngle},  // phi 2 Fond. (rad)
    {3133, 40, kPlain, 3187, 0, kTwoPi, 4, kD, G::PhaseAngle},  // phi 3 Fond. (rad)
    {3134, 41, kPlain, 3187, 0, kTwoPi, 4, kD, G::PhaseAngle},  // phi t Fond. (rad)
    {3135, 32, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle V1/V2 (rad)
    {3136, 33, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle V2/V3 (rad)
    {3137, 34, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle V3/V1 (rad)
    {3138, 35, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle U12/U23 (rad)
    {3139, 36, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle U23/U31 (rad)
    {3140, 37, kPlain, 3187, 0, kTwoPi, 4, kD, G::Angle},  // Angle U31/U12 (rad)
    {3141, 52, kScalable, 3182, -kBig, kBig, 4, kB, G::Current},  // I1 (signé)
    {3142, 53, kScalable, 3182, -kBig, kBig, 4, kB, G::Current},  // I2 (signé)
    {3143, 54, kScalable, 3182, -kBig, kBig, 4, kB, G::Current},  // I3 (signé)
    {3144, 48, kPlain, 3188, -180, 180, 2, kE, G::PhaseAngle},  // phi 1 Fond. (deg)
    {3145, 49, kPlain, 3188, -180, 180, 2, kE, G::PhaseAngle},  // phi 2 Fond. (deg)
    {3146, 50, kPlain, 3188, -180, 180, 2, kE, G::PhaseAngle},  // phi 3 Fond. (deg)
    {3147, 51, kPlain, 3188, -180, 180, 2, kE, G::PhaseAngle},  // phi t Fond. (deg)
    {3148, 42, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle V1/V2 (deg)
    {3149, 43, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle V2/V3 (deg)
    {3150, 44, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle V3/V1 (deg)
    {3151, 45, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle U12/U23 (deg)
    {3152, 46, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle U23/U31 (deg)
    {3153, 47, kPlain, 3188, -180, 180, 2, kE, G::Angle},  // Angle U31/U12 (deg)
}};

// What a quantity outside the table answers.
constexpr QuantityRow kNoQuantity{kIdUnknown, 0, kPlain, kIdEmptyText, 0.0, 0.0, 4, kD, G::None};

const QuantityRow& FindQuantity(QuantityId quantity) {
  for (const auto& row : kQuantities)
    if (row.id == quantity) return row;
  return kNoQuantity;
}

// A run of consecutive ids, first to last; a plain id is a run of one.
struct IdRun {
  constexpr IdRun(ResId single) : first(single), last(single) {}
  ResId first;
  ResId last;
};

constexpr IdRun Run(ResId first, ResId last) {
  IdRun run(first);
  run.last = last;
  return run;
}

struct DiagramQuantities {
  std::vector<IdRun> diagrams;
  std::vector<IdRun> always;    // offered by every firmware
  std::vector<IdRun> from112;   // added when the firmware is 1.12 or later
};

const std::vector<DiagramQuantities>& QuantityLists() {
  static const std::vector<DiagramQuantities> lists{
      {{Run(3001, 3002)}, {3106, 3125}, {}},
      {{Run(3003, 3006)}, {3100, 3125}, {}},
      {{Run(3007, 3010)}, {3100, 3106, 3109, 3113, 3117, 3121, Run(3125, 3127), 3131}, {3141, 3144}},
      {{Run(3011, 3012), 3047}, {Run(3103, 3105), 3125}, {}},
      {{Run(3013, 3014), Run(3021, 3022), Run(3030, 3032), 3042}, {Run(3106, 3108), 3125}, {}},
      {{Run(3015, 3016), 3048}, {Run(3103, 3108), 3112, 3116, 3120, Run(3124, 3126), 3130, 3134},
       {Run(3141, 3143), 3147}},
      {{Run(3017, 3020)}, {Run(3100, 3105), 3125}, {}},
      {{Run(3023, 3026)}, {Run(3100, 3134)}, {Run(3141, 3147)}},
      {{Run(3027, 3028)}, {Run(3103, 3105), 3125, Run(3138, 3140)}, {Run(3151, 3153)}},
      {{3029, Run(3043, 3044)}, {Run(3100, 3105), 3125, Run(3135, 3140)}, {Run(3148, 3153)}},
      {{Run(3033, 3034), Run(3036, 3037), Run(3039, 3040)},
       {Run(3103, 3108), 3112, 3116, 3120, Run(3124, 3126), 3130, 3134, Run(3138, 3140)},
       {Run(3141, 3143), 3147, Run(3151, 3153)}},
      {{3035, 3038, 3041, Run(3045, 3046)}, {Run(3100, 3140)}, {Run(3141, 3153)}},
      {{3049}, {3106, 3107, 3125}, {}},
      {{Run(3050, 3051)}, {3100, 3101, 3103, 3125, 3135, 3148}, {}},
      {{Run(3052, 3053)},
       {3100, 3101, 3103, 3106, 3107, 3109, 3110, Run(3112, 3114), Run(3116, 3118), Run(3120, 3122), Run(3124, 3128),
        Run(3130, 3132), 3134, 3135, 3141, 3142, 3144, 3145, 3147, 3148},
       {}},
  };
  return lists;
}

bool InRuns(const std::vector<IdRun>& runs, ResId id) {
  for (const auto& run : runs)
    if (id >= run.first && id <= run.last) return true;
  return false;
}

void AddRuns(ItemList& items, const std::vector<IdRun>& runs) {
  for (const auto& run : runs)
    for (ResId id = run.first; id <= run.last; ++id) AddResStringObject(items, id);
}

}  // namespace

void FillQuantityList(ItemList& items, DiagramId diagram, const AnsiString& firmware) {
  items.Clear();
  AddResStringObject(items, kIdUnknown);
  for (const auto& list : QuantityLists()) {
    if (!InRuns(list.diagrams, diagram)) continue;
    AddRuns(items, list.always);
    if (!list.from112.empty() && IsFirmware112(firmware)) AddRuns(items, list.from112);
    return;
  }
}

int QuantityIdToCode(QuantityId quantity) { return FindQuantity(quantity).code; }

QuantityId QuantityCodeToId(int code) {
  if (code == 0) return kIdUnknown;
  for (const auto& row : kQuantities)
    if (row.code == code) return row.id;
  return kIdUnknown;
}

QuantityKind GetQuantityKind(QuantityId quantity) { return FindQuantity(quantity).kind; }
QuantityUnitId GetQuantityUnitId(QuantityId quantity) { return FindQuantity(quantity).unit; }
double GetQuantityMin(QuantityId quantity) { return FindQuantity(quantity).min; }
double GetQuantityMax(QuantityId quantity) { return FindQuantity(quantity).max; }
int GetQuantityDecimals(QuantityId quantity) { return FindQuantity(quantity).decimals; }
AccuracyGroup GetQuantityAccuracyGroup(QuantityId quantity) { return FindQuantity(quantity).group; }

double DecimalStep(int decimals) {
  if (decimals < 1 || decimals > 6) return 1.0;
  constexpr std::array<double, 6> kSteps{0.1, 0.01, 0.001, 0.0001, 0.00001, 0.000001};
  return kSteps[static_cast<size_t>(decimals - 1)];
}

AnsiString GetQuantityFormat(QuantityId quantity, UnitPrefix prefix) {
  const FamilyPatterns& f = kFamilies[FindQuantity(quantity).family];
  return prefix == kPrefixNone ? f.plain : f.prefixed;
}

AnsiString GetQuantityFormatFixed(QuantityId quantity, UnitPrefix prefix) {
  const FamilyPatterns& f = kFamilies[FindQuantity(quantity).family];
  return prefix == kPrefixNone ? f.fixed : f.fixedPrefixed;
}

namespace {

// The factor of a value kept with each unit prefix: none, k, M, G. Their texts are 3320 + prefix.
constexpr std::array<double, 4> kPrefixFactors{1.0, 1e3, 1e6, 1e9};

bool IsPrefix(UnitPrefix prefix) { return prefix >= kPrefixNone && prefix <= kPrefixGiga; }

}  // namespace

UnitPrefix ScaleToPrefix(double& value) {
  const double magnitude = std::fabs(value);
  // From ten units of the prefix on: 1e10 giga, 1e7 mega, 1e4 kilo.
  for (UnitPrefix prefix = kPrefixGiga; prefix > kPrefixNone; --prefix)
    if (magnitude >= 10.0 * PrefixFactor(prefix)) {
      value *= PrefixScale(prefix);
      return prefix;
    }
  return kPrefixNone;
}

double PrefixFactor(UnitPrefix prefix) {
  return IsPrefix(prefix) ? kPrefixFactors[static_cast<size_t>(prefix)] : 1.0;
}

// 1 / 1e3 is the double nearest to 1e-3 (and so for 1e6 and 1e9): the same factors as written out.
double PrefixScale(UnitPrefix prefix) { return 1.0 / PrefixFactor(prefix); }

ResId PrefixTextId(UnitPrefix prefix) { return IsPrefix(prefix) ? kTextPrefixFirst + prefix : kIdEmptyText; }

ResId PrefixLetterId(UnitPrefix prefix) {
  return prefix > kPrefixNone && prefix <= kPrefixGiga ? kTextPrefixFirst + prefix : kIdEmptyText;
}

}  // namespace ovr
