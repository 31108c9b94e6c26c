// Reading binary forms of growing size: the cost per byte and per object stays the same.

#include <benchmark/benchmark.h>

#include "form_factory.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace {

void BM_ReadBinaryForm(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const std::string bytes = pw::bench::ToBinary(*pw::bench::MakeForm(objects));
  pw::ScanContext context;
  context.ConfigFile = "no-such-folder/panelwrt.ini";  // an empty catalogue
  pw::MessageSink sink = [](const std::string&) {};
  for (auto _ : state) {
    pw::ComponentTree tree;
    pw::ReadFormBytes(bytes, "Bench.dfm", context, tree, sink);
    benchmark::DoNotOptimize(tree.First());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes.size());
  state.SetComplexityN(objects);
}

BENCHMARK(BM_ReadBinaryForm)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
