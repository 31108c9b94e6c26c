// Every real form passes what generation checks of the texts it writes as code, with every
// property that holds a value published: a name or value of a real form that is refused is a
// fault of the checks.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "generate/generation_report.h"
#include "generated_form.h"
#include "platform/error.h"
#include "publish/property_rows.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

// Each sample form that has its unit beside it, ready to generate; how many there were.
template <typename Visit>
int ForEachSharedForm(const fs::path& forms, Visit visit) {
  int count = 0;
  for (const fs::path& folder : {forms, forms / "binary-and-unicode"}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
      const fs::path& form = entry.path();
      if (form.extension() != ".dfm" || !fs::exists(fs::path(form).replace_extension(".pas")))
        continue;
      SCOPED_TRACE(form.filename().string());
      test::GeneratedForm unit(form.string(), "Pw" + form.stem().string());
      visit(unit);
      ++count;
    }
  }
  return count;
}

TEST(SharedFormsGenerationTest, EveryFormGeneratesWithEveryValuePublished) {
  const fs::path forms = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (!fs::is_directory(forms)) GTEST_SKIP() << "no shared forms beside the clone";
  int generated = 0;
  ForEachSharedForm(forms, [&](test::GeneratedForm& unit) {
    const TpropertyMasterList& catalogue = *unit.context.Catalogue;
    unit.tree.ForEach([&](TreeNode& node) {
      if (!node.Data().IsComponent) return;
      for (const PropertyRow& row : PropertyRows(unit.tree, node, &catalogue))
        if (!row.value.empty() && row.kind < vkSkipped)
          unit.published.AddPublished(PublishPropDataFor(node, row.name, row.type, row.value));
    });
    try {
      unit.Generate();
      ++generated;
    } catch (const Error& e) {
      ADD_FAILURE() << e.Message();
    }
  });
  EXPECT_GE(generated, 40);
}

// The objects' code of every real form shared out among threads object by object is the code
// one thread writes, with the same report and resource.
TEST(SharedFormsGenerationTest, EveryFormGeneratesAlikeSharedOutAmongThreads) {
  const fs::path forms = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (!fs::is_directory(forms)) GTEST_SKIP() << "no shared forms beside the clone";
  const int compared = ForEachSharedForm(forms, [&](test::GeneratedForm& unit) {
    auto generate = [&](unsigned threads, std::size_t range, GenerationReport& report) {
      unit.objectThreads = threads;
      unit.objectRange = range;
      try {
        return unit.Generate(&report);
      } catch (const Error& e) {
        return std::vector<std::string>{e.Message()};
      }
    };
    GenerationReport aloneReport;
    GenerationReport sharedReport;
    const std::vector<std::string> alone = generate(1, 1000000, aloneReport);
    const UnitResource aloneResource = unit.Resource();
    EXPECT_EQ(generate(3, 1, sharedReport), alone);
    EXPECT_EQ(sharedReport.Entries(), aloneReport.Entries());
    EXPECT_EQ(unit.Resource().fileName, aloneResource.fileName);
    EXPECT_EQ(unit.Resource().bytes, aloneResource.bytes);
  });
  EXPECT_GE(compared, 40);
}

}  // namespace
}  // namespace pw
