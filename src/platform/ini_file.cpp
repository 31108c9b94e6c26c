#include "platform/ini_file.h"

#include <unordered_set>
#include <utility>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/file_system.h"
#include "platform/text_file.h"

namespace pw {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kBom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view s) {
  std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

bool IsBlank(std::string_view s) { return s.find_first_not_of(kBlanks) == std::string_view::npos; }

// The section name of a "[Name]" line, or false when the line is no section header.
bool SectionHeader(std::string_view line, std::string& name) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() != '[') return false;
  std::size_t close = t.rfind(']');
  if (close == std::string_view::npos || close == 0) return false;
  name = std::string(Trim(t.substr(1, close - 1)));
  return true;
}

// The key of a "key=value" line; empty for comments, lines without "=" and lines with no key.
std::string KeyOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return {};
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return std::string(Trim(t.substr(0, eq)));
}

std::string ValueOf(std::string_view line) {
  std::string_view v = Trim(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return std::string(v);
}

// A line break inside a name or value would start new lines, even new sections, in the file.
std::string OneLine(std::string_view s) {
  std::string out(Trim(s));
  for (char& c : out)
    if (c == '\r' || c == '\n') c = ' ';
  return out;
}

std::size_t ContentEnd(const auto& lines) {
  std::size_t end = lines.size();
  while (end > 0 && IsBlank(lines[end - 1].text)) --end;
  return end;
}

// The file about to be rewritten. One that is there but cannot be read must not be replaced
// by the little that the write adds.
IniDocument LoadForUpdate(const FileSystem& files, const std::string& fileName) {
  std::optional<std::string> bytes = files.ReadAll(fileName);
  if (bytes) return ReadingFile(fileName, [&] { return IniDocument::Parse(*bytes); });
  if (files.Exists(fileName)) throw UnableToWrite(fileName, kUnreadableFile);
  return IniDocument();
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) {
  // An editor's byte order mark; files joined by one can carry several, and the first header
  // must not hide behind them.
  while (bytes.substr(0, kBom.size()) == kBom) bytes.remove_prefix(kBom.size());
  IniDocument doc;
  std::string name;
  for (std::string& text : SplitLines(bytes)) {
    if (SectionHeader(text, name)) {
      doc.AddSection(std::move(name));
      continue;
    }
    std::string key = KeyOf(text);
    if (doc.sections_.empty()) {
      doc.preamble_.push_back({std::move(key), std::move(text)});
    } else {
      Section& section = doc.sections_.back();
      doc.AddLine(section, section.lines.size(), {std::move(key), std::move(text)});
    }
  }
  return doc;
}

const IniDocument::Index& IniDocument::KeysOf(const Section& section) {
  if (!section.indexed) {
    for (std::size_t i = 0; i < section.lines.size(); ++i)
      if (!section.lines[i].key.empty())
        section.keys.emplace(AnsiUpperCase(section.lines[i].key), i);
    section.indexed = true;
  }
  return section.keys;
}

IniDocument::Section& IniDocument::AddSection(std::string name) {
  sectionIndex_.emplace(AnsiUpperCase(name), sections_.size());
  return sections_.emplace_back(Section{std::move(name), {}, {}});
}

void IniDocument::AddLine(Section& section, std::size_t at, Line line) {
  // Only blank lines follow the place a key is inserted at, so no indexed line moves.
  if (section.indexed && !line.key.empty()) section.keys.emplace(AnsiUpperCase(line.key), at);
  section.lines.insert(section.lines.begin() + static_cast<std::ptrdiff_t>(at), std::move(line));
}

std::string IniDocument::Serialize() const {
  std::string out;
  auto separate = [&out] {
    if (!out.empty()) out += "\r\n";
  };
  std::size_t start = 0;
  while (start < preamble_.size() && IsBlank(preamble_[start].text)) ++start;
  std::size_t end = ContentEnd(preamble_);
  // Text that begins like a byte order mark must not become the file's first bytes, where
  // the next reading would drop them.
  if (start < end && preamble_[start].text.starts_with(kBom)) out += "\r\n";
  for (std::size_t i = start; i < end; ++i) out.append(preamble_[i].text).append("\r\n");
  // An empty section goes with its header, unless a later one of its name that is written
  // would then be found in its place.
  std::vector<bool> written(sections_.size());
  std::unordered_set<std::string> writtenLater;
  for (std::size_t i = sections_.size(); i-- > 0;) {
    std::string name = AnsiUpperCase(sections_[i].name);
    written[i] = ContentEnd(sections_[i].lines) > 0 || writtenLater.count(name) > 0;
    if (written[i]) writtenLater.insert(std::move(name));
  }
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    end = ContentEnd(section.lines);
    if (!written[s]) continue;
    separate();
    out.append("[").append(section.name).append("]\r\n");
    for (std::size_t i = 0; i < end; ++i) out.append(section.lines[i].text).append("\r\n");
  }
  return out;
}

const IniDocument::Section* IniDocument::Find(std::string_view section) const {
  auto it = sectionIndex_.find(AnsiUpperCase(Trim(section)));
  return it == sectionIndex_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section* IniDocument::Find(std::string_view section) {
  return const_cast<Section*>(std::as_const(*this).Find(section));
}

bool IniDocument::HasSection(std::string_view section) const { return Find(section) != nullptr; }

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const Section* s = Find(section);
  std::string_view k = Trim(key);
  if (s && !k.empty()) {
    const Index& keys = KeysOf(*s);
    auto it = keys.find(AnsiUpperCase(k));
    if (it != keys.end()) return ValueOf(s->lines[it->second].text);
  }
  return std::string(defaultValue);
}

std::vector<std::string> IniDocument::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* s = Find(section);
  if (!s) return keys;
  std::unordered_set<std::string> seen;
  for (const Line& line : s->lines)
    if (!line.key.empty() && seen.insert(AnsiUpperCase(line.key)).second) keys.push_back(line.key);
  return keys;
}

void IniDocument::ReadSectionValues(std::string_view section, StringList& out) const {
  out.Clear();
  const Section* s = Find(section);
  if (!s) return;
  // Each key once, at its first place, with its first line's value; an empty value adds
  // nothing. The keys are distinct, so setting each entry in turn amounts to appending it.
  std::unordered_set<std::string> seen;
  for (const Line& line : s->lines) {
    if (line.key.empty() || !seen.insert(AnsiUpperCase(line.key)).second) continue;
    std::string value = ValueOf(line.text);
    if (!value.empty()) out.Add(line.key + "=" + value);
  }
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  std::string k = OneLine(key);
  if (k.empty()) return;
  std::string text = k + "=" + OneLine(value);
  Section* s = Find(section);
  if (!s) s = &AddSection(OneLine(section));
  const Index& keys = KeysOf(*s);
  auto it = keys.find(AnsiUpperCase(k));
  if (it != keys.end()) {
    s->lines[it->second] = {std::move(k), std::move(text)};
    return;
  }
  AddLine(*s, ContentEnd(s->lines), {std::move(k), std::move(text)});
}

void IniDocument::EraseSection(std::string_view section) {
  std::string_view name = Trim(section);
  std::erase_if(sections_, [name](const Section& s) { return AnsiSameText(s.name, name); });
  sectionIndex_.clear();
  for (std::size_t i = 0; i < sections_.size(); ++i)
    sectionIndex_.emplace(AnsiUpperCase(sections_[i].name), i);
}

IniDocument IniFile::Load() const {
  std::optional<std::string> bytes = files_.ReadAll(fileName_);
  if (!bytes) return IniDocument();
  return ReadingFile(fileName_, [&] { return IniDocument::Parse(*bytes); });
}

void IniFile::Store(const IniDocument& document) {
  if (WriteResult written = files_.WriteReplacing(fileName_, document.Serialize()); !written)
    throw UnableToWrite(fileName_, written.why);
}

std::string IniFile::ReadString(std::string_view section, std::string_view key,
                                std::string_view defaultValue) const {
  return Load().ReadString(section, key, defaultValue);
}

std::vector<std::string> IniFile::ReadSection(std::string_view section) const {
  return Load().ReadSection(section);
}

void IniFile::ReadSectionValues(std::string_view section, StringList& out) const {
  Load().ReadSectionValues(section, out);
}

void IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  IniDocument document = LoadForUpdate(files_, fileName_);
  document.WriteString(section, key, value);
  Store(document);
}

void IniFile::EraseSection(std::string_view section) {
  if (!files_.Exists(fileName_)) return;
  IniDocument document = LoadForUpdate(files_, fileName_);
  if (!document.HasSection(section)) return;  // nothing to erase, nothing to rewrite
  document.EraseSection(section);
  Store(document);
}

}  // namespace pw
