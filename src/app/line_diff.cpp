#include "app/line_diff.h"

#include <algorithm>
#include <cstdint>
#include <dtl/dtl.hpp>
#include <unordered_map>

namespace pw {

namespace {

// Orders each run of changes removals first.
void RemovalsFirst(std::vector<LineEdit>& edits) {
  auto changed = [](const LineEdit& e) { return e.kind != LineEditKind::Same; };
  for (auto run = std::find_if(edits.begin(), edits.end(), changed); run != edits.end();) {
    auto end = std::find_if_not(run, edits.end(), changed);
    std::stable_partition(run, end,
                          [](const LineEdit& e) { return e.kind == LineEditKind::Removed; });
    run = std::find_if(end, edits.end(), changed);
  }
}

using Lines = std::vector<std::string_view>;

// Ranges longer than this together are first cut at the lines that occur once in each and in
// the same order, so that the search stays near-linear in a large unit; shorter ones get the
// shortest script.
constexpr std::size_t kAnchoredAbove = 4000;

void Push(std::vector<LineEdit>& edits, LineEditKind kind, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) edits.push_back({kind, 0, 0});
}

void ShortestScript(const Lines& a, std::size_t a0, std::size_t a1, const Lines& b, std::size_t b0,
                    std::size_t b1, std::vector<LineEdit>& edits) {
  if (a0 == a1 || b0 == b1) {
    Push(edits, LineEditKind::Removed, a1 - a0);
    Push(edits, LineEditKind::Added, b1 - b0);
    return;
  }
  const Lines x(a.begin() + static_cast<std::ptrdiff_t>(a0),
                a.begin() + static_cast<std::ptrdiff_t>(a1));
  const Lines y(b.begin() + static_cast<std::ptrdiff_t>(b0),
                b.begin() + static_cast<std::ptrdiff_t>(b1));
  dtl::Diff<std::string_view> diff(x, y);
  diff.compose();
  for (const auto& step : diff.getSes().getSequence()) {
    const auto type = step.second.type;
    Push(edits,
         type == dtl::SES_COMMON   ? LineEditKind::Same
         : type == dtl::SES_DELETE ? LineEditKind::Removed
                                   : LineEditKind::Added,
         1);
  }
}

// Pairs (old, new) of lines that occur once in each range, longest run in order of both.
std::vector<std::pair<std::size_t, std::size_t>> Anchors(const Lines& a, std::size_t a0,
                                                         std::size_t a1, const Lines& b,
                                                         std::size_t b0, std::size_t b1) {
  struct Seen {
    std::size_t inOld = 0, inNew = 0, oldAt = 0, newAt = 0;
  };
  std::unordered_map<std::string_view, Seen> seen;
  seen.reserve(a1 - a0 + b1 - b0);
  for (std::size_t i = a0; i < a1; ++i) {
    Seen& s = seen[a[i]];
    ++s.inOld;
    s.oldAt = i;
  }
  for (std::size_t j = b0; j < b1; ++j) {
    Seen& s = seen[b[j]];
    ++s.inNew;
    s.newAt = j;
  }
  std::vector<std::pair<std::size_t, std::size_t>> pairs;
  for (std::size_t i = a0; i < a1; ++i) {
    const Seen& s = seen[a[i]];
    if (s.inOld == 1 && s.inNew == 1) pairs.emplace_back(i, s.newAt);
  }
  // Longest increasing run of the new positions, by patience sorting.
  std::vector<std::size_t> tails;  // index into pairs ending a run of each length
  std::vector<std::size_t> before(pairs.size());
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    auto at = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                               [&](std::size_t t, std::size_t v) { return pairs[t].second < v; });
    before[k] = at == tails.begin() ? SIZE_MAX : *(at - 1);
    if (at == tails.end())
      tails.push_back(k);
    else
      *at = k;
  }
  std::vector<std::pair<std::size_t, std::size_t>> run;
  for (std::size_t k = tails.empty() ? SIZE_MAX : tails.back(); k != SIZE_MAX; k = before[k])
    run.push_back(pairs[k]);
  std::reverse(run.begin(), run.end());
  return run;
}

void DiffRange(const Lines& a, std::size_t a0, std::size_t a1, const Lines& b, std::size_t b0,
               std::size_t b1, std::vector<LineEdit>& edits) {
  std::size_t prefix = 0;
  while (a0 + prefix < a1 && b0 + prefix < b1 && a[a0 + prefix] == b[b0 + prefix]) ++prefix;
  Push(edits, LineEditKind::Same, prefix);
  a0 += prefix;
  b0 += prefix;
  std::size_t suffix = 0;
  while (a0 < a1 - suffix && b0 < b1 - suffix && a[a1 - 1 - suffix] == b[b1 - 1 - suffix]) ++suffix;
  a1 -= suffix;
  b1 -= suffix;
  std::vector<std::pair<std::size_t, std::size_t>> anchors;
  if (a1 - a0 + b1 - b0 > kAnchoredAbove) anchors = Anchors(a, a0, a1, b, b0, b1);
  if (anchors.empty()) {
    ShortestScript(a, a0, a1, b, b0, b1, edits);
  } else {
    for (const auto& [i, j] : anchors) {
      DiffRange(a, a0, i, b, b0, j, edits);
      Push(edits, LineEditKind::Same, 1);
      a0 = i + 1;
      b0 = j + 1;
    }
    DiffRange(a, a0, a1, b, b0, b1, edits);
  }
  Push(edits, LineEditKind::Same, suffix);
}

}  // namespace

std::vector<LineEdit> DiffLines(const std::vector<std::string_view>& oldLines,
                                const std::vector<std::string_view>& newLines) {
  std::vector<LineEdit> edits;
  edits.reserve(std::max(oldLines.size(), newLines.size()));
  DiffRange(oldLines, 0, oldLines.size(), newLines, 0, newLines.size(), edits);
  RemovalsFirst(edits);
  // Where each line stands in both texts follows from the order of the edits.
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
