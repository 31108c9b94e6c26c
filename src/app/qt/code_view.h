#pragma once
// A read-only view of code: fixed-width font, syntax colours, line numbers, a mark on the
// current line and on changed lines, Find (Ctrl+F, F3, Shift+F3) and Go to line (Ctrl+G). What
// it shows is a CodeDocument; the text cannot be edited, only selected and copied.

#include <QFont>
#include <QPlainTextEdit>
#include <QTextOption>
#include <array>
#include <memory>
#include <optional>

#include "app/code_document.h"
#include "app/text_find.h"

namespace pw {

class CodeFindBar;
class GoToLineBar;

// What a view's text is laid out with, taken from the view on its own thread.
struct CodeTextSettings {
  QFont font;
  QTextOption option;
  QThread* owner = nullptr;  // the view's thread, which the laid-out text moves to
};

class CodeView : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit CodeView(QWidget* parent = nullptr);
  ~CodeView() override;

  void SetDocument(std::shared_ptr<const CodeDocument> document);
  // The same with its text laid out beforehand by LayOut, which may run on any thread: a unit
  // of hundreds of thousands of lines costs the window's thread little to swap in.
  void SetDocument(std::shared_ptr<const CodeDocument> document,
                   std::unique_ptr<QTextDocument> text);
  CodeTextSettings TextSettings() const;
  static std::unique_ptr<QTextDocument> LayOut(const CodeDocument* document,
                                               const CodeTextSettings& settings);
  const CodeDocument* Document() const { return document_.get(); }

  static QColor ColourOf(CodeColour colour);
  static QColor BackgroundOf(LineMark mark);

  // The cursor's row, and moving it to the start of a row (shown in the middle when it was out
  // of sight).
  int CurrentRow() const;
  void GoToRow(std::size_t row);

  void OpenFind();
  void OpenGoToLine();
  // Selects the next or previous match of the find bar's text; false when there is none.
  bool FindNext();
  bool FindPrevious();

  CodeFindBar* FindBar() const { return findBar_; }
  GoToLineBar* GoToBar() const { return goToBar_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  friend class CodeGutter;
  void PaintGutter(QPaintEvent* event, QWidget* gutter);
  void ColourVisibleRows();
  int GutterWidth() const;
  void UpdateMargins();
  void PlaceBars();
  bool Find(bool forward, bool fromSelectionStart);
  void FindTextEdited();
  void GoToLineEntered();
  void CloseBars();
  TextPosition PositionOf(int cursorPosition) const;
  int CursorPositionOf(TextPosition at) const;
  void ShowFindStatus(const std::optional<TextMatch>& match, const TextFinder& finder);

  std::shared_ptr<const CodeDocument> document_;
  QWidget* gutter_;
  std::array<QTextCharFormat, 5> formats_;
  CodeFindBar* findBar_;
  GoToLineBar* goToBar_;
};

}  // namespace pw
