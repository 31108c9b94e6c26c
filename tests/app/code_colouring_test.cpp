#include "app/code_colouring.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

// The lines with each coloured stretch written as <K:...>, <S:...>, <C:...>, <D:...>, <N:...>.
std::vector<std::string> Marked(const std::vector<std::string>& lines) {
  CodeColouring colouring(lines);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::string marked;
    std::size_t at = 0;
    for (const ColourSpan& span : colouring.Line(i)) {
      marked += lines[i].substr(at, span.start - at);
      marked += std::string("<") + "KSCDN"[static_cast<int>(span.colour)] + ":" +
                lines[i].substr(span.start, span.length) + ">";
      at = span.start + span.length;
    }
    out.push_back(marked + lines[i].substr(at));
  }
  return out;
}

struct Case {
  std::vector<std::string> lines;
  std::vector<std::string> marked;
};

TEST(CodeColouring, Tokens) {
  const Case cases[] = {
      {{"unit NoteDlg;"}, {"<K:unit> NoteDlg;"}},
      // Keywords in any case; a member named like one, and an escaped identifier, are none.
      {{"BEGIN Self.Type := &Begin; End."}, {"<K:BEGIN> Self.Type := &Begin; <K:End>."}},
      {{"Button1Click Endless end_"}, {"Button1Click Endless end_"}},
      {{"s := 'it''s'#13#$0A'x';"}, {"s := <S:'it''s'#13#$0A'x'>;"}},
      {{"'begin' 'open to the end"}, {"<S:'begin'> <S:'open to the end>"}},
      {{"''''"}, {"<S:''''>"}},
      {{"x := 1; // begin"}, {"x := <N:1>; <C:// begin>"}},
      {{"{$R *.dfm} (*$I inc*) {$}"}, {"<D:{$R *.dfm}> <D:(*$I inc*)> <D:{$}>"}},
      {{"{ (* } end"}, {"<C:{ (* }> <K:end>"}},
      {{"(* { *) end"}, {"<C:(* { *)> <K:end>"}},
      {{"'{' { ' }"}, {"<S:'{'> <C:{ ' }>"}},
      {{"42 3.14 1e10 2.5E-3 $FF %101 &17"},
       {"<N:42> <N:3.14> <N:1e10> <N:2.5E-3> <N:$FF> <N:%101> <N:&17>"}},
      // A range is two numbers; a digit in a name is no number; "$" or "%" alone neither.
      {{"1..10 x1 $ % 5e"}, {"<N:1>..<N:10> x1 $ % <N:5>e"}},
      {{"Caf\xC3\xA9"
        "end := 1"},
       {"Caf\xC3\xA9"
        "end := <N:1>"}},
      {{""}, {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.lines), c.marked) << c.lines[0];
}

TEST(CodeColouring, CommentsGoOnOverLines) {
  const Case cases[] = {
      {{"x { one", "two", "three } begin"}, {"x <C:{ one>", "<C:two>", "<C:three }> <K:begin>"}},
      {{"(* one", "} still", "*) end"}, {"<C:(* one>", "<C:} still>", "<C:*)> <K:end>"}},
      // "(*)" opens a comment and does not close it.
      {{"(*) one", "end *)"}, {"<C:(*) one>", "<C:end *)>"}},
      {{"{$IFDEF X", "  end }"}, {"<D:{$IFDEF X>", "<D:  end }>"}},
      {{"// { not open", "end"}, {"<C:// { not open>", "<K:end>"}},
      {{"'not { open", "end"}, {"<S:'not { open>", "<K:end>"}},
      {{"{", "", "}"}, {"<C:{>", "", "<C:}>"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Marked(c.lines), c.marked) << c.lines[0];
}

TEST(CodeColouring, LinesOutOfRangeHaveNone) {
  CodeColouring colouring({"begin"});
  EXPECT_EQ(colouring.LineCount(), 1u);
  EXPECT_EQ(colouring.Line(0).size(), 1u);
  EXPECT_TRUE(colouring.Line(1).empty());
  EXPECT_TRUE(CodeColouring().Line(0).empty());
}

}  // namespace
}  // namespace pw
