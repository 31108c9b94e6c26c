#pragma once
// The code that rebuilds the form's objects: creation and insertion statements and property
// assignments for the constructor, collection and string-list contents for CreateWnd. Each
// object's values come from its property rows, as the details table would show them.

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "generate/generation_report.h"
#include "generate/object_names.h"
#include "generate/stored_data.h"
#include "generate/unit_printer.h"
#include "platform/work_progress.h"
#include "publish/property_rows.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

// The member the root sets for member of its own: the form's client size is the root's whole
// size, since a panel without a border has its client area all over it, and setting the client
// size itself reads the client area, which in the VCL needs the control's window; a control
// without a parent, as in its constructor, cannot have one ("Control has no parent window").
std::string_view RootMemberFor(std::string_view member);
// Events are named On and a capital, throughout Delphi's library and the LCL.
bool IsEventName(std::string_view name);
// The comment in front of the handlers' lines.
inline constexpr std::string_view kHandlersComment =
    " {wiring event handlers, now that everything is set }";
// The line that wires handler to an event (Owner.OnClick, or OnClick for the component's own)
// where it has none: CreateWnd runs after the component is loaded, and a handler its user gave
// stays.
CodeText HandlerLine(const CodeText& event, const CodeText& handler);

// The class of an object, for the message that refuses it; an object the form left unnamed is
// named by what it is.
CodeOrigin ClassOrigin(const ObjectData& data);

// The value of entry name of an item's properties (the kind by exact name, the value ignoring
// case), formatted by the entry's own kind; empty when the item has no such entry. When
// itemTypes (the class file's name=type list for the collection's type) names a type for the
// entry, that type's kind decides instead, as for an object's properties: the form stream
// stores identifiers such as taCenter like strings. origin names the value in an error.
CodeText CollectionItemValue(const PropList& list, std::string_view name,
                             const TpropertyMasterList* catalogue,
                             const PropList* itemTypes = nullptr,
                             const CodeOrigin& origin = {"The value"});

// Collection contents: per collection, a Clear line, then per item an Add line and one line
// per property. An empty owner name writes the members without prefix. Item values that have
// no source form go into report, when given.
void EmitCollectionItems(CodeBlock& out, const TreeNode& node, std::string_view owner,
                         std::string_view property, const TpropertyMasterList* catalogue,
                         const PropList* itemTypes = nullptr, GenerationReport* report = nullptr);
// String-list contents: Clear and one Add per line; a list of numbers only is set by index.
// With a target, the lines go there instead of to the owner's list.
void EmitStringListItems(CodeBlock& out, const TreeNode& node, std::string_view owner,
                         std::string_view property, const CodeText& target = {});

// The component's method that reads an object's binary values from a resource of the
// component's, and the line of the constructor or CreateWnd that calls it.
inline constexpr std::string_view kReadStoredData = "ReadStoredData";
CodeText ReadStoredDataLine(std::string_view object, std::string_view resourceName);

// Loads the item types of the collections the walk meets (the class file's section for a
// collection's type), so that the catalogue holds all a generation reads before it starts.
void LoadCollectionItemClasses(const ComponentTree& tree, TpropertyMasterList& catalogue);

class ObjectCodeEmitter {
 public:
  // catalogue may be null (no class loaded yet): every type is then plain and every class
  // a control. Every stored value the walk does not write goes into report, when given, with
  // the reason; so the report says exactly what the code leaves out. addressedHandlers: the
  // unit is in a mode of Free Pascal's own ({$MODE OBJFPC}), where a method is assigned to an
  // event as @Method.
  // names: the objects' names, when the caller has them already.
  ObjectCodeEmitter(const ComponentTree& tree, const TpropertyMasterList* catalogue,
                    GenerationReport* report = nullptr, bool addressedHandlers = false,
                    const ObjectNames* names = nullptr)
      : tree_(tree),
        ownNames_(names ? std::optional<ObjectNames>() : std::optional<ObjectNames>(tree)),
        names_(names ? *names : *ownNames_),
        catalogue_(catalogue),
        report_(report),
        addressedHandlers_(addressedHandlers) {}

  // The code of node and, depth first in tree order, of its descendants, into the
  // constructor's body and CreateWnd's, in an order that gives what loading the form gives.
  // An assignment that names an object created later in the walk (FocusControl, PopupMenu,
  // ActivePage...) would assign nil, and a place among siblings (TabOrder) set before they
  // exist comes out wrong; such lines follow all creation code instead. Members the class
  // file sets after the lists follow the object's lists. What needs the control's window
  // goes into CreateWnd, the rest into the constructor, where a streamed value can still
  // follow it. The event handlers are wired in handlerCode, which the caller places behind
  // everything else that is set.
  void EmitObjectCode(CodeBlock& constructorCode, CodeBlock& createWndCode,
                      CodeBlock& handlerCode, const TreeNode* node, const CodeText& parentName,
                      bool skipCreation);
  // Members that published properties hold until the window is made: OBJECT.MEMBER in
  // capitals -> the published name. The constructor sets them through it, and CreateWnd
  // passes on the held value (from the field F and the name).
  void HoldMembers(std::unordered_map<std::string, std::string> held) { held_ = std::move(held); }
  // Each object the walk reaches is a step of progress, which also says when to stop.
  void ReportProgress(WorkProgress& progress);
  // The walk may share its objects out among up to threads threads, in ranges of at least
  // rangeObjects objects in walk order; the code, the stored resources, the report and the
  // first error come out as one thread gives them. A form of fewer than two ranges is walked
  // on the calling thread alone. By default as many threads as the machine runs at once, up to
  // kMostThreads, for ranges of kRangeObjects.
  static constexpr unsigned kMostThreads = 8;
  static constexpr std::size_t kRangeObjects = 1024;
  static unsigned DefaultThreads();
  void UseThreads(unsigned threads, std::size_t rangeObjects) {
    threads_ = threads;
    rangeObjects_ = rangeObjects < 1 ? 1 : rangeObjects;
  }
  // Carries the binary values of the objects the walk creates: each object's go into a stream
  // of their own (StoredResources, named after componentClassName), which the code reads into
  // the object where its first binary property stands, or with the window where one needs
  // it. Without this, they are left out. The root's are the form's and are left out.
  void CarryBinaryData(std::string componentClassName) {
    carryBinaryFor_ = std::move(componentClassName);
  }
  const std::vector<StoredResource>& StoredResources() const { return stored_; }
  // One assignment from a property row; nothing when the value formats as empty text. prefix
  // is the object's name, empty for the component's own properties. Whether a line was
  // written (or held back to be written).
  bool EmitPropertyAssignment(const CodeText& prefix, const PropertyRow& row,
                              CodeBlock& constructorCode);

 private:
  // What an object hands down to its children: the name they join, and whether they are
  // inside a non-visual object.
  struct Frame {
    const TreeNode* node = nullptr;
    CodeText childParent;
    bool nonVisual = false;
  };
  struct Shared;       // what the threads of one walk share
  struct Range;        // a range of the walk's order and what its objects gave
  class Abandoned {};  // a range after one that failed gives nothing that counts

  void Emit(CodeBlock& cp, CodeBlock& wp, const TreeNode* node, const CodeText& parentName,
            bool skipCreation, bool insideNonVisual);
  // One object's code, without its children's.
  Frame EmitNode(CodeBlock& cp, CodeBlock& wp, const TreeNode* node, const CodeText& parentName,
                 bool skipCreation, bool insideNonVisual);
  // The walk shared out among threads; false, writing nothing, where the form is too small.
  bool EmitInRanges(CodeBlock& constructorCode, CodeBlock& createWndCode, const TreeNode* node,
                    const CodeText& parentName, bool skipCreation);
  // What node hands down, found as Emit finds it but writing nothing.
  Frame FrameOf(const TreeNode* node, const Frame* parent, bool skipCreation);
  void RunRanges(std::vector<Range>& ranges, const std::vector<std::size_t>& todo, Shared& shared);
  void EmitRange(Range& range, std::size_t index);
  bool SharedFailedBefore() const;
  void EmitCreation(CodeBlock& cp, CodeBlock& wp, const TreeNode& node, const CodeText& name,
                    const CodeText& parentName, bool nonVisual);
  void EmitRootLook(CodeBlock& cp);
  // What the walk asks of every object of a class, found once per class: the place among the
  // rows of the first Caption or Text and of Lines (-1: none), and each row's late setting.
  struct ClassFacts {
    std::string className;
    const PropertyRowIndex::ClassRows* rows = nullptr;  // held by rowIndex_
    int textRow = -1;
    int linesRow = -1;
    std::vector<std::optional<LateSetting>> late;
    std::vector<std::optional<CodeText>> names;  // each row's name as code, once checked
    std::vector<std::optional<ValueKind>> kinds;  // each row's type's kind, once found
    std::optional<CodeText> classCode;            // the class name as code, once checked
    std::optional<bool> nonVisual;
  };
  // The row's name as code; prefix names the object in the message that refuses it.
  const CodeText& CheckedName(const PropertyRow& row, const CodeText& prefix);
  ClassFacts& FactsOf(std::string_view className);
  void EmitEmptyText(CodeBlock& cp, const CodeText& name, const ClassFacts& facts);
  // prefix: the object's name, for the message that refuses the value.
  CodeText FormattedValue(const PropertyRow& row, const CodeText& prefix);
  // Whether a value names an object the walk has still to create.
  bool RefersToLater(std::string_view value);
  // What a name's first two letters tell it from others when ASCII: -1 when they are not.
  static int NameKey(std::string_view name);
  void FindLaterNames();
  void Clear();
  // The node's stored entries that written_ does not mark, each with why it is left out.
  void ReportUnwritten(const TreeNode& node, bool nonVisual) const;

  // The class file's section for a collection type; null when it has none.
  const PropList* ItemTypes(std::string_view collectionType) const;
  // KindOfType and IsNonVisual, remembered per name: the catalogue's "StringTypes" and
  // "NonVisual" lists do not change while a unit is generated, and the walk asks the same
  // names for every object.
  ValueKind KindOfType(std::string_view typeName);
  bool IsNonVisual(const std::string& className);
  bool UnknownWithoutSize(const TreeNode& node) const;
  // The entries of node's binary values that the code carries, in rows order; a class the
  // class file does not know carries all it stores.
  std::vector<int> CarriedBinaryEntries(const TreeNode& node, bool known) const;
  // node's stream among the stored resources, and the line that reads it.
  CodeText StoreBinaryValues(const TreeNode& node, const std::vector<int>& entries);

  const ComponentTree& tree_;
  const std::optional<ObjectNames> ownNames_;
  const ObjectNames& names_;
  const TpropertyMasterList* catalogue_;
  WorkProgress* progress_ = nullptr;
  std::uint64_t objectCount_ = 0;
  std::uint64_t objectsDone_ = 0;
  GenerationReport* report_;
  bool addressedHandlers_;
  // The rows of the node being written, and which of its entries went into the code; its
  // children are written after it is done with them.
  std::vector<PropertyRow> rows_;
  bool storedRows_ = false;
  ClassFacts* factsNow_ = nullptr;  // of the object being written
  CodeText name_;  // rows_ holds only the rows with an entry (FillStoredRows)
  std::unordered_map<std::string, ClassFacts, PropertyRowIndex::TextHash, std::equal_to<>> facts_;
  std::vector<bool> written_;
  // Entries the walk left out for a reason of its own, which the class file cannot tell.
  std::vector<std::pair<int, Omission>> decided_;
  PropertyRowIndex rowIndex_;
  std::unordered_map<std::string, ValueKind, PropertyRowIndex::TextHash, std::equal_to<>> kinds_;
  std::unordered_map<std::string, bool> nonVisual_;
  // Upper-cased names of the objects the walk has still to create, and the assignments held
  // back until they exist.
  // Made only once a value may name one: most forms' values name none.
  std::unordered_set<std::string> notYetCreated_;
  bool laterKnown_ = false;
  std::bitset<128 * 128> laterKeys_;  // the NameKey of every object's name
  const TreeNode* start_ = nullptr;   // where the walk began
  std::uint64_t emitted_ = 0;         // the objects it has written
  std::vector<CodeText> deferred_;
  // What the window holds that names such an object, set behind all CreateWnd joins.
  std::vector<CodeText> windowDeferred_;
  // Places among siblings with their lines, and the handlers' lines, written at the end; the
  // places of pages once their sheets have joined their page controls.
  std::vector<std::pair<int, CodeText>> placesAmongSiblings_;
  std::vector<std::pair<int, CodeText>> pagePlaces_;
  std::vector<CodeText> handlerLines_;
  std::unordered_map<std::string, std::string> held_;
  std::string carryBinaryFor_;
  std::vector<StoredResource> stored_;
  std::vector<std::string> storedObjects_;  // the object of each of stored_
  unsigned threads_ = DefaultThreads();
  std::size_t rangeObjects_ = kRangeObjects;
  // Set while this emitter writes a range for a walk shared among threads.
  Shared* shared_ = nullptr;
  std::size_t range_ = 0;
  int storedBase_ = 0;            // the resources of the ranges before
  std::uint64_t unreported_ = 0;  // objects written and not yet counted in progress_
  CodeText startParent_;
  bool startSkip_ = false;
  // What a range's blocks and report take after the caller's.
  bool carryReport_ = false;
  std::string constructorIndent_;
  std::string createWndIndent_;
  std::shared_ptr<SpillFile> spill_;
  std::shared_ptr<SpillFile> windowSpill_;
};

}  // namespace pw
