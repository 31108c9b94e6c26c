// The object streams and the resource file that carry a form's binary values to the component.
#include "generate/stored_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/memory_file_system.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace pw {
namespace {

using namespace std::string_literals;

TEST(StoredData, AnObjectStreamHoldsItsBinaryPropertiesAndEndsItsPropertiesAndChildren) {
  const BinaryValue picture{"Picture.Data", "\x07TBitmap\x00\x01"s};
  const BinaryValue other{"Extra", ""};
  EXPECT_EQ(ObjectStream("TImage", "Image1", {&picture, &other}),
            "TPF0\x06TImage\x06Image1"
            "\x0CPicture.Data\x0A\x0A\x00\x00\x00\x07TBitmap\x00\x01"
            "\x05"
            "Extra\x0A\x00\x00\x00\x00"
            "\x00\x00"s);
  EXPECT_THROW(ObjectStream("TImage", std::string(256, 'a'), {}), Error);
}

// Our own reader takes the stream for what the designer wrote: the same object, the same bytes.
TEST(StoredData, TheStreamReadsBackAsTheObjectWithItsBytes) {
  const std::string bytes(70000, '\xAB');
  const BinaryValue glyph{"Glyph.Data", bytes};
  const BinaryValue bitmap{"Bitmap", "IL\x01"s};
  MemoryFileSystem files;
  ScanContext context{Environment{&files, {}}, "/none.ini"};
  ComponentTree tree;
  std::vector<std::string> messages;
  ReadFormBytes(ObjectStream("TBitBtn", "OkBtn", {&glyph, &bitmap}), "x.dfm", context, tree,
                [&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(messages, std::vector<std::string>{});
  ASSERT_NE(tree.First(), nullptr);
  const ObjectData& data = tree.First()->Data();
  EXPECT_EQ(data.ObjName, "OkBtn");
  ASSERT_NE(data.Binary, nullptr);
  ASSERT_EQ(data.Binary->size(), 2u);
  EXPECT_EQ((*data.Binary)[0].streamName, "Glyph.Data");
  EXPECT_EQ((*data.Binary)[0].bytes, bytes);
  EXPECT_EQ((*data.Binary)[1].bytes, "IL\x01"s);
}

TEST(StoredData, ResourceNamesCarryTheComponentsClass) {
  EXPECT_EQ(StoredResourceName("TNotePanel", "Image1", 3), "TNOTEPANEL_IMAGE1");
  // Names beyond ASCII are folded differently by the systems' look-ups.
  EXPECT_EQ(StoredResourceName("TNotePanel", "\xE5\x9B\xBE", 3), "TNOTEPANEL_3");
  EXPECT_EQ(StoredResourceName("TNotePanel", "", 4), "TNOTEPANEL_4");
}

TEST(StoredData, AResourceFileReadsBackEntryForEntry) {
  const std::vector<StoredResource> resources = {{"TP_A",
                                                  "TPF0\x01"
                                                  "A"s},
                                                 {"TP_BB", std::string(5, '\0')},
                                                 {"TP_C", ""}};
  const std::string file = ResourceFile(resources);
  // The empty opening entry, then each entry on a four-byte boundary.
  EXPECT_EQ(file.substr(0, 8), "\x00\x00\x00\x00\x20\x00\x00\x00"s);
  EXPECT_EQ(file.size() % 4, 0u);
  bool ok = false;
  std::vector<StoredResource> read = ReadResourceFile(file, ok);
  EXPECT_TRUE(ok);
  ASSERT_EQ(read.size(), 3u);
  for (std::size_t i = 0; i < read.size(); ++i) {
    EXPECT_EQ(read[i].name, resources[i].name);
    EXPECT_EQ(read[i].bytes, resources[i].bytes);
  }
  for (const std::string& broken :
       {std::string(), file.substr(0, file.size() - 9), "not a resource file at all"s}) {
    ReadResourceFile(broken, ok);
    EXPECT_FALSE(ok) << broken.size();
  }
}

TEST(StoredData, OnlyAFileOfTheComponentsStreamsCountsAsOurs) {
  const std::string ours = ResourceFile({{"TNOTEPANEL_IMAGE1", "TPF0\x06TImage"s}});
  EXPECT_TRUE(IsStoredDataFile(ours, "TNotePanel"));
  EXPECT_TRUE(IsStoredDataFile(ResourceFile({}), "TNotePanel"));
  // Another component's, one with a resource of another kind, and no resource file.
  EXPECT_FALSE(IsStoredDataFile(ours, "TOtherPanel"));
  EXPECT_FALSE(
      IsStoredDataFile(ResourceFile({{"TNOTEPANEL_ICON", "\x00\x00\x01\x00"s}}), "TNotePanel"));
  EXPECT_FALSE(IsStoredDataFile("MZ\x90\x00", "TNotePanel"));
}

}  // namespace
}  // namespace pw
