#pragma once
// What a run of the program keeps across scans: the catalogue (created at the first scan) and
// the scanned form's names.

#include <functional>
#include <memory>
#include <string>

#include "scan/class_catalogue.h"

namespace pw {

// Shows a message of the reader ("~~~4~~~ Unknown code"); the front ends supply it.
using MessageSink = std::function<void(const std::string& message)>;

struct ScanContext {
  std::string ConfigFile = "panelwrt.ini";
  std::unique_ptr<TpropertyMasterList> Catalogue;
  std::string FormClassName;
  std::string FormObjectName;

  // Creates the catalogue and loads "TPanel" the first time.
  TpropertyMasterList& EnsureCatalogue();
};

}  // namespace pw
