#pragma once
// A text grid whose data rows are painted in two alternating background colours, with colours of its own for
// the selected and the focused cell. Fixed rows and columns are ordinary cells of the grid (row 0 holds the
// column titles when there is one fixed row); they cannot be selected and take FixedColor.
#include <QTableWidget>
#include <functional>

#include "controls/GridCellColor.h"
#include "controls/TColor.h"

namespace ovr {

class TStringGridList : public QTableWidget {
  Q_OBJECT

 public:
  // Draws over a cell after the grid's own drawing; the canvas's brush holds the cell's background colour, its
  // pen the text colour and its font the grid's font.
  using DrawCellHandler =
      std::function<void(QPainter& canvas, int col, int row, const QRect& rect, GridCellState state)>;

  static constexpr int kDefaultRowHeight = 16;
  static constexpr int kDefaultColWidth = 64;

  explicit TStringGridList(QWidget* parent = nullptr);

  // The colours; each setter repaints the grid when the colour changed.
  TColor ColorEven() const { return colors_.even; }
  void SetBackEvenColor(TColor color);
  TColor ColorOdd() const { return colors_.odd; }
  void SetBackOddColor(TColor color);
  TColor ColorFocused() const { return colors_.focused; }
  void SetFocusedBackColor(TColor color);
  TColor ColorSelected() const { return colors_.selected; }
  void SetSelectedBackColor(TColor color);
  TColor FixedColor() const { return colors_.fixed; }
  void SetFixedColor(TColor color);

  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int rows);
  int FixedCols() const { return fixedCols_; }
  void SetFixedCols(int cols);
  int RowCount() const { return rowCount(); }
  void SetRowCount(int rows) { setRowCount(rows); }
  int ColCount() const { return columnCount(); }
  void SetColCount(int cols) { setColumnCount(cols); }
  int DefaultRowHeight() const;
  void SetDefaultRowHeight(int height);

  // The text of a cell; empty outside the grid. Writing outside the grid does nothing.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);

  void SetOnDrawCell(DrawCellHandler handler) { onDrawCell_ = std::move(handler); }

  // The background colour of a cell in a given state (none for a negative column or row).
  std::optional<TColor> CellColor(int col, int row, GridCellState state) const;

 protected:
  // Paints one cell: its background with its text 2 pixels in from the cell's left and top edges, then
  // OnDrawCell.
  virtual void DrawCell(QPainter& canvas, int col, int row, const QRect& rect, GridCellState state);

 private:
  class Delegate;
  friend class Delegate;

  bool IsFixedCell(int col, int row) const { return row < fixedRows_ || col < fixedCols_; }
  void SetColor(TColor& field, TColor color);
  void RefreshCellFlags();

  GridColors colors_;
  int fixedRows_ = 1;
  int fixedCols_ = 1;
  DrawCellHandler onDrawCell_;
};

}  // namespace ovr
