#pragma once
// A group box drawn as the form's group boxes are: an etched frame with the caption on its top
// line, so that controls placed a few pixels below the caption stay clear of it.

#include <QGroupBox>

namespace pw {

class FormGroupBox : public QGroupBox {
  Q_OBJECT

 public:
  FormGroupBox(const QString& title, QWidget* parent = nullptr) : QGroupBox(title, parent) {}

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pw
