// Published rows as the window keeps them against the form: rows of the root are the
// component's own in whatever order publishing and naming come, and a rescan of another form
// marks the rows it does not match and leaves them out; every unit generated here compiles.

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>

#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_view.h"
#include "fpc_toolchain.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {

using test::Cell;
using test::RowTexts;

class PublishedRowsTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void rootRowsAreTheComponentsInEitherOrder();
  void aRescanOfAnotherFormMarksTheRowsItLeavesOut();

 private:
  void Show(TMainForm& form);
  void SelectAndScan(TMainForm& form, const QString& path);
  void Name(TMainForm& form, const QString& component);
  // Selects the node shown as node and publishes its details row of property.
  void Publish(TMainForm& form, const QString& node, const QString& property);
  // Generates, saves the unit under its name in a folder of its own and queues it to compile.
  void GenerateAndSave(TMainForm& form);
  void CompileAll();

  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::vector<test::CompileJob> jobs_;
};

void PublishedRowsTest::init() {
  dialogs_ = std::make_unique<test::ScriptedDialogs>();
  dir_ = std::make_unique<QTemporaryDir>();
  jobs_.clear();
}

void PublishedRowsTest::cleanup() {
  QVERIFY2(dialogs_->reports.empty(),
           dialogs_->reports.empty() ? "" : qPrintable(dialogs_->reports.front().text));
}

void PublishedRowsTest::Show(TMainForm& form) {
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

void PublishedRowsTest::SelectAndScan(TMainForm& form, const QString& path) {
  dialogs_->Choose(UnsavedChoice::kDiscard);  // asked only when there is work to lose
  dialogs_->Answer(path);
  test::ClickTab(*form.NB, form.AtStart);
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  dialogs_->choices.clear();
  form.StructView->expandAll();
}

void PublishedRowsTest::Name(TMainForm& form, const QString& component) {
  test::ClickTab(*form.NB, form.AtStart);
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, component);
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
}

void PublishedRowsTest::Publish(TMainForm& form, const QString& node, const QString& property) {
  QTreeWidgetItem* item = test::FindItem(*form.StructView, node);
  QVERIFY2(item, qPrintable(node));
  test::ClickItem(*form.StructView, item);
  test::ClickTab(*form.NB, form.PGProp);
  int row = test::RowOf(*form.PropGrid, property);
  QVERIFY2(row >= 0, qPrintable(property));
  test::ClickCell(*form.PropGrid, 2, row);
  QTest::mouseClick(form.PubPropBtn, Qt::LeftButton);
}

void PublishedRowsTest::GenerateAndSave(TMainForm& form) {
  test::ClickTab(*form.NB, form.AtStart);
  const QString unitName = form.uNameEd->text();
  QVERIFY(form.GenBtn->isEnabled());
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  QDir(dir_->path()).mkdir(unitName);
  const QString unit = dir_->filePath(unitName + "/" + unitName + ".pas");
  dialogs_->Answer(unit);
  QTest::mouseClick(form.SavGenBtn, Qt::LeftButton);
  QVERIFY(QFile::exists(unit));
  test::CompileJob job;
  job.name = unitName.toStdString();
  job.source = unit.toStdString();
  job.log = dir_->filePath(unitName + "/fpc.log").toStdString();
  jobs_.push_back(job);
}

void PublishedRowsTest::CompileAll() {
  std::optional<std::vector<std::string>> folders = test::LclUnitFolders("nogui");
  if (!folders) QSKIP("fpc or the LCL units are not installed");
  test::CompileAll(jobs_, *folders, "-Cn");
  for (const test::CompileJob& job : jobs_)
    QVERIFY2(job.status == 0, qPrintable(QString::fromStdString(job.name + " does not compile:\n" +
                                                                test::ReadWholeFile(job.log))));
}

void PublishedRowsTest::rootRowsAreTheComponentsInEitherOrder() {
  const QString example = test::ExamplesDir() + "/NoteDlg.dfm";
  const QStringList rootRows[] = {{"Caption", "TCaption", "New note", "", "Caption"},
                                  {"Color", "TColor", "clBtnFace", "", "Color"}};
  for (bool nameFirst : {false, true}) {
    TMainForm form(test::ShippedEnvironment(), *dialogs_);
    Show(form);
    SelectAndScan(form, example);
    const QString component = nameFirst ? "TNamedFirst" : "TPublishedFirst";
    if (nameFirst) Name(form, component);
    const QString root = form.StructView->topLevelItem(0)->text(0);
    Publish(form, root, "Caption");
    Publish(form, root, "Color");
    Publish(form, "TEdit:TitleEdit", "Text");
    if (!nameFirst) Name(form, component);
    QCOMPARE(RowTexts(*form.PubGrid, 0), rootRows[0]);
    QCOMPARE(RowTexts(*form.PubGrid, 1), rootRows[1]);
    QCOMPARE(Cell(*form.PubGrid, 3, 2), QStringLiteral("TitleEdit"));
    GenerateAndSave(form);
  }
  // A row of the root published under a name of its own compiles too.
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  Show(form);
  SelectAndScan(form, example);
  Publish(form, "Dialog", "Caption");
  form.Model().Published().Grid().SetCell(PublishedTable::kPropertyName, 0, "NoteTitle");
  Name(form, "TRenamed");
  GenerateAndSave(form);
  CompileAll();
}

void PublishedRowsTest::aRescanOfAnotherFormMarksTheRowsItLeavesOut() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  Show(form);
  SelectAndScan(form, test::ExamplesDir() + "/NoteDlg.dfm");
  Name(form, "TTrickyNote");
  Publish(form, "TEdit:TitleEdit", "Text");
  Publish(form, "TLabel:CountLabel", "Caption");
  Publish(form, form.StructView->topLevelItem(0)->text(0), "Color");
  const QStringList before[] = {RowTexts(*form.PubGrid, 0), RowTexts(*form.PubGrid, 1),
                                RowTexts(*form.PubGrid, 2)};

  const QString tricky =
      QStringLiteral(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/tricky_form.dfm");
  SelectAndScan(form, tricky);
  QCOMPARE(form.SrcName->text(), tricky);
  // Every row stays; those of objects the form lacks are struck through and say why.
  QCOMPARE(test::RowCount(*form.PubGrid), 4);
  for (int row = 0; row < 3; ++row) QCOMPARE(RowTexts(*form.PubGrid, row), before[row]);
  QAbstractItemModel* rows = form.PubGrid->model();
  const QString why[] = {"Left out of the unit: tricky_form.dfm has no object TitleEdit",
                         "Left out of the unit: tricky_form.dfm has no object CountLabel", ""};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 5; ++col) {
      QModelIndex cell = rows->index(row, col);
      QCOMPARE(cell.data(Qt::ToolTipRole).toString(), why[row]);
      QCOMPARE(cell.data(Qt::FontRole).value<QFont>().strikeOut(), !why[row].isEmpty());
    }
  }
  QVERIFY(!rows->index(3, 0).data(Qt::FontRole).isValid());
  GenerateAndSave(form);
  const std::string unit = test::ReadWholeFile(jobs_.back().source);
  QVERIFY(unit.find("TitleEdit_Text") == std::string::npos);
  QVERIFY(unit.find("CountLabel_Caption") == std::string::npos);
  QVERIFY(unit.find("property Color") != std::string::npos);
  CompileAll();
}

}  // namespace pw

QTEST_MAIN(pw::PublishedRowsTest)
#include "published_rows_test.moc"
