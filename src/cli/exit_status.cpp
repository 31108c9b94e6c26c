#include "cli/commands.h"

namespace pw::cli {
int exitStatus = 0;
}
