// The main window as created: its controls, their places, texts, fonts and colours, and the
// state FormCreate leaves.

#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "app/qt/code_view.h"
#include "app/qt/header_control.h"
#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"

namespace pw {

class MainFormLayoutTest : public QObject {
  Q_OBJECT

 private slots:
  void controls_data();
  void controls();
  void tabsInOrderWithCommandsActive();
  void captionNamesTheProduct();
  void fontsAndColours();
  void stateAfterCreation();
  void headerSectionsDriveColumnWidths_data();
  void headerSectionsDriveColumnWidths();
  void speedButtonsTakeNoFocus();
  void gridsShowRowsWithoutHeaders();
  void groupCaptionsStandOnThePage();
  void tabKeyOrder_data();
  void tabKeyOrder();

 private:
  test::ScriptedDialogs dialogs_;
};

void MainFormLayoutTest::controls_data() {
  QTest::addColumn<QString>("kind");
  QTest::addColumn<QString>("parent");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("place");
  // Labels grow to their text; their width is a least width.
  QTest::addColumn<bool>("growsToText");
  struct Row {
    const char* name;
    const char* kind;
    const char* parent;
    const char* text;
    QRect place;
    bool grows;
  };
  const Row rows[] = {
      // The tree and the pages share the window through a splitter; their places are in the
      // client area below the menu bar.
      {"StructView", "QTreeWidget", "TreePane", "", {2, 2, 175, 285}, false},
      {"NB", "QTabWidget", "Split", "", {178, 2, 411, 287}, false},
      {"GroupBox1", "QGroupBox", "AtStart", "New Project", {0, 4, 385, 81}, false},
      {"Label1", "QLabel", "GroupBox1", "Selected Source Project", {8, 16, 115, 13}, true},
      {"SrcName", "QLabel", "GroupBox1", "", {14, 28, 367, 19}, false},
      {"ScnBtn", "QPushButton", "GroupBox1", "Scan Source", {10, 46, 125, 27}, false},
      {"Label4", "QLabel", "GroupBox1", "Code page", {142, 56, 52, 13}, true},
      {"CodePageBox", "QComboBox", "GroupBox1", "", {198, 52, 98, 21}, false},
      {"SelSrcBtn", "QPushButton", "GroupBox1", "Select Source", {302, 52, 75, 23}, false},
      {"GroupBox2", "QGroupBox", "AtStart", "Manage Project", {0, 88, 385, 61}, false},
      {"SpeedButton1", "QToolButton", "GroupBox2", "Save Project", {8, 16, 109, 25}, false},
      {"SpeedButton2", "QToolButton", "GroupBox2", "Load Project", {124, 16, 101, 25}, false},
      {"NewPrjBtn", "QToolButton", "GroupBox2", "New Project", {232, 16, 69, 25}, false},
      {"Button1", "QPushButton", "GroupBox2", "Exit", {308, 12, 69, 45}, false},
      {"GroupBox3", "QGroupBox", "AtStart", "Final Excitement", {4, 160, 381, 93}, false},
      {"Label2", "QLabel", "GroupBox3", "Component Name", {18, 16, 85, 13}, true},
      {"cNameEd", "QLineEdit", "GroupBox3", "", {116, 12, 169, 21}, false},
      {"Label3", "QLabel", "GroupBox3", "Unit Name", {54, 38, 50, 13}, true},
      {"uNameEd", "QLineEdit", "GroupBox3", "", {116, 36, 169, 21}, false},
      {"GenBtn", "QToolButton", "GroupBox3", "Generate Component", {6, 62, 175, 25}, false},
      {"SavGenBtn", "QPushButton", "GroupBox3", "Save Generated File", {192, 62, 179, 23}, false},
      {"PropHdr", "QHeaderView", "PGProp", "", {5, 4, 330, 17}, false},
      {"PropGrid", "QTableView", "PGProp", "", {4, 24, 332, 233}, false},
      {"PubPropBtn", "QPushButton", "PGProp", "Publish!", {348, 24, 53, 21}, false},
      {"Code", "QPlainTextEdit", "VCode", "Code", {2, 2, 395, 255}, false},
      {"PubHdr", "QHeaderView", "CompProps", "", {0, 0, 400, 17}, false},
      {"PubGrid", "QTableView", "CompProps", "", {0, 16, 402, 209}, false},
      {"UnPubBtn", "QPushButton", "CompProps", "UnPublish", {320, 232, 81, 25}, false},
      {"resCode", "QPlainTextEdit", "rCode", "resCode", {4, 0, 397, 229}, false},
      {"RepSum", "QLabel", "rCode", "", {6, 238, 310, 13}, false},
      {"RepBtn", "QPushButton", "rCode", "Left out...", {320, 232, 81, 25}, false},
      {"DiffView", "QPlainTextEdit", "rDiff", "", {4, 0, 397, 229}, false},
      {"DiffSum", "QLabel", "rDiff", "", {6, 238, 228, 13}, false},
      {"PrevDiffBtn", "QPushButton", "rDiff", "Previous", {238, 232, 81, 25}, false},
      {"NextDiffBtn", "QPushButton", "rDiff", "Next", {320, 232, 81, 25}, false},
  };
  for (const Row& row : rows)
    QTest::newRow(row.name) << QString(row.kind) << QString(row.parent) << QString(row.text)
                            << row.place << row.grows;
}

QString TextOf(QWidget* widget) {
  if (auto* label = qobject_cast<QLabel*>(widget)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* box = qobject_cast<QGroupBox*>(widget)) return box->title();
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) return edit->text();
  if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) return memo->toPlainText();
  return {};
}

void MainFormLayoutTest::controls() {
  QFETCH(QString, kind);
  QFETCH(QString, parent);
  QFETCH(QString, text);
  QFETCH(QRect, place);
  QFETCH(bool, growsToText);
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  auto* control = form.findChild<QWidget*>(QString::fromUtf8(QTest::currentDataTag()));
  QVERIFY(control);
  QVERIFY2(control->inherits(kind.toUtf8()), control->metaObject()->className());
  // A tab's controls lie on the tab's page.
  QWidget* owner = control->parentWidget();
  QCOMPARE(owner->objectName(), parent);
  // A mnemonic's mark is not part of the caption.
  QCOMPARE(TextOf(control).remove(QLatin1Char('&')), text);
  const bool inSplitter = parent == QLatin1String("TreePane") || parent == QLatin1String("Split");
  QCOMPARE(inSplitter ? control->mapTo(form.Client, QPoint()) : control->pos(), place.topLeft());
  QCOMPARE(control->height(), place.height());
  if (growsToText)
    QVERIFY(control->width() >= place.width());
  else
    QCOMPARE(control->width(), place.width());
}

void MainFormLayoutTest::tabsInOrderWithCommandsActive() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  const char* const names[] = {"AtStart", "PGProp", "VCode", "CompProps", "rCode", "rDiff"};
  const char* const captions[] = {"Commands", "Details", "Code", "Published Properties",
                                  "Results...", "Changes"};
  QCOMPARE(form.NB->count(), 6);
  for (int i = 0; i < 6; ++i) {
    QCOMPARE(form.NB->widget(i)->objectName(), QString(names[i]));
    QCOMPARE(form.NB->tabText(i), QString(captions[i]));
  }
  QCOMPARE(form.NB->currentWidget(), form.AtStart);
}

void MainFormLayoutTest::captionNamesTheProduct() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  QCOMPARE(form.objectName(), QStringLiteral("MainForm"));
  QVERIFY(form.windowTitle().startsWith(QStringLiteral("Panelwright ")));
  QVERIFY(form.windowTitle().size() > QStringLiteral("Panelwright ").size());
}

void MainFormLayoutTest::fontsAndColours() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  QCOMPARE(form.font().pixelSize(), 11);
  QCOMPARE(form.cNameEd->font().pixelSize(), 11);
  QCOMPARE(form.GenBtn->font().pixelSize(), 13);
  QVERIFY(form.GenBtn->font().bold());
  QCOMPARE(form.ScnBtn->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 128));
  QCOMPARE(form.GenBtn->palette().color(QPalette::Active, QPalette::ButtonText), QColor(0, 0, 255));
}

void MainFormLayoutTest::stateAfterCreation() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  QCOMPARE(form.StructView->topLevelItemCount(), 0);
  QCOMPARE(form.SrcName->text(), QString());
  QCOMPARE(form.Code->toPlainText(), QStringLiteral("Code"));
  QCOMPARE(form.resCode->toPlainText(), QStringLiteral("resCode"));
  // Scan Source waits for a source, the name edits for a scanned form.
  QVERIFY(!form.ScnBtn->isEnabled());
  for (QLineEdit* edit : {form.cNameEd, form.uNameEd}) {
    QVERIFY(!edit->isEnabled());
    QCOMPARE(edit->placeholderText(), QStringLiteral("Scan a form first"));
  }
  QVERIFY(!form.GenBtn->isEnabled());
  QVERIFY(!form.SavGenBtn->isEnabled());
  QCOMPARE(form.PropGrid->model()->columnCount(), 3);
  QCOMPARE(form.PropGrid->model()->rowCount(), 5);
  QCOMPARE(form.PubGrid->model()->columnCount(), 5);
  QCOMPARE(form.PubGrid->model()->rowCount(), 1);
  const int propWidths[] = {120, 80, 130};
  for (int i = 0; i < 3; ++i) QCOMPARE(form.PropGrid->columnWidth(i), propWidths[i]);
  const int pubWidths[] = {100, 60, 80, 100, 60};
  for (int i = 0; i < 5; ++i) QCOMPARE(form.PubGrid->columnWidth(i), pubWidths[i]);
  const char* const pubTitles[] = {"Property Name", "Type", "Value", "Comp", "Name"};
  for (int i = 0; i < 5; ++i) QCOMPARE(form.PubHdr->SectionText(i), QString(pubTitles[i]));
  const char* const propTitles[] = {"Property Name", "Type", "Value"};
  for (int i = 0; i < 3; ++i) QCOMPARE(form.PropHdr->SectionText(i), QString(propTitles[i]));
  QVERIFY(!form.PropHdr->sectionsClickable());
  QVERIFY(!form.PubHdr->sectionsClickable());
}

void MainFormLayoutTest::headerSectionsDriveColumnWidths_data() {
  QTest::addColumn<bool>("published");
  QTest::addColumn<int>("section");
  QTest::addColumn<int>("width");
  QTest::newRow("details first") << false << 0 << 150;
  QTest::newRow("details last, narrower") << false << 2 << 40;
  QTest::newRow("published middle") << true << 2 << 95;
  QTest::newRow("published last") << true << 4 << 7;
}

void MainFormLayoutTest::headerSectionsDriveColumnWidths() {
  QFETCH(bool, published);
  QFETCH(int, section);
  QFETCH(int, width);
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  HeaderControl* header = published ? form.PubHdr : form.PropHdr;
  QTableView* grid = published ? static_cast<QTableView*>(form.PubGrid) : form.PropGrid;
  std::vector<int> before;
  for (int i = 0; i < header->SectionCount(); ++i) before.push_back(grid->columnWidth(i));
  header->resizeSection(section, width);
  for (int i = 0; i < header->SectionCount(); ++i)
    QCOMPARE(grid->columnWidth(i), i == section ? width : before[i]);
}

void MainFormLayoutTest::speedButtonsTakeNoFocus() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  for (QToolButton* button : {form.GenBtn, form.SpeedButton1, form.SpeedButton2, form.NewPrjBtn})
    QCOMPARE(button->focusPolicy(), Qt::NoFocus);
  for (QWidget* control : {static_cast<QWidget*>(form.ScnBtn), static_cast<QWidget*>(form.cNameEd),
                           static_cast<QWidget*>(form.SavGenBtn)})
    QVERIFY(control->focusPolicy() != Qt::NoFocus);
}

void MainFormLayoutTest::gridsShowRowsWithoutHeaders() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  for (QTableView* grid :
       {static_cast<QTableView*>(form.PropGrid), static_cast<QTableView*>(form.PubGrid)}) {
    QVERIFY(grid->horizontalHeader()->isHidden());
    QVERIFY(grid->verticalHeader()->isHidden());
    QCOMPARE(grid->rowHeight(0), 16);
    QCOMPARE(grid->selectionBehavior(), QAbstractItemView::SelectRows);
    QVERIFY(grid->showGrid());
    QCOMPARE(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
  }
  QCOMPARE(form.StructView->indentation(), 19);
  QCOMPARE(form.Code->lineWrapMode(), QPlainTextEdit::NoWrap);
  QCOMPARE(form.resCode->lineWrapMode(), QPlainTextEdit::NoWrap);
}

void MainFormLayoutTest::groupCaptionsStandOnThePage() {
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QImage shown = form.NB->grab().toImage();
  // A point of the page that no control covers, beside the group boxes.
  QRgb page = shown.pixel(form.AtStart->mapTo(form.NB, QPoint(form.AtStart->width() - 3, 2)));
  for (QGroupBox* box : {form.GroupBox1, form.GroupBox2, form.GroupBox3}) {
    // The caption's first column, left of its first letter.
    QPoint margin = box->mapTo(form.NB, QPoint(8, 1));
    QCOMPARE(QColor(shown.pixel(margin)), QColor(page));
  }
}

void MainFormLayoutTest::tabKeyOrder_data() {
  QTest::addColumn<QString>("page");
  // From the tree round to the tree again; the tab bar is "tabs". Speed buttons and disabled
  // controls are passed over.
  QTest::addColumn<QStringList>("order");
  QTest::addColumn<bool>("scanned");  // the shipped example
  QTest::newRow("Commands") << "AtStart" << QStringList{"StructView", "tabs",    "CodePageBox",
                                                        "SelSrcBtn",  "Button1", "StructView"}
                            << false;
  QTest::newRow("Commands, a form scanned")
      << "AtStart" << QStringList{"StructView", "tabs",    "ScnBtn",  "CodePageBox", "SelSrcBtn",
                                  "Button1",    "cNameEd", "uNameEd", "StructView"}
      << true;
  QTest::newRow("Details") << "PGProp"
                           << QStringList{"StructView", "tabs", "PropGrid", "PubPropBtn",
                                          "StructView"}
                           << false;
  QTest::newRow("Code") << "VCode" << QStringList{"StructView", "tabs", "Code", "StructView"}
                        << false;
  QTest::newRow("Published Properties")
      << "CompProps" << QStringList{"StructView", "tabs", "PubGrid", "UnPubBtn", "StructView"}
      << false;
  QTest::newRow("Results") << "rCode" << QStringList{"StructView", "tabs", "resCode", "StructView"}
                           << false;
  QTest::newRow("Changes") << "rDiff" << QStringList{"StructView", "tabs", "DiffView", "StructView"}
                           << false;
}

void MainFormLayoutTest::tabKeyOrder() {
  QFETCH(QString, page);
  QFETCH(QStringList, order);
  QFETCH(bool, scanned);
  TMainForm form(test::ShippedEnvironment(), dialogs_);
  if (scanned) {
    form.Model().SelSrcBtnClick(PathFromQt(test::ExamplesDir() + "/NoteDlg.dfm"));
    form.ScnBtnClick();
  }
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.NB->setCurrentWidget(form.findChild<QWidget*>(page));
  const QString codeBefore = form.Code->toPlainText();
  const QString resultBefore = form.resCode->toPlainText();
  form.StructView->setFocus();
  QStringList visited;
  for (int i = 0; i < order.size(); ++i) {
    QWidget* focus = QApplication::focusWidget();
    QVERIFY(focus);
    visited << (focus == form.NB->tabBar() ? QStringLiteral("tabs") : focus->objectName());
    if (i + 1 < order.size()) QTest::keyClick(focus, Qt::Key_Tab);
  }
  QCOMPARE(visited, order);
  // The code views let the key go on rather than taking it as text.
  QCOMPARE(form.Code->toPlainText(), codeBefore);
  QCOMPARE(form.resCode->toPlainText(), resultBefore);
}

}  // namespace pw

QTEST_MAIN(pw::MainFormLayoutTest)
#include "main_form_layout_test.moc"
