#pragma once
// The published table's rows as plain values, for comparing a whole table at once.

#include <array>
#include <string>
#include <vector>

#include "publish/published_table.h"

namespace pw::test {

using Cells = std::array<std::string, 5>;
inline const Cells kEmptyRow{};

// A typed row's fields in the order of the table's columns.
inline Cells CellsOf(const PublishedProperty& row) {
  Cells cells;
  for (int col = 0; col < 5; ++col) cells[col] = row.*PublishedTable::kFields[col];
  return cells;
}

inline std::vector<Cells> Rows(const PublishedTable& table) {
  std::vector<Cells> rows;
  for (int r = 0; r < table.RowCount(); ++r)
    rows.push_back(
        {table.Cell(0, r), table.Cell(1, r), table.Cell(2, r), table.Cell(3, r), table.Cell(4, r)});
  return rows;
}

}  // namespace pw::test
