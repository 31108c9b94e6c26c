// check on a code base of 2,000 forms of 60 objects each, with their units, on one thread and
// on all cores: each thread scans on state of its own, so the forms go through in parallel.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "app/form_check.h"
#include "designer_unit.h"
#include "form_factory.h"
#include "platform/environment.h"
#include "platform/text_file.h"

namespace {

namespace fs = std::filesystem;

constexpr int kForms = 2000;
constexpr int kObjects = 60;

// The forms and their units, written once into a folder of their own.
class CodeBase {
 public:
  CodeBase() {
    std::random_device random;
    do {
      dir_ = fs::temp_directory_path() / ("panelwright-check-bench-" + std::to_string(random()));
    } while (!fs::create_directory(dir_));
    const std::string form = pw::bench::ToBinary(*pw::bench::MakeForm(kObjects));
    const std::string unit = pw::JoinLinesCrLf(pw::bench::DesignerUnit(*pw::bench::MakeForm(kObjects)));
    for (int i = 0; i < kForms; ++i) {
      fs::path folder = dir_ / ("module" + std::to_string(i % 40));
      fs::create_directories(folder);
      std::string name = "Form" + std::to_string(i);
      std::ofstream(folder / (name + ".dfm"), std::ios::binary) << form;
      std::ofstream(folder / (name + ".pas"), std::ios::binary) << unit;
    }
  }
  ~CodeBase() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string Folder() const { return dir_.string(); }

 private:
  fs::path dir_;
};

void BM_CheckCodeBase(benchmark::State& state) {
  static const CodeBase codeBase;
  const pw::Environment env = pw::RealEnvironment();  // the shipped catalogue
  const auto threads = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    std::vector<std::string> forms = pw::FormsToCheck(*env.files, {codeBase.Folder()});
    std::vector<pw::FormCheck> checks = pw::CheckForms(forms, env, "panelwrt.ini", threads);
    benchmark::DoNotOptimize(checks.data());
  }
  state.SetItemsProcessed(state.iterations() * kForms);
  state.counters["threads"] = threads == 0 ? std::thread::hardware_concurrency() : threads;
}
// 0: one thread a core, as the command runs.
BENCHMARK(BM_CheckCodeBase)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
