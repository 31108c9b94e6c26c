#include "runtime_probe.h"

#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <utility>

#include "delphi_form_stream.h"
#include "generate/object_names.h"
#include "generate/stored_data.h"
#include "platform/ansi.h"
#include "platform/text_file.h"
#include "publish/property_rows.h"
#include "scan/form_reader.h"
#include "scan/text_form_converter.h"

namespace pw::test {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgram = "probe.lpr";
constexpr const char* kResource = "form.res";
constexpr const char* kProbe = "probe.txt";
constexpr const char* kDump = "dump.txt";
constexpr const char* kRunLog = "run.log";

// The binary stream of a form file: behind the resource header a .dfm keeps on disk, or
// converted from a text form.
std::string FormStream(const std::string& form) {
  std::string bytes = ReadWholeFile(form);
  if (LooksLikeTextForm(bytes)) {
    std::optional<Error> error;
    return TextFormToBinary(bytes, form, error);
  }
  std::size_t start = bytes.find("TPF0");
  return start == std::string::npos ? bytes : bytes.substr(start);
}

// The word behind "unit" on the designer unit's unit line.
std::string UnitNameOf(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    std::string upper = UpperAZ(line);
    std::size_t at = upper.find_first_not_of(" \t");
    if (at == std::string::npos || upper.compare(at, 5, "UNIT ") != 0) continue;
    std::size_t from = line.find_first_not_of(" \t", at + 5);
    std::size_t to = line.find_first_of(" \t;", from);
    return line.substr(from, to - from);
  }
  return std::string();
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    char next = text[++i];
    out += next == 't' ? '\t' : next == 'n' ? '\n' : next == 'r' ? '\r' : next;
  }
  return out;
}

// One side's account: every object's entries in the order written.
struct Account {
  std::vector<std::pair<std::string, std::string>> order;
  std::map<std::pair<std::string, std::string>, std::string> values;
  bool Has(const std::string& object, const std::string& property) const {
    return values.count({object, property}) != 0;
  }
};

std::map<std::string, Account> ReadAccounts(const fs::path& dump) {
  std::map<std::string, Account> sides;
  std::istringstream in(ReadWholeFile(dump));
  std::string line;
  while (std::getline(in, line)) {
    std::size_t a = line.find('\t');
    std::size_t b = a == std::string::npos ? a : line.find('\t', a + 1);
    std::size_t c = b == std::string::npos ? b : line.find('\t', b + 1);
    if (c == std::string::npos) continue;
    Account& account = sides[line.substr(0, a)];
    std::pair<std::string, std::string> key{line.substr(a + 1, b - a - 1),
                                            line.substr(b + 1, c - b - 1)};
    if (account.values.emplace(key, Unescaped(std::string_view(line).substr(c + 1))).second)
      account.order.push_back(std::move(key));
  }
  return sides;
}

// "*" stands for any text, anywhere in the pattern.
bool MatchesOne(std::string_view pattern, std::string_view text) {
  std::size_t star = pattern.find('*');
  if (star == std::string_view::npos) return pattern == text;
  if (text.substr(0, star) != pattern.substr(0, star)) return false;
  std::string_view rest = pattern.substr(star + 1);
  for (std::size_t from = star; from <= text.size(); ++from)
    if (MatchesOne(rest, text.substr(from))) return true;
  return false;
}

// Whether one of the patterns separated by "|" matches text; without wildcards, only a
// pattern that names it in full.
bool Matches(std::string_view patterns, std::string_view text, bool wildcards = true) {
  for (std::size_t from = 0;;) {
    std::size_t bar = patterns.find('|', from);
    std::string_view pattern = patterns.substr(from, bar - from);
    if (wildcards ? MatchesOne(pattern, text) : pattern == text) return true;
    if (bar == std::string_view::npos) return false;
    from = bar + 1;
  }
}

bool Covers(const ListedDifference& listed, const Difference& difference) {
  return Matches(listed.form, difference.form) && Matches(listed.object, difference.object) &&
         Matches(listed.property, difference.property);
}

// What a form is where TForm has no such property, read of the root beside its rows: a form
// has no bevel. Other rows a form lacks say nothing about the form.
const std::map<std::string, std::string> kFormLook = {{"BevelInner", "bvNone"},
                                                      {"BevelOuter", "bvNone"}};

std::string Shown(const std::string& value) {
  std::string out;
  for (char ch : value.substr(0, 160)) out += ch == '\n' ? std::string("\\n") : std::string(1, ch);
  if (value.size() > 160) out += "...";
  return "\"" + out + "\"";
}

}  // namespace

const std::string& RuntimeProbe::Label() const { return label_; }

RuntimeProbe::RuntimeProbe(std::string label, std::unique_ptr<GeneratedForm> generated,
                           fs::path folder)
    : label_(std::move(label)), generated_(std::move(generated)), folder_(std::move(folder)) {}

ProgramUnits WriteUnits(GeneratedForm& form, const fs::path& folder) {
  fs::create_directories(folder);
  ProgramUnits units;
  units.generatedUnit = form.UnitName();
  std::ofstream(folder / (units.generatedUnit + ".pas"), std::ios::binary)
      << form.File(form.Generate());
  form.WriteResource(folder);

  // The designer unit links the form through the program's resource instead.
  std::vector<std::string> designer = ReadTextLines(RealFileSystem(), form.SourceUnit());
  for (std::string& line : designer) {
    std::string upper = UpperAZ(line);
    if (upper.find("{$R") != std::string::npos &&
        (upper.find("DFM") != std::string::npos || upper.find("LFM") != std::string::npos))
      line.clear();
  }
  units.designerUnit = UnitNameOf(designer);
  std::ofstream(folder / (units.designerUnit + ".pas"), std::ios::binary)
      << JoinLinesCrLf(designer);
  // The original form as Delphi shows it on a system of its code page.
  units.formResource = {
      AnsiUpperCase(form.context.FormClassName),
      AnsiStringsAsUtf8(FormStream(form.Form()), form.context.FormCodePage)};
  return units;
}

CompileJob RuntimeProbe::Write() {
  GeneratedForm& form = *generated_;
  const ProgramUnits units = WriteUnits(form, folder_);
  const std::string& unitName = units.generatedUnit;
  const std::string& designerUnit = units.designerUnit;
  std::ofstream(folder_ / kResource, std::ios::binary) << ResourceFile({units.formResource});
  std::ofstream(folder_ / kProbe, std::ios::binary) << Probe();
  std::ofstream(folder_ / kProgram, std::ios::binary)
      << "program probe;\n{$mode delphi}\nuses\n  Interfaces, Forms, runtime_probe, "
      << designerUnit << ", " << unitName << ";\n{$R " << kResource << "}\nbegin\n  RunProbe("
      << form.context.FormClassName << ", " << form.ComponentName() << ");\nend.\n";

  CompileJob job;
  job.name = label_;
  job.source = folder_ / kProgram;
  job.log = folder_ / "fpc.log";
  return job;
}

// The client size, then every object in tree order (the root first) with its property rows.
std::string RuntimeProbe::Probe() {
  GeneratedForm& form = *generated_;
  std::string out;
  std::string width, height;
  TreeNode* root = form.tree.First();
  if (const PropList* props = root->Data().Props.get()) {
    width = props->Value("ClientWidth");
    height = props->Value("ClientHeight");
    if (width.empty()) width = props->Value("Width");
    if (height.empty()) height = props->Value("Height");
  }
  out += "client\t" + (width.empty() ? "320" : width) + "\t" + (height.empty() ? "240" : height) +
         "\n";
  int unnamed = 0;
  const ObjectNames names(form.tree);
  form.tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (!data.IsComponent) return;
    if (&node == root) {
      out += "object\t(root)\t\t-1\t\n";
    } else if (data.ObjName.empty()) {
      out += "object\t(unnamed " + std::to_string(unnamed) + ")\t\t" + std::to_string(unnamed) +
             "\t" + names.Of(node) + "\n";
      ++unnamed;
    } else {
      out += "object\t" + data.ObjName + "\t" + data.ObjName + "\t-1\t" + data.ObjName + "\n";
    }
    for (const PropertyRow& row : PropertyRows(form.tree, node, form.context.Catalogue.get()))
      if (!row.name.empty()) out += "property\t" + std::string(row.name) + "\n";
    if (&node == root)
      for (const auto& [property, value] : kFormLook) out += "property\t" + property + "\n";
  });
  return out;
}

std::string RuntimeProbe::RunCommand(const std::string& display) const {
  return "cd " + ShellQuoted(folder_.string()) + " && DISPLAY=" + display +
         " timeout 120 ./probe " + kProbe + " " + kDump + " >" + kRunLog + " 2>&1";
}

std::vector<Difference> RuntimeProbe::Differences() {
  compared_ = false;
  std::map<std::string, Account> sides = ReadAccounts(folder_ / kDump);
  const Account& original = sides["form"];
  const Account& component = sides["component"];
  std::vector<Difference> out;
  auto add = [&](const std::string& object, const std::string& property, std::string formValue,
                 std::string componentValue) {
    out.push_back({label_, object, property, std::move(formValue), std::move(componentValue)});
  };
  if (!original.Has("(root)", "(class)")) {
    add("(root)", "(program)", "no account of the form", ReadWholeFile(folder_ / kRunLog));
    return out;
  }
  if (!component.Has("(root)", "(class)")) {
    auto exception = component.values.find({"(root)", "(exception)"});
    if (exception != component.values.end())
      add("(root)", "(exception)", "", exception->second);
    else
      add("(root)", "(program)", "",
          "no account of the component: " + ReadWholeFile(folder_ / kRunLog));
    return out;
  }
  compared_ = true;
  for (const auto& key : original.order) {
    auto other = component.values.find(key);
    std::string value = original.values.at(key);
    if (key.first == "(root)") {
      // The component is not the form: its class and name are its own.
      if (key.second == "(class)" || key.second == "(name)") continue;
      if (value == "(absent)") {
        auto look = kFormLook.find(key.second);
        if (look == kFormLook.end()) continue;
        value = look->second;
      }
    }
    if (other == component.values.end())
      add(key.first, key.second, value, "(none)");
    else if (other->second != value)
      add(key.first, key.second, value, other->second);
  }
  for (const auto& key : component.order)
    if (!original.values.count(key)) add(key.first, key.second, "(none)", component.values.at(key));
  return out;
}

std::string UnlistedDifferences(const std::vector<Difference>& found,
                                std::span<const ListedDifference> listed,
                                const std::vector<std::string>& compared) {
  std::string report;
  // Per entry, the compared forms it covers a difference of.
  std::vector<std::set<std::string>> usedBy(listed.size());
  for (const Difference& difference : found) {
    bool covered = false;
    for (std::size_t i = 0; i < listed.size(); ++i) {
      if (!Covers(listed[i], difference)) continue;
      covered = true;
      usedBy[i].insert(difference.form);
    }
    if (!covered)
      report += difference.form + ": " + difference.object + " " + difference.property + ": form " +
                Shown(difference.formValue) + ", component " + Shown(difference.componentValue) +
                "\n";
  }
  // An entry must still cover something, and so must each form it names by its full name.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    std::string stale;
    bool any = false;
    for (const std::string& form : compared) {
      if (!Matches(listed[i].form, form)) continue;
      any = true;
      bool named = Matches(listed[i].form, form, /*wildcards=*/false);
      if (named && !usedBy[i].count(form)) stale += (stale.empty() ? "" : ", ") + form;
    }
    if (any && usedBy[i].empty()) stale = "any form";
    if (!stale.empty())
      report += "listed but not found for " + stale + ": " + std::string(listed[i].object) + " " +
                std::string(listed[i].property) + " (" + std::string(listed[i].reason) + ")\n";
  }
  return report;
}

}  // namespace pw::test
