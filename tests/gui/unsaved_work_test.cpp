// Work is never dropped without a word: Exit, the close box, Load Project, New Project and
// Select Source ask first about a project that changed since it was saved or loaded, and each
// answer does what it says.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/qt/main_form.h"
#include "app/qt/qt_text.h"
#include "app/qt/string_grid_view.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {

// A command of the window, run as a user runs it.
using Command = void (*)(TMainForm& form);

}  // namespace pw

Q_DECLARE_METATYPE(pw::Command)
Q_DECLARE_METATYPE(pw::UnsavedChoice)

namespace pw {

namespace {

void Exit(TMainForm& form) { QTest::mouseClick(form.Button1, Qt::LeftButton); }
void CloseBox(TMainForm& form) { form.close(); }
void LoadProject(TMainForm& form) { QTest::mouseClick(form.SpeedButton2, Qt::LeftButton); }
void NewProject(TMainForm& form) { QTest::mouseClick(form.NewPrjBtn, Qt::LeftButton); }
void NewProjectByKey(TMainForm& form) {
  QTest::keyClick(form.StructView, Qt::Key_N, Qt::ControlModifier);
}
void SelectSource(TMainForm& form) { QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton); }

}  // namespace

class UnsavedWorkTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void commandsAskFirst_data();
  void commandsAskFirst();
  void nothingChangedAsksNothing();
  void saveAsksForAFileWhenThereIsNone();
  void theRealQuestion();

 private:
  // The window with the example scanned, named and one property published.
  void Prepare(TMainForm& form);

  std::unique_ptr<QTemporaryDir> dir_;
  QString example_;
};

void UnsavedWorkTest::init() {
  dir_ = std::make_unique<QTemporaryDir>();
  example_ = test::ExamplesDir() + QStringLiteral("/NoteDlg.dfm");
}

void UnsavedWorkTest::Prepare(TMainForm& form) {
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  form.Model().SelSrcBtnClick(PathFromQt(example_));
  form.ScnBtnClick();
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  test::ClickItem(*form.StructView, form.StructView->topLevelItem(0));
  QTest::mouseClick(form.PubPropBtn, Qt::LeftButton);
  QVERIFY(form.Model().ProjectModified());
}

void UnsavedWorkTest::commandsAskFirst_data() {
  QTest::addColumn<Command>("command");
  QTest::addColumn<QString>("dialog");  // the file dialog the command opens, if any
  QTest::addColumn<bool>("closes");
  const struct {
    const char* name;
    Command command;
    const char* dialog;
    bool closes;
  } commands[] = {
      {"Exit", Exit, "", true},
      {"close box", CloseBox, "", true},
      {"Load Project", LoadProject, "PODlg", false},
      {"New Project", NewProject, "", false},
      {"New Project's key", NewProjectByKey, "", false},
      {"Select Source", SelectSource, "ODlg", false},
  };
  QTest::addColumn<UnsavedChoice>("choice");
  for (const auto& c : commands)
    for (UnsavedChoice choice :
         {UnsavedChoice::kCancel, UnsavedChoice::kDiscard, UnsavedChoice::kSave})
      QTest::addRow("%s, %s", c.name,
                    choice == UnsavedChoice::kCancel    ? "cancel"
                    : choice == UnsavedChoice::kDiscard ? "discard"
                                                        : "save")
          << c.command << QString(c.dialog) << c.closes << choice;
}

void UnsavedWorkTest::commandsAskFirst() {
  QFETCH(Command, command);
  QFETCH(QString, dialog);
  QFETCH(bool, closes);
  QFETCH(UnsavedChoice, choice);
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  Prepare(form);
  const QString project = dir_->filePath("Note.pwp");
  dialogs.Answer(project);
  QTest::mouseClick(form.SpeedButton1, Qt::LeftButton);
  QTest::keyClicks(form.uNameEd, "X");  // a change after the save
  dialogs.requests.clear();

  dialogs.Choose(choice);
  command(form);
  QCOMPARE(dialogs.questions,
           QStringList{QStringLiteral("Save the changes to the project Note.pwp?")});
  const bool goesOn = choice != UnsavedChoice::kCancel;
  // A command that goes on opens its dialog (cancelled here) or does its work.
  QCOMPARE(dialogs.requests.size(), std::size_t(goesOn && !dialog.isEmpty() ? 1 : 0));
  if (goesOn && !dialog.isEmpty())
    QCOMPARE(QString::fromStdString(dialogs.requests[0].name), dialog);
  QCOMPARE(form.isVisible(), !(goesOn && closes));
  const bool saved = test::ReadBytes(project).contains("unitName=NotePaneX");
  QCOMPARE(saved, choice == UnsavedChoice::kSave);
  QVERIFY(dialogs.reports.empty());
}

void UnsavedWorkTest::nothingChangedAsksNothing() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  // A form selected and scanned alone is no work yet.
  form.Model().SelSrcBtnClick(PathFromQt(example_));
  form.ScnBtnClick();
  NewProject(form);
  SelectSource(form);
  QCOMPARE(dialogs.requests.size(), std::size_t(1));
  Exit(form);
  QVERIFY(dialogs.questions.empty());
  QVERIFY(!form.isVisible());
}

// Save for a project without a file asks for one; cancelling that cancels the command too.
void UnsavedWorkTest::saveAsksForAFileWhenThereIsNone() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  Prepare(form);
  dialogs.Choose(UnsavedChoice::kSave);
  dialogs.Cancel();
  Exit(form);
  QVERIFY(form.isVisible());
  QCOMPARE(dialogs.questions.value(0),
           QStringLiteral("Save the project? Its names and published rows are not saved yet."));
  QCOMPARE(QString::fromStdString(dialogs.requests.at(0).name), QStringLiteral("PSDlg"));

  const QString project = dir_->filePath("First.pwp");
  dialogs.Choose(UnsavedChoice::kSave);
  dialogs.Answer(project);
  NewProject(form);
  QVERIFY(test::ReadBytes(project).contains("componentName=TNotePanel"));
  QCOMPARE(form.cNameEd->text(), QString());
  QCOMPARE(test::RowCount(*form.PubGrid), 1);
}

// The box the real provider shows: a warning with Save, Discard and Cancel; Escape cancels.
void UnsavedWorkTest::theRealQuestion() {
  QtDialogProvider real;
  QWidget parent;
  parent.show();
  QStringList buttons;
  QString title, text;
  std::optional<UnsavedChoice> answer;
  bool opened = test::WhileModal(
      [&] { answer = real.AskSaveChanges(&parent, QStringLiteral("Save <b>it</b>?")); },
      [&](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        QVERIFY(box);
        title = box->windowTitle();
        text = box->text();
        for (QAbstractButton* button : box->buttons())
          buttons << QString::number(box->standardButton(button));
        QCOMPARE(box->defaultButton(), box->button(QMessageBox::Save));
        QTest::keyClick(box, Qt::Key_Escape);
      });
  QVERIFY(opened);
  QCOMPARE(title, QStringLiteral("Panelwright"));
  QCOMPARE(text, QStringLiteral("Save <b>it</b>?"));
  buttons.sort();
  QStringList expected{QString::number(QMessageBox::Save), QString::number(QMessageBox::Discard),
                       QString::number(QMessageBox::Cancel)};
  expected.sort();
  QCOMPARE(buttons, expected);
  QCOMPARE(answer, std::optional<UnsavedChoice>(UnsavedChoice::kCancel));
}

}  // namespace pw

QTEST_MAIN(pw::UnsavedWorkTest)
#include "unsaved_work_test.moc"
