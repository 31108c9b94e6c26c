#include "app/qt/anchors.h"

#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace pw {

Anchors::Anchors(QWidget* parent, QWidget* reference, QSize designSize)
    : QObject(parent), parent_(parent), reference_(reference), designSize_(designSize) {
  parent_->installEventFilter(this);
}

void Anchors::Add(QWidget* control, int edges) {
  controls_.push_back({control, control->geometry(), edges});
}

void Anchors::Apply() {
  // Below the design size nothing moves: the window's minimum size keeps it from getting there.
  const int dx = std::max(0, reference_->width() - designSize_.width());
  const int dy = std::max(0, reference_->height() - designSize_.height());
  for (const Anchored& anchored : controls_) {
    QRect place = anchored.design;
    if (anchored.edges & kRight) {
      if (anchored.edges & kLeft)
        place.setWidth(place.width() + dx);
      else
        place.moveLeft(place.left() + dx);
    }
    if (anchored.edges & kBottom) {
      if (anchored.edges & kTop)
        place.setHeight(place.height() + dy);
      else
        place.moveTop(place.top() + dy);
    }
    if (anchored.control->geometry() != place) anchored.control->setGeometry(place);
  }
}

bool Anchors::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_ && event->type() == QEvent::Resize) Apply();
  return QObject::eventFilter(watched, event);
}

}  // namespace pw
