/*
 * Builds the grid on QTableWidget with headers hidden and editing switched off. A delegate sends
 * each cell's painting to DrawCell, which takes the background from GridCellColor through
 * CellColor and then calls the optional handler. Fixed cells are items with no flags.
 * RefreshCellFlags reapplies flags when rows or columns are inserted or the fixed counts change,
 * and SetCells gives new items the flags their position needs. All colour setters go through
 * SetColor, which repaints only on a real change.
 */
#include "controls/TStringGridList.h"

#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace ovr {
namespace {

constexpr Qt::ItemFlags kDataCellFlags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
constexpr Qt::ItemFlags kFixedCellFlags = Qt::NoItemFlags;

}  // namespace

// Routes Qt's per-cell painting to the grid's DrawCell, translating the style state into
// GridCellState.
class TStringGridList::Delegate : public QStyledItemDelegate {
 public:
  explicit Delegate(TStringGridList* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    GridCellState state;
    state.selected = option.state & QStyle::State_Selected;
    state.focused = option.state & QStyle::State_HasFocus;
    // Whether a cell is fixed comes from the grid's counts, not from the item's flags.
    state.fixed = grid_->IsFixedCell(index.column(), index.row());
    // Saving and clipping let DrawCell and the handler change brush, pen and font without drawing
    // outside the cell. The restore hands the painter back unchanged.
    painter->save();
    painter->setClipRect(option.rect);
    grid_->DrawCell(*painter, index.column(), index.row(), option.rect, state);
    painter->restore();
  }

 private:
  TStringGridList* grid_;
};

TStringGridList::TStringGridList(QWidget* parent) : QTableWidget(parent) {
  // The fixed colour starts as the palette's button colour; the other colours keep GridColors'
  // defaults.
  colors_.fixed = QColorToColor(palette().color(QPalette::Button));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  // A minimum of 1 pixel lets SetDefaultRowHeight and column widths go below the header's usual
  // minimum.
  verticalHeader()->setMinimumSectionSize(1);
  horizontalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(kDefaultRowHeight);
  horizontalHeader()->setDefaultSectionSize(kDefaultColWidth);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
  setItemDelegate(new Delegate(this));
  // Connected before the 5 by 5 size is set, so the insertions below already create the items for
  // row 0 and column 0.
  connect(model(), &QAbstractItemModel::rowsInserted, this, &TStringGridList::RefreshCellFlags);
  connect(model(), &QAbstractItemModel::columnsInserted, this, &TStringGridList::RefreshCellFlags);
  setColumnCount(5);
  setRowCount(5);
}

// Taking the field by reference lets one helper serve all five colours.
void TStringGridList::SetColor(TColor& field, TColor color) {
  if (field == color) return;
  field = color;
  viewport()->update();
}

void TStringGridList::SetBackEvenColor(TColor color) { SetColor(colors_.even, color); }
void TStringGridList::SetBackOddColor(TColor color) { SetColor(colors_.odd, color); }
void TStringGridList::SetFocusedBackColor(TColor color) { SetColor(colors_.focused, color); }
void TStringGridList::SetSelectedBackColor(TColor color) { SetColor(colors_.selected, color); }
void TStringGridList::SetFixedColor(TColor color) { SetColor(colors_.fixed, color); }

void TStringGridList::SetFixedRows(int rows) {
  // Negative counts become 0, so no cell is fixed.
  rows = std::max(0, rows);
  if (rows == fixedRows_) return;
  fixedRows_ = rows;
  RefreshCellFlags();
  viewport()->update();
}

void TStringGridList::SetFixedCols(int cols) {
  cols = std::max(0, cols);
  if (cols == fixedCols_) return;
  fixedCols_ = cols;
  RefreshCellFlags();
  viewport()->update();
}

int TStringGridList::DefaultRowHeight() const { return verticalHeader()->defaultSectionSize(); }

void TStringGridList::SetDefaultRowHeight(int height) { verticalHeader()->setDefaultSectionSize(height); }

// Fixed cells always hold an item that can be neither selected nor made current; data cells can be selected.
void TStringGridList::RefreshCellFlags() {
  for (int row = 0; row < rowCount(); ++row) {
    for (int col = 0; col < columnCount(); ++col) {
      // Data cells without an item are left empty; SetCells creates their item later. Flags are
      // compared first so that setFlags runs only on a change. When FixedRows goes from 1 to 0,
      // row 0's items switch to data flags.
      QTableWidgetItem* cell = item(row, col);
      if (IsFixedCell(col, row)) {
        if (!cell) {
          cell = new QTableWidgetItem;
          setItem(row, col, cell);
        }
        if (cell->flags() != kFixedCellFlags) cell->setFlags(kFixedCellFlags);
      } else if (cell && cell->flags() != kDataCellFlags) {
        cell->setFlags(kDataCellFlags);
      }
    }
  }
}

QString TStringGridList::Cells(int col, int row) const {
  const QTableWidgetItem* cell = item(row, col);
  return cell ? cell->text() : QString();
}

void TStringGridList::SetCells(int col, int row, const QString& text) {
  // Writes outside the grid are dropped, so no item is made for a cell that does not exist.
  if (col < 0 || row < 0 || col >= columnCount() || row >= rowCount()) return;
  QTableWidgetItem* cell = item(row, col);
  if (!cell) {
    cell = new QTableWidgetItem;
    // A new item needs its flags here, because RefreshCellFlags only revisits items that already
    // exist.
    cell->setFlags(IsFixedCell(col, row) ? kFixedCellFlags : kDataCellFlags);
    setItem(row, col, cell);
  }
  cell->setText(text);
}

std::optional<TColor> TStringGridList::CellColor(int col, int row, GridCellState state) const {
  return GridCellColor(col, row, fixedCols_, fixedRows_, state, colors_);
}

void TStringGridList::DrawCell(QPainter& canvas, int col, int row, const QRect& rect, GridCellState state) {
  const std::optional<TColor> color = CellColor(col, row, state);
  // With no colour, nothing is painted for the cell, the handler included.
  if (!color) return;
  canvas.setBrush(ColorToQColor(*color));
  // Selected cells take the palette's highlighted-text role so their text stays readable on the
  // selection colour.
  canvas.setPen(palette().color(state.selected ? QPalette::HighlightedText : QPalette::Text));
  canvas.setFont(font());
  // fillRect with the brush paints the background without drawing an outline in the text pen.
  canvas.fillRect(rect, canvas.brush());
  canvas.drawText(rect.adjusted(2, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, Cells(col, row));
  // The handler runs last, so it draws over the background and the text.
  if (onDrawCell_) onDrawCell_(canvas, col, row, rect, state);
}

}  // namespace ovr
