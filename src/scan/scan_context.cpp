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
  const bool held = !hold;
  if (held) hold.emplace(*Catalogue);
  if (made) {
    try {
      // One reading of the class file for both.
      Catalogue->LoadClassProps("TPanel");
      Catalogue->LoadClassProps(kFormRootSection);
    } catch (...) {
      // A class file that could not be read leaves no catalogue, so the next scan makes it
      // again with these classes rather than finding one without them.
      if (held) hold.reset();
      Catalogue.reset();
      throw;
    }
  }
  return *Catalogue;
}

}  // namespace pw
