/*
 * Builds one quantity's value and unit texts from the measurement image, and the texts whose
 * widths line up the value column on its decimal separator.
 */
#include "views/InstValues.h"

#include "model/Quantities.h"
#include "model/ResString.h"
#include "platform/NumberText.h"
#include "views/QuantityValues.h"

namespace ovr {

InstCellTexts InstCellTextsOf(const TMesureRegisterMap& measures, QuantityId quantity, bool highResolution,
                              const FormatSettings& fs) {
  const MeasuredValue v = GetMeasuredValue(measures, quantity);
  // An unknown value gives both texts empty.
  if (!v.Known) return {};
  const QuantityKind kind = GetQuantityKind(quantity);
  double value = v.Value;
  // A power-factor-like quantity shows its quadrant in place of a unit.
  AnsiString unit = kind.PowerFactorLike ? LoadResString(QuadrantTextId(v.Quadrant))
                                         : LoadResString(GetQuantityUnitId(quantity));
  UnitPrefix prefix = kPrefixNone;
  if (kind.Scalable && !highResolution) {
    prefix = ScaleToPrefix(value);
    unit = LoadResString(PrefixTextId(prefix)) + unit;
  }
  return {FormatFloat(GetQuantityFormatFixed(quantity, prefix), value, fs), unit};
}

AnsiString IntegerPartOf(const AnsiString& text, char decimalSeparator) {
  // With no separator, find gives npos and substr keeps the whole text.
  return text.substr(0, text.find(decimalSeparator));
}

AnsiString DecimalColumnText(char decimalSeparator) { return AnsiString(1, decimalSeparator) + "88888"; }

}  // namespace ovr
