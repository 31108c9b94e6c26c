#include "app/version.h"

namespace pw {

const char* ProgramVersion() { return PANELWRIGHT_VERSION; }

}  // namespace pw
