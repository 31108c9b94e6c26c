#include "platform/error.h"

#include "platform/format.h"

namespace pw {

Error CannotOpenFile(const std::string& fileName) {
  return Error(Format("Cannot open file %s", fileName));
}

namespace {

std::string WithCause(std::string message, const std::string& why) {
  if (!why.empty()) message += ": " + why;
  return message;
}

}  // namespace

Error CannotCreateFile(const std::string& fileName, const std::string& why) {
  return Error(WithCause(Format("Cannot create file %s", fileName), why));
}

Error UnableToWrite(const std::string& fileName, const std::string& why) {
  return Error(WithCause(Format("Unable to write to %s", fileName), why));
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
