#include "app/qt/form_group_box.h"

#include <QFontMetrics>
#include <QPainter>
#include <QRegion>

namespace pw {

void FormGroupBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QFontMetrics metrics(font());
  QRect frame = rect().adjusted(0, metrics.height() / 2, -1, -1);
  QRect caption(8, 0, metrics.horizontalAdvance(title()) + 2, metrics.height());
  // The frame is left out behind the caption rather than painted over: what shows there is
  // whatever the box stands on, a tab page's own shade included.
  painter.setClipRegion(QRegion(rect()).subtracted(QRegion(caption)));
  painter.setPen(palette().color(QPalette::Mid));
  painter.drawRect(frame.adjusted(0, 0, -1, -1));
  painter.setPen(palette().color(QPalette::Light));
  painter.drawRect(frame.adjusted(1, 1, 0, 0));
  painter.setClipping(false);
  painter.setPen(
      palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  painter.drawText(caption, Qt::AlignCenter, title());
}

}  // namespace pw
