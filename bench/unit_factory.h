#pragma once
// Units of a given number of lines for the code view benchmarks, and what generation might
// make of them: lines added every few lines, some rewritten, some removed.

#include <string>
#include <vector>

namespace pw::bench {

inline std::vector<std::string> MakeUnit(int lines) {
  const char* const pattern[] = {
      "procedure TBenchForm.Button%dClick(Sender: TObject);",
      "var",
      "  Count: Integer; { counted below }",
      "begin",
      "  Count := %d + $FF; // a comment",
      "  Label1.Caption := 'Clicked ''%d'' times'#13#10;",
      "  (* an older try:",
      "     Count := 0; *)",
      "  if Count > 10 then Inc(Count);",
      "end;",
      "",
  };
  std::vector<std::string> unit;
  unit.reserve(static_cast<std::size_t>(lines));
  for (int i = 0; static_cast<int>(unit.size()) < lines; ++i) {
    std::string line = pattern[i % 11];
    if (std::size_t at = line.find("%d"); at != std::string::npos)
      line.replace(at, 2, std::to_string(i));
    unit.push_back(line);
  }
  return unit;
}

inline std::vector<std::string> Generated(const std::vector<std::string>& unit) {
  std::vector<std::string> result;
  result.reserve(unit.size() + unit.size() / 5);
  for (std::size_t i = 0; i < unit.size(); ++i) {
    if (i % 97 == 13) continue;  // removed
    if (i % 89 == 7)
      result.push_back(unit[i] + " { rewritten }");  // rewritten
    else
      result.push_back(unit[i]);
    if (i % 7 == 3) result.push_back("  Button" + std::to_string(i) + ".Visible := True;");
  }
  return result;
}

}  // namespace pw::bench
