#pragma once
// Scan Source's reading, done beside the window: the form and its unit read into objects of
// their own, which the window takes over once the whole scan went well. Until then nothing
// the window shows changes, and a scan that fails leaves it as it was.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_file.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw {

struct ScannedForm {
  std::string path;      // as selected
  std::string formFile;  // the form file read
  std::unique_ptr<ComponentTree> tree;
  std::string formClassName;
  std::string formObjectName;
  int formCodePage = kDefaultCodePage;  // what the form's ANSI strings were read in
  std::vector<std::string> sourceLines;
  TextEncoding sourceEncoding;  // of the unit, which the generated one keeps
};

// The source unit of a chosen path: the path cut at the first point of its file name, plus
// ".PAS", else ".pas" or ".Pas" when such a file exists; the ".PAS" name when none does.
std::string SourceUnitFileName(const FileSystem& files, std::string_view path);

// Reads the form of path and the unit beside it, with context's files, catalogue (the classes
// met are loaded into it, also when the scan fails) and code page setting; its form names and
// code page are set. A unit that is not UTF-8 is read in the form's code page. Raises
// where it stops: "Cannot open file %s" for a missing form, the reader's errors, and for a
// missing unit "Cannot open file %s; the form's unit must lie beside the form, under its
// name". The reader's messages go to sink as they come.
ScannedForm ScanForm(const std::string& path, ScanContext& context, const MessageSink& sink);

}  // namespace pw
