#pragma once
// A generation report as JSON, every text converted to UTF-8.

#include <nlohmann/json.hpp>

#include "generate/generation_report.h"

namespace pw::cli {

// {"summary", "lost", "notCarriedOver", "countedApart",
//  "entries": [{"kind", "root", "object", "class", "property", "value", "type", "line"}...]};
// the root's entries (root true) name the form's object and class; line only for a form
// member's use.
nlohmann::ordered_json ReportJson(const GenerationReport& report);

}  // namespace pw::cli
