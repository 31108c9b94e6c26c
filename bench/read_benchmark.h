#pragma once
// Reading a form's bytes as a scan does, with an empty catalogue, and reporting the
// throughput per byte and per object: shared by the binary and text reading benchmarks.

#include <benchmark/benchmark.h>

#include <cstdint>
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
