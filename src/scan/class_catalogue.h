#pragma once
// The class property catalogue: for each component class met, its properties and their type
// names from the class file, loaded lazily and kept for the run; and KindOfType.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/environment.h"
#include "platform/ini_file.h"
#include "platform/string_grid.h"
#include "platform/string_list.h"
#include "scan/object_data.h"

namespace pw {

// The class file's section for the root: the rows of the panel the component becomes that a
// form stores too. A name no class can bear.
inline constexpr std::string_view kFormRootSection = "Form root";

// Where the generated code sets a member (the class file's section "Late").
enum class LateSetting {
  kInOrder,        // in its class's order, in the constructor
  kAmongSiblings,  // a place among the siblings: once all objects exist, the smallest first
  kAfterLists,     // an index into the object's own lists: right after them
  kWithWindow,     // held by the control's window: where the window exists, never before
};

class TpropertyMasterList {
 public:
  // configFile is looked up in env's INI folders when it has no directory part.
  explicit TpropertyMasterList(Environment env, std::string configFile = "panelwrt.ini");

  void LoadClassProps(std::string_view className);

  // While one lives, the configuration and the class file are read once and kept, so a scan
  // meeting thousands of classes does not parse the class file for each.
  class ClassFileHold {
   public:
    explicit ClassFileHold(TpropertyMasterList& catalogue) : catalogue_(catalogue) {
      ++catalogue_.holds_;
    }
    ~ClassFileHold() {
      if (--catalogue_.holds_ == 0) catalogue_.heldFile_.reset();
    }
    ClassFileHold(const ClassFileHold&) = delete;
    ClassFileHold& operator=(const ClassFileHold&) = delete;

   private:
    TpropertyMasterList& catalogue_;
  };

  int ClassPropCount(std::string_view className) const;
  // Empties both columns over the grid's rows, then writes the class's names and types.
  void FillClassProps(std::string_view className, StringGrid& grid, int nameCol, int typeCol) const;
  ValueKind KindOfType(std::string_view typeName) const;
  // Classes that are not controls (section "NonVisual"): no InsertControl for them.
  bool IsNonVisual(std::string_view className) const;
  // A form's own properties that the component's root cannot take (section "FormOnly"); a
  // name listed there covers its sub-properties.
  bool IsFormOnly(std::string_view propName) const;
  // Entries the designer stores that are no properties of any object ("DesignerOnly").
  bool IsDesignerOnly(std::string_view propName) const;
  // The unit that declares className (section "Units"); empty when the class file names none.
  std::string UnitOf(std::string_view className) const;
  // The setting of className's member, looked up as Class.Member and then as the bare Member.
  LateSetting LateMember(std::string_view className, std::string_view member) const;
  // A property only Delphi's library has (section "DelphiOnly", keys as for "Late"); a name
  // listed there covers its sub-properties (Margins for Margins.Left).
  bool IsDelphiOnly(std::string_view className, std::string_view propName) const;
  // For code Free Pascal's LCL compiles: from the next class loaded on, classes' lists leave
  // out their Delphi-only properties, as if the class file did not list them.
  void LeaveOutDelphiOnly() { leaveOutDelphiOnly_ = true; }

  // Readies the lists loaded so far for lookups from several threads at once (see
  // StringList::PrepareForReaders); until the next load, the const lookups write nothing.
  void PrepareForReaders() const;

  // The loaded classes in catalogue order, each with its name=type entries.
  int ClassCount() const { return classes_.Count(); }
  std::string_view ClassName(int index) const { return classes_.Get(index); }
  const StringList& ClassProps(int index) const { return *lists_.at(index); }
  const std::string& ClassFileName() const { return classFile_; }
  // The name=type entries of a loaded class; null when the class is not loaded.
  const StringList* ClassList(std::string_view className) const;

 private:
  IniDocument ReadClassFile();
  Environment env_;
  std::string configFile_;
  std::string classFile_;
  int holds_ = 0;
  std::optional<IniDocument> heldFile_;
  StringList classes_;
  std::unordered_map<std::string, std::size_t> classIndex_;  // upper-cased name -> first entry
  std::vector<std::unique_ptr<StringList>> lists_;           // parallel to classes_
  std::unique_ptr<StringList> stringTypes_;
  std::unique_ptr<StringList> nonVisual_;
  std::unique_ptr<StringList> formOnly_;
  std::unique_ptr<StringList> designerOnly_;
  // The "Late" entries by upper-cased name, each with its value's first letter ('\0' for an
  // empty value), the first of a name standing: the generator asks for every member it sets.
  std::unordered_map<std::string, char> lateLetters_;
  // Asked for only by code for Free Pascal, so its many entries are made into a list at the
  // first question; the window asks from two threads.
  const StringList& DelphiOnly() const;
  std::string delphiOnlyText_;
  mutable std::once_flag delphiOnlyMade_;
  mutable std::unique_ptr<StringList> delphiOnly_;
  bool leaveOutDelphiOnly_ = false;
  std::unique_ptr<StringList> units_;
};

}  // namespace pw
