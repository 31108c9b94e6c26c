#pragma once
// What a run of the program keeps across scans: where it reads files, the catalogue (created at
// the first scan) and the scanned form's names.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/environment.h"
#include "platform/work_progress.h"
#include "scan/class_catalogue.h"
#include "scan/form_code_page.h"

namespace pw {

// Shows a message of the reader ("~~~4~~~ Unknown code"); the front ends supply it.
using MessageSink = std::function<void(const std::string& message)>;

struct ScanContext {
  explicit ScanContext(Environment env, std::string configFile = "panelwrt.ini")
      : Env(std::move(env)), ConfigFile(std::move(configFile)) {}

  Environment Env;
  std::string ConfigFile;
  std::unique_ptr<TpropertyMasterList> Catalogue;
  std::string FormClassName;
  std::string FormObjectName;
  // The catalogue is for code Free Pascal's LCL compiles (LeaveOutDelphiOnly).
  bool ForLcl = false;
  // The code page the user chose for the forms' ANSI strings; 0 lets each form say.
  int CodePage = 0;
  // What the last scan read ANSI strings in; a unit that is not UTF-8 is read so too.
  int FormCodePage = kDefaultCodePage;
  // Where a scan reports how far it read and learns that it is to stop; null: it runs through.
  WorkProgress* Progress = nullptr;
  // How a text form is read: converted whole and then read, or read while a second thread
  // converts it. By default its size decides.
  enum class TextFormPass { BySize, Whole, Overlapped };
  TextFormPass TextForms = TextFormPass::BySize;

  // Creates the catalogue and loads "TPanel" and the root's section the first time.
  TpropertyMasterList& EnsureCatalogue();
  // The same, with the class file held open in hold from before those first loads on: a scan
  // that follows under it reads the class file no second time.
  TpropertyMasterList& EnsureCatalogue(std::optional<TpropertyMasterList::ClassFileHold>& hold);
};

}  // namespace pw
