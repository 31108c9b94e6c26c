#include "generate/generation_report.h"

#include <algorithm>
#include <set>
#include <iterator>
#include <tuple>
#include <utility>

#include "platform/format.h"

namespace pw {

namespace {

std::string Counted(int count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

struct Heading {
  Omission what;
  const char* text;
};

// The listing's order: losses first, what a panel cannot do, then what counts for nothing.
constexpr Heading kHeadings[] = {
    {Omission::kUnknownClass,
     "Classes the class file does not know (their objects are created without these values):"},
    {Omission::kUnlisted, "Stored properties the class file does not list:"},
    {Omission::kSkippedValue, "Values whose type the class file skips:"},
    {Omission::kStalePublished, "Published rows that name what the form does not have:"},
    {Omission::kFormEvent, "Events only forms have (their handlers are never called):"},
    {Omission::kFormMember, "Handler code using members only forms have:"},
    {Omission::kInherited, "Objects and values an ancestor's form file holds:"},
    {Omission::kPixelsPerInch, "Sizes designed at another scale:"},
    {Omission::kDesignerEntry, "Counted apart, the designer's own entries:"},
    {Omission::kFormOnly, "Counted apart, properties only forms have:"},
};

}  // namespace

OmissionGroup GroupOf(Omission what) {
  switch (what) {
    case Omission::kUnknownClass:
    case Omission::kUnlisted:
    case Omission::kSkippedValue:
    case Omission::kStalePublished:
      return OmissionGroup::kLost;
    case Omission::kDesignerEntry:
    case Omission::kFormOnly:
      return OmissionGroup::kApart;
    case Omission::kFormEvent:
    case Omission::kFormMember:
    case Omission::kInherited:
    case Omission::kPixelsPerInch:
      break;
  }
  return OmissionGroup::kNotCarried;
}

void GenerationReport::SetForm(std::string objectName, std::string className) {
  formName_ = std::move(objectName);
  formClass_ = std::move(className);
}

void GenerationReport::Add(ReportEntry entry) {
  if (entry.root) {
    entry.object = formName_;
    entry.className = formClass_;
  }
  entries_.push_back(std::move(entry));
}

void GenerationReport::Append(GenerationReport&& other) {
  if (entries_.empty()) {
    entries_ = std::move(other.entries_);
  } else {
    entries_.insert(entries_.end(), std::make_move_iterator(other.entries_.begin()),
                    std::make_move_iterator(other.entries_.end()));
  }
  other.entries_.clear();
}

const char* OmissionName(Omission what) {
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

int GenerationReport::Count(Omission what) const {
  return static_cast<int>(std::count_if(entries_.begin(), entries_.end(),
                                        [what](const ReportEntry& e) { return e.what == what; }));
}

int GenerationReport::Count(OmissionGroup group) const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(),
                    [group](const ReportEntry& e) { return GroupOf(e.what) == group; }));
}

bool GenerationReport::LeftOutAnything() const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [](const ReportEntry& e) { return GroupOf(e.what) != OmissionGroup::kApart; });
}

std::string GenerationReport::Summary(std::string_view hint) const {
  int values = 0;
  std::set<std::tuple<bool, std::string, std::string>> objects;
  for (const ReportEntry& e : entries_) {
    if (GroupOf(e.what) != OmissionGroup::kLost || e.what == Omission::kStalePublished) continue;
    ++values;
    objects.insert({e.root, e.object, e.className});
  }
  std::vector<std::string> parts;
  if (values > 0)
    parts.push_back("left out " + Counted(values, "property", "properties") + " of " +
                    Counted(static_cast<int>(objects.size()), "object", "objects"));
  if (int stale = Count(Omission::kStalePublished); stale > 0)
    parts.push_back(Counted(stale, "published row names", "published rows name") +
                    " what the form does not have");
  if (int notCarried = Count(OmissionGroup::kNotCarried); notCarried > 0)
    parts.push_back(Counted(notCarried, "thing", "things") + " of the form not carried over");
  if (int apart = Count(OmissionGroup::kApart); apart > 0)
    parts.push_back(Counted(apart, "entry", "entries") + " counted apart");
  if (parts.empty()) return "left out nothing";
  if (values == 0 && !LeftOutAnything()) parts.front() = "left out nothing; " + parts.front();
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
  if (!hint.empty()) text += "; " + std::string(hint);
  return text;
}

std::vector<std::string> GenerationReport::Lines(bool withApart) const {
  auto objectName = [](const ReportEntry& e) {
    if (e.object.empty())
      return e.root ? std::string("(the form)") : "(" + e.className + " without a name)";
    return e.object;
  };
  auto valueLine = [&](const ReportEntry& e) {
    std::string line = "  " + objectName(e) + "." + e.property + " = " + e.value;
    if (!e.type.empty()) line += " (" + e.type + ")";
    return line;
  };
  std::vector<std::string> lines;
  for (const Heading& heading : kHeadings) {
    if (Count(heading.what) == 0) continue;
    if (!withApart && GroupOf(heading.what) == OmissionGroup::kApart) continue;
    lines.emplace_back(heading.text);
    if (heading.what == Omission::kUnknownClass) {
      // Grouped by class, in the order the classes are met.
      std::vector<std::string> classes;
      for (const ReportEntry& e : entries_)
        if (e.what == heading.what &&
            std::find(classes.begin(), classes.end(), e.className) == classes.end())
          classes.push_back(e.className);
      for (const std::string& className : classes) {
        lines.push_back("  " + className + ":");
        for (const ReportEntry& e : entries_)
          if (e.what == heading.what && e.className == className)
            lines.push_back("  " + valueLine(e));
      }
      continue;
    }
    for (const ReportEntry& e : entries_) {
      if (e.what != heading.what) continue;
      switch (e.what) {
        case Omission::kStalePublished:
          lines.push_back("  " + e.value + ": " +
                          (e.className.empty()
                               ? Format("the form has no object %s", e.object)
                               : Format("%s has no property %s", objectName(e), e.property)));
          break;
        case Omission::kFormMember:
          lines.push_back(Format("  %s uses %s (line %d)", e.value, e.property, e.line));
          break;
        case Omission::kInherited:
          lines.push_back("  " + objectName(e) + ": " + e.className +
                          (e.root ? " inherits from another form"
                                  : " is a frame whose own objects live elsewhere"));
          break;
        case Omission::kPixelsPerInch:
          lines.push_back("  " + objectName(e) + " was designed at " + e.value +
                          " pixels per inch; its sizes are carried as stored");
          break;
        default:
          lines.push_back(valueLine(e));
      }
    }
  }
  return lines;
}

}  // namespace pw
