#include "platform/error.h"

#include "platform/format.h"

namespace pw {

Error CannotOpenFile(const std::string& fileName) {
  return Error(Format("Cannot open file %s", fileName));
}

Error CannotCreateFile(const std::string& fileName) {
  return Error(Format("Cannot create file %s", fileName));
}

Error UnableToWrite(const std::string& fileName) {
  return Error(Format("Unable to write to %s", fileName));
}

Error InvalidIndex() { return Error("Invalid index"); }

}  // namespace pw
