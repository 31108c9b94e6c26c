// Units generated with the shipped class file set each member where Delphi allows it and in
// an order that gives what loading the form gives: what a control's window holds only in
// CreateWnd, places among siblings once every object exists.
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

// Whether line sets or fills member of object: "  Object.Member := ..." or
// "  Object.Member.Add(...)".
bool Touches(const std::string& line, const std::string& object, std::string_view member) {
  std::string start = "  " + object + "." + std::string(member);
  if (!line.starts_with(start)) return false;
  char next = line.size() > start.size() ? line[start.size()] : ' ';
  return next == ' ' || next == '.' || next == '[';
}

void ExpectSettingOrder(const std::string& form) {
  SCOPED_TRACE(form);
  GeneratedForm generated(form, "PwOrder");
  const std::vector<std::string> unit = generated.Generate();
  // The form's own handlers, copied as they stand, are not what generation sets.
  const std::vector<std::string> source = ReadTextLines(RealFileSystem(), generated.SourceUnit());
  const std::set<std::string> own(source.begin(), source.end());
  const Span createWnd = CreateWndOf(unit);
  ASSERT_GE(createWnd.last, 0);
  const TpropertyMasterList& catalogue = *generated.context.Catalogue;
  int lastCreation = -1;
  for (int i = 0; i < static_cast<int>(unit.size()); ++i)
    if (unit[i].find(".Create(") != std::string::npos) lastCreation = i;
  generated.tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (&node == generated.tree.First() || !data.IsComponent) return;
    for (const PropertyRow& row : PropertyRows(generated.tree, node, &catalogue)) {
      LateSetting late = catalogue.LateMember(data.ObjClass, row.name);
      for (int i = 0; i < static_cast<int>(unit.size()); ++i) {
        if (!Touches(unit[i], data.ObjName, row.name) || own.count(unit[i])) continue;
        if (late == LateSetting::kWithWindow || late == LateSetting::kAfterLists)
          EXPECT_TRUE(createWnd.Holds(i)) << unit[i];
        if (late == LateSetting::kAmongSiblings) EXPECT_GT(i, lastCreation) << unit[i];
      }
    }
  });
}

TEST(GeneratedOrder, ShippedExampleAndHandWrittenForm) {
  ExpectSettingOrder(PANELWRIGHT_SOURCE_DIR "/data/examples/NoteDlg.dfm");
  ExpectSettingOrder(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/runtime_form.dfm");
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
