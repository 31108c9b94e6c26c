#pragma once
// The one error type: a failure that carries the text a user is shown.

#include <new>
#include <stdexcept>
#include <string>

namespace pw {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The platform's own file and list errors, with their exact texts. why, when known, says what
// stopped a write: "Cannot create file %s: the disk is full".
Error CannotOpenFile(const std::string& fileName);  // "Cannot open file %s"
Error CannotCreateFile(const std::string& fileName, const std::string& why = {});
Error UnableToWrite(const std::string& fileName, const std::string& why = {});
Error InvalidIndex();  // "Invalid index"

// Reading a file: a read that broke off, a file over the size limit, memory that ran out.
Error CannotReadFile(const std::string& fileName);         // "Cannot read file %s"
Error FileTooLarge(const std::string& fileName);           // "File %s is larger than 1 GB"
Error NotEnoughMemoryToRead(const std::string& fileName);  // "Not enough memory to read %s"

// Runs read, turning memory that runs out while fileName is read into NotEnoughMemoryToRead.
template <typename Read>
auto ReadingFile(const std::string& fileName, Read read) {
  try {
    return read();
  } catch (const std::bad_alloc&) {
    throw NotEnoughMemoryToRead(fileName);
  }
}

}  // namespace pw
