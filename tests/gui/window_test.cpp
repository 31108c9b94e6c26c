// What the window adds around the form's controls: it grows and shrinks to its minimum with
// every control in view, remembers its state between runs, reaches every command from the
// keyboard, says what each command did, opens dropped files, and scans in the background.

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidgetItemIterator>
#include <QToolTip>
#include <QHelpEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "app/qt/code_view.h"
#include "app/qt/header_control.h"
#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"
#include "gui_widgets.h"
#include "scan/stream_builder.h"

namespace pw {

class WindowTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void opensAtTheFormsSize();
  void resizing_data();
  void resizing();
  void rememberedStateComesBack();
  void everyCommandHasItsKeys();
  void publishedCellsFromTheKeyboard();
  void treeFindsObjectsByNameAndShowsItsFocus();
  void statusBarAndTitle();
  void generateShowsResultsAndLeavesTheTree();
  void droppedFilesOpen();
  void cutOffTextsHaveToolTips();
  void cancelledScanOfALargeFormKeepsThePreviousOne();
  void largeResultsArePutOnThePagesWhileTheWindowRuns();

 private:
  void ShowActive(TMainForm& form);
  void ScanExample(TMainForm& form);
  // Publishes the root's Caption.
  void PublishCaption(TMainForm& form);
  std::unique_ptr<test::ScriptedDialogs> dialogs_;
};

namespace {

QString Example() { return test::ExamplesDir() + "/NoteDlg.dfm"; }

// Every control a page or the window holds that the user works with.
QList<QWidget*> ControlsOf(QWidget* page) {
  QList<QWidget*> controls;
  for (QWidget* child : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
    if (!child->objectName().isEmpty() && !child->isWindow()) controls << child;
  return controls;
}

// A form of count labels on one panel, with its unit.
void WriteLargeForm(const QString& dfm, int count) {
  test::StreamBuilder s;
  s.Signature().Object("TBigForm", "BigForm").Name("Caption").String("Big").End();
  for (int i = 0; i < count; ++i)
    s.Object("TLabel", "Label" + std::to_string(i)).Name("Left").Int16(i % 500).End().End();
  s.End();
  test::WriteBytes(dfm, QByteArray::fromStdString(s.Str()));
  QString pas = dfm;
  pas.replace(".dfm", ".pas");
  test::WriteBytes(pas, "unit Big;\r\ninterface\r\nimplementation\r\nend.\r\n");
}

}  // namespace

void WindowTest::init() { dialogs_ = std::make_unique<test::ScriptedDialogs>(); }

void WindowTest::cleanup() {
  QVERIFY(dialogs_->reports.empty());
  dialogs_.reset();
}

void WindowTest::ShowActive(TMainForm& form) {
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
}

void WindowTest::ScanExample(TMainForm& form) {
  dialogs_->Answer(Example());
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QVERIFY(form.StructView->topLevelItemCount() == 1);
}

void WindowTest::PublishCaption(TMainForm& form) {
  test::ClickItem(*form.StructView, form.StructView->topLevelItem(0));
  form.NB->setCurrentWidget(form.PGProp);
  const int row = test::RowOf(*form.PropGrid, "Caption");
  QVERIFY(row >= 0);
  test::ClickCell(*form.PropGrid, 0, row);
  QTest::mouseClick(form.PubPropBtn, Qt::LeftButton);
}

void WindowTest::opensAtTheFormsSize() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  QCOMPARE(form.Client->size(), QSize(592, 291));
  QCOMPARE(form.Client->minimumSize(), QSize(592, 291));
  QCOMPARE(form.Client->mapTo(&form, QPoint()).y(), form.menuBar()->height());
  QCOMPARE(form.Split->sizes(), QList<int>({175, 411}));
}

void WindowTest::resizing_data() {
  QTest::addColumn<QSize>("size");
  QTest::newRow("large") << QSize(1400, 900);
  QTest::newRow("minimum") << QSize(100, 100);
}

// Every control stays whole inside its page; at the minimum nothing moved, at a large size the
// grids and code views took the growth and the buttons kept to their corner.
void WindowTest::resizing() {
  QFETCH(QSize, size);
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  QMap<QWidget*, QRect> designed;
  for (int i = 0; i < form.NB->count(); ++i) {
    form.NB->setCurrentIndex(i);
    QCoreApplication::processEvents();
    for (QWidget* control : ControlsOf(form.NB->widget(i))) designed[control] = control->geometry();
  }
  const QRect treeBefore = form.StructView->geometry();
  form.resize(size);
  QCoreApplication::processEvents();
  const bool minimum = form.width() < 1000;
  const QSize grown = form.NB->size() - QSize(411, 287);
  QCOMPARE(grown.isNull(), minimum);
  for (int i = 0; i < form.NB->count(); ++i) {
    form.NB->setCurrentIndex(i);
    QCoreApplication::processEvents();
    QWidget* page = form.NB->widget(i);
    for (QWidget* control : ControlsOf(page)) {
      const QString what = page->objectName() + "/" + control->objectName();
      QVERIFY2(control->isVisible(), qPrintable(what));
      QVERIFY2(page->rect().contains(control->geometry()), qPrintable(what));
      if (minimum) QCOMPARE(control->geometry(), designed[control]);
    }
  }
  if (minimum) {
    QCOMPARE(form.Client->size(), QSize(592, 291));
    QCOMPARE(form.StructView->geometry(), treeBefore);
    return;
  }
  QCOMPARE(form.StructView->width(), treeBefore.width());
  QCOMPARE(form.StructView->height(), treeBefore.height() + grown.height());
  QCOMPARE(form.PubGrid->size(), designed[form.PubGrid].size() + grown);
  QCOMPARE(form.resCode->size(), designed[form.resCode].size() + grown);
  QCOMPARE(form.UnPubBtn->pos(), designed[form.UnPubBtn].topLeft() + QPoint(grown.width(), grown.height()));
  QCOMPARE(form.PubPropBtn->pos(), designed[form.PubPropBtn].topLeft() + QPoint(grown.width(), 0));
  // The Commands page stays as drawn.
  QCOMPARE(form.GroupBox3->geometry(), designed[form.GroupBox3]);
  form.NB->setCurrentWidget(form.CompProps);
  QCoreApplication::processEvents();
  // The last column takes what its header gained.
  QCOMPARE(form.PubGrid->columnWidth(4), 60 + grown.width());
  QCOMPARE(form.PubGrid->columnWidth(0), 100);
}

void WindowTest::rememberedStateComesBack() {
  QTemporaryDir dir;
  const QString settings = dir.filePath("window.ini");
  const QString project = dir.filePath("Note.pwp");
  QRect place;
  QList<int> split;
  {
    TMainForm form(test::ShippedEnvironment(), *dialogs_);
    form.UseSettings(settings);
    ShowActive(form);
    form.resize(900, 600);
    QCoreApplication::processEvents();
    form.Split->setSizes({250, form.Split->width() - 251});
    ScanExample(form);
    QTest::keyClicks(form.cNameEd, "TNotePanel");
    QTest::keyClick(form.cNameEd, Qt::Key_Tab);
    dialogs_->Answer(project);
    form.SavePrjAsAct->trigger();
    form.NB->setCurrentWidget(form.CompProps);
    place = form.geometry();
    split = form.Split->sizes();
    QVERIFY(form.close());
  }
  TMainForm again(test::ShippedEnvironment(), *dialogs_);
  again.UseSettings(settings);
  ShowActive(again);
  QCOMPARE(again.size(), place.size());
  QCOMPARE(again.Split->sizes(), split);
  QCOMPARE(again.NB->currentWidget(), again.CompProps);
  // The newest first, projects and forms alike.
  const QList<QAction*> recent = again.RecentMenu->actions();
  QCOMPARE(recent.size(), 2);
  QCOMPARE(recent[0]->toolTip(), QFileInfo(project).absoluteFilePath());
  QCOMPARE(recent[0]->text(), "&1 Note.pwp  (" + dir.path() + ")");
  QCOMPARE(recent[1]->toolTip(), Example());
  // Each dialog opens in the folder it last chose from.
  again.SelSrcAct->trigger();
  QCOMPARE(dialogs_->requests.back().name, std::string("ODlg"));
  QCOMPARE(dialogs_->requests.back().proposed, test::ExamplesDir() + "/");
  again.LoadPrjAct->trigger();
  QCOMPARE(dialogs_->requests.back().name, std::string("PODlg"));
  QCOMPARE(dialogs_->requests.back().proposed, QString());
  // A recent project opens again.
  recent[0]->trigger();
  QCOMPARE(again.Model().ProjectFileName(), PathFromQt(QFileInfo(project).absoluteFilePath()));
  QCOMPARE(again.cNameEd->text(), QStringLiteral("TNotePanel"));
}

void WindowTest::everyCommandHasItsKeys() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  const struct {
    QAction* action;
    QKeySequence keys;
  } commands[] = {
      {form.NewPrjAct, QKeySequence(Qt::CTRL | Qt::Key_N)},
      {form.SelSrcAct, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)},
      {form.ScnAct, QKeySequence(Qt::Key_F5)},
      {form.LoadPrjAct, QKeySequence(Qt::CTRL | Qt::Key_O)},
      {form.SavePrjAct, QKeySequence(Qt::CTRL | Qt::Key_S)},
      {form.SavePrjAsAct, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)},
      {form.GenAct, QKeySequence(Qt::Key_F9)},
      {form.SavGenAct, QKeySequence(Qt::CTRL | Qt::Key_E)},
      {form.ExitAct, QKeySequence(Qt::CTRL | Qt::Key_Q)},
      {form.ReadmeAct, QKeySequence(Qt::Key_F1)},
  };
  for (const auto& command : commands) QCOMPARE(command.action->shortcut(), command.keys);
  QCOMPARE(form.FileMenu->title(), QStringLiteral("&File"));
  QCOMPARE(form.HelpMenu->title(), QStringLiteral("&Help"));
  // The speed buttons' tool tips name their keys.
  QCOMPARE(form.SpeedButton2->toolTip(), QKeySequence(Qt::CTRL | Qt::Key_O).toString());
  // Every button that takes the focus has its Alt key.
  for (QPushButton* button : form.findChildren<QPushButton*>()) {
    if (button->window() != &form || button->parent()->inherits("QTabBar")) continue;
    QVERIFY2(button->text().contains('&'), qPrintable(button->objectName()));
  }
  // The keys reach the commands: Ctrl+O asks for a project, Alt+L selects a source.
  QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
  QCOMPARE(dialogs_->requests.back().name, std::string("PODlg"));
  dialogs_->Answer(Example());
  QTest::keyClick(&form, Qt::Key_L, Qt::AltModifier);
  // A button's key clicks it a moment later, as the eye can follow.
  QTRY_COMPARE(dialogs_->requests.back().name, std::string("ODlg"));
  QTest::keyClick(&form, Qt::Key_F5);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  // Alt+N reaches the component name through its label.
  QTest::keyClick(&form, Qt::Key_N, Qt::AltModifier);
  QCOMPARE(QApplication::focusWidget(), form.cNameEd);
}

void WindowTest::publishedCellsFromTheKeyboard() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  ScanExample(form);
  PublishCaption(form);
  form.NB->setCurrentWidget(form.CompProps);
  const QString name = test::Cell(*form.PubGrid, 0, 0);
  QVERIFY(!name.isEmpty());
  form.PubGrid->setFocus();
  // F2 edits the published name and Enter keeps what was typed.
  QTest::keyClick(form.PubGrid, Qt::Key_F2);
  QLineEdit* editor = test::EditorAt(*form.PubGrid, 0, 0);
  QVERIFY(editor);
  QTest::keyClicks(editor, "X");
  QTest::keyClick(editor, Qt::Key_Return);
  QTRY_VERIFY(!test::EditorAt(*form.PubGrid, 0, 0));
  QCOMPARE(test::Cell(*form.PubGrid, 0, 0), name + "X");
  QCOMPARE(QApplication::focusWidget(), form.PubGrid);
  // Typing starts the editing with what is typed; Escape takes it back.
  QTest::keyClicks(form.PubGrid, "Q");
  editor = test::EditorAt(*form.PubGrid, 0, 0);
  QVERIFY(editor);
  QCOMPARE(editor->text(), QStringLiteral("Q"));
  QCOMPARE(test::Cell(*form.PubGrid, 0, 0), QStringLiteral("Q"));
  QTest::keyClick(editor, Qt::Key_Escape);
  QVERIFY(!test::EditorAt(*form.PubGrid, 0, 0));
  QCOMPARE(test::Cell(*form.PubGrid, 0, 0), name + "X");
  // Enter on a column that cannot be edited edits the published name.
  form.Model().Published().Grid().SetCol(1);
  QTest::keyClick(form.PubGrid, Qt::Key_Enter);
  QVERIFY(test::EditorAt(*form.PubGrid, 0, 0));
}

void WindowTest::treeFindsObjectsByNameAndShowsItsFocus() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  ScanExample(form);
  form.StructView->collapseAll();
  form.StructView->setFocus();
  // Names inside collapsed branches are found, the branch opened, and the details follow.
  // The keys count as one search however slowly a busy machine delivers them.
  const int interval = QApplication::keyboardInputInterval();
  QApplication::setKeyboardInputInterval(60000);
  QTest::keyClicks(form.StructView, "okb");
  QTreeWidgetItem* current = form.StructView->currentItem();
  QVERIFY(current);
  QVERIFY(current->text(0).endsWith(QStringLiteral("OkButton")));
  QVERIFY(current->parent()->isExpanded());
  QCOMPARE(form.Model().Tree().Selected()->Data().ObjName, std::string("OkButton"));
  // The same letter again steps on among the names that start with it; with no interval
  // every key begins a search of its own.
  QApplication::setKeyboardInputInterval(0);
  QTest::keyClicks(form.StructView, "t");
  QVERIFY(form.StructView->currentItem()->text(0).endsWith(QStringLiteral("TopPanel")));
  QTest::keyClicks(form.StructView, "t");
  QVERIFY(form.StructView->currentItem()->text(0).endsWith(QStringLiteral("TitleLabel")));
  QApplication::setKeyboardInputInterval(interval);

  // With the focus the tree is framed and its selection bright; without, it is paler.
  const QRect row = form.StructView->visualItemRect(form.StructView->currentItem());
  const QImage focused = form.StructView->viewport()->grab().toImage();
  form.cNameEd->setFocus();
  form.NB->setCurrentWidget(form.AtStart);
  QVERIFY(!form.StructView->hasFocus());
  const QImage unfocused = form.StructView->viewport()->grab().toImage();
  QVERIFY(focused.pixel(0, 0) != unfocused.pixel(0, 0));
  QVERIFY(focused.pixel(row.center()) != unfocused.pixel(row.center()));
}

void WindowTest::statusBarAndTitle() {
  QTemporaryDir dir;
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  QCOMPARE(form.windowTitle(), QString::fromUtf8(kMainFormCaption));
  ScanExample(form);
  QCOMPARE(form.StatusText->text(), QStringLiteral("Scanned NoteDlg.dfm: 13 objects, 0 published rows kept"));
  QCOMPARE(form.windowTitle(), QStringLiteral("NoteDlg.dfm[*] - ") + kMainFormCaption);
  QVERIFY(!form.isWindowModified());
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QVERIFY(form.isWindowModified());
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  PublishCaption(form);
  QTest::keyClick(&form, Qt::Key_F9);
  QVERIFY(form.StatusText->text().startsWith(QStringLiteral("Generated NotePane.pas: ")));
  QVERIFY(form.StatusText->text().endsWith(QStringLiteral(" left out")));
  QVERIFY(form.StatusText->text().contains(
      QString::number(form.Model().ResultLines().size()) + QStringLiteral(" lines, ")));
  dialogs_->Answer(dir.filePath("Note.pwp"));
  form.SavePrjAsAct->trigger();
  QCOMPARE(form.StatusText->text(), QStringLiteral("Saved Note.pwp"));
  QCOMPARE(form.windowTitle(), QStringLiteral("Note.pwp[*] - ") + kMainFormCaption);
  QVERIFY(!form.isWindowModified());
  // A rescan keeps the published row.
  form.NB->setCurrentWidget(form.AtStart);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(form.StatusText->text(), QStringLiteral("Scanned NoteDlg.dfm: 13 objects, 1 published row kept"));
  // A failure is said there too.
  dialogs_->Answer(dir.filePath("Missing.dfm"));
  form.SelSrcAct->trigger();
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(dialogs_->reports.size(), std::size_t(1));
  QCOMPARE(form.StatusText->text(), "Cannot open file " + dir.filePath("Missing.dfm"));
  dialogs_->reports.clear();
}

void WindowTest::generateShowsResultsAndLeavesTheTree() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  ScanExample(form);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QTreeWidgetItem* root = form.StructView->topLevelItem(0);
  root->setExpanded(true);
  QTreeWidgetItem* panel = test::FindItem(*form.StructView, "TPanel:ButtonPanel");
  QVERIFY(panel);
  QVERIFY(!panel->isExpanded());
  test::ClickItem(*form.StructView, test::FindItem(*form.StructView, "TMemo:NoteMemo"));
  QList<bool> expanded;
  for (QTreeWidgetItemIterator it(form.StructView); *it; ++it) expanded << (*it)->isExpanded();
  QTreeWidgetItem* selected = form.StructView->currentItem();
  form.GenBtnClick();
  QCOMPARE(form.NB->currentWidget(), form.rCode);
  QCOMPARE(form.StructView->currentItem(), selected);
  QList<bool> after;
  for (QTreeWidgetItemIterator it(form.StructView); *it; ++it) after << (*it)->isExpanded();
  QCOMPARE(after, expanded);
  QVERIFY(form.resCode->toPlainText().contains(QStringLiteral("TNotePanel = class( TPanel )")));
}

void WindowTest::droppedFilesOpen() {
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  auto drop = [&](const QString& path) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path)});
    const QPoint at = form.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &enter);
    if (!enter.isAccepted()) return false;
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&form, &dropped);
    QCoreApplication::processEvents();
    return true;
  };
  QVERIFY(!drop(test::ExamplesDir() + "/NoteDlg.txt"));
  QVERIFY(drop(Example()));
  QCOMPARE(form.Model().LoadedFormFile(), PathFromQt(Example()));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);

  // A project, and a Lazarus form of the same shape.
  QTemporaryDir dir;
  QFile::copy(Example(), dir.filePath("Note.lfm"));
  QFile::copy(test::ExamplesDir() + "/NoteDlg.pas", dir.filePath("Note.pas"));
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  dialogs_->Answer(dir.filePath("Note.pwp"));
  form.SavePrjAsAct->trigger();
  form.NewPrjBtnClick();
  QVERIFY(drop(dir.filePath("Note.pwp")));
  QCOMPARE(form.cNameEd->text(), QStringLiteral("TNotePanel"));
  dialogs_->Choose(UnsavedChoice::kDiscard);
  QVERIFY(drop(dir.filePath("Note.lfm")));
  QCOMPARE(form.Model().LoadedFormFile(), PathFromQt(dir.filePath("Note.lfm")));
}

void WindowTest::cutOffTextsHaveToolTips() {
  QTemporaryDir dir;
  const QString deep = dir.filePath(QString(60, 'f') + "/" + QString(60, 'g'));
  QVERIFY(QDir().mkpath(deep));
  const QString form = deep + "/Note.dfm";
  QFile::copy(Example(), form);
  QFile::copy(test::ExamplesDir() + "/NoteDlg.pas", deep + "/Note.pas");
  TMainForm form1(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form1);
  dialogs_->Answer(form);
  QTest::mouseClick(form1.SelSrcBtn, Qt::LeftButton);
  // The path keeps its start and its file name; the tool tip has it whole.
  QVERIFY(form1.SrcName->text().contains(QChar(0x2026)));
  QVERIFY(form1.SrcName->text().endsWith(QStringLiteral("Note.dfm")));
  QCOMPARE(form1.SrcName->toolTip(), form);
  QTest::mouseClick(form1.ScnBtn, Qt::LeftButton);

  // A grid cell too narrow for its text shows it whole in its tool tip; one wide enough none.
  form1.NB->setCurrentWidget(form1.PGProp);
  test::ClickItem(*form1.StructView, form1.StructView->topLevelItem(0));
  auto tipAt = [&](QAbstractItemView& view, const QModelIndex& index) {
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); })) return QStringLiteral("(stays)");
    const QPoint at = view.visualRect(index).center();
    QHelpEvent help(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &help);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  const int row = test::RowOf(*form1.PropGrid, "Caption");
  QVERIFY(row >= 0);
  form1.PropHdr->resizeSection(0, 20);
  QCOMPARE(tipAt(*form1.PropGrid, form1.PropGrid->model()->index(row, 0)), QStringLiteral("Caption"));
  form1.PropHdr->resizeSection(0, 200);
  QCOMPARE(tipAt(*form1.PropGrid, form1.PropGrid->model()->index(row, 0)), QString());
  // A tree label beyond the tree's right edge.
  form1.Split->setSizes({60, form1.Split->width() - 61});
  QCoreApplication::processEvents();
  form1.StructView->expandAll();
  QTreeWidgetItem* item = test::FindItem(*form1.StructView, "TCheckBox:UrgentCheck");
  QVERIFY(item);
  const QModelIndex index = form1.StructView->indexFromItem(item);
  QCOMPARE(tipAt(*form1.StructView, index), QStringLiteral("TCheckBox:UrgentCheck"));
}

// The scan runs off the window's thread: the window keeps painting while it runs, and
// Cancel leaves everything as the earlier scan left it.
void WindowTest::cancelledScanOfALargeFormKeepsThePreviousOne() {
  QTemporaryDir dir;
  const QString big = dir.filePath("Big.dfm");
  WriteLargeForm(big, 100000);
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  ScanExample(form);
  QTreeWidgetItem* root = form.StructView->topLevelItem(0);
  const QString code = form.Code->toPlainText();
  form.SetProgressDelay(0);

  int ticks = 0;
  QTimer painting;
  painting.setInterval(1);
  connect(&painting, &QTimer::timeout, [&] { ++ticks; });
  bool cancelled = false;
  QTimer poll;
  poll.setInterval(5);
  connect(&poll, &QTimer::timeout, [&] {
    auto* box = form.findChild<QProgressDialog*>(QStringLiteral("WorkDlg"));
    if (!box || !box->isVisible() || cancelled) return;
    QCOMPARE(box->labelText(), QStringLiteral("Scanning Big.dfm"));
    // Nothing the window shows has changed yet.
    QCOMPARE(form.StructView->topLevelItem(0), root);
    // The window's keys and buttons wait for the work.
    QTest::keyClick(&form, Qt::Key_O, Qt::ControlModifier);
    QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
    QPushButton* cancel = box->findChild<QPushButton*>();
    QVERIFY(cancel);
    QTest::mouseClick(cancel, Qt::LeftButton);
    cancelled = true;
  });
  dialogs_->Answer(big);
  form.SelSrcAct->trigger();
  painting.start();
  poll.start();
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  poll.stop();
  painting.stop();
  QVERIFY(cancelled);
  QVERIFY(ticks > 0);
  QCOMPARE(dialogs_->requests.size(), std::size_t(2));
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  QCOMPARE(form.StructView->topLevelItem(0), root);
  QCOMPARE(form.Code->toPlainText(), code);
  QCOMPARE(form.SrcName->text(), Example());
  QCOMPARE(form.Model().LoadedFormFile(), PathFromQt(Example()));
  QCOMPARE(form.StatusText->text(),
           QStringLiteral("Scan of Big.dfm cancelled; NoteDlg.dfm stays loaded"));
  QVERIFY(!form.findChild<QProgressDialog*>(QStringLiteral("WorkDlg")));
}

// A unit of many thousand lines is laid out for the Results page, and compared for the
// Changes page, off the window's thread: events keep coming while the pages still show the
// earlier text, and then the pages show the new one whole.
void WindowTest::largeResultsArePutOnThePagesWhileTheWindowRuns() {
  QTemporaryDir dir;
  const QString big = dir.filePath("Big.dfm");
  WriteLargeForm(big, 10000);
  test::WriteBytes(dir.filePath("Big.pas"),
                   "unit Big;\r\ninterface\r\nuses Forms;\r\ntype\r\n  TBigForm = class(TForm)\r\n"
                   "  end;\r\nimplementation\r\n{$R *.dfm}\r\nend.\r\n");
  TMainForm form(test::ShippedEnvironment(), *dialogs_);
  ShowActive(form);
  dialogs_->Answer(big);
  form.SelSrcAct->trigger();
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QCOMPARE(form.StructView->topLevelItemCount(), 1);
  form.Model().SetComponentName("TBigPanel");
  form.Model().SetUnitName("BigPanel");
  const MainWindowModel& model = form.Model();

  // Ticks while the model holds the new unit and a page does not show it yet.
  int whileLaidOut = 0;
  int whileCompared = 0;
  QTimer ticking;
  ticking.setInterval(0);
  connect(&ticking, &QTimer::timeout, [&] {
    const std::size_t lines = model.ResultLines().size();
    if (lines == 0) return;
    if (!form.resCode->Document() || form.resCode->Document()->Rows().size() != lines)
      ++whileLaidOut;
    else if (form.NB->currentWidget() == form.rDiff && !form.DiffView->Document())
      ++whileCompared;
  });
  ticking.start();
  form.GenBtnClick();
  QCOMPARE(form.NB->currentWidget(), form.rCode);
  QVERIFY(model.ResultLines().size() > 10000);
  QCOMPARE(form.resCode->toPlainText(), LinesToQt(model.ResultLines()));
  QVERIFY(whileLaidOut > 0);
  QCOMPARE(whileCompared, 0);

  form.NB->setCurrentWidget(form.rDiff);
  ticking.stop();
  QVERIFY(whileCompared > 0);
  const CodeDocument* listing = form.DiffView->Document();
  QVERIFY(listing);
  QCOMPARE(form.DiffView->document()->blockCount(), static_cast<int>(listing->Rows().size()));
  QVERIFY(form.DiffSum->text().contains(QStringLiteral("added")));
  QVERIFY(form.NextDiffBtn->isEnabled());
  QVERIFY(!form.findChild<QProgressDialog*>(QStringLiteral("WorkDlg")));
}

}  // namespace pw

QTEST_MAIN(pw::WindowTest)
#include "window_test.moc"
