#pragma once
// Unsaved work: what a project file keeps, and the question the window asks before a command
// would drop changes that are not saved.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "publish/published_table.h"

namespace pw {

// The answer to the question before unsaved work would be dropped.
enum class UnsavedChoice { kSave, kDiscard, kCancel };

// What the window asks before a command drops unsaved work; the view answers.
struct UnsavedWorkQuestions {
  // "Save the changes ...?" with Save, Discard and Cancel.
  std::function<UnsavedChoice(const std::string& question)> saveChanges;
  // Save Project's dialog, for a project that has no file yet; nullopt when cancelled.
  std::function<std::optional<std::string>(const std::string& proposed)> projectFile;
};

// What a project file keeps: what Save Project writes and Load Project gives back.
struct ProjectState {
  std::string srcName;
  std::string unitName;
  std::string componentName;
  int codePage = 0;                     // of the forms' ANSI strings; 0: each form says
  std::vector<PublishedProperty> rows;  // the published rows, without the insertion row
  bool operator==(const ProjectState&) const = default;
};

}  // namespace pw
