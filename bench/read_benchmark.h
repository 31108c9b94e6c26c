#pragma once
// Reading a form's bytes as a scan does, with an empty catalogue, and reporting the
// throughput per byte and per object: shared by the binary and text reading benchmarks.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/paths.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace pw::bench {

inline void ReportThroughput(benchmark::State& state, int objects, std::size_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.counters["bytes"] = static_cast<double>(bytes);
  state.SetComplexityN(objects);
}

// 1,000 to 100,000 objects; PANELWRIGHT_BENCH_LARGE=1 adds 500,000.
inline void ReadSizes(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000);
  const char* large = std::getenv("PANELWRIGHT_BENCH_LARGE");
  if (large && *large && std::string(large) != "0") b->Arg(500000);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

inline void ReadFormBytesRepeatedly(benchmark::State& state, const std::string& bytes,
                                    int objects) {
  ScanContext context(RealEnvironment(), "no-such-folder/panelwrt.ini");  // an empty catalogue
  MessageSink sink = [](const std::string&) {};
  for (auto _ : state) {
    ComponentTree tree;
    ReadFormBytes(bytes, "Bench.dfm", context, tree, sink);
    benchmark::DoNotOptimize(tree.First());
  }
  ReportThroughput(state, objects, bytes.size());
}

}  // namespace pw::bench
