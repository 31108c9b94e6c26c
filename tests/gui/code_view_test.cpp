// The code views: colours, Find, Go to line and copying in one view, and the Changes page of
// the main window after a generation.

#include "app/qt/code_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <memory>
#include <optional>

#include "app/code_document.h"
#include "app/qt/code_find_bar.h"
#include "app/qt/main_form.h"
#include "gui_test_support.h"
#include "gui_widgets.h"

namespace pw {

class CodeViewTest : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void cleanup();
  void colours();
  void findWithCaseAndWholeWords();
  void goToLine();
  void readOnlyButCopies();
  void changesPageShowsWhatGenerationDid();

 private:
  std::unique_ptr<CodeView> view_;
};

const std::vector<std::string> kUnit = {
    "unit Demo;",                                 // 1
    "interface",                                  // 2
    "const Name = 'Button1 { not a comment';",    // 3
    "{ Button1 in a comment",                     // 4
    "  goes on } var Button1_2: Integer;",        // 5
    "implementation",                             // 6
    "procedure Click; begin BUTTON1.Hide; end;",  // 7
    "end.",                                       // 8
};

void CodeViewTest::init() {
  view_ = std::make_unique<CodeView>();
  view_->resize(400, 240);
  view_->SetDocument(std::make_shared<UnitDocument>(kUnit));
  view_->show();
  view_->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(view_.get()));
  view_->setFocus();
}

void CodeViewTest::cleanup() { view_.reset(); }

// The colour the view paints the character at column of row in, if any.
std::optional<QColor> ColourAt(CodeView& view, int row, int column) {
  QTextBlock block = view.document()->findBlockByNumber(row);
  for (const QTextLayout::FormatRange& range : block.layout()->formats())
    if (column >= range.start && column < range.start + range.length)
      return range.format.foreground().color();
  return std::nullopt;
}

void CodeViewTest::colours() {
  QCOMPARE(view_->toPlainText().count('\n'), 7);
  QCOMPARE(ColourAt(*view_, 0, 0), CodeView::ColourOf(CodeColour::Keyword));   // unit
  QCOMPARE(ColourAt(*view_, 0, 5), std::nullopt);                              // Demo
  QCOMPARE(ColourAt(*view_, 2, 14), CodeView::ColourOf(CodeColour::String));   // 'Button1 {
  QCOMPARE(ColourAt(*view_, 3, 2), CodeView::ColourOf(CodeColour::Comment));   // Button1
  QCOMPARE(ColourAt(*view_, 4, 4), CodeView::ColourOf(CodeColour::Comment));   // goes on }
  QCOMPARE(ColourAt(*view_, 4, 13), CodeView::ColourOf(CodeColour::Keyword));  // var
  QVERIFY(view_->font().fixedPitch());
}

void CodeViewTest::findWithCaseAndWholeWords() {
  CodeFindBar* bar = view_->FindBar();
  QVERIFY(!bar->isVisible());
  QTest::keyClick(view_.get(), Qt::Key_F, Qt::ControlModifier);
  QVERIFY(bar->isVisible());
  QCOMPARE(QApplication::focusWidget(), bar->FindEd);
  // Typing finds as it goes, from the cursor; words in strings and comments count too.
  QTest::keyClicks(bar->FindEd, "button1");
  QCOMPARE(view_->textCursor().blockNumber(), 2);
  QCOMPARE(view_->textCursor().selectedText(), QStringLiteral("Button1"));
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("1 of 4"));
  QTest::keyClick(bar->FindEd, Qt::Key_F3);
  QCOMPARE(view_->textCursor().blockNumber(), 3);
  QTest::keyClick(bar->FindEd, Qt::Key_Return);
  QCOMPARE(view_->textCursor().blockNumber(), 4);
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("3 of 4"));
  QTest::keyClick(bar->FindEd, Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(view_->textCursor().blockNumber(), 3);

  // Whole words: not the start of Button1_2; then match case: only BUTTON1.
  QTest::mouseClick(bar->WholeWordBox, Qt::LeftButton);
  QCOMPARE(view_->textCursor().blockNumber(), 3);
  QTest::keyClick(bar->FindEd, Qt::Key_F3);
  QCOMPARE(view_->textCursor().blockNumber(), 6);
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("3 of 3"));
  QTest::keyClick(bar->FindEd, Qt::Key_F3);
  QCOMPARE(view_->textCursor().blockNumber(), 2);  // round to the start
  bar->MatchCaseBox->setChecked(true);
  bar->FindEd->selectAll();
  QTest::keyClicks(bar->FindEd, "BUTTON1");
  QCOMPARE(view_->textCursor().blockNumber(), 6);
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("1 of 1"));
  QTest::keyClicks(bar->FindEd, "X");
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("Not found"));
  QCOMPARE(view_->textCursor().selectedText(), QStringLiteral("BUTTON1"));

  // Escape closes the bar and gives the focus back; F3 goes on with the same text.
  QTest::keyClick(bar->FindEd, Qt::Key_Backspace);
  QTest::keyClick(bar->FindEd, Qt::Key_Escape);
  QVERIFY(!bar->isVisible());
  QCOMPARE(QApplication::focusWidget(), view_.get());
  QTest::keyClick(view_.get(), Qt::Key_Home);
  QTest::keyClick(view_.get(), Qt::Key_F3, Qt::ShiftModifier);
  QCOMPARE(view_->textCursor().blockNumber(), 6);
  QCOMPARE(view_->textCursor().selectedText(), QStringLiteral("BUTTON1"));
}

void CodeViewTest::goToLine() {
  GoToLineBar* bar = view_->GoToBar();
  QTest::keyClick(view_.get(), Qt::Key_G, Qt::ControlModifier);
  QVERIFY(bar->isVisible());
  QCOMPARE(QApplication::focusWidget(), bar->LineEd);
  QTest::keyClicks(bar->LineEd, "7");
  QTest::keyClick(bar->LineEd, Qt::Key_Return);
  QVERIFY(!bar->isVisible());
  QCOMPARE(view_->CurrentRow(), 6);
  QCOMPARE(QApplication::focusWidget(), view_.get());
  // A line the unit lacks: the bar says so and stays.
  QTest::keyClick(view_.get(), Qt::Key_G, Qt::ControlModifier);
  bar->LineEd->setText(QStringLiteral("0"));
  QTest::keyClick(bar->LineEd, Qt::Key_Return);
  QVERIFY(bar->isVisible());
  QCOMPARE(bar->StatusLbl->text(), QStringLiteral("No line 0"));
  QCOMPARE(view_->CurrentRow(), 6);
  QTest::keyClick(bar->LineEd, Qt::Key_Escape);
  QVERIFY(!bar->isVisible());
}

void CodeViewTest::readOnlyButCopies() {
  const QString before = view_->toPlainText();
  QTest::keyClicks(view_.get(), "typed");
  QTest::keyClick(view_.get(), Qt::Key_Delete);
  QCOMPARE(view_->toPlainText(), before);
  QTest::keyClick(view_.get(), Qt::Key_Down);
  QTest::keyClick(view_.get(), Qt::Key_End, Qt::ShiftModifier);
  QTest::keyClick(view_.get(), Qt::Key_C, Qt::ControlModifier);
  QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("interface"));
}

void CodeViewTest::changesPageShowsWhatGenerationDid() {
  view_.reset();
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  form.show();
  form.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&form));
  test::ClickTab(*form.NB, form.rDiff);
  QCOMPARE(form.DiffView->toPlainText(), QString());
  QVERIFY(!form.NextDiffBtn->isEnabled());

  dialogs.Answer(test::ExamplesDir() + "/NoteDlg.dfm");
  QTest::mouseClick(form.SelSrcBtn, Qt::LeftButton);
  QTest::mouseClick(form.ScnBtn, Qt::LeftButton);
  QTest::keyClicks(form.cNameEd, "TNotePanel");
  QTest::keyClick(form.cNameEd, Qt::Key_Tab);
  QTest::mouseClick(form.GenBtn, Qt::LeftButton);
  QVERIFY(dialogs.reports.empty());
  test::ClickTab(*form.NB, form.rDiff);

  CodeView& view = *form.DiffView;
  const CodeDocument* listing = view.Document();
  QVERIFY(listing);
  auto rowOf = [&](const QString& text, LineMark mark) {
    for (int row = 0; row < view.blockCount(); ++row)
      if (view.document()->findBlockByNumber(row).text() == text &&
          view.Document()->Mark(static_cast<std::size_t>(row)) == mark)
        return row;
    return -1;
  };
  const int inserted = rowOf(QStringLiteral("{ Created by Panelwright }"), LineMark::Added);
  const int removed = rowOf(QStringLiteral("  NoteDialog: TNoteDialog;"), LineMark::Removed);
  const int changedFrom = rowOf(QStringLiteral("unit NoteDlg;"), LineMark::ChangedFrom);
  const int changedTo = rowOf(QStringLiteral("unit NotePane;"), LineMark::ChangedTo);
  QVERIFY(inserted >= 0 && removed >= 0 && changedFrom >= 0);
  QCOMPARE(changedTo, changedFrom + 1);
  QCOMPARE(QString::fromStdString(listing->Gutter(changedFrom)).right(1), QStringLiteral("<"));
  QCOMPARE(QString::fromStdString(listing->Gutter(removed)).right(1), QStringLiteral("-"));
  QVERIFY(form.DiffSum->text().contains(QStringLiteral("removed")));

  // Next and F7 go from change to change, round to the first.
  QVERIFY(form.NextDiffBtn->isEnabled());
  QCOMPARE(view.CurrentRow(), 0);
  QTest::mouseClick(form.NextDiffBtn, Qt::LeftButton);
  const int second = view.CurrentRow();
  QVERIFY(second > 0);
  QVERIFY(listing->Mark(static_cast<std::size_t>(second)) != LineMark::None);
  QVERIFY(listing->Mark(static_cast<std::size_t>(second - 1)) == LineMark::None);
  view.setFocus();
  QTest::keyClick(&view, Qt::Key_F7);
  QVERIFY(view.CurrentRow() > second);
  QTest::keyClick(&view, Qt::Key_F7, Qt::ShiftModifier);
  QCOMPARE(view.CurrentRow(), second);
  QTest::mouseClick(form.PrevDiffBtn, Qt::LeftButton);
  QTest::mouseClick(form.PrevDiffBtn, Qt::LeftButton);
  QVERIFY(view.CurrentRow() > second);  // from the first change round to the last

  // Another source is listed anew against the same result.
  form.Model().SetSourceLines({"unit NoteDlg;"});
  QVERIFY(rowOf(QStringLiteral("unit NoteDlg;"), LineMark::ChangedFrom) >= 0);
  QCOMPARE(view.blockCount(), int(form.Model().ResultLines().size()) + 1);
}

}  // namespace pw

QTEST_MAIN(pw::CodeViewTest)
#include "code_view_test.moc"
