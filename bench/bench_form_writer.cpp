// Writes a factory form of the given number of objects into a folder, for the benchmarks that
// run whole processes: Bench.dfm (binary) and BenchText.dfm (the same form as text), each with
// the unit the designer keeps beside it.
//
//   bench_form_writer OBJECTS FOLDER

#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "designer_unit.h"
#include "form_factory.h"

namespace {

bool WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (out) return true;
  std::cerr << "Cannot write " << path << "\n";
  return false;
}

std::string UnitText(const pw::bench::FactoryObject& form) {
  std::string text;
  for (const std::string& line : pw::bench::DesignerUnit(form)) text.append(line).append("\r\n");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  int objects = 0;
  std::string_view count = argc == 3 ? argv[1] : "";
  auto [end, error] = std::from_chars(count.data(), count.data() + count.size(), objects);
  if (argc != 3 || error != std::errc() || end != count.data() + count.size() || objects < 1) {
    std::cerr << "Usage: bench_form_writer OBJECTS FOLDER\n";
    return 2;
  }
  const std::string folder = argv[2];
  auto form = pw::bench::MakeForm(objects);
  const std::string unit = UnitText(*form);
  bool written = WriteFile(folder + "/Bench.dfm", pw::bench::ToBinary(*form)) &&
                 WriteFile(folder + "/Bench.pas", unit) &&
                 WriteFile(folder + "/BenchText.dfm", pw::bench::ToText(*form)) &&
                 WriteFile(folder + "/BenchText.pas", unit);
  return written ? 0 : 1;
}
