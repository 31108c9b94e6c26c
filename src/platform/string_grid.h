#pragma once
// A table of text cells with one small integer per cell and at least one row: the cells of a
// string grid, without the drawing. Views observe it and forward the user's input.

#include <functional>
#include <string>
#include <vector>

namespace pw {

class StringGrid {
 public:
  StringGrid(int colCount, int rowCount);

  int ColCount() const { return colCount_; }
  int RowCount() const { return rowCount_; }
  // Keeps the first rows, drops the rest; growing adds empty rows. Below 1 gives 1.
  // The current row moves to the new last row when it would lie beyond it.
  void SetRowCount(int rowCount);

  const std::string& Cell(int col, int row) const;  // "Invalid index" when outside
  void SetCell(int col, int row, std::string text);
  int Object(int col, int row) const;
  void SetObject(int col, int row, int object);

  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);  // clamped to the rows
  void SetCol(int col);

  // Views: one callback per changed cell, one when rows were added or removed.
  std::function<void(int col, int row)> onCellChanged;
  std::function<void()> onRowsChanged;
  std::function<void()> onCurrentChanged;

 private:
  struct CellData {
    std::string text;
    int object = 0;
  };
  int colCount_;
  int rowCount_;
  int row_ = 0;
  int col_ = 0;
  std::vector<CellData> cells_;  // row-major
};

}  // namespace pw
