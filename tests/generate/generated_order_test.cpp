// Units generated with the shipped class file set each member where Delphi allows it and in
// an order that gives what loading the form gives: what a control's window holds only in
// CreateWnd, places among siblings once every object exists, handlers after all else.
#include <gtest/gtest.h>

#include <fstream>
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

// The generated CreateWnd, from its heading to the end written at the start of a line.
Span CreateWndOf(const std::vector<std::string>& unit) {
  Span span;
  for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
    if (span.first < 0 && unit[i].ends_with(".CreateWnd;") && unit[i].starts_with("procedure "))
      span.first = i;
    else if (span.first >= 0 && unit[i] == "end;")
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
  int amongSiblings = 0;
  int handlers = 0;
};

Found ExpectSettingOrder(const std::string& form) {
  SCOPED_TRACE(form);
  GeneratedForm generated(form, "PwOrder");
  const std::vector<std::string> unit = generated.Generate();
  // The form's own handlers, copied as they stand, are not what generation sets.
  const std::vector<std::string> source = ReadTextLines(RealFileSystem(), generated.SourceUnit());
  const std::set<std::string> own(source.begin(), source.end());
  const Span createWnd = CreateWndOf(unit);
  Found found;
  EXPECT_GE(createWnd.last, 0);
  const TpropertyMasterList& catalogue = *generated.context.Catalogue;
  int lastCreation = -1;
  int handlersComment = -1;
  for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
    if (unit[i].find(".Create(") != std::string::npos) lastCreation = i;
    if (unit[i].starts_with(" {wiring event handlers")) handlersComment = i;
  }
  int defaults = -1;
  for (int i = createWnd.first; i < createWnd.last; ++i)
    if (unit[i] == "{ set published properties' default values }") defaults = i;
  generated.tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (&node == generated.tree.First() || !data.IsComponent) return;
    for (const PropertyRow& row : PropertyRows(generated.tree, node, &catalogue)) {
      LateSetting late = catalogue.LateMember(data.ObjClass, row.name);
      bool event = row.name.starts_with("On");
      for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
        if (!Touches(unit[i], data.ObjName, row.name) || own.count(unit[i])) continue;
        if (late == LateSetting::kWithWindow || late == LateSetting::kAfterLists) {
          EXPECT_TRUE(createWnd.Holds(i)) << unit[i];
          found.withWindow += late == LateSetting::kWithWindow;
        }
        if (late == LateSetting::kAmongSiblings) {
          EXPECT_GT(i, lastCreation) << unit[i];
          ++found.amongSiblings;
        }
        if (event) {
          EXPECT_TRUE(createWnd.Holds(i) && i > defaults && i > handlersComment) << unit[i];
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
  // The memo's lines and the combo box's index; tab orders; the memo's and buttons' handlers.
  EXPECT_GE(example.withWindow + form.withWindow, 2);
  EXPECT_GE(example.amongSiblings + form.amongSiblings, 10);
  EXPECT_GE(example.handlers + form.handlers, 3);
}

TEST(GeneratedOrder, SharedForms) {
  const std::string forms = PANELWRIGHT_SHARED_DIR "/forms/";
  std::ifstream list(forms + "COMPILES.txt");
  if (!list) GTEST_SKIP() << "no shared forms";
  std::string name;
  while (std::getline(list, name)) {
    while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (!name.empty()) ExpectSettingOrder(forms + name + ".dfm");
  }
}

}  // namespace
}  // namespace pw
