#pragma once
// The component tree: nodes with a text, an ObjectData record and ordered children, plus the
// selected node. Selecting a node tells the observers before Select returns.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "scan/object_data.h"

namespace pw {

class ComponentTree;

class TreeNode {
 public:
  const std::string& Text() const { return text_; }
  ObjectData& Data() { return data_; }
  const ObjectData& Data() const { return data_; }
  TreeNode* Parent() const { return parent_; }
  int Count() const { return static_cast<int>(children_.size()); }
  TreeNode* Item(int index) const;  // "Invalid index" when outside
  int Index() const;                // position among the parent's children (or top level)

 private:
  friend class ComponentTree;
  std::string text_;
  ObjectData data_;
  TreeNode* parent_ = nullptr;
  const ComponentTree* tree_ = nullptr;  // for the index of a top-level node
  std::vector<std::unique_ptr<TreeNode>> children_;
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
  // Appends a node at the end of parent's children, or at the top level when parent is null.
  TreeNode* Add(TreeNode* parent, std::string text, ObjectData data);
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
  std::vector<std::unique_ptr<TreeNode>> top_;
  TreeNode* selected_ = nullptr;
  std::vector<TreeObserver*> observers_;
};

}  // namespace pw
