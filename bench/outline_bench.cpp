// Reading the outline of form units of growing size, and of a unit one of whose lines holds
// 10 MB: the cost per byte stays the same, whatever the lines hold and however long they are.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "generate/unit_outline.h"

namespace {

std::size_t Bytes(const std::vector<std::string>& lines) {
  std::size_t bytes = 0;
  for (const std::string& line : lines) bytes += line.size() + 2;
  return bytes;
}

// A designer's unit with a field and a handler per object; the handlers hold strings,
// comments and nested blocks.
std::vector<std::string> FormUnit(int objects) {
  std::vector<std::string> lines{"unit Bench;",
                                 "",
                                 "interface",
                                 "",
                                 "uses",
                                 "  Windows, SysUtils, Classes, Forms, StdCtrls;",
                                 "",
                                 "type",
                                 "  TBenchForm = class(TForm)"};
  for (int i = 0; i < objects; ++i)
    lines.push_back("    Button" + std::to_string(i) + ": TButton;");
  for (int i = 0; i < objects; ++i)
    lines.push_back("    procedure Button" + std::to_string(i) + "Click(Sender: TObject);");
  for (const char* line :
       {"  private", "    { Private declarations }", "  public", "  end;", "", "var",
        "  BenchForm: TBenchForm;", "", "implementation", "", "{$R *.DFM}", ""})
    lines.push_back(line);
  for (int i = 0; i < objects; ++i) {
    std::string n = std::to_string(i);
    lines.push_back("procedure TBenchForm.Button" + n + "Click(Sender: TObject);");
    lines.push_back("begin // the handler of Button" + n);
    lines.push_back("  if Tag = " + n + " then begin Caption := 'end; (* " + n + "'; end;");
    lines.push_back("  { begin } Hint := 'it''s'#13#10'done';");
    lines.push_back("end;");
    lines.push_back("");
  }
  lines.push_back("end.");
  return lines;
}

void Report(benchmark::State& state, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_OutlineOfFormUnit(benchmark::State& state) {
  std::vector<std::string> unit = FormUnit(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    pw::UnitOutline outline = pw::BuildUnitOutline(unit, "TBenchForm", "BenchForm");
    benchmark::DoNotOptimize(outline.routines.data());
  }
  Report(state, Bytes(unit));
  state.SetComplexityN(static_cast<std::int64_t>(Bytes(unit)));
}

// One line of 10 MB in the FormCreate handler: comment pairs (that once restarted their
// search at the line's start after each comment), statements, or one string literal.
void BM_OutlineWithOneLongLine(benchmark::State& state) {
  constexpr std::size_t kLong = 10 * 1024 * 1024;
  const char* kinds[] = {"{}", "(**)", "X := 1; ", "'"};
  std::string piece = kinds[state.range(0)];
  std::string line;
  line.reserve(kLong + 8);
  if (piece == "'") {
    line = "  S := '" + std::string(kLong, 'x') + "';";
  } else {
    while (line.size() < kLong) line += piece;
  }
  std::vector<std::string> unit = FormUnit(10);
  unit.insert(unit.end() - 1,
              {"procedure TBenchForm.FormCreate(Sender: TObject);", "begin", line, "end;", ""});
  state.SetLabel(piece);
  for (auto _ : state) {
    pw::UnitOutline outline = pw::BuildUnitOutline(unit, "TBenchForm", "BenchForm");
    benchmark::DoNotOptimize(outline.routines.data());
  }
  Report(state, Bytes(unit));
}

BENCHMARK(BM_OutlineOfFormUnit)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);
BENCHMARK(BM_OutlineWithOneLongLine)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
