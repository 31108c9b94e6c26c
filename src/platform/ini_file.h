#pragma once
// INI files with the semantics of the private-profile functions: section and key names match
// without regard to case, a missing file, section or key reads as empty text. No length cut.

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/file_system.h"
#include "platform/string_list.h"

namespace pw {

// The file's content held in memory, keeping its layout: untouched sections stay as they were.
// Parsing finds only the section headers; a section's lines are split when it is first read, as
// views into the file's text. Reads fill those caches, so one document is read by one thread
// at a time.
class IniDocument {
 public:
  IniDocument() = default;
  static IniDocument Parse(std::string_view bytes);
  // The same, keeping bytes rather than a copy of them.
  static IniDocument ParseOwned(std::string bytes);
  // Lines point into the document's own text, which a copy would not carry along.
  IniDocument(const IniDocument&) = delete;
  IniDocument& operator=(const IniDocument&) = delete;
  IniDocument(IniDocument&&) = default;
  IniDocument& operator=(IniDocument&&) = default;
  // CR LF line ends; a section without keys has no header; one blank line between sections.
  std::string Serialize() const;

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  std::vector<std::string> ReadSection(std::string_view section) const;  // keys in file order
  // Replaces out by the section's Name=Value entries: each key once, at its first place, with
  // the value of its first line; keys with an empty value are left out.
  void ReadSectionValues(std::string_view section, StringList& out) const;
  bool HasSection(std::string_view section) const;
  // The lines of the section's first header, as the file has them or as written since; empty
  // when it is missing. Below a header of its own they read as the section does.
  std::string SectionText(std::string_view section) const;
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void EraseSection(std::string_view section);  // every section of that name

 private:
  struct Line {
    std::string_view key;   // empty for comments and lines without "="
    std::string_view text;  // the raw line
  };
  // Names and keys are found through their upper-cased texts, so a lookup costs the same in
  // a file of any size.
  using Index = std::unordered_map<std::string, std::size_t>;
  struct Section {
    std::string name;
    // The lines below the header as the file has them, until they are split into lines.
    std::string_view body;
    mutable std::vector<Line> lines;
    mutable bool split = false;
    // Each key's first line, made at the first key looked up: a large file read for a few of
    // its sections whole (the class file) never needs it.
    mutable Index keys;
    mutable bool indexed = false;
  };
  static const std::vector<Line>& LinesOf(const Section& section);
  static const Index& KeysOf(const Section& section);
  void ParseText();
  const Section* Find(std::string_view section) const;
  Section* Find(std::string_view section);
  Section& AddSection(std::string name);
  // A line written: its text kept in written_, its key the first keySize bytes.
  Line Written(std::string text, std::size_t keySize);
  void AddLine(Section& section, std::size_t at, Line line);
  // The file's bytes, in place however the document moves, and the lines written since.
  std::unique_ptr<const std::string> text_;
  std::deque<std::string> written_;
  Section preamble_;  // the lines before the first section; never found by name
  std::vector<Section> sections_;
  Index sectionIndex_;  // each name's first section
};

// One file of files: every read reads the file anew, every write rewrites it whole.
class IniFile {
 public:
  IniFile(FileSystem& files, std::string fileName)
      : files_(files), fileName_(std::move(fileName)) {}
  const std::string& FileName() const { return fileName_; }

  std::string ReadString(std::string_view section, std::string_view key,
                         std::string_view defaultValue) const;
  std::vector<std::string> ReadSection(std::string_view section) const;
  void ReadSectionValues(std::string_view section, StringList& out) const;
  // Raise "Unable to write to %s" when the file cannot be written.
  void WriteString(std::string_view section, std::string_view key, std::string_view value);
  void EraseSection(std::string_view section);

  IniDocument Load() const;
  void Store(const IniDocument& document);  // whole, atomically

 private:
  FileSystem& files_;
  std::string fileName_;
};

}  // namespace pw
