#include "generate/line_list.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/error.h"
#include "platform/format.h"

namespace pw {
namespace {

std::vector<std::string> Numbered(int n, const std::string& prefix = "L") {
  std::vector<std::string> lines;
  for (int i = 0; i < n; ++i) lines.push_back(prefix + std::to_string(i));
  return lines;
}

void ExpectSame(const LineList& list, const std::vector<std::string>& model) {
  ASSERT_EQ(list.Count(), static_cast<int>(model.size()));
  ASSERT_EQ(list.ToVector(), model);
  // Random access agrees with the sequential view, in both directions.
  for (int i = list.Count() - 1; i >= 0; --i) ASSERT_EQ(list.Get(i), model[i]) << i;
  std::vector<std::string> visited;
  list.ForEach([&](int index, const std::string& line) {
    EXPECT_EQ(index, static_cast<int>(visited.size()));
    visited.push_back(line);
  });
  ASSERT_EQ(visited, model);
}

TEST(LineList, TwoMovingCursorsAcrossManyBlocksMatchAVector) {
  // Two insertion points far apart, each moving down as it writes, the way the generator
  // fills a constructor and a CreateWnd body.
  std::vector<std::string> model = Numbered(10);
  LineList list(model);
  int a = 2, b = 7;
  for (int i = 0; i < 3000; ++i) {
    std::string ta = Format("a%d", i), tb = Format("b%d", i);
    list.Insert(a, ta);
    model.insert(model.begin() + a, ta);
    ++a;
    ++b;
    if (i % 3 == 0) {
      list.Insert(b, tb);
      model.insert(model.begin() + b, tb);
      ++b;
    }
    if (i % 500 == 0) ExpectSame(list, model);
  }
  ExpectSame(list, model);
}

TEST(LineList, EditsAtEveryKindOfPlace) {
  std::vector<std::string> model = Numbered(700);
  LineList list(model);
  struct Step {
    char op;  // i insert, d delete, s set
    int index;
  };
  const Step steps[] = {{'i', 0},   {'i', 700}, {'i', 128}, {'i', 129}, {'d', 0},   {'d', 700},
                        {'s', 255}, {'s', 256}, {'d', 128}, {'d', 128}, {'i', 350}, {'s', 0}};
  int n = 0;
  for (const Step& step : steps) {
    std::string text = Format("x%d", n++);
    if (step.op == 'i') {
      list.Insert(step.index, text);
      model.insert(model.begin() + step.index, text);
    } else if (step.op == 'd') {
      list.Delete(step.index);
      model.erase(model.begin() + step.index);
    } else {
      list.Set(step.index, text);
      model[step.index] = text;
    }
    ExpectSame(list, model);
  }
}

TEST(LineList, DeletingEveryLineThenGrowingAgain) {
  std::vector<std::string> model = Numbered(600);
  LineList list(model);
  // Delete from the middle outwards until nothing is left, emptying whole blocks on the way.
  while (list.Count() > 0) {
    int mid = list.Count() / 2;
    list.Delete(mid);
    model.erase(model.begin() + mid);
  }
  ExpectSame(list, model);
  for (int i = 0; i < 300; ++i) {
    list.Insert(i / 2, Format("n%d", i));
    model.insert(model.begin() + i / 2, Format("n%d", i));
  }
  ExpectSame(list, model);
}

TEST(LineList, OutOfRangeIndexesRaiseInvalidIndex) {
  LineList list(Numbered(3));
  struct Case {
    const char* what;
    std::function<void()> call;
  };
  const Case cases[] = {
      {"get -1", [&] { list.Get(-1); }},       {"get count", [&] { list.Get(3); }},
      {"set count", [&] { list.Set(3, "x"); }}, {"delete count", [&] { list.Delete(3); }},
      {"insert past end", [&] { list.Insert(4, "x"); }},
      {"insert -1", [&] { list.Insert(-1, "x"); }},
  };
  for (const Case& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.what << " did not raise";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), "Invalid index") << c.what;
    }
  }
  EXPECT_EQ(list.ToVector(), Numbered(3));
  LineList empty;
  EXPECT_THROW(empty.Get(0), Error);
  empty.Insert(0, "only");
  EXPECT_EQ(empty.ToVector(), std::vector<std::string>{"only"});
}

}  // namespace
}  // namespace pw
