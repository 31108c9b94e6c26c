#pragma once
// The one error type: a failure that carries the text a user is shown.

#include <stdexcept>
#include <string>

namespace pw {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(message) {}
  std::string Message() const { return what(); }
};

// The platform's own file and list errors, with their exact texts.
Error CannotOpenFile(const std::string& fileName);    // "Cannot open file %s"
Error CannotCreateFile(const std::string& fileName);  // "Cannot create file %s"
Error UnableToWrite(const std::string& fileName);     // "Unable to write to %s"
Error InvalidIndex();                                 // "Invalid index"

}  // namespace pw
