#pragma once
// Rewriting the scanned form unit into the unit of a TPanel descendant that builds the form's
// objects itself, publishes the chosen properties and registers itself.

#include <string>
#include <string_view>
#include <vector>

#include "generate/line_list.h"
#include "publish/property_details_table.h"
#include "publish/published_table.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw {

// The brace comment behind "{ Created by Panelwright }" at the top of every generated unit.
extern const char* const kRightsNotice;

struct GenerationInput {
  const std::vector<std::string>& sourceLines;
  std::string_view unitName;
  std::string_view componentName;
  // FormClassName, FormObjectName and the catalogue (which may not exist yet; the walk loads
  // the item types of the collections it meets into it).
  ScanContext& context;
  const PublishedTable& published;
  // The walk selects its nodes one after another; details follows the selection.
  ComponentTree& tree;
  const PropertyDetailsTable& details;
};

// GenerateComponentUnit: resultLines becomes the generated unit and componentClassName the
// component's class name. Raises pw::Error when the unit lacks what the rewriting anchors on;
// resultLines then holds what the steps before did.
void GenerateComponentUnit(const GenerationInput& input, LineList& resultLines,
                           std::string& componentClassName);

}  // namespace pw
