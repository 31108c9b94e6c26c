#pragma once
// A pw::StringGrid as a Qt table model: cells shown and edited as Unicode, and the grid's change
// callbacks turned into the model's signals.

#include <QAbstractTableModel>
#include <functional>

#include "platform/string_grid.h"

namespace pw {

class StringGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  StringGridModel(StringGrid& grid, QObject* parent = nullptr);
  ~StringGridModel() override;

  StringGrid& Grid() { return grid_; }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  // The one cell that takes typing (none when col or row is -1).
  void SetEditableCell(int col, int row);

  // Why a row is marked, which shows it struck through with the reason as its tool tip;
  // empty: not marked. A change of any cell may change its row's mark.
  std::function<QString(int row)> rowMark;
  // The marks changed for other reasons than the cells.
  void MarksChanged();

 signals:
  // The grid's current cell was moved by the core.
  void gridCurrentChanged();

 private:
  void CellChanged(int col, int row);
  void RowsChanged();

  StringGrid& grid_;
  // The row count the view has been told of; the grid reports a change after making it.
  int rows_;
  int editCol_ = -1;
  int editRow_ = -1;
  std::function<void(int, int)> previousCellChanged_;
  std::function<void()> previousRowsChanged_;
  std::function<void()> previousCurrentChanged_;
};

}  // namespace pw
