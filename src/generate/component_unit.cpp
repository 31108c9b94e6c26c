#include "generate/component_unit.h"

#include <array>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "generate/access_methods.h"
#include "generate/form_findings.h"
#include "generate/object_code.h"
#include "generate/object_names.h"
#include "generate/published_streaming.h"
#include "generate/stored_data.h"
#include "generate/unit_outline.h"
#include "generate/unit_printer.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/format.h"

namespace pw {

namespace {

// The lines the rewriting writes. A pattern's leading blanks indent it within its block, which
// stands at the indentation of the line it goes beside where it has one.
constexpr std::string_view kCreatedBy = "{ Created by Panelwright }";
constexpr std::string_view kUnitLine = "unit %s;";
constexpr std::string_view kUses = "uses";
constexpr std::string_view kUnitsAlone = "  %s;";
constexpr std::string_view kUnitsFirst = "  %s,";
constexpr std::string_view kUnitsBehindUses = " %s,";
constexpr std::string_view kClassLine = "%s = class( TPanel )      { declare class }";
constexpr std::string_view kField = "    %s: %s;";
constexpr std::string_view kPrivate = "private";
constexpr std::string_view kAccessMethodsComment = "  {declare property access methods}";
constexpr std::string_view kSetterDeclaration = "  procedure set%s( nv: %s);";
constexpr std::string_view kGetterDeclaration = "  function get%s: %s;";
constexpr std::string_view kCreateWndDeclaration = "  procedure CreateWnd; override;";
constexpr std::string_view kPublic = "public";
constexpr std::string_view kConstructorDeclaration =
    "    constructor Create(AOwner:TComponent);override;";
constexpr std::string_view kDestructorDeclaration = "    destructor Destroy; override;";
constexpr std::string_view kWindowFilledField = "  %s: Boolean;";
constexpr std::string_view kPublished = "published";
constexpr std::string_view kPublishedComment = "  {published properties }";
constexpr std::string_view kProperty = "  property %s%s;";
constexpr std::string_view kAccessedProperty = "  property %s : %s read get%s write set%s%s;";
constexpr std::string_view kStoredClause = " stored stores%s";
constexpr std::string_view kStoredDeclaration = "  function stores%s: Boolean;";
constexpr std::string_view kRegisterDeclaration = "procedure Register;";
constexpr std::string_view kRegisterComment = "{ register the component }";
constexpr std::string_view kRegisterCall = "RegisterComponents('Samples',[%s]);";
constexpr std::string_view kCreateWndHeading = "procedure %s.CreateWnd;";
constexpr std::string_view kInheritedCreateWnd = "inherited CreateWnd; {Call inherited first}";
constexpr std::string_view kWindowOnceComment =
    "  { what needs the window is set when the first is made: one made anew keeps it }";
constexpr std::string_view kWindowOnceGuard = "  if %s then Exit;";
constexpr std::string_view kWindowOnceMark = "  %s := True;";
constexpr std::string_view kConstructorHeading = "constructor %s.Create(AOwner:TComponent);";
constexpr std::string_view kInheritedCreate =
    "inherited Create(AOwner); {call inherited creator first }";
constexpr std::string_view kConstructorEnd = "end; {Create}";
constexpr std::string_view kDefaultsComment = "{ set published properties' default values }";
constexpr std::string_view kDefault = "%s := %s;";
constexpr std::string_view kAccessMethodsSection = "{ property access methods }";
constexpr std::string_view kResourceLink = "{$R %s}";
constexpr std::string_view kReadStoredDeclaration =
    "  procedure %s(Instance: TComponent; const ResName: string);";

// How much of the objects' code is kept in memory while the unit is made.
constexpr std::size_t kObjectCodeKept = std::size_t{16} << 20;

SourcePos Start(SourceToken token) { return {token.line, token.begin}; }
SourcePos Behind(SourceToken token) { return {token.line, token.end}; }
bool Earlier(SourceToken a, SourceToken b) {
  return a.line != b.line ? a.line < b.line : a.begin < b.begin;
}

// The visibility word of a section as written again behind declarations put into it.
CodeText SectionWord(const ClassSection& section) {
  CodeText word = Identifier(AnsiLowerCase(section.visibility), {"The section"});
  return section.strict ? CodeLine("strict %s", word) : word;
}

// Replaces every exact occurrence of find, from left to right; with guard, occurrences that
// are part of a replacement text already in place stay.
std::string ReplaceAll(std::string_view text, std::string_view find, std::string_view replacement,
                       bool guard) {
  std::string out;
  while (!text.empty()) {
    std::size_t skip = guard && text.starts_with(replacement) ? replacement.size() : 0;
    if (skip == 0 && text.starts_with(find)) {
      out += replacement;
      text.remove_prefix(find.size());
      continue;
    }
    if (skip == 0) skip = 1;
    out += text.substr(0, skip);
    text.remove_prefix(skip);
  }
  return out;
}

// Source lines from which the outline is read on a thread of its own beside the objects' code;
// below, starting the thread costs more than it saves.
constexpr std::size_t kOutlineApartFrom = 2000;

// The unit's outline and, when a report is asked for, the form members its methods use: on a
// thread of their own, the members read while the rewriting goes on with the outline, or at
// once. Each raises its error where it is asked for, so the rewriting meets the errors in the
// order it would meet them reading the unit first.
class OutlineTask {
 public:
  OutlineTask(const GenerationInput& input, bool report, bool apart)
      : in_(input), report_(report) {
    if (apart) {
      apart_ = true;
      try {
        thread_ = std::thread([this] { Build(); });
        return;
      } catch (const std::system_error&) {
        apart_ = false;  // no thread to be had: read here
      }
    }
    Build();
  }
  OutlineTask(const OutlineTask&) = delete;
  OutlineTask& operator=(const OutlineTask&) = delete;
  // Nothing runs on once the rewriting is over, whatever ended it.
  ~OutlineTask() { Join(); }

  bool Apart() const { return apart_; }
  // Waits for the outline, not for the members behind it; raises what reading it raised.
  const UnitOutline& Outline() {
    if (apart_) {
      std::unique_lock<std::mutex> lock(mutex_);
      read_.wait(lock, [this] { return outlineRead_; });
    }
    if (outlineError_) std::rethrow_exception(outlineError_);
    return outline_;
  }
  // The form members the methods use, as ReportFormMembers reports them; raises what it raised.
  void ReportMembers(GenerationReport& report) {
    const UnitOutline& outline = Outline();
    if (!apart_) {
      ReportFormMembers(in_.sourceLines, outline, in_.formClassName, in_.formObjectName, report);
      return;
    }
    Join();
    if (membersError_) std::rethrow_exception(membersError_);
    report.Append(std::move(members_));
  }

 private:
  void Build() {
    try {
      outline_ = BuildUnitOutline(in_.sourceLines, in_.formClassName, in_.formObjectName);
    } catch (...) {
      outlineError_ = std::current_exception();
    }
    if (apart_) {
      // From here on both threads only read the outline.
      std::lock_guard<std::mutex> lock(mutex_);
      outlineRead_ = true;
      read_.notify_all();
    }
    if (outlineError_ || !apart_ || !report_) return;
    try {
      members_.SetForm(std::string(in_.formObjectName), std::string(in_.formClassName));
      ReportFormMembers(in_.sourceLines, outline_, in_.formClassName, in_.formObjectName,
                        members_);
    } catch (...) {
      membersError_ = std::current_exception();
    }
  }
  void Join() {
    if (thread_.joinable()) thread_.join();
  }

  const GenerationInput& in_;
  const bool report_;
  bool apart_ = false;
  std::mutex mutex_;
  std::condition_variable read_;
  bool outlineRead_ = false;
  std::thread thread_;
  UnitOutline outline_;
  std::exception_ptr outlineError_;
  GenerationReport members_;
  std::exception_ptr membersError_;
};

class UnitRewriter {
 public:
  // tableNumbers: each published row's number in the table, counted from 1.
  UnitRewriter(const GenerationInput& input, const std::vector<int>& tableNumbers,
               std::string& componentClassName, GenerationReport* report, bool outlineApart)
      : in_(input),
        tableNumbers_(tableNumbers),
        report_(report),
        task_(input, report != nullptr, outlineApart),
        componentClassName_(componentClassName) {}

  void Run() {
    // Read at once, the outline raises its error before anything else is done.
    if (!task_.Apart()) Begin();
    try {
      componentName_ = Identifier(in_.componentName, {"The component name"});
      CheckPublishedRows();
    } catch (...) {
      Begin();
      throw;
    }
    streams_.emplace(in_.published, in_.tree, in_.catalogue);
    names_.emplace(in_.tree);
    // The objects' code needs of the outline only whether the unit addresses methods; it is
    // written while the outline is read, into blocks placed where it goes once the steps in
    // front of it are done. What it raises, it raises there.
    if (MayNameMode(in_.sourceLines)) Begin();
    EmitObjectCode(outline_ ? outline_->addressedMethods : false);
    Begin();
    UnitLine();
    fields_ = MissingFields();
    UsesUnits();
    ClassLine();
    componentClassName_ = componentName_.Text();
    PrivateSection();
    // Written before the published section: where neither public nor published stands in the
    // class, both go in front of its end, the public one first.
    ConstructorDeclaration();
    PublishedSection();
    RemoveFormVariable();
    RemoveFormCreateDeclaration();
    RegisterDeclaration();
    CodeBlock& createWnd = RegisterAndCreateWnd();
    CodeBlock& once = createWnd.Block();
    CodeBlock& windowCode = createWnd.Block(std::move(windowCode_));
    CodeBlock& handlers = createWnd.Block(std::move(handlers_));
    Constructor constructor = ConstructorBody();
    streams_->CreateHeldLists(*constructor.body);
    constructor.body->Block(std::move(objectCode_));
    if (report_) report_->Append(std::move(emitted_));
    if (emitError_) std::rethrow_exception(emitError_);
    PublishedDefaults(*constructor.body, handlers);
    if (windowCode.LineCount() > 0 || handlers.LineCount() > 0) SetOnceWithWindow(once);
    streams_->EmitDestructor(*constructor.accessMethods, componentName_);
    streams_->EmitStoringMethods(*constructor.accessMethods, componentName_,
                                 outline_->addressedMethods);
    StoredData(*constructor.accessMethods);
    AccessMethods(*constructor.accessMethods);
    FinalPass();
  }

  // Whether the outline was read, so that there is a unit to print.
  bool Printable() const { return printer_.has_value(); }
  void Print(UnitText& out) {
    if (in_.sourceHolder) out.Keep(in_.sourceHolder);
    printer_->Print(out, in_.sourceHolder != nullptr);
  }
  // The resource file the unit links; an empty one when it links none.
  UnitResource Resource() const {
    if (stored_.empty()) return {};
    return {ResourceFileName(), ResourceFile(stored_)};
  }
  void ReportFormMembers(GenerationReport& report) { task_.ReportMembers(report); }

 private:
  struct Constructor {
    CodeBlock* body;
    CodeBlock* accessMethods;  // the block right behind the constructor
  };

  const FormClass& Class() const { return outline_->formClass; }

  // The outline from here on, and the printer that writes at its places.
  void Begin() {
    if (outline_) return;
    outline_ = &task_.Outline();
    printer_.emplace(in_.sourceLines, outline_->lineStates);
  }

  // Into blocks of their own, with what it reports apart; an error is kept for its turn.
  void EmitObjectCode(bool addressedMethods) {
    objectCode_ = std::make_unique<CodeBlock>();
    windowCode_ = std::make_unique<CodeBlock>();
    handlers_ = std::make_unique<CodeBlock>();
    // The objects' code grows with the form; beyond a budget it waits in a file.
    auto spill = std::make_shared<SpillFile>(kObjectCodeKept);
    for (CodeBlock* block : {objectCode_.get(), windowCode_.get(), handlers_.get()})
      block->SpillInto(spill);
    const TreeNode* root = in_.tree.First();
    if (!root) return;
    if (report_) emitted_.SetForm(std::string(in_.formObjectName), std::string(in_.formClassName));
    try {
      ObjectCodeEmitter emitter(in_.tree, in_.catalogue, report_ ? &emitted_ : nullptr,
                                addressedMethods, &*names_);
      emitter.HoldMembers(streams_->HeldMembers());
      if (in_.progress) emitter.ReportProgress(*in_.progress);
      if (in_.objectThreads > 0 || in_.objectRange > 0)
        emitter.UseThreads(
            in_.objectThreads > 0 ? in_.objectThreads : ObjectCodeEmitter::DefaultThreads(),
            in_.objectRange > 0 ? in_.objectRange : ObjectCodeEmitter::kRangeObjects);
      emitter.CarryBinaryData(componentName_.Text());
      emitter.EmitObjectCode(*objectCode_, *windowCode_, *handlers_, root, CodeText(), true);
      stored_ = emitter.StoredResources();
    } catch (...) {
      emitError_ = std::current_exception();
    }
  }

  // The published rows' cells as code, checked before anything is written from them.
  void CheckPublishedRows() {
    for (std::size_t i = 0; i < in_.published.size(); ++i) {
      const PublishedProperty& row = in_.published[i];
      if (!IsPublishedRow(row)) continue;
      published_.push_back({i, &row, PublishedCode(row, tableNumbers_[i], in_.catalogue)});
    }
    CheckPublishedNamesAreNew();
  }

  // A class declares each name once: two rows of one published name would give a unit that
  // does not compile (a row named as an object is looked for where the fields are).
  void CheckPublishedNamesAreNew() {
    for (const PublishedRow& row : published_) {
      auto [at, added] = publishedNames_.emplace(UpperAZ(row.row->PublishedName), row.index);
      if (!added)
        throw Error(Format("Published rows %d and %d have the same name, %s; a class declares "
                           "each property once",
                           tableNumbers_[at->second], tableNumbers_[row.index],
                           row.code.name.Text()));
    }
  }

  void UnitLine() {
    if (!outline_->unitKeyword.Found()) throw Error("No 'UNIT' in source");
    // Unit scope names (Vcl.MyPanel) are unit names too.
    CodeText unitName = QualifiedIdentifier(in_.unitName, {"The unit name"});
    printer_->Rewrite(outline_->unitKeyword, outline_->unitHeadingEnd, CodeLine(kUnitLine, unitName),
                     false);
    // Free Pascal reads the literals' #$XXXX codes as characters only in a unit with a code
    // page. A byte order mark would give it one too, but Delphi 7 refuses that.
    printer_->After(outline_->unitHeadingEnd).Line(kCodePageDirective);
    CodeBlock& header = printer_->Before(outline_->unitKeyword);
    header.Line(kCreatedBy);
    header.Line(kRightsNotice);
  }

  // ExtCtrls for TPanel, and the unit of each field's class and published property's type: a
  // field declared for an object the class does not declare (an inherited form's control), or a
  // published popup menu or image list, may name a type of a unit the form's unit does not use.
  void UsesUnits() {
    if (!outline_->interfaceKeyword.Found()) throw Error("No 'INTERFACE' in source");
    const UsesClause& uses = outline_->interfaceUses;
    std::vector<std::string> units;
    auto need = [&](std::string_view unit) {
      if (unit.empty() || uses.Names(unit)) return;
      for (const std::string& named : units)
        if (AnsiSameText(named, unit)) return;
      units.emplace_back(unit);
    };
    need("ExtCtrls");
    if (in_.catalogue) {
      for (const Field& field : fields_) need(in_.catalogue->UnitOf(field.className.Text()));
      for (const PublishedProperty& row : in_.published)
        if (IsPublishedRow(row)) need(in_.catalogue->UnitOf(row.TypeName));
    }
    if (units.empty()) return;
    // The interface names them now, and a unit may not be used twice.
    CodeText list;
    for (const std::string& unit : units) {
      RemoveFromUses(outline_->implementationUses, unit);
      CodeText name = QualifiedIdentifier(unit, {"A unit the class file names"});
      list = list.Empty() ? std::move(name) : CodeLine("%s, %s", list, name);
    }
    if (!uses.keyword.Found()) {
      CodeBlock& clause = printer_->After(outline_->interfaceKeyword);
      clause.Line(kUses);
      clause.Line(kUnitsAlone, list);
      clause.Line("");
    } else if (printer_->MoreBehind(uses.keyword)) {
      // A new line there would cut the clause off.
      printer_->InsertText(uses.keyword, CodeLine(kUnitsBehindUses, list));
    } else {
      printer_->After(uses.keyword).Line(kUnitsFirst, list);
    }
  }

  void RemoveFromUses(const UsesClause& uses, std::string_view name) {
    const UsesClause::Unit* unit = uses.Find(name);
    if (!unit) return;
    std::size_t i = static_cast<std::size_t>(unit - uses.units.data());
    if (uses.units.size() == 1)
      printer_->Remove(Start(uses.keyword), Behind(uses.semicolon));
    else if (i + 1 < uses.units.size())
      printer_->Remove(Start(unit->first), Start(uses.units[i + 1].first));
    else
      printer_->Remove(Behind(uses.units[i - 1].last), Behind(unit->last));
  }

  void ClassLine() {
    if (!Class().name.Found())
      throw Error(Format("No '%s = class' in the interface", in_.formClassName));
    printer_->Rewrite(Class().name, Class().headingEnd, CodeLine(kClassLine, componentName_), false);
    DeclareFields();
  }

  struct Field {
    CodeText name;
    CodeText className;
  };

  // Every object the constructor creates needs a field; inherited forms and embedded frames
  // have objects that their class does not declare, and an object stored without a name has
  // none either.
  std::vector<Field> MissingFields() const {
    // A large form's table of members is far larger than a cache: each name's place in it is
    // asked for a few objects ahead of its turn.
    constexpr std::size_t kAhead = 16;
    struct Folded {
      const TreeNode* node = nullptr;
      std::string name;
      std::uint32_t hash = 0;
    };
    std::array<Folded, kAhead> ahead;
    std::size_t first = 0;
    std::size_t held = 0;
    const NameSet& members = Class().members;
    const ObjectNames& names = *names_;
    std::vector<Field> fields;
    std::unordered_set<std::string> added;
    auto take = [&] {
      const Folded& object = ahead[first];
      first = (first + 1) % kAhead;
      --held;
      if (!publishedNames_.empty())
        if (auto at = publishedNames_.find(object.name); at != publishedNames_.end())
          throw Error(
              Format("Published row %d has the name of the object %s; a class declares "
                     "each name once",
                     tableNumbers_[at->second], names.View(*object.node)));
      if (members.count(object.name, object.hash) || !added.insert(object.name).second) return;
      const ObjectData& data = object.node->Data();
      // The class first: an object the form left unnamed is named after it.
      CodeText type = Identifier(data.ObjClass, ClassOrigin(data));
      fields.push_back(
          {Identifier(names.View(*object.node), {"The object name"}), std::move(type)});
    };
    const TreeNode* root = in_.tree.First();
    in_.tree.ForEach([&](TreeNode& node) {
      if (&node == root || !node.Data().IsComponent) return;
      if (held == kAhead) take();
      Folded& object = ahead[(first + held++) % kAhead];
      object.node = &node;
      const std::string_view given = names.View(node);
      object.name.assign(given);
      for (char& c : object.name)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      object.hash = NameSet::HashOf(object.name);
      members.Prefetch(object.hash);
    });
    while (held > 0) take();
    return fields;
  }

  void DeclareFields() {
    if (fields_.empty()) return;
    CodeBlock& block = printer_->After(Class().headingEnd);
    for (const Field& field : fields_) block.Line(kField, field.name, field.className);
  }

  // A field may not follow a method or property in its section: where the section declares
  // fields, it is opened again behind the declarations written into it.
  static void ReopenBeforeFields(CodeBlock& block, const ClassSection& section) {
    if (section.declaresFields) block.Line("%s", SectionWord(section));
  }

  void PrivateSection() {
    const ClassSection* section = Class().Section("PRIVATE");
    CodeBlock* block = nullptr;
    if (section) {
      block = &printer_->After(section->keyword, printer_->Indentation(section->keyword));
    } else if (Class().end.Found()) {
      // The unit implements CreateWnd and the access methods, so they are declared also
      // where the class has no private section of its own.
      block = &printer_->Before(Class().end, printer_->Indentation(Class().end));
      block->Line(kPrivate);
    } else {
      return;
    }
    // Fields first: a field may not follow a method.
    windowFilledField_ = &block->Block(block->Indent());
    streams_->DeclareFields(*block);
    block->Line(kAccessMethodsComment);
    for (const PublishedRow& row : published_) {
      if (!UsesAccessMethods(*row.row)) continue;
      block->Line(kSetterDeclaration, row.code.name, row.code.type);
      block->Line(kGetterDeclaration, row.code.name, row.code.type);
      if (!streams_->Of(row.index).storedUnless.Empty())
        block->Line(kStoredDeclaration, row.code.name);
    }
    block->Line(kCreateWndDeclaration);
    storedDataDeclaration_ = &block->Block(block->Indent());
    streams_->DeclareStoringMethods(*block);
    if (section) ReopenBeforeFields(*block, *section);
  }

  void RequireClassEnd() const {
    if (!Class().end.Found()) throw Error("Class declaration not properly ended.");
  }

  // Behind the class's first public section, else in a public section of its own in front of
  // its first published section (the one written at its end where it has none).
  void ConstructorDeclaration() {
    RequireClassEnd();
    const ClassSection* publicSection = Class().Section("PUBLIC");
    const ClassSection* publishedSection = Class().Section("PUBLISHED");
    if (publicSection &&
        (!publishedSection || Earlier(publicSection->keyword, publishedSection->keyword))) {
      SourceToken keyword = publicSection->keyword;
      CodeBlock& block = printer_->After(keyword, printer_->Indentation(keyword));
      block.Line(kConstructorDeclaration);
      if (streams_->HoldsLists()) block.Line(kDestructorDeclaration);
      ReopenBeforeFields(block, *publicSection);
      return;
    }
    SourceToken before = publishedSection ? publishedSection->keyword : Class().end;
    CodeBlock& block = printer_->Before(before, printer_->Indentation(before));
    block.Text(CodeLine(kPublic));  // at the line's start, as the generated units have it
    block.Line(kConstructorDeclaration);
    if (streams_->HoldsLists()) block.Line(kDestructorDeclaration);
  }

  void PublishedSection() {
    RequireClassEnd();
    const ClassSection* section = Class().Section("PUBLISHED");
    CodeBlock* block = nullptr;
    if (section) {
      block = &printer_->After(section->keyword, printer_->Indentation(section->keyword));
    } else {
      block = &printer_->Before(Class().end, printer_->Indentation(Class().end));
      block->Line(kPublished);
    }
    block->Line(kPublishedComment);
    for (const PublishedRow& row : published_) {
      const CodeText& name = row.code.name;
      const PublishedStreaming& streaming = streams_->Of(row.index);
      const CodeText clause =
          streaming.storedUnless.Empty()
              ? streaming.defaultClause
              : CodeLine("%s%s", CodeLine(kStoredClause, name), streaming.defaultClause);
      if (UsesAccessMethods(*row.row))
        block->Line(kAccessedProperty, name, row.code.type, name, name, clause);
      else
        block->Line(kProperty, name, clause);
    }
    if (section) ReopenBeforeFields(*block, *section);
  }

  // The form variable goes, and its var section with it when it declares nothing else.
  void RemoveFormVariable() {
    const FormVariable& variable = outline_->formVariable;
    if (!variable.varKeyword.Found()) return;
    const std::vector<SourceToken>& names = variable.declaration.names;
    std::size_t i = variable.name;
    if (names.size() == 1) {
      printer_->Remove(Start(names[0]), Behind(variable.declaration.semicolon));
      if (!variable.sectionDeclaresMore)
        printer_->Remove(Start(variable.varKeyword), Behind(variable.varKeyword));
    } else if (i + 1 < names.size()) {
      printer_->Remove(Start(names[i]), Start(names[i + 1]));
    } else {
      printer_->Remove(Behind(names[i - 1]), Behind(names[i]));
    }
  }

  void RemoveFormCreateDeclaration() {
    if (Class().formCreateFirst.Found())
      printer_->Remove(Start(Class().formCreateFirst), Behind(Class().formCreateLast));
  }

  void RegisterDeclaration() {
    if (!outline_->implementationKeyword.Found()) throw Error("No 'IMPLEMENTATION' in source");
    CodeBlock& block = printer_->Before(outline_->implementationKeyword);
    block.Line("");
    block.Line(kRegisterDeclaration);
  }

  // Register's and CreateWnd's bodies in front of the implementation's first routine, or of
  // whatever comes first behind its declarations; returns CreateWnd's body.
  CodeBlock& RegisterAndCreateWnd() {
    if (!outline_->firstImplementationCode.Found())
      throw Error("No 'PROCEDURE', 'FUNCTION' or 'END.' after 'IMPLEMENTATION'");
    if (!outline_->finalEnd.Found()) throw Error("No 'END.' in source");
    CodeBlock& block = printer_->Before(outline_->firstImplementationCode);
    block.Line(kRegisterComment);
    block.Line(kRegisterDeclaration);
    block.Line("begin");
    block.Line(kRegisterCall, componentName_);
    block.Line("end;");
    block.Line("");
    block.Line(kCreateWndHeading, componentName_);
    block.Line("begin");
    block.Line(kInheritedCreateWnd);
    CodeBlock& body = block.Block();
    block.Line("end;");
    block.Line("");
    return body;
  }

  // The constructor: the FormCreate handler made into one, or a new one behind CreateWnd.
  Constructor ConstructorBody() {
    const Routine* handler = outline_->FormCreateHandler();
    if (!handler) {
      CodeBlock& block = printer_->Before(outline_->firstImplementationCode);
      block.Line(kConstructorHeading, componentName_);
      block.Line("begin");
      block.Line(kInheritedCreate);
      CodeBlock& body = block.Block();
      block.Line(kConstructorEnd);
      CodeBlock& accessMethods = block.Block();
      block.Line("");
      return {&body, &accessMethods};
    }
    if (!handler->begin.Found()) throw Error("No 'BEGIN' in the FormCreate handler");
    if (!handler->end.Found()) throw Error("No 'END' closing the FormCreate handler");
    printer_->Rewrite(handler->first, handler->headingEnd,
                     CodeLine(kConstructorHeading, componentName_), true);
    // The handler's own statements follow the new code: nothing may run before the panel
    // exists.
    CodeBlock& opening = printer_->After(handler->begin);
    opening.Line(kInheritedCreate);
    CodeBlock& body = opening.Block();
    opening.Line("");
    SourceToken end = handler->endSemicolon.Found() ? handler->endSemicolon : handler->end;
    return {&body, &printer_->After(end)};
  }

  // What the window holds, its lists, and the handlers that must not run before, are set
  // when the first window is made; a later one keeps them, and a value given since is the
  // user's.
  void SetOnceWithWindow(CodeBlock& once) {
    const CodeText filled = CodeLine(kWindowFilled);
    once.Line(kWindowOnceComment);
    once.Line(kWindowOnceGuard, filled);
    once.Line(kWindowOnceMark, filled);
    if (windowFilledField_) windowFilledField_->Line(kWindowFilledField, filled);
  }

  // Last in the constructor, where a streamed value can still follow; handlers with the
  // others, behind everything that is set.
  void PublishedDefaults(CodeBlock& constructor, CodeBlock& handlers) {
    constructor.Line("");
    constructor.Line(kDefaultsComment);
    bool handlersOpened = handlers.LineCount() > 0;
    for (const PublishedRow& row : published_) {
      const PublishedStreaming& streaming = streams_->Of(row.index);
      const CodeText& value = streaming.assigned;
      if (value.Empty()) continue;
      if (!streaming.event) {
        const std::string& name = row.row->PublishedName;
        std::string_view member =
            row.row->CompName.empty() ? RootMemberFor(name) : std::string_view(name);
        constructor.Line(
            kDefault, member == name ? row.code.name : Identifier(member, {"The published name"}),
            value);
        continue;
      }
      if (!handlersOpened) {
        handlers.Line("");
        handlers.Line(kHandlersComment);
      }
      handlersOpened = true;
      // A row of the component's own event under its own name has no access methods to reach it by.
      handlers.Text(HandlerLine(row.code.target.Empty() ? row.code.name : row.code.target,
                                outline_->addressedMethods ? CodeLine("@%s", value) : value));
    }
  }

  void AccessMethods(CodeBlock& block) {
    block.Line("");
    block.Line(kAccessMethodsSection);
    for (const PublishedRow& row : published_)
      if (UsesAccessMethods(*row.row))
        EmitAccessMethods(block, row.code, componentName_, streams_->Of(row.index));
  }

  std::string ResourceFileName() const { return componentClassName_ + ".res"; }

  // The objects' binary values come from a resource file of the component's own, linked behind
  // the implementation keyword; a method of the component reads each object's stream.
  void StoredData(CodeBlock& block) {
    if (stored_.empty()) return;
    const CodeText readStoredData = CodeLine(kReadStoredData);
    printer_->After(outline_->implementationKeyword)
        .Line(kResourceLink, CodeLine("%s.res", componentName_));
    if (storedDataDeclaration_)
      storedDataDeclaration_->Line(kReadStoredDeclaration, readStoredData);
    block.Line("");
    block.Line(
        "{ reads what the form stores of an object in binary form (pictures, glyphs, images,");
    block.Line(
        "  items) from the resource ResName, through the streaming system as loading does }");
    block.Line("procedure %s.%s(Instance: TComponent; const ResName: string);", componentName_,
               readStoredData);
    block.Line("var");
    block.Line("  Data: TResourceStream;");
    block.Line("  Kept: string;");
    block.Line("begin");
    block.Line("  Kept := Instance.Name;");
    block.Line("  Data := TResourceStream.Create(HInstance, ResName, PChar(10)); { RT_RCDATA }");
    block.Line("  try");
    block.Line("    Data.ReadComponent(Instance);");
    block.Line("  finally");
    block.Line("    Data.Free;");
    block.Line("  end;");
    block.Line(
        "  { the reader renames an object that a form of the program shares its name with }");
    block.Line("  Instance.Name := Kept;");
    block.Line("end;");
  }

  // The form's resource goes, and the form's class name becomes the component's in the code;
  // strings and comments keep theirs.
  void FinalPass() {
    for (SourceToken directive : outline_->resourceDirectives) printer_->Erase(directive);
    const std::string_view formClass = in_.formClassName;
    const std::string upperFormClass = UpperAZ(formClass);
    // A component name that holds the form's class name is not renamed a second time.
    bool guard = componentClassName_.find(formClass) != std::string::npos;
    for (SourceToken name : outline_->formClassNames) {
      std::string_view text =
          std::string_view(in_.sourceLines[name.line]).substr(name.begin, name.end - name.begin);
      printer_->Replace(name, UpperAZ(text) == upperFormClass
                                 ? componentName_
                                 : Identifier(ReplaceAll(text, formClass, componentClassName_, guard),
                                              {"The component name"}));
    }
  }

  struct PublishedRow {
    std::size_t index;  // in the table
    const PublishedProperty* row;
    PublishedRowCode code;
  };

  const GenerationInput& in_;
  const std::vector<int>& tableNumbers_;
  GenerationReport* report_;
  CodeText componentName_;
  std::vector<PublishedRow> published_;
  std::unordered_map<std::string, std::size_t> publishedNames_;  // folded -> table index
  OutlineTask task_;
  const UnitOutline* outline_ = nullptr;  // once Begin has it
  std::optional<UnitPrinter> printer_;
  std::string& componentClassName_;
  // The objects' code, until its place is made.
  std::unique_ptr<CodeBlock> objectCode_;
  std::unique_ptr<CodeBlock> windowCode_;
  std::unique_ptr<CodeBlock> handlers_;
  GenerationReport emitted_;
  std::exception_ptr emitError_;
  // Made once the rows are checked.
  std::optional<PublishedStreams> streams_;
  CodeBlock* windowFilledField_ = nullptr;  // in the private section, once CreateWnd needs it
  CodeBlock* storedDataDeclaration_ = nullptr;
  std::vector<StoredResource> stored_;
  std::vector<Field> fields_;  // those the class lacks
  std::optional<ObjectNames> names_;
};

}  // namespace

void GenerateComponentUnit(const GenerationInput& input, LineList& resultLines,
                           std::string& componentClassName, GenerationReport* report,
                           UnitResource* resource) {
  std::vector<std::string> lines;
  try {
    GenerateComponentUnit(input, lines, componentClassName, report, resource);
  } catch (const Error&) {
    resultLines.Assign(std::move(lines));
    throw;
  }
  resultLines.Assign(std::move(lines));
}

void GenerateComponentUnit(const GenerationInput& input, std::vector<std::string>& resultLines,
                           std::string& componentClassName, GenerationReport* report,
                           UnitResource* resource) {
  UnitText text;
  try {
    GenerateComponentUnit(input, text, componentClassName, report, resource);
  } catch (const Error&) {
    resultLines = text.Lines();
    throw;
  }
  resultLines = text.Lines();
}

void GenerateComponentUnit(const GenerationInput& input, UnitText& result,
                           std::string& componentClassName, GenerationReport* report,
                           UnitResource* resource, OutlineThread outline) {
  if (report) report->SetForm(std::string(input.formObjectName), std::string(input.formClassName));
  // Rows the form does not match would refer to what the component does not have; those kept
  // are still named by their place in the table.
  const PublishedRowMatcher matcher(input.tree, input.catalogue);
  std::vector<PublishedProperty> matching;
  std::vector<int> tableNumbers;
  for (std::size_t i = 0; i < input.published.size(); ++i) {
    const PublishedProperty& row = input.published[i];
    if (!IsPublishedRow(row) || matcher.Match(row) != RowMatch::kMatches) continue;
    matching.push_back(row);
    tableNumbers.push_back(static_cast<int>(i) + 1);
  }
  const GenerationInput kept{
      input.sourceLines,    input.unitName,  input.componentName, input.formClassName,
      input.formObjectName, input.catalogue, input.tree,          matching,
      input.progress,       input.objectThreads, input.objectRange, input.sourceHolder};
  bool apart = outline == OutlineThread::kAlways ||
               (outline == OutlineThread::kBySize && input.sourceLines.size() >= kOutlineApartFrom);
  UnitRewriter rewriter(kept, tableNumbers, componentClassName, report, apart);
  if (input.beforeObjects) input.beforeObjects();
  try {
    rewriter.Run();
  } catch (const Error&) {
    // The result shows how far the rewriting got; a unit without an outline is left as it was.
    if (rewriter.Printable()) {
      result = UnitText();
      rewriter.Print(result);
    }
    throw;
  }
  result = UnitText();
  rewriter.Print(result);
  if (resource) *resource = rewriter.Resource();
  if (!report) return;
  ReportFormLevel(input.tree, *report);
  rewriter.ReportFormMembers(*report);
  ReportStalePublished(matcher, input.published, *report);
}

}  // namespace pw
