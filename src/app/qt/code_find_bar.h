#pragma once
// The two bars a code view opens below its text: Find, with match case and whole word, and
// Go to line. Escape closes either; the view does the searching.

#include <QWidget>

class QCheckBox;
class QIntValidator;
class QLabel;
class QLineEdit;
class QToolButton;

namespace pw {

class CodeFindBar : public QWidget {
  Q_OBJECT

 public:
  explicit CodeFindBar(QWidget* parent = nullptr);

  QLineEdit* FindEd;
  QToolButton* PrevBtn;
  QToolButton* NextBtn;
  QCheckBox* MatchCaseBox;
  QCheckBox* WholeWordBox;
  QLabel* StatusLbl;
  QToolButton* CloseBtn;

 signals:
  void textEdited();
  void findNext();
  void findPrevious();
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

class GoToLineBar : public QWidget {
  Q_OBJECT

 public:
  explicit GoToLineBar(QWidget* parent = nullptr);

  // The highest line number the view has.
  void SetLastLine(std::size_t last);

  QLabel* LineLbl;
  QLineEdit* LineEd;
  QLabel* StatusLbl;
  QToolButton* CloseBtn;

 signals:
  void entered();
  void closed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QIntValidator* lineRange_;
};

}  // namespace pw
