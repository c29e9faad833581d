/*
 * Checks GridCellColor, which picks a cell background from its column and row, the fixed column
 * and row counts, the selected and focused state, and a GridColors set. It then checks that a
 * shown TStringGridList paints by the same rule. The fixture builds and shows a grid, and its
 * Background helper grabs the viewport and reads one pixel per cell, so the painting tests compare
 * real pixels. Further tests cover cell text, fixed cells kept out of selection, repaints skipped
 * for unchanged colours, and the OnDrawCell callback.
 */
#include "controls/TStringGridList.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "controls/GridCellColor.h"

namespace ovr {
namespace {

// These are the default colours as TColor values; values read off the screen are compared after
// ColorToQColor.
constexpr TColor kEven = 0xFFF8F8;
constexpr TColor kOdd = 0xF8FFFF;
constexpr TColor kGrey = 0x808080;
constexpr TColor kFixed = 0xC0C0C0;

TEST(GridCellColorTest, ColourTable) {
  struct Case {
    int col, row, fixedCols, fixedRows;
    GridCellState state;
    TColor expected;
  };
  const GridCellState none{};
  const GridCellState selected{true, false, false};
  const GridCellState focused{false, true, false};
  const GridCellState both{true, true, false};
  // The five colours are distinct, so each expected value names the field chosen: 1 even, 2 odd, 3
  // focused, 4 selected, 5 fixed, as the cases bear out.
  const GridColors colors{0x000001, 0x000002, 0x000003, 0x000004, 0x000005};
  // Data rows count from the first row after the fixed ones, and that row is odd. With one fixed
  // row, rows 1, 2 and 3 give odd, even, odd; with none, row 0 is odd; with two, row 1 is fixed
  // and row 2 is odd.
  const Case cases[] = {
      {0, 0, 0, 1, none, 0x000005},      // the fixed row
      {0, 1, 0, 1, none, 0x000002},      // first data row: odd colour
      {2, 2, 0, 1, none, 0x000001},      // second: even colour
      {1, 3, 0, 1, none, 0x000002},      // third: odd again
      {0, 1, 1, 1, none, 0x000005},      // a fixed column
      {1, 1, 1, 1, none, 0x000002},
      {1, 0, 0, 0, none, 0x000002},      // without fixed rows the first row is odd
      {1, 1, 0, 0, none, 0x000001},
      {1, 2, 0, 1, selected, 0x000004},  // selection wins over focus
      {1, 2, 0, 1, focused, 0x000003},
      {1, 2, 0, 1, both, 0x000004},
      {0, 0, 0, 1, selected, 0x000004},  // the state colours also cover fixed cells
      {1, 1, 0, 2, none, 0x000005},
      {1, 2, 0, 2, none, 0x000002},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GridCellColor(c.col, c.row, c.fixedCols, c.fixedRows, c.state, colors), c.expected)
        << "cell " << c.col << "," << c.row << " fixed " << c.fixedCols << "," << c.fixedRows;
  }
  // A negative column or row gives no colour at all, only an empty optional.
  EXPECT_FALSE(GridCellColor(-1, 2, 0, 1, none, colors).has_value());
  EXPECT_FALSE(GridCellColor(2, -1, 0, 1, none, colors).has_value());
}

TEST(GridCellColorTest, Defaults) {
  const GridColors c;
  EXPECT_EQ(c.even, kEven);
  EXPECT_EQ(c.odd, kOdd);
  EXPECT_EQ(c.focused, kGrey);
  EXPECT_EQ(c.selected, kGrey);
}

// A shown grid of 3 columns, one fixed row and no fixed column, as the measurement table uses it.
class TStringGridListTest : public ::testing::Test {
 protected:
  // Builds a grid of 3 columns by 5 rows, fills the header row and column 0 of the data rows, then
  // shows it and waits, so grabbing the viewport renders real pixels.
  void SetUp() override {
    grid.SetColCount(3);
    grid.SetRowCount(5);
    grid.SetFixedCols(0);
    grid.SetFixedRows(1);
    grid.SetFixedColor(kFixed);
    grid.SetCells(0, 0, QStringLiteral("Grandeur"));
    grid.SetCells(1, 0, QStringLiteral("Valeur"));
    for (int row = 1; row < 5; ++row) grid.SetCells(0, row, QStringLiteral("V%1").arg(row));
    grid.resize(300, 120);
    grid.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
  }

  // The background under a cell, sampled near its right edge where no text is drawn.
  QColor Background(int col, int row) {
    // Background takes column then row, but the model index takes row then column; the pixel is
    // sampled 3 px in from the cell's right edge, at mid-height.
    const QImage image = grid.viewport()->grab().toImage();
    const QRect r = grid.visualRect(grid.model()->index(row, col));
    return image.pixelColor(r.right() - 3, r.center().y());
  }

  TStringGridList grid;
};

TEST_F(TStringGridListTest, DefaultsOfANewGrid) {
  TStringGridList fresh;
  EXPECT_EQ(fresh.ColorEven(), kEven);
  EXPECT_EQ(fresh.ColorOdd(), kOdd);
  EXPECT_EQ(fresh.ColorFocused(), kGrey);
  EXPECT_EQ(fresh.ColorSelected(), kGrey);
  // A new grid has a row height of 16 and one fixed row and column, unlike the fixture, which sets
  // no fixed column.
  EXPECT_EQ(fresh.DefaultRowHeight(), 16);
  EXPECT_EQ(fresh.rowHeight(3), 16);
  EXPECT_EQ(fresh.FixedRows(), 1);
  EXPECT_EQ(fresh.FixedCols(), 1);
}

TEST_F(TStringGridListTest, DataRowsAlternateBelowTheFixedRow) {
  // Pixels follow the same rule as GridCellColor: fixed row 0, then odd, even, odd; changing the
  // even colour repaints row 2.
  EXPECT_EQ(Background(0, 0), ColorToQColor(kFixed));
  EXPECT_EQ(Background(0, 1), ColorToQColor(kOdd));
  EXPECT_EQ(Background(1, 2), ColorToQColor(kEven));
  EXPECT_EQ(Background(2, 3), ColorToQColor(kOdd));
  grid.SetBackEvenColor(0xFFF0F0);
  EXPECT_EQ(Background(1, 2), ColorToQColor(0xFFF0F0));
}

TEST_F(TStringGridListTest, RowSelectionPaintsTheWholeRowInTheSelectionColour) {
  // Selecting row 2 by rows paints all three of its cells in the selection colour, while row 1
  // keeps the odd colour.
  grid.setSelectionBehavior(QAbstractItemView::SelectRows);
  grid.SetSelectedBackColor(0x0000FF);
  grid.selectRow(2);
  for (int col = 0; col < 3; ++col) EXPECT_EQ(Background(col, 2), ColorToQColor(0x0000FF)) << col;
  EXPECT_EQ(Background(0, 1), ColorToQColor(kOdd));
}

TEST_F(TStringGridListTest, TheFocusedCellTakesTheFocusColour) {
  grid.SetFocusedBackColor(0x00FF00);
  // The current cell is set without selecting it, and the selection is cleared, because the
  // selection colour would win over focus.
  grid.setCurrentCell(3, 1, QItemSelectionModel::NoUpdate);
  grid.clearSelection();
  grid.setFocus();
  QApplication::processEvents();
  // The test is skipped when the window system gives the grid no focus, since the focus colour
  // could not show.
  if (!grid.hasFocus()) GTEST_SKIP() << "the window did not get the focus";
  // Only the focused cell (1, 3) takes the focus colour; its neighbour in row 3 keeps the odd
  // colour.
  EXPECT_EQ(Background(1, 3), ColorToQColor(0x00FF00));
  EXPECT_EQ(Background(2, 3), ColorToQColor(kOdd));
}

TEST_F(TStringGridListTest, FixedCellsCannotBeSelected) {
  // selectAll leaves fixed row 0 unselected; item takes row then column, so item(0, 1) lies in the
  // fixed row and item(1, 0) in the first data row.
  grid.selectAll();
  EXPECT_FALSE(grid.item(0, 1)->isSelected());
  EXPECT_TRUE(grid.item(1, 0)->isSelected());
  // Rows added later keep the rule, and so does a grid whose fixed rows change.
  grid.SetRowCount(7);
  grid.SetFixedRows(2);
  grid.clearSelection();
  grid.selectAll();
  ASSERT_NE(grid.item(1, 2), nullptr);
  EXPECT_FALSE(grid.item(1, 2)->isSelected());
  EXPECT_EQ(grid.RowCount(), 7);
}

TEST_F(TStringGridListTest, CellsHoldText) {
  // Cells takes column then row, so (0, 2) is "V2"; a cell never set and one outside the 3 by 5
  // grid both read as empty.
  EXPECT_EQ(grid.Cells(0, 0), QStringLiteral("Grandeur"));
  EXPECT_EQ(grid.Cells(0, 2), QStringLiteral("V2"));
  EXPECT_EQ(grid.Cells(2, 4), QString());
  EXPECT_EQ(grid.Cells(7, 9), QString());
  grid.SetCells(7, 9, QStringLiteral("x"));  // outside the grid: nothing
  EXPECT_EQ(grid.Cells(7, 9), QString());
}

TEST_F(TStringGridListTest, SettingAColourItAlreadyHasDoesNotRepaint) {
  // Counts the paint events that reach the viewport; returning false lets each paint go through.
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      if (e->type() == QEvent::Paint) ++paints;
      return false;
    }
  } counter;
  // Paints left over from showing are flushed first, so only the paints caused below are counted.
  QApplication::processEvents();
  grid.viewport()->installEventFilter(&counter);
  // Setting each colour to the value it already has queues no repaint; a new odd colour does, and
  // the grid stores it.
  grid.SetBackOddColor(kOdd);
  grid.SetBackEvenColor(kEven);
  grid.SetFocusedBackColor(kGrey);
  grid.SetSelectedBackColor(kGrey);
  QApplication::processEvents();
  EXPECT_EQ(counter.paints, 0);
  grid.SetBackOddColor(0x00FFFF);
  QApplication::processEvents();
  EXPECT_GT(counter.paints, 0);
  EXPECT_EQ(grid.ColorOdd(), 0x00FFFF);
}

TEST_F(TStringGridListTest, OnDrawCellDrawsOverTheCellWithItsBackground) {
  std::vector<std::pair<int, int>> drawn;
  QColor brushOfRow2;
  // The callback runs for each cell the grid paints, here while Background grabs the viewport. It
  // gets the painter after the background is set up, so its black fill covers the cell.
  grid.SetOnDrawCell([&](QPainter& canvas, int col, int row, const QRect& rect, GridCellState) {
    drawn.emplace_back(col, row);
    if (row == 2 && col == 1) {
      brushOfRow2 = canvas.brush().color();
      canvas.fillRect(rect, Qt::black);
    }
  });
  EXPECT_EQ(Background(1, 2), QColor(Qt::black));
  // The brush passed in already holds the cell's background, kEven for data row 2, and the fixed
  // cell (0, 0) is drawn through the callback too.
  EXPECT_EQ(brushOfRow2, ColorToQColor(kEven));
  EXPECT_NE(std::find(drawn.begin(), drawn.end(), std::make_pair(0, 0)), drawn.end());
}

}  // namespace
}  // namespace ovr
