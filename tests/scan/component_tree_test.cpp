/*
 * Builds trees node by node and checks their order, the news sent to observers, and who owns the
 * nodes. Add returns plain pointers to nodes that the tree owns; they last until the tree is
 * cleared or destroyed, unless TakeNodesOf hands them to another tree, where the same pointers go
 * on working. Each node carries an ObjectData moved into it, and Pack puts that record's entries
 * into the tree's memory, which has to follow the nodes when they change trees. A recorder turns
 * observer calls into strings, so that whole sequences can be compared.
 */
#include "scan/component_tree.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace pw {
namespace {

// It keeps a reference to the tree it checks, so the tree has to be declared before it.
// Constructing it does not register it; that takes AddObserver.
class Recorder : public TreeObserver {
 public:
  explicit Recorder(ComponentTree& tree) : tree_(tree) {}
  void TreeCleared() override { events.push_back("cleared"); }
  void NodeAdded(TreeNode* node) override { events.push_back("added " + node->Text()); }
  void NodeTextChanged(TreeNode* node) override { events.push_back("text " + node->Text()); }
  // The node is null when nothing is selected any more.
  void SelectionChanged(TreeNode* node) override {
    // The tree already reports the new selection while the observers hear of it.
    EXPECT_EQ(tree_.Selected(), node);
    events.push_back(node ? "selected " + node->Text() : "selected none");
  }
  std::vector<std::string> events;

 private:
  ComponentTree& tree_;
};

TEST(ComponentTreeTest, AddKeepsOrderParentsAndIndexes) {
  ComponentTree tree;
  EXPECT_TRUE(tree.Empty());
  EXPECT_EQ(tree.First(), nullptr);
  TreeNode* root = tree.Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
  TreeNode* a = tree.Add(root, "TButton:A", ObjectData("A", "TButton", true));
  TreeNode* b = tree.Add(root, "TLabel:B", ObjectData("B", "TLabel", true));
  TreeNode* c =
      tree.Add(a, "TStrings:Lines.Strings", ObjectData("Lines.Strings", "TStrings", false));
  TreeNode* second = tree.Add(nullptr, "Other", ObjectData());

  EXPECT_EQ(tree.First(), root);
  EXPECT_EQ(tree.TopCount(), 2);
  EXPECT_EQ(tree.Top(1), second);
  EXPECT_EQ(root->Count(), 2);
  EXPECT_EQ(root->Item(0), a);
  EXPECT_EQ(root->Item(1), b);
  EXPECT_EQ(c->Parent(), a);
  EXPECT_EQ(root->Parent(), nullptr);
  // An index counts within the node's own parent: b is the second child of root, c the first of a,
  // and the second top node has 1 among the top nodes.
  EXPECT_EQ(b->Index(), 1);
  EXPECT_EQ(c->Index(), 0);
  EXPECT_EQ(second->Index(), 1);
  EXPECT_EQ(root->Data().ObjName, "Form1");
  EXPECT_TRUE(a->Data().IsComponent);
  EXPECT_FALSE(c->Data().IsComponent);

  std::vector<std::string> order;
  // A node comes before its children, and these before its next sibling. The string list below A
  // is therefore visited before TLabel:B, although it was added later.
  tree.ForEach([&](TreeNode& node) { order.push_back(node.Text()); });
  EXPECT_EQ(order, (std::vector<std::string>{"Dialog", "TButton:A", "TStrings:Lines.Strings",
                                             "TLabel:B", "Other"}));
}

TEST(ComponentTreeTest, ItemAndTopOutsideRaiseInvalidIndex) {
  ComponentTree tree;
  TreeNode* root = tree.Add(nullptr, "Dialog", ObjectData());
  // The root has no children, so even 0 is out of range. The error is caught by hand because its
  // message is checked as well as its type.
  for (int index : {-1, 0, 1}) {
    try {
      root->Item(index);
      ADD_FAILURE() << "no error for " << index;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Invalid index");
    }
  }
  EXPECT_THROW(tree.Top(1), Error);
}

TEST(ComponentTreeTest, ObserversHearEachChangeOnceAndInOrder) {
  ComponentTree tree;
  Recorder recorder(tree);
  tree.AddObserver(&recorder);
  tree.AddObserver(&recorder);  // a second registration changes nothing
  TreeNode* root = tree.Add(nullptr, "Dialog", ObjectData());
  TreeNode* child = tree.Add(root, "TButton:A", ObjectData());
  tree.Select(root);
  tree.Select(root);  // no change, no news
  tree.Select(child);
  tree.SetText(root, "MyPanel");
  tree.Select(nullptr);
  tree.Select(root);
  // The selected node goes with the rest, so the observers hear first of the clearing and then of
  // the lost selection.
  tree.Clear();
  EXPECT_EQ(tree.Selected(), nullptr);
  EXPECT_TRUE(tree.Empty());
  tree.RemoveObserver(&recorder);
  // Added after the observer was removed, so it must not appear in the list below.
  tree.Add(nullptr, "Unheard", ObjectData());

  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"added Dialog", "added TButton:A", "selected Dialog",
                                      "selected TButton:A", "text MyPanel", "selected none",
                                      "selected MyPanel", "cleared", "selected none"}));
}

TEST(ComponentTreeTest, TextsAreKeptAsGiven) {
  // The reader's texts are made from the records; any other text stays as it was given.
  struct Case {
    const char* text;
    ObjectData data;
  };
  // Longer than kShortTextLength, so the record cuts it while the node's text may not.
  const std::string longName(70, 'L');
  Case cases[] = {
      {"TButton:A", ObjectData("A", "TButton", true)},
      {"TButton:B", ObjectData("A", "TButton", true)},
      {"Button", ObjectData("A", "TButton", true)},
      {"TButton:", ObjectData("", "TButton", true)},
      {":", ObjectData("", "", true)},
      {"TStrings:Lines.Strings", ObjectData("Lines.Strings", "TStrings", false)},
      {"TStrings:Lines", ObjectData("Lines.Strings", "TStrings", false)},
      {"Sections", ObjectData("Panels", "HeaderSections", false)},
      {"Sections", ObjectData("", "Section", false)},
      {"Sections", ObjectData("", "TStrings", false)},
      {"Items", ObjectData("", "Section", false)},
      {"", ObjectData("", "Section", false)},
  };
  ComponentTree tree;
  TreeNode* root = tree.Add(nullptr, "TForm1:Form1", ObjectData("Form1", "TForm1", true));
  EXPECT_EQ(root->Text(), "TForm1:Form1");
  for (Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The record is moved out of the row, so each row serves once; its text is a separate member
    // and can still be compared.
    TreeNode* node = tree.Add(root, c.text, std::move(c.data));
    EXPECT_EQ(node->Text(), c.text);
    // The leading "x" shows that the text is added to what the string holds and does not replace
    // it.
    std::string appended = "x";
    node->AppendText(appended);
    EXPECT_EQ(appended, std::string("x") + c.text);
  }
  // A string list's node names the property in full even where its record's name is cut.
  TreeNode* list = tree.Add(root, "TStrings:" + longName, ObjectData(longName, "TStrings", false));
  EXPECT_EQ(list->Text(), "TStrings:" + longName);
  EXPECT_EQ(list->Data().ObjName.size(), kShortTextLength);
}

// A scan read into a tree of its own is taken over whole once it succeeded.
TEST(ComponentTreeTest, TakingTheNodesOfAnotherTree) {
  ComponentTree shown;
  // The receiving tree starts with a selected node, so that taking over has to drop both the old
  // node and the selection.
  shown.Select(shown.Add(nullptr, "Old", ObjectData()));
  ComponentTree scanned;
  TreeNode* root = scanned.Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
  TreeNode* a = scanned.Add(root, "TButton:A", ObjectData("A", "TButton", true));
  scanned.Add(a, "TStrings:Items", ObjectData());
  TreeNode* b = scanned.Add(root, "TLabel:B", ObjectData("B", "TLabel", true));
  scanned.Select(b);
  Recorder recorder(shown);
  shown.AddObserver(&recorder);
  Recorder left(scanned);
  scanned.AddObserver(&left);

  // The observers of the receiving tree hear the old content go before the new nodes are announced
  // in tree order. Those of the emptied tree hear only that its selection is gone.
  shown.TakeNodesOf(scanned);
  EXPECT_EQ(recorder.events,
            (std::vector<std::string>{"cleared", "selected none", "added Dialog", "added TButton:A",
                                      "added TStrings:Items", "added TLabel:B"}));
  EXPECT_EQ(left.events, std::vector<std::string>{"selected none"});
  // The pointer is the one the other tree gave out: nodes are moved, not copied.
  EXPECT_EQ(shown.First(), root);
  EXPECT_EQ(shown.Selected(), nullptr);
  EXPECT_TRUE(root->IsRoot());
  EXPECT_FALSE(a->IsRoot());
  EXPECT_EQ(root->Index(), 0);
  EXPECT_EQ(b->Index(), 1);
  EXPECT_TRUE(scanned.Empty());
  EXPECT_EQ(scanned.Selected(), nullptr);
  // Taking a tree's own nodes must leave it as it is, not clear it first.
  shown.TakeNodesOf(shown);
  EXPECT_EQ(shown.First(), root);
}

// Siblings grow side by side, so that children arrays outgrown by one are taken by another.
TEST(ComponentTreeTest, ManyChildrenOfSeveralParentsKeepTheirOrder) {
  ComponentTree tree;
  TreeNode* root = tree.Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
  std::vector<TreeNode*> parents;
  for (int p = 0; p < 3; ++p) parents.push_back(tree.Add(root, ObjectData("P", "TPanel", true)));
  // The loop below adds one child to each parent in turn while its count lasts. All three grow at
  // step 0, the first and third up to step 36, and from step 37 only the first, so the children of
  // different parents are mixed in the order of adding.
  const int counts[] = {1000, 1, 37};
  for (int i = 0; i < 1000; ++i)
    for (int p = 0; p < 3; ++p)
      if (i < counts[p]) {
        ObjectData data(std::to_string(p) + "_" + std::to_string(i), "TButton", true);
        SetProp(data, "Tag", std::to_string(i), vkPlain);
        // The property is set before this call, since packing takes the entries the record has at
        // that moment.
        tree.Pack(tree.Add(parents[static_cast<std::size_t>(p)], std::move(data)));
      }
  for (int p = 0; p < 3; ++p) {
    const TreeNode* parent = parents[static_cast<std::size_t>(p)];
    // A wrong count has to stop the test here, because Item raises an error for an index outside
    // the range.
    ASSERT_EQ(parent->Count(), counts[p]);
    for (int i = 0; i < counts[p]; ++i) {
      const TreeNode* child = parent->Item(i);
      ASSERT_EQ(child->Index(), i);
      ASSERT_EQ(child->Parent(), parent);
      // The name holds the parent's number and the child's place, such as "2_36" for the last
      // child of the third parent, so a child in the wrong array is noticed.
      ASSERT_EQ(child->Data().ObjName, std::to_string(p) + "_" + std::to_string(i));
      ASSERT_EQ(child->Data().Props->Get(0), "Tag=" + std::to_string(i));
    }
  }
}

// Entries packed into the tree's memory read and change as any others, also once the nodes
// belong to another tree and their first tree is gone.
TEST(ComponentTreeTest, PackedEntriesStayWithTheNodes) {
  ComponentTree shown;
  TreeNode* root = nullptr;
  {
    ComponentTree scanned;
    root = scanned.Add(nullptr, "Dialog", ObjectData("Form1", "TForm1", true));
    SetProp(root->Data(), "Caption", "Hello", vkQuoted);
    SetProp(root->Data(), "Left", "8", vkPlain);
    scanned.Pack(root);
    TreeNode* empty = scanned.Add(root, ObjectData("B", "TButton", true));
    scanned.Pack(empty);
    // A record without properties has no list, and packing does not make one.
    EXPECT_FALSE(empty->Data().Props);
    // The nodes must be taken before the closing brace, where their first tree is destroyed.
    shown.TakeNodesOf(scanned);
  }
  // The reference is used across the changes below, so those have to alter this list and not put
  // another in its place.
  PropList& props = *root->Data().Props;
  EXPECT_EQ(props.Value("caption"), "Hello");
  EXPECT_EQ(KindAt(props, 1), vkPlain);
  SetProp(root->Data(), "Caption", "Hi", vkQuoted);  // shorter: in place
  SetProp(root->Data(), "Width", "75", vkPlain);     // more room: moved out
  SetProp(root->Data(), "Left", "", vkPlain);        // deleted
  // Two entries were packed, one was added and one deleted. With Left gone, Width moves up to
  // place 1, and its kind has to move with it.
  ASSERT_EQ(props.Count(), 2);
  EXPECT_EQ(props.Get(0), "Caption=Hi");
  EXPECT_EQ(props.Get(1), "Width=75");
  EXPECT_EQ(KindAt(props, 1), vkPlain);
  // The copy has entries of its own, so clearing the original leaves them readable.
  PropList copy = props;
  props.Clear();
  EXPECT_EQ(copy.Get(1), "Width=75");
}

// The walk is the tree's order whichever order the nodes were added in; a reader adds them in
// that order, others below any node at any time.
TEST(ComponentTreeTest, WalkIsInTreeOrderWhateverTheOrderOfAdding) {
  struct Case {
    const char* name;
    // Each node's parent, by its place in this list (-1 for the top level).
    std::vector<int> parents;
  };
  // In {-1, 0, 0, 1} the last node goes below node 1 after node 2 was added, so the walk must give
  // 0, 1, 3, 2. In the cases where each node follows its predecessor in tree order, the walk
  // equals the order of adding.
  const Case cases[] = {
      {"one node", {-1}},
      {"a reader's order", {-1, 0, 1, 1, 0, 4, 5, 0}},
      {"back up several levels, then down", {-1, 0, 1, 2, 3, 0, 5, 1}},
      {"a second top node, then below the first", {-1, 0, -1, 0}},
      {"below an earlier sibling", {-1, 0, 0, 1}},
      {"below the root after another top node", {-1, -1, 0}},
      {"in order again after a node out of it", {-1, 0, 0, 1, 3, 3, 4}},
      {"only top nodes", {-1, -1, -1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case runs on the tree as built and again after another tree has taken its nodes.
    for (bool taken : {false, true}) {
      ComponentTree made;
      std::vector<TreeNode*> nodes;
      for (int parent : c.parents) {
        TreeNode* under = parent < 0 ? nullptr : nodes[static_cast<std::size_t>(parent)];
        // A node's text is its number in the order of adding, which makes the walked list easy to
        // compare with the case.
        nodes.push_back(
            made.Add(under, std::to_string(nodes.size()), ObjectData("N", "TPanel", true)));
      }
      ComponentTree shown;
      if (taken) shown.TakeNodesOf(made);
      const ComponentTree& tree = taken ? shown : made;
      std::vector<std::string> expected;
      // The expected order comes from Count and Item alone, so it does not depend on the walk
      // under test. Recursion is harmless at the depth of these cases.
      std::function<void(const TreeNode*)> visit = [&](const TreeNode* node) {
        expected.push_back(node->Text());
        for (int i = 0; i < node->Count(); ++i) visit(node->Item(i));
      };
      for (int t = 0; t < tree.TopCount(); ++t) visit(tree.Top(t));
      std::vector<std::string> walked;
      tree.ForEach([&](TreeNode& node) { walked.push_back(node.Text()); });
      EXPECT_EQ(walked, expected);
      // Guards against a node missing from both lists, which would leave them equal.
      EXPECT_EQ(walked.size(), c.parents.size());
    }
  }
}

TEST(ComponentTreeTest, DeepTreeIsWalkedAndFreedWithoutRecursion) {
  // Deep enough that a recursive walk or teardown would exhaust the stack.
  constexpr int kDepth = 200000;
  // Held by pointer so that the test can destroy the tree at a chosen point.
  auto tree = std::make_unique<ComponentTree>();
  TreeNode* node = tree->Add(nullptr, "Dialog", ObjectData());
  // Each node is the only child of the one before, which makes the tree as deep as it is large.
  for (int i = 0; i < kDepth; ++i) node = tree->Add(node, "n", ObjectData());
  int count = 0;
  tree->ForEach([&](TreeNode&) { ++count; });
  // The root counts as one more than the nodes added in the loop.
  EXPECT_EQ(count, kDepth + 1);
  tree->Clear();
  EXPECT_TRUE(tree->Empty());
  // The chain is built again because Clear freed the first one, and the destructor needs a full
  // tree to take down. It also shows that a cleared tree can be filled anew.
  node = tree->Add(nullptr, "Dialog", ObjectData());
  for (int i = 0; i < kDepth; ++i) node = tree->Add(node, "n", ObjectData());
  tree.reset();  // the destructor frees the chain as well
}

}  // namespace
}  // namespace pw
