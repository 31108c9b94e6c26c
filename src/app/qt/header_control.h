#pragma once
// A header control: a row of titled sections the user can resize but not click, standing apart
// from the grid whose column widths follow it.

#include <QHeaderView>
#include <QStringList>
#include <vector>

class QStandardItemModel;

namespace pw {

class HeaderControl : public QHeaderView {
  Q_OBJECT

 public:
  struct Section {
    const char* text;
    int width;
  };
  HeaderControl(const std::vector<Section>& sections, QWidget* parent = nullptr);

  int SectionCount() const { return count(); }
  QString SectionText(int index) const;
  int SectionWidth(int index) const { return sectionSize(index); }

 private:
  QStandardItemModel* sections_;
};

}  // namespace pw
