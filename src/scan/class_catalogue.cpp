#include "scan/class_catalogue.h"

#include "platform/ansi.h"
#include "platform/paths.h"

namespace pw {

namespace {

constexpr std::string_view kStringTypes = "StringTypes";
constexpr std::string_view kNonVisual = "NonVisual";
constexpr std::string_view kFormOnly = "FormOnly";
constexpr std::string_view kDesignerOnly = "DesignerOnly";
constexpr std::string_view kLate = "Late";
constexpr std::string_view kDelphiOnly = "DelphiOnly";
constexpr std::string_view kUnits = "Units";

// The section's keys in file order, each once with its first line's value; empty values
// add nothing.
std::unique_ptr<StringList> SectionValues(const IniDocument& classFile, std::string_view section) {
  auto list = std::make_unique<StringList>();
  classFile.ReadSectionValues(section, *list);
  return list;
}

}  // namespace

TpropertyMasterList::TpropertyMasterList(Environment env, std::string configFile)
    : env_(std::move(env)), configFile_(std::move(configFile)) {}

namespace {

// The name upper-cased into a buffer of the calling thread's own: lookups, asked for every
// object and property, neither allocate nor change what other threads may be reading.
const std::string& Folded(std::string_view name) {
  thread_local std::string folded;
  folded.assign(name);
  AnsiUpperCaseInPlace(folded);
  return folded;
}

}  // namespace

const StringList* TpropertyMasterList::ClassList(std::string_view className) const {
  auto it = classIndex_.find(Folded(className));
  return it == classIndex_.end() ? nullptr : lists_[it->second].get();
}

IniDocument TpropertyMasterList::ReadClassFile() {
  if (classFile_.empty()) {
    // Read anew at every load while it yields nothing, so a configuration made later counts.
    std::string named =
        IniFile(*env_.files, LocateIniFile(env_, configFile_)).ReadString("Main", "ClassFile", "");
    classFile_ = LocateIniFile(env_, named);
  }
  return classFile_.empty() ? IniDocument() : IniFile(*env_.files, classFile_).Load();
}

void TpropertyMasterList::LoadClassProps(std::string_view className) {
  if (ClassList(className)) return;
  // Outside a hold the class file is read afresh for each class; nothing of it is kept but
  // the lists.
  std::optional<IniDocument> once;
  if (holds_ > 0 && !heldFile_) heldFile_ = ReadClassFile();
  if (!heldFile_) once = ReadClassFile();
  const IniDocument& classFile = heldFile_ ? *heldFile_ : *once;
  if (!stringTypes_) {
    stringTypes_ = SectionValues(classFile, kStringTypes);
    nonVisual_ = SectionValues(classFile, kNonVisual);
    formOnly_ = SectionValues(classFile, kFormOnly);
    designerOnly_ = SectionValues(classFile, kDesignerOnly);
    const std::unique_ptr<StringList> late = SectionValues(classFile, kLate);
    for (int i = 0; i < late->Count(); ++i) {
      std::string_view entry = late->Get(i);
      std::size_t eq = entry.find('=');
      if (eq == std::string_view::npos || eq == 0) continue;  // no entry of a name
      std::string_view letters = entry.substr(eq + 1);
      lateLetters_.emplace(AnsiUpperCase(entry.substr(0, eq)), letters.empty() ? '\0' : letters[0]);
    }
    delphiOnlyText_ = classFile.SectionText(kDelphiOnly);
    units_ = SectionValues(classFile, kUnits);
  }
  std::unique_ptr<StringList> props = SectionValues(classFile, className);
  if (leaveOutDelphiOnly_) {
    StringList kept;
    for (int i = 0; i < props->Count(); ++i)
      if (!IsDelphiOnly(className, props->Name(i))) kept.Add(props->Get(i));
    *props = std::move(kept);
  }
  classIndex_.emplace(AnsiUpperCase(className), lists_.size());
  classes_.Add(std::string(className));
  lists_.push_back(std::move(props));
}

void TpropertyMasterList::PrepareForReaders() const {
  classes_.PrepareForReaders();
  for (const auto& list : lists_)
    if (list) list->PrepareForReaders();
  for (const auto* list : {&stringTypes_, &nonVisual_, &formOnly_, &designerOnly_, &units_})
    if (*list) (*list)->PrepareForReaders();
  // The Delphi-only list is read only while classes load, and made under a once flag.
}

int TpropertyMasterList::ClassPropCount(std::string_view className) const {
  const StringList* props = ClassList(className);
  return props ? props->Count() : 0;
}

void TpropertyMasterList::FillClassProps(std::string_view className, StringGrid& grid, int nameCol,
                                         int typeCol) const {
  const StringList* props = ClassList(className);
  // Each cell is written once with its final text (empty past the class's entries), so a
  // refill for the class already shown allocates nothing. The caller sizes the grid from
  // ClassPropCount; rows beyond it are not there to fill.
  auto put = [&grid](int col, int row, std::string_view text) {
    if (grid.Cell(col, row) != text) grid.SetCell(col, row, std::string(text));
    grid.SetObject(col, row, 0);
  };
  for (int row = 0; row < grid.RowCount(); ++row) {
    std::string_view name, type;
    if (props && row < props->Count()) {
      std::string_view entry = props->Get(row);
      std::size_t eq = entry.find('=');
      name = entry.substr(0, eq);
      // Each name occurs once in a class's list, so its first entry is this one.
      if (eq != std::string_view::npos) type = entry.substr(eq + 1);
    }
    put(nameCol, row, name);
    put(typeCol, row, type);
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
    case 'b':
      return vkBinary;
    default:
      return vkPlain;
  }
}

bool TpropertyMasterList::IsNonVisual(std::string_view className) const {
  return nonVisual_ && nonVisual_->IndexOfName(className) >= 0;
}

bool TpropertyMasterList::IsFormOnly(std::string_view propName) const {
  // HorzScrollBar stands for HorzScrollBar.Range and the rest of the scroll bar.
  return formOnly_ && (formOnly_->IndexOfName(propName) >= 0 ||
                       formOnly_->IndexOfName(propName.substr(0, propName.find('.'))) >= 0);
}

bool TpropertyMasterList::IsDesignerOnly(std::string_view propName) const {
  return designerOnly_ && designerOnly_->IndexOfName(propName) >= 0;
}

const StringList& TpropertyMasterList::DelphiOnly() const {
  std::call_once(delphiOnlyMade_, [this] {
    std::string text = "[";
    text.append(kDelphiOnly).append("]\r\n").append(delphiOnlyText_);
    delphiOnly_ = SectionValues(IniDocument::ParseOwned(std::move(text)), kDelphiOnly);
  });
  return *delphiOnly_;
}

bool TpropertyMasterList::IsDelphiOnly(std::string_view className,
                                       std::string_view propName) const {
  if (!stringTypes_) return false;  // nothing loaded yet
  const StringList& delphiOnly = DelphiOnly();
  const std::string owner = std::string(className) + ".";
  for (std::string_view name : {propName, propName.substr(0, propName.find('.'))})
    if (delphiOnly.IndexOfName(owner + std::string(name)) >= 0 || delphiOnly.IndexOfName(name) >= 0)
      return true;
  return false;
}

std::string TpropertyMasterList::UnitOf(std::string_view className) const {
  return units_ ? units_->Value(className) : std::string();
}

LateSetting TpropertyMasterList::LateMember(std::string_view className,
                                            std::string_view member) const {
  auto letterOf = [this](const std::string& folded) {
    auto found = lateLetters_.find(folded);
    return found == lateLetters_.end() ? '\0' : found->second;
  };
  thread_local std::string key;
  key.assign(className).append(1, '.').append(member);
  char letter = letterOf(Folded(key));
  if (letter == '\0') letter = letterOf(Folded(member));
  switch (letter) {
    case 't':
      return LateSetting::kAmongSiblings;
    case 'l':
      return LateSetting::kAfterLists;
    case 'h':
      return LateSetting::kWithWindow;
    default:
      return LateSetting::kInOrder;
  }
}

}  // namespace pw
