#pragma once
// A form scanned with the shipped class file, properties published from it and its component
// unit generated, as the window does them: for the tests that compile and run generated units.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generate/component_unit.h"
#include "generate/generation_report.h"
#include "platform/text_file.h"
#include "publish/property_rows.h"
#include "publish/published_table.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::test {

// The forms folder's COMPILES.txt: the names of the forms whose designer units compile with
// Free Pascal; none when the folder has no such list.
std::vector<std::string> CompilingForms(const std::string& folder);

class GeneratedForm {
 public:
  // Scans form (a reader message fails the test) and names the root TunitName, as leaving
  // the unit name edit does.
  // forLcl: for Free Pascal's LCL, which lacks what the class file marks Delphi-only.
  GeneratedForm(const std::string& form, const std::string& unitName, bool forLcl = false);
  GeneratedForm(const GeneratedForm&) = delete;
  GeneratedForm& operator=(const GeneratedForm&) = delete;

  // Publishes property of the object named object (the root for an empty one); false when
  // there is no such object or property.
  bool Publish(std::string_view object, std::string_view property);
  // The first of node's property rows whose stored value can be written in code (no event).
  std::optional<PropertyRow> PublishableRow(const TreeNode& node) const;
  // Publishes PublishableRow of node; false when there is none.
  bool PublishFirstRow(const TreeNode& node);

  // The generated unit's lines, from the designer's unit or from source standing for it;
  // report, when given, receives what the unit leaves out.
  std::vector<std::string> Generate(GenerationReport* report = nullptr);
  std::vector<std::string> Generate(const std::vector<std::string>& source,
                                    GenerationReport* report = nullptr);
  // The bytes of generated lines in the encoding of the designer's unit (once Generate has read
  // it), as Save Generated File writes them.
  std::string File(const std::vector<std::string>& lines) const;
  // The resource file the last generated unit links; its name is empty when it links none.
  const UnitResource& Resource() const { return resource_; }
  // Writes that resource file into folder, as Save Generated File writes it beside the unit.
  void WriteResource(const std::filesystem::path& folder) const;

  const std::string& Form() const { return form_; }
  const std::string& UnitName() const { return unitName_; }
  const std::string& ComponentName() const { return componentName_; }
  // The designer's unit beside the form.
  const std::string& SourceUnit() const { return sourceUnit_; }

  // The shipped configuration, whose class file is a bare name beside it.
  ScanContext context{Environment{&RealFileSystem(), {PANELWRIGHT_SOURCE_DIR "/data"}},
                      PANELWRIGHT_SOURCE_DIR "/data/panelwrt.ini"};
  ComponentTree tree;
  PublishedTable published;
  // How the objects' code is shared out among threads (GenerationInput); 0 for the default.
  unsigned objectThreads = 0;
  std::size_t objectRange = 0;

 private:
  std::string form_;
  std::string unitName_;
  std::string componentName_;
  std::string sourceUnit_;
  TextEncoding sourceEncoding_;
  UnitResource resource_;
};

}  // namespace pw::test
