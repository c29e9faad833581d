#pragma once
// The accuracy classes that the analog output editor shows while the user edits a channel: one class per
// response time for the main slope, the class of the first slope of a double slope, and the formula of the
// nominal value. The editor judges a range with rules of its own (band A2 for powers, strict limits for power
// factors and angles, single precision for the main slope); the channel records keep theirs (AccuracyClass.cpp).
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

// Nominal values of the inputs, from the wiring diagram and the transformer ratios.
struct EditorNominals {
  double lineVoltage = 0;   // Un
  double phaseVoltage = 0;  // Vn
  double totalPower = 0;
  double phasePower = 0;
  double current = 0;  // In
};
EditorNominals GetEditorNominals(DiagramId diagram, int32_t vtPrimary, int32_t vtSecondary, int32_t ctPrimary);

enum class EditorBand { None, A, A2, B, C };

// The band of a slope from lo to hi (base units; positions on the 0..4 scale for a power factor); nothing for a
// quantity outside the class groups (1000, no quantity).
std::optional<EditorBand> GetEditorBand(QuantityId quantity, double lo, double hi, const EditorNominals& nominals,
                                        FrequencyId frequency);

// The base classes of a band, one per response-time index 0-4 (99.99 for the band None).
const std::array<float, 5>& EditorBandClasses(EditorBand band);

// Class of one band entry for a slope of output span d: 100 when out of class (base >= 99) or without span;
// otherwise the base scaled by how much less than the reference span the slope uses, rounded up to a multiple
// of 0.05. The main slope works in single precision, the first slope in double precision.
float MainSlopeClass(float base, double outputSpan, double referenceSpan);
double FirstSlopeClass(double base, double outputSpan, double referenceSpan);

// What the editor computes its classes from.
struct EditorClassFacts {
  QuantityId quantity = kIdUnknown;
  DiagramId diagram = kIdUnknown;
  FrequencyId frequency = kFrequency50Hz;
  int32_t vtPrimary = 0;
  int32_t vtSecondary = 0;
  int32_t ctPrimary = 0;
  bool doubleSlope = false;
  double referenceSpan = 16;  // 0.8 x the output's full scale
  double min = 0, knee = 0, max = 0;  // measuring range in base units (positions for a power factor)
  double outMin = 0, outKnee = 0, outMax = 0;
};

// The main classes: five (one per response-time index), none for a quantity outside the groups; inClass is
// cleared by the band None.
struct MainClasses {
  std::vector<float> classes;
  bool inClass = true;
};
MainClasses ComputeMainClasses(const EditorClassFacts& facts);

// The class of the first slope (minimum to knee) at the selected response-time index; no class when no index
// 0-4 is selected. inClass is cleared by the band None.
struct FirstSlopeClassResult {
  std::optional<double> value;
  bool inClass = true;
};
FirstSlopeClassResult ComputeFirstSlopeClass(const EditorClassFacts& facts, int selectedIndex);

// A class as the editor shows it ("##0.00").
AnsiString EditorClassText(double value);

// The formula of the quantity's nominal value ("Un = TP Primaire (Ph-Ph)"); empty for a quantity without one.
AnsiString NominalFormulaText(QuantityId quantity, DiagramId diagram);

}  // namespace ovr
