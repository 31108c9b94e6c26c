#include "project/project_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/format.h"
#include "platform/ini_file.h"

namespace pw {

std::string PublishedKey(int number) { return Format("#%2.2d", number); }

int PublishedKeyNumber(std::string_view key) {
  if (key.size() < 3 || key.front() != '#') return -1;
  int number = -1;
  auto [end, error] = std::from_chars(key.data() + 1, key.data() + key.size(), number);
  if (error != std::errc() || end != key.data() + key.size() || number < 0) return -1;
  // Only the spelling a save writes: "#1" or "#007" would be a second name for a row.
  return PublishedKey(number) == key ? number : -1;
}

bool IsProjectFileName(std::string_view fileName) {
  return fileName.size() >= 4 && AnsiSameText(fileName.substr(fileName.size() - 4), ".pwp");
}

void SaveProject(FileSystem& files, const std::string& fileName, const std::string& srcName,
                 const std::string& unitName, const std::string& componentName,
                 const std::vector<PublishedProperty>& rows) {
  // The format has no escape for "|", nor for a line break: such a cell would come back with
  // its row shifted, or with blanks for the break.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!IsPublishedRow(rows[row])) continue;
    for (int col = 0; col < 5; ++col) {
      const std::string& cell = rows[row].*PublishedTable::kFields[col];
      const int number = static_cast<int>(row) + 1;
      if (cell.find('|') != std::string::npos)
        throw Error(Format("Cannot store '|' in the %s cell of published row %d",
                           PublishedTable::kHeaders[col], number));
      if (cell.find_first_of("\r\n") != std::string::npos)
        throw Error(Format("Cannot store a line break in the %s cell of published row %d",
                           PublishedTable::kHeaders[col], number));
    }
  }
  // A project that is there but cannot be read must not lose its other sections to the save.
  std::optional<std::string> bytes = files.ReadAll(fileName);
  if (!bytes && files.Exists(fileName)) throw UnableToWrite(fileName);
  IniDocument document =
      bytes ? ReadingFile(fileName, [&] { return IniDocument::Parse(*bytes); }) : IniDocument();
  // Quoted where needed, so that blanks around a value come back.
  document.EraseSection(kGeneralSection);
  document.WriteString(kGeneralSection, "fileName", IniQuoted(srcName));
  document.WriteString(kGeneralSection, "unitName", IniQuoted(unitName));
  document.WriteString(kGeneralSection, "componentName", IniQuoted(componentName));
  document.EraseSection(kPublishedSection);
  int number = 0;
  for (const PublishedProperty& row : rows) {
    if (!IsPublishedRow(row)) continue;
    document.WriteString(kPublishedSection, PublishedKey(number++),
                         IniQuoted(Format("%s|%s|%s|%s|%s|", row.PublishedName, row.TypeName,
                                          row.Value, row.CompName, row.PropName)));
  }
  IniFile(files, fileName).Store(document);
}

PublishedProperty SplitPublishedRow(const std::string& value) {
  PublishedProperty row;
  std::size_t start = 0;
  for (auto field : PublishedTable::kFields) {
    std::size_t bar = value.find('|', start);
    if (bar == std::string::npos) break;
    row.*field = value.substr(start, bar - start);
    start = bar + 1;
  }
  return row;
}

ProjectContents ReadProject(FileSystem& files, const std::string& fileName) {
  IniDocument document = IniFile(files, fileName).Load();
  ProjectContents contents;
  contents.fileName = document.ReadString(kGeneralSection, "fileName", "");
  contents.unitName = document.ReadString(kGeneralSection, "unitName", "");
  contents.componentName = document.ReadString(kGeneralSection, "componentName", "");
  // Rows in the order of their numbers. A gap (a row deleted by hand) does not hide the rows
  // behind it; the next save numbers them afresh.
  std::vector<std::pair<int, std::string>> numbered;
  for (const std::string& key : document.ReadSection(kPublishedSection)) {
    int number = PublishedKeyNumber(key);
    if (number < 0) continue;
    std::string value = document.ReadString(kPublishedSection, key, "");
    if (!value.empty()) numbered.emplace_back(number, std::move(value));
  }
  std::sort(numbered.begin(), numbered.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [number, value] : numbered) contents.rows.push_back(SplitPublishedRow(value));
  return contents;
}

void LoadPublishedRows(const ProjectContents& contents, PublishedTable& table) {
  table.Clear();
  for (const PublishedProperty& row : contents.rows) table.AppendRow(row);
}

}  // namespace pw
