#include "platform/ini_file.h"

#include <cstdint>
#include <cstring>
#include <unordered_set>
#include <utility>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/file_system.h"

namespace pw {

namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";

bool IsBlankChar(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
  std::size_t first = 0;
  std::size_t last = s.size();
  while (first < last && IsBlankChar(s[first])) ++first;
  while (last > first && IsBlankChar(s[last - 1])) --last;
  return s.substr(first, last - first);
}

bool IsBlank(std::string_view s) { return Trim(s).empty(); }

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
std::string_view KeyOf(std::string_view line) {
  std::string_view t = Trim(line);
  if (t.empty() || t.front() == ';') return {};
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  return Trim(t.substr(0, eq));
}

std::string_view ValueOf(std::string_view line) {
  std::string_view v = Trim(line.substr(line.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  return v;
}

bool IsLineBreak(char c) { return c == '\r' || c == '\n'; }

// Where the line that holds at ends: its CR or LF, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t at) {
  while (at < text.size() && !IsLineBreak(text[at])) ++at;
  return at;
}

// Past the line break at end: CR, LF or CR LF.
std::size_t NextLine(std::string_view text, std::size_t end) {
  if (end == text.size()) return end;
  return text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? end + 2 : end + 1;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// Eight ASCII bytes with a to z upper-cased: a byte at or past "a" and not past "z" sets its
// high bit in the first sum and not in the second; no sum carries into the next byte.
std::uint64_t UpperAsciiWord(std::uint64_t word) {
  const std::uint64_t lower =
      (word + (0x80 - 'a') * kOnes) & ~(word + (0x7F - 'z') * kOnes) & kHighs;
  return word - (lower >> 2);
}

std::uint64_t TailWord(const char* bytes, std::size_t size) {
  std::uint64_t word = 0;
  std::memcpy(&word, bytes, size);
  return word;
}

// Tells whether a key comes for the first time, names compared upper-cased as the index
// compares them; the folded keys share one buffer, so a section costs no allocation per key.
class FirstKeys {
 public:
  explicit FirstKeys(std::size_t lines) {
    std::size_t size = 16;
    while (size < 2 * lines) size *= 2;
    slots_.assign(size, kFree);
  }

  bool First(std::string_view key) {
    Fold(key);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = Hash() & mask;; i = (i + 1) & mask) {
      if (slots_[i] == kFree) {
        slots_[i] = keys_.size();
        keys_.push_back({seen_.size(), folded_.size()});
        seen_ += folded_;
        return true;
      }
      const auto [at, size] = keys_[slots_[i]];
      if (std::string_view(seen_).substr(at, size) == folded_) return false;
    }
  }

 private:
  // Eight bytes at a time while they are ASCII; a key with a byte past ASCII by the full rules.
  void Fold(std::string_view key) {
    folded_.resize(key.size());
    char* out = folded_.data();
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= key.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, key.data() + i, 8);
      high |= word;
      word = UpperAsciiWord(word);
      std::memcpy(out + i, &word, 8);
    }
    if (i < key.size()) {
      std::uint64_t word = TailWord(key.data() + i, key.size() - i);
      high |= word;
      word = UpperAsciiWord(word);
      std::memcpy(out + i, &word, key.size() - i);
    }
    if (high & kHighs) {
      folded_.assign(key);
      AnsiUpperCaseInPlace(folded_);
    }
  }

  std::uint64_t Hash() const {
    std::uint64_t hash = folded_.size();
    auto mix = [&hash](std::uint64_t word) {
      hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
      hash ^= hash >> 32;
    };
    std::size_t i = 0;
    for (; i + 8 <= folded_.size(); i += 8) {
      std::uint64_t word;
      std::memcpy(&word, folded_.data() + i, 8);
      mix(word);
    }
    if (i < folded_.size()) mix(TailWord(folded_.data() + i, folded_.size() - i));
    return hash;
  }

  static constexpr std::size_t kFree = static_cast<std::size_t>(-1);
  std::vector<std::size_t> slots_;
  std::vector<std::pair<std::size_t, std::size_t>> keys_;  // place and size in seen_
  std::string seen_;
  std::string folded_;
};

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
  if (bytes)
    return ReadingFile(fileName, [&] { return IniDocument::ParseOwned(std::move(*bytes)); });
  if (files.Exists(fileName)) throw UnableToWrite(fileName, kUnreadableFile);
  return IniDocument();
}

}  // namespace

IniDocument IniDocument::Parse(std::string_view bytes) { return ParseOwned(std::string(bytes)); }

IniDocument IniDocument::ParseOwned(std::string bytes) {
  IniDocument doc;
  doc.text_ = std::make_unique<const std::string>(std::move(bytes));
  doc.ParseText();
  return doc;
}

void IniDocument::ParseText() {
  std::string_view text = *text_;
  // An editor's byte order mark; files joined by one can carry several, and the first header
  // must not hide behind them.
  while (text.starts_with(kBom)) text.remove_prefix(kBom.size());
  // A header is a line whose first character past the blanks is "[": only those places are
  // looked at, the lines between them are split when their section is read.
  Section* current = &preamble_;
  std::size_t bodyStart = 0;
  std::string name;
  for (std::size_t open = text.find('['); open != std::string_view::npos;
       open = text.find('[', open)) {
    std::size_t lineStart = open;
    while (lineStart > 0 && (text[lineStart - 1] == ' ' || text[lineStart - 1] == '\t'))
      --lineStart;
    const std::size_t lineEnd = LineEnd(text, open);
    if ((lineStart == 0 || IsLineBreak(text[lineStart - 1])) &&
        SectionHeader(text.substr(lineStart, lineEnd - lineStart), name)) {
      current->body = text.substr(bodyStart, lineStart - bodyStart);
      current = &AddSection(std::move(name));
      bodyStart = NextLine(text, lineEnd);
    }
    open = lineEnd;  // a "[" later on this line does not begin it
  }
  current->body = text.substr(bodyStart);
}

const std::vector<IniDocument::Line>& IniDocument::LinesOf(const Section& section) {
  if (!section.split) {
    std::string_view body = section.body;
    for (std::size_t start = 0; start < body.size();) {
      const std::size_t end = LineEnd(body, start);
      std::string_view text = body.substr(start, end - start);
      section.lines.push_back({KeyOf(text), text});
      start = NextLine(body, end);
    }
    section.split = true;
  }
  return section.lines;
}

const IniDocument::Index& IniDocument::KeysOf(const Section& section) {
  if (!section.indexed) {
    const std::vector<Line>& lines = LinesOf(section);
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (!lines[i].key.empty()) section.keys.emplace(AnsiUpperCase(lines[i].key), i);
    section.indexed = true;
  }
  return section.keys;
}

IniDocument::Section& IniDocument::AddSection(std::string name) {
  sectionIndex_.emplace(AnsiUpperCase(name), sections_.size());
  Section& section = sections_.emplace_back();
  section.name = std::move(name);
  return section;
}

IniDocument::Line IniDocument::Written(std::string text, std::size_t keySize) {
  std::string_view stored = written_.emplace_back(std::move(text));
  return {stored.substr(0, keySize), stored};
}

void IniDocument::AddLine(Section& section, std::size_t at, Line line) {
  std::vector<Line>& lines = section.lines;
  // Only blank lines follow the place a key is inserted at, so no indexed line moves.
  if (section.indexed && !line.key.empty()) section.keys.emplace(AnsiUpperCase(line.key), at);
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), line);
}

std::string IniDocument::Serialize() const {
  std::string out;
  auto separate = [&out] {
    if (!out.empty()) out += "\r\n";
  };
  const std::vector<Line>& preamble = LinesOf(preamble_);
  std::size_t start = 0;
  while (start < preamble.size() && IsBlank(preamble[start].text)) ++start;
  std::size_t end = ContentEnd(preamble);
  // Text that begins like a byte order mark must not become the file's first bytes, where
  // the next reading would drop them.
  if (start < end && preamble[start].text.starts_with(kBom)) out += "\r\n";
  for (std::size_t i = start; i < end; ++i) out.append(preamble[i].text).append("\r\n");
  // An empty section goes with its header, unless a later one of its name that is written
  // would then be found in its place.
  std::vector<bool> written(sections_.size());
  std::unordered_set<std::string> writtenLater;
  for (std::size_t i = sections_.size(); i-- > 0;) {
    std::string name = AnsiUpperCase(sections_[i].name);
    written[i] = ContentEnd(LinesOf(sections_[i])) > 0 || writtenLater.count(name) > 0;
    if (written[i]) writtenLater.insert(std::move(name));
  }
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    const Section& section = sections_[s];
    const std::vector<Line>& lines = LinesOf(section);
    end = ContentEnd(lines);
    if (!written[s]) continue;
    separate();
    out.append("[").append(section.name).append("]\r\n");
    for (std::size_t i = 0; i < end; ++i) out.append(lines[i].text).append("\r\n");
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

std::string IniDocument::SectionText(std::string_view section) const {
  std::string text;
  const Section* s = Find(section);
  if (!s) return text;
  if (!s->split) return std::string(s->body);
  for (const Line& line : s->lines) text.append(line.text).append("\r\n");
  return text;
}

std::string IniDocument::ReadString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue) const {
  const Section* s = Find(section);
  std::string_view k = Trim(key);
  if (s && !k.empty()) {
    const Index& keys = KeysOf(*s);
    auto it = keys.find(AnsiUpperCase(k));
    if (it != keys.end()) return std::string(ValueOf(s->lines[it->second].text));
  }
  return std::string(defaultValue);
}

std::vector<std::string> IniDocument::ReadSection(std::string_view section) const {
  std::vector<std::string> keys;
  const Section* s = Find(section);
  if (!s) return keys;
  const std::vector<Line>& lines = LinesOf(*s);
  FirstKeys first(lines.size());
  for (const Line& line : lines)
    if (!line.key.empty() && first.First(line.key)) keys.emplace_back(line.key);
  return keys;
}

void IniDocument::ReadSectionValues(std::string_view section, StringList& out) const {
  out.Clear();
  const Section* s = Find(section);
  if (!s) return;
  // Each key once, at its first place, with its first line's value; an empty value adds
  // nothing. The keys are distinct, so setting each entry in turn amounts to appending it.
  const std::vector<Line>& lines = LinesOf(*s);
  FirstKeys first(lines.size());
  std::string entry;
  for (const Line& line : lines) {
    if (line.key.empty() || !first.First(line.key)) continue;
    std::string_view value = ValueOf(line.text);
    if (value.empty()) continue;
    entry.assign(line.key).append(1, '=').append(value);
    out.Add(entry);
  }
}

void IniDocument::WriteString(std::string_view section, std::string_view key,
                              std::string_view value) {
  std::string k = OneLine(key);
  if (k.empty()) return;
  const std::size_t keySize = k.size();
  std::string text = std::move(k) + "=" + OneLine(value);
  Section* s = Find(section);
  if (!s) s = &AddSection(OneLine(section));
  const Index& keys = KeysOf(*s);
  auto it = keys.find(AnsiUpperCase(std::string_view(text).substr(0, keySize)));
  if (it != keys.end()) {
    s->lines[it->second] = Written(std::move(text), keySize);
    return;
  }
  AddLine(*s, ContentEnd(s->lines), Written(std::move(text), keySize));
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
  return ReadingFile(fileName_, [&] { return IniDocument::ParseOwned(std::move(*bytes)); });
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
