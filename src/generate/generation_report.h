#pragma once
// What a generation leaves out of the component and what it cannot carry over from the form,
// grouped by why; the window, generate and check show it.

#include <string>
#include <string_view>
#include <vector>

namespace pw {

enum class Omission {
  // Lost: the component does not get these values.
  kUnknownClass,    // a value of an object whose class the class file does not know
  kUnlisted,        // a stored property that the class's section does not list
  kSkippedValue,    // a value whose type the class file skips
  kStalePublished,  // a published row naming an object or property the form lacks
  // Counted apart: nothing the component could take.
  kDesignerEntry,  // the designer's own bookkeeping (ExplicitLeft, DesignSize, icon places)
  kFormOnly,       // a property only a form has
  // Not carried over: what the form does that a panel cannot.
  kFormEvent,      // a handler of an event that only forms have
  kFormMember,     // handler code that uses a member that only forms have
  kInherited,      // objects and values that an ancestor's form file holds
  kPixelsPerInch,  // designed at another scale than 96 pixels per inch
};

// Whether an omission is a value lost, counted apart or not carried over.
enum class OmissionGroup { kLost, kApart, kNotCarried };
OmissionGroup GroupOf(Omission what);
// The kind's name for machines: "unknownClass", "unlisted", "skippedValue" ...
const char* OmissionName(Omission what);

struct ReportEntry {
  Omission what;
  bool root = false;      // the form's root, which stands for the component itself
  std::string object;     // the object's name as the tree holds it
  std::string className;  // the object's class as the form names it
  // The stored property as the unit would set it (Font.Name, Columns[0].Width); the handler
  // of a form event; the published name of a stale row; the member a handler uses.
  std::string property;
  std::string value;  // the stored value; the handler's name for kFormMember
  std::string type;   // the class file's type name, when it has one
  int line = 0;       // kFormMember: the unit's line, counted from 1
  bool operator==(const ReportEntry&) const = default;
};

class GenerationReport {
 public:
  // The form's object and class names, which entries of the root take (the root node bears
  // the component's names once it is named).
  void SetForm(std::string objectName, std::string className);

  void Add(ReportEntry entry);
  // other's entries behind these, as other made them (give both the same form).
  void Append(GenerationReport&& other);
  const std::vector<ReportEntry>& Entries() const { return entries_; }
  int Count(Omission what) const;
  int Count(OmissionGroup group) const;
  // Something lost or not carried over; what is counted apart does not count.
  bool LeftOutAnything() const;

  // One line: "left out 12 properties of 5 objects; ...; " + hint, the hint saying where the
  // list is ("`--report` lists them"); "left out nothing" when nothing is.
  std::string Summary(std::string_view hint) const;
  // The list, group by group, one entry a line under a heading per kind; what is counted
  // apart only with withApart.
  std::vector<std::string> Lines(bool withApart) const;

 private:
  std::string formName_;
  std::string formClass_;
  std::vector<ReportEntry> entries_;
};

}  // namespace pw
