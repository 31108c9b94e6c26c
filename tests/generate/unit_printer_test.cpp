#include "generate/unit_printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/memory_file_system.h"
#include "platform/text_file.h"

namespace pw {
namespace {

using Lines = std::vector<std::string>;

struct Printing {
  explicit Printing(const std::string& text)
      : source(SplitLines(text)),
        states(CodeReader(source).LineStates()),
        printer(source, states) {}

  // The nth occurrence (from 0) of word in the line.
  SourceToken At(int line, const std::string& word, int nth = 0) const {
    std::size_t at = source[line].find(word);
    while (nth-- > 0) at = source[line].find(word, at + 1);
    EXPECT_NE(at, std::string::npos) << word;
    return {line, at, at + word.size()};
  }

  Lines source;
  std::vector<LexState> states;
  UnitPrinter printer;
};

struct Case {
  std::string source;
  std::function<void(Printing&)> edit;
  Lines expected;
};

template <std::size_t N>
void Check(const Case (&cases)[N]) {
  for (const Case& c : cases) {
    Printing p(c.source);
    c.edit(p);
    EXPECT_EQ(p.printer.Print(), c.expected) << c.source;
  }
}

void Write(CodeBlock& block, CodePattern text) { block.Line(text); }

// Lines go in on lines of their own; the token's line is cut only where something that must
// stay on its side shares the line with it.
TEST(UnitPrinter, BlocksBeforeAndBehindTokens) {
  const Case cases[] = {
      {"a\n  end;\n",
       [](Printing& p) { Write(p.printer.Before(p.At(1, "end")), "new"); },
       {"a", "new", "  end;"}},
      {"  { note } end;\n",
       [](Printing& p) { Write(p.printer.Before(p.At(0, "end")), "new"); },
       {"new", "  { note } end;"}},
      {"    X: Integer; end;\n",
       [](Printing& p) { Write(p.printer.Before(p.At(0, "end")), "new"); },
       {"    X: Integer;", "new", "    end;"}},
      // In front of the token lies the end of a comment that an earlier line opened.
      {"{ a\n  } end;\n",
       [](Printing& p) { Write(p.printer.Before(p.At(1, "end")), "new"); },
       {"{ a", "  }", "new", "  end;"}},
      {"{$IFDEF X}end;\n",
       [](Printing& p) { Write(p.printer.Before(p.At(0, "end")), "new"); },
       {"{$IFDEF X}", "new", "end;"}},
      {"begin // start\nend;\n",
       [](Printing& p) { Write(p.printer.After(p.At(0, "begin")), "new"); },
       {"begin // start", "new", "end;"}},
      {"begin { s := 'x' }\n",
       [](Printing& p) { Write(p.printer.After(p.At(0, "begin")), "new"); },
       {"begin { s := 'x' }", "new"}},
      {"  begin Tag := 1; end;\n",
       [](Printing& p) { Write(p.printer.After(p.At(0, "begin")), "new"); },
       {"  begin", "new", " Tag := 1; end;"}},
      {"begin { sets\n  up }\n",
       [](Printing& p) { Write(p.printer.After(p.At(0, "begin")), "new"); },
       {"begin", "new", " { sets", "  up }"}},
      {"begin '{' end;\n",
       [](Printing& p) {
         Write(p.printer.After(p.At(0, "begin")), "1");
         Write(p.printer.After(p.At(0, ";")), "2");
         Write(p.printer.Before(p.At(0, "end")), "3");
       },
       {"begin", "1", " '{'", "3", "end;", "2"}},
  };
  Check(cases);
}

TEST(UnitPrinter, BlocksComeOutInTheOrderMadeAndNestedOnesWhereOpened) {
  Printing p("a\nb\n");
  CodeBlock& first = p.printer.Before(p.At(1, "b"));
  CodeBlock& second = p.printer.Before(p.At(1, "b"), "  ");
  first.Line("1");
  CodeBlock& inner = first.Block("    ");
  first.Line("");
  second.Line("%s = %d;", Identifier("x", {"x"}), 2);
  inner.Line("inner %s", Identifier("text", {"text"}));
  inner.Text(CodeLine("as it %s"));
  p.printer.After(p.At(0, "a")).Line("behind a");
  EXPECT_EQ(p.printer.Print(),
            (Lines{"a", "behind a", "1", "    inner text", "as it %s", "", "  x = 2;", "b"}));
}

TEST(UnitPrinter, RewrittenHeadingsKeepWhatMustStay) {
  auto rewrite = [](int line, std::string first, int lastLine, std::string last, bool keepIndent) {
    return [=](Printing& p) {
      p.printer.Rewrite(p.At(line, first), p.At(lastLine, last), CodeLine("NEW;"), keepIndent);
    };
  };
  const Case cases[] = {
      {"unit Unit1; { closed } // note\n", rewrite(0, "unit", 0, ";", false), {"NEW;"}},
      {"  unit Unit1;\n", rewrite(0, "unit", 0, ";", true), {"  NEW;"}},
      {"(* a *) Unit Unit1; (* (* about\n *)\n",
       rewrite(0, "Unit", 0, ";", false),
       {"NEW; (* (* about", " *)"}},
      {"{ before\n} unit Unit1; { after\n uses }\n",
       rewrite(1, "unit", 1, ";", false),
       {"{ before", "} NEW; { after", " uses }"}},
      {"type TForm1 = class(TForm) X: Integer;\n",
       rewrite(0, "TForm1", 0, ")", false),
       {"type NEW; X: Integer;"}},
      {"unit\n  { name }\n  Unit1; // x\nfoo\n",
       rewrite(0, "unit", 2, ";", false),
       {"NEW;", "foo"}},
      {"unit { a\n b } Unit1; c\n", rewrite(0, "unit", 1, ";", false), {"NEW; c"}},
  };
  Check(cases);
}

TEST(UnitPrinter, RemovedTextTakesBareLinesAlong) {
  auto remove = [](int fromLine, std::string from, int toLine, std::string to, bool behindTo) {
    return [=](Printing& p) {
      SourceToken a = p.At(fromLine, from);
      SourceToken b = p.At(toLine, to);
      p.printer.Remove({a.line, a.begin}, {b.line, behindTo ? b.end : b.begin});
    };
  };
  const Case cases[] = {
      {"var\n  Form1: TForm1;\n", remove(1, "Form1", 1, ";", true), {"var"}},
      {"var Form1: TForm1; N: Integer;\n", remove(0, "Form1", 0, ";", true), {"var N: Integer;"}},
      {"  N: Integer; Form1: TForm1;  \n", remove(0, "Form1", 0, "1;", true), {"  N: Integer;"}},
      {"  Form1: TForm1; { the form }\nx\n", remove(0, "Form1", 0, ";", true), {"x"}},
      {"  Form1: TForm1; {$IFDEF X}\n", remove(0, "Form1", 0, ";", true), {"  {$IFDEF X}"}},
      // A comment going on over the next line keeps the line.
      {"  Form1: TForm1; { the\n form }\n",
       remove(0, "Form1", 0, ";", true),
       {"  { the", " form }"}},
      {"{ a\n} Form1: TForm1;\n", remove(1, "Form1", 1, ";", true), {"{ a", "}"}},
      {"  A, Form1: TForm1;\n", remove(0, ",", 0, "Form1", true), {"  A: TForm1;"}},
      {"  Form1,\n    B,\n  C: TForm1; x\ny\n", remove(0, "Form1", 2, ";", true), {"x", "y"}},
      {"    procedure FormCreate(Sender: TObject); // handler\n  end;\n",
       remove(0, "procedure", 0, ";", true),
       {"  end;"}},
  };
  Check(cases);
}

TEST(UnitPrinter, ErasedDirectivesRenamedTokensAndInsertedText) {
  const Case cases[] = {
      {"{$R *.DFM}\nx\n", [](Printing& p) { p.printer.Erase(p.At(0, "{$R *.DFM}")); }, {"", "x"}},
      {"{$R a.res} { b }\n", [](Printing& p) { p.printer.Erase(p.At(0, "{$R a.res}")); }, {""}},
      {"{$IFDEF FPC}{$R *.lfm}{$ENDIF}\n",
       [](Printing& p) { p.printer.Erase(p.At(0, "{$R *.lfm}")); },
       {"{$IFDEF FPC}{$ENDIF}"}},
      {"{$R x.res} Tag := 1;\n",
       [](Printing& p) { p.printer.Erase(p.At(0, "{$R x.res}")); },
       {" Tag := 1;"}},
      {"uses Windows,\n",
       [](Printing& p) { p.printer.InsertText(p.At(0, "uses"), CodeLine(" ExtCtrls,")); },
       {"uses ExtCtrls, Windows,"}},
      {"procedure TForm1.X(F: TForm1); // TForm1\n",
       [](Printing& p) {
         p.printer.Replace(p.At(0, "TForm1"), CodeLine("TPanel1"));
         p.printer.Replace(p.At(0, "TForm1", 1), CodeLine("TPanel1"));
       },
       {"procedure TPanel1.X(F: TPanel1); // TForm1"}},
      // Edits inside text that a rewrite takes are passed over.
      {"  TForm1 = class(TForm)\n",
       [](Printing& p) {
         p.printer.Rewrite(p.At(0, "TForm1"), p.At(0, ")"), CodeLine("TMyPanel = class( TPanel )"),
                           false);
         p.printer.Replace(p.At(0, "TForm1"), CodeLine("TMyPanel"));
       },
       {"TMyPanel = class( TPanel )"}},
  };
  Check(cases);
}

TEST(UnitPrinter, UneditedLinesStayAsTheyAre) {
  Printing p("a { x\n\n  b }  \n c\n");
  EXPECT_EQ(p.printer.Print(), p.source);
  EXPECT_EQ(p.printer.Indentation(p.At(3, "c")), " ");
  EXPECT_FALSE(p.printer.MoreBehind(p.At(3, "c")));
  EXPECT_TRUE(p.printer.MoreBehind(p.At(0, "a")));
}

// Nothing goes in at a place the outline did not find.
TEST(UnitPrinter, PlacesNotFoundAreRefused) {
  Printing p("a\n");
  const SourceToken missing;
  const SourceToken beyond{1, 0, 1};
  for (SourceToken t : {missing, beyond}) {
    EXPECT_THROW(p.printer.Before(t), Error);
    EXPECT_THROW(p.printer.After(t), Error);
    EXPECT_THROW(p.printer.Replace(t, CodeLine("x")), Error);
    EXPECT_THROW(p.printer.Remove({t.line, 0}, {t.line, 1}), Error);
  }
  try {
    p.printer.InsertText(missing, CodeLine("x"));
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Message(), "Invalid index");
  }
  EXPECT_EQ(p.printer.Print(), p.source);
}

}  // namespace
}  // namespace pw

namespace pw {
namespace {

// A block's lines come out whole and in order however many chunks they fill, a line that holds
// a line break of its own stays one line, and the printed text is every line ended by CR LF.
TEST(UnitPrinter, LinesKeepTheirOrderAndBoundsThroughEveryChunk) {
  // Kept in memory, and put out into a spill file chunk by chunk.
  for (std::size_t kept : {std::size_t{1} << 30, std::size_t{0}}) {
    SCOPED_TRACE(kept);
    Printing p("unit A;\nend.");
    CodeBlock& block = p.printer.After(p.At(0, ";"));
    block.SpillInto(std::make_shared<SpillFile>(kept));
    Lines lines;
    const std::string wide(60000, 'w');  // enough for chunks of the largest size
    for (int i = 0; i < 40000; ++i) {
      block.Text(CodeLine("%d", i));
      lines.push_back(std::to_string(i));
      if (i == 5) {
        CodeBlock& inner = block.Block("    ");
        inner.Line("inner");
        inner.Line("");
        lines.insert(lines.end(), {"    inner", ""});
      }
      if (i % 1000 == 7) {
        block.Text(StringLiteral(wide));
        lines.push_back("'" + wide + "'");
      }
    }
    EXPECT_EQ(block.LineCount(), lines.size());
    EXPECT_EQ(block.Lines(), lines);
    UnitText text;
    p.printer.Print(text);
    Lines all = {"unit A;"};
    all.insert(all.end(), lines.begin(), lines.end());
    all.push_back("end.");
    EXPECT_EQ(text.LineCount(), all.size());
    EXPECT_EQ(text.Lines(), all);
    EXPECT_EQ(text.Joined(), JoinLinesCrLf(all));
    MemoryFileSystem files;
    WriteUnitText(files, "/out/A.pas", text, TextEncoding{TextEncoding::Utf8});
    EXPECT_EQ(files.ReadAll("/out/A.pas"), JoinLinesCrLf(all));
  }
  // What the formatting never makes, kept whole all the same: breaks near the start, in the
  // middle and at the end of longer lines, and control bytes other than CR and LF.
  Lines broken = {"a\r\nb",
                  "\n",
                  "\r",
                  "0123456789\r\nabc",
                  std::string(16, 'x') + "\r\n",
                  "\x8A\x8D\x0B\x0C\x8A\x8D\x0B\x0C\x0B",
                  "1234567\r\n",
                  "12345678\r\n9",
                  "ab\r\ncdefgh12345678",
                  std::string(9, 'y') + "\r\n" + std::string(12, 'z')};
  UnitText made(broken);
  made.AddLine("c");
  broken.push_back("c");
  EXPECT_EQ(made.LineCount(), broken.size());
  EXPECT_EQ(made.Lines(), broken);
  EXPECT_EQ(made.Joined(), JoinLinesCrLf(broken));
}

// Source lines shared with the unit instead of copied come out the same, whole and in order,
// gathered into pieces of some size on their way to the file.
TEST(UnitPrinter, SharedSourceLinesComeOutAsCopiedOnes) {
  std::string source = "unit A;\n\n";
  for (int i = 0; i < 20000; ++i) source += "  x" + std::to_string(i) + ": Integer;\n";
  source += std::string(70000, 'w') + "\n\n" + std::string(65534, 'v') + "\nend.";
  const Lines sourceLines = SplitLines(source);
  // The shared text refers to its printing's source lines.
  Printing copying(source);
  Printing sharing(source);
  auto print = [&](Printing& p, bool share) {
    p.printer.After(p.At(0, ";")).Line("new");
    p.printer.Replace(p.At(2, "x0"), CodeLine("y0"));
    UnitText text;
    text.AddLine("first");
    p.printer.Print(text, share);
    text.AddLine("last");
    return text;
  };
  const UnitText copied = print(copying, false);
  const UnitText shared = print(sharing, true);
  Lines expected = {"first", "unit A;", "new", "", "  y0: Integer;"};
  expected.insert(expected.end(), sourceLines.begin() + 3, sourceLines.end());
  expected.push_back("last");
  for (const UnitText* text : {&copied, &shared}) {
    EXPECT_EQ(text->LineCount(), expected.size());
    EXPECT_EQ(text->Lines(), expected);
    EXPECT_EQ(text->Joined(), JoinLinesCrLf(expected));
    MemoryFileSystem files;
    WriteUnitText(files, "/out/A.pas", *text, TextEncoding{TextEncoding::Ascii});
    EXPECT_EQ(files.ReadAll("/out/A.pas"), JoinLinesCrLf(expected));
  }
  std::size_t pieces = 0;
  std::size_t longest = 0;
  shared.ForEachPiece([&](std::string_view piece) {
    ++pieces;
    longest = std::max(longest, piece.size());
  });
  EXPECT_LT(pieces, 20u);
  EXPECT_EQ(longest, 70002u);  // a line longer than a piece goes alone
}

}  // namespace
}  // namespace pw
