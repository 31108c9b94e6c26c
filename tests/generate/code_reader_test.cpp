#include "generate/code_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text_file.h"

namespace pw {
namespace {

// Every keyword carries its number in the list of reserved words, however it is spelt; other
// tokens carry none.
TEST(CodeReader, KeywordsCarryTheirNumber) {
  std::vector<std::string> lines;
  for (std::string_view word : kReservedWords) {
    std::string mixed(word);
    for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = static_cast<char>(mixed[i] + 32);
    lines.push_back(mixed + "; &" + std::string(word) + " _" + std::string(word) + " {$R+}");
  }
  std::vector<std::string_view> directives;
  CodeReader reader(lines, [&](const CodeToken& token) {
    EXPECT_NE(token.kind, TokenKind::kKeyword);
    if (token.kind == TokenKind::kDirective) directives.push_back(token.text);
  });
  for (std::size_t w = 0; w < kReservedWords.size(); ++w) {
    SCOPED_TRACE(kReservedWords[w]);
    CodeToken keyword = reader.Take();
    EXPECT_EQ(keyword.kind, TokenKind::kKeyword);
    EXPECT_EQ(keyword.word, w + 1);
    EXPECT_TRUE(keyword.Is(kReservedWords[w]));
    for (TokenKind kind : {TokenKind::kSymbol, TokenKind::kIdentifier, TokenKind::kIdentifier}) {
      CodeToken other = reader.Take();
      EXPECT_EQ(other.kind, kind);
      EXPECT_EQ(other.word, 0);
    }
  }
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_EQ(directives.size(), kReservedWords.size());
  EXPECT_TRUE(CodeToken{}.Is(ReservedWord("END")) == false);
  EXPECT_TRUE((CodeToken{TokenKind::kKeyword, ReservedWord("END").id, {0, 0, 3}, "end"}).Is("END"));
}

// Looking ahead by any distance, across lines with no code and lines with much, gives the
// tokens that taking them one by one gives.
TEST(CodeReader, LookaheadAcrossLinesGivesTheTokensInOrder) {
  const std::vector<std::string> lines = SplitLines(
      "unit U; { a comment\n"
      "over lines } interface\n"
      "\n"
      "// only a comment\n"
      "type T = class(TObject) A, B, C, D, E, F, G, H: Integer; end;\n"
      "(* more *)\n"
      "implementation\n"
      "x\n"
      "y\n"
      "end.\n");
  std::vector<CodeToken> all;
  for (CodeReader reader(lines); !reader.AtEnd();) all.push_back(reader.Take());
  ASSERT_EQ(all.size(), 36u);
  for (std::size_t reach : {0u, 1u, 3u, 7u, 20u, 60u}) {
    SCOPED_TRACE(reach);
    CodeReader reader(lines);
    for (std::size_t i = 0; i <= all.size(); ++i) {
      for (std::size_t k = (i * 7) % (reach + 1); k <= reach; k += 5) {
        const CodeToken& ahead = reader.Peek(k);
        if (i + k < all.size()) {
          EXPECT_EQ(ahead.place.line, all[i + k].place.line);
          EXPECT_EQ(ahead.place.begin, all[i + k].place.begin);
          EXPECT_EQ(ahead.text, all[i + k].text);
        } else {
          EXPECT_FALSE(ahead.place.Found());
        }
      }
      CodeToken taken = reader.Take();
      EXPECT_EQ(taken.place.Found(), i < all.size());
      if (i < all.size()) {
        EXPECT_EQ(taken.text, all[i].text);
      }
    }
    EXPECT_EQ(reader.LineStates().size(), lines.size());
  }
}

}  // namespace
}  // namespace pw
