#pragma once
// The tool's icon, drawn in code: a panel holding three controls, 32 x 32 in the 16 colours of
// the classic palette.

#include <QIcon>
#include <QPixmap>

namespace pw {

QPixmap AppIconPixmap();  // 32 x 32
QIcon AppIcon();

}  // namespace pw
