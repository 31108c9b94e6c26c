// The code view with a unit of 10,000 and 100,000 lines, on the offscreen platform: showing a
// new unit (the window does it after every scan and generation), the share of that left to the
// window's thread when the text was laid out on another, and scrolling a page and painting
// what comes into sight, which must stay the same at any size.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QScrollBar>
#include <QTextDocument>
#include <memory>

#include "app/code_document.h"
#include "app/qt/code_view.h"
#include "gui/offscreen_main.h"
#include "unit_factory.h"

namespace {

void BM_ShowUnit(benchmark::State& state) {
  auto doc =
      std::make_shared<pw::UnitDocument>(pw::bench::MakeUnit(static_cast<int>(state.range(0))));
  pw::CodeView view;
  view.resize(400, 260);
  for (auto _ : state) view.SetDocument(doc);
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_SwapInALaidOutUnit(benchmark::State& state) {
  auto doc =
      std::make_shared<pw::UnitDocument>(pw::bench::MakeUnit(static_cast<int>(state.range(0))));
  pw::CodeView view;
  view.resize(400, 260);
  const pw::CodeTextSettings settings = view.TextSettings();
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<QTextDocument> text = pw::CodeView::LayOut(doc.get(), settings);
    state.ResumeTiming();
    view.SetDocument(doc, std::move(text));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ScrollAPage(benchmark::State& state) {
  auto doc =
      std::make_shared<pw::UnitDocument>(pw::bench::MakeUnit(static_cast<int>(state.range(0))));
  pw::CodeView view;
  view.resize(400, 260);
  view.SetDocument(doc);
  QPixmap canvas(view.size());
  QScrollBar* bar = view.verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(bar->value() + bar->pageStep() > bar->maximum() ? 0
                                                                  : bar->value() + bar->pageStep());
    view.render(&canvas);
  }
}

}  // namespace

BENCHMARK(BM_ShowUnit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SwapInALaidOutUnit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollAPage)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return pw::bench::RunOffscreenBenchmarks(argc, argv); }
