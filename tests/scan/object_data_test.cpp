#include "scan/object_data.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pw {
namespace {

struct Entry {
  std::string text;
  ValueKind kind;
};

std::vector<Entry> Entries(const ObjectData& record) {
  std::vector<Entry> out;
  if (!record.Props) return out;
  for (int i = 0; i < record.Props->Count(); ++i)
    out.push_back({std::string(record.Props->Get(i)), KindAt(*record.Props, i)});
  return out;
}

void ExpectEntries(const ObjectData& record, const std::vector<Entry>& expected) {
  std::vector<Entry> actual = Entries(record);
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i].text, expected[i].text) << "entry " << i;
    EXPECT_EQ(actual[i].kind, expected[i].kind) << "entry " << i;
  }
}

TEST(ObjectDataTest, NewRecordHasNoPropsAndCutsItsTexts) {
  ObjectData empty;
  EXPECT_EQ(empty.ObjName, "");
  EXPECT_EQ(empty.ObjClass, "");
  EXPECT_FALSE(empty.Props);
  EXPECT_FALSE(empty.IsComponent);

  std::string seventy(70, 'N');
  ObjectData cut(seventy, std::string(64, 'C') + "TAIL", true);
  EXPECT_EQ(cut.ObjName, std::string(64, 'N'));
  EXPECT_EQ(cut.ObjClass, std::string(64, 'C'));
  EXPECT_EQ(ShortText(std::string(64, 'x')), std::string(64, 'x'));
}

TEST(ObjectDataTest, SetPropSequences) {
  struct Write {
    std::string name, value;
    ValueKind kind;
  };
  struct Case {
    const char* what;
    std::vector<Write> writes;
    std::vector<Entry> expected;
  };
  const Case cases[] = {
      {"entries keep their order",
       {{"Left", "195", vkPlain}, {"Caption", "OK", vkQuoted}, {"Top", "8", vkPlain}},
       {{"Left=195", vkPlain}, {"Caption=OK", vkQuoted}, {"Top=8", vkPlain}}},
      {"a rewrite keeps the place and takes the new kind",
       {{"Left", "1", vkPlain}, {"Top", "2", vkPlain}, {"Left", "alTop", vkQuoted}},
       {{"Left=alTop", vkQuoted}, {"Top=2", vkPlain}}},
      {"a name differing in case replaces and takes the new case",
       {{"Caption", "OK", vkQuoted}, {"Top", "2", vkPlain}, {"CAPTION", "7", vkPlain}},
       {{"CAPTION=7", vkPlain}, {"Top=2", vkPlain}}},
      {"an empty value removes the entry stored under any case",
       {{"Caption", "OK", vkQuoted}, {"Top", "2", vkPlain}, {"caption", "", vkQuoted}},
       {{"Top=2", vkPlain}}},
      {"an empty value with nothing stored adds nothing", {{"Hint", "", vkQuoted}}, {}},
      {"a value holding = is stored whole",
       {{"Hint", "a=b", vkQuoted}}, {{"Hint=a=b", vkQuoted}}},
      {"a name holding = is appended each time and gets no kind",
       {{"A=B", "1", vkPlain}, {"A=B", "2", vkPlain}}, {{"A=B=1", vkNone}, {"A=B=2", vkNone}}},
      {"an empty value removes the first entry ignoring case; the kind goes to the exact name",
       {{"A=1", "x", vkPlain}, {"a=2", "y", vkPlain}, {"a", "", vkQuoted}},
       {{"a=2=y", vkQuoted}}},
      {"an empty name is stored and found as the empty name",
       {{"", "x", vkQuoted}, {"", "y", vkPlain}}, {{"=y", vkPlain}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ObjectData record;
    for (const Write& w : c.writes) SetProp(record, w.name, w.value, w.kind);
    ASSERT_TRUE(record.Props) << "the first write creates the list even when it stores nothing";
    ExpectEntries(record, c.expected);
  }
}

TEST(ObjectDataTest, AddItemAppendsLinesUnchangedWithNoKind) {
  ObjectData record;
  AddItem(record, "Hello");
  AddItem(record, "A=B");
  AddItem(record, "");
  AddItem(record, "Hello");
  ExpectEntries(record, {{"Hello", vkNone}, {"A=B", vkNone}, {"", vkNone}, {"Hello", vkNone}});
}

TEST(ObjectDataTest, PropNameAtAndIndexOfPropName) {
  ObjectData record;
  AddItem(record, "Hello");         // 0: no "="
  AddItem(record, "=lead");         // 1: empty name
  AddItem(record, "Caption=OK");    // 2
  AddItem(record, "Hint=a=b");      // 3
  AddItem(record, "Caption=Again");  // 4: duplicate name
  const PropList& list = *record.Props;

  struct NameCase {
    int index;
    std::string expected;
  };
  for (const NameCase& c : std::vector<NameCase>{
           {0, ""}, {1, ""}, {2, "Caption"}, {3, "Hint"}, {4, "Caption"}, {5, ""}, {99, ""}}) {
    EXPECT_EQ(PropNameAt(&list, c.index), c.expected) << "index " << c.index;
  }
  EXPECT_EQ(PropNameAt(nullptr, 0), "");

  struct IndexCase {
    std::string name;
    int expected;
  };
  for (const IndexCase& c : std::vector<IndexCase>{{"Caption", 2},
                                                   {"caption", -1},  // exact, with case
                                                   {"Hint", 3},
                                                   {"Hint=a", -1},
                                                   {"", 0},  // first entry without a name
                                                   {"Missing", -1}}) {
    EXPECT_EQ(IndexOfPropName(list, c.name), c.expected) << "name '" << c.name << "'";
  }
  // The value lookup ignores case where the index lookup does not.
  EXPECT_EQ(list.Value("caption"), "OK");
}

TEST(ObjectDataTest, IndexOfPropNameFindsEntryStartingWithEquals) {
  ObjectData record;
  SetProp(record, "Left", "1", vkPlain);
  AddItem(record, "=x");
  EXPECT_EQ(IndexOfPropName(*record.Props, ""), 1);
}

}  // namespace
}  // namespace pw
