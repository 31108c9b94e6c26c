#include "app/qt/struct_tree_widget.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidgetItemIterator>

namespace pw {

QString ObjectNameOfNodeText(const QString& text) {
  qsizetype colon = text.indexOf(QLatin1Char(':'));
  return colon < 0 ? text : text.mid(colon + 1).trimmed();
}

namespace {

// Every class starts with T, so only the names count.
bool Matches(const QTreeWidgetItem* item, const QString& search) {
  return ObjectNameOfNodeText(item->text(0)).startsWith(search, Qt::CaseInsensitive);
}

}  // namespace

void StructTreeWidget::keyboardSearch(const QString& search) {
  if (search.isEmpty()) return;
  const bool goesOn =
      sinceTyped_.isValid() && sinceTyped_.elapsed() < QApplication::keyboardInputInterval();
  sinceTyped_.start();
  // The same letter again steps to the next match, as in a file list.
  if (goesOn && !(typed_.size() == 1 && typed_ == search))
    typed_ += search;
  else
    typed_ = search;

  std::vector<QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator it(this); *it; ++it) items.push_back(*it);
  if (items.empty()) return;
  std::size_t start = 0;
  if (QTreeWidgetItem* current = currentItem()) {
    auto at = std::find(items.begin(), items.end(), current);
    if (at != items.end()) start = static_cast<std::size_t>(at - items.begin());
    if (typed_.size() == 1) ++start;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    QTreeWidgetItem* item = items[(start + i) % items.size()];
    if (!Matches(item, typed_)) continue;
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
      parent->setExpanded(true);
    setCurrentItem(item);
    scrollToItem(item);
    return;
  }
}

void StructTreeWidget::paintEvent(QPaintEvent* event) {
  QTreeWidget::paintEvent(event);
  if (!hasFocus()) return;
  // A line in the highlight colour round the items says the keys go here.
  QPainter painter(viewport());
  painter.setPen(palette().color(QPalette::Active, QPalette::Highlight));
  painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
}

void StructTreeWidget::focusInEvent(QFocusEvent* event) {
  QTreeWidget::focusInEvent(event);
  viewport()->update();
}

void StructTreeWidget::focusOutEvent(QFocusEvent* event) {
  QTreeWidget::focusOutEvent(event);
  viewport()->update();
}

}  // namespace pw
