// INI and project files on any bytes: writing a document out and reading it again changes
// nothing it answers, and a project saved and read back gives the same names and rows.
#include <string>
#include <vector>

#include "fuzz_harness.h"
#include "platform/ini_file.h"
#include "project/project_file.h"

namespace {

constexpr const char* kProject = "/p/project.pwp";
constexpr const char* kCopy = "/p/copy.pwp";

// What a document answers for the sections the program reads.
std::string Answers(const pw::IniDocument& document) {
  std::string out;
  pw::StringList values;
  for (const char* section : {"General", "Published Properties", "Main", "StringTypes", "TPanel"}) {
    out += std::string("[") + section + "]\n";
    for (const std::string& key : document.ReadSection(section))
      out += key + "=" + document.ReadString(section, key, "<default>") + "\n";
    document.ReadSectionValues(section, values);
    for (int i = 0; i < values.Count(); ++i) out.append("  ").append(values.Get(i)).append("\n");
  }
  return out;
}

void CheckSameProject(const pw::ProjectContents& expected, const pw::ProjectContents& read) {
  using pw::fuzz::Check;
  Check(read.fileName == expected.fileName, "fileName comes back", read.fileName);
  Check(read.unitName == expected.unitName, "unitName comes back", read.unitName);
  Check(read.componentName == expected.componentName, "componentName comes back");
  Check(read.codePage == expected.codePage, "codePage comes back");
  Check(read.rows.size() == expected.rows.size(), "every saved row comes back");
  for (std::size_t i = 0; i < read.rows.size(); ++i)
    Check(read.rows[i] == expected.rows[i], "rows come back cell for cell",
          read.rows[i].PublishedName);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pw;
  static MemoryFileSystem files;
  std::string bytes(fuzz::Bytes(data, size));

  IniDocument document = IniDocument::Parse(bytes);
  std::string written = document.Serialize();
  IniDocument again = IniDocument::Parse(written);
  fuzz::Check(again.Serialize() == written, "a written document writes out the same again");
  fuzz::Check(Answers(again) == Answers(document), "writing a document out changes no answer",
              Answers(document) + "----\n" + Answers(again));

  files.Put(kProject, bytes);
  ProjectContents read = ReadProject(files, kProject);
  // A save writes the rows that have a published name; the others stay in the table only.
  ProjectContents saved = read;
  std::erase_if(saved.rows, [](const PublishedProperty& row) { return !IsPublishedRow(row); });
  files.Remove(kCopy);
  SaveProject(files, kCopy, read);
  CheckSameProject(saved, ReadProject(files, kCopy));
  // Saved over the file it came from, with the other sections kept.
  SaveProject(files, kProject, read);
  CheckSameProject(saved, ReadProject(files, kProject));
  return 0;
}
