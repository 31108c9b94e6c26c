// Generating the component unit of forms of growing size with 20 published rows: the cost
// grows linearly with the objects, and stays within a small multiple of scanning the form.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "designer_unit.h"
#include "form_factory.h"
#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/publish_by_name.h"
#include "publish/published_table.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace {

using pw::bench::DesignerUnit;

struct ScannedForm {
  explicit ScannedForm(int objects)
      : bytes(pw::bench::ToBinary(*pw::bench::MakeForm(objects))),
        unit(DesignerUnit(*pw::bench::MakeForm(objects))) {
    Scan();
    // The named root stands for the component; then 20 rows, most of them from objects.
    tree.First()->Data().ObjName.clear();
    tree.First()->Data().ObjClass = "TTBenchPanel";
    int published = 0;
    Publish(tree.First(), "Caption", published);
    Publish(tree.First(), "Font.Style", published);
    tree.ForEach([&](pw::TreeNode& node) {
      if (&node != tree.First() && node.Data().IsComponent && published < 20)
        Publish(&node, "Caption", published);
    });
  }

  void Scan() {
    pw::MessageSink sink = [](const std::string&) {};
    pw::ReadFormBytes(bytes, "Bench.dfm", context, tree, sink);
  }

  void Publish(const pw::TreeNode* node, const std::string& property, int& count) {
    std::optional<pw::PublishPropData> data =
        pw::PublishPropDataByName(tree, *node, property, context.Catalogue.get());
    if (!data) return;
    published.AddPublished(*data);
    ++count;
  }

  std::string bytes;
  std::vector<std::string> unit;
  pw::ScanContext context{pw::RealEnvironment()};  // the shipped catalogue
  pw::ComponentTree tree;
  pw::PublishedTable published;
};

void BM_GenerateComponentUnit(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  ScannedForm form(objects);
  std::size_t lineCount = 0;
  const std::vector<pw::PublishedProperty> rows = form.published.Rows();
  pw::LoadCollectionItemClasses(form.tree, *form.context.Catalogue);
  for (auto _ : state) {
    pw::LineList result;
    std::string componentClassName;
    pw::GenerationInput input{form.unit,
                              "BenchPanel",
                              "TBenchPanel",
                              form.context.FormClassName,
                              form.context.FormObjectName,
                              form.context.Catalogue.get(),
                              form.tree,
                              rows};
    pw::GenerateComponentUnit(input, result, componentClassName);
    lineCount = static_cast<std::size_t>(result.Count());
    benchmark::DoNotOptimize(result);
  }
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(lineCount);
  state.counters["published"] = form.published.RowCount() - 1;
  state.SetComplexityN(objects);
}

// The scan of the same forms, with the same catalogue, for comparison.
void BM_ScanSameForm(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  ScannedForm form(objects);
  for (auto _ : state) {
    pw::ComponentTree tree;
    pw::MessageSink sink = [](const std::string&) {};
    pw::ReadFormBytes(form.bytes, "Bench.dfm", form.context, tree, sink);
    benchmark::DoNotOptimize(tree.First());
  }
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.SetComplexityN(objects);
}

// 100 to 10,000 objects; PANELWRIGHT_BENCH_LARGE=1 adds 100,000 and 500,000.
void Sizes(benchmark::internal::Benchmark* b) {
  b->Arg(100)->Arg(1000)->Arg(10000);
  const char* large = std::getenv("PANELWRIGHT_BENCH_LARGE");
  if (large && *large && std::string(large) != "0") b->Arg(100000)->Arg(500000);
  b->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_GenerateComponentUnit)
    ->Apply(Sizes);
BENCHMARK(BM_ScanSameForm)
    ->Apply(Sizes);

}  // namespace

BENCHMARK_MAIN();
