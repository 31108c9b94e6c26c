#pragma once
// The tool's icon: a panel holding three controls, 32 x 32 in the 16 colours of the classic
// palette. One design gives the windows' icon and the icon files a desktop shows.

#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace pw {

QPixmap AppIconPixmap();  // 32 x 32
QIcon AppIcon();

// The design at size x size pixels: whole multiples of 32 keep its pixels square and sharp,
// other sizes are scaled smoothly from the next larger multiple.
QImage AppIconImage(int size);
// The same design as an SVG document.
QString AppIconSvg();

}  // namespace pw
