#pragma once
// An X server of the test's own (Xvfb) for programs that need a display, stopped with the
// object.

#include <string>

namespace pw::test {

class VirtualDisplay {
 public:
  // Starts Xvfb on the first free display; Running() tells whether it came up.
  VirtualDisplay();
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool Running() const { return !name_.empty(); }
  // The value for DISPLAY, ":N".
  const std::string& Name() const { return name_; }

 private:
  int pid_ = -1;
  std::string name_;
};

}  // namespace pw::test
