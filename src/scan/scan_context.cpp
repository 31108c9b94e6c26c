#include "scan/scan_context.h"

namespace pw {

TpropertyMasterList& ScanContext::EnsureCatalogue() {
  std::optional<TpropertyMasterList::ClassFileHold> hold;
  return EnsureCatalogue(hold);
}

TpropertyMasterList& ScanContext::EnsureCatalogue(
    std::optional<TpropertyMasterList::ClassFileHold>& hold) {
  const bool made = !Catalogue;
  if (made) {
    Catalogue = std::make_unique<TpropertyMasterList>(Env, ConfigFile);
    if (ForLcl) Catalogue->LeaveOutDelphiOnly();
  }
  if (!hold) hold.emplace(*Catalogue);
  if (made) {
    // One reading of the class file for both.
    Catalogue->LoadClassProps("TPanel");
    Catalogue->LoadClassProps(kFormRootSection);
  }
  return *Catalogue;
}

}  // namespace pw
