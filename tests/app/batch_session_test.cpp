#include "app/batch_session.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "app/window_fixture.h"
#include "platform/error.h"
#include "publish/published_rows.h"

namespace pw {
namespace {

using test::Cells;
using test::Rows;

TEST(ParsePublishRequestTest, SplitsAtTheFirstEqualsThenTheFirstPoint) {
  struct Case {
    std::string text;
    std::string object, property;
    std::optional<std::string> publishedName;
  };
  const Case cases[] = {
      {"Button1.Caption", "Button1", "Caption", std::nullopt},
      {".Caption", "", "Caption", std::nullopt},
      {"Button1.Font.Style", "Button1", "Font.Style", std::nullopt},
      {"Button1.Font.Style=Style", "Button1", "Font.Style", "Style"},
      {".Color=Back.Color=x", "", "Color", "Back.Color=x"},
  };
  for (const Case& c : cases) {
    PublishRequest r = ParsePublishRequest(c.text);
    EXPECT_EQ(r.object, c.object) << c.text;
    EXPECT_EQ(r.property, c.property) << c.text;
    EXPECT_EQ(r.publishedName, c.publishedName) << c.text;
  }
  for (const char* bad : {"Caption", "Button1.", ".", "", "Button1.Caption=", "Caption=X.Y"}) {
    try {
      ParsePublishRequest(bad);
      ADD_FAILURE() << "accepted " << bad;
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), std::string("Expected OBJECT.PROPERTY[=NAME] in --publish ") + bad);
    }
  }
}

using BatchSessionTest = test::WindowFixture;

TEST_F(BatchSessionTest, SelectsScansNamesAndPublishesInOrder) {
  BatchOptions options;
  options.form = "/forms/Unit1.pas";
  options.componentName = "TMyPanel";
  options.publish = {"Button2.Caption", ".Color=Background", "Button1.Left=ButtonLeft",
                     "Button2.Caption=Again", "Button1.Font.Style"};
  RunBatchSession(model, options);
  EXPECT_EQ(model.SrcName(), "/forms/Unit1.pas");
  EXPECT_EQ(model.UnitName(), "MyPanel");
  EXPECT_EQ(model.Tree().First()->Text(), "Dialog->TTMyPanel:TMyPanel");
  EXPECT_EQ(Rows(model.Published()),
            (std::vector<Cells>{{"Button2_Caption", "TCaption", "Cancel", "Button2", "Caption"},
                                {"Background", "TColor", "clBtnFace", "", "Color"},
                                {"ButtonLeft", "Integer", "8", "Button1", "Left"},
                                // The repeated publish added nothing, so its name renamed nothing.
                                {"Button1_Font_Style", "TFontStyles", "", "Button1", "Font.Style"},
                                {}}));
}

// The root's rows are the component's own, named or not.
TEST_F(BatchSessionTest, AnUnnamedRootIsFoundByTheFormsName) {
  struct Case {
    std::string publish;
    Cells expected;
  };
  // Without a component name the exit handler does nothing, so the root keeps Form1.
  const Case cases[] = {
      {"Form1.Caption", {"Caption", "TCaption", "Hello", "", "Caption"}},
      {".Color", {"Color", "TColor", "clBtnFace", "", "Color"}},
      {"Button1.Caption=Ok", {"Ok", "TCaption", "OK", "Button1", "Caption"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.publish);
    MainWindowModel window(Env());
    BatchOptions options;
    options.form = "/forms/Unit1.dfm";
    options.publish = {c.publish};
    RunBatchSession(window, options);
    EXPECT_EQ(window.Tree().First()->Text(), "Dialog");
    EXPECT_EQ(Rows(window.Published()), (std::vector<Cells>{c.expected, {}}));
  }
}

TEST_F(BatchSessionTest, UnitNameGivenIsKept) {
  BatchOptions options;
  options.form = "/forms/Unit1.dfm";
  options.componentName = "TMyPanel";
  options.unitName = "Panels";
  RunBatchSession(model, options);
  EXPECT_EQ(model.UnitName(), "Panels");
  EXPECT_TRUE(model.GenBtnEnabled());
}

TEST_F(BatchSessionTest, Errors) {
  struct Case {
    std::string form;
    std::vector<std::string> publish;
    std::string message;
    int publishedRows;  // published before the error
  };
  const Case cases[] = {
      {"/forms/Unit1.dfm", {"Button1.Caption", "Nope.Caption"}, "Unknown object Nope", 1},
      // Object names match exactly.
      {"/forms/Unit1.dfm", {"button1.Caption"}, "Unknown object button1", 0},
      // The root is reached by the empty name only, once named it has no object name.
      {"/forms/Unit1.dfm", {"Form1.Caption"}, "Unknown object Form1", 0},
      {"/forms/Unit1.dfm", {"Button1.Nope"}, "Button1 has no property Nope", 0},
      {"/forms/Unit1.dfm", {"Button1.caption"}, "Button1 has no property caption", 0},
      {"/forms/Unit1.dfm", {".Left"}, "TMyPanel has no property Left", 0},
      // A bad option fails before anything is read.
      {"/forms/Unit1.dfm",
       {"Button1.Caption", "Caption"},
       "Expected OBJECT.PROPERTY[=NAME] in --publish Caption",
       -1},
      {"/forms/Gone.dfm", {}, "Cannot open file /forms/Gone.dfm", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    MainWindowModel window(Env());
    BatchOptions options;
    options.form = c.form;
    options.componentName = "TMyPanel";
    options.publish = c.publish;
    try {
      RunBatchSession(window, options);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Message(), c.message);
    }
    if (c.publishedRows >= 0) {
      EXPECT_EQ(window.Published().RowCount(), c.publishedRows + 1);
    } else {
      EXPECT_TRUE(window.Tree().Empty());
    }
  }
}

}  // namespace
}  // namespace pw
