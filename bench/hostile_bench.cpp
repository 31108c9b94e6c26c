// Inputs shaped to make a command slow or greedy: one object with a great many distinct
// properties, a great many distinct classes, properties cleared again, names holding "=",
// long lists and collections, a project of many rows, a class file of many sections, the
// whole generation of a form of many objects, and a unit line naming the form's class again
// and again. Each is built at 1 and 4 MB and reports the
// seconds per megabyte ("s/MB", at most about 1 is the bound) and the peak of the memory in
// use while the command runs ("peak MB").

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "generate/component_unit.h"
#include "generate/object_code.h"
#include "platform/environment.h"
#include "platform/memory_file_system.h"
#include "platform/text_file.h"
#include "project/project_file.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"
#include "scan/stream_builder.h"

// Every allocation of the program counts towards the memory in use; the peak is kept.
namespace {

std::atomic<std::size_t> inUse{0};
std::atomic<std::size_t> peak{0};
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  void* block = std::malloc(size + kHeader);
  if (!block) throw std::bad_alloc();
  *static_cast<std::size_t*>(block) = size;
  std::size_t now = inUse += size;
  for (std::size_t seen = peak; now > seen && !peak.compare_exchange_weak(seen, now);) {
  }
  return static_cast<char*>(block) + kHeader;
}

void Release(void* pointer) {
  if (!pointer) return;
  void* block = static_cast<char*>(pointer) - kHeader;
  inUse -= *static_cast<std::size_t*>(block);
  std::free(block);
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }

namespace {

using pw::test::StreamBuilder;

constexpr double kMegabyte = 1024.0 * 1024.0;

// prefix and i, appended rather than concatenated, which GCC 12 at -O3 takes for an
// overlapping copy.
std::string Named(std::string_view prefix, int i) {
  std::string name(prefix);
  name += std::to_string(i);
  return name;
}

// Times command and keeps the peak of the memory in use while it runs: each run frees what
// it took, so the peak over the runs is that of one.
void Measure(benchmark::State& state, std::size_t inputBytes,
             const std::function<void()>& command) {
  std::size_t before = inUse;
  peak = before;
  for (auto _ : state) command();
  const double peakBytes = static_cast<double>(peak - before);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * inputBytes));
  state.counters["s/MB"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(inputBytes) / kMegabyte,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["peak MB"] = peakBytes / kMegabyte;
  state.counters["input MB"] = static_cast<double>(inputBytes) / kMegabyte;
}

// A form grown to the size asked for: properties of the root, then nested objects.
std::string Form(std::size_t size, const std::function<void(StreamBuilder&, int)>& property,
                 const std::function<void(StreamBuilder&, int)>& child = nullptr) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  int n = 0;
  std::size_t half = child ? size / 2 : size;
  while (property && s.Str().size() < half) property(s, n++);
  s.End();
  for (n = 0; child && s.Str().size() < size; ++n) child(s, n);
  s.End();
  return s.Str();
}

void Scan(const std::string& bytes, const std::string& configFile = "panelwrt.ini",
          pw::Environment env = pw::RealEnvironment()) {
  pw::ScanContext context(env, configFile);
  pw::ComponentTree tree;
  pw::ReadFormBytes(bytes, "Hostile.dfm", context, tree, [](const std::string&) {});
  benchmark::DoNotOptimize(tree.First());
}

std::size_t Size(const benchmark::State& state) {
  return static_cast<std::size_t>(state.range(0)) << 10;
}

void BM_DistinctProperties(benchmark::State& state) {
  std::string bytes =
      Form(Size(state), [](StreamBuilder& s, int i) { s.Name(Named("P", i)).Int8(1); });
  Measure(state, bytes.size(), [&] { Scan(bytes); });
}

void BM_DistinctClasses(benchmark::State& state) {
  std::string bytes = Form(Size(state), nullptr, [](StreamBuilder& s, int i) {
    s.Object(Named("TC", i), Named("O", i)).End().End();
  });
  Measure(state, bytes.size(), [&] { Scan(bytes); });
}

// Properties written under the names of write until half the size, then as many cleared
// again under the names of clear, the earliest first.
void WrittenThenCleared(benchmark::State& state, const std::function<std::string(int)>& write,
                        const std::function<std::string(int)>& clear) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  int n = 0;
  while (s.Str().size() < Size(state) / 2) s.Name(write(n++)).String("x");
  for (int i = 0; i < n; ++i) s.Name(clear(i)).String("");
  std::string bytes = s.End().End().Str();
  Measure(state, bytes.size(), [&] { Scan(bytes); });
}

void BM_PropertiesClearedAgain(benchmark::State& state) {
  auto name = [](int i) { return Named("P", i); };
  WrittenThenCleared(state, name, name);
}

// Names holding "=" share one name part; clearing that name removes them one by one.
void BM_NamesHoldingEquals(benchmark::State& state) {
  WrittenThenCleared(
      state, [](int i) { return Named("A=", i); }, [](int) { return std::string("a"); });
}

void BM_ListLines(benchmark::State& state) {
  const std::size_t size = Size(state);
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("TMemo", "Memo1").Name("Lines.Strings").List();
  for (int i = 0; s.Str().size() < size; ++i) s.String(Named("line ", i));
  std::string bytes = s.End().End().End().End().Str();
  Measure(state, bytes.size(), [&] { Scan(bytes); });
}

void BM_CollectionItems(benchmark::State& state) {
  const std::size_t size = Size(state);
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("THeaderControl", "Header1").Name("Sections").Collection();
  for (int i = 0; s.Str().size() < size; ++i)
    s.Item().Name("Text").String(Named("S", i)).Name("Width").Int16(i % 500).End();
  std::string bytes = s.End().End().End().End().Str();
  Measure(state, bytes.size(), [&] { Scan(bytes); });
}

void BM_ProjectRows(benchmark::State& state) {
  std::string text =
      "[General]\r\nfileName=Unit1.dfm\r\nunitName=u\r\ncomponentName=TC\r\n"
      "[Published Properties]\r\n";
  for (int i = 0; text.size() < Size(state); ++i)
    text.append(pw::PublishedKey(i))
        .append(Named("=P", i))
        .append("|TColor|clRed|Panel1|Color|\r\n");
  pw::MemoryFileSystem files;
  files.Put("/p/a.pwp", text);
  Measure(state, text.size(), [&] {
    pw::ProjectContents contents = pw::ReadProject(files, "/p/a.pwp");
    pw::SaveProject(files, "/p/b.pwp", contents);
  });
}

// A class file of many sections, and a form meeting every one of their classes.
void BM_ClassFileSections(benchmark::State& state) {
  const std::size_t size = Size(state);
  std::string classes = "[StringTypes]\r\nTCaption=s\r\n";
  int n = 0;
  while (classes.size() < size / 2)
    classes.append("[")
        .append(Named("TC", n++))
        .append("]\r\nCaption=TCaption\r\nLeft=Integer\r\n");
  std::string bytes = Form(size / 2, nullptr, [n](StreamBuilder& s, int i) {
    s.Object(Named("TC", i % n), Named("O", i)).End().End();
  });
  pw::MemoryFileSystem files;
  files.Put("/c/panelwrt.ini", "[Main]\r\nClassFile=/c/classes.ini\r\n");
  files.Put("/c/classes.ini", classes);
  Measure(state, classes.size() + bytes.size(), [&] {
    Scan(bytes, "/c/panelwrt.ini", pw::Environment{&files, {}, {}});
  });
}

// Scan and generation of a form of many objects, each of a class the catalogue knows, with
// the designer's unit declaring them all.
void BM_GenerateManyObjects(benchmark::State& state) {
  const char* classes[] = {"TButton", "TLabel", "TEdit", "TCheckBox", "TPanel"};
  std::string bytes = Form(Size(state), nullptr, [&](StreamBuilder& s, int i) {
    s.Object(classes[i % 5], Named("O", i)).Name("Left").Int16(i % 300);
    s.Name("Caption").String(Named("C", i)).End().End();
  });
  std::vector<std::string> unit = {"unit Unit1;",
                                   "",
                                   "interface",
                                   "",
                                   "uses",
                                   "  Forms;",
                                   "",
                                   "type",
                                   "  TForm1 = class(TForm)"};
  pw::ScanContext context(pw::RealEnvironment());
  pw::ComponentTree tree;
  pw::ReadFormBytes(bytes, "Hostile.dfm", context, tree, [](const std::string&) {});
  tree.ForEach([&](pw::TreeNode& node) {
    if (&node != tree.First())
      unit.push_back("    " + node.Data().ObjName + ": " + node.Data().ObjClass + ";");
  });
  for (const char* line : {"  private", "  public", "  end;", "", "var", "  Form1: TForm1;", "",
                           "implementation", "", "{$R *.DFM}", "", "end."})
    unit.emplace_back(line);
  std::size_t unitBytes = pw::JoinLinesCrLf(unit).size();
  const std::vector<pw::PublishedProperty> none;
  Measure(state, bytes.size() + unitBytes, [&] {
    pw::ScanContext scan(pw::RealEnvironment());
    pw::ComponentTree scanned;
    pw::ReadFormBytes(bytes, "Hostile.dfm", scan, scanned, [](const std::string&) {});
    pw::LoadCollectionItemClasses(scanned, *scan.Catalogue);
    pw::LineList result;
    std::string componentClassName;
    pw::GenerationInput input{unit,
                              "Hostile",
                              "THostile",
                              scan.FormClassName,
                              scan.FormObjectName,
                              scan.Catalogue.get(),
                              scanned,
                              none};
    pw::GenerateComponentUnit(input, result, componentClassName);
    benchmark::DoNotOptimize(result.Count());
  });
}

// One line of the unit naming the form's class over and over, each to be replaced by the
// component's.
void BM_LineRepeatingTheFormClass(benchmark::State& state) {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").End().End();
  std::string bytes = s.End().Str();
  std::string line = "  Use([TForm1";
  while (line.size() < Size(state)) line += ", TForm1";
  line += "]);";
  std::vector<std::string> unit = {"unit Unit1;",
                                   "",
                                   "interface",
                                   "",
                                   "uses",
                                   "  Forms, StdCtrls;",
                                   "",
                                   "type",
                                   "  TForm1 = class(TForm)",
                                   "    Button1: TButton;",
                                   "    procedure FormCreate(Sender: TObject);",
                                   "  private",
                                   "  public",
                                   "  end;",
                                   "",
                                   "var",
                                   "  Form1: TForm1;",
                                   "",
                                   "implementation",
                                   "",
                                   "{$R *.DFM}",
                                   "",
                                   "procedure TForm1.FormCreate(Sender: TObject);",
                                   "begin",
                                   line,
                                   "end;",
                                   "",
                                   "end."};
  pw::ScanContext context(pw::RealEnvironment());
  pw::ComponentTree tree;
  pw::ReadFormBytes(bytes, "Hostile.dfm", context, tree, [](const std::string&) {});
  const std::vector<pw::PublishedProperty> none;
  Measure(state, line.size(), [&] {
    pw::LineList result;
    std::string componentClassName;
    pw::GenerationInput input{unit,
                              "Hostile",
                              "THostile",
                              context.FormClassName,
                              context.FormObjectName,
                              context.Catalogue.get(),
                              tree,
                              none};
    pw::GenerateComponentUnit(input, result, componentClassName);
    benchmark::DoNotOptimize(result.Count());
  });
}

#define HOSTILE(name) BENCHMARK(name)->Arg(1024)->Arg(4096)->Unit(benchmark::kMillisecond)
HOSTILE(BM_DistinctProperties);
HOSTILE(BM_DistinctClasses);
HOSTILE(BM_PropertiesClearedAgain);
HOSTILE(BM_NamesHoldingEquals);
HOSTILE(BM_ListLines);
HOSTILE(BM_CollectionItems);
HOSTILE(BM_ProjectRows);
HOSTILE(BM_ClassFileSections);
HOSTILE(BM_GenerateManyObjects);
HOSTILE(BM_LineRepeatingTheFormClass);

}  // namespace

BENCHMARK_MAIN();
