#pragma once
// A unit's lines as the code views show them: UTF-8 text as the file's bytes read, without
// the byte-order mark that a UTF-8 file may begin with.

#include <string>
#include <vector>

namespace pw {

struct ShownUnit {
  std::vector<std::string> lines;  // UTF-8
  bool utf8 = false;               // the bytes were read as UTF-8, else as Windows-1252
  bool byteOrderMark = false;      // the first line began with one
};

// UTF-8 when the text begins with a byte-order mark or is valid UTF-8 with a byte above 127
// (the rule the text form reader follows); a line that is not valid UTF-8 reads as
// Windows-1252 either way.
ShownUnit ShowUnit(const std::vector<std::string>& lines);

}  // namespace pw
