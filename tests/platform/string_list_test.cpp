#include "platform/string_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/ansi.h"
#include "platform/error.h"
#include "platform/memory_arena.h"

namespace pw {
namespace {

StringList ListOf(const std::vector<std::string>& texts) {
  StringList list;
  for (std::size_t i = 0; i < texts.size(); ++i) list.Add(texts[i], static_cast<int>(i) + 10);
  return list;
}

std::vector<std::string> Texts(const StringList& list) {
  std::vector<std::string> out;
  for (int i = 0; i < list.Count(); ++i) out.emplace_back(list.Get(i));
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
  StringList list = ListOf({"Color", "Font.Name=Arial", "FONT.NAME=Courier", "caf\u00E9=1", "Tag"});
  EXPECT_EQ(list.IndexOf("color"), 0);
  EXPECT_EQ(list.IndexOf("COLOR "), -1);
  EXPECT_EQ(list.IndexOf("font.name=arial"), 1);
  EXPECT_EQ(list.IndexOfName("font.name"), 1);
  EXPECT_EQ(list.Value("Font.Name"), "Arial");
  EXPECT_EQ(list.IndexOfName("CAF\u00C9"), 3);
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

// The name-value rules as plain searches from the first entry on: what the indexed list must
// answer after any sequence of edits.
struct ReferenceList {
  struct Entry {
    std::string text;
    int object;
  };
  std::vector<Entry> entries;

  static bool Named(const std::string& text, std::string_view name, bool exact) {
    std::size_t eq = text.find('=');
    if (eq == std::string::npos) return false;
    std::string_view part = std::string_view(text).substr(0, eq);
    return exact ? part == name : AnsiSameText(part, name);
  }
  int Find(std::string_view name, bool exact) const {
    for (std::size_t i = 0; i < entries.size(); ++i)
      if (Named(entries[i].text, name, exact)) return static_cast<int>(i);
    return -1;
  }
  std::string Value(std::string_view name) const {
    int i = Find(name, false);
    if (i < 0) return std::string();
    const std::string& text = entries[static_cast<std::size_t>(i)].text;
    return text.substr(text.find('=') + 1);
  }
  void SetValue(const std::string& name, const std::string& value) {
    int i = Find(name, false);
    if (value.empty()) {
      if (i >= 0) entries.erase(entries.begin() + i);
    } else if (i >= 0) {
      entries[static_cast<std::size_t>(i)].text = name + "=" + value;
    } else {
      entries.push_back({name + "=" + value, 0});
    }
  }
};

TEST(StringList, NameLookupsAgreeWithSearchingEveryEntryAfterAnyEdits) {
  // Few names in several spellings, some holding "=", so that writes meet earlier entries.
  const std::vector<std::string> names = {"A",   "a", "B", "b",    "A=1",
                                          "a=2", "",  "=", "\xE9", "\xC9"};
  std::mt19937 random(20240611);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int round = 0; round < 300; ++round) {
    // Declared first: lists packed into it go before it.
    MemoryArena arena;
    StringList list;
    ReferenceList reference;
    // Some lists grow long enough to be looked up through their index.
    const int steps = round % 3 == 0 ? 250 : 60;
    for (int step = 0; step < steps; ++step) {
      const std::string& name = names[pick(names.size())];
      const std::string value = pick(3) == 0 ? "" : std::to_string(step);
      const int count = static_cast<int>(reference.entries.size());
      const int at = static_cast<int>(pick(static_cast<std::size_t>(count) + 1));
      switch (pick(12)) {
        case 0:
          list.Add(name + "=" + value, step);
          reference.entries.push_back({name + "=" + value, step});
          break;
        case 1:
          list.Insert(at, name + "=" + value, step);
          reference.entries.insert(reference.entries.begin() + at, {name + "=" + value, step});
          break;
        case 2:
          if (at < count) {
            list.Put(at, value + "=" + name);
            reference.entries[static_cast<std::size_t>(at)].text = value + "=" + name;
          }
          break;
        case 3:
          if (at < count) {
            list.Delete(at);
            reference.entries.erase(reference.entries.begin() + at);
          }
          break;
        case 4: {
          bool set = list.SetObjectOfExactName(name, step);
          int i = reference.Find(name, true);
          EXPECT_EQ(set, i >= 0);
          if (i >= 0) reference.entries[static_cast<std::size_t>(i)].object = step;
          break;
        }
        case 5:
          // A text of the list itself, written over an entry or behind the name of one.
          if (at < count) {
            const auto from = pick(static_cast<std::size_t>(count));
            const std::string text = reference.entries[from].text;
            if (pick(2) == 0) {
              list.Put(at, list.Get(static_cast<int>(from)));
              reference.entries[static_cast<std::size_t>(at)].text = text;
            } else {
              list.SetValue(name, list.Get(static_cast<int>(from)));
              reference.SetValue(name, text);
            }
          }
          break;
        case 6:
          if (pick(4) == 0) {
            list.ShrinkToFit();
          } else {
            StringList copy(list);
            list = std::move(copy);
          }
          break;
        case 8:
          // Packed lists are changed in place, or moved out when they need more room.
          list.PackInto(arena);
          break;
        case 7: {
          list.SetValueWithObject(name, value, step);
          reference.SetValue(name, value);
          int i = reference.Find(name, true);
          if (i >= 0) reference.entries[static_cast<std::size_t>(i)].object = step;
          break;
        }
        default:
          list.SetValue(name, value);
          reference.SetValue(name, value);
          break;
      }
      // Lookups between edits, with and without a read by position before them.
      const std::string& probe = names[pick(names.size())];
      EXPECT_EQ(list.Value(probe), reference.Value(probe)) << probe;
      if (pick(2) == 0) {
        EXPECT_EQ(list.IndexOfName(probe), reference.Find(probe, false)) << probe;
        EXPECT_EQ(list.IndexOfExactName(probe), reference.Find(probe, true)) << probe;
      }
    }
    ASSERT_EQ(list.Count(), static_cast<int>(reference.entries.size()));
    for (int i = 0; i < list.Count(); ++i) {
      EXPECT_EQ(list.Get(i), reference.entries[static_cast<std::size_t>(i)].text);
      EXPECT_EQ(list.Object(i), reference.entries[static_cast<std::size_t>(i)].object);
    }
    if (HasFailure()) {
      ADD_FAILURE() << "round " << round;
      return;
    }
  }
}

}  // namespace
}  // namespace pw
