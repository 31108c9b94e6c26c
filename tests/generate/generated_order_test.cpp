// Units generated with the shipped class file set each member where Delphi allows it and in
// an order that gives what loading the form gives: lists and what needs no window in the
// constructor, where a streamed value can still follow; what a control's window holds only in
// CreateWnd, once; indexes into lists behind them; places among siblings once every object
// exists; handlers after all else.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "generated_form.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pw {
namespace {

using test::GeneratedForm;

struct Span {
  int first = -1;  // the heading's line
  int last = -1;   // the line of its final end
  bool Holds(int line) const { return line > first && line < last; }
};

// A generated method, from its heading to the first end written at the start of a line.
Span MethodOf(const std::vector<std::string>& unit, std::string_view heading,
              std::string_view name) {
  Span span;
  for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
    if (span.first < 0 && unit[i].starts_with(heading) && unit[i].find(name) != std::string::npos)
      span.first = i;
    else if (span.first >= 0 && unit[i].starts_with("end;"))
      return {span.first, i};
  }
  return span;
}

// Whether line sets or fills member of object: "  Object.Member := ...",
// "  Object.Member.Add(...)" or "  if ... then Object.Member := ...".
bool Touches(const std::string& line, const std::string& object, std::string_view member) {
  std::string target = object + "." + std::string(member);
  if (line.find(" then " + target + " := ") != std::string::npos) return true;
  if (!line.starts_with("  " + target)) return false;
  char next = line.size() > target.size() + 2 ? line[target.size() + 2] : ' ';
  return next == ' ' || next == '.' || next == '[';
}

struct Found {
  int withWindow = 0;
  int afterLists = 0;
  int lists = 0;
  int amongSiblings = 0;
  int handlers = 0;
  int sheets = 0;
};

Found ExpectSettingOrder(const std::string& form) {
  SCOPED_TRACE(form);
  GeneratedForm generated(form, "PwOrder");
  const std::vector<std::string> unit = generated.Generate();
  // The form's own handlers, copied as they stand, are not what generation sets.
  const std::vector<std::string> source = ReadTextLines(RealFileSystem(), generated.SourceUnit());
  const std::set<std::string> own(source.begin(), source.end());
  const Span createWnd = MethodOf(unit, "procedure ", ".CreateWnd;");
  const Span constructor = MethodOf(unit, "constructor ", ".Create(AOwner:TComponent);");
  Found found;
  EXPECT_GE(createWnd.last, 0);
  EXPECT_GE(constructor.last, 0);
  const TpropertyMasterList& catalogue = *generated.context.Catalogue;
  int lastCreation = -1;
  int handlersComment = -1;
  int windowGuard = -1;
  for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
    if (constructor.Holds(i) && unit[i].find(".Create(") != std::string::npos) lastCreation = i;
    if (unit[i].starts_with(" {wiring event handlers")) handlersComment = i;
    if (unit[i] == "  if FWindowFilled then Exit;") windowGuard = i;
  }
  auto inWindow = [&](int i) { return createWnd.Holds(i) && i > windowGuard; };
  // A sheet joins its page control, which keeps its tabs in its window in the VCL.
  for (int i = 0; i < static_cast<int>(unit.size()); ++i)
    if (unit[i].find(".PageControl := ") != std::string::npos && !own.count(unit[i])) {
      EXPECT_TRUE(inWindow(i)) << unit[i];
      ++found.sheets;
    }
  generated.tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (&node == generated.tree.First() || !data.IsComponent) return;
    std::vector<PropertyRow> rows = PropertyRows(generated.tree, node, &catalogue);
    int lastListLine = -1;
    for (const PropertyRow& row : rows)
      for (int i = 0; i < static_cast<int>(unit.size()); ++i)
        if ((row.kind == vkStringList || row.kind == vkCollection) &&
            Touches(unit[i], data.ObjName, row.name) && !own.count(unit[i])) {
          LateSetting late = catalogue.LateMember(data.ObjClass, row.name);
          EXPECT_TRUE(late == LateSetting::kWithWindow ? inWindow(i) : constructor.Holds(i))
              << unit[i];
          lastListLine = std::max(lastListLine, i);
          ++found.lists;
        }
    for (const PropertyRow& row : rows) {
      LateSetting late = catalogue.LateMember(data.ObjClass, row.name);
      bool event = row.name.starts_with("On");
      for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
        if (!Touches(unit[i], data.ObjName, row.name) || own.count(unit[i])) continue;
        if (row.kind == vkStringList || row.kind == vkCollection) continue;
        if (late == LateSetting::kWithWindow) {
          EXPECT_TRUE(inWindow(i)) << unit[i];
          ++found.withWindow;
        }
        if (late == LateSetting::kAfterLists) {
          EXPECT_GT(i, lastListLine) << unit[i];
          EXPECT_TRUE(createWnd.Holds(i) == createWnd.Holds(lastListLine)) << unit[i];
          ++found.afterLists;
        }
        if (late == LateSetting::kAmongSiblings) {
          EXPECT_GT(i, lastCreation) << unit[i];
          ++found.amongSiblings;
        }
        if (event) {
          EXPECT_TRUE(inWindow(i) && i > handlersComment) << unit[i];
          ++found.handlers;
        }
      }
    }
  });
  return found;
}

TEST(GeneratedOrder, ShippedExampleAndHandWrittenForm) {
  Found example = ExpectSettingOrder(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm");
  Found form = ExpectSettingOrder(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/runtime_form.dfm");
  // The combo box's index, a radio group's index, the lists; tab orders; the memo's and
  // buttons' handlers.
  EXPECT_GE(example.withWindow + form.withWindow, 1);
  EXPECT_GE(example.afterLists + form.afterLists, 1);
  EXPECT_GE(example.lists + form.lists, 3);
  EXPECT_GE(example.amongSiblings + form.amongSiblings, 10);
  EXPECT_GE(example.handlers + form.handlers, 3);
}

TEST(GeneratedOrder, SharedForms) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms";
  const std::vector<std::string> names = test::CompilingForms(forms);
  if (names.empty()) GTEST_SKIP() << "no shared forms";
  int sheets = 0;
  for (const std::string& name : names)
    sheets += ExpectSettingOrder(forms + "/" + name + ".dfm").sheets;
  EXPECT_GE(sheets, 6);
}

}  // namespace
}  // namespace pw
