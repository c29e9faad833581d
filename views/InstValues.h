#pragma once
// What the instantaneous values window shows of one quantity: its value text and its unit or quadrant text,
// with the automatic k/M/G prefix of the normal display; and where a value is drawn so that the decimal
// separators of the column line up.
#include "comm/MeasureRegisterMaps.h"
#include "model/CatalogueIds.h"
#include "platform/AnsiString.h"
#include "platform/FormatSettings.h"

namespace ovr {

struct InstCellTexts {
  AnsiString Value;
  AnsiString Unit;  // the prefix and unit, or "Ind."/"Cap." for a power-factor-like quantity
};

// The texts of a quantity read from the image; both empty for an id outside 3100-3153. The normal display
// scales a scalable quantity by the prefix its magnitude calls for; the high-resolution one never does.
InstCellTexts InstCellTextsOf(const TMesureRegisterMap& measures, QuantityId quantity, bool highResolution,
                              const FormatSettings& fs = GetFormatSettings());

// The part of a value text before its first decimal separator (the whole text when there is none).
AnsiString IntegerPartOf(const AnsiString& text, char decimalSeparator);
// The text whose width, in the table's font, the value column keeps right of the integer part: the decimal
// separator and five digits.
AnsiString DecimalColumnText(char decimalSeparator);
// The left edge of a value text in its cell, from the widths of its integer part and of the decimal column.
constexpr int DecimalAlignedLeft(int cellRight, int integerPartWidth, int decimalColumnWidth) {
  return cellRight - (integerPartWidth + decimalColumnWidth) - 2;
}

}  // namespace ovr
