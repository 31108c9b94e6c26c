#include "project/project_file.h"

#include <optional>

#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/format.h"
#include "platform/ini_file.h"

namespace pw {

std::string PublishedKey(int number) { return Format("#%2.2d", number); }

void SaveProject(const std::string& fileName, const std::string& srcName,
                 const std::string& unitName, const std::string& componentName,
                 const PublishedTable& table) {
  // The format has no escape for "|", nor for a line break: such a cell would come back with
  // its row shifted, or with blanks for the break.
  for (int row = 0; row < table.RowCount(); ++row) {
    if (table.Cell(PublishedTable::kPropertyName, row).empty()) continue;
    for (int col = 0; col < 5; ++col) {
      const std::string& cell = table.Cell(col, row);
      if (cell.find('|') != std::string::npos)
        throw Error(Format("Cannot store '|' in the %s cell of published row %d",
                           PublishedTable::kHeaders[col], row + 1));
      if (cell.find_first_of("\r\n") != std::string::npos)
        throw Error(Format("Cannot store a line break in the %s cell of published row %d",
                           PublishedTable::kHeaders[col], row + 1));
    }
  }
  // A project that is there but cannot be read must not lose its other sections to the save.
  std::optional<std::string> bytes = Files().ReadAll(fileName);
  if (!bytes && Files().Exists(fileName)) throw UnableToWrite(fileName);
  IniDocument document = bytes ? IniDocument::Parse(*bytes) : IniDocument();
  document.EraseSection(kGeneralSection);
  document.WriteString(kGeneralSection, "fileName", srcName);
  document.WriteString(kGeneralSection, "unitName", unitName);
  document.WriteString(kGeneralSection, "componentName", componentName);
  document.EraseSection(kPublishedSection);
  int number = 0;
  for (int row = 0; row < table.RowCount(); ++row) {
    if (table.Cell(PublishedTable::kPropertyName, row).empty()) continue;
    document.WriteString(kPublishedSection, PublishedKey(number++),
                         Format("%s|%s|%s|%s|%s|", table.Cell(0, row), table.Cell(1, row),
                                table.Cell(2, row), table.Cell(3, row), table.Cell(4, row)));
  }
  IniFile(fileName).Store(document);
}

std::array<std::string, 5> SplitPublishedRow(const std::string& value) {
  std::array<std::string, 5> cells;
  std::size_t start = 0;
  for (std::string& cell : cells) {
    std::size_t bar = value.find('|', start);
    if (bar == std::string::npos) break;
    cell = value.substr(start, bar - start);
    start = bar + 1;
  }
  return cells;
}

ProjectContents ReadProject(const std::string& fileName) {
  IniDocument document = IniFile(fileName).Load();
  ProjectContents contents;
  contents.fileName = document.ReadString(kGeneralSection, "fileName", "");
  contents.unitName = document.ReadString(kGeneralSection, "unitName", "");
  contents.componentName = document.ReadString(kGeneralSection, "componentName", "");
  for (int n = 0;; ++n) {
    std::string value = document.ReadString(kPublishedSection, PublishedKey(n), "");
    if (value.empty()) break;
    contents.rows.push_back(SplitPublishedRow(value));
  }
  return contents;
}

void LoadPublishedRows(const ProjectContents& contents, PublishedTable& table) {
  table.Clear();
  for (const auto& cells : contents.rows) table.AppendRow(cells);
}

}  // namespace pw
