#pragma once
// The component tree: nodes with a text, an ObjectData record and ordered children, plus the
// selected node. Selecting a node tells the observers before Select returns.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/memory_arena.h"
#include "scan/object_data.h"

namespace pw {

class ComponentTree;

class TreeNode {
 public:
  // A node added with the text the reader gives it (Class:Name for an object, TStrings:Name
  // for a string list, "Sections" for a collection and its items) keeps no text of its own:
  // its text is made from its record whenever it is asked for.
  std::string Text() const;
  void AppendText(std::string& out) const;
  ObjectData& Data() { return data_; }
  const ObjectData& Data() const { return data_; }
  TreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(count_); }
  TreeNode* Item(int index) const;  // "Invalid index" when outside
  // Among the parent's children or the top level.
  int Index() const { return static_cast<int>(index_); }
  bool IsRoot() const { return !parent_ && index_ == 0; }  // the tree's first node: the form

 private:
  friend class ComponentTree;
  // Whether text is what the node's record makes of it.
  bool MadeFromRecord(std::string_view text) const;

  ObjectData data_;
  TreeNode* parent_ = nullptr;
  // In the tree's arena, with room for the count rounded up to a power of two.
  TreeNode** children_ = nullptr;
  std::unique_ptr<std::string> text_;  // null when made from the record
  std::uint32_t count_ = 0;
  std::uint32_t index_ = 0;
};

class TreeObserver {
 public:
  virtual ~TreeObserver() = default;
  virtual void TreeCleared() {}
  virtual void NodeAdded(TreeNode* /*node*/) {}
  virtual void NodeTextChanged(TreeNode* /*node*/) {}
  virtual void SelectionChanged(TreeNode* /*node*/) {}  // nullptr when the tree was cleared
};

class ComponentTree {
 public:
  ComponentTree() = default;
  ~ComponentTree();
  ComponentTree(const ComponentTree&) = delete;
  ComponentTree& operator=(const ComponentTree&) = delete;

  void Clear();
  // Takes every node of other, which is left empty, in place of this tree's own: observers
  // hear of it as of a clearing followed by the nodes added in tree order.
  void TakeNodesOf(ComponentTree& other);
  // Appends a node at the end of parent's children, or at the top level when parent is null.
  TreeNode* Add(TreeNode* parent, std::string text, ObjectData data);
  // A node below parent with the text the reader gives such a record (see TreeNode::Text).
  TreeNode* Add(TreeNode* parent, ObjectData data);
  // The node's entries are complete: they move into memory the tree keeps for all its nodes,
  // and cost no allocation of their own. They can still be changed.
  void Pack(TreeNode* node);
  TreeNode* First() const;  // the root, or nullptr when empty
  int TopCount() const { return static_cast<int>(top_.size()); }
  TreeNode* Top(int index) const;
  void SetText(TreeNode* node, std::string text);
  bool Empty() const { return top_.empty(); }

  TreeNode* Selected() const { return selected_; }
  // Observers hear of a change of the selection before this returns; selecting the node
  // already selected tells nobody.
  void Select(TreeNode* node);

  void AddObserver(TreeObserver* observer);
  void RemoveObserver(TreeObserver* observer);

  // Every node in tree order (depth first, parents before children).
  void ForEach(const std::function<void(TreeNode&)>& visit) const;

 private:
  // Nodes are made in chunks and freed all at once, and no node frees another: a tree of
  // millions of nodes costs few allocations, and a deep one no recursion.
  TreeNode* NewNode(TreeNode* parent, ObjectData&& data);
  void Added(TreeNode* node);  // tells the observers
  // Room for one more child of parent; arrays outgrown are kept for reuse by size.
  void MakeRoomForChild(TreeNode& parent);
  // Before the nodes, whose lists it may hold: it goes after them.
  MemoryArena arena_;
  std::vector<TreeNode**> spareArrays_;  // by the power of two of their room: a chain each
  std::vector<std::unique_ptr<TreeNode[]>> chunks_;
  std::size_t chunkUsed_ = 0;
  // While every node is made below the last one made or one of its ancestors (as a reader
  // makes them), the chunks hold the nodes in tree order, and a walk reads them one after the
  // other instead of jumping through the children arrays.
  bool madeInTreeOrder_ = true;
  TreeNode* lastMade_ = nullptr;
  std::vector<TreeNode*> top_;
  TreeNode* selected_ = nullptr;
  std::vector<TreeObserver*> observers_;
};

}  // namespace pw
