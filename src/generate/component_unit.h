#pragma once
// Rewriting the scanned form unit into the unit of a TPanel descendant that builds the form's
// objects itself, publishes the chosen properties and registers itself.

#include <string>
#include <string_view>
#include <vector>

#include "generate/generation_report.h"
#include "generate/line_list.h"
#include "platform/work_progress.h"
#include "publish/published_table.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

// The brace comment behind "{ Created by Panelwright }" at the top of every generated unit.
extern const char* const kRightsNotice;
// Behind the unit line: generated literals write characters beyond ASCII as #$XXXX codes.
extern const char* const kCodePageDirective;

// Everything a generation reads; nothing of it changes while the unit is written.
struct GenerationInput {
  const std::vector<std::string>& sourceLines;
  std::string_view unitName;
  std::string_view componentName;
  // The scanned form's FormClassName and FormObjectName.
  std::string_view formClassName;
  std::string_view formObjectName;
  // Holds the classes of the tree's objects and the item types of its collections
  // (LoadCollectionItemClasses); null before anything was scanned.
  const TpropertyMasterList* catalogue;
  const ComponentTree& tree;
  // The published table's rows in table order; rows without a published name are passed
  // over, and rows the form does not match (PublishedRowMatcher) are left out.
  const std::vector<PublishedProperty>& published;
  // Where the object code reports how far it got and learns that it is to stop; null: it runs
  // through.
  WorkProgress* progress = nullptr;
};

// The file a generated unit links beside itself ({$R TNotePanel.res}), named after the
// component's class: the binary values of the form's objects, which the component reads into
// them at run time.
struct UnitResource {
  std::string fileName;  // empty when the unit links none
  std::string bytes;
};

// GenerateComponentUnit: resultLines becomes the generated unit and componentClassName the
// component's class name; report, when given, receives what the unit leaves out. Raises
// pw::Error when the unit lacks what the rewriting anchors on; resultLines then holds what
// the steps before did. resource, when given, receives the file the unit links (an empty one
// when it links none).
void GenerateComponentUnit(const GenerationInput& input, LineList& resultLines,
                           std::string& componentClassName, GenerationReport* report = nullptr,
                           UnitResource* resource = nullptr);
// The same with the lines as they come from the rewriting, for what only shows or writes them.
void GenerateComponentUnit(const GenerationInput& input, std::vector<std::string>& resultLines,
                           std::string& componentClassName, GenerationReport* report = nullptr,
                           UnitResource* resource = nullptr);

}  // namespace pw
