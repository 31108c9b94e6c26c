// The widgets as views of the window's model: the tree widget follows the component tree and
// its selection both ways, the details grid keeps its current row by the table's rule, and the
// two memos and their line lists follow each other, and so do the code page box and the
// model's code page.

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/qt/code_view.h"
#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"
#include "gui_widgets.h"
#include "platform/format.h"

namespace pw {

class ViewsFollowModelTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void selectionsByTheCoreMoveTheWidget();
  void aNewScanReplacesEveryItem();
  void keysBrowseTheTreeAndTheDetails();
  void aLargeTreeIsMirroredInOrder();
  void detailsCurrentRowFollowsTheRowCount_data();
  void detailsCurrentRowFollowsTheRowCount();
  void codeViewsShowTheLineListsAndTakeNoTyping();
  void resultViewShowsWhatIsSaved();
  void resultsShowWhenTheirPageIs();
  void codePageBoxAndTheModelFollowEachOther();

 private:
  void Scan(TMainForm& form);
  // Scan, then TNotePanel typed and left, then Generate Component: from the Commands page.
  void ScanNameAndGenerate(TMainForm& form);
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

void ViewsFollowModelTest::init() { dialogs_ = std::make_unique<test::ScriptedDialogs>(); }

void ViewsFollowModelTest::cleanup() {
  QVERIFY(dialogs_->reports.empty());
  dialogs_.reset();
}

void ViewsFollowModelTest::Scan(TMainForm& form) {
  dialogs_->Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
}

void ViewsFollowModelTest::ScanNameAndGenerate(TMainForm& form) {
  Scan(form);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::mouseClick(form.uNameEd, Qt::LeftButton);
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
}

TreeNode* NodeNamed(ComponentTree& tree, const std::string& text) {
  TreeNode* found = nullptr;
  tree.ForEach([&](TreeNode& node) {
    if (!found && node.Text() == text) found = &node;
  });
  return found;
}

void ViewsFollowModelTest::selectionsByTheCoreMoveTheWidget() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  Scan(form);
  ComponentTree& tree = form.Model().Tree();
  for (const char* text : {"TButton:CancelButton", "TLabel:TitleLabel", "Dialog"}) {
    TreeNode* node = NodeNamed(tree, text);
    QVERIFY2(node, text);
    tree.Select(node);
    QTreeWidgetItem* current = form.StructView->currentItem();
    QVERIFY(current);
    QCOMPARE(current->text(0), QString(text));
    QVERIFY(current->isSelected());
    for (QTreeWidgetItem* up = current->parent(); up; up = up->parent()) QVERIFY(up->isExpanded());
  }
  // A generation leaves the selection, in the model and in the widget, where the user put it.
  TreeNode* label = NodeNamed(tree, "TLabel:TitleLabel");
  tree.Select(label);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::mouseClick(form.uNameEd, Qt::LeftButton);
  int widgetChanges = 0;
  connect(form.StructView, &QTreeWidget::currentItemChanged, &form, [&] { ++widgetChanges; });
  struct Counter : TreeObserver {
    void SelectionChanged(TreeNode*) override { ++changes; }
    int changes = 0;
  } modelChanges;
  tree.AddObserver(&modelChanges);
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  tree.RemoveObserver(&modelChanges);
  QVERIFY(form.SavGenBtn->isEnabled());
  QCOMPARE(modelChanges.changes, 0);
  QCOMPARE(widgetChanges, 0);
  QCOMPARE(tree.Selected(), label);
  QCOMPARE(form.StructView->currentItem()->text(0), QStringLiteral("TLabel:TitleLabel"));
}

void ViewsFollowModelTest::aNewScanReplacesEveryItem() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  Scan(form);
  Scan(form);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  // The new items stand for the new nodes: a click selects the scanned node.
  form.StructView->expandAll();
  QTreeWidgetItem* edit = test::FindItem(*form.StructView, "TEdit:TitleEdit");
  QVERIFY(edit);
  test::ClickItem(*form.StructView, edit);
  QCOMPARE(form.Model().Tree().Selected(), NodeNamed(form.Model().Tree(), "TEdit:TitleEdit"));
  int text = test::RowOf(*form.PropGrid, QStringLiteral("Text"));
  QVERIFY(text >= 0);
  QCOMPARE(test::Cell(*form.PropGrid, 2, text), QStringLiteral("Untitled"));
}

void ViewsFollowModelTest::keysBrowseTheTreeAndTheDetails() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  Scan(form);
  test::ClickTab(*form.NB, form.PGProp);
  form.StructView->setFocus();
  struct Step {
    Qt::Key key;
    const char* node;  // selected afterwards
    const char* property;
    const char* value;  // of property in the details
  };
  const Step steps[] = {
      {Qt::Key_Down, "Dialog", "Caption", "New note"},
      {Qt::Key_Right, "Dialog", "Caption", "New note"},  // opens the node only
      {Qt::Key_Down, "TPanel:TopPanel", "Height", "57"},
      {Qt::Key_Down, "THeaderControl:ColumnHeader", "Top", "57"},
      {Qt::Key_End, "TPanel:ButtonPanel", "Align", "alBottom"},
      {Qt::Key_Up, "TMemo:NoteMemo", "Align", "alClient"},
  };
  for (const Step& step : steps) {
    QTest::keyClick(form.StructView, step.key);
    QCOMPARE(QString::fromStdString(form.Model().Tree().Selected()->Text()), QString(step.node));
    QCOMPARE(form.StructView->currentItem()->text(0), QString(step.node));
    int row = test::RowOf(*form.PropGrid, step.property);
    QVERIFY2(row >= 0, step.property);
    QCOMPARE(test::Cell(*form.PropGrid, 2, row), QString(step.value));
  }
  // The arrow keys move the details row that Publish! takes.
  test::ClickCell(*form.PropGrid, 0, 0);
  const int align = test::RowOf(*form.PropGrid, "Align");
  for (int i = 0; i < align; ++i) QTest::keyClick(form.PropGrid, Qt::Key_Down);
  QCOMPARE(form.Model().Details().Grid().Row(), align);
  QTest::keyClick(form.PropGrid, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.PubPropBtn);
  QTest::keyClick(form.PubPropBtn, Qt::Key_Space);
  QCOMPARE(test::RowTexts(*form.PubGrid, 0),
           (QStringList{"NoteMemo_Align", "TAlign", "alClient", "NoteMemo", "Align"}));
}

void ViewsFollowModelTest::aLargeTreeIsMirroredInOrder() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ComponentTree& tree = form.Model().Tree();
  // Added inside a command, as a scan adds them.
  form.Model().Hooks().focusComponentName = [&] {
    tree.Clear();
    TreeNode* root = tree.Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
    for (int p = 0; p < 40; ++p) {
      TreeNode* panel =
          tree.Add(root, Format("TPanel:P%d", p), ObjectData(Format("P%d", p), "TPanel", true));
      for (int b = 0; b < 50; ++b)
        tree.Add(panel, "TButton:B" + std::to_string(p) + "_" + std::to_string(b),
                 ObjectData("B", "TButton", true));
    }
  };
  Scan(form);
  std::vector<std::string> nodes;
  tree.ForEach([&](TreeNode& node) { nodes.push_back(node.Text()); });
  std::vector<std::string> items;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* item) {
    items.push_back(item->text(0).toStdString());
    for (int i = 0; i < item->childCount(); ++i) walk(item->child(i));
  };
  for (int i = 0; i < form.StructView->topLevelItemCount(); ++i)
    walk(form.StructView->topLevelItem(i));
  QCOMPARE(items.size(), std::size_t(1 + 40 + 40 * 50));
  QVERIFY(items == nodes);
}

void ViewsFollowModelTest::detailsCurrentRowFollowsTheRowCount_data() {
  QTest::addColumn<QString>("then");
  QTest::addColumn<bool>("lastRow");  // else row 3 stays current
  QTest::newRow("more rows") << "TPanel:TopPanel" << false;
  QTest::newRow("one empty row") << "Sections" << true;
}

void ViewsFollowModelTest::detailsCurrentRowFollowsTheRowCount() {
  QFETCH(QString, then);
  QFETCH(bool, lastRow);
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  Scan(form);
  form.StructView->expandAll();
  test::ClickItem(*form.StructView, test::FindItem(*form.StructView, "TButton:OkButton"));
  test::ClickTab(*form.NB, form.PGProp);
  test::ClickCell(*form.PropGrid, 1, 3);
  QCOMPARE(form.Model().Details().CurrentRow(), 3);
  QTreeWidgetItem* next = test::FindItem(*form.StructView, then);
  QVERIFY(next);
  test::ClickItem(*form.StructView, next);
  int expected = lastRow ? test::RowCount(*form.PropGrid) - 1 : 3;
  QCOMPARE(form.Model().Details().CurrentRow(), expected);
  QCOMPARE(form.PropGrid->currentIndex().row(), expected);
  QVERIFY(form.PropGrid->selectionModel()->isRowSelected(expected, QModelIndex()));
}

void ViewsFollowModelTest::codeViewsShowTheLineListsAndTakeNoTyping() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  Scan(form);
  const std::vector<std::string> lines = form.Model().SourceLines();
  QCOMPARE(form.Code->toPlainText().count('\n'), int(lines.size()) - 1);
  test::ClickTab(*form.NB, form.VCode);
  form.Code->setFocus();
  QTest::keyClick(form.Code, Qt::Key_End);
  QTest::keyClicks(form.Code, "typed");
  QTest::keyClick(form.Code, Qt::Key_Return);
  QTest::keyClick(form.Code, Qt::Key_Delete);
  QCOMPARE(form.Model().SourceLines(), lines);
  QCOMPARE(form.Code->toPlainText().section('\n', 0, 0), QStringLiteral("unit NoteDlg;"));
  // The core's own change replaces the text, its characters as they are.
  form.Model().SetSourceLines({"unit Caf\u00E9;", "{ \u03A9 \U0001F600 }"});
  QCOMPARE(form.Code->toPlainText(), QString::fromUtf8("unit Caf\u00e9;\n{ \u03a9 \U0001F600 }"));
}

void ViewsFollowModelTest::resultViewShowsWhatIsSaved() {
  QTemporaryDir dir;
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  ScanNameAndGenerate(form);
  test::ClickTab(*form.NB, form.rCode);
  form.resCode->setFocus();
  form.resCode->moveCursor(QTextCursor::Start);
  QTest::keyClicks(form.resCode, "{ reviewed }");
  const QString shown = form.resCode->toPlainText();
  QVERIFY(shown.startsWith(QStringLiteral("{ Created by Panelwright }\n")));
  const QString unit = dir.filePath("NotePane.pas");
  dialogs_->Answer(unit);
  QTest::mouseClick(form.SavGenBtn, Qt::LeftButton);
  QString saved = shown;
  saved.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
  // The memo's accented letter is a character code in the literal, shown and saved alike.
  QVERIFY(shown.contains(QStringLiteral("'12:00  Lunch at the caf'#$00E9")));
  QCOMPARE(ToQt(test::ReadBytes(unit).toStdString()), saved + QStringLiteral("\r\n"));
}

// A generation shows the Results page with the unit laid out, also one run from the Results
// page itself (its shortcut).
void ViewsFollowModelTest::resultsShowWhenTheirPageIs() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  // A generation run from another page shows the Results page.
  ScanNameAndGenerate(form);
  QCOMPARE(form.Model().ResultLines()[2], std::string("unit NotePane;"));
  QCOMPARE(form.NB->currentWidget(), form.rCode);
  QCOMPARE(form.resCode->toPlainText().section('\n', 2, 2), QStringLiteral("unit NotePane;"));
  QVERIFY(form.resCode->toPlainText().contains(QStringLiteral("TNotePanel = class( TPanel )")));

  form.Model().SetComponentName("TOther");
  QTest::keyClick(form.resCode, Qt::Key_F9);
  QVERIFY(form.resCode->toPlainText().contains(QStringLiteral("TOther = class( TPanel )")));
  // Back and forth between the pages changes nothing.
  test::ClickTab(*form.NB, form.AtStart);
  test::ClickTab(*form.NB, form.rCode);
  QCOMPARE(form.resCode->toPlainText(), LinesToQt(form.Model().ResultLines()));
}

void ViewsFollowModelTest::codePageBoxAndTheModelFollowEachOther() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  QCOMPARE(form.CodePageBox->currentText(), QStringLiteral("Form's own"));
  QCOMPARE(form.Model().CodePage(), 0);
  // Chosen in the box, read by the next scan.
  form.CodePageBox->setCurrentIndex(form.CodePageBox->findData(936));
  QCOMPARE(form.Model().CodePage(), 936);
  QCOMPARE(form.CodePageBox->currentText(), QStringLiteral("936 Simplified Chinese"));
  Scan(form);
  QCOMPARE(form.Model().Context().FormCodePage, 936);
  // Set by a project: the box shows it, one the list lacks included.
  form.Model().SetCodePage(1251);
  QCOMPARE(form.CodePageBox->currentText(), QStringLiteral("1251 Cyrillic"));
  const int items = form.CodePageBox->count();
  form.Model().SetCodePage(1361);
  QCOMPARE(form.CodePageBox->currentText(), QStringLiteral("1361"));
  QCOMPARE(form.CodePageBox->count(), items + 1);
  form.Model().SetCodePage(0);
  QCOMPARE(form.CodePageBox->currentIndex(), 0);
}

}  // namespace pw

QTEST_MAIN(pw::ViewsFollowModelTest)
#include "views_follow_model_test.moc"
