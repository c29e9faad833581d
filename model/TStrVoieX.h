#pragma once
// One analog output channel of a configuration: the quantity it follows, its response time, transfer function,
// measuring range and output range, and its accuracy classes.
#include <cstdint>

#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"

namespace ovr {

class TrsStorage;

// Separator of the points of a range text: a blank, three middle dots, a blank.
inline constexpr char kRangeSeparator[] = " \xB7\xB7\xB7 ";

class TStrVoieX {
 public:
  // The defaults of a 4-20 mA output.
  TStrVoieX() { Init(kOutputRange20mA); }

  QuantityId Grandeur() const { return grandeur_; }
  ResponseTimeId TpsReponse() const { return tpsReponse_; }
  TransferFunctionId FctTransfert() const { return fctTransfert_; }
  // Measuring points; each companion word holds the unit prefix (scalable quantity), the quadrant (power
  // factor) or 0.
  float EtendueMesureMin() const { return etendueMesureMin_; }
  int32_t EtendueMesureMinQuad() const { return etendueMesureMinQuad_; }
  float EtendueMesureCass() const { return etendueMesureCass_; }  // knee of a double slope
  int32_t EtendueMesureCassQuad() const { return etendueMesureCassQuad_; }
  float EtendueMesureMax() const { return etendueMesureMax_; }
  int32_t EtendueMesureMaxQuad() const { return etendueMesureMaxQuad_; }
  // Output values at the start, the knee and the end.
  float EtendueSortieMin() const { return etendueSortieMin_; }
  float EtendueSortieCass() const { return etendueSortieCass_; }
  float EtendueSortieMax() const { return etendueSortieMax_; }
  int32_t DepassementMin() const { return depassementMin_; }  // overrun allowed below, %
  int32_t DepassementMax() const { return depassementMax_; }  // overrun allowed above, %
  bool Modified() const { return modified_; }
  // Set by the device read when the output card does not match; never saved.
  bool CardFault() const { return cardFault_; }

  void SetGrandeur(QuantityId value);
  void SetTpsReponse(ResponseTimeId value);
  void SetFctTransfert(TransferFunctionId value);
  void SetEtendueMesureMin(float value);
  void SetEtendueMesureMinQuad(int32_t value);
  void SetEtendueMesureCass(float value);
  void SetEtendueMesureCassQuad(int32_t value);
  void SetEtendueMesureMax(float value);
  void SetEtendueMesureMaxQuad(int32_t value);
  void SetEtendueSortieMin(float value);
  void SetEtendueSortieCass(float value);
  void SetEtendueSortieMax(float value);
  void SetDepassementMin(int32_t value);
  void SetDepassementMax(int32_t value);
  void SetCardFault(bool value) { cardFault_ = value; }

  // Writes every default directly, the output values by output range; Modified keeps its value.
  void Init(OutputRangeId outputRange);

  // A measuring point as text: "400 V", "20 kV", "0.8 Cap." (the prefix follows the magnitude).
  AnsiString FormatRangeValue(float value, int32_t word) const;
  // Start, (knee,) end of the measuring range, joined by kRangeSeparator.
  AnsiString FormatMeasuringRange() const;
  // Start, (knee,) end of the output values with the unit of the output range.
  AnsiString FormatOutputRange(OutputRangeId outputRange) const;

  // Accuracy class of the whole range (linear and quadratic channels), of the first and of the second slope
  // of a double-slope channel. A multiple of 0.05; 100 when out of class or without output span; 0 when the
  // channel follows no quantity or the figures cannot give a class. referenceSpan is the output span for
  // which the class table holds.
  double ClassOfRange(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                      FrequencyId frequency, double referenceSpan) const;
  double ClassOfLowerSlope(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                           FrequencyId frequency, double referenceSpan) const;
  double ClassOfUpperSlope(DiagramId diagram, int32_t ctPrimary, int32_t vtSecondary, int32_t vtPrimary,
                           FrequencyId frequency, double referenceSpan) const;

  void Save(TrsStorage& store, const AnsiString& path);
  void Load(TrsStorage& store, const AnsiString& path);

 private:
  QuantityId grandeur_{};
  ResponseTimeId tpsReponse_{};
  TransferFunctionId fctTransfert_{};
  float etendueMesureMin_{};
  int32_t etendueMesureMinQuad_{};
  float etendueMesureCass_{};
  int32_t etendueMesureCassQuad_{};
  float etendueMesureMax_{};
  int32_t etendueMesureMaxQuad_{};
  float etendueSortieMin_{};
  float etendueSortieCass_{};
  float etendueSortieMax_{};
  int32_t depassementMin_{};
  int32_t depassementMax_{};
  bool modified_{};
  bool cardFault_{};
};

}  // namespace ovr
