#include "scan/component_tree.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "platform/error.h"

namespace pw {

namespace {

// Nodes per chunk: the first chunks are small, so that a small form costs little.
constexpr std::size_t kFirstChunk = 16;
constexpr std::size_t kLargestChunk = 4096;

std::size_t ChunkSize(std::size_t index) {
  return std::min(kLargestChunk, kFirstChunk << std::min<std::size_t>(index, 8));
}

constexpr std::string_view kStringListText = "TStrings:";
constexpr std::string_view kCollectionText = "Sections";

bool IsCollectionClass(std::string_view objClass) {
  return objClass == "HeaderSections" || objClass == "Section";
}

}  // namespace

void TreeNode::AppendText(std::string& out) const {
  if (text_) {
    out += *text_;
  } else if (data_.IsComponent) {
    out.append(data_.ObjClass).append(":").append(data_.ObjName);
  } else if (data_.ObjClass == "TStrings") {
    out.append(kStringListText).append(data_.ObjName);
  } else {
    out += kCollectionText;
  }
}

std::string TreeNode::Text() const {
  if (text_) return *text_;
  std::string text;
  AppendText(text);
  return text;
}

bool TreeNode::MadeFromRecord(std::string_view text) const {
  if (data_.IsComponent) {
    // The root's text is its own.
    return parent_ && text.size() == data_.ObjClass.size() + 1 + data_.ObjName.size() &&
           text.starts_with(data_.ObjClass) && text[data_.ObjClass.size()] == ':' &&
           text.ends_with(data_.ObjName);
  }
  if (data_.ObjClass == "TStrings")
    return text.starts_with(kStringListText) &&
           text.substr(kStringListText.size()) == data_.ObjName;
  return IsCollectionClass(data_.ObjClass) && text == kCollectionText;
}

TreeNode* TreeNode::Item(int index) const {
  if (index < 0 || index >= Count()) throw InvalidIndex();
  return children_[static_cast<std::size_t>(index)];
}

ComponentTree::~ComponentTree() = default;

void ComponentTree::MakeRoomForChild(TreeNode& parent) {
  const std::uint32_t count = parent.count_;
  // A full array holds a power of two of children, an empty one none.
  if (count != 0 && !std::has_single_bit(count)) return;
  const auto size = static_cast<std::size_t>(std::bit_width(count));  // room 1 << size
  if (spareArrays_.size() <= size) spareArrays_.resize(size + 1, nullptr);
  TreeNode**& spare = spareArrays_[size];
  TreeNode** grown = spare;
  if (grown)
    spare = reinterpret_cast<TreeNode**>(grown[0]);
  else
    grown = static_cast<TreeNode**>(arena_.Allocate((std::size_t{1} << size) * sizeof(TreeNode*)));
  if (count != 0) {
    std::copy_n(parent.children_, count, grown);
    // The outgrown array joins its size's chain, linked through its first slot.
    TreeNode**& chain = spareArrays_[size - 1];
    parent.children_[0] = reinterpret_cast<TreeNode*>(chain);
    chain = parent.children_;
  }
  parent.children_ = grown;
}

TreeNode* ComponentTree::NewNode(TreeNode* parent, ObjectData&& data) {
  // Room first, so that nothing needs undoing once the node is made.
  if (parent)
    MakeRoomForChild(*parent);
  else if (top_.size() == top_.capacity())
    top_.reserve(std::max<std::size_t>(4, top_.size() * 2));
  if (chunks_.empty() || chunkUsed_ == ChunkSize(chunks_.size() - 1)) {
    chunks_.push_back(std::make_unique<TreeNode[]>(ChunkSize(chunks_.size())));
    chunkUsed_ = 0;
  }
  if (madeInTreeOrder_ && parent) {
    const TreeNode* onPath = lastMade_;
    while (onPath && onPath != parent) onPath = onPath->parent_;
    madeInTreeOrder_ = onPath != nullptr;
  }
  TreeNode* node = &chunks_.back()[chunkUsed_++];
  lastMade_ = node;
  node->data_ = std::move(data);
  node->parent_ = parent;
  if (parent) {
    node->index_ = parent->count_;
    parent->children_[parent->count_++] = node;
  } else {
    node->index_ = static_cast<std::uint32_t>(top_.size());
    top_.push_back(node);
  }
  return node;
}

void ComponentTree::Pack(TreeNode* node) {
  if (node->data_.Props) node->data_.Props->PackInto(arena_);
}

void ComponentTree::Clear() {
  top_.clear();
  chunks_.clear();
  chunkUsed_ = 0;
  madeInTreeOrder_ = true;
  lastMade_ = nullptr;
  arena_.Clear();
  spareArrays_.clear();
  selected_ = nullptr;
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->TreeCleared();
  for (TreeObserver* observer : observers) observer->SelectionChanged(nullptr);
}

void ComponentTree::TakeNodesOf(ComponentTree& other) {
  if (&other == this) return;
  Clear();
  chunks_ = std::move(other.chunks_);
  chunkUsed_ = other.chunkUsed_;
  madeInTreeOrder_ = std::exchange(other.madeInTreeOrder_, true);
  lastMade_ = std::exchange(other.lastMade_, nullptr);
  top_ = std::move(other.top_);
  arena_ = std::move(other.arena_);
  spareArrays_ = std::move(other.spareArrays_);
  other.chunks_.clear();
  other.chunkUsed_ = 0;
  other.top_.clear();
  other.arena_.Clear();
  other.spareArrays_.clear();
  other.Select(nullptr);
  if (observers_.empty()) return;
  std::vector<TreeObserver*> observers = observers_;
  ForEach([&](TreeNode& node) {
    for (TreeObserver* observer : observers) observer->NodeAdded(&node);
  });
}

TreeNode* ComponentTree::Add(TreeNode* parent, std::string text, ObjectData data) {
  TreeNode* node = NewNode(parent, std::move(data));
  if (!node->MadeFromRecord(text)) node->text_ = std::make_unique<std::string>(std::move(text));
  Added(node);
  return node;
}

TreeNode* ComponentTree::Add(TreeNode* parent, ObjectData data) {
  TreeNode* node = NewNode(parent, std::move(data));
  Added(node);
  return node;
}

void ComponentTree::Added(TreeNode* node) {
  std::vector<TreeObserver*> observers = observers_;
  for (TreeObserver* observer : observers) observer->NodeAdded(node);
}

TreeNode* ComponentTree::First() const { return top_.empty() ? nullptr : top_.front(); }

TreeNode* ComponentTree::Top(int index) const {
  if (index < 0 || index >= TopCount()) throw InvalidIndex();
  return top_[static_cast<std::size_t>(index)];
}

void ComponentTree::SetText(TreeNode* node, std::string text) {
  node->text_ = std::make_unique<std::string>(std::move(text));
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

void ComponentTree::RemoveObserver(TreeObserver* observer) { std::erase(observers_, observer); }

void ComponentTree::ForEach(const std::function<void(TreeNode&)>& visit) const {
  if (madeInTreeOrder_) {
    for (std::size_t c = 0; c < chunks_.size(); ++c) {
      const std::size_t used = c + 1 == chunks_.size() ? chunkUsed_ : ChunkSize(c);
      for (std::size_t i = 0; i < used; ++i) visit(chunks_[c][i]);
    }
    return;
  }
  std::vector<TreeNode*> pending(top_.rbegin(), top_.rend());
  while (!pending.empty()) {
    TreeNode* node = pending.back();
    pending.pop_back();
    visit(*node);
    for (std::uint32_t i = node->count_; i > 0; --i) pending.push_back(node->children_[i - 1]);
  }
}

}  // namespace pw
