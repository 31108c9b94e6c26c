#pragma once
// Keeps the StructView tree widget a mirror of the component tree: nodes added during a scan
// are built into items in one pass when the view next needs them, the core's selection moves
// the widget's, and the user's selection is handed to the core.

#include <QObject>
#include <functional>
#include <unordered_map>
#include <vector>

#include "scan/component_tree.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace pw {

class StructViewAdapter : public QObject, public TreeObserver {
  Q_OBJECT

 public:
  StructViewAdapter(ComponentTree& tree, QTreeWidget& widget, QObject* parent = nullptr);
  ~StructViewAdapter() override;

  // Builds the items of the nodes added since the last call.
  void Sync();
  QTreeWidgetItem* ItemOf(const TreeNode* node);
  TreeNode* NodeOf(const QTreeWidgetItem* item) const;

  // The user made item current (never called for the core's own selections).
  std::function<void(TreeNode* node)> onUserSelect;

  void TreeCleared() override;
  void NodeAdded(TreeNode* node) override;
  void NodeTextChanged(TreeNode* node) override;
  void SelectionChanged(TreeNode* node) override;

 private:
  void CurrentItemChanged(QTreeWidgetItem* current);

  ComponentTree& tree_;
  QTreeWidget& widget_;
  std::vector<TreeNode*> pending_;
  std::unordered_map<const TreeNode*, QTreeWidgetItem*> items_;
  bool updating_ = false;
};

}  // namespace pw
