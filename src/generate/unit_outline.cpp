#include "generate/unit_outline.h"

#include <algorithm>
#include <cctype>
#include <initializer_list>

#include "platform/ansi.h"

namespace pw {

const UsesClause::Unit* UsesClause::Find(std::string_view unit) const {
  std::string upper = UpperAZ(unit);
  for (const Unit& u : units) {
    const std::string& name = u.name;
    if (name == upper || (name.size() > upper.size() && name.ends_with(upper) &&
                          name[name.size() - upper.size() - 1] == '.'))
      return &u;
  }
  return nullptr;
}

const ClassSection* FormClass::Section(std::string_view visibility) const {
  for (const ClassSection& section : sections)
    if (section.visibility == visibility) return &section;
  return nullptr;
}

namespace {

// The reserved words the outline looks for, compared by number.
constexpr ReservedWord kAsm{"ASM"};
constexpr ReservedWord kBegin{"BEGIN"};
constexpr ReservedWord kCase{"CASE"};
constexpr ReservedWord kClass{"CLASS"};
constexpr ReservedWord kConst{"CONST"};
constexpr ReservedWord kConstructor{"CONSTRUCTOR"};
constexpr ReservedWord kDestructor{"DESTRUCTOR"};
constexpr ReservedWord kDispinterface{"DISPINTERFACE"};
constexpr ReservedWord kEnd{"END"};
constexpr ReservedWord kExports{"EXPORTS"};
constexpr ReservedWord kFinalization{"FINALIZATION"};
constexpr ReservedWord kFor{"FOR"};
constexpr ReservedWord kFunction{"FUNCTION"};
constexpr ReservedWord kImplementation{"IMPLEMENTATION"};
constexpr ReservedWord kInline{"INLINE"};
constexpr ReservedWord kIn{"IN"};
constexpr ReservedWord kInitialization{"INITIALIZATION"};
constexpr ReservedWord kInterface{"INTERFACE"};
constexpr ReservedWord kLabel{"LABEL"};
constexpr ReservedWord kLibrary{"LIBRARY"};
constexpr ReservedWord kObject{"OBJECT"};
constexpr ReservedWord kOf{"OF"};
constexpr ReservedWord kPacked{"PACKED"};
constexpr ReservedWord kProcedure{"PROCEDURE"};
constexpr ReservedWord kProperty{"PROPERTY"};
constexpr ReservedWord kRecord{"RECORD"};
constexpr ReservedWord kResourcestring{"RESOURCESTRING"};
constexpr ReservedWord kThreadvar{"THREADVAR"};
constexpr ReservedWord kTry{"TRY"};
constexpr ReservedWord kType{"TYPE"};
constexpr ReservedWord kUnit{"UNIT"};
constexpr ReservedWord kUses{"USES"};
constexpr ReservedWord kVar{"VAR"};

bool IsAnyOf(const CodeToken& token, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words)
    if (token.Is(word)) return true;
  return false;
}
bool IsAnyOf(const CodeToken& token, std::initializer_list<ReservedWord> words) {
  for (ReservedWord word : words)
    if (token.Is(word)) return true;
  return false;
}

bool IsRoutineWord(const CodeToken& token) {
  return IsAnyOf(token, {kProcedure, kFunction, kConstructor, kDestructor}) ||
         token.Is("OPERATOR");
}

// Words that may follow a routine heading's ";" and end with one of their own.
bool IsRoutineDirective(const CodeToken& token) {
  if (token.kind == TokenKind::kKeyword) return token.Is(kInline) || token.Is(kLibrary);
  // The rest are identifiers of 3 to 12 letters.
  if (token.kind != TokenKind::kIdentifier || token.text.size() < 3 || token.text.size() > 12)
    return false;
  return IsAnyOf(token,
                 {"ABSTRACT", "ASSEMBLER", "CDECL",    "DEPRECATED", "DISPID",   "DYNAMIC",
                  "EXPERIMENTAL", "EXPORT", "EXTERNAL", "FAR",      "FINAL",    "FORWARD",
                  "MESSAGE",  "NEAR",      "NORETURN", "OVERLOAD",   "OVERRIDE", "PASCAL",
                  "PLATFORM", "REGISTER",  "REINTRODUCE", "SAFECALL", "STATIC",   "STDCALL",
                  "VARARGS",  "VIRTUAL",   "WINAPI"});
}

bool IsVisibility(const CodeToken& token) {
  return token.kind == TokenKind::kIdentifier &&
         IsAnyOf(token, {"PRIVATE", "PROTECTED", "PUBLIC", "PUBLISHED", "AUTOMATED"});
}

// Deeper nesting of local routines than this is not Pascal anyone writes; it is read as
// tokens to pass over, so that no unit can exhaust the stack.
constexpr int kDeepestRoutine = 200;

class UnitParser {
 public:
  UnitParser(const std::vector<std::string>& lines, std::string_view formClassName,
             std::string_view formObjectName, UnitOutline& out)
      : reader_(lines, [this](const CodeToken& token) { Visit(token); }),
        formClass_(formClassName),
        formClassUpper_(UpperAZ(formClassName)),
        formObject_(UpperAZ(formObjectName)),
        formCreate_(UpperAZ(formClassName) + ".FORMCREATE"),
        out_(out) {}

  void Run() {
    Heading();
    Interface();
    Implementation();
    out_.lineStates = reader_.TakeLineStates();
    for (std::size_t i = 0; i < out_.routines.size() && out_.formCreateHandler < 0; ++i)
      if (out_.routines[i].name == formCreate_) out_.formCreateHandler = static_cast<int>(i);
  }

 private:
  void Visit(const CodeToken& token) {
    if (token.kind == TokenKind::kDirective && IsResourceDirective(token.text))
      out_.resourceDirectives.push_back(token.place);
    if (token.kind == TokenKind::kDirective) ReadMode(token.text);
    // Neither test can hold for an identifier shorter than the class name.
    if (token.IsName() && !formClass_.empty() && token.text.size() >= formClass_.size() &&
        (IsWord(token.text, formClassUpper_) ||
         token.text.find(formClass_) != std::string_view::npos))
      out_.formClassNames.push_back(token.place);
  }

  void ReadMode(std::string_view text) {
    // The parts of a directive that goes on over lines after its first hold no name.
    if (!text.starts_with("{$") && !text.starts_with("(*$")) return;
    std::size_t at = text.starts_with("{$") ? 2 : 3;
    auto word = [&] {
      while (at < text.size() && (text[at] == ' ' || text[at] == '\t')) ++at;
      std::size_t start = at;
      while (at < text.size() && std::isalpha(static_cast<unsigned char>(text[at]))) ++at;
      return text.substr(start, at - start);
    };
    if (!IsWord(word(), "MODE")) return;
    std::string_view mode = word();
    out_.addressedMethods = IsWord(mode, "OBJFPC") || IsWord(mode, "FPC");
  }

  // {$R file} or {$RESOURCE file}, not the range-check switch {$R+}.
  static bool IsResourceDirective(std::string_view text) {
    bool brace = text.starts_with("{$");
    std::string_view opener = brace ? "{$" : "(*$";
    std::string_view closer = brace ? "}" : "*)";
    // Not one that goes on over lines: its part on a line lacks the opener or the closer.
    if (!text.starts_with(opener) || !text.ends_with(closer) ||
        text.size() < opener.size() + closer.size())
      return false;
    std::string_view body = text.substr(opener.size());
    body.remove_suffix(closer.size());
    std::size_t name = 0;
    while (name < body.size() && std::isalpha(static_cast<unsigned char>(body[name]))) ++name;
    if (!IsWord(body.substr(0, name), "R") && !IsWord(body.substr(0, name), "RESOURCE"))
      return false;
    std::string_view file = body.substr(name);
    if (file.empty() || (file.front() != ' ' && file.front() != '\t')) return false;
    return file.find_first_not_of(" \t") != std::string_view::npos;
  }

  CodeToken Take() { return reader_.Take(); }
  const CodeToken& Peek(std::size_t ahead = 0) { return reader_.Peek(ahead); }
  bool AtFinalEnd() { return Peek().Is(kEnd) && Peek(1).Is('.'); }
  // Takes tokens through the next ";" outside brackets and type bodies; stops in front of an
  // end or implementation that no declaration holds.
  void SkipThroughSemicolon() {
    int depth = 0;
    while (!reader_.AtEnd() && !AtFinalEnd()) {
      const CodeToken t = Peek();
      if (t.Is(kImplementation) || (depth == 0 && t.Is(kEnd))) return;
      if (t.Is('(') || t.Is('[')) ++depth;
      if ((t.Is(')') || t.Is(']')) && depth > 0) --depth;
      if (depth == 0 && (t.Is(kRecord) || OpensTypeBody())) {
        SkipTypeBody();
        continue;
      }
      Take();
      if (depth == 0 && reader_.Previous().Is(';')) return;
    }
  }
  void SkipBrackets() {
    int depth = 0;
    do {
      const CodeToken t = Peek();
      if (t.Is('(') || t.Is('[') || t.Is('<')) ++depth;
      if (t.Is(')') || t.Is(']') || t.Is('>')) --depth;
      Take();
    } while (depth > 0 && !reader_.AtEnd() && !AtFinalEnd() && !Peek().Is(kImplementation));
  }

  void Heading() {
    while (!reader_.AtEnd() && !Peek().Is(kUnit)) Take();
    if (reader_.AtEnd()) return;
    out_.unitKeyword = out_.unitHeadingEnd = Take().place;
    while (!reader_.AtEnd() && !Peek().Is(kInterface)) {
      out_.unitHeadingEnd = Take().place;
      if (reader_.Previous().Is(';')) break;
    }
  }

  void Interface() {
    if (Peek().Is(kInterface)) out_.interfaceKeyword = Take().place;
    if (Peek().Is(kUses)) Uses(out_.interfaceUses);
    Declarations(true);
  }

  void Implementation() {
    if (!Peek().Is(kImplementation)) return;
    out_.implementationKeyword = Take().place;
    if (Peek().Is(kUses)) Uses(out_.implementationUses);
    Declarations(false);
  }

  void Uses(UsesClause& clause) {
    clause.keyword = Take().place;
    UsesClause::Unit unit;
    while (!reader_.AtEnd() && !Peek().Is(';')) {
      if (Peek().kind == TokenKind::kKeyword && !Peek().Is(kIn)) return;  // a clause broken off
      CodeToken t = Take();
      if (t.Is(',')) {
        if (unit.first.Found()) clause.units.push_back(std::move(unit));
        unit = UsesClause::Unit{};
        continue;
      }
      if (!unit.first.Found()) unit.first = t.place;
      unit.last = t.place;
      if (t.IsName() || t.Is('.')) unit.name += UpperAZ(t.text);
      if (t.Is(kIn)) unit.last = Take().place;  // the file name
    }
    if (unit.first.Found()) clause.units.push_back(std::move(unit));
    clause.semicolon = Take().place;
  }

  void NoteImplementationCode(const CodeToken& token) {
    if (!out_.firstImplementationCode.Found()) out_.firstImplementationCode = token.place;
  }

  // A declaration part up to implementation (the interface's) or the final end.
  void Declarations(bool interface) {
    while (!reader_.AtEnd()) {
      const CodeToken t = Peek();
      if (interface && t.Is(kImplementation)) return;
      if (AtFinalEnd()) {
        if (!interface) NoteImplementationCode(t);
        out_.finalEnd = Take().place;
        Take();
        return;
      }
      if (t.Is(kType)) {
        Take();
        TypeSection(interface);
      } else if (IsAnyOf(t, {kVar, kThreadvar, kConst, kResourcestring})) {
        VarSection(Take(), interface);
      } else if (IsAnyOf(t, {kLabel, kExports})) {
        SkipThroughSemicolon();
      } else if (IsRoutineWord(t) || (t.Is(kClass) && IsRoutineWord(Peek(1)))) {
        if (!interface) NoteImplementationCode(t);
        Routine routine = ParseRoutine(!interface, 0);
        if (!interface) out_.routines.push_back(std::move(routine));
      } else if (!interface && IsAnyOf(t, {kInitialization, kFinalization, kBegin})) {
        NoteImplementationCode(t);
        while (!reader_.AtEnd() && !AtFinalEnd()) Take();
      } else {
        Take();  // not a declaration: passed over
      }
    }
  }

  void TypeSection(bool interface) {
    while (Peek().IsName() || Peek().Is('[')) {
      if (Peek().Is('[')) {
        SkipBrackets();  // attributes
        continue;
      }
      CodeToken name = Take();
      if (Peek().Is('<')) SkipBrackets();
      if (!Peek().Is('=')) {
        SkipThroughSemicolon();
        continue;
      }
      Take();
      if (interface && !out_.formClass.name.Found() && IsWord(name.text, formClassUpper_) &&
          Peek().Is(kClass) && !Peek(1).Is(kOf) && !Peek(1).Is(';')) {
        FormClassDeclaration(name);
        if (out_.formClass.end.Found() || !out_.formClass.name.Found()) {
          if (Peek().Is(';')) Take();
          continue;
        }
        return;  // not properly ended
      }
      SkipThroughSemicolon();
    }
  }

  // Whether the token ahead opens a type with a body closed by end: a class, object or
  // interface that is not a forward declaration, a reference or an ancestor list alone.
  bool OpensTypeBody() {
    const CodeToken t = Peek();
    if (t.Is(kObject)) return !reader_.Previous().Is(kOf);
    if (!IsAnyOf(t, {kClass, kInterface, kDispinterface})) return false;
    if (!reader_.Previous().Is('=') && !reader_.Previous().Is(kPacked)) return false;
    std::size_t i = 1;
    if (Peek(i).Is(kOf)) return false;
    while (IsAnyOf(Peek(i), {"SEALED", "ABSTRACT", "HELPER"}) || Peek(i).Is(kFor) ||
           (Peek(i - 1).Is(kFor) && Peek(i).IsName()))
      ++i;
    if (Peek(i).Is('(')) {
      // The ancestor list has no brackets inside it beyond a generic's.
      while (!Peek(i).Is(')') && Peek(i).place.Found() && !Peek(i).Is(';')) ++i;
      ++i;
    }
    return !Peek(i).Is(';');
  }

  // From a record, class, object or interface word through the end that closes it.
  void SkipTypeBody() {
    int depth = 0;
    while (!reader_.AtEnd() && !AtFinalEnd() && !Peek().Is(kImplementation)) {
      if (Peek().Is(kRecord) || OpensTypeBody()) {
        ++depth;
      } else if (Peek().Is(kEnd) && --depth == 0) {
        Take();
        return;
      }
      Take();
    }
  }

  void FormClassDeclaration(const CodeToken& name) {
    FormClass& c = out_.formClass;
    c.name = name.place;
    c.headingEnd = Take().place;  // class
    while (IsAnyOf(Peek(), {"SEALED", "ABSTRACT"})) c.headingEnd = Take().place;
    if (Peek().Is('(')) {
      while (!reader_.AtEnd() && !Peek().Is(')') && !Peek().Is(';')) Take();
      if (Peek().Is(')')) c.headingEnd = Take().place;
    }
    if (Peek().Is(';')) {  // a class with nothing but its ancestor: not the form's
      c = FormClass{};
      return;
    }
    ClassBody(c);
  }

  void ClassBody(FormClass& c) {
    bool inSection = false;  // behind a visibility word: the designer's fields stand before any
    while (!reader_.AtEnd() && !AtFinalEnd() && !Peek().Is(kImplementation)) {
      if (FieldLine(c, inSection)) continue;
      const CodeToken t = Peek();
      if (t.Is(kEnd)) {
        c.end = Take().place;
        return;
      }
      bool strict = t.Is("STRICT") && IsVisibility(Peek(1));
      if (strict) Take();
      if (IsVisibility(Peek()) && !Peek(1).Is(':') && !Peek(1).Is(',')) {
        CodeToken keyword = Take();
        c.sections.push_back({UpperAZ(keyword.text), strict, keyword.place, false});
        inSection = true;
      } else if (IsRoutineWord(Peek()) || Peek().Is(kProperty) ||
                 (Peek().Is(kClass) && (IsRoutineWord(Peek(1)) || Peek(1).Is(kProperty)))) {
        Method(c);
      } else if (IsAnyOf(Peek(), {kVar, kClass, kConst, kType, kThreadvar}) ||
                 Peek().Is(';')) {
        Take();
      } else if (Peek().Is('[')) {
        SkipBrackets();  // attributes
      } else if (Peek().IsName() && (Peek(1).Is('=') || Peek(1).Is('<'))) {
        SkipThroughSemicolon();  // a constant or a nested type
      } else if (Peek().IsName()) {
        while (Peek().IsName() || Peek().Is(',')) {
          if (Peek().IsName()) c.members.insert(Peek().text);
          Take();
        }
        if (inSection) c.sections.back().declaresFields = true;
        SkipThroughSemicolon();
      } else {
        Take();
      }
    }
  }

  // "Name: Type;", the designer's line for each object, taken in one step as the general path
  // below would take it. Neither identifier can be a word that path tests for, being no
  // reserved word; only OPERATOR would open a method.
  bool FieldLine(FormClass& c, bool inSection) {
    const CodeToken name = Peek();
    if (name.kind != TokenKind::kIdentifier || !Peek(1).Is(':') ||
        Peek(2).kind != TokenKind::kIdentifier || !Peek(3).Is(';'))
      return false;
    if (name.Is("OPERATOR")) return false;
    c.members.insert(name.text);
    if (inSection) c.sections.back().declaresFields = true;
    for (int i = 0; i < 4; ++i) Take();
    return true;
  }

  void Method(FormClass& c) {
    CodeToken first = Take();
    if (first.Is(kClass)) Take();
    bool isProperty = reader_.Previous().Is(kProperty);
    bool formCreate = false;
    if (Peek().IsName()) {
      c.members.insert(Peek().text);
      formCreate = !isProperty && !first.Is(kClass) && IsWord(Peek().text, "FORMCREATE");
    }
    SkipThroughSemicolon();
    SourceToken last = reader_.Previous().place;
    while ((IsRoutineDirective(Peek()) || (isProperty && Peek().Is("DEFAULT"))) &&
           !Peek(1).Is(':') && !Peek(1).Is(',')) {
      SkipThroughSemicolon();
      last = reader_.Previous().place;
    }
    if (formCreate && !c.formCreateFirst.Found()) {
      c.formCreateFirst = first.place;
      c.formCreateLast = last;
    }
  }

  // A var, const or resourcestring section; in the interface, a var section may declare the
  // form variable.
  void VarSection(const CodeToken& keyword, bool interface) {
    bool note = interface && keyword.Is(kVar) && !out_.formVariable.varKeyword.Found();
    std::vector<VarDeclaration> declarations;
    std::size_t formDeclaration = 0;
    std::size_t formName = 0;
    bool found = false;
    while (Peek().IsName() || Peek().Is('[')) {
      if (Peek().Is('[')) {
        SkipBrackets();
        continue;
      }
      VarDeclaration declaration;
      while (Peek().IsName() || Peek().Is(',')) {
        if (Peek().IsName()) {
          if (!found && IsWord(Peek().text, formObject_)) {
            found = true;
            formDeclaration = declarations.size();
            formName = declaration.names.size();
          }
          declaration.names.push_back(Peek().place);
        }
        Take();
      }
      SkipThroughSemicolon();
      declaration.semicolon = reader_.Previous().place;
      if (note) declarations.push_back(std::move(declaration));
    }
    if (!note || !found || formObject_.empty()) return;
    FormVariable& v = out_.formVariable;
    v.varKeyword = keyword.place;
    v.declaration = declarations[formDeclaration];
    v.name = formName;
    v.sectionDeclaresMore = declarations.size() > 1;
  }

  // A routine's heading and, in the implementation, its local declarations and body.
  Routine ParseRoutine(bool withBody, int depth) {
    Routine r;
    r.first = Take().place;
    if (reader_.Previous().Is(kClass)) Take();
    while (Peek().IsName() || Peek().Is('.')) {
      r.name += UpperAZ(Take().text);
      if (Peek().Is('<')) SkipBrackets();
    }
    SkipThroughSemicolon();
    r.headingEnd = reader_.Previous().place;
    bool bodyless = !withBody;
    while (IsRoutineDirective(Peek()) && !Peek(1).Is(':') && !Peek(1).Is(',')) {
      bodyless = bodyless || Peek().Is("FORWARD") || Peek().Is("EXTERNAL");
      SkipThroughSemicolon();
      r.headingEnd = reader_.Previous().place;
    }
    if (bodyless) return r;
    for (;;) {
      const CodeToken t = Peek();
      if (IsAnyOf(t, {kVar, kThreadvar, kConst, kResourcestring, kType, kLabel})) {
        Take();
        while (Peek().IsName() || Peek().Is(',')) SkipThroughSemicolon();
      } else if (IsRoutineWord(t) && depth < kDeepestRoutine) {
        ParseRoutine(true, depth + 1);
      } else if (t.Is(kBegin) || t.Is(kAsm)) {
        r.begin = Take().place;
        Block(r);
        return r;
      } else {
        return r;  // no body where one belongs
      }
    }
  }

  // From behind a routine's begin or asm through the end that closes it.
  void Block(Routine& r) {
    enum class Opener { kBlock, kAsm, kRecord };
    std::vector<Opener> open{reader_.Previous().Is(kAsm) ? Opener::kAsm : Opener::kBlock};
    while (!reader_.AtEnd() && !AtFinalEnd()) {
      if (IsAnyOf(Peek(), {kImplementation, kInitialization, kFinalization})) return;
      CodeToken t = Take();
      if (t.Is(kEnd)) {
        open.pop_back();
        if (open.empty()) {
          r.end = t.place;
          if (Peek().Is(';')) r.endSemicolon = Take().place;
          return;
        }
      } else if (open.back() == Opener::kAsm) {
        continue;
      } else if (t.Is(kRecord)) {
        open.push_back(Opener::kRecord);
      } else if (t.Is(kAsm)) {
        open.push_back(Opener::kAsm);
      } else if (t.Is(kBegin) || t.Is(kTry) || (t.Is(kCase) && open.back() != Opener::kRecord)) {
        // The variant part of a record shares the record's end.
        open.push_back(Opener::kBlock);
      }
    }
  }

  CodeReader reader_;
  std::string formClass_;
  std::string formClassUpper_;
  std::string formObject_;
  std::string formCreate_;
  UnitOutline& out_;
};

}  // namespace

bool MayNameMode(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    for (std::size_t at = line.find('$'); at != std::string::npos; at = line.find('$', at)) {
      ++at;
      while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
      if (IsWord(std::string_view(line).substr(at, 4), "MODE")) return true;
    }
  }
  return false;
}

UnitOutline BuildUnitOutline(const std::vector<std::string>& lines, std::string_view formClassName,
                             std::string_view formObjectName) {
  UnitOutline outline;
  UnitParser(lines, formClassName, formObjectName, outline).Run();
  return outline;
}

}  // namespace pw
