#pragma once
// Generation of whole units from source text and a tree built by hand, with the helpers that
// look for runs of lines in the result.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "generation_fixture.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace pw::test {

using Lines = std::vector<std::string>;

inline Lines Split(const std::string& text) { return SplitLines(text); }

// Golden files are read from disk, past the in-memory file system of the fixture.
inline Lines ReadData(const std::string& name) {
  std::ifstream in(PANELWRIGHT_SOURCE_DIR "/tests/generate/data/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_TRUE(in.good()) << name;
  return SplitLines(text.str());
}

// A designer unit: the class body and the implementation's routines are filled in per case.
inline std::string FormUnit(const std::string& classBody, const std::string& routines,
                            const std::string& varSection = "var\n  Form1: TForm1;\n") {
  return "unit Unit1;\n\ninterface\n\nuses\n  Windows, Forms, StdCtrls;\n\ntype\n"
         "  TForm1 = class(TForm)\n" +
         classBody +
         "  private\n    { Private declarations }\n  public\n    { Public declarations }\n"
         "  end;\n\n" +
         varSection + "\nimplementation\n\n{$R *.DFM}\n\n" + routines + "end.\n";
}

class ComponentUnitFixture : public GenerationFixture {
 protected:
  ComponentUnitFixture() {
    context.FormClassName = "TForm1";
    context.FormObjectName = "Form1";
  }

  void OneButtonTree() {
    TreeNode* root = Object(nullptr, "", "TTMyPanel", {{"Color", "clBtnFace", vkQuoted}});
    Object(root, "Button1", "TButton", {{"Caption", "OK", vkQuoted}, {"Left", "8", vkPlain}});
  }

  Lines Run(const Lines& source, const std::string& componentName = "TMyPanel") {
    LineList result;
    error.clear();
    report = GenerationReport();
    resource = UnitResource();
    LoadCollectionItemClasses(tree, *context.Catalogue);
    const std::vector<PublishedProperty> rows = published.Rows();
    GenerationInput input{source,
                          "MyPanel",
                          componentName,
                          context.FormClassName,
                          context.FormObjectName,
                          context.Catalogue.get(),
                          tree,
                          rows};
    try {
      GenerateComponentUnit(input, result, componentClassName, &report, &resource);
    } catch (const Error& e) {
      error = e.Message();
    }
    return result.ToVector();
  }
  Lines Run(const std::string& source) { return Run(Split(source)); }

  std::string error;
  std::string componentClassName;
  GenerationReport report;
  UnitResource resource;
};

// Where block stands in lines as a contiguous run; -1 when it does not.
inline int Find(const Lines& lines, const Lines& block) {
  auto it = std::search(lines.begin(), lines.end(), block.begin(), block.end());
  return it == lines.end() ? -1 : static_cast<int>(it - lines.begin());
}

inline std::string Show(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

#define EXPECT_BLOCK(lines, ...) \
  EXPECT_NE(::pw::test::Find(lines, ::pw::test::Lines{__VA_ARGS__}), -1) << ::pw::test::Show(lines)
#define EXPECT_NO_LINE(lines, line) \
  EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(line)), 0) << ::pw::test::Show(lines)

}  // namespace pw::test
