#include "generate/published_streaming.h"

#include <cctype>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

#include "generate/access_methods.h"
#include "generate/format_value.h"
#include "generate/object_code.h"
#include "platform/ansi.h"
#include "platform/format.h"
#include "publish/property_rows.h"
#include "publish/publish_by_name.h"

namespace pw {

namespace {

// How the writer treats a value of the property's type.
enum class Streamed {
  kOrdinal,     // numbers, enumerations, sets, characters: stored unless equal to the default
  kText,        // left out when empty
  kNumber,      // floating-point and 64-bit numbers: left out when zero
  kList,        // string lists: left out when empty
  kCollection,  // stored when empty too, but reading no items clears none
  kReference,   // components: left out when nil
  kOther,       // events, pictures...: as the class declares them
};

bool OneOf(std::string_view type, std::initializer_list<std::string_view> names) {
  for (std::string_view name : names)
    if (AnsiSameText(type, name)) return true;
  return false;
}

bool IsCharType(std::string_view type) { return OneOf(type, {"Char", "AnsiChar", "WideChar"}); }

// A value as source text; an empty character has none ('' is a string).
CodeText SourceValue(std::string_view text, std::string_view type,
                     const TpropertyMasterList* catalogue, const CodeOrigin& origin) {
  if (text.empty() && IsCharType(type)) return CodeText();
  return FormatValue(text, type, vkNone, catalogue, origin);
}

bool IsIdentifier(std::string_view text) {
  if (text.empty() || std::isdigit(static_cast<unsigned char>(text[0]))) return false;
  for (char ch : text)
    if (!std::isalnum(static_cast<unsigned char>(ch)) && ch != '_') return false;
  return true;
}

// Delphi's enumerations and constants: a lower-case prefix before a capital (alClient,
// clBtnFace, bsDialog) or capitals throughout (DEFAULT_CHARSET); a component is rarely named
// so, and one the tree holds is known by name.
bool LooksLikeConstant(std::string_view text) {
  if (AnsiSameText(text, "True") || AnsiSameText(text, "False")) return true;
  std::size_t lower = 0;
  while (lower < text.size() && std::islower(static_cast<unsigned char>(text[lower]))) ++lower;
  if (lower > 0)
    return lower < text.size() && !std::islower(static_cast<unsigned char>(text[lower]));
  for (char ch : text)
    if (std::islower(static_cast<unsigned char>(ch))) return false;
  return true;
}

bool NamesObject(const ComponentTree& tree, std::string_view name) {
  bool found = false;
  tree.ForEach([&](TreeNode& node) {
    found = found || (node.Data().IsComponent && AnsiSameText(node.Data().ObjName, name));
  });
  return found;
}

bool IsInteger(std::string_view text) {
  std::int64_t value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

Streamed StreamedOf(std::string_view type, std::string_view value, const ComponentTree& tree,
                    const TpropertyMasterList* catalogue) {
  ValueKind kind = catalogue ? catalogue->KindOfType(type) : vkPlain;
  if (kind == vkQuoted) return IsCharType(type) ? Streamed::kOrdinal : Streamed::kText;
  if (kind == vkCollection) return Streamed::kCollection;
  if (kind == vkSkipped)
    return OneOf(type, {"TStrings", "TStringList", "TWideStrings"}) ? Streamed::kList
                                                                    : Streamed::kOther;
  if (kind != vkPlain) return Streamed::kOther;
  if (OneOf(type, {"Double", "Single", "Extended", "Real", "Currency", "Comp", "TDateTime", "TDate",
                   "TTime", "Int64", "UInt64", "QWord"}))
    return Streamed::kNumber;
  if (value.starts_with('[') || IsInteger(value)) return Streamed::kOrdinal;
  if (!value.empty() && (std::isdigit(static_cast<unsigned char>(value[0])) || value[0] == '-'))
    return Streamed::kNumber;
  if (AnsiSameText(value, "nil") || value.find('.') != std::string_view::npos ||
      (IsIdentifier(value) && NamesObject(tree, value)))
    return Streamed::kReference;
  return IsIdentifier(value) && LooksLikeConstant(value) ? Streamed::kOrdinal : Streamed::kOther;
}

// A default the declaration can carry: Delphi keeps it in 32 bits, the smallest of which
// means that there is none.
bool FitsDefault(std::string_view value) {
  if (!IsInteger(value)) return true;
  std::int64_t number = std::strtoll(std::string(value).c_str(), nullptr, 10);
  return number > INT32_MIN && number <= INT32_MAX;
}

bool IsZero(std::string_view value) {
  return std::strtod(std::string(value).c_str(), nullptr) == 0;
}

bool IsCollectionItem(const TreeNode& node) {
  return !node.Data().IsComponent && node.Data().ObjClass == "Section";
}

// Whether the form fills the list or collection that its owner's entry names.
bool FormFills(const TreeNode& owner, std::string_view entry) {
  for (int c = 0; c < owner.Count(); ++c) {
    const TreeNode& child = *owner.Item(c);
    if (child.Data().IsComponent || child.Data().ObjName != entry) continue;
    if (const PropList* lines = child.Data().Props.get(); lines && !lines->Empty()) return true;
    for (int i = 0; i < child.Count(); ++i)
      if (IsCollectionItem(*child.Item(i))) return true;
  }
  return false;
}

// Whether CreateWnd sets the member: the window holds it, or it indexes into lists that the
// window holds.
bool SetWithWindow(const ComponentTree& tree, const TreeNode& owner, std::string_view member,
                   const TpropertyMasterList* catalogue) {
  if (!catalogue) return false;
  std::string_view className = RowClassName(tree, owner, catalogue);
  LateSetting late = catalogue->LateMember(className, member);
  if (late == LateSetting::kWithWindow) return true;
  if (late != LateSetting::kAfterLists) return false;
  for (const PropertyRow& row : PropertyRows(tree, owner, catalogue))
    if ((row.kind == vkStringList || row.kind == vkCollection) &&
        catalogue->LateMember(className, row.name) == LateSetting::kWithWindow)
      return true;
  return false;
}

// Whether the form gives owner the member or one of its sub-properties (Font, Font.Color).
bool FormGives(const ComponentTree& tree, const TreeNode& owner, std::string_view member,
               const TpropertyMasterList* catalogue) {
  for (const PropertyRow& row : PropertyRows(tree, owner, catalogue)) {
    if (row.value.empty() || row.name.size() < member.size()) continue;
    if (AnsiSameText(row.name.substr(0, member.size()), member) &&
        (row.name.size() == member.size() || row.name[member.size()] == '.'))
      return true;
  }
  return false;
}

}  // namespace

PublishedStreaming StreamingOf(const PublishedProperty& row, const ComponentTree& tree,
                               const TpropertyMasterList* catalogue) {
  PublishedStreaming out;
  if (!IsPublishedRow(row)) return out;
  // The published default is set last in the constructor; without one the form's value stays.
  out.assigned =
      SourceValue(row.Value, row.TypeName, catalogue, {"The default value", row.PublishedName});
  CodeText valueCode = out.assigned;
  std::string formEntry;
  const TreeNode* owner = FindObjectNode(tree, row.CompName);
  if (owner)
    for (const PropertyRow& formRow : PropertyRows(tree, *owner, catalogue))
      if (AnsiSameText(formRow.name, row.PropName)) {
        formEntry = std::string(formRow.value);
        if (valueCode.Empty())
          valueCode = SourceValue(formEntry, formRow.type, catalogue,
                                  {"The value", row.CompName, row.PropName});
        break;
      }

  // Setting a font (a colour, a reading order, hints) clears the flag that takes it from the
  // parent: where the constructor sets it, it leaves ParentFont False whatever the class
  // declares, as a form's root does, whose ParentFont the form never stores.
  constexpr std::string_view kParent = "Parent";
  if (valueCode.Empty() && owner && row.PropName.size() > kParent.size() &&
      AnsiSameText(std::string_view(row.PropName).substr(0, kParent.size()), kParent) &&
      FormGives(tree, *owner, std::string_view(row.PropName).substr(kParent.size()), catalogue))
    valueCode = CodeLine("False");
  const std::string& value = valueCode.Text();

  // A handler is stored whenever one is set; it is wired behind everything else.
  out.event = IsEventName(row.PropName);
  if (out.event || IsEventName(row.PropName.substr(row.PropName.rfind('.') + 1))) return out;

  const CodeText name = Identifier(row.PublishedName, {"The published name"});
  auto empties = [&](CodePattern test, CodePattern statement) {
    out.emptyTest = CodeLine(test, name);
    out.emptyStatement = CodeLine(statement, name);
  };
  Streamed streamed = StreamedOf(row.TypeName, value, tree, catalogue);
  bool sets = !value.empty();
  switch (streamed) {
    case Streamed::kOrdinal:
      if (!sets) break;
      if (FitsDefault(value))
        out.defaultClause = CodeLine(" default %s", valueCode);
      else if (!UsesAccessMethods(row))
        out.defaultClause = CodeLine(" nodefault");
      break;
    case Streamed::kText:
      if (sets && value != "''") empties("%s = ''", "%s := ''");
      break;
    case Streamed::kNumber:
      if (sets && !IsZero(value)) empties("%s = 0", "%s := 0");
      break;
    case Streamed::kReference:
      if (sets && !AnsiSameText(value, "nil")) empties("%s = nil", "%s := nil");
      break;
    case Streamed::kList:
    case Streamed::kCollection:
      sets = owner && FormFills(*owner, formEntry);
      if (sets) empties("%s.Count = 0", "%s.Clear");
      break;
    case Streamed::kOther:
      break;
  }
  // Only what the component sets can come in over the user's value.
  if (sets && owner && !row.CompName.empty() &&
      SetWithWindow(tree, *owner, row.PropName, catalogue)) {
    out.heldIn = CodeLine("F%s", name);
    out.heldList = streamed == Streamed::kList;
  }
  return out;
}

PublishedStreams::PublishedStreams(const std::vector<PublishedProperty>& rows,
                                   const ComponentTree& tree, const TpropertyMasterList* catalogue)
    : rows_(rows) {
  streaming_.reserve(rows.size());
  for (const PublishedProperty& row : rows) streaming_.push_back(StreamingOf(row, tree, catalogue));
  // A font or colour published beside the flag that takes it from the parent.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const PublishedProperty& row = rows[i];
    if (!UsesAccessMethods(row)) continue;
    std::string_view member = std::string_view(row.PropName).substr(0, row.PropName.find('.'));
    for (std::size_t j = 0; j < rows.size(); ++j)
      if (IsPublishedRow(rows[j]) && AnsiSameText(rows[j].CompName, row.CompName) &&
          AnsiSameText(rows[j].PropName, "Parent" + std::string(member))) {
        const CodeOrigin origin{"The published property", rows[j].CompName, rows[j].PropName};
        CodeText flag = QualifiedIdentifier(rows[j].PropName, origin);
        streaming_[i].storedUnless =
            row.CompName.empty() ? flag : CodeLine("%s.%s", Identifier(row.CompName, origin), flag);
        break;
      }
  }
  // What the window holds beside a list is an index into it.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (streaming_[i].heldIn.Empty() || streaming_[i].heldList) continue;
    for (std::size_t j = 0; j < rows.size(); ++j)
      if (streaming_[j].heldList && AnsiSameText(rows[j].CompName, rows[i].CompName)) {
        streaming_[i].fitsIn = streaming_[j].heldIn;
        break;
      }
  }
}

bool PublishedStreams::StoresEmptyValues() const {
  for (const PublishedStreaming& s : streaming_)
    if (!s.emptyTest.Empty()) return true;
  return false;
}

bool PublishedStreams::HoldsLists() const {
  for (const PublishedStreaming& s : streaming_)
    if (s.heldList) return true;
  return false;
}

std::unordered_map<std::string, std::string> PublishedStreams::HeldMembers() const {
  std::unordered_map<std::string, std::string> held;
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!streaming_[i].heldIn.Empty())
      held.emplace(AnsiUpperCase(rows_[i].CompName + "." + rows_[i].PropName),
                   rows_[i].PublishedName);
  return held;
}

void PublishedStreams::DeclareFields(CodeBlock& out) const {
  for (std::size_t i = 0; i < rows_.size(); ++i)
    if (!streaming_[i].heldIn.Empty())
      out.Line("  %s: %s;", streaming_[i].heldIn,
               streaming_[i].heldList
                   ? CodeLine("TStrings")
                   : TypeName(rows_[i].TypeName, {"The type", rows_[i].PublishedName}));
}

void PublishedStreams::DeclareStoringMethods(CodeBlock& out) const {
  if (!StoresEmptyValues()) return;
  out.Line("  procedure ReadEmptyValues(Reader: TReader);");
  out.Line("  procedure WriteEmptyValues(Writer: TWriter);");
  out.Line("  procedure DefineProperties(Filer: TFiler); override;");
}

void PublishedStreams::CreateHeldLists(CodeBlock& out) const {
  for (const PublishedStreaming& s : streaming_)
    if (s.heldList) out.Line("  %s := TStringList.Create;", s.heldIn);
}

void PublishedStreams::EmitDestructor(CodeBlock& out, const CodeText& className) const {
  if (!HoldsLists()) return;
  out.Line("");
  out.Line("destructor %s.Destroy;", className);
  out.Line("begin");
  for (const PublishedStreaming& s : streaming_)
    if (s.heldList) out.Line("  %s.Free;", s.heldIn);
  out.Line("  inherited Destroy;");
  out.Line("end;");
}

void PublishedStreams::EmitStoringMethods(CodeBlock& out, const CodeText& className,
                                          bool addressed) const {
  if (!StoresEmptyValues()) return;
  std::vector<std::size_t> stored;
  for (std::size_t i = 0; i < streaming_.size(); ++i)
    if (!streaming_[i].emptyTest.Empty()) stored.push_back(i);
  const CodeText address = addressed ? CodeLine("@") : CodeText();
  auto published = [&](std::size_t i) {
    return Identifier(rows_[i].PublishedName, {"The published name"});
  };
  out.Line("");
  out.Line("{ the designer leaves out an empty value, so reading the form would keep the");
  out.Line("  constructor's: the names of the properties left empty are stored instead }");
  out.Line("procedure %s.DefineProperties(Filer: TFiler);", className);
  out.Line("begin");
  out.Line("  inherited DefineProperties(Filer);");
  out.Line("  Filer.DefineProperty('EmptyValues', %sReadEmptyValues, %sWriteEmptyValues,", address,
           address);
  for (std::size_t k = 0; k < stored.size(); ++k) {
    if (k + 1 < stored.size())
      out.Line("    (%s) or", streaming_[stored[k]].emptyTest);
    else
      out.Line("    (%s));", streaming_[stored[k]].emptyTest);
  }
  out.Line("end;");
  out.Line("");
  out.Line("procedure %s.WriteEmptyValues(Writer: TWriter);", className);
  out.Line("begin");
  out.Line("  Writer.WriteListBegin;");
  for (std::size_t i : stored)
    out.Line("  if %s then Writer.WriteString('%s');", streaming_[i].emptyTest, published(i));
  out.Line("  Writer.WriteListEnd;");
  out.Line("end;");
  out.Line("");
  out.Line("procedure %s.ReadEmptyValues(Reader: TReader);", className);
  out.Line("var");
  out.Line("  Empty: string;");
  out.Line("begin");
  out.Line("  Reader.ReadListBegin;");
  out.Line("  while not Reader.EndOfList do");
  out.Line("  begin");
  out.Line("    Empty := Reader.ReadString;");
  for (std::size_t i : stored)
    out.Line("    if Empty = '%s' then %s;", published(i), streaming_[i].emptyStatement);
  out.Line("  end;");
  out.Line("  Reader.ReadListEnd;");
  out.Line("end;");
}

}  // namespace pw
