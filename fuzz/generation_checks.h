#pragma once
// What every generated unit must show, whatever unit or form it came from.

#include <string>
#include <vector>

#include "app/main_window_model.h"
#include "fuzz_harness.h"
#include "platform/error.h"

namespace pw::fuzz {

// The unit line and the class names the component's, and lines that stay lines: a line break
// inside one would split the saved file's lines differently from the result shown.
inline void CheckGeneratedUnit(const std::vector<std::string>& lines, const std::string& unitName,
                               const std::string& className) {
  bool unitLine = false;
  bool classLine = false;
  for (const std::string& line : lines) {
    Check(line.find_first_of("\r\n") == std::string::npos, "no line break inside a line", line);
    // Whatever stood in front of the unit's heading on its line stays there.
    unitLine = unitLine || line.find("unit " + unitName + ";") != std::string::npos;
    classLine = classLine || line.find(className + " = class( TPanel )") != std::string::npos;
  }
  Check(unitLine, "the unit line names the new unit");
  Check(classLine, "the component's class is declared");
}

// Generate Component on what the model holds: a refusal says why; a unit passes the checks
// above. True when a unit was written.
inline bool GenerateAndCheck(MainWindowModel& model, const std::string& className) {
  try {
    model.GenBtnClick();
  } catch (const Error& e) {
    Check(!e.Message().empty(), "a refusal says why");
    return false;
  }
  CheckGeneratedUnit(model.ResultLines(), model.UnitName(), className);
  return true;
}

}  // namespace pw::fuzz
