#include "scan/component_tree.h"

#include <algorithm>

#include "platform/error.h"

namespace pw {

namespace {

// Frees the trees of nodes from the leaves up, following the parent links: no recursion, so a
// deep tree cannot exhaust the stack, and no memory of its own, so the trees are also freed
// when memory has run out.
void Release(std::vector<std::unique_ptr<TreeNode>>& nodes,
             std::vector<std::unique_ptr<TreeNode>> TreeNode::*children,
             TreeNode* TreeNode::*parent) {
  TreeNode* node = nullptr;
  for (;;) {
    if (!node) {
      if (nodes.empty()) return;
      node = nodes.back().get();
    }
    if (!((*node).*children).empty()) {
      node = ((*node).*children).back().get();
      continue;
    }
    TreeNode* up = (*node).*parent;
    (up ? (*up).*children : nodes).pop_back();
    node = up;
  }
}

}  // namespace

TreeNode* TreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  return children_[index].get();
}

int TreeNode::Index() const {
  if (parent_) {
    for (int i = 0; i < parent_->Count(); ++i)
      if (parent_->children_[i].get() == this) return i;
    return -1;
  }
  if (tree_) {
    for (int i = 0; i < tree_->TopCount(); ++i)
      if (tree_->Top(i) == this) return i;
  }
  return -1;
}

ComponentTree::~ComponentTree() { Release(top_, &TreeNode::children_, &TreeNode::parent_); }

void ComponentTree::Clear() {
  Release(top_, &TreeNode::children_, &TreeNode::parent_);
  selected_ = nullptr;
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->TreeCleared();
  for (TreeObserver* observer : observers) observer->SelectionChanged(nullptr);
}

TreeNode* ComponentTree::Add(TreeNode* parent, std::string text, ObjectData data) {
  auto node = std::make_unique<TreeNode>();
  node->text_ = std::move(text);
  node->data_ = std::move(data);
  node->parent_ = parent;
  node->tree_ = this;
  TreeNode* added = node.get();
  (parent ? parent->children_ : top_).push_back(std::move(node));
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->NodeAdded(added);
  return added;
}

TreeNode* ComponentTree::First() const { return top_.empty() ? nullptr : top_.front().get(); }

TreeNode* ComponentTree::Top(int index) const {
  if (index < 0 || index >= TopCount()) throw InvalidIndex();
  return top_[index].get();
}

void ComponentTree::SetText(TreeNode* node, std::string text) {
  node->text_ = std::move(text);
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->NodeTextChanged(node);
}

void ComponentTree::Select(TreeNode* node) {
  if (node == selected_) return;
  selected_ = node;
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->SelectionChanged(node);
}

void ComponentTree::AddObserver(TreeObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void ComponentTree::RemoveObserver(TreeObserver* observer) {
  std::erase(observers_, observer);
}

void ComponentTree::ForEach(const std::function<void(TreeNode&)>& visit) const {
  std::vector<TreeNode*> pending;
  for (auto it = top_.rbegin(); it != top_.rend(); ++it) pending.push_back(it->get());
  while (!pending.empty()) {
    TreeNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (auto it = node->children_.rbegin(); it != node->children_.rend(); ++it)
      pending.push_back(it->get());
  }
}

}  // namespace pw
