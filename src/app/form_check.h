#pragma once
// check: what generating each of many forms would leave out, found without generating; each
// form is scanned on scan state of its own thread, so that many are checked at once.

#include <optional>
#include <string>
#include <vector>

#include "generate/generation_report.h"
#include "platform/environment.h"
#include "scan/scan_context.h"

namespace pw {

struct FormCheck {
  std::string form;
  std::vector<std::string> messages;  // the reader's: a scan that met one ended early
  // What stopped the scan, or what the generation would refuse (a name that is no identifier).
  std::optional<std::string> error;
  GenerationReport report;

  // 0 nothing left out, 1 something left out, 2 the form could not be read whole or generated.
  int Status() const;
};

// The forms that paths name: below a folder, its form files (.dfm or .lfm in any letter case)
// in path order; any other path as it stands; each once.
std::vector<std::string> FormsToCheck(const FileSystem& files,
                                      const std::vector<std::string>& paths);

// One form (or the form beside a unit), scanned with context, whose catalogue is kept for the
// next; its unit is read when there is one beside it, for the handler code.
FormCheck CheckForm(const std::string& form, ScanContext& context);

// Every form, in order, on up to threads threads at once (0: one a core); codePage as
// ScanContext::CodePage.
std::vector<FormCheck> CheckForms(const std::vector<std::string>& forms, const Environment& env,
                                  const std::string& configFile, unsigned threads = 0,
                                  int codePage = 0);

}  // namespace pw
