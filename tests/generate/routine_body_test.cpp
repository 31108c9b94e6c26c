#include "generate/routine_body.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

TEST(FindRoutineBody, MatchesTheRoutinesOwnBeginAndEnd) {
  struct Case {
    const char* what;
    std::vector<std::string> text;  // line 0 is the heading
    int beginLine;
    int endLine;
  };
  const Case cases[] = {
      {"plain", {"procedure T.FormCreate(Sender: TObject);", "begin", "  X := 1;", "end;"}, 1, 3},
      {"nested blocks",
       {"h", "begin", "  try", "    case X of 1: begin end; end;", "  except", "  end;", "end;", "end."},
       1, 6},
      {"local routine right before the begin",
       {"h", "  procedure Local;", "  begin", "  end;", "begin", "end;"}, 4, 5},
      {"local routines nested and forward",
       {"h", "  procedure A; forward;", "  procedure B;", "    function C: Integer;", "    begin",
        "    end;", "  begin end;", "  procedure A; begin end;", "begin", "end;"},
       8, 9},
      {"procedural variable is no routine",
       {"h", "var", "  P: procedure of object;", "  F: function(X: Integer): Integer;", "begin",
        "end;"},
       4, 5},
      {"record and variant record",
       {"h", "var", "  R: record A: Integer; end;", "  V: record case Integer of",
        "    0: (I: Integer);", "  end;", "begin", "end;"},
       6, 7},
      {"words in strings and comments", {"h", "begin", "  S := 'begin'; { begin }", "  // end", "end;"},
       1, 4},
      {"comment openers in strings",
       {"h", "  procedure Local;", "  begin", "    S := '{'; T := '(*';", "  end;", "begin",
        "  S := 'it''s // { here'; { real } X := 1;", "end;", "x }"},
       5, 7},
      {"quotes in comments",
       {"h", "begin", "  { don't } X := 1; // it's", "  (* 'a *) (*) end;", "y'"}, 1, 3},
      {"asm body", {"h", "asm", "  mov eax, 1", "end;"}, 1, 3},
      {"begin and end on one line", {"h", "begin end;", "x"}, 1, 1},
      {"no begin", {"h", "var", "  X: Integer;"}, -1, -1},
      {"no end", {"h", "begin", "  if X then begin", "end."}, 1, -1},
  };
  for (const Case& c : cases) {
    LineList lines(c.text);
    RoutineBody body = FindRoutineBody(lines, 0, CommentState{});
    EXPECT_EQ(body.beginLine, c.beginLine) << c.what;
    EXPECT_EQ(body.endLine, c.endLine) << c.what;
  }
}

TEST(FindRoutineBody, StartsInsideACommentLeftOpenOnTheHeadingLine) {
  LineList lines(std::vector<std::string>{"procedure X; { note", "begin in the note }", "begin", "end;"});
  RoutineBody body = FindRoutineBody(lines, 0, CommentState{true, true});
  EXPECT_EQ(body.beginLine, 2);
  EXPECT_EQ(body.endLine, 3);
}

}  // namespace
}  // namespace pw
