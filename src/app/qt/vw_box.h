#pragma once
// TVwBox, the readme viewer: one editable text box that fills the window, showing the text
// file "readme.txt" of the current directory, else the shipped one.

#include <QDialog>

#include "platform/environment.h"

class QPlainTextEdit;

namespace pw {

class TVwBox : public QDialog {
  Q_OBJECT

 public:
  // env: the files, and the shipped data that holds a readme of its own.
  explicit TVwBox(Environment env, QWidget* parent = nullptr);

  QPlainTextEdit* View;

  // Replaces the text by the lines of "readme.txt", the current directory's or else the
  // shipped one; raises "Cannot open file readme.txt" and leaves the text as it was when the
  // file cannot be read.
  void LoadReadme();
  // FormResize and FormActivate: the text box takes the whole client area.
  void FormResize();

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  Environment env_;
};

// Places a window in the middle of its screen.
void CenterOnScreen(QWidget& window);

}  // namespace pw
