#include "scan/scan_context.h"

namespace pw {

TpropertyMasterList& ScanContext::EnsureCatalogue() {
  if (!Catalogue) {
    Catalogue = std::make_unique<TpropertyMasterList>(Env, ConfigFile);
    Catalogue->LoadClassProps("TPanel");
    Catalogue->LoadClassProps(kFormRootSection);
  }
  return *Catalogue;
}

}  // namespace pw
