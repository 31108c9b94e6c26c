// A whole session on the shipped example, driven through the widgets as a user drives them:
// select, scan, browse, publish, edit, unpublish, name, generate, save, and save and load a
// project.

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include "app/qt/code_view.h"
#include "app/qt/main_form.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {

using test::Cell;
using test::ClickCell;
using test::ClickItem;
using test::ClickTab;
using test::FindItem;
using test::RowOf;
using test::RowTexts;

class SessionTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void wholeSession();
  void scanningTheUnitNameFindsTheForm();
  void savingAUnitThatLinksAResourceNamesBothFiles();

 private:
  void SelectAndScan(TMainForm& form, const QString& path);
  // Selects a tree node and publishes the details row of property.
  void Publish(TMainForm& form, const QString& node, const QString& property);

  std::unique_ptr<test::ScriptedDialogs> dialogs_;
  std::unique_ptr<QTemporaryDir> dir_;
  QString form_;
};

void SessionTest::init() {
  dialogs_ = std::make_unique<test::ScriptedDialogs>();
  dir_ = std::make_unique<QTemporaryDir>();
  form_ = test::ExamplesDir() + QStringLiteral("/NoteDlg.dfm");
  QVERIFY(QFile::exists(form_));
}

void SessionTest::cleanup() {
  QVERIFY2(dialogs_->reports.empty(),
           dialogs_->reports.empty() ? "" : qPrintable(dialogs_->reports.front().text));
  dialogs_.reset();
  dir_.reset();
}

void SessionTest::SelectAndScan(TMainForm& form, const QString& path) {
  dialogs_->Answer(path);
  ClickTab(*form.NB, form.AtStart);
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QCOMPARE(form.SrcName->text(), path);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
}

void SessionTest::Publish(TMainForm& form, const QString& node, const QString& property) {
  QTreeWidgetItem* item = FindItem(*form.StructView, node);
  QVERIFY2(item, qPrintable(node));
  ClickItem(*form.StructView, item);
  ClickTab(*form.NB, form.PGProp);
  int row = RowOf(*form.PropGrid, property);
  QVERIFY2(row >= 0, qPrintable(property));
  ClickCell(*form.PropGrid, 2, row);
  QTest::mouseClick(form.PubPropBtn, Qt::LeftButton);
}

void SessionTest::wholeSession() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));

  // Select and scan: the tree, the source lines, and the focus on the component name.
  SelectAndScan(form, form_);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QTreeWidgetItem* root = form.StructView->topLevelItem(0);
  QCOMPARE(root->text(0), QStringLiteral("Dialog"));
  QStringList children;
  for (int i = 0; i < root->childCount(); ++i) children << root->child(i)->text(0);
  QCOMPARE(children, QStringList({"TPanel:TopPanel", "THeaderControl:ColumnHeader",
                                  "TMemo:NoteMemo", "TPanel:ButtonPanel"}));
  QCOMPARE(form.Code->toPlainText().section('\n', 0, 0), QStringLiteral("unit NoteDlg;"));
  QCOMPARE(QApplication::focusWidget(), form.cNameEd);

  // Clicking nested objects shows their details; the user's click selects the model's node.
  struct Detail {
    const char* node;
    const char* property;
    const char* type;
    const char* value;
  };
  const Detail details[] = {
      {"TEdit:TitleEdit", "Text", "TCaption", "Untitled"},
      {"TLabel:TitleLabel", "Caption", "TCaption", "&Title:"},
      {"TButton:OkButton", "Default", "Boolean", "True"},
      {"Dialog", "Color", "TColor", "clBtnFace"},
      {"TPanel:ButtonPanel", "Height", "Integer", "48"},
  };
  for (const Detail& detail : details) {
    QTreeWidgetItem* item = FindItem(*form.StructView, detail.node);
    QVERIFY2(item, detail.node);
    ClickItem(*form.StructView, item);
    QCOMPARE(form.StructView->currentItem(), item);
    QCOMPARE(QString::fromStdString(form.Model().Tree().Selected()->Text()), QString(detail.node));
    int row = RowOf(*form.PropGrid, detail.property);
    QVERIFY2(row >= 0, detail.property);
    QCOMPARE(Cell(*form.PropGrid, 1, row), QString(detail.type));
    QCOMPARE(Cell(*form.PropGrid, 2, row), QString(detail.value));
  }
  // Leaving the empty component name on the way ran no naming.
  QVERIFY(!form.GenBtn->isEnabled());

  // Publish from a nested object, then again: the second changes nothing.
  Publish(form, "TEdit:TitleEdit", "Text");
  Publish(form, "TEdit:TitleEdit", "Text");
  QCOMPARE(test::RowCount(*form.PubGrid), 2);
  QCOMPARE(RowTexts(*form.PubGrid, 0),
           QStringList({"TitleEdit_Text", "TCaption", "Untitled", "TitleEdit", "Text"}));
  QCOMPARE(RowTexts(*form.PubGrid, 1), QStringList({"", "", "", "", ""}));

  // Name the component by typing and tabbing away.
  ClickTab(*form.NB, form.AtStart);
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QCOMPARE(QApplication::focusWidget(), form.uNameEd);
  QCOMPARE(form.uNameEd->text(), QStringLiteral("NotePane"));
  QVERIFY(form.GenBtn->isEnabled());
  QCOMPARE(root->text(0), QStringLiteral("Dialog->TTNotePanel:TNotePanel"));

  // Publish from the named root: no component name.
  Publish(form, "Dialog->TTNotePanel:TNotePanel", "Color");
  Publish(form, "TLabel:CountLabel", "Caption");
  QCOMPARE(test::RowCount(*form.PubGrid), 4);
  QCOMPARE(RowTexts(*form.PubGrid, 1), QStringList({"Color", "TColor", "clBtnFace", "", "Color"}));
  QCOMPARE(RowTexts(*form.PubGrid, 2),
           QStringList({"CountLabel_Caption", "TCaption", "3 lines", "CountLabel", "Caption"}));

  // Edit a published name: double-click, type, move on.
  ClickTab(*form.NB, form.CompProps);
  test::DoubleClickAt(*form.PubGrid, test::CellCentre(*form.PubGrid, 0, 0));
  QLineEdit* editor = test::EditorAt(*form.PubGrid, 0, 0);
  QVERIFY(editor);
  QCOMPARE(QApplication::focusWidget(), editor);
  QTest::keyClicks(editor, "Ti");
  QCOMPARE(Cell(*form.PubGrid, 0, 0), QStringLiteral("Ti"));
  QTest::keyClicks(editor, "tle");
  QCOMPARE(Cell(*form.PubGrid, 0, 0), QStringLiteral("Title"));
  ClickCell(*form.PubGrid, 0, 2);
  QVERIFY(!test::EditorAt(*form.PubGrid, 0, 0));
  QCOMPARE(form.PubGrid->selectionBehavior(), QAbstractItemView::SelectRows);
  QCOMPARE(Cell(*form.PubGrid, 0, 0), QStringLiteral("Title"));

  // Unpublish the current row, the third.
  QTest::mouseClick(form.UnPubBtn, Qt::LeftButton);
  QCOMPARE(test::RowCount(*form.PubGrid), 3);
  QCOMPARE(Cell(*form.PubGrid, 0, 1), QStringLiteral("Color"));
  QCOMPARE(RowTexts(*form.PubGrid, 2), QStringList({"", "", "", "", ""}));

  // Generate, look at the result, save it twice to the same file.
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  QCOMPARE(QApplication::overrideCursor(), nullptr);
  QVERIFY(form.SavGenBtn->isEnabled());
  ClickTab(*form.NB, form.rCode);
  QString result = form.resCode->toPlainText();
  QCOMPARE(result.section('\n', 2, 2), QStringLiteral("unit NotePane;"));
  QVERIFY(result.contains(QStringLiteral("TNotePanel = class( TPanel )")));
  QVERIFY(
      result.contains(QStringLiteral("property Title : TCaption read getTitle write setTitle;")));
  QVERIFY(result.contains(QStringLiteral("property Color default clBtnFace;")));
  // The form's accented memo line: its character beyond ASCII as a code.
  QVERIFY(result.contains(QStringLiteral("NoteMemo.Lines.Add('12:00  Lunch at the caf'#$00E9);")));
  // What the unit leaves out: the summary below it, the list on request.
  QCOMPARE(form.RepSum->text(), QStringLiteral("left out nothing; 7 entries counted apart"));
  QVERIFY(form.RepBtn->isEnabled());
  QTest::mouseClick(form.RepBtn, Qt::LeftButton);
  QCOMPARE(dialogs_->lists.size(), std::size_t{1});
  QCOMPARE(dialogs_->lists[0].caption, QStringLiteral("Left out of the component"));
  QCOMPARE(dialogs_->lists[0].summary, form.RepSum->text());
  QCOMPARE(dialogs_->lists[0].lines.value(0),
           QStringLiteral("Counted apart, properties only forms have:"));
  QVERIFY(dialogs_->lists[0].lines.contains(QStringLiteral("  NoteDialog.TextHeight = 13")));
  const QString unit = dir_->filePath("NotePane.pas");
  test::WriteBytes(unit, "an older file");
  for (int i = 0; i < 2; ++i) {
    dialogs_->Answer(unit);
    ClickTab(*form.NB, form.AtStart);
    QTest::mouseClick(form.SavGenBtn, Qt::LeftButton);
  }
  QByteArray saved = test::ReadBytes(unit);
  QByteArray expected = result.toUtf8();
  expected.replace("\n", "\r\n");
  QCOMPARE(saved, expected + "\r\n");

  // Save the project; load it into a fresh window.
  const QString project = dir_->filePath("note.pwp");
  dialogs_->Answer(project);
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  QByteArray written = test::ReadBytes(project);
  QVERIFY(written.contains("unitName=NotePane\r\n"));
  QVERIFY(written.contains("componentName=TNotePanel\r\n"));
  QVERIFY(written.contains("#00=Title|TCaption|Untitled|TitleEdit|Text|\r\n"));
  QVERIFY(written.contains("#01=Color|TColor|clBtnFace||Color|\r\n"));
  QVERIFY(!written.contains("#02"));

  TMainForm loaded(test::ShippedEnvironment(), *dialogs_);
  loaded.show();
  loaded.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&loaded));
  dialogs_->Answer(project);
  QTest::mouseClick(loaded.SpeedButton2, Qt::LeftButton);
  QCOMPARE(loaded.SrcName->text(), form_);
  QCOMPARE(loaded.cNameEd->text(), QStringLiteral("TNotePanel"));
  QCOMPARE(loaded.uNameEd->text(), QStringLiteral("NotePane"));
  QVERIFY(loaded.GenBtn->isEnabled());
  QCOMPARE(test::RowCount(*loaded.PubGrid), 3);
  QCOMPARE(RowTexts(*loaded.PubGrid, 0),
           QStringList({"Title", "TCaption", "Untitled", "TitleEdit", "Text"}));
  QCOMPARE(RowTexts(*loaded.PubGrid, 1),
           QStringList({"Color", "TColor", "clBtnFace", "", "Color"}));
  // The load scanned the form again, and the root keeps the scanner's name until it is left.
  QCOMPARE(loaded.StructView->topLevelItem(0)->text(0), QStringLiteral("Dialog"));
  QCOMPARE(loaded.Code->toPlainText(), form.Code->toPlainText());
  QCOMPARE(QApplication::focusWidget(), loaded.cNameEd);
  QTest::keyClick(loaded.cNameEd, Qt::Key_Tab);
  QCOMPARE(loaded.StructView->topLevelItem(0)->text(0),
           QStringLiteral("Dialog->TTNotePanel:TNotePanel"));
  // Save Project As proposes the loaded project.
  dialogs_->Cancel();
  loaded.SavePrjAsAct->trigger();
  QCOMPARE(dialogs_->requests.back().proposed, project);
}

void SessionTest::scanningTheUnitNameFindsTheForm() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  SelectAndScan(form, test::ExamplesDir() + QStringLiteral("/NoteDlg.pas"));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.StructView->topLevelItem(0)->childCount(), 4);
  QCOMPARE(form.Code->toPlainText().section('\n', 0, 0), QStringLiteral("unit NoteDlg;"));
}

// A form with glyphs: the unit links a resource file, which is saved beside it, and the status
// says so.
void SessionTest::savingAUnitThatLinksAResourceNamesBothFiles() {
  const QString shared = QStringLiteral(PANELWRIGHT_SHARED_DIR "/forms/binary-and-unicode/");
  if (!QFile::exists(shared + "x_StyleD.dfm")) QSKIP("no shared forms");
  for (const char* name : {"x_StyleD.dfm", "x_StyleD.pas"})
    QVERIFY(QFile::copy(shared + name, dir_->filePath(name)));
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  SelectAndScan(form, dir_->filePath("x_StyleD.dfm"));
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TStylePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QVERIFY(form.GenBtn->isEnabled());
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  const QString unit = dir_->filePath("StylePanel.pas");
  dialogs_->Answer(unit);
  ClickTab(*form.NB, form.AtStart);
  QTest::mouseClick(form.SavGenBtn, Qt::LeftButton);
  QCOMPARE(form.Model().SavedFiles(),
            std::vector<std::string>({unit.toStdString(),
                                      dir_->filePath("TStylePanel.res").toStdString()}));
  const QString status = QString::fromStdString(form.Model().Status());
  QVERIFY2(status.startsWith("Saved StylePanel.pas: ") &&
               status.endsWith(" lines, and TStylePanel.res beside it"),
           qPrintable(status));
  QVERIFY(test::ReadBytes(unit).contains("\r\n{$R TStylePanel.res}\r\n"));
  QVERIFY(test::ReadBytes(dir_->filePath("TStylePanel.res"))
              .contains(QByteArray("TPF0\x07TBitBtn\x0b" "ApplyBitBtn")));
}

}  // namespace pw

QTEST_MAIN(pw::SessionTest)
#include "session_test.moc"
