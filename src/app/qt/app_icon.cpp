#include "app/qt/app_icon.h"

#include <QColor>
#include <QPainter>
#include <vector>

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

struct Patch {
  QRect place;  // on the 32 x 32 grid
  QColor colour;
};

// A raised face: lit from the top left.
void Raised(std::vector<Patch>& out, const QRect& r, const QColor& face) {
  out.push_back({r, face});
  out.push_back({QRect(r.left(), r.top(), r.width(), 1), kWhite});
  out.push_back({QRect(r.left(), r.top(), 1, r.height()), kWhite});
  out.push_back({QRect(r.left(), r.bottom(), r.width(), 1), kGray});
  out.push_back({QRect(r.right(), r.top(), 1, r.height()), kGray});
}

// The design, painted in order: later patches cover earlier ones.
const std::vector<Patch>& Design() {
  static const std::vector<Patch> patches = [] {
    std::vector<Patch> p;
    // The panel with a title bar.
    p.push_back({QRect(1, 3, 30, 27), kBlack});
    Raised(p, QRect(2, 4, 28, 25), kSilver);
    p.push_back({QRect(3, 5, 26, 5), kNavy});
    p.push_back({QRect(25, 6, 3, 3), kSilver});
    // An edit, a button and a check box on it.
    p.push_back({QRect(5, 12, 15, 5), kGray});
    p.push_back({QRect(6, 13, 13, 3), kWhite});
    Raised(p, QRect(21, 12, 7, 5), kSilver);
    p.push_back({QRect(5, 20, 4, 4), kWhite});
    p.push_back({QRect(8, 20, 1, 1), kBlack});
    p.push_back({QRect(6, 21, 2, 1), kBlack});
    p.push_back({QRect(7, 22, 1, 1), kBlack});
    p.push_back({QRect(11, 21, 9, 2), kTeal});
    // The spark of a new component.
    p.push_back({QRect(22, 20, 5, 5), kYellow});
    p.push_back({QRect(24, 19, 1, 7), kRed});
    p.push_back({QRect(21, 22, 7, 1), kRed});
    return p;
  }();
  return patches;
}

QImage Painted(int scale) {
  QImage image(32 * scale, 32 * scale, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  for (const Patch& patch : Design()) {
    const QRect& r = patch.place;
    painter.fillRect(QRect(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale),
                     patch.colour);
  }
  return image;
}

}  // namespace

QImage AppIconImage(int size) {
  int scale = (size + 31) / 32;
  QImage image = Painted(scale < 1 ? 1 : scale);
  if (image.width() == size) return image;
  return image.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString AppIconSvg() {
  QString svg = QStringLiteral(
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"32\" height=\"32\" "
      "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n");
  for (const Patch& patch : Design()) {
    const QRect& r = patch.place;
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
               .arg(r.x())
               .arg(r.y())
               .arg(r.width())
               .arg(r.height())
               .arg(patch.colour.name());
  }
  svg += QStringLiteral("</svg>\n");
  return svg;
}

QPixmap AppIconPixmap() { return QPixmap::fromImage(AppIconImage(32)); }

QIcon AppIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(QPixmap::fromImage(AppIconImage(size)));
  return icon;
}

}  // namespace pw
