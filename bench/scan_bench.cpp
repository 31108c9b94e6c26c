// Reading binary forms of growing size: the cost per byte and per object stays the same, also
// for texts beyond ASCII.

#include <benchmark/benchmark.h>

#include "form_factory.h"
#include "read_benchmark.h"

namespace {

void BM_ReadBinaryForm(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  pw::bench::ReadFormBytesRepeatedly(state, pw::bench::ToBinary(*pw::bench::MakeForm(objects)),
                                     objects);
}

// Captions beyond ASCII in wide, UTF-8 and Windows-1252 strings: the decoding's share.
void BM_ReadBinaryFormBeyondAscii(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  pw::bench::ReadFormBytesRepeatedly(
      state, pw::bench::ToBinary(*pw::bench::MakeForm(objects, true)), objects);
}

BENCHMARK(BM_ReadBinaryForm)
    ->Apply(pw::bench::ReadSizes);
BENCHMARK(BM_ReadBinaryFormBeyondAscii)
    ->Apply(pw::bench::ReadSizes);

}  // namespace

BENCHMARK_MAIN();
