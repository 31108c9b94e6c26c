#include "app/line_diff.h"

#include <algorithm>
#include <dtl/dtl.hpp>

namespace pw {

namespace {

// Orders each run of changes removals first.
void RemovalsFirst(std::vector<LineEdit>& edits) {
  auto changed = [](const LineEdit& e) { return e.kind != LineEditKind::Same; };
  for (auto run = std::find_if(edits.begin(), edits.end(), changed); run != edits.end();) {
    auto end = std::find_if_not(run, edits.end(), changed);
    std::stable_partition(run, end, [](const LineEdit& e) { return e.kind == LineEditKind::Removed; });
    run = std::find_if(end, edits.end(), changed);
  }
}

}  // namespace

std::vector<LineEdit> DiffLines(const std::vector<std::string_view>& oldLines,
                                const std::vector<std::string_view>& newLines) {
  // A generated unit keeps most of its source: the common ends need no search.
  std::size_t prefix = 0;
  const std::size_t shorter = std::min(oldLines.size(), newLines.size());
  while (prefix < shorter && oldLines[prefix] == newLines[prefix]) ++prefix;
  std::size_t suffix = 0;
  while (suffix < shorter - prefix &&
         oldLines[oldLines.size() - 1 - suffix] == newLines[newLines.size() - 1 - suffix])
    ++suffix;

  std::vector<LineEdit> edits;
  edits.reserve(std::max(oldLines.size(), newLines.size()));
  for (std::size_t i = 0; i < prefix; ++i) edits.push_back({LineEditKind::Same, i, i});

  const std::vector<std::string_view> a(oldLines.begin() + prefix, oldLines.end() - suffix);
  const std::vector<std::string_view> b(newLines.begin() + prefix, newLines.end() - suffix);
  std::size_t oldAt = prefix;
  std::size_t newAt = prefix;
  if (a.empty() || b.empty()) {
    for (std::size_t i = 0; i < a.size(); ++i) edits.push_back({LineEditKind::Removed, oldAt++, newAt});
    for (std::size_t i = 0; i < b.size(); ++i) edits.push_back({LineEditKind::Added, oldAt, newAt++});
  } else {
    dtl::Diff<std::string_view> diff(a, b);
    diff.compose();
    for (const auto& [line, info] : diff.getSes().getSequence()) {
      if (info.type == dtl::SES_COMMON)
        edits.push_back({LineEditKind::Same, oldAt++, newAt++});
      else if (info.type == dtl::SES_DELETE)
        edits.push_back({LineEditKind::Removed, oldAt++, newAt});
      else
        edits.push_back({LineEditKind::Added, oldAt, newAt++});
    }
  }
  for (std::size_t i = 0; i < suffix; ++i) edits.push_back({LineEditKind::Same, oldAt++, newAt++});
  RemovalsFirst(edits);
  // Reordering a run moves where its lines stand in the other text.
  std::size_t o = 0;
  std::size_t n = 0;
  for (LineEdit& e : edits) {
    if (e.kind == LineEditKind::Same) {
      e.oldLine = o++;
      e.newLine = n++;
    } else if (e.kind == LineEditKind::Removed) {
      e.oldLine = o++;
      e.newLine = n;
    } else {
      e.oldLine = o;
      e.newLine = n++;
    }
  }
  return edits;
}

std::vector<DiffHunk> GroupHunks(const std::vector<LineEdit>& edits, std::size_t context) {
  std::vector<DiffHunk> hunks;
  std::size_t i = 0;
  const std::size_t n = edits.size();
  while (i < n) {
    while (i < n && edits[i].kind == LineEditKind::Same) ++i;
    if (i == n) break;
    std::size_t first = i >= context ? i - context : 0;
    // Extends over changes whose gaps are at most twice the context.
    std::size_t end = i;
    for (;;) {
      while (end < n && edits[end].kind != LineEditKind::Same) ++end;
      std::size_t gapEnd = end;
      while (gapEnd < n && edits[gapEnd].kind == LineEditKind::Same) ++gapEnd;
      if (gapEnd < n && gapEnd - end <= 2 * context) {
        end = gapEnd;
        continue;
      }
      end = std::min(n, end + context);
      break;
    }
    DiffHunk hunk{edits[first].oldLine, 0, edits[first].newLine, 0, first, end};
    for (std::size_t k = first; k < end; ++k) {
      if (edits[k].kind != LineEditKind::Added) ++hunk.oldCount;
      if (edits[k].kind != LineEditKind::Removed) ++hunk.newCount;
    }
    hunks.push_back(hunk);
    i = end;
  }
  return hunks;
}

double LineSimilarity(std::string_view a, std::string_view b) {
  if (a.empty() && b.empty()) return 1.0;
  if (a.empty() || b.empty()) return 0.0;
  dtl::Diff<char, std::string_view> diff(a, b);
  diff.onOnlyEditDistance();
  diff.compose();
  const double total = static_cast<double>(a.size() + b.size());
  return (total - static_cast<double>(diff.getEditDistance())) / total;
}

}  // namespace pw
