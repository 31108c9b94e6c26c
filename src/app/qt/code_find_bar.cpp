#include "app/qt/code_find_bar.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <algorithm>
#include <climits>

namespace pw {

namespace {

template <class Widget, class... Args>
Widget* Make(QWidget* parent, const char* name, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromUtf8(name));
  return widget;
}

QToolButton* MakeButton(QWidget* parent, const char* name, const QString& text,
                        const QString& tip) {
  auto* button = Make<QToolButton>(parent, name);
  button->setText(text);
  button->setToolTip(tip);
  button->setAutoRaise(true);
  return button;
}

QHBoxLayout* BarLayout(QWidget* bar) {
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(2, 1, 2, 1);
  row->setSpacing(3);
  bar->setAutoFillBackground(true);
  bar->setBackgroundRole(QPalette::Window);
  return row;
}

// Enter and Escape, which the bar's edit leaves to the bar; false for any other key.
template <class Enter, class Escape>
bool BarKey(QKeyEvent* event, Enter enter, Escape escape) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      enter();
      return true;
    case Qt::Key_Escape:
      escape();
      return true;
    default:
      return false;
  }
}

}  // namespace

CodeFindBar::CodeFindBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FindBar"));
  QHBoxLayout* row = BarLayout(this);
  FindEd = Make<QLineEdit>(this, "FindEd");
  FindEd->setPlaceholderText(tr("Find"));
  FindEd->setClearButtonEnabled(true);
  PrevBtn = MakeButton(this, "PrevBtn", QStringLiteral("\u25B2"), tr("Previous match (Shift+F3)"));
  NextBtn = MakeButton(this, "NextBtn", QStringLiteral("\u25BC"), tr("Next match (F3)"));
  MatchCaseBox = Make<QCheckBox>(this, "MatchCaseBox", tr("&Case"));
  MatchCaseBox->setToolTip(tr("Match case"));
  WholeWordBox = Make<QCheckBox>(this, "WholeWordBox", tr("&Word"));
  WholeWordBox->setToolTip(tr("Whole words only"));
  StatusLbl = Make<QLabel>(this, "StatusLbl");
  StatusLbl->setTextFormat(Qt::PlainText);
  CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("\u2715"), tr("Close (Escape)"));
  row->addWidget(FindEd, 1);
  row->addWidget(PrevBtn);
  row->addWidget(NextBtn);
  row->addWidget(MatchCaseBox);
  row->addWidget(WholeWordBox);
  row->addWidget(StatusLbl);
  row->addWidget(CloseBtn);

  connect(FindEd, &QLineEdit::textEdited, this, &CodeFindBar::textEdited);
  connect(MatchCaseBox, &QCheckBox::toggled, this, &CodeFindBar::textEdited);
  connect(WholeWordBox, &QCheckBox::toggled, this, &CodeFindBar::textEdited);
  connect(PrevBtn, &QToolButton::clicked, this, &CodeFindBar::findPrevious);
  connect(NextBtn, &QToolButton::clicked, this, &CodeFindBar::findNext);
  connect(CloseBtn, &QToolButton::clicked, this, &CodeFindBar::closed);
}

void CodeFindBar::keyPressEvent(QKeyEvent* event) {
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  if (!BarKey(
          event, [&] { shift ? emit findPrevious() : emit findNext(); }, [&] { emit closed(); }))
    QWidget::keyPressEvent(event);
}

GoToLineBar::GoToLineBar(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("GoToLineBar"));
  QHBoxLayout* row = BarLayout(this);
  LineLbl = Make<QLabel>(this, "LineLbl", tr("&Line:"));
  LineEd = Make<QLineEdit>(this, "LineEd");
  lineRange_ = new QIntValidator(1, 1, LineEd);
  LineEd->setValidator(lineRange_);
  LineLbl->setBuddy(LineEd);
  StatusLbl = Make<QLabel>(this, "StatusLbl");
  StatusLbl->setTextFormat(Qt::PlainText);
  CloseBtn = MakeButton(this, "CloseBtn", QStringLiteral("\u2715"), tr("Close (Escape)"));
  row->addWidget(LineLbl);
  row->addWidget(LineEd, 1);
  row->addWidget(StatusLbl);
  row->addWidget(CloseBtn);
  connect(CloseBtn, &QToolButton::clicked, this, &GoToLineBar::closed);
}

void GoToLineBar::SetLastLine(std::size_t last) {
  const int top = static_cast<int>(std::min<std::size_t>(std::max<std::size_t>(last, 1), INT_MAX));
  lineRange_->setTop(top);
  LineEd->setPlaceholderText(tr("1 to %1").arg(top));
}

void GoToLineBar::keyPressEvent(QKeyEvent* event) {
  if (!BarKey(
          event, [&] { emit entered(); }, [&] { emit closed(); }))
    QWidget::keyPressEvent(event);
}

}  // namespace pw
