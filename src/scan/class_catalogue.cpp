#include "scan/class_catalogue.h"

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace pw {

namespace {

constexpr std::string_view kStringTypes = "StringTypes";
constexpr std::string_view kNonVisual = "NonVisual";

// The section's keys in file order, each once with its first line's value; empty values
// add nothing.
std::unique_ptr<StringList> SectionValues(const IniDocument& classFile, std::string_view section) {
  auto list = std::make_unique<StringList>();
  classFile.ReadSectionValues(section, *list);
  return list;
}

}  // namespace

TpropertyMasterList::TpropertyMasterList(std::string configFile)
    : configFile_(std::move(configFile)) {}

const StringList* TpropertyMasterList::Find(std::string_view className) const {
  int index = classes_.IndexOf(className);
  return index < 0 ? nullptr : lists_[index].get();
}

void TpropertyMasterList::LoadClassProps(std::string_view className) {
  if (Find(className)) return;
  if (classFile_.empty()) {
    // Read anew at every load while it yields nothing, so a configuration made later counts.
    std::string named = IniFile(LocateIniFile(configFile_)).ReadString("Main", "ClassFile", "");
    classFile_ = LocateIniFile(named);
  }
  // The class file is read afresh for each class; nothing of it is kept but the lists.
  IniDocument classFile = classFile_.empty() ? IniDocument() : IniFile(classFile_).Load();
  std::unique_ptr<StringList> props = SectionValues(classFile, className);
  if (!stringTypes_) {
    stringTypes_ = SectionValues(classFile, kStringTypes);
    nonVisual_ = SectionValues(classFile, kNonVisual);
  }
  classes_.Add(std::string(className));
  lists_.push_back(std::move(props));
}

int TpropertyMasterList::ClassPropCount(std::string_view className) const {
  const StringList* props = Find(className);
  return props ? props->Count() : 0;
}

void TpropertyMasterList::FillClassProps(std::string_view className, StringGrid& grid,
                                         int nameCol, int typeCol) const {
  for (int row = 0; row < grid.RowCount(); ++row) {
    for (int col : {nameCol, typeCol}) {
      grid.SetCell(col, row, std::string());
      grid.SetObject(col, row, 0);
    }
  }
  const StringList* props = Find(className);
  if (!props) return;
  // The caller sizes the grid from ClassPropCount; rows beyond it are not there to fill.
  for (int i = 0; i < props->Count() && i < grid.RowCount(); ++i) {
    const std::string& entry = props->Get(i);
    std::string name = entry.substr(0, entry.find('='));
    grid.SetCell(nameCol, i, name);
    grid.SetCell(typeCol, i, props->Value(name));
  }
}

ValueKind TpropertyMasterList::KindOfType(std::string_view typeName) const {
  if (!stringTypes_) return vkPlain;
  std::string letters = stringTypes_->Value(typeName);
  if (letters.empty()) return vkPlain;
  switch (letters.front()) {
    case 'a':
      return vkCollection;
    case 's':
      return vkQuoted;
    case 'x':
      return vkSkipped;
    default:
      return vkPlain;
  }
}

bool TpropertyMasterList::IsNonVisual(std::string_view className) const {
  return nonVisual_ && nonVisual_->IndexOfName(className) >= 0;
}

}  // namespace pw
