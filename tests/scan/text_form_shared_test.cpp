// Text forms read against their binary originals: the real forms beside the clone with their
// text dumps, and the shipped example with the text form it was made from.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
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
  std::vector<fs::path> dumps;
  for (const fs::directory_entry& entry : fs::directory_iterator(forms)) {
    std::string name = entry.path().filename().string();
    if (name.size() > 8 && name.compare(name.size() - 8, 8, ".fpc.txt") == 0)
      dumps.push_back(entry.path());
  }
  std::sort(dumps.begin(), dumps.end());
  int compared = 0;
  for (const fs::path& dump : dumps) {
    std::string name = dump.filename().string();
    fs::path binary = forms / (name.substr(0, name.size() - 8) + ".dfm");
    if (!fs::exists(binary)) continue;
    ExpectSameTree(dump, binary);
    ++compared;
  }
  EXPECT_GT(compared, 0);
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
