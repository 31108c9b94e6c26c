// When a name edit's exit runs: the focus moving to another control of the main window runs
// it; a speed button, another window or a message box taking the focus does not.

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>
#include <string>
#include <vector>

#include "app/qt/code_view.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {
class TMainForm;
// How the focus leaves an edit.
using Leave = void (*)(TMainForm& form, QLineEdit* edit);
}  // namespace pw

Q_DECLARE_METATYPE(pw::Leave)

namespace pw {

class NameEditFocusTest : public QObject {
  Q_OBJECT

 private slots:
  void leavingTheComponentName_data();
  void leavingTheComponentName();
  void leavingTheUnitName_data();
  void leavingTheUnitName();
  void generateUsesTheNameTypedWithoutLeaving();
  void typedNamesReachTheCoreInUtf8();
};

// The shipped example selected and scanned: the name edits wait for a form.
void ScanExample(TMainForm& form) {
  form.Model().SelSrcBtnClick(PathFromQt(test::ExamplesDir() + "/NoteDlg.dfm"));
  form.ScnBtnClick();
}

// The generated unit has line; what the Results page shows of it is tested elsewhere.
bool HasResultLine(TMainForm& form, const std::string& line) {
  const std::vector<std::string>& lines = form.Model().ResultLines();
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void ShowActive(QWidget& window) {
  window.show();
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
}

void LeaveByTab(TMainForm&, QLineEdit* edit) { QTest::keyClick(edit, Qt::Key_Tab); }

void LeaveByClickingTheTree(TMainForm& form, QLineEdit*) {
  QTreeWidgetItem* child = form.StructView->topLevelItem(0)->child(0);
  form.StructView->expandAll();
  test::ClickItem(*form.StructView, child);
}

void LeaveByClickingSelectSource(TMainForm& form, QLineEdit*) {
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);  // its dialog is cancelled
}

void PressSaveProject(TMainForm& form, QLineEdit*) {
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);  // its dialog is cancelled
}

void PressSaveProjectsShortcut(TMainForm&, QLineEdit* edit) {
  QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier);  // its dialog is cancelled
}

void ActivateAnotherWindow(TMainForm& form, QLineEdit*) {
  QWidget other;
  ShowActive(other);
  other.close();
  ShowActive(form);
}

void OpenAMessageBox(TMainForm& form, QLineEdit*) {
  QtDialogProvider real;
  bool opened = test::WhileModal([&] { ReportError(real, &form, "Something"); },
                                 [](QWidget* box) { box->close(); });
  QVERIFY(opened);
  ShowActive(form);  // the window manager's part
}

void LeaveNothingOpen(TMainForm&, QLineEdit*) {}

void NameEditFocusTest::leavingTheComponentName_data() {
  QTest::addColumn<QString>("typed");
  QTest::addColumn<Leave>("leave");
  QTest::addColumn<bool>("exitRuns");
  QTest::newRow("tab to the next control") << "TMyPanel" << Leave(LeaveByTab) << true;
  QTest::newRow("click the tree") << "TMyPanel" << Leave(LeaveByClickingTheTree) << true;
  QTest::newRow("click a button") << "TMyPanel" << Leave(LeaveByClickingSelectSource) << true;
  QTest::newRow("press a speed button") << "TMyPanel" << Leave(PressSaveProject) << false;
  QTest::newRow("a speed button's shortcut")
      << "TMyPanel" << Leave(PressSaveProjectsShortcut) << false;
  QTest::newRow("another window") << "TMyPanel" << Leave(ActivateAnotherWindow) << false;
  QTest::newRow("a message box") << "TMyPanel" << Leave(OpenAMessageBox) << false;
  QTest::newRow("still in the edit") << "TMyPanel" << Leave(LeaveNothingOpen) << false;
}

void NameEditFocusTest::leavingTheComponentName() {
  QFETCH(QString, typed);
  QFETCH(Leave, leave);
  QFETCH(bool, exitRuns);
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ScanExample(form);
  ShowActive(form);
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, typed);
  leave(form, form.cNameEd);
  QTreeWidgetItem* root = form.StructView->topLevelItem(0);
  if (exitRuns) {
    QCOMPARE(form.uNameEd->text(), QStringLiteral("MyPanel"));
    QVERIFY(form.GenBtn->isEnabled());
    QCOMPARE(root->text(0), QStringLiteral("Dialog->TTMyPanel:TMyPanel"));
    QVERIFY(QApplication::focusWidget() != form.cNameEd);
  } else {
    QCOMPARE(form.uNameEd->text(), QString());
    QVERIFY(!form.GenBtn->isEnabled());
    QCOMPARE(root->text(0), QStringLiteral("Dialog"));
    QCOMPARE(QApplication::focusWidget(), form.cNameEd);
    // The exit is still pending and runs when the focus does move on.
    QTest::keyClick(form.cNameEd, Qt::Key_Tab);
    QCOMPARE(root->text(0), QStringLiteral("Dialog->TTMyPanel:TMyPanel"));
  }
  QVERIFY(dialogs.reports.empty());
}

void NameEditFocusTest::leavingTheUnitName_data() {
  QTest::addColumn<QString>("component");  // typed into cNameEd beforehand, not left
  QTest::addColumn<QString>("unit");
  QTest::addColumn<QString>("derived");
  QTest::addColumn<bool>("enabled");
  QTest::newRow("derives the component name") << ""
                                              << "Shapes"
                                              << "TShapes" << true;
  QTest::newRow("cut to eight characters") << ""
                                           << "Navigation"
                                           << "TNavigat" << true;
  QTest::newRow("a name that holds text stays") << "TKeep"
                                                << "Shapes"
                                                << "TKeep" << true;
  QTest::newRow("an empty edit does nothing") << ""
                                              << ""
                                              << "" << false;
}

void NameEditFocusTest::leavingTheUnitName() {
  QFETCH(QString, component);
  QFETCH(QString, unit);
  QFETCH(QString, derived);
  QFETCH(bool, enabled);
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ScanExample(form);
  ShowActive(form);
  if (!component.isEmpty()) {
    // Typed without the focus passing through the edit, so its own exit does not run.
    form.cNameEd->setText(component);
    emit form.cNameEd->textEdited(component);
  }
  QTest::mouseClick(form.uNameEd, Qt::LeftButton);
  QTest::keyClicks(form.uNameEd, unit);
  LeaveByClickingTheTree(form, form.uNameEd);
  QCOMPARE(form.cNameEd->text(), derived);
  QCOMPARE(form.GenBtn->isEnabled(), enabled);
  QCOMPARE(form.StructView->topLevelItem(0)->text(0),
           enabled ? QStringLiteral("Dialog->T%1:%1").arg(derived) : QStringLiteral("Dialog"));
  QVERIFY(dialogs.reports.empty());
}

void NameEditFocusTest::generateUsesTheNameTypedWithoutLeaving() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ShowActive(form);
  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TOne");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QVERIFY(form.GenBtn->isEnabled());
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  form.cNameEd->selectAll();
  QTest::keyClicks(form.cNameEd, "TTwo");
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  QVERIFY(dialogs.reports.empty());
  QVERIFY(HasResultLine(form, "TTwo = class( TPanel )      { declare class }"));
  QCOMPARE(form.uNameEd->text(), QStringLiteral("One"));
  // The generation ran with the edit's exit still pending; showing the Results page then
  // takes the focus away, and the exit runs.
  QCOMPARE(form.NB->currentWidget(), form.rCode);
  QCOMPARE(form.StructView->topLevelItem(0)->text(0), QStringLiteral("Dialog->TTTwo:TTwo"));

  // Its shortcut does the same from the keyboard.
  form.NB->setCurrentWidget(form.AtStart);
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  form.cNameEd->selectAll();
  QTest::keyClicks(form.cNameEd, "TThree");
  QTest::keyClick(form.cNameEd, Qt::Key_F9);
  QVERIFY(dialogs.reports.empty());
  QVERIFY(HasResultLine(form, "TThree = class( TPanel )      { declare class }"));
  QCOMPARE(form.NB->currentWidget(), form.rCode);
  QCOMPARE(form.StructView->topLevelItem(0)->text(0), QStringLiteral("Dialog->TTThree:TThree"));
}

void NameEditFocusTest::typedNamesReachTheCoreInUtf8() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  ScanExample(form);
  ShowActive(form);
  QTest::mouseClick(form.cNameEd, Qt::LeftButton);
  test::TypeText(form.cNameEd, QString::fromUtf8("Caf\u00e9\u20ac"));
  QCOMPARE(form.Model().ComponentName(), std::string("Caf\u00E9\u20AC"));
  // Any script; the derived unit name is cut at 8 characters, not bytes.
  test::TypeText(form.cNameEd, QString::fromUtf8("\u03a9xy"));
  QCOMPARE(form.Model().ComponentName(), std::string("Caf\u00E9\u20AC\u03A9xy"));
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QCOMPARE(form.uNameEd->text(), QString::fromUtf8("uCaf\u00e9\u20ac\u03a9x"));
  QCOMPARE(form.StructView->topLevelItem(0)->text(0),
           QString::fromUtf8("Dialog->TCaf\u00e9\u20ac\u03a9xy:Caf\u00e9\u20ac\u03a9xy"));
}

}  // namespace pw

QTEST_MAIN(pw::NameEditFocusTest)
#include "name_edit_focus_test.moc"
