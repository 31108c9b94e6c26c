#pragma once
// A unit's lines as the code views show them: the core's UTF-8 text, with nothing in it that
// would split a row of a text widget.

#include <string>
#include <vector>

namespace pw {

struct ShownUnit {
  std::vector<std::string> lines;  // UTF-8
};

// The line and paragraph separators, and invalid UTF-8, become U+FFFD.
ShownUnit ShowUnit(const std::vector<std::string>& lines);

}  // namespace pw
