// Editing published rows in place: which double-clicks open the always-visible editor, typing
// reaching the cell at once, and every way of moving on returning to whole-row selection.

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/qt/main_form.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {
// How the user moves on from a cell being edited.
using Move = void (*)(StringGridView& grid, QLineEdit* editor);
}  // namespace pw

Q_DECLARE_METATYPE(pw::Move)

namespace pw {

using test::Cell;
using test::CellCentre;
using test::EditorAt;

class PubGridEditingTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void doubleClick_data();
  void doubleClick();
  void typingChangesTheCellAtOnce();
  void movingOn_data();
  void movingOn();
  void clickingIntoTheEditorKeepsEditing();
  void mouseDownRemembersThePointOfAnyButton();
  void unpublishingTheInsertionRowClearsWhatWasTyped();

 private:
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  std::unique_ptr<TMainForm> form_;
  StringGridView* grid_ = nullptr;
};

// Three published rows and the insertion row, made in code.
void PubGridEditingTest::init() {
  dialogs_ = std::make_unique<test::ScriptedDialogs>();
  form_ = std::make_unique<TMainForm>(test::ShippedEnvironment(), *dialogs_);
  PublishedTable& table = form_->Model().Published();
  table.AddPublished({"Button1_Caption", "Caption", "Button1", "TCaption", "OK"});
  table.AddPublished({"Color", "Color", "", "TColor", "clBtnFace"});
  table.AddPublished({"Edit1_Text", "Text", "Edit1", "TCaption", "Caf\u00E9"});
  form_->show();
  form_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(form_.get()));
  test::ClickTab(*form_->NB, form_->CompProps);
  grid_ = form_->PubGrid;
  QCOMPARE(test::RowCount(*grid_), 4);
  QCOMPARE(Cell(*grid_, 2, 2), QString::fromUtf8("Caf\u00e9"));
}

void PubGridEditingTest::cleanup() {
  QVERIFY(dialogs_->reports.empty());
  form_.reset();
  dialogs_.reset();
}

void PubGridEditingTest::doubleClick_data() {
  QTest::addColumn<int>("col");
  QTest::addColumn<int>("row");  // 4: below the last row
  QTest::addColumn<bool>("opens");
  QTest::newRow("Property Name") << 0 << 1 << true;
  QTest::newRow("Type") << 1 << 1 << false;
  QTest::newRow("Value") << 2 << 0 << true;
  QTest::newRow("Comp") << 3 << 2 << false;
  QTest::newRow("Name") << 4 << 2 << false;
  QTest::newRow("insertion row") << 0 << 3 << true;
  QTest::newRow("below the last row") << 0 << 4 << false;
}

void PubGridEditingTest::doubleClick() {
  QFETCH(int, col);
  QFETCH(int, row);
  QFETCH(bool, opens);
  QPoint point = row < 4 ? CellCentre(*grid_, col, row)
                         : CellCentre(*grid_, col, 3) + QPoint(0, grid_->rowHeight(3));
  test::DoubleClickAt(*grid_, point);
  const PubGridEditing& editing = form_->Model().PubGridEdit();
  QCOMPARE(editing.CellEditMode(), opens);
  if (opens) {
    QLineEdit* editor = EditorAt(*grid_, col, row);
    QVERIFY(editor);
    QVERIFY(editor->isVisible());
    QCOMPARE(editor->text(), Cell(*grid_, col, row));
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(editing.EditCol(), col);
    QCOMPARE(editing.EditRow(), row);
    QCOMPARE(grid_->currentIndex(), grid_->model()->index(row, col));
    QCOMPARE(grid_->selectionBehavior(), QAbstractItemView::SelectItems);
  } else {
    for (int r = 0; r < test::RowCount(*grid_); ++r)
      for (int c = 0; c < 5; ++c) QVERIFY(!EditorAt(*grid_, c, r));
    QCOMPARE(grid_->selectionBehavior(), QAbstractItemView::SelectRows);
  }
}

void PubGridEditingTest::typingChangesTheCellAtOnce() {
  test::DoubleClickAt(*grid_, CellCentre(*grid_, 2, 2));
  QLineEdit* editor = EditorAt(*grid_, 2, 2);
  QVERIFY(editor);
  const PublishedTable& table = form_->Model().Published();
  editor->end(false);
  QTest::keyClick(editor, Qt::Key_Backspace);
  QCOMPARE(table.Cell(2, 2), std::string("Caf"));
  test::TypeText(editor, QString::fromUtf8("\u00e8s"));
  QCOMPARE(table.Cell(2, 2), std::string("Caf\u00E8s"));
  QCOMPARE(Cell(*grid_, 2, 2), QString::fromUtf8("Caf\u00e8s"));
  QCOMPARE(editor->text(), QString::fromUtf8("Caf\u00e8s"));
}

void PressDown(StringGridView&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Down); }
void PressTab(StringGridView&, QLineEdit* editor) { QTest::keyClick(editor, Qt::Key_Tab); }
void ClickAnotherRow(StringGridView& grid, QLineEdit*) { test::ClickCell(grid, 3, 2); }
void ClickTheSameRow(StringGridView& grid, QLineEdit*) { test::ClickCell(grid, 4, 1); }
void DoubleClickAnotherValue(StringGridView& grid, QLineEdit*) {
  test::DoubleClickAt(grid, CellCentre(grid, 2, 0));
}

void PubGridEditingTest::movingOn_data() {
  QTest::addColumn<Move>("move");
  QTest::addColumn<int>("newCol");
  QTest::addColumn<int>("newRow");
  QTest::addColumn<bool>("editsThere");
  QTest::newRow("arrow down") << Move(PressDown) << 0 << 2 << false;
  QTest::newRow("tab") << Move(PressTab) << 1 << 1 << false;
  QTest::newRow("click another row") << Move(ClickAnotherRow) << 3 << 2 << false;
  QTest::newRow("click the same row") << Move(ClickTheSameRow) << 4 << 1 << false;
  QTest::newRow("double-click another value") << Move(DoubleClickAnotherValue) << 2 << 0 << true;
}

void PubGridEditingTest::movingOn() {
  QFETCH(Move, move);
  QFETCH(int, newCol);
  QFETCH(int, newRow);
  QFETCH(bool, editsThere);
  test::DoubleClickAt(*grid_, CellCentre(*grid_, 0, 1));
  QLineEdit* editor = EditorAt(*grid_, 0, 1);
  QVERIFY(editor);
  editor->selectAll();
  QTest::keyClicks(editor, "BackColour");
  move(*grid_, editor);
  QVERIFY(!EditorAt(*grid_, 0, 1));
  QCOMPARE(Cell(*grid_, 0, 1), QStringLiteral("BackColour"));
  const PublishedTable& table = form_->Model().Published();
  QCOMPARE(grid_->currentIndex().row(), newRow);
  QCOMPARE(grid_->currentIndex().column(), newCol);
  QCOMPARE(table.Grid().Row(), newRow);
  QCOMPARE(form_->Model().PubGridEdit().CellEditMode(), editsThere);
  if (editsThere) {
    QVERIFY(EditorAt(*grid_, newCol, newRow));
  } else {
    QCOMPARE(grid_->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(grid_->selectionModel()->isRowSelected(newRow, QModelIndex()));
    // The focus stays in the grid, not on the next control.
    QCOMPARE(QApplication::focusWidget(), grid_);
  }
}

void PubGridEditingTest::clickingIntoTheEditorKeepsEditing() {
  test::DoubleClickAt(*grid_, CellCentre(*grid_, 0, 0));
  QLineEdit* editor = EditorAt(*grid_, 0, 0);
  QVERIFY(editor);
  QTest::mouseClick(editor, Qt::LeftButton, {}, QPoint(2, editor->height() / 2));
  QCOMPARE(EditorAt(*grid_, 0, 0), editor);
  QVERIFY(form_->Model().PubGridEdit().CellEditMode());
  QTest::keyClick(editor, Qt::Key_Home);
  QTest::keyClicks(editor, "My");
  QCOMPARE(Cell(*grid_, 0, 0), QStringLiteral("MyButton1_Caption"));
}

void PubGridEditingTest::mouseDownRemembersThePointOfAnyButton() {
  const PubGridEditing& editing = form_->Model().PubGridEdit();
  const QPoint points[] = {{7, 5}, {150, 40}, {300, 180}};
  const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
  for (int i = 0; i < 3; ++i) {
    QTest::mousePress(grid_->viewport(), buttons[i], Qt::ShiftModifier, points[i]);
    QTest::mouseRelease(grid_->viewport(), buttons[i], Qt::ShiftModifier, points[i]);
    QCOMPARE(QPoint(editing.MouseDownX(), editing.MouseDownY()), points[i]);
  }
}

void PubGridEditingTest::unpublishingTheInsertionRowClearsWhatWasTyped() {
  test::DoubleClickAt(*grid_, CellCentre(*grid_, 0, 3));
  QLineEdit* editor = EditorAt(*grid_, 0, 3);
  QVERIFY(editor);
  QTest::keyClicks(editor, "Typed");
  QCOMPARE(Cell(*grid_, 0, 3), QStringLiteral("Typed"));
  QTest::mouseClick(form_->UnPubBtn, Qt::LeftButton);
  QCOMPARE(test::RowCount(*grid_), 4);
  QCOMPARE(Cell(*grid_, 0, 3), QString());
  QCOMPARE(Cell(*grid_, 0, 2), QStringLiteral("Edit1_Text"));
}

}  // namespace pw

QTEST_MAIN(pw::PubGridEditingTest)
#include "pub_grid_editing_test.moc"
