#include "app/qt/struct_view_adapter.h"

#include <QTreeWidget>
#include <QTreeWidgetItem>

#include "app/qt/qt_text.h"

namespace pw {

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

// Restores a flag on every way out.
class Updating {
 public:
  explicit Updating(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
  ~Updating() { flag_ = old_; }
  Updating(const Updating&) = delete;
  Updating& operator=(const Updating&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

StructViewAdapter::StructViewAdapter(ComponentTree& tree, QTreeWidget& widget, QObject* parent)
    : QObject(parent), tree_(tree), widget_(widget) {
  tree_.AddObserver(this);
  connect(&widget_, &QTreeWidget::currentItemChanged, this,
          [this](QTreeWidgetItem* current, QTreeWidgetItem*) { CurrentItemChanged(current); });
  // Nodes that exist already.
  tree_.ForEach([this](TreeNode& node) { pending_.push_back(&node); });
  Sync();
  SelectionChanged(tree_.Selected());
}

StructViewAdapter::~StructViewAdapter() { tree_.RemoveObserver(this); }

void StructViewAdapter::Sync() {
  if (pending_.empty()) return;
  Updating updating(updating_);
  // Items of new top-level nodes are built detached and handed to the widget at once, so a
  // scan of thousands of objects costs one insertion.
  QList<QTreeWidgetItem*> tops;
  for (TreeNode* node : pending_) {
    auto* item = new QTreeWidgetItem(QStringList(ToQt(node->Text())));
    item->setData(0, kNodeRole, QVariant::fromValue(reinterpret_cast<quintptr>(node)));
    items_[node] = item;
    auto parent = node->Parent() ? items_.find(node->Parent()) : items_.end();
    if (parent != items_.end())
      parent->second->addChild(item);
    else
      tops.push_back(item);
  }
  pending_.clear();
  widget_.addTopLevelItems(tops);
}

QTreeWidgetItem* StructViewAdapter::ItemOf(const TreeNode* node) {
  Sync();
  auto found = items_.find(node);
  return found == items_.end() ? nullptr : found->second;
}

TreeNode* StructViewAdapter::NodeOf(const QTreeWidgetItem* item) const {
  if (!item) return nullptr;
  return reinterpret_cast<TreeNode*>(item->data(0, kNodeRole).value<quintptr>());
}

void StructViewAdapter::TreeCleared() {
  Updating updating(updating_);
  pending_.clear();
  items_.clear();
  widget_.clear();
}

void StructViewAdapter::NodeAdded(TreeNode* node) { pending_.push_back(node); }

void StructViewAdapter::NodeTextChanged(TreeNode* node) {
  if (QTreeWidgetItem* item = ItemOf(node)) item->setText(0, ToQt(node->Text()));
}

void StructViewAdapter::SelectionChanged(TreeNode* node) {
  QTreeWidgetItem* item = node ? ItemOf(node) : nullptr;
  Updating updating(updating_);
  widget_.setCurrentItem(item);
  if (item) widget_.scrollToItem(item);
}

void StructViewAdapter::CurrentItemChanged(QTreeWidgetItem* current) {
  if (updating_ || !current) return;
  if (onUserSelect) onUserSelect(NodeOf(current));
}

}  // namespace pw
