#pragma once
// Project files: the selected source, the two names, the code page and the published rows in
// an INI file with the sections "General" and "Published Properties".

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "publish/published_table.h"

namespace pw {

inline constexpr const char* kGeneralSection = "General";
inline constexpr const char* kPublishedSection = "Published Properties";

// The format this version writes, the value of "Format" in "General": texts in UTF-8, and in
// each stored text "%", "|", control characters (line breaks), blanks at its ends and a quote
// at its start written as %XX, so that every text comes back as it was. A file without the key
// is of the first format: Windows-1252, nothing escaped, no "|" or line break in a cell.
inline constexpr int kProjectFormat = 2;

struct ProjectContents {
  std::string fileName;  // the selected source path
  std::string unitName;
  std::string componentName;
  int codePage = 0;  // chosen for the form's ANSI strings; 0: the form's own ("codePage")
  // Read: the stored published rows, in key order. Saved: the published table's rows in table
  // order, of which those with a published name are stored.
  std::vector<PublishedProperty> rows;
};

// Writes the project whole in the current format, so a failed save leaves an earlier file as
// it was; raises "Unable to write to %s". Sections the project does not use stay where they
// are, a file of the first format taken for Windows-1252 text.
void SaveProject(FileSystem& files, const std::string& fileName, const ProjectContents& contents);

// Reading never fails: a missing file, section or key reads as empty text.
ProjectContents ReadProject(FileSystem& files, const std::string& fileName);

// A text as a file of the current format stores it, and back. A "%" not followed by two
// hexadecimal digits stands for itself.
std::string EscapeProjectText(std::string_view text);
std::string UnescapeProjectText(std::string_view stored);

// One stored row split at its "|" into the five cells; text after the fifth is ignored.
// escaped: the cells are of the current format.
PublishedProperty SplitPublishedRow(const std::string& value, bool escaped = false);
// "#00", "#01" ... "#100".
std::string PublishedKey(int number);
// The number of a key PublishedKey writes; -1 for any other key.
int PublishedKeyNumber(std::string_view key);

// Whether a file name is a project's: it ends in ".pwp", in any letter case.
bool IsProjectFileName(std::string_view fileName);

// Replaces the table by the stored rows followed by an empty insertion row.
void LoadPublishedRows(const ProjectContents& contents, PublishedTable& table);

}  // namespace pw
