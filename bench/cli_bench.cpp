// Whole processes as a user runs them, on factory forms of growing size written to disk:
// panelwright-cli tree on the binary and the text form, tree --json and generate, each beside
// Free Pascal's own reader writing its text dump of the same binary form in the same run, and
// the start-up on the shipped example beside a process that only reads the form file. Time is
// the child's wall time; peak memory is the kernel's account of the child (ru_maxrss).
//
// By default only the small sizes run; PANELWRIGHT_BENCH_LARGE=1 adds 100,000 and 500,000
// objects, and 10,000 and 1,000,000 for generate. --table=FILE also writes the results as a
// Markdown table (scripts/bench-table.sh puts it into the README).

#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "designer_unit.h"
#include "form_factory.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

const fs::path& Here() {
  static const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  return here;
}

const fs::path& WorkFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "panelwright-cli-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) std::abort();
    return fs::path(pattern);
  }();
  return folder;
}

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

struct FormFiles {
  fs::path binary;  // Bench.dfm, with Bench.pas beside it
  fs::path text;    // BenchText.dfm, the same form as text, with BenchText.pas
  std::uintmax_t binaryBytes = 0;
  std::uintmax_t textBytes = 0;
};

// Written once per size and kept for the run.
const FormFiles& Form(int objects) {
  static std::map<int, FormFiles> written;
  auto found = written.find(objects);
  if (found != written.end()) return found->second;
  fs::path folder = WorkFolder() / std::to_string(objects);
  fs::create_directories(folder);
  auto form = pw::bench::MakeForm(objects);
  std::string unit;
  for (const std::string& line : pw::bench::DesignerUnit(*form)) unit.append(line).append("\r\n");
  FormFiles files{folder / "Bench.dfm", folder / "BenchText.dfm"};
  WriteFile(files.binary, pw::bench::ToBinary(*form));
  WriteFile(folder / "Bench.pas", unit);
  WriteFile(files.text, pw::bench::ToText(*form));
  WriteFile(folder / "BenchText.pas", unit);
  files.binaryBytes = fs::file_size(files.binary);
  files.textBytes = fs::file_size(files.text);
  return written.emplace(objects, files).first->second;
}

struct Run {
  double seconds = 0;
  double peakBytes = 0;
};

// Runs the program with its standard output into outFile, through bench_measure; a failure
// ends the benchmark.
bool RunChild(benchmark::State& state, const std::vector<std::string>& args,
              const fs::path& outFile, Run& run) {
  const std::string measure = (Here() / "bench_measure").string();
  std::vector<std::string> all{measure, outFile.string()};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (const std::string& arg : all) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) {
    state.SkipWithError("no pipe");
    return false;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  pid_t pid = 0;
  int spawned = posix_spawn(&pid, measure.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  std::string report;
  char buffer[256];
  for (ssize_t n; spawned == 0 && (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    report.append(buffer, static_cast<std::size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  if (spawned == 0) waitpid(pid, &status, 0);
  long long peak = 0;
  if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      std::sscanf(report.c_str(), "%lf %lld", &run.seconds, &peak) != 2) {
    state.SkipWithError((args[0] + " failed").c_str());
    return false;
  }
  run.peakBytes = static_cast<double>(peak);
  return true;
}

void RemoveOutput(const fs::path& file) {
  std::error_code ignored;
  if (fs::is_regular_file(file, ignored)) fs::remove(file, ignored);
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  std::size_t mid = values.size() / 2;
  return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

std::string Cli() { return (Here() / "panelwright-cli").string(); }
std::string FreePascalReader() { return (Here() / "form_to_text").string(); }

enum class Command { FreePascal, Tree, TextTree, Json, Generate };

const char* Name(Command command) {
  switch (command) {
    case Command::FreePascal:
      return "fpc";
    case Command::Tree:
      return "tree";
    case Command::TextTree:
      return "text";
    case Command::Json:
      return "json";
    case Command::Generate:
      break;
  }
  return "generate";
}

std::vector<std::string> Arguments(Command command, const FormFiles& form, const fs::path& out) {
  switch (command) {
    case Command::FreePascal:
      return {FreePascalReader(), form.binary.string(), out.string()};
    case Command::Tree:
      return {Cli(), "tree", form.binary.string()};
    case Command::TextTree:
      return {Cli(), "tree", form.text.string()};
    case Command::Json:
      return {Cli(), "tree", "--json", form.binary.string()};
    case Command::Generate:
      break;
  }
  return {Cli(), "generate", form.binary.string(), "--component", "TBenchPanel", "-o", out.string()};
}

// The command and, in the same iteration, the reference it is held against: the time is the
// command's; ratio_<reference> is the median of the command's time over the reference's.
void RunBeside(benchmark::State& state, Command command, Command reference) {
  const int objects = static_cast<int>(state.range(0));
  const FormFiles& form = Form(objects);
  if (reference == Command::FreePascal && !fs::exists(FreePascalReader())) {
    state.SkipWithError("no form_to_text (Free Pascal) beside the benchmark");
    return;
  }
  const fs::path out = form.binary.parent_path() / "out";
  const fs::path referenceOut = form.binary.parent_path() / "reference";
  std::vector<double> ratios;
  double peak = 0;
  // A large form takes seconds, so the minimum time allows a single iteration, whose one pair
  // of runs says little on a machine that is not idle: each iteration there is the median of
  // three pairs.
  const int pairs = objects >= 100000 ? 3 : 1;
  for (auto _ : state) {
    std::vector<double> times;
    for (int pair = 0; pair < pairs; ++pair) {
      Run before, run;
      // The reference's output goes to a file as the command's does. Each run writes a new
      // file: discarding the last run's output (truncating a file of 30 MB takes this machine
      // about 15 ms) is no part of the command's work.
      std::vector<std::string> referenceArgs = Arguments(reference, form, referenceOut);
      RemoveOutput(referenceOut);
      RemoveOutput(out);
      if (!RunChild(state, referenceArgs,
                    reference == Command::FreePascal ? fs::path("/dev/null") : referenceOut,
                    before))
        return;
      std::vector<std::string> args = Arguments(command, form, out);
      if (!RunChild(state, args, command == Command::Generate ? fs::path("/dev/null") : out, run))
        return;
      times.push_back(run.seconds);
      peak = std::max(peak, run.peakBytes);
      ratios.push_back(run.seconds / before.seconds);
    }
    state.SetIterationTime(Median(times));
  }
  const auto fileBytes =
      static_cast<double>(command == Command::TextTree ? form.textBytes : form.binaryBytes);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fileBytes));
  state.counters["objects/s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * objects, benchmark::Counter::kIsRate);
  state.counters["file_MB"] = fileBytes / 1e6;
  state.counters["peak_MB"] = peak / 1e6;
  state.counters["peak_x_file"] = peak / fileBytes;
  state.counters[std::string("ratio_") + Name(reference)] = Median(ratios);
  state.SetComplexityN(objects);
}

// tree at most a third of Free Pascal's reader; the text form and --json within 1.5 times tree
// on the binary form; generate beside tree, for the whole process's share of the scan.
void BM_Tree(benchmark::State& state) { RunBeside(state, Command::Tree, Command::FreePascal); }
void BM_TreeOfTextForm(benchmark::State& state) {
  RunBeside(state, Command::TextTree, Command::Tree);
}
void BM_TreeJson(benchmark::State& state) { RunBeside(state, Command::Json, Command::Tree); }
void BM_Generate(benchmark::State& state) { RunBeside(state, Command::Generate, Command::Tree); }

// The shipped example, beside a process that reads the form file and does nothing else:
// ratio_read is the median of the command's time over that process's.
void Startup(benchmark::State& state, const std::vector<std::string>& command) {
  const fs::path example = Here() / "data" / "examples" / "NoteDlg.dfm";
  const fs::path out = WorkFolder() / "startup.txt";
  std::vector<double> ratios;
  double peak = 0;
  for (auto _ : state) {
    Run reading, run;
    if (!RunChild(state, {(Here() / "bench_read_file").string(), example.string()}, out, reading))
      return;
    if (!RunChild(state, command, out, run)) return;
    state.SetIterationTime(run.seconds);
    ratios.push_back(run.seconds / reading.seconds);
    peak = std::max(peak, run.peakBytes);
  }
  state.counters["ratio_read"] = Median(ratios);
  state.counters["peak_MB"] = peak / 1e6;
}

void BM_StartupTree(benchmark::State& state) {
  Startup(state, {Cli(), "tree", (Here() / "data" / "examples" / "NoteDlg.dfm").string()});
}

void BM_StartupGenerate(benchmark::State& state) {
  Startup(state, {Cli(), "generate", (Here() / "data" / "examples" / "NoteDlg.dfm").string(),
                  "--component", "TNotePanel", "-o", (WorkFolder() / "NotePanel.pas").string()});
}

bool Large() {
  const char* large = std::getenv("PANELWRIGHT_BENCH_LARGE");
  return large && *large && std::string(large) != "0";
}

void Sizes(benchmark::internal::Benchmark* b, bool toMillion) {
  b->Arg(1000);
  // Generation's growth is read off 10,000 -> 100,000 -> 1,000,000.
  if (toMillion && Large()) b->Arg(10000);
  b->Arg(20000);
  if (Large()) {
    b->Arg(100000)->Arg(500000);
    if (toMillion) b->Arg(1000000);
  }
  b->UseManualTime()->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

BENCHMARK(BM_Tree)->Apply([](auto* b) { Sizes(b, false); });
BENCHMARK(BM_TreeOfTextForm)->Apply([](auto* b) { Sizes(b, false); });
BENCHMARK(BM_TreeJson)->Apply([](auto* b) { Sizes(b, false); });
BENCHMARK(BM_Generate)->Apply([](auto* b) { Sizes(b, true); });
BENCHMARK(BM_StartupTree)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupGenerate)->UseManualTime()->Unit(benchmark::kMillisecond);

// Shows the results as the console does and keeps them for a Markdown table: one row per
// command and size with the file, the time, MB/s, objects/s, peak memory and the ratio to the
// reference of the same run.
class TableReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Iteration && !run.error_occurred) rows_.push_back(Row(run));
  }

  std::string Table() const {
    std::string table =
        "| Benchmark | Objects | File MB | Time ms | MB/s | Objects/s | Peak MB | Peak / file "
        "| Time / reference |\n|---|--:|--:|--:|--:|--:|--:|--:|--:|\n";
    for (const std::string& row : rows_) table += row;
    return table;
  }

 private:
  static std::string Row(const Run& run) {
    auto counter = [&](const std::string& name) {
      auto found = run.counters.find(name);
      return found == run.counters.end() ? -1.0 : static_cast<double>(found->second);
    };
    auto cell = [](double value, int decimals) {
      if (value < 0) return std::string();
      char text[64];
      std::snprintf(text, sizeof text, "%.*f", decimals, value);
      return std::string(text);
    };
    std::string name = run.run_name.function_name;
    std::string objects = run.run_name.args;
    std::string ratio;
    for (const auto& [key, value] : run.counters)
      if (key.rfind("ratio_", 0) == 0) ratio = cell(value, 2) + " × " + key.substr(6);
    const double millis = run.real_accumulated_time * 1e3 / static_cast<double>(run.iterations);
    std::ostringstream row;
    row << "| " << name << " | " << objects << " | " << cell(counter("file_MB"), 1) << " | "
        << cell(millis, 1) << " | " << cell(counter("bytes_per_second") / 1e6, 0) << " | "
        << cell(counter("objects/s"), 0) << " | " << cell(counter("peak_MB"), 0) << " | "
        << cell(counter("peak_x_file"), 1) << " | " << ratio << " |\n";
    return row.str();
  }

  std::vector<std::string> rows_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::string tableFile;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg.rfind("--table=", 0) != 0) continue;
    tableFile = arg.substr(8);
    for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
    --argc;
    break;
  }
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TableReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  if (!tableFile.empty()) {
    std::ofstream table(tableFile, std::ios::trunc);
    table << reporter.Table();
  }
  std::error_code ignored;
  fs::remove_all(WorkFolder(), ignored);
  return 0;
}
