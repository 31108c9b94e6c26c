// Text forms read against their binary originals: the real forms beside the clone with their
// text dumps and the text forms they were made from, and the shipped example with its text form.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scan/form_reader.h"
#include "scan/text_form_scan.h"
#include "scan/tree_compare.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Reads both files and holds the text form's tree against the binary form's.
void ExpectSameTree(const fs::path& text, const fs::path& binary,
                    const test::ValueMatcher& sameValue = nullptr) {
  SCOPED_TRACE(text.filename().string());
  std::string textBytes = ReadBytes(text);
  ASSERT_TRUE(LooksLikeTextForm(textBytes));
  auto fromText = test::ScanFormBytes(textBytes, text.string());
  auto fromBinary = test::ScanFormBytes(ReadBytes(binary), binary.string());
  ASSERT_FALSE(fromBinary->error) << *fromBinary->error;
  EXPECT_FALSE(fromText->error) << *fromText->error;
  EXPECT_EQ(fromText->messages, fromBinary->messages);
  EXPECT_FALSE(fromBinary->tree.Empty());
  EXPECT_EQ(test::TreeDifference(fromText->tree, fromBinary->tree, sameValue), "");
  EXPECT_EQ(fromText->context.FormClassName, fromBinary->context.FormClassName);
  EXPECT_EQ(fromText->context.FormObjectName, fromBinary->context.FormObjectName);
}

TEST(TextFormSharedTest, EveryDumpReadsAsItsBinaryForm) {
  const fs::path forms = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (!fs::is_directory(forms)) GTEST_SKIP() << "no shared forms beside the clone";
  // The dumps, and the text forms that binary forms were made from.
  std::vector<std::pair<fs::path, fs::path>> pairs;
  for (const fs::path& folder : {forms, forms / "binary-and-unicode"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      std::string name = entry.path().filename().string();
      for (std::string_view suffix : {".fpc.txt", ".dfm.txt"}) {
        if (name.size() <= suffix.size() ||
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
          continue;
        fs::path binary = folder / (name.substr(0, name.size() - suffix.size()) + ".dfm");
        if (fs::exists(binary)) pairs.emplace_back(entry.path(), binary);
      }
    }
  }
  std::sort(pairs.begin(), pairs.end());
  for (const auto& [text, binary] : pairs) ExpectSameTree(text, binary);
  EXPECT_GT(pairs.size(), 40u);
}

// The examples pair each binary form with the text form it was made from; files whose names
// agree up to their first point belong together.
TEST(TextFormSharedTest, TheShippedExampleReadsAsItsBinaryForm) {
  const fs::path examples = fs::path(PANELWRIGHT_SOURCE_DIR) / "data" / "examples";
  std::vector<std::pair<fs::path, fs::path>> pairs;
  if (fs::is_directory(examples)) {
    std::vector<fs::path> texts;
    std::vector<fs::path> binaries;
    for (const fs::directory_entry& entry : fs::directory_iterator(examples)) {
      if (!entry.is_regular_file()) continue;
      std::string bytes = ReadBytes(entry.path());
      if (LooksLikeTextForm(bytes))
        texts.push_back(entry.path());
      else if (bytes.find("TPF0") != std::string::npos)
        binaries.push_back(entry.path());
    }
    auto stem = [](const fs::path& p) {
      std::string name = p.filename().string();
      return name.substr(0, name.find('.'));
    };
    for (const fs::path& text : texts)
      for (const fs::path& binary : binaries)
        if (stem(text) == stem(binary)) pairs.emplace_back(text, binary);
  }
  if (pairs.empty()) GTEST_SKIP() << "no example with both a text and a binary form";
  for (const auto& [text, binary] : pairs) ExpectSameTree(text, binary);
}

}  // namespace
}  // namespace pw
