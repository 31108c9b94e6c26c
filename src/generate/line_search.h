#pragma once
// The generator's line primitives: insertion at a moving cursor that keeps a second index in
// step, and the comment-aware whole-word searches over the result lines, whose comment state
// runs on from line to line and from one search to the next.

#include <string>
#include <string_view>

#include "generate/line_list.h"

namespace pw {

// Inserts text (an empty line when none is given) before cursor and advances cursor; tracked
// moves along when it was at or after cursor and is not 0 (0 means no index). A cursor outside
// 0..Count() inserts nothing, but both indexes advance all the same.
void InsertLine(LineList& lines, int& cursor, int& tracked);
void InsertLine(LineList& lines, int& cursor, int& tracked, std::string text);

// The run of blanks (code 32 only) at the start of the line.
std::string LeadingBlanks(std::string_view line);
// A to Z, a to z, 0 to 9 and the underscore.
bool IsIdentChar(char ch);
// The position of the first occurrence of word in text, a to z matching A to Z, with no
// identifier character either side; npos when none. An empty word is never found.
std::size_t FindWord(std::string_view text, std::string_view word);
// Replaces every exact occurrence of find, scanning on behind each replacement.
void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement);

struct CommentState {
  bool InComment = false;     // a comment opened on an earlier line is still open
  bool BraceComment = false;  // the open comment is a brace comment, else a (* *) one
};

class LineSearch {
 public:
  explicit LineSearch(LineList& lines) : lines_(lines) {}
  LineSearch(const LineSearch&) = delete;
  LineSearch& operator=(const LineSearch&) = delete;

  LineList& Lines() { return lines_; }
  const CommentState& Comments() const { return comments_; }
  void SetComments(CommentState state) { comments_ = state; }
  // The index that callers with no second index to keep in step pass; it stays 0.
  int& TrackedLine() { return trackedLine_; }

  // The line with a to z upper-cased, comments closed on the line blanked (columns kept),
  // a comment left open cut off; moves the comment state on by this line.
  std::string StripComments(std::string_view line);
  // Whether the comment-stripped line holds word with no identifier character either side.
  bool ContainsWord(std::string_view word, std::string_view line);
  // The first line at or after start holding word, or -1. Start 0 begins outside comments.
  int FindLine(std::string_view word, int start);
  // The earliest line holding any of the "|"-separated words, or -1; which gets the word's
  // number (from 1, the lowest on a shared line) only when one is found.
  int FindFirstOf(std::string_view alternatives, int& which, int start);
  // Steps over keyword lines after start up to the first "end" line: that line's index plus
  // one, plus one per other keyword line passed; -1 when no keyword line follows.
  int SkipBlock(int start);
  void ReplaceInLine(int index, std::string_view find, std::string_view replacement);

 private:
  LineList& lines_;
  CommentState comments_;
  int trackedLine_ = 0;
};

}  // namespace pw
