#pragma once
// Finding a routine's own begin and the end that closes it, by matching block keywords over
// lines with comments and string literals left out: local routines and record types in
// front of the body are stepped over as wholes.

#include <cstddef>

#include "generate/line_list.h"
#include "generate/line_search.h"

namespace pw {

struct RoutineBody {
  int beginLine = -1;  // the line of the routine's own begin (or asm); -1 when none
  int endLine = -1;    // the line of the end that closes it; -1 when none
  // The column (from 0) right behind that begin on its line, and whether code, or a comment
  // left open, follows it there.
  std::size_t behindBegin = 0;
  bool moreBehindBegin = false;
};

// The body of the routine whose heading is on headingLine; comments is the comment state at
// the end of that line.
RoutineBody FindRoutineBody(LineList& lines, int headingLine, CommentState comments);

}  // namespace pw
