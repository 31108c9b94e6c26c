#include "platform/string_grid.h"

#include <algorithm>

#include "platform/error.h"

namespace pw {

StringGrid::StringGrid(int colCount, int rowCount)
    : colCount_(std::max(colCount, 1)), rowCount_(std::max(rowCount, 1)) {
  cells_.resize(static_cast<std::size_t>(colCount_) * rowCount_);
}

void StringGrid::SetRowCount(int rowCount) {
  rowCount = std::max(rowCount, 1);
  if (rowCount == rowCount_) return;
  // Row-major storage: the first rows stay where they are.
  cells_.resize(static_cast<std::size_t>(colCount_) * rowCount);
  if (rowCount > rowCount_)
    std::fill(cells_.begin() + static_cast<std::ptrdiff_t>(colCount_) * rowCount_, cells_.end(),
              CellData{});
  rowCount_ = rowCount;
  bool currentMoved = row_ >= rowCount_;
  if (currentMoved) row_ = rowCount_ - 1;
  if (onRowsChanged) onRowsChanged();
  if (currentMoved && onCurrentChanged) onCurrentChanged();
}

const std::string& StringGrid::Cell(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw InvalidIndex();
  return cells_[static_cast<std::size_t>(row) * colCount_ + col].text;
}

void StringGrid::SetCell(int col, int row, std::string text) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw InvalidIndex();
  CellData& cell = cells_[static_cast<std::size_t>(row) * colCount_ + col];
  // Only a real change is reported, so a view writing back its own edit causes no echo.
  if (cell.text == text) return;
  cell.text = std::move(text);
  if (onCellChanged) onCellChanged(col, row);
}

int StringGrid::Object(int col, int row) const {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw InvalidIndex();
  return cells_[static_cast<std::size_t>(row) * colCount_ + col].object;
}

void StringGrid::SetObject(int col, int row, int object) {
  if (col < 0 || col >= colCount_ || row < 0 || row >= rowCount_) throw InvalidIndex();
  CellData& cell = cells_[static_cast<std::size_t>(row) * colCount_ + col];
  if (cell.object == object) return;
  cell.object = object;
  if (onCellChanged) onCellChanged(col, row);
}

void StringGrid::SetRow(int row) {
  row = std::clamp(row, 0, rowCount_ - 1);
  if (row == row_) return;
  row_ = row;
  if (onCurrentChanged) onCurrentChanged();
}

void StringGrid::SetCol(int col) {
  col = std::clamp(col, 0, colCount_ - 1);
  if (col == col_) return;
  col_ = col;
  if (onCurrentChanged) onCurrentChanged();
}

}  // namespace pw
