#include "app/qt/app_icon.h"

#include <QImage>
#include <QPainter>

namespace pw {

namespace {

// The 16-colour palette's colours the picture uses.
const QColor kBlack(0, 0, 0);
const QColor kNavy(0, 0, 128);
const QColor kGray(128, 128, 128);
const QColor kSilver(192, 192, 192);
const QColor kWhite(255, 255, 255);
const QColor kYellow(255, 255, 0);
const QColor kTeal(0, 128, 128);
const QColor kRed(255, 0, 0);

void Raised(QPainter& p, const QRect& r, const QColor& face) {
  p.fillRect(r, face);
  p.setPen(kWhite);
  p.drawLine(r.topLeft(), r.topRight());
  p.drawLine(r.topLeft(), r.bottomLeft());
  p.setPen(kGray);
  p.drawLine(r.bottomLeft(), r.bottomRight());
  p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace

QPixmap AppIconPixmap() {
  QImage image(32, 32, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter p(&image);
  // The panel with a title bar.
  p.fillRect(QRect(1, 3, 30, 27), kBlack);
  Raised(p, QRect(2, 4, 28, 25), kSilver);
  p.fillRect(QRect(3, 5, 26, 5), kNavy);
  p.fillRect(QRect(25, 6, 3, 3), kSilver);
  // An edit, a button and a check box on it.
  p.fillRect(QRect(5, 12, 15, 5), kWhite);
  p.setPen(kGray);
  p.drawRect(QRect(5, 12, 14, 4));
  Raised(p, QRect(21, 12, 7, 5), kSilver);
  p.fillRect(QRect(5, 20, 4, 4), kWhite);
  p.setPen(kBlack);
  p.drawLine(6, 21, 7, 22);
  p.drawLine(7, 22, 8, 20);
  p.fillRect(QRect(11, 21, 9, 2), kTeal);
  // The spark of a new component.
  p.fillRect(QRect(22, 20, 5, 5), kYellow);
  p.fillRect(QRect(24, 19, 1, 7), kRed);
  p.fillRect(QRect(21, 22, 7, 1), kRed);
  p.end();
  return QPixmap::fromImage(image);
}

QIcon AppIcon() { return QIcon(AppIconPixmap()); }

}  // namespace pw
