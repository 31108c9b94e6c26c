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

Error CannotReadFile(const std::string& fileName) {
  return Error(Format("Cannot read file %s", fileName));
}

Error FileTooLarge(const std::string& fileName) {
  return Error(Format("File %s is larger than 1 GB", fileName));
}

Error NotEnoughMemoryToRead(const std::string& fileName) {
  return Error(Format("Not enough memory to read %s", fileName));
}

}  // namespace pw
