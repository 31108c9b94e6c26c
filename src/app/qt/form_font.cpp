#include "app/qt/form_font.h"

#include <QStringList>

namespace pw {

QFont FormFont(int pixelSize) {
  QFont font;
  // The absolute layout was made for MS Sans Serif; wider faces would clip the captions.
  font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                    QStringLiteral("Tahoma"), QStringLiteral("Arial"),
                    QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                    QStringLiteral("Helvetica")});
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace pw
