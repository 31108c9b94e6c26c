#include "generate/line_search.h"

#include <algorithm>
#include <climits>

#include "platform/ansi.h"

namespace pw {

void InsertLine(LineList& lines, int& cursor, int& tracked) { InsertLine(lines, cursor, tracked, ""); }

void InsertLine(LineList& lines, int& cursor, int& tracked, std::string text) {
  bool moveTracked = tracked >= cursor;
  if (cursor >= 0 && cursor <= lines.Count()) lines.Insert(cursor, std::move(text));
  ++cursor;
  if (moveTracked && tracked != 0) ++tracked;
}

std::string LeadingBlanks(std::string_view line) {
  std::size_t n = 0;
  while (n < line.size() && line[n] == ' ') ++n;
  return std::string(line.substr(0, n));
}

bool IsIdentChar(char ch) {
  return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || (ch >= '0' && ch <= '9') ||
         ch == '_';
}

void ReplaceAll(std::string& text, std::string_view find, std::string_view replacement) {
  if (find.empty()) return;
  std::size_t pos = 0;
  while ((pos = text.find(find, pos)) != std::string::npos) {
    text.replace(pos, find.size(), replacement);
    pos += replacement.size();
  }
}

std::string LineSearch::StripComments(std::string_view line) {
  std::string s = UpperAZ(line);
  auto blank = [&s](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) s[i] = ' ';
  };
  for (;;) {
    if (comments_.InComment) {
      std::string_view closer = comments_.BraceComment ? "}" : "*)";
      std::size_t end = s.find(closer);
      if (end == std::string::npos) return std::string();
      blank(0, end + closer.size());
      comments_.InComment = false;
      continue;
    }
    comments_.BraceComment = true;
    std::size_t brace = s.find('{');
    std::size_t paren = s.find("(*");
    std::size_t opener;
    if (paren != std::string::npos && (brace == std::string::npos || paren < brace)) {
      opener = paren;
      comments_.BraceComment = false;
    } else if (brace != std::string::npos) {
      opener = brace;
    } else {
      std::size_t slashes = s.find("//");
      if (slashes != std::string::npos) s.resize(slashes);
      return s;
    }
    std::string_view closer = comments_.BraceComment ? "}" : "*)";
    std::size_t end = s.find(closer, opener + 1);
    if (end == std::string::npos) {
      comments_.InComment = true;
      s.resize(opener);
      return s;
    }
    blank(opener, end + closer.size());
  }
}

namespace {

char FoldAZ(char ch) { return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch; }

}  // namespace

std::size_t FindWord(std::string_view text, std::string_view word) {
  if (word.empty() || word.size() > text.size()) return std::string_view::npos;
  auto same = [](char a, char b) { return FoldAZ(a) == FoldAZ(b); };
  for (auto it = text.begin();; ++it) {
    it = std::search(it, text.end(), word.begin(), word.end(), same);
    if (it == text.end()) return std::string_view::npos;
    std::size_t pos = static_cast<std::size_t>(it - text.begin());
    bool before = pos > 0 && IsIdentChar(text[pos - 1]);
    std::size_t after = pos + word.size();
    bool behind = after < text.size() && IsIdentChar(text[after]);
    if (!before && !behind) return pos;
  }
}

bool LineSearch::ContainsWord(std::string_view word, std::string_view line) {
  // A line outside comments that opens none is searched as it stands, cut at "//": what
  // StripComments would give, without upper-casing a copy.
  if (!comments_.InComment && line.find('{') == std::string_view::npos &&
      line.find("(*") == std::string_view::npos) {
    comments_.BraceComment = true;
    return FindWord(line.substr(0, line.find("//")), word) != std::string_view::npos;
  }
  std::string text = StripComments(line);
  return FindWord(text, word) != std::string_view::npos;
}

int LineSearch::FindLine(std::string_view word, int start) {
  if (start == 0) comments_.InComment = false;
  if (start < 0) start = 0;
  for (int i = start; i < lines_.Count(); ++i)
    if (ContainsWord(word, lines_.Get(i))) return i;
  return -1;
}

int LineSearch::FindFirstOf(std::string_view alternatives, int& which, int start) {
  int best = INT_MAX;
  int number = 0;
  std::size_t from = 0;
  for (;;) {
    std::size_t bar = alternatives.find('|', from);
    std::string_view word = alternatives.substr(from, bar == std::string_view::npos
                                                          ? std::string_view::npos
                                                          : bar - from);
    ++number;
    int i = FindLine(word, start);
    if (i != -1 && i < best) {
      best = i;
      which = number;
    }
    if (bar == std::string_view::npos) break;
    from = bar + 1;
  }
  return best == INT_MAX ? -1 : best;
}

int LineSearch::SkipBlock(int start) {
  // Each keyword line passed on the way to the "end" line adds one to the result.
  int passed = 0;
  for (;;) {
    int which = 0;
    int i = FindFirstOf("end|begin|case|try|class|record|procedure|function", which, start + 1);
    if (i == -1) return -1;
    if (which == 1) return i + 1 + passed;
    ++passed;
    start = i;
  }
}

void LineSearch::ReplaceInLine(int index, std::string_view find, std::string_view replacement) {
  std::string text = lines_.Get(index);
  ReplaceAll(text, find, replacement);
  lines_.Set(index, std::move(text));
}

}  // namespace pw
