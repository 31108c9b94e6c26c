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

bool IsAnyOf(const CodeToken& token, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words)
    if (token.Is(word)) return true;
  return false;
}

bool IsRoutineWord(const CodeToken& token) {
  return IsAnyOf(token, {"PROCEDURE", "FUNCTION", "CONSTRUCTOR", "DESTRUCTOR", "OPERATOR"});
}

// Words that may follow a routine heading's ";" and end with one of their own.
bool IsRoutineDirective(const CodeToken& token) {
  return IsAnyOf(token,
                 {"ABSTRACT",     "ASSEMBLER", "CDECL",    "DEPRECATED", "DISPID",      "DYNAMIC",
                  "EXPERIMENTAL", "EXPORT",    "EXTERNAL", "FAR",        "FINAL",       "FORWARD",
                  "INLINE",       "LIBRARY",   "MESSAGE",  "NEAR",       "NORETURN",    "OVERLOAD",
                  "OVERRIDE",     "PASCAL",    "PLATFORM", "REGISTER",   "REINTRODUCE", "SAFECALL",
                  "STATIC",       "STDCALL",   "VARARGS",  "VIRTUAL",    "WINAPI"});
}

bool IsVisibility(const CodeToken& token) {
  return IsAnyOf(token, {"PRIVATE", "PROTECTED", "PUBLIC", "PUBLISHED", "AUTOMATED"});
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
    out_.lineStates = reader_.LineStates();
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
  bool AtFinalEnd() { return Peek().Is("END") && Peek(1).Is('.'); }
  // Takes tokens through the next ";" outside brackets and type bodies; stops in front of an
  // end or implementation that no declaration holds.
  void SkipThroughSemicolon() {
    int depth = 0;
    while (!reader_.AtEnd() && !AtFinalEnd()) {
      const CodeToken& t = Peek();
      if (t.Is("IMPLEMENTATION") || (depth == 0 && t.Is("END"))) return;
      if (t.Is('(') || t.Is('[')) ++depth;
      if ((t.Is(')') || t.Is(']')) && depth > 0) --depth;
      if (depth == 0 && (t.Is("RECORD") || OpensTypeBody())) {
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
      const CodeToken& t = Peek();
      if (t.Is('(') || t.Is('[') || t.Is('<')) ++depth;
      if (t.Is(')') || t.Is(']') || t.Is('>')) --depth;
      Take();
    } while (depth > 0 && !reader_.AtEnd() && !AtFinalEnd() && !Peek().Is("IMPLEMENTATION"));
  }

  void Heading() {
    while (!reader_.AtEnd() && !Peek().Is("UNIT")) Take();
    if (reader_.AtEnd()) return;
    out_.unitKeyword = out_.unitHeadingEnd = Take().place;
    while (!reader_.AtEnd() && !Peek().Is("INTERFACE")) {
      out_.unitHeadingEnd = Take().place;
      if (reader_.Previous().Is(';')) break;
    }
  }

  void Interface() {
    if (Peek().Is("INTERFACE")) out_.interfaceKeyword = Take().place;
    if (Peek().Is("USES")) Uses(out_.interfaceUses);
    Declarations(true);
  }

  void Implementation() {
    if (!Peek().Is("IMPLEMENTATION")) return;
    out_.implementationKeyword = Take().place;
    if (Peek().Is("USES")) Uses(out_.implementationUses);
    Declarations(false);
  }

  void Uses(UsesClause& clause) {
    clause.keyword = Take().place;
    UsesClause::Unit unit;
    while (!reader_.AtEnd() && !Peek().Is(';')) {
      if (Peek().kind == TokenKind::kKeyword && !Peek().Is("IN")) return;  // a clause broken off
      CodeToken t = Take();
      if (t.Is(',')) {
        if (unit.first.Found()) clause.units.push_back(std::move(unit));
        unit = UsesClause::Unit{};
        continue;
      }
      if (!unit.first.Found()) unit.first = t.place;
      unit.last = t.place;
      if (t.IsName() || t.Is('.')) unit.name += UpperAZ(t.text);
      if (t.Is("IN")) unit.last = Take().place;  // the file name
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
      const CodeToken& t = Peek();
      if (interface && t.Is("IMPLEMENTATION")) return;
      if (AtFinalEnd()) {
        if (!interface) NoteImplementationCode(t);
        out_.finalEnd = Take().place;
        Take();
        return;
      }
      if (t.Is("TYPE")) {
        Take();
        TypeSection(interface);
      } else if (IsAnyOf(t, {"VAR", "THREADVAR", "CONST", "RESOURCESTRING"})) {
        VarSection(Take(), interface);
      } else if (IsAnyOf(t, {"LABEL", "EXPORTS"})) {
        SkipThroughSemicolon();
      } else if (IsRoutineWord(t) || (t.Is("CLASS") && IsRoutineWord(Peek(1)))) {
        if (!interface) NoteImplementationCode(t);
        Routine routine = ParseRoutine(!interface, 0);
        if (!interface) out_.routines.push_back(std::move(routine));
      } else if (!interface && IsAnyOf(t, {"INITIALIZATION", "FINALIZATION", "BEGIN"})) {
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
          Peek().Is("CLASS") && !Peek(1).Is("OF") && !Peek(1).Is(';')) {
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
    const CodeToken& t = Peek();
    if (t.Is("OBJECT")) return !reader_.Previous().Is("OF");
    if (!IsAnyOf(t, {"CLASS", "INTERFACE", "DISPINTERFACE"})) return false;
    if (!reader_.Previous().Is('=') && !reader_.Previous().Is("PACKED")) return false;
    std::size_t i = 1;
    if (Peek(i).Is("OF")) return false;
    while (IsAnyOf(Peek(i), {"SEALED", "ABSTRACT", "HELPER", "FOR"}) ||
           (Peek(i - 1).Is("FOR") && Peek(i).IsName()))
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
    while (!reader_.AtEnd() && !AtFinalEnd() && !Peek().Is("IMPLEMENTATION")) {
      if (Peek().Is("RECORD") || OpensTypeBody()) {
        ++depth;
      } else if (Peek().Is("END") && --depth == 0) {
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
    while (!reader_.AtEnd() && !AtFinalEnd() && !Peek().Is("IMPLEMENTATION")) {
      if (FieldLine(c, inSection)) continue;
      const CodeToken& t = Peek();
      if (t.Is("END")) {
        c.end = Take().place;
        return;
      }
      bool strict = t.Is("STRICT") && IsVisibility(Peek(1));
      if (strict) Take();
      if (IsVisibility(Peek()) && !Peek(1).Is(':') && !Peek(1).Is(',')) {
        CodeToken keyword = Take();
        c.sections.push_back({UpperAZ(keyword.text), strict, keyword.place, false});
        inSection = true;
      } else if (IsRoutineWord(Peek()) || Peek().Is("PROPERTY") ||
                 (Peek().Is("CLASS") && (IsRoutineWord(Peek(1)) || Peek(1).Is("PROPERTY")))) {
        Method(c);
      } else if (IsAnyOf(Peek(), {"VAR", "CLASS", "CONST", "TYPE", "THREADVAR"}) ||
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
    const CodeToken& name = Peek();
    if (name.kind != TokenKind::kIdentifier || !Peek(1).Is(':') ||
        Peek(2).kind != TokenKind::kIdentifier || !Peek(3).Is(';'))
      return false;
    // Peek may have read on: the reference taken first is still valid, as a deque keeps its
    // elements in place when it grows at the back.
    if (name.Is("OPERATOR")) return false;
    c.members.insert(name.text);
    if (inSection) c.sections.back().declaresFields = true;
    for (int i = 0; i < 4; ++i) Take();
    return true;
  }

  void Method(FormClass& c) {
    CodeToken first = Take();
    if (first.Is("CLASS")) Take();
    bool isProperty = reader_.Previous().Is("PROPERTY");
    bool formCreate = false;
    if (Peek().IsName()) {
      c.members.insert(Peek().text);
      formCreate = !isProperty && !first.Is("CLASS") && IsWord(Peek().text, "FORMCREATE");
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
    bool note = interface && keyword.Is("VAR") && !out_.formVariable.varKeyword.Found();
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
    if (reader_.Previous().Is("CLASS")) Take();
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
      const CodeToken& t = Peek();
      if (IsAnyOf(t, {"VAR", "THREADVAR", "CONST", "RESOURCESTRING", "TYPE", "LABEL"})) {
        Take();
        while (Peek().IsName() || Peek().Is(',')) SkipThroughSemicolon();
      } else if (IsRoutineWord(t) && depth < kDeepestRoutine) {
        ParseRoutine(true, depth + 1);
      } else if (t.Is("BEGIN") || t.Is("ASM")) {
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
    std::vector<Opener> open{reader_.Previous().Is("ASM") ? Opener::kAsm : Opener::kBlock};
    while (!reader_.AtEnd() && !AtFinalEnd()) {
      if (IsAnyOf(Peek(), {"IMPLEMENTATION", "INITIALIZATION", "FINALIZATION"})) return;
      CodeToken t = Take();
      if (t.Is("END")) {
        open.pop_back();
        if (open.empty()) {
          r.end = t.place;
          if (Peek().Is(';')) r.endSemicolon = Take().place;
          return;
        }
      } else if (open.back() == Opener::kAsm) {
        continue;
      } else if (t.Is("RECORD")) {
        open.push_back(Opener::kRecord);
      } else if (t.Is("ASM")) {
        open.push_back(Opener::kAsm);
      } else if (t.Is("BEGIN") || t.Is("TRY") || (t.Is("CASE") && open.back() != Opener::kRecord)) {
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
