// Writes the icon files of the windows' icon design into an icon theme folder:
// scalable/apps/ID.svg and SIZExSIZE/apps/ID.png for each size given.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QString>
#include <iostream>

#include "app/qt/app_icon.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: " << argv[0] << " THEME-FOLDER ID SIZE...\n";
    return 2;
  }
  const QString theme = QString::fromLocal8Bit(argv[1]);
  const QString id = QString::fromLocal8Bit(argv[2]);
  auto folder = [&](const QString& name) {
    QString path = theme + QLatin1Char('/') + name + QStringLiteral("/apps");
    QDir().mkpath(path);
    return path + QLatin1Char('/') + id;
  };
  QFile svg(folder(QStringLiteral("scalable")) + QStringLiteral(".svg"));
  if (!svg.open(QIODevice::WriteOnly) || svg.write(pw::AppIconSvg().toUtf8()) < 0) {
    std::cerr << "cannot write " << svg.fileName().toStdString() << "\n";
    return 1;
  }
  for (int i = 3; i < argc; ++i) {
    int size = QString::fromLatin1(argv[i]).toInt();
    QString png = folder(QStringLiteral("%1x%1").arg(size)) + QStringLiteral(".png");
    if (size <= 0 || !pw::AppIconImage(size).save(png, "PNG")) {
      std::cerr << "cannot write " << png.toStdString() << "\n";
      return 1;
    }
  }
  return 0;
}
