#pragma once
// What a generation reports beyond the values its walk leaves out: what the form itself does
// that a panel cannot, published rows the form does not match, and the whole report of a
// scanned form without generating its unit.

#include <string_view>
#include <vector>

#include "generate/generation_report.h"
#include "generate/unit_outline.h"
#include "publish/published_row_match.h"
#include "publish/published_table.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

// A root or frame written "inherited" or "inline", and a form designed at another scale than
// 96 pixels per inch.
void ReportFormLevel(const ComponentTree& tree, GenerationReport& report);

// Published rows whose object the tree does not have, or whose property the object's class
// does not offer.
void ReportStalePublished(const PublishedRowMatcher& matcher,
                          const std::vector<PublishedProperty>& published,
                          GenerationReport& report);

// Uses of members only forms have (Close, ModalResult, ShowModal ...) in the code of the form
// class's methods, unqualified or through Self or the form's variable; one per member and
// method.
// outline is the unit's, built for the same names.
void ReportFormMembers(const std::vector<std::string>& unitLines, const UnitOutline& outline,
                       std::string_view formClassName, std::string_view formObjectName,
                       GenerationReport& report);

struct CheckInput {
  const ComponentTree& tree;
  // Holds the tree's classes and its collections' item types (LoadCollectionItemClasses).
  const TpropertyMasterList* catalogue;
  std::string_view formClassName;
  std::string_view formObjectName;
  const std::vector<std::string>* unitLines;  // null when the form has no unit beside it
};

// What a generation of the form would leave out, found by the very walk that writes the code.
GenerationReport CheckTree(const CheckInput& input);

}  // namespace pw
