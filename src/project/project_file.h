#pragma once
// Project files: the selected source, the two names and the published rows in an INI file
// with the sections "General" and "Published Properties".

#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"
#include "publish/published_table.h"

namespace pw {

inline constexpr const char* kGeneralSection = "General";
inline constexpr const char* kPublishedSection = "Published Properties";

struct ProjectContents {
  std::string fileName;  // the selected source path
  std::string unitName;
  std::string componentName;
  std::vector<PublishedProperty> rows;  // the stored published rows, in key order
};

// rows: the published table's rows in table order (a row's number in a message counts from
// 1 there). Writes the project whole, so a failed save leaves an earlier file as it was. Raises
// "Cannot store '|' in the %s cell of published row %d" before anything is written, and
// "Unable to write to %s". Sections the project does not use stay where they are.
void SaveProject(FileSystem& files, const std::string& fileName, const std::string& srcName,
                 const std::string& unitName, const std::string& componentName,
                 const std::vector<PublishedProperty>& rows);

// Reading never fails: a missing file, section or key reads as empty text.
ProjectContents ReadProject(FileSystem& files, const std::string& fileName);

// One stored row split at its "|" into the five cells; text after the fifth is ignored.
PublishedProperty SplitPublishedRow(const std::string& value);
// "#00", "#01" ... "#100".
std::string PublishedKey(int number);
// The number of a key PublishedKey writes; -1 for any other key.
int PublishedKeyNumber(std::string_view key);

// Whether a file name is a project's: it ends in ".pwp", in any letter case.
bool IsProjectFileName(std::string_view fileName);

// Replaces the table by the stored rows followed by an empty insertion row.
void LoadPublishedRows(const ProjectContents& contents, PublishedTable& table);

}  // namespace pw
