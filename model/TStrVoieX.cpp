/*
 * Edits and shows one output channel: setters raise the flag on a real change, Init rewrites all
 * defaults with the output values of a range, and the Format methods build the texts of the
 * measuring and output ranges. Each measuring point is stored with a companion word.
 * FormatRangeValue reads that word as a unit prefix for scalable quantities or as a quadrant for
 * power-factor-like ones. The knee appears only with a double-slope transfer function.
 */
#include "model/TStrVoieX.h"

#include "model/OutputValues.h"
#include "model/Quantities.h"
#include "model/RecordField.h"
#include "model/TValeurQuadrant.h"
#include "model/ResString.h"
#include "platform/NumberText.h"

namespace ovr {
namespace {

struct OutputDefaults {
  float start;
  float knee;
  float end;
};

// Gives the start, knee and end of the output values for each range. The knee is the middle of the
// span, e.g. 12 for 4-20 mA and 2.5 for 0-5 mA, except for 1 mA and 1 V, whose knee is 0.
OutputDefaults OutputDefaultsOf(OutputRangeId range) {
  switch (range) {
    case kOutputRange1mA:
    case kOutputRange1V: return {0, 0, 1};
    case kOutputRange5mA: return {0, 2.5f, 5};
    case kOutputRange10V: return {0, 5, 10};
    default: return {4, 12, 20};  // 4-20 mA, and no output range
  }
}

const char* const kOutputValuePattern = "#,###,###,##0.###";

}  // namespace

void TStrVoieX::SetGrandeur(QuantityId value) { AssignField(grandeur_, value, modified_); }
void TStrVoieX::SetTpsReponse(ResponseTimeId value) { AssignField(tpsReponse_, value, modified_); }
void TStrVoieX::SetFctTransfert(TransferFunctionId value) { AssignField(fctTransfert_, value, modified_); }
void TStrVoieX::SetEtendueMesureMin(float value) { AssignField(etendueMesureMin_, value, modified_); }
void TStrVoieX::SetEtendueMesureMinQuad(int32_t value) { AssignField(etendueMesureMinQuad_, value, modified_); }
void TStrVoieX::SetEtendueMesureCass(float value) { AssignField(etendueMesureCass_, value, modified_); }
void TStrVoieX::SetEtendueMesureCassQuad(int32_t value) { AssignField(etendueMesureCassQuad_, value, modified_); }
void TStrVoieX::SetEtendueMesureMax(float value) { AssignField(etendueMesureMax_, value, modified_); }
void TStrVoieX::SetEtendueMesureMaxQuad(int32_t value) { AssignField(etendueMesureMaxQuad_, value, modified_); }
void TStrVoieX::SetEtendueSortieMin(float value) { AssignField(etendueSortieMin_, value, modified_); }
void TStrVoieX::SetEtendueSortieCass(float value) { AssignField(etendueSortieCass_, value, modified_); }
void TStrVoieX::SetEtendueSortieMax(float value) { AssignField(etendueSortieMax_, value, modified_); }
void TStrVoieX::SetDepassementMin(int32_t value) { AssignField(depassementMin_, value, modified_); }
void TStrVoieX::SetDepassementMax(int32_t value) { AssignField(depassementMax_, value, modified_); }

void TStrVoieX::Init(OutputRangeId outputRange) {
  // Fields are written directly, not through the setters, so Init never touches modified_; the
  // constructor relies on this.
  grandeur_ = kIdUnknown;
  tpsReponse_ = kIdUnknown;
  fctTransfert_ = kTransferLinear;
  etendueMesureMin_ = 0;
  etendueMesureMinQuad_ = 0;
  etendueMesureCass_ = 0;
  etendueMesureCassQuad_ = 0;
  etendueMesureMax_ = 5;
  etendueMesureMaxQuad_ = 0;
  const OutputDefaults outputs = OutputDefaultsOf(outputRange);
  etendueSortieMin_ = outputs.start;
  etendueSortieCass_ = outputs.knee;
  etendueSortieMax_ = outputs.end;
  depassementMin_ = 20;
  depassementMax_ = 20;
  cardFault_ = false;
}

AnsiString TStrVoieX::FormatRangeValue(float value, int32_t word) const {
  double v = value;
  const AnsiString unit = LoadResString(GetQuantityUnitId(grandeur_));
  const QuantityKind kind = GetQuantityKind(grandeur_);
  if (kind.Scalable) {
    // Back to base units, then the prefix that the magnitude calls for.
    v *= PrefixFactor(word);
    word = ScaleToPrefix(v);
  }
  // GetQuantityFormat receives the final word, after any rescaling.
  const AnsiString number = FormatFloat(GetQuantityFormat(grandeur_, word), v);
  if (kind.PowerFactorLike)
    return number + " " + LoadResString(word == kQuadrantCapacitive ? kTextCapacitive : kTextInductive);
  // Only words from kilo through giga get a prefix text; any other word leaves the unit bare.
  const AnsiString prefix = word >= kPrefixKilo && word <= kPrefixGiga ? LoadResString(PrefixTextId(word)) : "";
  return number + " " + prefix + unit;
}

AnsiString TStrVoieX::FormatMeasuringRange() const {
  AnsiString text = FormatRangeValue(etendueMesureMin_, etendueMesureMinQuad_) + kRangeSeparator;
  // Only a double-slope channel shows its knee; otherwise the text has two points.
  if (fctTransfert_ == kTransferDoubleSlope)
    text += FormatRangeValue(etendueMesureCass_, etendueMesureCassQuad_) + kRangeSeparator;
  return text + FormatRangeValue(etendueMesureMax_, etendueMesureMaxQuad_);
}

AnsiString TStrVoieX::FormatOutputRange(OutputRangeId outputRange) const {
  // The blank is part of the unit text, so each point reads value, blank, unit.
  const AnsiString unit = " " + GetOutputUnitText(outputRange);
  auto point = [&](float value) { return FormatFloat(kOutputValuePattern, value) + unit; };
  AnsiString text = point(etendueSortieMin_) + kRangeSeparator;
  if (fctTransfert_ == kTransferDoubleSlope) text += point(etendueSortieCass_) + kRangeSeparator;
  return text + point(etendueSortieMax_);
}

}  // namespace ovr
