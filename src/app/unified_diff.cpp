#include "app/unified_diff.h"

#include "app/line_diff.h"

namespace pw {

namespace {

// "@@ -l,s +l,s @@": lines from 1; an empty range names the line before it; ",1" is left out.
void AppendRange(std::string& out, char sign, std::size_t start, std::size_t count) {
  out += sign;
  out += std::to_string(count == 0 ? start : start + 1);
  if (count != 1) out += ',' + std::to_string(count);
}

void AppendLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (!line.ends_with('\n')) out += "\n\\ No newline at end of file\n";
}

}  // namespace

std::vector<std::string_view> SplitKeepingLineFeeds(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    end = end == std::string_view::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, end - start));
    start = end;
  }
  return lines;
}

std::string UnifiedDiff(std::string_view oldName, std::string_view newName,
                        std::string_view oldText, std::string_view newText, std::size_t context) {
  const std::vector<std::string_view> oldLines = SplitKeepingLineFeeds(oldText);
  const std::vector<std::string_view> newLines = SplitKeepingLineFeeds(newText);
  const std::vector<LineEdit> edits = DiffLines(oldLines, newLines);
  const std::vector<DiffHunk> hunks = GroupHunks(edits, context);
  std::string out;
  if (hunks.empty()) return out;
  out.append("--- ").append(oldName).append("\n+++ ").append(newName).append("\n");
  for (const DiffHunk& hunk : hunks) {
    out += "@@ ";
    AppendRange(out, '-', hunk.oldStart, hunk.oldCount);
    out += ' ';
    AppendRange(out, '+', hunk.newStart, hunk.newCount);
    out += " @@\n";
    for (std::size_t k = hunk.first; k < hunk.last; ++k) {
      const LineEdit& e = edits[k];
      switch (e.kind) {
        case LineEditKind::Same:
          AppendLine(out, ' ', oldLines[e.oldLine]);
          break;
        case LineEditKind::Removed:
          AppendLine(out, '-', oldLines[e.oldLine]);
          break;
        case LineEditKind::Added:
          AppendLine(out, '+', newLines[e.newLine]);
          break;
      }
    }
  }
  return out;
}

}  // namespace pw
