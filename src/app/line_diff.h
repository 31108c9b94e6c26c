#pragma once
// Line by line difference of two texts: a shortest edit script, grouped into the hunks of a
// unified diff.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class LineEditKind : unsigned char { Same, Removed, Added };

// One line of either text. Within a run of changes every removed line comes before the added
// ones, as in a unified diff.
struct LineEdit {
  LineEditKind kind;
  std::size_t oldLine;  // Same, Removed: the line in the old text; Added: the old line it precedes
  std::size_t newLine;  // Same, Added: the line in the new text; Removed: the new line it precedes
  friend bool operator==(const LineEdit&, const LineEdit&) = default;
};

std::vector<LineEdit> DiffLines(const std::vector<std::string_view>& oldLines,
                                const std::vector<std::string_view>& newLines);

// A hunk: changes with up to `context` unchanged lines around them; hunks whose context would
// touch or overlap are one. Starts count from 0, [first, last) indexes the edits.
struct DiffHunk {
  std::size_t oldStart, oldCount, newStart, newCount;
  std::size_t first, last;
  friend bool operator==(const DiffHunk&, const DiffHunk&) = default;
};

std::vector<DiffHunk> GroupHunks(const std::vector<LineEdit>& edits, std::size_t context = 3);

// How similar two lines are, from 0 (nothing in common) to 1 (equal): twice the characters of
// their longest common subsequence over both lengths.
double LineSimilarity(std::string_view a, std::string_view b);

}  // namespace pw
