// What the code views do with a unit of 10,000 and 100,000 lines before they show it:
// colouring, the shown text, Find's count, and the changes against a generated unit, for the
// window and as the unified diff of generate --diff. Each grows linearly with the lines.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/code_colouring.h"
#include "app/code_document.h"
#include "app/text_find.h"
#include "app/unified_diff.h"
#include "platform/text_file.h"
#include "unit_factory.h"

namespace {

void SetLines(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_Colouring(benchmark::State& state) {
  const std::vector<std::string> unit = pw::bench::MakeUnit(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(pw::CodeColouring(unit));
  SetLines(state);
}

void BM_UnitDocument(benchmark::State& state) {
  const std::vector<std::string> unit = pw::bench::MakeUnit(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(pw::UnitDocument(unit));
  SetLines(state);
}

void BM_FindCount(benchmark::State& state) {
  const pw::UnitDocument doc(pw::bench::MakeUnit(static_cast<int>(state.range(0))));
  const pw::TextFinder finder("count", {});
  for (auto _ : state) benchmark::DoNotOptimize(finder.Count(doc.Rows()));
  SetLines(state);
}

void BM_ChangesDocument(benchmark::State& state) {
  const std::vector<std::string> unit = pw::bench::MakeUnit(static_cast<int>(state.range(0)));
  const std::vector<std::string> result = pw::bench::Generated(unit);
  auto before = std::make_shared<pw::UnitDocument>(unit);
  auto after = std::make_shared<pw::UnitDocument>(result);
  for (auto _ : state) benchmark::DoNotOptimize(pw::ChangesDocument(before, unit, after, result));
  SetLines(state);
}

void BM_UnifiedDiff(benchmark::State& state) {
  const std::vector<std::string> unit = pw::bench::MakeUnit(static_cast<int>(state.range(0)));
  const std::string before = pw::JoinLinesCrLf(unit);
  const std::string after = pw::JoinLinesCrLf(pw::bench::Generated(unit));
  for (auto _ : state)
    benchmark::DoNotOptimize(pw::UnifiedDiff("Bench.pas", "Generated.pas", before, after));
  SetLines(state);
}

}  // namespace

BENCHMARK(BM_Colouring)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UnitDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FindCount)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_ChangesDocument)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_UnifiedDiff)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

BENCHMARK_MAIN();
