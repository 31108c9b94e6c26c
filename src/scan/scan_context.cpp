#include "scan/scan_context.h"

namespace pw {

TpropertyMasterList& ScanContext::EnsureCatalogue() {
  if (!Catalogue) {
    Catalogue = std::make_unique<TpropertyMasterList>(Env, ConfigFile);
    if (ForLcl) Catalogue->LeaveOutDelphiOnly();
    // One reading of the class file for both.
    TpropertyMasterList::ClassFileHold hold(*Catalogue);
    Catalogue->LoadClassProps("TPanel");
    Catalogue->LoadClassProps(kFormRootSection);
  }
  return *Catalogue;
}

}  // namespace pw
