#include "app/text_find.h"

#include "platform/ansi.h"

namespace pw {

namespace {

bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

}  // namespace

std::string FoldCaseUtf8(std::string_view utf8) { return AnsiLowerCase(utf8); }

TextFinder::TextFinder(std::string_view needle, FindOptions options)
    : needle_(options.matchCase ? std::string(needle) : FoldCaseUtf8(needle)), options_(options) {}

std::vector<std::size_t> TextFinder::MatchesIn(std::string_view line) const {
  std::vector<std::size_t> starts;
  if (needle_.empty() || line.size() < needle_.size()) return starts;
  std::string folded;
  std::string_view text = line;
  if (!options_.matchCase) {
    folded = FoldCaseUtf8(line);
    text = folded;
  }
  for (std::size_t at = text.find(needle_); at != std::string_view::npos;
       at = text.find(needle_, at + 1)) {
    if (options_.wholeWord) {
      std::size_t end = at + needle_.size();
      if ((at > 0 && IsWordByte(text[at - 1])) || (end < text.size() && IsWordByte(text[end])))
        continue;
    }
    starts.push_back(at);
  }
  return starts;
}

std::optional<TextMatch> TextFinder::Find(const std::vector<std::string_view>& lines,
                                          TextPosition from, bool forward) const {
  const std::size_t count = lines.size();
  if (needle_.empty() || count == 0) return std::nullopt;
  if (from.line >= count)
    from = forward ? TextPosition{0, 0} : TextPosition{count - 1, std::string::npos};
  // Visits the lines from the start line on around the end and back to it, the start line
  // twice: once for the part after (or before) the position, once for the rest.
  for (std::size_t step = 0; step <= count; ++step) {
    const std::size_t line =
        forward ? (from.line + step) % count : (from.line + count - step % count) % count;
    std::vector<std::size_t> starts = MatchesIn(lines[line]);
    if (starts.empty()) continue;
    const bool first = step == 0;
    const bool last = step == count;
    if (forward) {
      for (std::size_t at : starts) {
        if (first && at < from.column) continue;
        if (last && at >= from.column) break;
        return TextMatch{{line, at}, needle_.size()};
      }
    } else {
      for (auto it = starts.rbegin(); it != starts.rend(); ++it) {
        if (first && *it >= from.column) continue;
        if (last && *it < from.column) break;
        return TextMatch{{line, *it}, needle_.size()};
      }
    }
  }
  return std::nullopt;
}

std::size_t TextFinder::Count(const std::vector<std::string_view>& lines) const {
  std::size_t total = 0;
  for (std::string_view line : lines) total += MatchesIn(line).size();
  return total;
}

}  // namespace pw
