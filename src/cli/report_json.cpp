#include "cli/report_json.h"

namespace pw::cli {

namespace {

const char* KindName(Omission what) {
  switch (what) {
    case Omission::kUnknownClass:
      return "unknownClass";
    case Omission::kUnlisted:
      return "unlisted";
    case Omission::kSkippedValue:
      return "skippedValue";
    case Omission::kStalePublished:
      return "stalePublished";
    case Omission::kDesignerEntry:
      return "designerEntry";
    case Omission::kFormOnly:
      return "formOnly";
    case Omission::kFormEvent:
      return "formEvent";
    case Omission::kFormMember:
      return "formMember";
    case Omission::kInherited:
      return "inherited";
    case Omission::kPixelsPerInch:
      break;
  }
  return "pixelsPerInch";
}

}  // namespace

nlohmann::ordered_json ReportJson(const GenerationReport& report) {
  auto entries = nlohmann::ordered_json::array();
  for (const ReportEntry& e : report.Entries()) {
    nlohmann::ordered_json entry{{"kind", KindName(e.what)},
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
