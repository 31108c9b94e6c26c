#pragma once
// Texts crossing between the core and the widgets: the core holds UTF-8, Qt UTF-16; file
// names are the file system's own bytes.

#include <QFile>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

inline QString ToQt(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQt(const QString& text) { return text.toStdString(); }

// Paths go to the file system as they are, so they keep the bytes it uses for names.
inline QString PathToQt(const std::string& path) { return QFile::decodeName(path.c_str()); }
inline std::string PathFromQt(const QString& path) { return QFile::encodeName(path).toStdString(); }

// A line list as the text of a plain-text edit, and back (CR, LF and CR LF each end a line).
QString LinesToQt(const std::vector<std::string>& lines);
std::vector<std::string> LinesFromQt(const QString& text);

}  // namespace pw
