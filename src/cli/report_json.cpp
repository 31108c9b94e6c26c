#include "cli/report_json.h"

namespace pw::cli {

nlohmann::ordered_json ReportJson(const GenerationReport& report) {
  auto entries = nlohmann::ordered_json::array();
  for (const ReportEntry& e : report.Entries()) {
    nlohmann::ordered_json entry{{"kind", OmissionName(e.what)},
                                 {"root", e.root},
                                 {"object", e.object},
                                 {"class", e.className},
                                 {"property", e.property},
                                 {"value", e.value},
                                 {"type", e.type}};
    if (e.what == Omission::kFormMember) entry["line"] = e.line;
    entries.push_back(std::move(entry));
  }
  return {{"summary", report.Summary("")},
          {"lost", report.Count(OmissionGroup::kLost)},
          {"notCarriedOver", report.Count(OmissionGroup::kNotCarried)},
          {"countedApart", report.Count(OmissionGroup::kApart)},
          {"entries", std::move(entries)}};
}

}  // namespace pw::cli
