#pragma once
// The outline of a form unit, read once from its code tokens: the places that generation
// rewrites or writes behind. Words inside strings and comments never count; what the unit
// lacks stays not found.

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "generate/code_reader.h"
#include "generate/name_set.h"
#include "generate/pascal_tokenizer.h"

namespace pw {

struct UsesClause {
  struct Unit {
    std::string name;  // upper-cased, a dotted name whole
    SourceToken first;
    SourceToken last;  // its last token, the file name of "in 'file'" included
  };
  SourceToken keyword;  // not found when the part has no uses clause
  std::vector<Unit> units;
  SourceToken semicolon;
  // The unit named unit, alone or as the last part of a dotted name (Vcl.ExtCtrls); null
  // when the clause names none.
  const Unit* Find(std::string_view unit) const;
  bool Names(std::string_view unit) const { return Find(unit) != nullptr; }
};

struct ClassSection {
  std::string visibility;  // upper-cased: PRIVATE, PROTECTED, PUBLIC, PUBLISHED, AUTOMATED
  bool strict = false;
  SourceToken keyword;
  bool declaresFields = false;
};

struct FormClass {
  SourceToken name;        // not found when the interface does not declare the form's class
  SourceToken headingEnd;  // the last token of "TForm1 = class(TForm)"
  std::vector<ClassSection> sections;
  NameSet members;  // upper-cased names of fields, methods, properties
  // The FormCreate declaration, from "procedure" through the ";" of its last directive.
  SourceToken formCreateFirst;
  SourceToken formCreateLast;
  SourceToken end;  // not found when the class is not properly ended

  // The first section of that visibility; null when none.
  const ClassSection* Section(std::string_view visibility) const;
};

struct VarDeclaration {
  std::vector<SourceToken> names;
  SourceToken semicolon;
};

struct FormVariable {
  SourceToken varKeyword;  // of the section that declares the form variable; not found if none
  VarDeclaration declaration;
  std::size_t name = 0;  // which of the declaration's names is the form's
  bool sectionDeclaresMore = false;
};

struct Routine {
  std::string name;          // upper-cased and qualified: TFORM1.FORMCREATE
  SourceToken first;         // "procedure", "function", ... or the "class" in front of it
  SourceToken headingEnd;    // the heading's ";" (behind its directives)
  SourceToken begin;         // begin or asm; not found for forward and external routines
  SourceToken end;           // the end closing the body; not found when nothing does
  SourceToken endSemicolon;  // the ";" behind that end; not found when there is none
};

struct UnitOutline {
  SourceToken unitKeyword;  // not found when the source is no unit
  SourceToken unitHeadingEnd;
  SourceToken interfaceKeyword;
  UsesClause interfaceUses;
  FormClass formClass;
  FormVariable formVariable;
  SourceToken implementationKeyword;
  UsesClause implementationUses;
  std::vector<Routine> routines;  // the implementation's own, in order; local ones are inside
  int formCreateHandler = -1;     // index into routines
  // The first routine heading, initialization, finalization or begin of the implementation,
  // or its final end when it has none of them.
  SourceToken firstImplementationCode;
  SourceToken finalEnd;                         // the "end" of "end."
  std::vector<SourceToken> resourceDirectives;  // {$R file} and {$RESOURCE file}
  // The last {$MODE} names one of Free Pascal's own modes (OBJFPC, FPC), in which a method is
  // assigned to an event as @Method.
  bool addressedMethods = false;
  // Identifiers that are the form's class name (ignoring case) or hold it (exact case).
  std::vector<SourceToken> formClassNames;
  std::vector<LexState> lineStates;  // the state each line starts in

  const Routine* FormCreateHandler() const {
    return formCreateHandler < 0 ? nullptr : &routines[formCreateHandler];
  }
};

// False only where no line holds a $ followed by blanks and MODE in any case: there no {$MODE}
// directive can stand, and the outline's addressedMethods is false. Cheap, read ahead of it.
bool MayNameMode(const std::vector<std::string>& lines);

UnitOutline BuildUnitOutline(const std::vector<std::string>& lines, std::string_view formClassName,
                             std::string_view formObjectName);

}  // namespace pw
