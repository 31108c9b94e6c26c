#include "app/text_find.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pw {
namespace {

const std::vector<std::string_view> kLines = {
    "procedure TForm1.Button1Click(Sender: TObject);",  // 0
    "begin",                                            // 1
    "  Button1.Caption := 'Caf\xC3\xA9 button';",       // 2
    "  BUTTON1_2.Hide; // button1",                     // 3
    "end;",                                             // 4
};

struct Case {
  const char* name;
  std::string_view needle;
  FindOptions options;
  TextPosition from;
  bool forward;
  std::optional<TextMatch> expected;
};

TEST(TextFinder, FindsFromAPositionAndWrapsAround) {
  const Case cases[] = {
      {"first from the start", "button1", {}, {0, 0}, true, TextMatch{{0, 17}, 7}},
      {"at the position itself", "button1", {}, {0, 17}, true, TextMatch{{0, 17}, 7}},
      {"after the position", "button1", {}, {0, 18}, true, TextMatch{{2, 2}, 7}},
      {"wraps to the start", "button1", {}, {3, 23}, true, TextMatch{{0, 17}, 7}},
      {"backwards: before the position", "button1", {}, {2, 2}, false, TextMatch{{0, 17}, 7}},
      {"backwards wraps to the end", "button1", {}, {0, 17}, false, TextMatch{{3, 21}, 7}},
      {"backwards from past the end", "end", {}, {99, 0}, false, TextMatch{{4, 0}, 3}},
      {"forwards from past the end", "end", {}, {99, 0}, true, TextMatch{{0, 31}, 3}},
      {"the only match, before the position on its line",
       "Hide",
       {},
       {3, 20},
       true,
       TextMatch{{3, 12}, 4}},
      {"the only match, backwards from itself", "Hide", {}, {3, 12}, false, TextMatch{{3, 12}, 4}},
      {"match case", "BUTTON1", {true, false}, {0, 0}, true, TextMatch{{3, 2}, 7}},
      {"match case, none", "BEGIN", {true, false}, {0, 0}, true, std::nullopt},
      // Digits and underscores belong to words; so do letters of other scripts.
      {"whole word", "button1", {false, true}, {0, 18}, true, TextMatch{{2, 2}, 7}},
      {"whole word after an underscore word",
       "button1",
       {false, true},
       {2, 3},
       true,
       TextMatch{{3, 21}, 7}},
      {"whole word, a letter above 127 next to it",
       "Caf",
       {false, true},
       {0, 0},
       true,
       std::nullopt},
      {"accented letters fold", "CAF\xC3\x89", {}, {0, 0}, true, TextMatch{{2, 22}, 5}},
      {"accented letters, match case", "CAF\xC3\x89", {true, false}, {0, 0}, true, std::nullopt},
      {"nothing", "nowhere", {}, {0, 0}, true, std::nullopt},
      {"empty text", "", {}, {0, 0}, true, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TextFinder(c.needle, c.options).Find(kLines, c.from, c.forward), c.expected)
        << c.name;
  EXPECT_EQ(TextFinder("x", {}).Find({}, {0, 0}, true), std::nullopt);
}

TEST(TextFinder, CountsAndListsMatches) {
  EXPECT_EQ(TextFinder("button1", {}).Count(kLines), 4u);
  EXPECT_EQ(TextFinder("button1", {false, true}).Count(kLines), 2u);
  EXPECT_EQ(TextFinder("aa", {}).MatchesIn("aaaa"), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(FoldCaseUtf8, KeepsEveryCharactersLength) {
  struct Fold {
    const char* text;
    const char* folded;
  };
  const Fold folds[] = {
      {"ABC xyz", "abc xyz"},
      {"\xC3\x80\xC3\x9E\xC3\x97", "\xC3\xA0\xC3\xBE\xC3\x97"},  // À Þ ×: × has no partner
      {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"},  // Š Œ Ž Ÿ
      {"\xCE\xA9\xD0\x96\xE2\x82\xAC", "\xCF\x89\xD0\xB6\xE2\x82\xAC"},          // Ω Ж; € stays
      {"K\xE2\x84\xAA", "k\xE2\x84\xAA"},  // the Kelvin sign's partner is shorter: it stays
      {"\xC3", "\xC3"},                    // a cut sequence stays
  };
  for (const Fold& f : folds) EXPECT_EQ(FoldCaseUtf8(f.text), f.folded) << f.text;
}

}  // namespace
}  // namespace pw
