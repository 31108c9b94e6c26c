#include "app/form_check.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <set>
#include <thread>

#include "app/main_window_model.h"
#include "generate/form_findings.h"
#include "generate/object_code.h"
#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/text_file.h"
#include "scan/form_reader.h"

namespace pw {

namespace {

bool HasFormExtension(std::string_view path) {
  std::size_t point = path.find_last_of("./\\");
  if (point == std::string_view::npos || path[point] != '.') return false;
  std::string_view extension = path.substr(point);
  return AnsiSameText(extension, ".dfm") || AnsiSameText(extension, ".lfm");
}

}  // namespace

int FormCheck::Status() const {
  if (error || !messages.empty()) return 2;
  return report.LeftOutAnything() ? 1 : 0;
}

std::vector<std::string> FormsToCheck(const FileSystem& files,
                                      const std::vector<std::string>& paths) {
  std::vector<std::string> forms;
  // A form that two of the paths name, a folder and one inside it, is checked once.
  std::set<std::string> seen;
  auto add = [&](std::string form) {
    if (seen.insert(form).second) forms.push_back(std::move(form));
  };
  for (const std::string& path : paths) {
    std::optional<std::vector<std::string>> below = files.FilesBelow(path);
    if (!below) {
      add(path);
      continue;
    }
    for (std::string& file : *below)
      if (HasFormExtension(file)) add(std::move(file));
  }
  return forms;
}

FormCheck CheckForm(const std::string& form, ScanContext& context) {
  FormCheck result;
  result.form = form;
  ComponentTree tree;
  MessageSink sink = [&result](const std::string& message) { result.messages.push_back(message); };
  const FileSystem& files = *context.Env.files;
  try {
    // A form found in a folder is read as it is named; a unit or a bare name finds its form
    // as Select Source would.
    if (HasFormExtension(form))
      ReadFormBytes(ReadFileBytes(files, form), form, context, tree, sink);
    else
      ReadForm(form, context, tree, sink);
  } catch (const Error& e) {
    result.error = e.Message();
  } catch (const std::exception& e) {
    result.error = e.what();
  }
  if (result.error || tree.Empty()) return result;
  LoadCollectionItemClasses(tree, *context.Catalogue);
  std::optional<std::vector<std::string>> unit;
  const std::string unitFile = SourceUnitFileName(files, form);
  if (files.Exists(unitFile)) {
    try {
      unit = ReadTextLines(files, unitFile, context.FormCodePage);
    } catch (const Error&) {
      // The unit only adds what its handlers do; the form's findings stand without it.
    }
  }
  try {
    result.report = CheckTree({tree, context.Catalogue.get(), context.FormClassName,
                               context.FormObjectName, unit ? &*unit : nullptr});
  } catch (const Error& e) {
    // A name or value the generation would refuse.
    result.error = e.Message();
  }
  return result;
}

std::vector<FormCheck> CheckForms(const std::vector<std::string>& forms, const Environment& env,
                                  const std::string& configFile, unsigned threads, int codePage) {
  std::vector<FormCheck> results(forms.size());
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  threads = static_cast<unsigned>(std::min<std::size_t>(threads, forms.size()));
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    // The catalogue of a thread's scans grows with the classes they meet and is read by no
    // other thread.
    ScanContext context(env, configFile);
    context.CodePage = codePage;
    for (std::size_t i = next++; i < forms.size(); i = next++)
      results[i] = CheckForm(forms[i], context);
  };
  if (threads <= 1) {
    work();
    return results;
  }
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
  for (std::thread& thread : pool) thread.join();
  return results;
}

}  // namespace pw
