#include "app/form_scan.h"

#include <functional>
#include <future>
#include <optional>
#include <system_error>
#include <vector>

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

namespace {

// The form's unit, read while the form is: its lines, or its bytes where they wait for the
// form's code page.
struct UnitBeside {
  std::string file;
  bool exists = false;
  std::string bytes;
  std::optional<std::vector<std::string>> lines;
  TextEncoding encoding;
};

UnitBeside ReadUnitBeside(const FileSystem& files, const std::string& path) {
  UnitBeside unit;
  unit.file = SourceUnitFileName(files, path);
  unit.exists = files.Exists(unit.file);
  if (!unit.exists) return unit;
  unit.bytes = ReadFileBytes(files, unit.file);
  unit.lines = ReadingFile(unit.file, [&]() -> std::optional<std::vector<std::string>> {
    std::optional<std::string> text = DecodeTextWithoutCodePage(unit.bytes, &unit.encoding);
    if (!text) return std::nullopt;
    return SplitLines(*text);
  });
  return unit;
}

}  // namespace

ScannedForm ScanForm(const std::string& path, ScanContext& context, const MessageSink& sink) {
  const FileSystem& files = *context.Env.files;
  ScannedForm scanned;
  scanned.path = path;
  scanned.formFile = FormFileName(files, path);
  scanned.tree = std::make_unique<ComponentTree>();
  // The unit is read beside the form; what reading it raises comes after the form's errors,
  // as when it is read once the form is.
  std::future<UnitBeside> unitTask;
  if (files.ReadsFromThreads()) {
    try {
      unitTask = std::async(std::launch::async, ReadUnitBeside, std::cref(files), path);
    } catch (const std::system_error&) {
      // No thread to be had: read after the form.
    }
  }
  ReadForm(path, context, *scanned.tree, sink);
  scanned.formClassName = context.FormClassName;
  scanned.formObjectName = context.FormObjectName;
  scanned.formCodePage = context.FormCodePage;
  UnitBeside unit = unitTask.valid() ? unitTask.get() : ReadUnitBeside(files, path);
  if (!unit.exists)
    throw Error(
        Format("Cannot open file %s; the form's unit must lie beside the form, under its name",
               unit.file));
  if (unit.lines) {
    scanned.sourceLines = std::move(*unit.lines);
    scanned.sourceEncoding = unit.encoding;
  } else {
    scanned.sourceLines = ReadingFile(unit.file, [&] {
      return SplitLines(
          DecodeText(std::move(unit.bytes), scanned.formCodePage, &scanned.sourceEncoding));
    });
  }
  return scanned;
}

}  // namespace pw
