#pragma once
// What published properties declare, store and hold so that a form holding the component
// reads back every value its user gave. The designer's writer leaves out a value equal to the
// property's declared default, and an empty text, list or collection, a zero floating-point or
// 64-bit number and a missing reference whatever the declaration says; reading the form then
// leaves what the constructor set. So an ordinal declares the constructor's value as its
// default, and where the constructor sets something else than the empty value the writer
// leaves out, the component stores the names of those empty (EmptyValues) and empties them
// when read. A member that needs its control's window in the VCL (a memo's lines, a list
// box's index) is held by the component until the first window is made.

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "generate/unit_printer.h"
#include "publish/published_table.h"
#include "scan/class_catalogue.h"
#include "scan/component_tree.h"

namespace pw {

// Set once CreateWnd has set what needs the window; until then held values stay in their
// fields.
inline constexpr std::string_view kWindowFilled = "FWindowFilled";

struct PublishedStreaming {
  // The value the constructor gives the property last, as source text (the published table's
  // default); empty when it gives none.
  CodeText assigned;
  // " default V" or " nodefault" for the property's declaration; empty when the declaration
  // needs neither.
  CodeText defaultClause;
  // "X = ''", "X.Count = 0"...: whether the property holds the empty value the writer leaves
  // out, and the statement that empties it; both empty when the constructor sets that value
  // itself or nothing known.
  CodeText emptyTest;
  CodeText emptyStatement;
  // The field that holds the value until the window is made ("FNoteMemo_Lines"), where the
  // constructor sets a member that needs the window; empty otherwise.
  CodeText heldIn;
  bool heldList = false;  // the field is a string list of the component's own
  // The held list a held index points into ("FList1_Items"): until the window is made the
  // index reads -1 where it does not fit, as CreateWnd then leaves it. Empty otherwise.
  CodeText fitsIn;
  // The flag that takes the value from the parent ("ParentFont", "Label1.ParentFont") where it
  // is published beside it: the value is stored only while the flag is off, as the control
  // stores its own, since reading it back would clear the flag again.
  CodeText storedUnless;
  // An event of the sub-component or the component itself: its default handler is wired with
  // the others, once everything is set.
  bool event = false;
};

// row's declaration, storing and holding, from what the constructor sets: the row's default
// value, else the value the form stores for the property (tree and catalogue as generation
// reads them). A property of the component itself without a point in its name is declared
// anew over the inherited one, whose default may differ from what the constructor sets.
PublishedStreaming StreamingOf(const PublishedProperty& row, const ComponentTree& tree,
                               const TpropertyMasterList* catalogue);

// The published rows' streaming and the code it takes, in table order.
class PublishedStreams {
 public:
  PublishedStreams(const std::vector<PublishedProperty>& rows, const ComponentTree& tree,
                   const TpropertyMasterList* catalogue);

  // The row's streaming; rows without a published name have an empty one.
  const PublishedStreaming& Of(std::size_t row) const { return streaming_[row]; }
  bool StoresEmptyValues() const;
  bool HoldsLists() const;
  // OBJECT.MEMBER in capitals -> the published name of the property holding it.
  std::unordered_map<std::string, std::string> HeldMembers() const;

  // Private declarations: the held fields, and the storing methods where a row stores its
  // empty value.
  void DeclareFields(CodeBlock& out) const;
  void DeclareStoringMethods(CodeBlock& out) const;
  // The constructor's first lines: the held lists.
  void CreateHeldLists(CodeBlock& out) const;
  // The destructor that frees the held lists.
  void EmitDestructor(CodeBlock& out, const CodeText& className) const;
  // DefineProperties and the methods that write and read EmptyValues; addressed: methods are
  // handed over as @Method (Free Pascal's own modes).
  void EmitStoringMethods(CodeBlock& out, const CodeText& className, bool addressed) const;

 private:
  const std::vector<PublishedProperty>& rows_;
  std::vector<PublishedStreaming> streaming_;
};

}  // namespace pw
