#include "generate/pascal_tokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

std::string KindName(TokenKind kind) {
  switch (kind) {
    case TokenKind::kIdentifier:
      return "id";
    case TokenKind::kKeyword:
      return "kw";
    case TokenKind::kNumber:
      return "num";
    case TokenKind::kString:
      return "str";
    case TokenKind::kCharCode:
      return "chr";
    case TokenKind::kSymbol:
      return "sym";
    case TokenKind::kComment:
      return "com";
    case TokenKind::kDirective:
      return "dir";
  }
  return "?";
}

// The line's tokens as "kind:text", one blank between; state moves on to the next line's.
std::string Tokens(const std::string& line, LexState& state) {
  PascalTokenizer tokenizer(line, state);
  std::string out;
  Token token;
  std::size_t last = 0;
  while (tokenizer.Next(token)) {
    EXPECT_GE(token.begin, last) << line;
    EXPECT_GT(token.end, token.begin) << line;
    last = token.end;
    if (!out.empty()) out += ' ';
    out += KindName(token.kind) + ":" + line.substr(token.begin, token.end - token.begin);
  }
  state = tokenizer.State();
  return out;
}

TEST(PascalTokenizer, TokensOfOneLine) {
  struct Case {
    std::string line;
    std::string tokens;
  };
  const Case cases[] = {
      {"unit Unit1;", "kw:unit id:Unit1 sym:;"},
      {"  S := 'it''s'#13#$0a'x';", "id:S sym::= str:'it''s' chr:#13 chr:#$0a str:'x' sym:;"},
      {"x{c}y(*d*)z//e {", "id:x com:{c} id:y com:(*d*) id:z com://e {"},
      {"{$R *.DFM} (*$I x*) {$}", "dir:{$R *.DFM} dir:(*$I x*) dir:{$}"},
      // Reserved words, and the words that are reserved only in their place.
      {"&begin BEGIN Implementation private string",
       "id:&begin kw:BEGIN kw:Implementation id:private kw:string"},
      {"1..5 1.5e-3 2E8 $FF %101 &17 1_000 3.x",
       "num:1 sym:.. num:5 num:1.5e-3 num:2E8 num:$FF num:%101 num:&17 num:1_000 num:3 sym:. id:x"},
      {"a<=b<>c>=d:=e..f", "id:a sym:<= id:b sym:<> id:c sym:>= id:d sym::= id:e sym:.. id:f"},
      // Comment openers and closers in strings, quotes in comments.
      {"'{' (* '*) x '(*' '}'", "str:'{' com:(* '*) id:x str:'(*' str:'}'"},
      {"{ don't } y", "com:{ don't } id:y"},
      {"'unterminated { x", "str:'unterminated { x"},
      {"''''+'''x'", "str:'''' sym:+ str:'''x'"},
      // The closer is looked for behind the opener.
      {"(*) x *) y", "com:(*) x *) id:y"},
      {"# $ % & x", "sym:# sym:$ sym:% sym:& id:x"},
      {"end.", "kw:end sym:."},
      {"Gr\xF6\xDF"
       "e := \xE9t\xE9;",
       "id:Gr\xF6\xDF"
       "e sym::= id:\xE9t\xE9 sym:;"},
      {"\t x \x01y", "id:x id:y"},
      {"", ""},
  };
  for (const Case& c : cases) {
    LexState state;
    EXPECT_EQ(Tokens(c.line, state), c.tokens) << c.line;
    EXPECT_EQ(state.open, LexState::Open::kNothing) << c.line;
  }
}

// What a line leaves open goes on into the next ones, and every line read again from the
// state it starts in gives the same tokens.
TEST(PascalTokenizer, StateCarriesOverLines) {
  using Open = LexState::Open;
  struct Case {
    std::vector<std::string> lines;
    std::vector<std::string> tokens;  // per line
    Open open;                        // behind the last line
  };
  const Case cases[] = {
      {{"a { b", "", "c } d"}, {"id:a com:{ b", "", "com:c } id:d"}, Open::kNothing},
      {{"(* x", "y } z", "*) w (* v"},
       {"com:(* x", "com:y } z", "com:*) id:w com:(* v"},
       Open::kParenComment},
      {{"{$IFDEF X", "} y"}, {"dir:{$IFDEF X", "dir:} id:y"}, Open::kNothing},
      {{"// a {", "b"}, {"com:// a {", "id:b"}, Open::kNothing},
      // Delphi 12's multi-line literals: the words inside are text.
      {{"S := '''", "  end. { it's", "  '''';", "  ''';"},
       {"id:S sym::= str:'''", "str:  end. { it's", "str:  '''';", "str:  ''' sym:;"},
       Open::kNothing},
      {{"S := '''''", "'''", "'''''+ x"},
       {"id:S sym::= str:'''''", "str:'''", "str:''''' sym:+ id:x"},
       Open::kNothing},
      // Free Pascal's own modes nest comments of one kind; Delphi's do not.
      {{"{$MODE ObjFPC}{$H+}", "{ a { b } c } d", "(* (* *) e *) f { (* } g"},
       {"dir:{$MODE ObjFPC} dir:{$H+}", "com:{ a { b } c } id:d",
        "com:(* (* *) e *) id:f com:{ (* } id:g"},
       Open::kNothing},
      {{"{$mode objfpc}", "{ a {", "b } c", "} d"},
       {"dir:{$mode objfpc}", "com:{ a {", "com:b } c", "com:} id:d"},
       Open::kNothing},
      {{"{$MODE DELPHI} { a { b } c }"},
       {"dir:{$MODE DELPHI} com:{ a { b } id:c sym:}"},
       Open::kNothing},
      {{"{$modeswitch nestedcomments}", "{ { } } x", "{$modeswitch nestedcomments-}", "{ { } x"},
       {"dir:{$modeswitch nestedcomments}", "com:{ { } } id:x", "dir:{$modeswitch nestedcomments-}",
        "com:{ { } id:x"},
       Open::kNothing},
  };
  for (const Case& c : cases) {
    LexState state;
    std::vector<LexState> starts;
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      starts.push_back(state);
      EXPECT_EQ(Tokens(c.lines[i], state), c.tokens.at(i)) << c.lines[i];
    }
    EXPECT_EQ(state.open, c.open) << c.lines.back();
    for (std::size_t i = 0; i < c.lines.size(); ++i) {
      LexState again = starts[i];
      EXPECT_EQ(Tokens(c.lines[i], again), c.tokens[i]) << "read again: " << c.lines[i];
    }
  }
}

TEST(PascalTokenizer, WordsIgnoreTheCaseOfAsciiLettersOnly) {
  EXPECT_TRUE(IsWord("FormCreate", "FORMCREATE"));
  EXPECT_FALSE(IsWord("FormCreat", "FORMCREATE"));
  EXPECT_FALSE(IsWord("\xE9", "\xC9"));
  EXPECT_TRUE(IsReservedWord("resourcestring"));
  EXPECT_FALSE(IsReservedWord("override"));
  EXPECT_FALSE(IsReservedWord("endx"));
  // The first and last of the list and of a letter, and words beside them.
  for (const char* word : {"and", "AS", "Xor", "with", "Do", "downto", "Interface", "is"})
    EXPECT_TRUE(IsReservedWord(word)) << word;
  for (const char* word : {"a", "x", "an", "ands", "xo", "zero", "_end", "1do", "withx", "inn"})
    EXPECT_FALSE(IsReservedWord(word)) << word;
}

}  // namespace
}  // namespace pw
