// Generate Component in the window, with its Qt views attached (offscreen) and the generation
// run off the window's thread, against the same generation on the window's model alone, as the
// command line runs it. Generate shows the Results page, so the window's rounds include laying
// the unit out in its memo, which a long unit has done off the window's thread too; the views
// add nothing else per object of the tree. CPU is the window thread's time: what it spends
// while it cannot paint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTabWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/main_form.h"
#include "designer_unit.h"
#include "form_factory.h"
#include "gui/offscreen_main.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "publish/publish_by_name.h"

namespace {

// The form and its unit in a folder of their own, as the designer leaves them.
class FormOnDisk {
 public:
  explicit FormOnDisk(int objects) {
    auto form = pw::bench::MakeForm(objects);
    path_ = dir_.path().toStdString() + "/Bench.dfm";
    std::ofstream(path_, std::ios::binary) << pw::bench::ToBinary(*form);
    std::ofstream(dir_.path().toStdString() + "/Bench.pas", std::ios::binary)
        << pw::JoinLinesCrLf(pw::bench::DesignerUnit(*form));
  }
  const std::string& Path() const { return path_; }

 private:
  QTemporaryDir dir_;
  std::string path_;
};

// Scan, name, and 20 published rows: the root's Caption and Font.Style, then the Caption of
// the first objects that have one.
void Prepare(pw::MainWindowModel& model, const std::string& form) {
  pw::BatchOptions options;
  options.form = form;
  options.componentName = "TBenchPanel";
  options.publish = {".Caption", ".Font.Style"};
  pw::RunBatchSession(model, options);
  int published = 2;
  model.Tree().ForEach([&](pw::TreeNode& node) {
    const pw::ObjectData& data = node.Data();
    if (published == 20 || !data.IsComponent || data.ObjName.empty()) return;
    if (!pw::PublishPropDataByName(model.Tree(), node, "Caption", model.Context().Catalogue.get()))
      return;
    pw::PublishByName(model, {data.ObjName, "Caption", std::nullopt});
    ++published;
  });
}

void Report(benchmark::State& state, const pw::MainWindowModel& model, int objects) {
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.counters["lines"] = static_cast<double>(model.ResultLines().size());
  state.counters["published"] = model.Published().RowCount() - 1;
}

// The main window on the screen, prepared for form.
struct ShownWindow {
  explicit ShownWindow(const FormOnDisk& form) : window(pw::RealEnvironment(), dialogs) {
    window.show();
    Prepare(window.Model(), form.Path());
  }
  pw::QtDialogProvider dialogs;
  pw::TMainForm window;
};

void BM_GenerateInTheWindow(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  FormOnDisk form(objects);
  ShownWindow shown(form);
  pw::TMainForm& window = shown.window;
  // The user looks at an object's details while generating.
  window.Model().Tree().Select(window.Model().Tree().First()->Item(0));
  QApplication::processEvents();
  for (auto _ : state) {
    window.GenBtnClick();
    QApplication::processEvents();
  }
  Report(state, window.Model(), objects);
}

// From the Results page back to Commands each round, the component named otherwise, so the
// memo has a new text to show: the price of looking at tens of thousands of lines.
void BM_GenerateAndShowTheResults(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  FormOnDisk form(objects);
  ShownWindow shown(form);
  pw::TMainForm& window = shown.window;
  bool other = false;
  for (auto _ : state) {
    window.Model().SetComponentName((other = !other) ? "TBenchPanes" : "TBenchPanel");
    window.GenBtnClick();
    window.NB->setCurrentWidget(window.rCode);
    QApplication::processEvents();
    window.NB->setCurrentWidget(window.AtStart);
  }
  Report(state, window.Model(), objects);
}

void BM_GenerateOnTheModelAlone(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  FormOnDisk form(objects);
  pw::MainWindowModel model(pw::RealEnvironment());
  Prepare(model, form.Path());
  for (auto _ : state) model.GenBtnClick();
  Report(state, model, objects);
}

BENCHMARK(BM_GenerateInTheWindow)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateAndShowTheResults)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateOnTheModelAlone)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return pw::bench::RunOffscreenBenchmarks(argc, argv); }
