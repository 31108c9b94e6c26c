#include "app/qt/header_control.h"

#include <QStandardItemModel>

namespace pw {

HeaderControl::HeaderControl(const std::vector<Section>& sections, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), sections_(new QStandardItemModel(this)) {
  sections_->setColumnCount(static_cast<int>(sections.size()));
  QStringList titles;
  for (const Section& section : sections) titles << QString::fromUtf8(section.text);
  sections_->setHorizontalHeaderLabels(titles);
  setModel(sections_);
  setSectionsClickable(false);
  setHighlightSections(false);
  setSortIndicatorShown(false);
  setStretchLastSection(false);
  setMinimumSectionSize(0);
  setSectionResizeMode(QHeaderView::Interactive);
  setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  for (int i = 0; i < static_cast<int>(sections.size()); ++i) resizeSection(i, sections[i].width);
}

QString HeaderControl::SectionText(int index) const {
  return sections_->headerData(index, Qt::Horizontal).toString();
}

}  // namespace pw
