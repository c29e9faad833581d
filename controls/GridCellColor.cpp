/*
 * Picks a cell's background: the fixed colour outside the data area, alternating row colours
 * inside it, then selection or focus over both.
 */
#include "controls/GridCellColor.h"

namespace ovr {

std::optional<TColor> GridCellColor(int col, int row, int fixedCols, int fixedRows, GridCellState state,
                                    const GridColors& colors) {
  if (col < 0 || row < 0) return std::nullopt;
  const int d = row - fixedRows;
  TColor color = colors.fixed;
  // Example: with one fixed row, row 1 gives d 0 and the odd colour, and row 2 gives d 1 and the
  // even colour.
  if (d >= 0 && col >= fixedCols) color = (d % 2 != 0) ? colors.even : colors.odd;
  if (state.selected) {
    color = colors.selected;
  } else if (state.focused) {
    color = colors.focused;
  }
  return color;
}

}  // namespace ovr
