#include "scan/scan_context.h"

namespace pw {

TpropertyMasterList& ScanContext::EnsureCatalogue() {
  if (!Catalogue) {
    Catalogue = std::make_unique<TpropertyMasterList>(Env, ConfigFile);
    if (ForLcl) Catalogue->LeaveOutDelphiOnly();
    Catalogue->LoadClassProps("TPanel");
    Catalogue->LoadClassProps(kFormRootSection);
  }
  return *Catalogue;
}

}  // namespace pw
