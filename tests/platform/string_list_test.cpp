#include "platform/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"

namespace pw {
namespace {

StringList ListOf(const std::vector<std::string>& texts) {
  StringList list;
  for (std::size_t i = 0; i < texts.size(); ++i) list.Add(texts[i], static_cast<int>(i) + 10);
  return list;
}

std::vector<std::string> Texts(const StringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.push_back(list.Get(i));
  return out;
}

TEST(StringList, NamesAndValues) {
  struct Case {
    std::string entry;
    std::string name;
    std::string value;
  };
  const Case cases[] = {
      {"Align=alClient", "Align", "alClient"},
      {"Hint=A=B", "Hint", "A=B"},
      {"Caption=", "Caption", ""},
      {"=x", "", "x"},
      {"no separator", "", ""},
      {" Spaced = kept ", " Spaced ", " kept "},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    StringList list = ListOf({c.entry});
    EXPECT_EQ(list.Name(0), c.name);
    EXPECT_EQ(list.ValueFromIndex(0), c.value);
  }
}

TEST(StringList, LookupsIgnoreCaseAndTakeTheFirstMatch) {
  StringList list = ListOf({"Color", "Font.Name=Arial", "FONT.NAME=Courier", "caf\xE9=1", "Tag"});
  EXPECT_EQ(list.IndexOf("color"), 0);
  EXPECT_EQ(list.IndexOf("COLOR "), -1);
  EXPECT_EQ(list.IndexOf("font.name=arial"), 1);
  EXPECT_EQ(list.IndexOfName("font.name"), 1);
  EXPECT_EQ(list.Value("Font.Name"), "Arial");
  EXPECT_EQ(list.IndexOfName("CAF\xC9"), 3);
  // An entry without "=" has no name, even when its text equals the name sought.
  EXPECT_EQ(list.IndexOfName("Color"), -1);
  EXPECT_EQ(list.IndexOfName("Tag"), -1);
  EXPECT_EQ(list.Value("Tag"), "");
  EXPECT_EQ(list.IndexOf("absent"), -1);
}

TEST(StringList, SetValue) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string key, value;
    std::vector<std::string> after;
    std::vector<int> objects;
  };
  const Case cases[] = {
      {"replaces in place with the new spelling, keeping the object",
       {"A=1", "caption=old", "B=2"},
       "Caption",
       "new",
       {"A=1", "Caption=new", "B=2"},
       {10, 11, 12}},
      {"only the first of two matches changes", {"K=1", "k=2"}, "K", "3", {"K=3", "k=2"}, {10, 11}},
      {"appends with object 0", {"A=1"}, "B", "2", {"A=1", "B=2"}, {10, 0}},
      {"an entry without = is no match", {"B"}, "B", "x", {"B", "B=x"}, {10, 0}},
      {"empty value deletes the first match",
       {"A=1", "b=2", "B=3"},
       "B",
       "",
       {"A=1", "B=3"},
       {10, 12}},
      {"empty value with no match adds nothing", {"A=1"}, "C", "", {"A=1"}, {10}},
      {"value holding =", {}, "Hint", "A=B", {"Hint=A=B"}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StringList list = ListOf(c.before);
    list.SetValue(c.key, c.value);
    EXPECT_EQ(Texts(list), c.after);
    std::vector<int> objects;
    for (int i = 0; i < list.Count(); ++i) objects.push_back(list.Object(i));
    EXPECT_EQ(objects, c.objects);
  }
}

TEST(StringList, EditingKeepsObjectsWithTheirEntries) {
  StringList list = ListOf({"a", "b", "c"});
  list.Put(1, "B");
  list.Insert(0, "first", 7);
  list.Insert(list.Count(), "last");
  list.Delete(2);  // "B"
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"first", "a", "c", "last"}));
  EXPECT_EQ(list.Object(0), 7);
  EXPECT_EQ(list.Object(2), 12);
  EXPECT_EQ(list.Object(3), 0);
  list.SetObject(3, 5);
  EXPECT_EQ(list.Object(3), 5);
  list.Clear();
  EXPECT_TRUE(list.Empty());
}

TEST(StringList, BadIndexesRaiseInvalidIndex) {
  StringList list = ListOf({"a", "b"});
  const std::vector<std::pair<const char*, std::function<void()>>> calls = {
      {"Get(-1)", [&] { list.Get(-1); }},
      {"Get(Count)", [&] { list.Get(2); }},
      {"Put(2)", [&] { list.Put(2, "x"); }},
      {"Object(2)", [&] { list.Object(2); }},
      {"SetObject(-1)", [&] { list.SetObject(-1, 1); }},
      {"Delete(2)", [&] { list.Delete(2); }},
      {"Insert(Count + 1)", [&] { list.Insert(3, "x"); }},
      {"Insert(-1)", [&] { list.Insert(-1, "x"); }},
      {"Name(5)", [&] { list.Name(5); }},
      {"ValueFromIndex(-1)", [&] { list.ValueFromIndex(-1); }},
  };
  for (const auto& [name, call] : calls) {
    SCOPED_TRACE(name);
    try {
      call();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Invalid index");
    }
  }
  EXPECT_EQ(Texts(list), (std::vector<std::string>{"a", "b"}));
}

}  // namespace
}  // namespace pw
