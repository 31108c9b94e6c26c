#pragma once
// The component tree's widget: shows where the keyboard focus is, and finds objects by the
// name typed while it has the focus.

#include <QElapsedTimer>
#include <QTreeWidget>

namespace pw {

class StructTreeWidget : public QTreeWidget {
  Q_OBJECT

 public:
  using QTreeWidget::QTreeWidget;

  // The first item after the current one (or from the current one, when a search goes on)
  // whose object name starts with search, ignoring case; collapsed
  // branches are searched too and opened for the item found.
  void keyboardSearch(const QString& search) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QString typed_;
  QElapsedTimer sinceTyped_;
};

// The object name of a node's text "TButton:OKBtn"; the whole text for pseudo nodes.
QString ObjectNameOfNodeText(const QString& text);

}  // namespace pw
