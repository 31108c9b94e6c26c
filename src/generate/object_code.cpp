#include "generate/object_code.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <exception>
#include <limits>
#include <mutex>
#include <optional>
#include <thread>

#include "generate/format_value.h"
#include "platform/ansi.h"
#include "platform/format.h"

namespace pw {

namespace {

// owner.member, or member alone for the named root, which stands for the component itself.
CodeText Owned(const CodeText& owner, const CodeText& member) {
  return owner.Empty() ? member : CodeLine("%s.%s", owner, member);
}

CodeText ObjectName(std::string_view name) { return OptionalIdentifier(name, {"The object name"}); }

// A property's name as an object's code writes it: Font.Style, Lines.Strings.
CodeText PropertyName(std::string_view name, std::string_view object) {
  return QualifiedIdentifier(name, {"The property name", object});
}

bool IsMenuItem(const ObjectData& data) { return AnsiSameText(data.ObjClass, "TMenuItem"); }

// In the VCL a page control keeps its tabs in its window, and a sheet adds its tab as it joins
// one: in a constructor, where the component has no parent, that fails ("Control has no parent
// window"). A sheet joins its page control once the window is made, and so does what only a
// page has: its place among the pages.
bool JoinsWithWindow(const TreeNode& node, const CodeText& parentName) {
  return !parentName.Empty() && AnsiSameText(node.Data().ObjClass, "TTabSheet");
}

// The reader's node for one collection item (not a list or collection nested in the items).
bool IsCollectionItem(const TreeNode& node) {
  return !node.Data().IsComponent && node.Data().ObjClass == "Section";
}

PropertyRow RootSize(PropertyRow row) {
  row.name = RootMemberFor(row.name);
  return row;
}

// A stored value as a listing shows it: a list or collection by the size of its contents.
std::string ShownValue(const TreeNode& node, const PropList& props, int index) {
  std::string value = props.ValueFromIndex(index);
  ValueKind kind = KindAt(props, index);
  if (kind != vkStringList && kind != vkCollection) return value;
  for (int c = 0; c < node.Count(); ++c) {
    const TreeNode& child = *node.Item(c);
    if (child.Data().IsComponent || child.Data().ObjName != value) continue;
    if (kind == vkCollection) return Format("(%d items)", child.Count());
    const PropList* lines = child.Data().Props.get();
    return Format("(%d lines)", lines ? lines->Count() : 0);
  }
  return value;
}

// prefix.name, name alone for the root.
CodeText Member(const CodeText& prefix, std::string_view name) {
  return Owned(prefix, PropertyName(name, prefix.Text()));
}

// "  prefix.name := value;", without the prefix for the root.
CodeText Assignment(const CodeText& prefix, std::string_view name, const CodeText& value) {
  const CodeText member = PropertyName(name, prefix.Text());
  return prefix.Empty() ? CodeLine("  %s := %s;", member, value)
                        : CodeLine("  %s.%s := %s;", prefix, member, value);
}

// StringList::Value without the copy.
std::string_view ValueOfName(const PropList& list, std::string_view name) {
  int i = list.IndexOfName(name);
  if (i == -1) return std::string_view();
  std::string_view entry = list.Get(i);
  return entry.substr(entry.find('=') + 1);
}

int PlaceOf(std::string_view value) {
  int place = 0;
  std::from_chars(value.data(), value.data() + value.size(), place);
  return place;
}

}  // namespace

std::string_view RootMemberFor(std::string_view member) {
  if (AnsiSameText(member, "ClientWidth")) return "Width";
  if (AnsiSameText(member, "ClientHeight")) return "Height";
  return member;
}

bool IsEventName(std::string_view name) {
  return name.size() > 2 && name.starts_with("On") && name[2] >= 'A' && name[2] <= 'Z';
}

CodeText HandlerLine(const CodeText& member, const CodeText& handler) {
  return CodeLine("  if not Assigned(%s) then %s := %s;", member, member, handler);
}

CodeOrigin ClassOrigin(const ObjectData& data) {
  return {"The class", data.ObjName.empty() ? std::string_view("an object without a name")
                                            : std::string_view(data.ObjName)};
}

namespace {

// The kinds of the item types' types, found once per collection: its items name the same few.
class ItemKinds {
 public:
  explicit ItemKinds(const TpropertyMasterList* catalogue) : catalogue_(catalogue) {}
  ValueKind Of(std::string_view type) {
    for (const auto& [known, kind] : kinds_)
      if (known == type) return kind;
    const ValueKind kind = catalogue_ ? catalogue_->KindOfType(type) : vkPlain;
    kinds_.emplace_back(std::string(type), kind);
    return kind;
  }

 private:
  const TpropertyMasterList* catalogue_;
  std::vector<std::pair<std::string, ValueKind>> kinds_;
};

CodeText ItemValue(const PropList& list, std::string_view name,
                   const TpropertyMasterList* catalogue, const PropList* itemTypes,
                   const CodeOrigin& origin, ItemKinds* kinds) {
  if (name.empty()) {
    int i = IndexOfPropName(list, name);
    if (i == -1) return CodeText();
    std::string type = itemTypes ? itemTypes->Value(name) : std::string();
    if (!type.empty()) return FormatValue(list.Value(name), type, vkNone, catalogue, origin);
    return FormatValue(list.Value(name), std::string_view(), KindAt(list, i), catalogue, origin);
  }
  // The first entry ignoring case holds the value; where it is spelt as name, it is also the
  // first exact one, and one lookup serves for both.
  int first = list.IndexOfName(name);
  if (first == -1) return CodeText();
  std::string_view entry = list.Get(first);
  std::size_t eq = entry.find('=');
  int exact = entry.substr(0, eq) == name ? first : IndexOfPropName(list, name);
  if (exact == -1) return CodeText();
  std::string_view value = entry.substr(eq + 1);
  std::string_view type = itemTypes ? ValueOfName(*itemTypes, name) : std::string_view();
  if (!type.empty())
    return FormatValue(value, type, kinds ? kinds->Of(type) : vkNone, catalogue, origin);
  return FormatValue(value, std::string_view(), KindAt(list, exact), catalogue, origin);
}

}  // namespace

CodeText CollectionItemValue(const PropList& list, std::string_view name,
                             const TpropertyMasterList* catalogue, const PropList* itemTypes,
                             const CodeOrigin& origin) {
  return ItemValue(list, name, catalogue, itemTypes, origin, nullptr);
}

namespace {

// A list's lines: by index when all are numbers (a grid's ColWidths), else Clear and one Add
// per line, since assigning by index fails in an empty list.
// object and list name the list in an error.
void EmitListLines(CodeBlock& out, const PropList& items, const CodeText& indexed,
                   const CodeText& strings, std::string_view object, std::string_view list) {
  // A line the stream holds as a number or identifier is written unquoted.
  auto plain = [&](int j) {
    return PlainValue(items.Get(j), {"The value", object, Format("%s[%d]", list, j)});
  };
  bool numbersOnly = true;
  for (int j = 0; j < items.Count(); ++j) numbersOnly = numbersOnly && KindAt(items, j) == vkPlain;
  if (numbersOnly) {
    for (int j = 0; j < items.Count(); ++j) {
      if (items.Get(j).empty()) continue;
      out.Line("  %s[%d] := %s;", indexed, j, plain(j));
    }
    return;
  }
  out.Line("  %s.Clear;", strings);
  for (int j = 0; j < items.Count(); ++j) {
    std::string_view line = items.Get(j);
    if (KindAt(items, j) == vkPlain && line.empty()) continue;
    out.Line("  %s.Add(%s);", strings,
             KindAt(items, j) == vkPlain ? plain(j) : StringLiteral(line));
  }
}

}  // namespace

void EmitCollectionItems(CodeBlock& out, const TreeNode& node, std::string_view owner,
                         std::string_view property, const TpropertyMasterList* catalogue,
                         const PropList* itemTypes, GenerationReport* report) {
  ItemKinds kinds(catalogue);
  for (int c = 0; c < node.Count(); ++c) {
    const TreeNode& collection = *node.Item(c);
    if (collection.Data().ObjName != property) continue;
    CodeText member = Owned(ObjectName(owner), PropertyName(property, owner));
    // Filled anew each time, since CreateWnd runs again when the window is recreated.
    out.Line("  %s.Clear;", member);
    int index = 0;
    // The lists an item holds come ahead of the item itself.
    std::vector<const TreeNode*> lists;
    for (int g = 0; g < collection.Count(); ++g) {
      const TreeNode& item = *collection.Item(g);
      if (!IsCollectionItem(item)) {
        lists.push_back(&item);
        continue;
      }
      out.Line("%s.Add;", member);
      // Formatted once for all the item's lines.
      const CodeText itemCode = CodeLine("%s[%d]", member, index);
      const std::string& itemName = itemCode.Text();
      std::vector<std::pair<std::string, const PropList*>> itemLists;
      if (const PropList* props = item.Data().Props.get()) {
        for (int i = 0; i < props->Count(); ++i) {
          std::string_view entry = props->Get(i);
          std::size_t eq = entry.find('=');
          std::string_view name =
              eq == std::string_view::npos ? std::string_view() : entry.substr(0, eq);
          if (KindAt(*props, i) == vkStringList) {
            std::string value = props->ValueFromIndex(i);
            auto list = std::find_if(lists.begin(), lists.end(),
                                     [&](const TreeNode* l) { return l->Data().ObjName == value; });
            if (list != lists.end()) {
              const PropList* lines = (*list)->Data().Props.get();
              if (lines && !lines->Empty()) itemLists.emplace_back(name, lines);
              continue;
            }
          }
          CodeText value =
              ItemValue(*props, name, catalogue, itemTypes, {"The value", itemName, name}, &kinds);
          if (value.Empty()) {
            if (report)
              report->Add({Omission::kSkippedValue, !node.Parent(), std::string(owner),
                           node.Data().ObjClass, Format("%s[%d].%s", property, index, name),
                           props->ValueFromIndex(i),
                           itemTypes ? itemTypes->Value(name) : std::string()});
            continue;
          }
          out.Line("  %s.%s := %s;", itemCode, PropertyName(name, itemName), value);
        }
      }
      for (const auto& [name, lines] : itemLists) {
        CodeText strings = CodeLine("%s.%s", itemCode, PropertyName(name, itemName));
        EmitListLines(out, *lines, strings, strings, itemName, name);
      }
      lists.clear();
      ++index;
    }
  }
}

void EmitStringListItems(CodeBlock& out, const TreeNode& node, std::string_view owner,
                         std::string_view property, const CodeText& target) {
  const std::string ownerName(owner);
  for (int c = 0; c < node.Count(); ++c) {
    const TreeNode& list = *node.Item(c);
    if (list.Data().ObjName != property) continue;
    const PropList* items = list.Data().Props.get();
    if (!items || items->Empty()) continue;
    const CodeText ownerCode = ObjectName(ownerName);
    if (target.Empty())
      EmitListLines(
          out, *items, Owned(ownerCode, PropertyName(property, ownerName)),
          Owned(ownerCode, PropertyName(property.substr(0, property.find('.')), ownerName)),
          ownerName, property);
    else
      EmitListLines(out, *items, target, target, ownerName, property);
  }
}

CodeText ReadStoredDataLine(std::string_view object, std::string_view resourceName) {
  return CodeLine("  %s(%s, %s);", CodeLine(kReadStoredData),
                  Identifier(object, {"The object name"}), StringLiteral(resourceName));
}

void LoadCollectionItemClasses(const ComponentTree& tree, TpropertyMasterList& catalogue) {
  TpropertyMasterList::ClassFileHold hold(catalogue);  // one reading for all item classes
  const TreeNode* root = tree.First();
  std::vector<PropertyRow> rows;
  PropertyRowIndex index;
  tree.ForEach([&](TreeNode& node) {
    if (&node != root && !node.Data().IsComponent) return;
    bool owns = false;
    for (int c = 0; c < node.Count() && !owns; ++c) owns = !node.Item(c)->Data().IsComponent;
    if (!owns) return;
    // A row is a collection's only by its entry's kind: a record that stores no collection
    // (most own string lists only) needs no rows.
    const PropList* props = node.Data().Props.get();
    bool collection = false;
    for (int i = 0; props && i < props->Count() && !collection; ++i)
      collection = KindAt(*props, i) == vkCollection;
    if (!collection) return;
    const bool stored = FillStoredRows(tree, node, &catalogue, rows, index);
    for (int c = 0; c < node.Count(); ++c) {
      const std::string& listName = node.Item(c)->Data().ObjName;
      int row = stored ? FindStoredValueRow(rows, listName) : FindValueRow(rows, listName);
      if (row != -1 && rows[row].kind == vkCollection && !rows[row].type.empty())
        catalogue.LoadClassProps(rows[row].type);
    }
  });
}

const PropList* ObjectCodeEmitter::ItemTypes(std::string_view collectionType) const {
  if (!catalogue_ || collectionType.empty()) return nullptr;
  const PropList* types = catalogue_->ClassList(collectionType);
  return types && !types->Empty() ? types : nullptr;
}

ValueKind ObjectCodeEmitter::KindOfType(std::string_view typeName) {
  auto found = kinds_.find(typeName);
  if (found != kinds_.end()) return found->second;
  ValueKind kind = catalogue_ ? catalogue_->KindOfType(typeName) : vkPlain;
  kinds_.emplace(std::string(typeName), kind);
  return kind;
}

// A class the class file does not name (a data set or style book of a third party) is taken
// for a non-visual one when its object stores no size: tab sheets and tool buttons store none
// either, but they sit in a control other than the root, and whatever does is a control.
bool ObjectCodeEmitter::UnknownWithoutSize(const TreeNode& node) const {
  const std::string& className = node.Data().ObjClass;
  if (catalogue_ &&
      (catalogue_->ClassPropCount(className) > 0 || catalogue_->IsNonVisual(className)))
    return false;
  const PropList* props = node.Data().Props.get();
  return !props || (props->IndexOfName("Width") < 0 && props->IndexOfName("Height") < 0);
}

bool ObjectCodeEmitter::IsNonVisual(const std::string& className) {
  auto [it, added] = nonVisual_.try_emplace(className, false);
  if (added && catalogue_) it->second = catalogue_->IsNonVisual(className);
  return it->second;
}

void ObjectCodeEmitter::EmitObjectCode(CodeBlock& constructorCode, CodeBlock& createWndCode,
                                       CodeBlock& handlerCode, const TreeNode* node,
                                       const CodeText& parentName, bool skipCreation) {
  Clear();
  start_ = node;
  std::vector<const TreeNode*> pending{node};
  objectCount_ = 0;
  while (!pending.empty()) {
    const TreeNode* n = pending.back();
    pending.pop_back();
    ++objectCount_;
    if (n->Data().IsComponent) {
      if (int key = NameKey(n->Data().ObjName); key >= 0) laterKeys_.set(static_cast<std::size_t>(key));
    }
    for (int c = 0; c < n->Count(); ++c) pending.push_back(n->Item(c));
  }
  if (!EmitInRanges(constructorCode, createWndCode, node, parentName, skipCreation))
    Emit(constructorCode, createWndCode, node, parentName, skipCreation, false);
  if (!deferred_.empty()) {
    constructorCode.Line("");
    constructorCode.Line(" {setting properties that refer to objects created later }");
    for (const CodeText& line : deferred_) constructorCode.Text(line);
  }
  if (!placesAmongSiblings_.empty()) {
    // Each place set in rising order lands where it belongs: the lower ones are taken already,
    // and the control moves from a higher one.
    std::stable_sort(placesAmongSiblings_.begin(), placesAmongSiblings_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    constructorCode.Line("");
    constructorCode.Line(" {setting places among siblings, now that all exist }");
    for (const auto& place : placesAmongSiblings_) constructorCode.Text(place.second);
  }
  if (!pagePlaces_.empty() || !windowDeferred_.empty()) {
    std::stable_sort(pagePlaces_.begin(), pagePlaces_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    createWndCode.Line("");
    createWndCode.Line(
        " {setting pages and what refers to later objects, now that every sheet has joined }");
    for (auto& place : pagePlaces_) createWndCode.Text(std::move(place.second));
    for (const CodeText& line : windowDeferred_) createWndCode.Text(line);
  }
  if (!handlerLines_.empty()) {
    handlerCode.Line("");
    handlerCode.Line(kHandlersComment);
    for (const CodeText& line : handlerLines_) handlerCode.Text(line);
  }
  Clear();
}

// Known to every thread of a walk shared out: the walk's order, which range failed first, and
// the objects still to be created at each point of the walk.
struct ObjectCodeEmitter::Shared {
  Shared(const std::vector<const TreeNode*>& walk, const TreeNode* start, const ObjectNames& names)
      : order(walk), start_(start), names_(names) {}

  const std::vector<const TreeNode*>& order;
  std::atomic<std::size_t> next{0};  // the next range of the list to take
  std::atomic<std::size_t> failedFrom{std::numeric_limits<std::size_t>::max()};

  void Failed(std::size_t range) {
    std::size_t now = failedFrom.load();
    while (range < now && !failedFrom.compare_exchange_weak(now, range)) {
    }
  }
  // Whether value names an object not yet created once emitted objects of the walk are: as
  // the walk on one thread tells it, for any point of the walk.
  bool RefersToLater(std::string_view value, std::uint64_t emitted) {
    std::call_once(laterMade_, [this] { FindLaterNames(); });
    auto found = firstWritten_.find(AnsiUpperCase(value));
    return found != firstWritten_.end() && found->second >= emitted;
  }

 private:
  // Each object's name with the place in the walk where an object of that name is first
  // written; a name no object written bears stays later throughout.
  void FindLaterNames() {
    std::vector<const TreeNode*> pending{start_};
    while (!pending.empty()) {
      const TreeNode* n = pending.back();
      pending.pop_back();
      if (n->Data().IsComponent && !n->Data().ObjName.empty())
        firstWritten_.try_emplace(AnsiUpperCase(n->Data().ObjName),
                                  std::numeric_limits<std::uint64_t>::max());
      for (int c = 0; c < n->Count(); ++c) pending.push_back(n->Item(c));
    }
    for (std::size_t i = 0; i < order.size(); ++i) {
      auto found = firstWritten_.find(AnsiUpperCase(names_.View(*order[i])));
      if (found != firstWritten_.end() && found->second > i) found->second = i;
    }
  }

  const TreeNode* start_;
  const ObjectNames& names_;
  std::once_flag laterMade_;
  std::unordered_map<std::string, std::uint64_t> firstWritten_;
};

void ObjectCodeEmitter::Clear() {
  notYetCreated_.clear();
  laterKeys_.reset();
  laterKnown_ = false;
  emitted_ = 0;
  deferred_.clear();
  windowDeferred_.clear();
  placesAmongSiblings_.clear();
  pagePlaces_.clear();
  handlerLines_.clear();
}

int ObjectCodeEmitter::NameKey(std::string_view name) {
  // Upper-casing keeps an ASCII character ASCII and every other one not, and leaves the
  // length of each: a name and a value that differ in their first two letters, where those
  // are ASCII, differ upper-cased too.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : static_cast<int>(c); };
  if (name.empty() || static_cast<unsigned char>(name[0]) >= 0x80) return -1;
  if (name.size() == 1) return upper(name[0]) << 7;
  if (static_cast<unsigned char>(name[1]) >= 0x80) return -1;
  return upper(name[0]) << 7 | upper(name[1]);
}

bool ObjectCodeEmitter::RefersToLater(std::string_view value) {
  if (value.empty()) return false;
  // Most values are numbers, strings, sets and constants that begin as no name does.
  if (int key = NameKey(value); key >= 0 && !laterKeys_.test(static_cast<std::size_t>(key)))
    return false;
  if (shared_) return shared_->RefersToLater(value, emitted_);
  if (!laterKnown_) FindLaterNames();
  return notYetCreated_.count(AnsiUpperCase(value)) > 0;
}

// The names of the objects below the walk's start, without those of the objects written so far
// (in the walk's order); from then on each object written takes its name away.
void ObjectCodeEmitter::FindLaterNames() {
  laterKnown_ = true;
  std::unordered_set<std::string> written;
  std::uint64_t seen = 0;
  std::vector<const TreeNode*> pending{start_};
  while (!pending.empty() && seen < emitted_) {
    const TreeNode* n = pending.back();
    pending.pop_back();
    ++seen;
    written.insert(AnsiUpperCase(names_.View(*n)));
    for (int c = n->Count() - 1; c >= 0; --c)
      if (n->Item(c)->Data().IsComponent) pending.push_back(n->Item(c));
  }
  pending.assign(1, start_);
  while (!pending.empty()) {
    const TreeNode* n = pending.back();
    pending.pop_back();
    if (n->Data().IsComponent && !n->Data().ObjName.empty()) {
      std::string name = AnsiUpperCase(n->Data().ObjName);
      if (!written.count(name)) notYetCreated_.insert(std::move(name));
    }
    for (int c = 0; c < n->Count(); ++c) pending.push_back(n->Item(c));
  }
}

struct ObjectCodeEmitter::Range {
  std::size_t from = 0;  // in the walk's order
  std::size_t to = 0;
  std::vector<Frame> above;  // what the objects above the first hand down, from the top
  bool placed = true;        // above is known
  std::exception_ptr error;
  std::unique_ptr<CodeBlock> constructorCode;
  std::unique_ptr<CodeBlock> createWndCode;
  std::vector<CodeText> deferred;
  std::vector<CodeText> windowDeferred;
  std::vector<std::pair<int, CodeText>> placesAmongSiblings;
  std::vector<std::pair<int, CodeText>> pagePlaces;
  std::vector<CodeText> handlerLines;
  std::vector<StoredResource> stored;
  std::vector<std::string> storedObjects;
  int storedBase = 0;
  GenerationReport report;
};

unsigned ObjectCodeEmitter::DefaultThreads() {
  const unsigned cores = std::thread::hardware_concurrency();
  return std::clamp(cores, 1u, kMostThreads);
}

bool ObjectCodeEmitter::SharedFailedBefore() const {
  return shared_->failedFrom.load(std::memory_order_relaxed) < range_;
}

ObjectCodeEmitter::Frame ObjectCodeEmitter::FrameOf(const TreeNode* node, const Frame* parent,
                                                    bool skipCreation) {
  Frame frame{node, CodeText(), false};
  if (!parent && skipCreation) return frame;
  frame.nonVisual = (parent && parent->nonVisual) || IsNonVisual(node->Data().ObjClass) ||
                    (node->Parent() == tree_.First() && UnknownWithoutSize(*node));
  frame.childParent = ObjectName(names_.Of(*node));
  return frame;
}

bool ObjectCodeEmitter::EmitInRanges(CodeBlock& constructorCode, CodeBlock& createWndCode,
                                     const TreeNode* node, const CodeText& parentName,
                                     bool skipCreation) {
  if (threads_ < 2 || objectCount_ < 2 * rangeObjects_) return false;
  // The order the walk on one thread writes the objects in.
  std::vector<const TreeNode*> order;
  order.reserve(objectCount_);
  std::vector<const TreeNode*> pending{node};
  while (!pending.empty()) {
    const TreeNode* n = pending.back();
    pending.pop_back();
    order.push_back(n);
    for (int c = n->Count() - 1; c >= 0; --c)
      if (n->Item(c)->Data().IsComponent) pending.push_back(n->Item(c));
  }
  if (order.size() < 2 * rangeObjects_) return false;

  // A few ranges for each thread, so that one slow range does not hold the others up.
  const std::size_t most = static_cast<std::size_t>(threads_);
  const std::size_t count = std::min((order.size() + rangeObjects_ - 1) / rangeObjects_, most);
  const std::size_t size = (order.size() + count - 1) / count;
  std::vector<Range> ranges((order.size() + size - 1) / size);
  // The catalogue's lazy lookups are done now, while this thread alone reads it.
  if (catalogue_) catalogue_->PrepareForReaders();
  Shared shared(order, node, names_);
  std::unordered_map<const TreeNode*, Frame> frames;
  std::vector<std::size_t> todo;
  for (std::size_t r = 0; r < ranges.size(); ++r) {
    Range& range = ranges[r];
    range.from = r * size;
    range.to = std::min(order.size(), range.from + size);
    range.storedBase = static_cast<int>(stored_.size());
    todo.push_back(r);
    if (range.from == 0) continue;
    std::vector<const TreeNode*> chain;
    for (const TreeNode* n = order[range.from]->Parent(); n; n = n->Parent()) {
      chain.push_back(n);
      if (n == node) break;
    }
    try {
      const Frame* parent = nullptr;
      for (auto n = chain.rbegin(); n != chain.rend(); ++n) {
        auto found = frames.find(*n);
        if (found == frames.end())
          found = frames.emplace(*n, FrameOf(*n, parent, skipCreation)).first;
        parent = &found->second;
        range.above.push_back(*parent);
      }
    } catch (...) {
      // The object above fails where the range that writes it reaches it, earlier in the walk.
      range.placed = false;
      range.error = std::current_exception();
      shared.Failed(r);
    }
  }
  startParent_ = parentName;
  startSkip_ = skipCreation;
  carryReport_ = report_ != nullptr;
  constructorIndent_ = constructorCode.Indent();
  createWndIndent_ = createWndCode.Indent();
  spill_ = constructorCode.SpillTarget();
  windowSpill_ = createWndCode.SpillTarget();
  RunRanges(ranges, todo, shared);
  // The walk on one thread stops at the first error: what the ranges before it gave stands,
  // and the failing one's code up to its error.
  std::size_t reached = ranges.size();
  auto firstError = [&] {
    for (std::size_t r = 0; r < ranges.size(); ++r)
      if (ranges[r].error) return r;
    return ranges.size();
  };
  if (std::size_t failed = firstError(); failed < ranges.size()) reached = failed + 1;

  // A resource of an object whose name gives none is numbered among all of the walk's, which
  // the ranges could not know while they ran side by side.
  todo.clear();
  int base = static_cast<int>(stored_.size());
  for (std::size_t r = 0; r < reached; ++r) {
    Range& range = ranges[r];
    bool renumbered = false;
    for (std::size_t i = 0; i < range.stored.size(); ++i)
      renumbered =
          renumbered || StoredResourceName(carryBinaryFor_, range.storedObjects[i],
                                           base + static_cast<int>(i) + 1) != range.stored[i].name;
    if (renumbered) todo.push_back(r);
    range.storedBase = base;
    base += static_cast<int>(range.stored.size());
  }
  if (!todo.empty()) {
    shared.next = 0;
    shared.failedFrom = std::numeric_limits<std::size_t>::max();
    RunRanges(ranges, todo, shared);
  }
  const std::size_t failed = firstError();

  auto append = [](auto& to, auto& from) {
    to.insert(to.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
  };
  for (std::size_t r = 0; r < reached; ++r) {
    Range& range = ranges[r];
    if (range.constructorCode) constructorCode.Block(std::move(range.constructorCode));
    if (range.createWndCode) createWndCode.Block(std::move(range.createWndCode));
    if (report_)
      for (const ReportEntry& entry : range.report.Entries()) report_->Add(entry);
    if (failed < ranges.size()) continue;
    append(deferred_, range.deferred);
    append(windowDeferred_, range.windowDeferred);
    append(placesAmongSiblings_, range.placesAmongSiblings);
    append(pagePlaces_, range.pagePlaces);
    append(handlerLines_, range.handlerLines);
    append(stored_, range.stored);
    append(storedObjects_, range.storedObjects);
  }
  if (failed < ranges.size()) std::rethrow_exception(ranges[failed].error);
  emitted_ = order.size();
  return true;
}

void ObjectCodeEmitter::RunRanges(std::vector<Range>& ranges, const std::vector<std::size_t>& todo,
                                  Shared& shared) {
  const std::size_t count = std::min<std::size_t>(threads_, todo.size());
  std::vector<std::unique_ptr<ObjectCodeEmitter>> workers;
  for (std::size_t w = 0; w < count; ++w) {
    auto worker = std::make_unique<ObjectCodeEmitter>(tree_, catalogue_, nullptr,
                                                      addressedHandlers_, &names_);
    worker->held_ = held_;
    worker->carryBinaryFor_ = carryBinaryFor_;
    worker->laterKeys_ = laterKeys_;
    worker->start_ = start_;
    worker->objectCount_ = objectCount_;
    worker->progress_ = progress_;
    worker->shared_ = &shared;
    worker->startParent_ = startParent_;
    worker->startSkip_ = startSkip_;
    worker->carryReport_ = carryReport_;
    worker->constructorIndent_ = constructorIndent_;
    worker->createWndIndent_ = createWndIndent_;
    worker->spill_ = spill_;
    worker->windowSpill_ = windowSpill_;
    workers.push_back(std::move(worker));
  }
  auto work = [&](ObjectCodeEmitter& worker) {
    for (;;) {
      const std::size_t next = shared.next.fetch_add(1);
      if (next >= todo.size()) return;
      const std::size_t r = todo[next];
      Range& range = ranges[r];
      if (!range.placed) continue;
      range.error = nullptr;
      try {
        worker.EmitRange(range, r);
      } catch (const Abandoned&) {
        // An earlier range failed; its error is the one that counts.
      } catch (...) {
        range.error = std::current_exception();
        shared.Failed(r);
      }
    }
  };
  {
    std::vector<std::jthread> threads;
    for (std::size_t w = 1; w < workers.size(); ++w) {
      try {
        threads.emplace_back(work, std::ref(*workers[w]));
      } catch (const std::system_error&) {
        break;  // the threads there are take the ranges on
      }
    }
    work(*workers[0]);
  }
  if (progress_) {
    std::uint64_t unreported = 0;
    for (const auto& worker : workers) unreported += std::exchange(worker->unreported_, 0);
    if (unreported > 0 && !progress_->Cancelled()) progress_->Advance(unreported, objectCount_);
  }
}

void ObjectCodeEmitter::EmitRange(Range& range, std::size_t index) {
  range_ = index;
  report_ = nullptr;
  range.report = GenerationReport();
  if (carryReport_) report_ = &range.report;
  range.constructorCode = std::make_unique<CodeBlock>(constructorIndent_);
  range.createWndCode = std::make_unique<CodeBlock>(createWndIndent_);
  range.constructorCode->SpillInto(spill_);
  range.createWndCode->SpillInto(windowSpill_);
  deferred_.clear();
  windowDeferred_.clear();
  placesAmongSiblings_.clear();
  pagePlaces_.clear();
  handlerLines_.clear();
  stored_.clear();
  storedObjects_.clear();
  storedBase_ = range.storedBase;
  emitted_ = range.from;
  CodeBlock& cp = *range.constructorCode;
  CodeBlock& wp = *range.createWndCode;
  std::vector<Frame> frames = range.above;
  for (std::size_t i = range.from; i < range.to; ++i) {
    const TreeNode* n = shared_->order[i];
    Frame frame;
    if (i == 0) {
      frame = EmitNode(cp, wp, n, startParent_, startSkip_, false);
    } else {
      while (frames.back().node != n->Parent()) frames.pop_back();
      const Frame& parent = frames.back();
      frame = EmitNode(cp, wp, n, parent.childParent, false, parent.nonVisual);
    }
    frames.push_back(std::move(frame));
  }
  cp.Close();
  wp.Close();
  range.deferred = std::move(deferred_);
  range.windowDeferred = std::move(windowDeferred_);
  range.placesAmongSiblings = std::move(placesAmongSiblings_);
  range.pagePlaces = std::move(pagePlaces_);
  range.handlerLines = std::move(handlerLines_);
  range.stored = std::move(stored_);
  range.storedObjects = std::move(storedObjects_);
}

std::vector<int> ObjectCodeEmitter::CarriedBinaryEntries(const TreeNode& node, bool known) const {
  std::vector<int> entries;
  const PropList* props = node.Data().Props.get();
  if (!props || !node.Data().Binary) return entries;
  if (!known) {
    for (int i = 0; i < props->Count(); ++i)
      if (KindAt(*props, i) == vkBinary) entries.push_back(i);
    return entries;
  }
  for (const PropertyRow& row : rows_)
    if (row.entry >= 0 && KindAt(*props, row.entry) == vkBinary) entries.push_back(row.entry);
  return entries;
}

CodeText ObjectCodeEmitter::StoreBinaryValues(const TreeNode& node,
                                              const std::vector<int>& entries) {
  const ObjectData& data = node.Data();
  std::vector<std::string> holders;
  for (int entry : entries) holders.push_back(data.Props->Name(entry));
  // In the order the form stores them, which is the order the designer's reading sets them.
  std::vector<const BinaryValue*> values;
  for (const BinaryValue& value : *data.Binary) {
    std::string_view holder =
        std::string_view(value.streamName).substr(0, value.streamName.find('.'));
    for (const std::string& name : holders)
      if (AnsiSameText(name, holder)) {
        values.push_back(&value);
        break;
      }
  }
  const std::string& name = names_.Of(node);
  StoredResource resource{
      StoredResourceName(carryBinaryFor_, name, storedBase_ + static_cast<int>(stored_.size()) + 1),
      ObjectStream(data.ObjClass, name, values)};
  CodeText line = ReadStoredDataLine(name, resource.name);
  stored_.push_back(std::move(resource));
  storedObjects_.push_back(name);
  return line;
}

CodeText ObjectCodeEmitter::FormattedValue(const PropertyRow& row, const CodeText& prefix) {
  ValueKind kind = vkNone;
  // A row of the class being written has its type's kind found once for all its objects.
  if (factsNow_ && row.row >= 0 && static_cast<std::size_t>(row.row) < factsNow_->kinds.size() &&
      factsNow_->rows->rows[static_cast<std::size_t>(row.row)].type.data() == row.type.data()) {
    std::optional<ValueKind>& known = factsNow_->kinds[static_cast<std::size_t>(row.row)];
    if (!known) known = KindOfType(row.type);
    kind = *known;
  } else {
    kind = KindOfType(row.type);
  }
  return FormatValue(row.value, "", kind, catalogue_, {"The value", prefix.Text(), row.name});
}

bool ObjectCodeEmitter::EmitPropertyAssignment(const CodeText& prefix, const PropertyRow& row,
                                               CodeBlock& constructorCode) {
  CodeText value = FormattedValue(row, prefix);
  if (value.Empty()) return false;
  if (RefersToLater(value.Text())) {
    deferred_.push_back(Assignment(prefix, row.name, value));
    return true;
  }
  const CodeText& member = CheckedName(row, prefix);
  if (prefix.Empty())
    constructorCode.Line("  %s := %s;", member, value);
  else
    constructorCode.Line("  %s.%s := %s;", prefix, member, value);
  return true;
}

const CodeText& ObjectCodeEmitter::CheckedName(const PropertyRow& row, const CodeText& prefix) {
  // A row of the class being written is checked once for all its objects.
  if (factsNow_ && row.row >= 0 && static_cast<std::size_t>(row.row) < factsNow_->names.size() &&
      factsNow_->rows->rows[static_cast<std::size_t>(row.row)].name.data() == row.name.data()) {
    std::optional<CodeText>& name = factsNow_->names[static_cast<std::size_t>(row.row)];
    if (!name) name = PropertyName(row.name, prefix.Text());
    return *name;
  }
  name_ = PropertyName(row.name, prefix.Text());
  return name_;
}

void ObjectCodeEmitter::EmitCreation(CodeBlock& cp, CodeBlock& wp, const TreeNode& node,
                                     const CodeText& name, const CodeText& parentName,
                                     bool nonVisual) {
  const std::string& classText = node.Data().ObjClass;
  // Checked once per class where the walk's facts are those of the object's class (all but the
  // root's).
  std::optional<CodeText> own;
  std::optional<CodeText>& checked = &node != tree_.First() ? factsNow_->classCode : own;
  if (!checked) checked = Identifier(classText, ClassOrigin(node.Data()));
  const CodeText& className = *checked;
  cp.Line("");
  cp.Line("  { Create %s }", name);
  // Owned by the component, as the form owns all its objects, so that FindComponent and the
  // names handlers go by find them.
  cp.Line("  %s := %s.Create(Self);", name, className);
  cp.Line("  %s.Name := %s;", name, StringLiteral(name.Text()));
  if (IsMenuItem(node.Data())) {
    // A menu item goes into its menu or its parent item; there is none at the top level.
    if (parentName.Empty()) return;
    if (node.Parent() && IsMenuItem(node.Parent()->Data()))
      cp.Line("  %s.Add( %s );", parentName, name);
    else
      cp.Line("  %s.Items.Add( %s );", parentName, name);
    return;
  }
  // InsertControl takes only a control.
  if (nonVisual) return;
  // A tab sheet is a page only once its page control is set; inserting it is not enough.
  if (JoinsWithWindow(node, parentName)) {
    wp.Line("  %s.PageControl := %s;", name, parentName);
    return;
  }
  if (parentName.Empty())
    cp.Line("  InsertControl( %s );", name);
  else
    cp.Line("  %s.InsertControl( %s );", parentName, name);
}

// A form has no bevel, and the component is no captioned panel: it does not take the name the
// designer gives it as its caption either. A form paints its own colour, where a panel under the
// VCL's themes paints its parent's background unless told otherwise.
void ObjectCodeEmitter::EmitRootLook(CodeBlock& cp) {
  cp.Line("  ControlStyle := ControlStyle - [csSetCaption];");
  cp.Line("  BevelOuter := bvNone;");
  cp.Line("  ParentBackground := False;");
}

// Setting Name outside loading copies it into an empty Caption or Text; where the form stores
// none, the text stays empty. A memo keeps its text in its lines.
void ObjectCodeEmitter::EmitEmptyText(CodeBlock& cp, const CodeText& name,
                                      const ClassFacts& facts) {
  const PropertyRow* text = nullptr;
  const PropertyRow* lines = nullptr;
  if (storedRows_) {
    // The class's rows decide, whether the record gives them a value or not.
    auto stored = [&](int row) {
      for (const PropertyRow& r : rows_)
        if (r.row == row) return r.value;
      return std::string_view();
    };
    const std::vector<PropertyRow>& rows = facts.rows->rows;
    if (facts.textRow >= 0 && stored(facts.textRow).empty())
      cp.Line("  %s.%s := '';", name,
              PropertyName(rows[static_cast<std::size_t>(facts.textRow)].name, name.Text()));
    else if (facts.textRow < 0 && facts.linesRow >= 0 && stored(facts.linesRow).empty())
      cp.Line("  %s.Text := '';", name);
    return;
  }
  for (const PropertyRow& row : rows_) {
    if (!text && (AnsiSameText(row.name, "Caption") || AnsiSameText(row.name, "Text"))) text = &row;
    if (!lines && AnsiSameText(row.name, "Lines")) lines = &row;
  }
  if (text && text->value.empty())
    cp.Line("  %s.%s := '';", name, PropertyName(text->name, name.Text()));
  else if (!text && lines && lines->value.empty())
    cp.Line("  %s.Text := '';", name);
}

ObjectCodeEmitter::ClassFacts& ObjectCodeEmitter::FactsOf(std::string_view className) {
  auto found = facts_.find(className);
  if (found != facts_.end()) return found->second;
  ClassFacts facts;
  facts.className = std::string(className);
  facts.rows = &rowIndex_.Of(catalogue_, className);
  const std::vector<PropertyRow>& rows = facts.rows->rows;
  facts.late.resize(rows.size());
  facts.names.resize(rows.size());
  facts.kinds.resize(rows.size());
  for (const PropertyRow& row : rows) {
    if (facts.textRow < 0 && (AnsiSameText(row.name, "Caption") || AnsiSameText(row.name, "Text")))
      facts.textRow = row.row;
    if (facts.linesRow < 0 && AnsiSameText(row.name, "Lines")) facts.linesRow = row.row;
  }
  return facts_.emplace(facts.className, std::move(facts)).first->second;
}

void ObjectCodeEmitter::ReportUnwritten(const TreeNode& node, bool nonVisual) const {
  const PropList* props = node.Data().Props.get();
  if (!props) return;
  const bool root = &node == tree_.First();
  const bool known =
      catalogue_ && catalogue_->ClassPropCount(RowClassName(tree_, node, catalogue_)) > 0;
  for (int i = 0; i < props->Count(); ++i) {
    if (written_[static_cast<std::size_t>(i)]) continue;
    std::string name = props->Name(i);
    // The form's creation handler becomes the constructor.
    if (root && AnsiSameText(name, "OnCreate")) continue;
    auto row = std::find_if(rows_.begin(), rows_.end(),
                            [i](const PropertyRow& r) { return r.entry == i; });
    const bool listed = row != rows_.end();
    Omission what = Omission::kUnlisted;
    auto decided =
        std::find_if(decided_.begin(), decided_.end(), [i](const auto& d) { return d.first == i; });
    if (decided != decided_.end()) what = decided->second;
    // A non-visual object's Left and Top are the place of its icon on the designer's form.
    else if ((catalogue_ && catalogue_->IsDesignerOnly(name)) ||
             (nonVisual && (AnsiSameText(name, "Left") || AnsiSameText(name, "Top"))))
      what = Omission::kDesignerEntry;
    else if (root && catalogue_ && catalogue_->IsFormOnly(name))
      what = Omission::kFormOnly;
    else if (listed)
      what = Omission::kSkippedValue;
    else if (root && name.rfind("On", 0) == 0)
      what = Omission::kFormEvent;
    else if (!known)
      what = Omission::kUnknownClass;
    report_->Add({what, root, names_.Of(node), node.Data().ObjClass, name,
                  ShownValue(node, *props, i), listed ? std::string(row->type) : std::string()});
  }
}

void ObjectCodeEmitter::ReportProgress(WorkProgress& progress) {
  // The walk counts the objects as it gathers their names.
  progress_ = &progress;
  objectCount_ = 0;
  objectsDone_ = 0;
}

void ObjectCodeEmitter::Emit(CodeBlock& cp, CodeBlock& wp, const TreeNode* node,
                             const CodeText& parentName, bool skipCreation, bool insideNonVisual) {
  const Frame frame = EmitNode(cp, wp, node, parentName, skipCreation, insideNonVisual);
  for (int c = 0; c < node->Count(); ++c) {
    const TreeNode* child = node->Item(c);
    if (child->Data().IsComponent) Emit(cp, wp, child, frame.childParent, false, frame.nonVisual);
  }
}

ObjectCodeEmitter::Frame ObjectCodeEmitter::EmitNode(CodeBlock& cp, CodeBlock& wp,
                                                     const TreeNode* node,
                                                     const CodeText& parentName, bool skipCreation,
                                                     bool insideNonVisual) {
  if (shared_) {
    // Counted in batches: the threads share one count.
    if (progress_ && (progress_->Cancelled() || ++unreported_ == 64)) {
      progress_->Advance(unreported_, objectCount_);
      unreported_ = 0;
    }
    if (SharedFailedBefore()) throw Abandoned();
  } else if (progress_) {
    progress_->Step(++objectsDone_, objectCount_);
  }
  const std::string& nameText = names_.Of(*node);
  const CodeText name = ObjectName(nameText);
  std::string_view rowClass = RowClassName(tree_, *node, catalogue_);
  ClassFacts& facts = FactsOf(rowClass);
  factsNow_ = &facts;
  bool nonVisual = false;
  CodeText childParent;
  if (!skipCreation) {
    // An object other than the root shows the rows of its own class, whose facts these are.
    const bool ownClass = node != tree_.First();
    if (ownClass && !facts.nonVisual) facts.nonVisual = IsNonVisual(node->Data().ObjClass);
    nonVisual = insideNonVisual ||
                (ownClass ? *facts.nonVisual : IsNonVisual(node->Data().ObjClass)) ||
                (node->Parent() == tree_.First() && UnknownWithoutSize(*node));
    EmitCreation(cp, wp, *node, name, parentName, nonVisual);
    childParent = name;
  }
  ++emitted_;
  if (laterKnown_) notYetCreated_.erase(AnsiUpperCase(nameText));

  // A published property may hold a member the form stores no value for; else only the rows
  // with a value matter.
  const PropList* props = node->Data().Props.get();
  storedRows_ = held_.empty() && FillStoredRows(*facts.rows, props, rows_);
  if (!storedRows_) FillPropertyRows(tree_, *node, catalogue_, rows_, rowIndex_);
  written_.assign(props ? static_cast<std::size_t>(props->Count()) : 0, false);
  decided_.clear();
  auto wrote = [this](const PropertyRow& row) {
    if (row.entry >= 0) written_[static_cast<std::size_t>(row.entry)] = true;
  };
  // The binary values are read in one stream, where the first of them stands in the class's
  // order, or with the window where one of them needs it.
  std::vector<int> binaryEntries;
  if (!skipCreation && !carryBinaryFor_.empty())
    binaryEntries =
        CarriedBinaryEntries(*node, catalogue_ && catalogue_->ClassPropCount(rowClass) > 0);
  CodeText readStored;
  bool storedWithWindow = false;
  if (!binaryEntries.empty()) {
    readStored = StoreBinaryValues(*node, binaryEntries);
    for (int entry : binaryEntries) written_[static_cast<std::size_t>(entry)] = true;
    for (const PropertyRow& row : rows_)
      if (row.entry >= 0 && KindAt(*props, row.entry) == vkBinary && catalogue_ &&
          catalogue_->LateMember(rowClass, row.name) == LateSetting::kWithWindow)
        storedWithWindow = true;
  }
  cp.Line("");
  cp.Line(" {setting properties for component %s }", name);
  if (skipCreation)
    EmitRootLook(cp);
  else
    EmitEmptyText(cp, name, facts);
  // A held member is set through the published property that holds it; CreateWnd passes the
  // held value on.
  auto heldBy = [&](std::string_view member) -> const std::string* {
    std::string owned =
        nameText.empty() ? std::string(member) : nameText + "." + std::string(member);
    auto found = held_.find(AnsiUpperCase(owned));
    return found == held_.end() ? nullptr : &found->second;
  };
  // The field that holds a published property's value until the window is made.
  auto field = [](const std::string& published) {
    return CodeLine("F%s", Identifier(published, {"The published name"}));
  };
  auto lateOf = [&](const PropertyRow& row) {
    if (!catalogue_) return LateSetting::kInOrder;
    if (row.row < 0 || static_cast<std::size_t>(row.row) >= facts.late.size())
      return catalogue_->LateMember(rowClass, row.name);
    std::optional<LateSetting>& late = facts.late[static_cast<std::size_t>(row.row)];
    if (!late) late = catalogue_->LateMember(rowClass, row.name);
    return *late;
  };
  // member, value: indexes into the object's lists, and what else its window holds
  std::vector<std::pair<CodeText, CodeText>> afterLists, withWindow;
  // A held value is passed on once the window is made, also one only the published default
  // gives.
  auto passOn = [&](const PropertyRow& row, LateSetting late, const std::string& published) {
    if (late == LateSetting::kAfterLists)
      afterLists.emplace_back(Member(childParent, row.name), field(published));
    else if (RefersToLater(row.value))
      windowDeferred_.push_back(Assignment(childParent, row.name, field(published)));
    else
      withWindow.emplace_back(Member(childParent, row.name), field(published));
  };
  for (const PropertyRow& row : rows_) {
    // A member the form stores no value for matters only when a published property holds it.
    if (row.value.empty() && held_.empty()) continue;
    if (!binaryEntries.empty() && row.entry >= 0 && KindAt(*props, row.entry) == vkBinary) {
      if (!storedWithWindow && !readStored.Empty()) {
        cp.Text(readStored);
        readStored = CodeText();
      }
      continue;
    }
    LateSetting late = lateOf(row);
    const std::string* published = late == LateSetting::kInOrder ? nullptr : heldBy(row.name);
    if (row.value.empty()) {
      if (published && row.kind < vkSkipped) passOn(row, late, *published);
      continue;
    }
    if (row.kind >= vkSkipped) continue;
    // A form's caption is its title, which a panel would paint in its middle.
    if (skipCreation && AnsiSameText(row.name, "Caption")) {
      if (row.entry >= 0) decided_.push_back({row.entry, Omission::kFormOnly});
      continue;
    }
    if (late == LateSetting::kInOrder && !IsEventName(row.name)) {
      if (EmitPropertyAssignment(childParent, skipCreation ? RootSize(row) : row, cp)) wrote(row);
      continue;
    }
    CodeText value = FormattedValue(row, childParent);
    if (value.Empty()) continue;
    wrote(row);
    // A handler wired before the lists are filled would run while the component is built.
    if (IsEventName(row.name)) {
      handlerLines_.push_back(HandlerLine(Member(childParent, row.name),
                                          addressedHandlers_ ? CodeLine("@%s", value) : value));
    } else if (late == LateSetting::kAmongSiblings) {
      (JoinsWithWindow(*node, parentName) ? pagePlaces_ : placesAmongSiblings_)
          .emplace_back(PlaceOf(row.value), Assignment(childParent, row.name, value));
    } else if (published) {
      CodeText line = Assignment(CodeText(), *published, value);
      if (RefersToLater(value.Text()))
        deferred_.push_back(std::move(line));
      else
        cp.Text(line);
      passOn(row, late, *published);
    } else if (late == LateSetting::kAfterLists) {
      afterLists.emplace_back(Member(childParent, row.name), value);
    } else if (RefersToLater(value.Text())) {
      windowDeferred_.push_back(Assignment(childParent, row.name, value));
    } else {
      withWindow.emplace_back(Member(childParent, row.name), value);
    }
  }

  // Lists and collections go into the constructor, before anything streamed can come; those
  // that need the window in the VCL are set once it is made.
  bool listsInWindow = false;
  CodeText heldList;  // the list a user may have given, which an index must fit
  for (int c = 0; c < node->Count(); ++c) {
    const TreeNode& child = *node->Item(c);
    if (child.Data().IsComponent) continue;
    int found = storedRows_ ? FindStoredValueRow(rows_, child.Data().ObjName)
                            : FindValueRow(rows_, child.Data().ObjName);
    if (found == -1) continue;
    const PropertyRow& row = rows_[static_cast<std::size_t>(found)];
    if (row.kind != vkCollection && row.kind != vkStringList) continue;
    const std::string* published = row.kind == vkStringList ? heldBy(row.name) : nullptr;
    bool windowBound = lateOf(row) == LateSetting::kWithWindow;
    listsInWindow = listsInWindow || windowBound;
    bool inWindow = windowBound && !published;
    CodeBlock& out = inWindow ? wp : cp;
    const CodeText list = PropertyName(child.Data().ObjName, nameText);
    out.Line("  {set property %s of %s }", list, name);
    if (row.kind == vkCollection) {
      EmitCollectionItems(out, *node, nameText, row.value, catalogue_, ItemTypes(row.type),
                          report_);
    } else if (published) {
      if (heldList.Empty()) heldList = Member(childParent, row.name);
      EmitStringListItems(cp, *node, nameText, row.value,
                          Identifier(*published, {"The published name"}));
      wp.Line("  {set property %s of %s }", list, name);
      wp.Text(Assignment(childParent, row.name, field(*published)));
    } else {
      EmitStringListItems(out, *node, nameText, row.value);
    }
    wrote(row);
  }
  // An index into a list its user gave (emptied, say) is set only where it fits; beside a list
  // the window holds only such indexes.
  auto setIndex = [&](CodeBlock& out, const CodeText& member, const CodeText& value) {
    if (heldList.Empty())
      out.Line("  %s := %s;", member, value);
    else
      out.Line("  if %s < %s.Count then %s := %s;", value, heldList, member, value);
  };
  for (const auto& [member, value] : afterLists) setIndex(listsInWindow ? wp : cp, member, value);
  for (const auto& [member, value] : withWindow) setIndex(wp, member, value);
  if (!readStored.Empty()) (storedWithWindow ? wp : cp).Text(readStored);
  if (report_) ReportUnwritten(*node, nonVisual);
  return {node, std::move(childParent), nonVisual};
}

}  // namespace pw
