#pragma once
// Compares two component trees node by node (text, place, record, entries with their kinds,
// binary values) and describes the first difference, so a failing test says where two trees
// part.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "scan/component_tree.h"
#include "scan/object_data.h"

namespace pw::test {

// Decides whether two entry values of one property name count as the same; the default asks
// for equal texts.
using ValueMatcher =
    std::function<bool(std::string_view name, std::string_view actual, std::string_view expected)>;

namespace detail {

inline std::vector<const TreeNode*> NodesInOrder(const ComponentTree& tree) {
  std::vector<const TreeNode*> nodes;
  tree.ForEach([&](TreeNode& node) { nodes.push_back(&node); });
  return nodes;
}

// "Dialog/TPanel:Panel1/TStrings:Lines.Strings"
inline std::string PathOf(const TreeNode& node) {
  std::string path = node.Text();
  for (const TreeNode* p = node.Parent(); p; p = p->Parent()) path = p->Text() + "/" + path;
  return path;
}

inline std::string Entry(const PropList& list, int index) {
  // Appended, not put behind a literal: GCC 12 at -O3 takes that for an overlapping copy.
  std::string entry = "'";
  entry.append(list.Get(index)).append("' #").append(std::to_string(KindAt(list, index)));
  return entry;
}

}  // namespace detail

// Empty when the trees agree; otherwise the first difference, actual against expected.
inline std::string TreeDifference(const ComponentTree& actual, const ComponentTree& expected,
                                  const ValueMatcher& sameValue = nullptr) {
  std::vector<const TreeNode*> a = detail::NodesInOrder(actual);
  std::vector<const TreeNode*> e = detail::NodesInOrder(expected);
  for (std::size_t i = 0; i < a.size() && i < e.size(); ++i) {
    const TreeNode& x = *a[i];
    const TreeNode& y = *e[i];
    std::string where = "node " + std::to_string(i) + " (" + detail::PathOf(y) + "): ";
    if (detail::PathOf(x) != detail::PathOf(y)) return where + "found at " + detail::PathOf(x);
    const ObjectData& p = x.Data();
    const ObjectData& q = y.Data();
    if (p.ObjName != q.ObjName || p.ObjClass != q.ObjClass || p.IsComponent != q.IsComponent)
      return where + "record " + p.ObjName + "|" + p.ObjClass + (p.IsComponent ? " *" : "") +
             ", expected " + q.ObjName + "|" + q.ObjClass + (q.IsComponent ? " *" : "");
    auto binary = [](const ObjectData& data) {
      std::vector<std::string> values;
      if (data.Binary)
        for (const BinaryValue& value : *data.Binary)
          values.push_back(value.streamName + "=" + value.bytes);
      return values;
    };
    if (binary(p) != binary(q)) return where + "binary values differ";
    if (!p.Props || !q.Props) {
      if (static_cast<bool>(p.Props) != static_cast<bool>(q.Props))
        return where + (p.Props ? "has entries, expected none" : "has no entries");
      continue;
    }
    const PropList& pl = *p.Props;
    const PropList& ql = *q.Props;
    for (int k = 0; k < pl.Count() && k < ql.Count(); ++k) {
      if (KindAt(pl, k) != KindAt(ql, k) || pl.Name(k) != ql.Name(k))
        return where + "entry " + std::to_string(k) + " " + detail::Entry(pl, k) + ", expected " +
               detail::Entry(ql, k);
      bool pair = pl.Get(k).find('=') != std::string::npos;
      bool same = sameValue && pair
                      ? sameValue(pl.Name(k), pl.ValueFromIndex(k), ql.ValueFromIndex(k))
                      : pl.Get(k) == ql.Get(k);
      if (!same)
        return where + "entry " + std::to_string(k) + " " + detail::Entry(pl, k) + ", expected " +
               detail::Entry(ql, k);
    }
    if (pl.Count() != ql.Count())
      return where + std::to_string(pl.Count()) + " entries, expected " +
             std::to_string(ql.Count()) + " (first extra: " +
             (pl.Count() > ql.Count() ? detail::Entry(pl, ql.Count())
                                      : detail::Entry(ql, pl.Count())) +
             ")";
  }
  if (a.size() != e.size())
    return std::to_string(a.size()) + " nodes, expected " + std::to_string(e.size()) +
           " (first extra: " + detail::PathOf(a.size() > e.size() ? *a[e.size()] : *e[a.size()]) +
           ")";
  return {};
}

}  // namespace pw::test
