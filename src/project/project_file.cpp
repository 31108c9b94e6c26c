#include "project/project_file.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <utility>

#include "platform/ansi.h"
#include "platform/code_page.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/format.h"
#include "platform/ini_file.h"

namespace pw {

namespace {

constexpr const char* kFormatKey = "Format";
constexpr const char* kCodePageKey = "codePage";

int NumberOf(std::string_view text) {
  int number = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  return error == std::errc() && end == text.data() + text.size() ? number : 0;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The document of a project file, its texts in UTF-8; escaped tells whether its values are
// of the current format. A file of the first format is Windows-1252 throughout.
IniDocument ParseProject(const std::string& fileName, std::string_view bytes, bool& escaped) {
  return ReadingFile(fileName, [&] {
    IniDocument document = IniDocument::Parse(bytes);
    escaped = NumberOf(document.ReadString(kGeneralSection, kFormatKey, "")) >= kProjectFormat;
    if (!escaped) document = IniDocument::Parse(Win1252ToUtf8(bytes));
    return document;
  });
}

}  // namespace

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

std::string EscapeProjectText(std::string_view text) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    auto b = static_cast<unsigned char>(text[i]);
    // The INI rules would split a line break, trim blanks at the value's ends and take off
    // the quotes around it; "|" separates the cells.
    bool atEnd = i == 0 || i + 1 == text.size();
    bool escape = b < 0x20 || b == 0x7F || b == '%' || b == '|' || (b == ' ' && atEnd) ||
                  ((b == '"' || b == '\'') && i == 0);
    if (!escape) {
      out += text[i];
      continue;
    }
    out += '%';
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

std::string UnescapeProjectText(std::string_view stored) {
  std::string out;
  out.reserve(stored.size());
  for (std::size_t i = 0; i < stored.size(); ++i) {
    int high = i + 2 < stored.size() && stored[i] == '%' ? HexDigit(stored[i + 1]) : -1;
    int low = high >= 0 ? HexDigit(stored[i + 2]) : -1;
    if (low < 0) {
      out += stored[i];
      continue;
    }
    out += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return out;
}

void SaveProject(FileSystem& files, const std::string& fileName, const ProjectContents& contents) {
  // A project that is there but cannot be read must not lose its other sections to the save.
  std::optional<std::string> bytes = files.ReadAll(fileName);
  if (!bytes && files.Exists(fileName)) throw UnableToWrite(fileName, kUnreadableFile);
  bool escaped = false;
  IniDocument document = bytes ? ParseProject(fileName, *bytes, escaped) : IniDocument();
  document.EraseSection(kGeneralSection);
  document.WriteString(kGeneralSection, kFormatKey, std::to_string(kProjectFormat));
  document.WriteString(kGeneralSection, "fileName", EscapeProjectText(contents.fileName));
  document.WriteString(kGeneralSection, "unitName", EscapeProjectText(contents.unitName));
  document.WriteString(kGeneralSection, "componentName", EscapeProjectText(contents.componentName));
  if (contents.codePage)
    document.WriteString(kGeneralSection, kCodePageKey, std::to_string(contents.codePage));
  document.EraseSection(kPublishedSection);
  int number = 0;
  for (const PublishedProperty& row : contents.rows) {
    if (!IsPublishedRow(row)) continue;
    std::string value;
    for (auto field : PublishedTable::kFields) value += EscapeProjectText(row.*field) + "|";
    document.WriteString(kPublishedSection, PublishedKey(number++), value);
  }
  IniFile(files, fileName).Store(document);
}

PublishedProperty SplitPublishedRow(const std::string& value, bool escaped) {
  PublishedProperty row;
  std::size_t start = 0;
  for (auto field : PublishedTable::kFields) {
    std::size_t bar = value.find('|', start);
    if (bar == std::string::npos) break;
    std::string_view cell = std::string_view(value).substr(start, bar - start);
    row.*field = escaped ? UnescapeProjectText(cell) : std::string(cell);
    start = bar + 1;
  }
  return row;
}

ProjectContents ReadProject(FileSystem& files, const std::string& fileName) {
  std::optional<std::string> bytes = files.ReadAll(fileName);
  bool escaped = false;
  IniDocument document = bytes ? ParseProject(fileName, *bytes, escaped) : IniDocument();
  auto text = [&](const char* key) {
    std::string value = document.ReadString(kGeneralSection, key, "");
    return escaped ? UnescapeProjectText(value) : value;
  };
  ProjectContents contents;
  contents.fileName = text("fileName");
  contents.unitName = text("unitName");
  contents.componentName = text("componentName");
  contents.codePage = std::max(0, NumberOf(text(kCodePageKey)));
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
  for (const auto& [number, value] : numbered)
    contents.rows.push_back(SplitPublishedRow(value, escaped));
  return contents;
}

void LoadPublishedRows(const ProjectContents& contents, PublishedTable& table) {
  table.Clear();
  for (const PublishedProperty& row : contents.rows) table.AppendRow(row);
}

}  // namespace pw
