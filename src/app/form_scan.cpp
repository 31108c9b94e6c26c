#include "app/form_scan.h"

#include "platform/error.h"
#include "platform/format.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "scan/form_reader.h"

namespace pw {

std::string SourceUnitFileName(const FileSystem& files, std::string_view path) {
  // Forms copied from Windows keep whatever case their unit was given.
  return FirstExisting(files, CutAtFirstPoint(path), {".PAS", ".pas", ".Pas"});
}

ScannedForm ScanForm(const std::string& path, ScanContext& context, const MessageSink& sink) {
  const FileSystem& files = *context.Env.files;
  ScannedForm scanned;
  scanned.path = path;
  scanned.formFile = FormFileName(files, path);
  scanned.tree = std::make_unique<ComponentTree>();
  ReadForm(path, context, *scanned.tree, sink);
  scanned.formClassName = context.FormClassName;
  scanned.formObjectName = context.FormObjectName;
  scanned.formCodePage = context.FormCodePage;
  const std::string unit = SourceUnitFileName(files, path);
  if (!files.Exists(unit))
    throw Error(Format(
        "Cannot open file %s; the form's unit must lie beside the form, under its name", unit));
  scanned.sourceLines = ReadTextLines(files, unit, scanned.formCodePage, &scanned.sourceEncoding);
  return scanned;
}

}  // namespace pw
