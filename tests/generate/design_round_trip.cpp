#include "design_round_trip.h"

#include <fstream>
#include <sstream>
#include <utility>

#include "platform/text_file.h"

namespace pw::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "design.lpr";
constexpr const char* kProbe = "probe.txt";
constexpr const char* kResults = "results.txt";
constexpr const char* kRunLog = "run.log";

std::vector<std::string> TabFields(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

// A value as a report shows it: quoted, cut after 100 characters.
std::string Shown(const std::string& value) {
  if (value.size() <= 100) return "\"" + value + "\"";
  return "\"" + value.substr(0, 100) + "...\"";
}

}  // namespace

DesignRoundTrip::DesignRoundTrip(std::string label, std::unique_ptr<GeneratedForm> generated,
                                 fs::path folder)
    : label_(std::move(label)), generated_(std::move(generated)), folder_(std::move(folder)) {}

CompileJob DesignRoundTrip::Write() {
  fs::create_directories(folder_);
  GeneratedForm& form = *generated_;
  std::ofstream(folder_ / (form.UnitName() + ".pas"), std::ios::binary)
      << JoinLinesCrLf(form.Generate());
  form.WriteResource(folder_);
  std::string probe;
  for (const PublishedProperty& row : form.published.Rows())
    if (IsPublishedRow(row))
      probe += "published\t" + row.PublishedName + "\t" + row.CompName + "\t" + row.PropName + "\n";
  std::ofstream(folder_ / kProbe, std::ios::binary) << probe;
  std::ofstream(folder_ / kProgram, std::ios::binary)
      << "program design;\n{$mode delphi}\nuses\n  Interfaces, Forms, design_probe, "
      << form.UnitName() << ";\nbegin\n  RunDesignProbe(" << form.ComponentName() << ");\nend.\n";
  CompileJob job;
  job.name = label_;
  job.source = folder_ / kProgram;
  job.log = folder_ / "fpc.log";
  return job;
}

std::string DesignRoundTrip::RunCommand(const std::string& display) const {
  return "cd " + ShellQuoted(folder_.string()) + " && DISPLAY=" + display +
         " timeout 120 ./design " + kProbe + " " + kResults + " >" + kRunLog + " 2>&1";
}

std::vector<std::string> DesignRoundTrip::Failures() {
  std::vector<std::string> failures;
  checks_ = 0;
  bool ended = false;
  std::istringstream in(ReadWholeFile(folder_ / kResults));
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> fields = TabFields(line);
    if (fields[0] == "end") ended = true;
    if (fields[0] == "failure" && fields.size() == 4)
      failures.push_back(label_ + ", " + fields[1] + ", " + fields[2] + ": " + fields[3]);
    if (fields[0] != "check" || fields.size() != 6) continue;
    ++checks_;
    if (fields[4] == fields[5]) continue;
    std::string where = label_ + ", " + fields[1] + ", " + fields[2] + ": ";
    if (fields[3] == "(census)")
      failures.push_back(where + "a fresh one holds " + Shown(fields[4]) + ", this one " +
                         Shown(fields[5]));
    else
      failures.push_back(where + fields[3] + " was given " + Shown(fields[4]) + ", reads " +
                         Shown(fields[5]));
  }
  if (!ended)
    failures.push_back(label_ +
                       ": the program did not run to its end: " + ReadWholeFile(folder_ / kRunLog));
  return failures;
}

}  // namespace pw::test
