#include "app/code_document.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace pw {
namespace {

TEST(UnitDocument, ShowsTheUnitWithLineNumbers) {
  UnitDocument doc({"unit A;", "{ caf\xC3\xA9 }"});
  EXPECT_EQ(doc.Rows(), (std::vector<std::string_view>{"unit A;", "{ caf\xC3\xA9 }"}));
  EXPECT_EQ(doc.Colours(0).size(), 1u);
  EXPECT_EQ(doc.Colours(0)[0], (ColourSpan{0, 4, CodeColour::Keyword}));
  EXPECT_EQ(doc.Gutter(1), "2");
  EXPECT_EQ(doc.Mark(1), LineMark::None);
  EXPECT_EQ(doc.RowOfLine(2), 1u);
  EXPECT_EQ(doc.RowOfLine(0), std::nullopt);
  EXPECT_EQ(doc.RowOfLine(3), std::nullopt);
  EXPECT_EQ(UnitDocument(std::vector<std::string>(1000, "x")).GutterWidth(), 4u);
}

class ChangesDocumentTest : public ::testing::Test {
 protected:
  ChangesDocument Listing() {
    return ChangesDocument(std::make_shared<UnitDocument>(before), before,
                           std::make_shared<UnitDocument>(after), after);
  }
  std::vector<std::string> before{"unit A;",        "",    "interface", "var", "  X: Integer;",
                                  "implementation", "end."};
  std::vector<std::string> after{"{ header }",     "unit B;",      "",    "interface",
                                 "implementation", "procedure P;", "end."};
};

TEST_F(ChangesDocumentTest, AddedRemovedAndRewrittenLines) {
  ChangesDocument doc = Listing();
  const std::vector<std::string_view> rows = {
      "{ header }",    "unit A;",        "unit B;",      "",    "interface", "var",
      "  X: Integer;", "implementation", "procedure P;", "end."};
  EXPECT_EQ(doc.Rows(), rows);
  const std::vector<std::string> gutters = {"  1 +", "1   <", "  2 >", "2 3  ", "3 4  ",
                                            "4   -", "5   -", "6 5  ", "  6 +", "7 7  "};
  const std::vector<LineMark> marks = {
      LineMark::Added, LineMark::ChangedFrom, LineMark::ChangedTo, LineMark::None,
      LineMark::None,  LineMark::Removed,     LineMark::Removed,   LineMark::None,
      LineMark::Added, LineMark::None};
  for (std::size_t row = 0; row < rows.size(); ++row) {
    EXPECT_EQ(doc.Gutter(row), gutters[row]) << row;
    EXPECT_EQ(doc.Mark(row), marks[row]) << row;
  }
  EXPECT_EQ(doc.GutterWidth(), 5u);
  EXPECT_EQ(doc.Added(), 2u);
  EXPECT_EQ(doc.Removed(), 2u);
  EXPECT_EQ(doc.Changed(), 1u);
  // Each row keeps the colours of its own unit.
  EXPECT_EQ(doc.Colours(0)[0].colour, CodeColour::Comment);
  EXPECT_EQ(doc.Colours(1)[0], (ColourSpan{0, 4, CodeColour::Keyword}));
  EXPECT_EQ(doc.Colours(5)[0], (ColourSpan{0, 3, CodeColour::Keyword}));
}

TEST_F(ChangesDocumentTest, JumpsBetweenChangesAndGoesToLinesOfTheNewUnit) {
  ChangesDocument doc = Listing();
  EXPECT_EQ(doc.ChangeStarts(), (std::vector<std::size_t>{0, 5, 8}));
  EXPECT_EQ(doc.NextChange(0), 5u);
  EXPECT_EQ(doc.NextChange(6), 8u);
  EXPECT_EQ(doc.NextChange(8), std::nullopt);
  EXPECT_EQ(doc.PreviousChange(8), 5u);
  EXPECT_EQ(doc.PreviousChange(6), 5u);
  EXPECT_EQ(doc.PreviousChange(0), std::nullopt);
  EXPECT_EQ(doc.RowOfLine(2), 2u);
  EXPECT_EQ(doc.RowOfLine(6), 8u);
  EXPECT_EQ(doc.RowOfLine(8), std::nullopt);
  EXPECT_EQ(doc.LastLineNumber(), 7u);
}

TEST_F(ChangesDocumentTest, EqualUnitsHaveNoChanges) {
  after = before;
  ChangesDocument doc = Listing();
  EXPECT_EQ(doc.Rows().size(), before.size());
  EXPECT_TRUE(doc.ChangeStarts().empty());
  EXPECT_EQ(doc.Added() + doc.Removed() + doc.Changed(), 0u);
}

// A rewritten line pairs with the first similar line among those added after it, and the
// added lines keep their order around it.
TEST_F(ChangesDocumentTest, RewrittenLinesPairInOrder) {
  before = {"a", "  TForm1 = class(TForm)", "  Button1: TButton;", "z"};
  after = {"a", "{ one }", "  TPanel1 = class(TPanel)", "{ two }", "  Button1: TButton2;", "z"};
  ChangesDocument doc = Listing();
  const std::vector<LineMark> marks = {LineMark::None,      LineMark::Added, LineMark::ChangedFrom,
                                       LineMark::ChangedTo, LineMark::Added, LineMark::ChangedFrom,
                                       LineMark::ChangedTo, LineMark::None};
  ASSERT_EQ(doc.Rows().size(), marks.size());
  for (std::size_t row = 0; row < marks.size(); ++row) EXPECT_EQ(doc.Mark(row), marks[row]) << row;
  EXPECT_EQ(doc.Rows()[3], "  TPanel1 = class(TPanel)");
  EXPECT_EQ(doc.Changed(), 2u);
}

}  // namespace
}  // namespace pw
