#include "generate/form_findings.h"

#include <algorithm>
#include <set>
#include <utility>

#include "generate/code_reader.h"
#include "generate/object_code.h"
#include "generate/unit_outline.h"
#include "platform/ansi.h"
#include "publish/property_rows.h"
#include "publish/publish_by_name.h"

namespace pw {

namespace {

constexpr std::string_view kDesignScale = "96";

// TCustomForm's members that a panel lacks or, like Show and Hide, does something else with:
// code that uses them does not compile in the component or no longer does what it did.
constexpr std::string_view kFormMembers[] = {
    "ACTIVECONTROL", "ALPHABLEND", "BORDERICONS", "BORDERSTYLE", "CLOSE",     "CLOSEQUERY",
    "FORMSTYLE",     "HIDE",       "ICON",        "KEYPREVIEW",  "MENU",      "MODALRESULT",
    "POSITION",      "PRINT",      "RELEASE",     "SHOW",        "SHOWMODAL", "WINDOWSTATE",
};

bool IsFormMember(std::string_view upperWord) {
  return std::find(std::begin(kFormMembers), std::end(kFormMembers), upperWord) !=
         std::end(kFormMembers);
}

bool Before(const SourceToken& a, const SourceToken& b) {
  return a.line < b.line || (a.line == b.line && a.begin < b.begin);
}

}  // namespace

void ReportFormLevel(const ComponentTree& tree, GenerationReport& report) {
  const TreeNode* root = tree.First();
  if (!root) return;
  if (root->Data().IsInherited) report.Add({Omission::kInherited, true, "", "", "", "", ""});
  tree.ForEach([&](TreeNode& node) {
    if (&node != root && node.Data().IsComponent && node.Data().IsInline)
      report.Add(
          {Omission::kInherited, false, node.Data().ObjName, node.Data().ObjClass, "", "", ""});
  });
  if (const PropList* props = root->Data().Props.get()) {
    int i = props->IndexOfName("PixelsPerInch");
    if (i >= 0 && props->ValueFromIndex(i) != kDesignScale)
      report.Add(
          {Omission::kPixelsPerInch, true, "", "", "PixelsPerInch", props->ValueFromIndex(i), ""});
  }
}

void ReportStalePublished(const PublishedRowMatcher& matcher,
                          const std::vector<PublishedProperty>& published,
                          GenerationReport& report) {
  for (const PublishedProperty& row : published) {
    if (!IsPublishedRow(row)) continue;
    RowMatch match = matcher.Match(row);
    if (match == RowMatch::kMatches) continue;
    ReportEntry stale{
        Omission::kStalePublished, row.CompName.empty(), row.CompName, "", row.PropName,
        row.PublishedName,         row.TypeName};
    if (match == RowMatch::kNoProperty)
      stale.className = std::string(
          RowClassName(matcher.Tree(), *matcher.ObjectOf(row.CompName), matcher.Catalogue()));
    report.Add(std::move(stale));
  }
}

void ReportFormMembers(const std::vector<std::string>& unitLines, const UnitOutline& outline,
                       std::string_view formClassName, std::string_view formObjectName,
                       GenerationReport& report) {
  const std::string prefix = AnsiUpperCase(formClassName) + ".";
  std::vector<const Routine*> methods;  // the form class's, in order; local routines inside
  for (const Routine& routine : outline.routines)
    if (routine.name.rfind(prefix, 0) == 0 && routine.headingEnd.Found() && routine.end.Found())
      methods.push_back(&routine);
  std::set<std::pair<const Routine*, std::string>> seen;
  std::size_t m = 0;
  std::string method;  // the method's name as the unit spells it
  // The tokens in front of the first method matter to none: reading starts at its line.
  CodeReader reader = methods.empty() || outline.lineStates.size() != unitLines.size()
                          ? CodeReader(unitLines)
                          : CodeReader(unitLines, methods[0]->first.line,
                                       outline.lineStates[methods[0]->first.line]);
  CodeToken before;  // the two code tokens in front of the one read
  CodeToken twoBefore;
  const std::string formObject = AnsiUpperCase(formObjectName);
  while (!reader.AtEnd()) {
    CodeToken t = reader.Take();
    while (m < methods.size() && Before(methods[m]->end, t.place)) ++m;
    if (m == methods.size()) break;
    const Routine& routine = *methods[m];
    if (Before(t.place, routine.first)) continue;
    if (!Before(routine.headingEnd, t.place)) {
      // The heading: the name's parts behind "procedure", up to the parameters.
      if (Before(routine.first, t.place) && method.size() < routine.name.size() &&
          (t.IsName() || t.Is('.')))
        method += std::string(t.text);
      else if (!Before(routine.first, t.place))
        method.clear();
    } else if (t.IsName() && IsFormMember(AnsiUpperCase(t.text)) &&
               // Button1.ModalResult is the button's; Self.Close and Form1.Close the form's.
               (!before.Is('.') || twoBefore.Is("SELF") ||
                (!formObject.empty() && twoBefore.Is(formObject))) &&
               seen.insert({&routine, AnsiUpperCase(t.text)}).second) {
      ReportEntry entry{Omission::kFormMember, true, "", "", std::string(t.text), method, ""};
      entry.line = t.place.line + 1;
      report.Add(std::move(entry));
    }
    twoBefore = before;
    before = t;
  }
}

GenerationReport CheckTree(const CheckInput& input) {
  GenerationReport report;
  report.SetForm(std::string(input.formObjectName), std::string(input.formClassName));
  if (const TreeNode* root = input.tree.First()) {
    // The walk writes into blocks of its own; only what it leaves out is kept.
    CodeBlock constructorCode;
    CodeBlock createWndCode;
    CodeBlock handlerCode;
    ObjectCodeEmitter emitter(input.tree, input.catalogue, &report);
    // Binary values reach the component through its resource file, whatever it is named.
    emitter.CarryBinaryData(std::string(input.formClassName));
    emitter.EmitObjectCode(constructorCode, createWndCode, handlerCode, root, CodeText(), true);
  }
  ReportFormLevel(input.tree, report);
  if (input.unitLines) {
    UnitOutline outline =
        BuildUnitOutline(*input.unitLines, input.formClassName, input.formObjectName);
    ReportFormMembers(*input.unitLines, outline, input.formClassName, input.formObjectName,
                      report);
  }
  return report;
}

}  // namespace pw
