#pragma once
// The forms' font, MS Sans Serif, or where it is missing the sans serif nearest to it in width.

#include <QFont>

namespace pw {

QFont FormFont(int pixelSize);

}  // namespace pw
