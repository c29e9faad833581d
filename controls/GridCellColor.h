#pragma once
// The background colour of a cell of the coloured string grid.
#include <optional>

#include "controls/TColor.h"

namespace ovr {

struct GridCellState {
  bool selected = false;
  bool focused = false;
  bool fixed = false;
};

struct GridColors {
  TColor even = 0xFFF8F8;      // the 2nd, 4th, 6th... data row (very light blue)
  TColor odd = 0xF8FFFF;       // the 1st, 3rd, 5th... data row (very light yellow)
  TColor focused = 0x808080;   // the focused cell, when not selected
  TColor selected = 0x808080;  // every selected cell
  TColor fixed = 0xF0F0F0;     // the fixed rows and columns
};

// Data rows alternate from the first row below the fixed rows; a selected cell takes the selection colour, else a
// focused cell the focus colour. No colour for a cell with a negative column or row (it is not drawn).
std::optional<TColor> GridCellColor(int col, int row, int fixedCols, int fixedRows, GridCellState state,
                                    const GridColors& colors);

}  // namespace ovr
