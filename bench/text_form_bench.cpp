// Reading text forms of growing size (conversion to the binary stream and the binary read),
// beside the same forms read as binary streams: the cost per object is to stay within twice
// the binary read, and linear in the size of the file.

#include <benchmark/benchmark.h>

#include <optional>

#include "form_factory.h"
#include "platform/error.h"
#include "read_benchmark.h"
#include "scan/text_form_converter.h"

namespace {

void ReadForm(benchmark::State& state, bool asText) {
  const int objects = static_cast<int>(state.range(0));
  auto form = pw::bench::MakeForm(objects);
  pw::bench::ReadFormBytesRepeatedly(
      state, asText ? pw::bench::ToText(*form) : pw::bench::ToBinary(*form), objects);
}

void BM_ReadTextForm(benchmark::State& state) { ReadForm(state, true); }
void BM_ReadSameFormBinary(benchmark::State& state) { ReadForm(state, false); }

// The conversion alone, without building the tree.
void BM_ConvertTextForm(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  const std::string text = pw::bench::ToText(*pw::bench::MakeForm(objects));
  for (auto _ : state) {
    std::optional<pw::Error> error;
    std::string stream = pw::TextFormToBinary(text, "Bench.dfm", error);
    if (error) state.SkipWithError(error->what());
    benchmark::DoNotOptimize(stream.data());
  }
  pw::bench::ReportThroughput(state, objects, text.size());
}

BENCHMARK(BM_ReadTextForm)
    ->Apply(pw::bench::ReadSizes);
BENCHMARK(BM_ReadSameFormBinary)
    ->Apply(pw::bench::ReadSizes);
BENCHMARK(BM_ConvertTextForm)
    ->Apply(pw::bench::ReadSizes);

}  // namespace

BENCHMARK_MAIN();
