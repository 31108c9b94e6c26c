#include "generate/code_names.h"

#include <cctype>

#include "generate/access_methods.h"
#include "platform/error.h"
#include "platform/format.h"

namespace pw {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// Reads what at text[i] and moves i past it; false when it is not there.
bool ReadIdentifier(std::string_view text, std::size_t& i) {
  if (i >= text.size() || !IsLetter(text[i])) return false;
  while (i < text.size() && (IsLetter(text[i]) || IsDigit(text[i]))) ++i;
  return true;
}

bool ReadQualified(std::string_view text, std::size_t& i) {
  if (!ReadIdentifier(text, i)) return false;
  while (i + 1 < text.size() && text[i] == '.') {
    std::size_t next = i + 1;
    if (!ReadIdentifier(text, next)) return false;
    i = next;
  }
  return true;
}

bool ReadDigits(std::string_view text, std::size_t& i) {
  std::size_t start = i;
  while (i < text.size() && IsDigit(text[i])) ++i;
  return i > start;
}

bool ReadNumber(std::string_view text, std::size_t& i) {
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
  if (i < text.size() && text[i] == '$') {
    std::size_t start = ++i;
    while (i < text.size() && std::isxdigit(static_cast<unsigned char>(text[i]))) ++i;
    return i > start;
  }
  if (!ReadDigits(text, i)) return false;
  if (i + 1 < text.size() && text[i] == '.' && IsDigit(text[i + 1])) {
    ++i;
    ReadDigits(text, i);
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t exponent = i + 1;
    if (exponent < text.size() && (text[exponent] == '-' || text[exponent] == '+')) ++exponent;
    if (!ReadDigits(text, exponent)) return false;
    i = exponent;
  }
  return true;
}

void SkipBlanks(std::string_view text, std::size_t& i) {
  while (i < text.size() && text[i] == ' ') ++i;
}

bool ReadSet(std::string_view text, std::size_t& i) {
  if (i >= text.size() || text[i] != '[') return false;
  ++i;
  SkipBlanks(text, i);
  if (i < text.size() && text[i] == ']') return ++i, true;
  for (;;) {
    if (!ReadIdentifier(text, i) && !ReadNumber(text, i)) return false;
    SkipBlanks(text, i);
    if (i < text.size() && text[i] == ']') return ++i, true;
    if (i >= text.size() || text[i] != ',') return false;
    ++i;
    SkipBlanks(text, i);
  }
}

// The whole text is what read reads.
template <typename Read>
bool Whole(std::string_view text, Read read) {
  std::size_t i = 0;
  return read(text, i) && i == text.size();
}

}  // namespace

bool IsIdentifier(std::string_view text) { return Whole(text, ReadIdentifier); }

bool IsQualifiedIdentifier(std::string_view text) { return Whole(text, ReadQualified); }

bool IsPlainValue(std::string_view text) {
  return Whole(text, ReadNumber) || Whole(text, ReadQualified) || Whole(text, ReadSet);
}

void RequireIdentifier(std::string_view text, std::string_view what, std::string_view owner,
                       bool qualified) {
  if (qualified ? IsQualifiedIdentifier(text) : IsIdentifier(text)) return;
  std::string of = owner.empty() ? std::string() : Format(" of %s", owner);
  throw Error(Format("The %s '%s'%s is not an identifier", what, text, of));
}

void CheckNamesForCode(const GenerationInput& input) {
  RequireIdentifier(input.unitName, "unit name", {}, true);
  RequireIdentifier(input.componentName, "component name");
  const TreeNode* root = input.tree.First();
  input.tree.ForEach([&](TreeNode& node) {
    const ObjectData& data = node.Data();
    if (&node == root || !data.IsComponent) return;
    // An object without a name is written without one for now, as it always was.
    if (!data.ObjName.empty()) RequireIdentifier(data.ObjName, "object name");
    RequireIdentifier(data.ObjClass, "class name", data.ObjName);
  });
  for (const PublishedProperty& row : input.published) {
    if (!IsPublishedRow(row)) continue;
    RequireIdentifier(row.PublishedName, "published name");
    // Only access methods write the rest of a row.
    if (!UsesAccessMethods(row)) continue;
    RequireIdentifier(row.TypeName, "type", row.PublishedName, true);
    if (!row.CompName.empty()) RequireIdentifier(row.CompName, "object", row.PublishedName);
    RequireIdentifier(row.PropName, "property", row.PublishedName, true);
  }
}

}  // namespace pw
