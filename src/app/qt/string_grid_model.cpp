#include "app/qt/string_grid_model.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "app/qt/qt_text.h"

namespace pw {

StringGridModel::StringGridModel(StringGrid& grid, QObject* parent)
    : QAbstractTableModel(parent), grid_(grid), rows_(grid.RowCount()) {
  // Whoever listened before keeps hearing of changes.
  previousCellChanged_ = grid_.onCellChanged;
  previousRowsChanged_ = grid_.onRowsChanged;
  previousCurrentChanged_ = grid_.onCurrentChanged;
  grid_.onCellChanged = [this](int col, int row) {
    if (previousCellChanged_) previousCellChanged_(col, row);
    CellChanged(col, row);
  };
  grid_.onRowsChanged = [this] {
    if (previousRowsChanged_) previousRowsChanged_();
    RowsChanged();
  };
  grid_.onCurrentChanged = [this] {
    if (previousCurrentChanged_) previousCurrentChanged_();
    emit gridCurrentChanged();
  };
}

StringGridModel::~StringGridModel() {
  grid_.onCellChanged = previousCellChanged_;
  grid_.onRowsChanged = previousRowsChanged_;
  grid_.onCurrentChanged = previousCurrentChanged_;
}

int StringGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : rows_;
}

int StringGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant StringGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= grid_.RowCount() || index.column() >= grid_.ColCount())
    return {};
  if (role == Qt::DisplayRole || role == Qt::EditRole)
    return ToQt(grid_.Cell(index.column(), index.row()));
  if (!rowMark || (role != Qt::ToolTipRole && role != Qt::FontRole && role != Qt::ForegroundRole))
    return {};
  QString mark = rowMark(index.row());
  if (mark.isEmpty()) return {};
  if (role == Qt::ToolTipRole) return mark;
  if (role == Qt::ForegroundRole)
    return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
  // Only the strike-out is set, so the view's own font gives the rest.
  QFont struck;
  struck.setStrikeOut(true);
  return struck;
}

bool StringGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !index.isValid() || index.row() >= grid_.RowCount()) return false;
  grid_.SetCell(index.column(), index.row(), FromQt(value.toString()));
  return true;
}

Qt::ItemFlags StringGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
  if (index.column() == editCol_ && index.row() == editRow_) flags |= Qt::ItemIsEditable;
  return flags;
}

void StringGridModel::SetEditableCell(int col, int row) {
  editCol_ = col;
  editRow_ = row;
}

void StringGridModel::CellChanged(int col, int row) {
  if (row >= rows_) return;  // the view hears of that row with the row count
  QModelIndex changed = index(row, col);
  emit dataChanged(changed, changed, {Qt::DisplayRole, Qt::EditRole});
  if (rowMark)
    emit dataChanged(index(row, 0), index(row, grid_.ColCount() - 1),
                     {Qt::ToolTipRole, Qt::FontRole, Qt::ForegroundRole});
}

void StringGridModel::MarksChanged() {
  if (rows_ > 0)
    emit dataChanged(index(0, 0), index(rows_ - 1, grid_.ColCount() - 1),
                     {Qt::ToolTipRole, Qt::FontRole, Qt::ForegroundRole});
}

void StringGridModel::RowsChanged() {
  int rows = grid_.RowCount();
  if (rows > rows_) {
    beginInsertRows(QModelIndex(), rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  } else if (rows < rows_) {
    beginRemoveRows(QModelIndex(), rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
}

}  // namespace pw
