#include "platform/string_grid.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/error.h"
#include "platform/format.h"

namespace pw {
namespace {

std::vector<std::string> Column(const StringGrid& grid, int col) {
  std::vector<std::string> out;
  for (int row = 0; row < grid.RowCount(); ++row) out.push_back(grid.Cell(col, row));
  return out;
}

TEST(StringGrid, RowCountKeepsTheFirstRowsAndGrowsEmpty) {
  StringGrid grid(2, 3);
  for (int row = 0; row < 3; ++row) {
    grid.SetCell(0, row, Format("r%d", row));
    grid.SetObject(1, row, row + 1);
  }
  grid.SetRowCount(2);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"r0", "r1"}));
  // Rows dropped and grown again come back empty, objects included.
  grid.SetRowCount(4);
  EXPECT_EQ(Column(grid, 0), (std::vector<std::string>{"r0", "r1", "", ""}));
  EXPECT_EQ(grid.Object(1, 1), 2);
  EXPECT_EQ(grid.Object(1, 2), 0);
  EXPECT_EQ(grid.Object(1, 3), 0);
}

TEST(StringGrid, AlwaysAtLeastOneRow) {
  struct Case {
    int initial, set, expected;
  };
  const Case cases[] = {{0, 5, 5}, {3, 0, 1}, {3, -4, 1}, {-1, 1, 1}};
  for (const Case& c : cases) {
    StringGrid grid(3, c.initial);
    EXPECT_GE(grid.RowCount(), 1);
    grid.SetRowCount(c.set);
    EXPECT_EQ(grid.RowCount(), c.expected);
    EXPECT_EQ(grid.Cell(2, c.expected - 1), "");
  }
}

TEST(StringGrid, OutsideCellsRaiseInvalidIndex) {
  StringGrid grid(5, 2);
  const std::pair<int, int> outside[] = {{-1, 0}, {5, 0}, {0, -1}, {0, 2}, {5, 2}};
  for (auto [col, row] : outside) {
    SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
    for (int op = 0; op < 4; ++op) {
      try {
        if (op == 0) grid.Cell(col, row);
        if (op == 1) grid.SetCell(col, row, "x");
        if (op == 2) grid.Object(col, row);
        if (op == 3) grid.SetObject(col, row, 1);
        ADD_FAILURE() << "no error for operation " << op;
      } catch (const Error& e) {
        EXPECT_EQ(e.Message(), "Invalid index");
      }
    }
  }
}

TEST(StringGrid, CurrentCellIsClampedAndFollowsAShrink) {
  StringGrid grid(3, 5);
  int currentChanges = 0;
  grid.onCurrentChanged = [&] { ++currentChanges; };
  grid.SetRow(4);
  grid.SetCol(9);
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(currentChanges, 2);
  grid.SetRowCount(2);
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(currentChanges, 3);
  grid.SetRowCount(6);  // growing leaves the current row where it is
  EXPECT_EQ(grid.Row(), 1);
  grid.SetRow(-3);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(currentChanges, 4);
}

TEST(StringGrid, ViewsHearOfEveryRealChange) {
  StringGrid grid(2, 2);
  std::vector<std::pair<int, int>> cells;
  int rowChanges = 0;
  grid.onCellChanged = [&](int col, int row) { cells.emplace_back(col, row); };
  grid.onRowsChanged = [&] { ++rowChanges; };
  grid.SetCell(1, 0, "a");
  grid.SetCell(1, 0, "a");  // same text: nothing to redraw
  grid.SetObject(0, 1, 3);
  grid.SetRowCount(3);
  grid.SetRowCount(3);
  grid.SetRowCount(1);
  EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{1, 0}, {0, 1}}));
  EXPECT_EQ(rowChanges, 2);
  // Without observers nothing is called.
  StringGrid quiet(1, 1);
  quiet.SetCell(0, 0, "x");
  quiet.SetRowCount(4);
  EXPECT_EQ(quiet.Cell(0, 0), "x");
}

}  // namespace
}  // namespace pw
