#include "generate/routine_body.h"

#include <string>
#include <vector>

#include "platform/ansi.h"

namespace pw {

namespace {

struct Word {
  int line;
  std::size_t behind;    // the column right behind the word
  std::string text;      // upper-cased
  bool startsStatement;  // first on its line or right behind a ";"
};

// The identifier words of the lines from a start line on, in order. Comments and string
// literals are read together, so a "{" or "(*" inside a string opens no comment.
class WordScanner {
 public:
  WordScanner(LineList& lines, int firstLine, CommentState comments)
      : lines_(lines), comments_(comments), line_(firstLine - 1) {}

  bool Next(Word& word) {
    while (next_ >= words_.size()) {
      if (++line_ >= lines_.Count()) return false;
      Split(lines_.Get(line_));
    }
    word = words_[next_++];
    return true;
  }
  // Whether the line of the last word read goes on behind it with a word or an open comment.
  bool MoreOnLine() const { return next_ < words_.size() || comments_.InComment; }

 private:
  void Split(const std::string& text) {
    words_.clear();
    next_ = 0;
    bool quoted = false;
    char previous = ';';  // the last character outside literals and comments that is not a blank
    for (std::size_t i = 0; i < text.size();) {
      char ch = text[i];
      if (comments_.InComment) {
        std::size_t end = text.find(comments_.BraceComment ? "}" : "*)", i);
        if (end == std::string::npos) return;
        i = end + (comments_.BraceComment ? 1 : 2);
        comments_.InComment = false;
      } else if (ch == '\'') {
        quoted = !quoted;
        previous = '\'';
        ++i;
      } else if (quoted) {
        ++i;
      } else if (ch == '{' || text.compare(i, 2, "(*") == 0) {
        comments_.InComment = true;
        comments_.BraceComment = ch == '{';
        ++i;  // "(*)" closes itself, as in the line search
      } else if (text.compare(i, 2, "//") == 0) {
        return;
      } else if (IsIdentChar(ch)) {
        std::size_t start = i;
        while (i < text.size() && IsIdentChar(text[i])) ++i;
        words_.push_back({line_, i, UpperAZ(text.substr(start, i - start)), previous == ';'});
        previous = 'a';
      } else {
        if (ch != ' ' && ch != '\t') previous = ch;
        ++i;
      }
    }
  }

  LineList& lines_;
  CommentState comments_;
  int line_;
  std::vector<Word> words_;
  std::size_t next_ = 0;
};

bool IsRoutineHeading(const Word& w) {
  return w.startsStatement && (w.text == "PROCEDURE" || w.text == "FUNCTION");
}

// The line of the end that closes the block opened by opener; -1 when the lines run out.
int MatchEnd(WordScanner& scanner, const std::string& opener) {
  std::vector<std::string> open{opener};
  Word w;
  while (scanner.Next(w)) {
    if (w.text == "END") {
      open.pop_back();
      if (open.empty()) return w.line;
    } else if (w.text == "BEGIN" || w.text == "TRY" || w.text == "ASM" || w.text == "RECORD") {
      open.push_back(w.text);
    } else if (w.text == "CASE" && open.back() != "RECORD") {
      // The variant part of a record shares the record's end.
      open.push_back(w.text);
    }
  }
  return -1;
}

// Steps over a local routine whose heading word was just read; false when it never ends.
bool SkipRoutine(WordScanner& scanner) {
  Word w;
  while (scanner.Next(w)) {
    if (IsRoutineHeading(w)) {
      if (!SkipRoutine(scanner)) return false;
    } else if (w.text == "RECORD") {
      if (MatchEnd(scanner, w.text) == -1) return false;
    } else if (w.text == "BEGIN" || w.text == "ASM") {
      return MatchEnd(scanner, w.text) != -1;
    } else if (w.text == "FORWARD" || w.text == "EXTERNAL") {
      return true;
    }
  }
  return false;
}

}  // namespace

RoutineBody FindRoutineBody(LineList& lines, int headingLine, CommentState comments) {
  RoutineBody body;
  WordScanner scanner(lines, headingLine + 1, comments);
  Word w;
  while (scanner.Next(w)) {
    if (IsRoutineHeading(w)) {
      if (!SkipRoutine(scanner)) return body;
    } else if (w.text == "RECORD") {
      if (MatchEnd(scanner, w.text) == -1) return body;
    } else if (w.text == "BEGIN" || w.text == "ASM") {
      body.beginLine = w.line;
      body.behindBegin = w.behind;
      body.moreBehindBegin = scanner.MoreOnLine();
      body.endLine = MatchEnd(scanner, w.text);
      return body;
    }
  }
  return body;
}

}  // namespace pw
