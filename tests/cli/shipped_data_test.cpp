// The shipped data: the configuration names the class file, the class file describes what
// forms store and how each value is written, and the example dialog scans as it should.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ansi.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "publish/property_details_table.h"
#include "scan/component_tree.h"
#include "scan/form_reader.h"
#include "scan/scan_context.h"

namespace pw {
namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(PANELWRIGHT_SOURCE_DIR) / "data";
const fs::path kExample = kData / "examples" / "NoteDlg.pas";

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> ClassFileSections() {
  std::vector<std::string> sections;
  for (const std::string& line : Lines(ReadText(kData / "classes.ini")))
    if (line.size() > 2 && line.front() == '[' && line.back() == ']')
      sections.push_back(line.substr(1, line.size() - 2));
  return sections;
}

bool IsEventName(const std::string& name) {
  return name.rfind("On", 0) == 0 || name.rfind("Before", 0) == 0 || name.rfind("After", 0) == 0;
}

// Scans with the shipped configuration, as a fresh installation would.
class ShippedData : public ::testing::Test {
 protected:
  void Scan(const fs::path& path) {
    ReadForm(path.string(), context, tree,
             [this](const std::string& message) { messages.push_back(message); });
  }

  TpropertyMasterList& Catalogue() { return context.EnsureCatalogue(); }

  // A class's name=type entries, loaded when needed.
  const StringList& PropsOf(const std::string& className) {
    Catalogue().LoadClassProps(className);
    for (int i = 0;; ++i)
      if (AnsiSameText(Catalogue().ClassName(i), className)) return Catalogue().ClassProps(i);
  }

  // The type name the class file gives a class's property; empty when it lists none.
  std::string TypeOf(const std::string& className, const std::string& property) {
    return PropsOf(className).Value(property);
  }

  // The entries of node that its details table does not show with their value and kind, each
  // as "Name" (no row of that name) or "Name=value#kind" (a row that differs).
  std::vector<std::string> Unshown(TreeNode& node) {
    PropertyDetailsTable details(tree, context);
    tree.Select(&node);
    std::vector<std::string> unshown;
    const PropList* props = node.Data().Props.get();
    for (int i = 0; props && i < props->Count(); ++i) {
      std::string name = props->Name(i);
      int row = 0;
      while (row < details.RowCount() && details.Cell(PropertyDetailsTable::kName, row) != name)
        ++row;
      if (row == details.RowCount())
        unshown.push_back(name);
      else if (details.Cell(PropertyDetailsTable::kValue, row) != props->ValueFromIndex(i) ||
               details.RowKind(row) != KindAt(*props, i))
        unshown.push_back(name + "=" + details.Cell(PropertyDetailsTable::kValue, row) + "#" +
                          std::to_string(details.RowKind(row)));
    }
    tree.Select(nullptr);
    return unshown;
  }

  // The class whose section the details table shows for node: the root's own section.
  std::string ShownClass(const TreeNode& node) const {
    return &node == tree.First() ? std::string(kFormRootSection) : node.Data().ObjClass.str();
  }

  ScanContext context{Environment{&RealFileSystem(), {kData.string()}}};
  ComponentTree tree;
  std::vector<std::string> messages;
};

TEST_F(ShippedData, TheConfigurationNamesAClassFileBesideIt) {
  std::string classFile = IniFile(RealFileSystem(), (kData / "panelwrt.ini").string())
                              .ReadString("Main", "ClassFile", "");
  ASSERT_FALSE(classFile.empty());
  // A bare name, so that a class file of the user's own can take its place.
  EXPECT_FALSE(HasDirectoryPart(classFile));
  EXPECT_TRUE(fs::exists(kData / classFile));
  EXPECT_EQ(Catalogue().ClassFileName(), (kData / classFile).string());
}

TEST_F(ShippedData, TheStandardControlsHaveSections) {
  const char* classes[] = {
      "TPanel",        "TButton",          "TLabel",          "TEdit",
      "TMemo",         "TCheckBox",        "TRadioButton",    "TListBox",
      "TComboBox",     "TGroupBox",        "TRadioGroup",     "TScrollBox",
      "TImage",        "TShape",           "TBevel",          "TSpeedButton",
      "TBitBtn",       "TStringGrid",      "THeaderControl",  "TPageControl",
      "TTabSheet",     "TStatusBar",       "TTreeView",       "TListView",
      "TTrackBar",     "TProgressBar",     "TMaskEdit",       "TSplitter",
      "TTimer",        "TMainMenu",        "TPopupMenu",      "TMenuItem",
      "TOpenDialog",   "TSaveDialog",      "TImageList",      "TDataSource",
      "TNotebook",     "TTabControl",      "TUpDown",         "TDrawGrid",
      "TCheckListBox", "TRichEdit",        "TDateTimePicker", "TToolBar",
      "TToolButton",   "TActionList",      "TColorDialog",    "TFontDialog",
      "TPaintBox",     "TAnimate",         "TCalendar",       "TMonthCalendar",
      "TColorBox",     "TValueListEditor", "TControlBar",     "TFlowPanel",
      "TGridPanel",    "TButtonedEdit",    "THotKey",         "TApplicationEvents",
      "TCoolBar",      "TMediaPlayer",     "TOleContainer",   "TComboBoxEx",
      "TPageScroller", "TTaskDialog",      "TFileOpenDialog", "TTrayIcon",
      "TLinkLabel",    "TColorGrid"};
  for (const char* name : classes) {
    Catalogue().LoadClassProps(name);
    EXPECT_GT(Catalogue().ClassPropCount(name), 0) << name;
  }
}

TEST_F(ShippedData, ValuesAreWrittenAsTheirTypeAsks) {
  struct Case {
    const char* className;
    const char* property;
    ValueKind kind;
  };
  const Case cases[] = {
      {"TButton", "Caption", vkQuoted},
      {"TEdit", "Text", vkQuoted},
      {"TLabel", "Hint", vkQuoted},
      {"TPanel", "Font.Name", vkQuoted},
      {"TMaskEdit", "EditMask", vkQuoted},
      {"TEdit", "PasswordChar", vkQuoted},
      {"TOpenDialog", "Filter", vkQuoted},
      {"TMemo", "Lines", vkSkipped},
      // Binary data, which the streaming system reads into the object.
      {"TImage", "Picture", vkBinary},
      {"TBitBtn", "Glyph", vkBinary},
      {"TTreeView", "Items", vkBinary},
      {"TListView", "Items", vkBinary},
      {"TImageList", "Bitmap", vkBinary},
      {"TStringGrid", "ColWidths", vkSkipped},
      {"THeaderControl", "Sections", vkCollection},
      {"TStatusBar", "Panels", vkCollection},
      {"TListView", "Columns", vkCollection},
      // Identifiers, numbers and sets stand as they are in code.
      {"TListBox", "Columns", vkPlain},
      {"TPanel", "Align", vkPlain},
      {"TPanel", "Color", vkPlain},
      {"TPanel", "Font.Style", vkPlain},
      {"TLabel", "FocusControl", vkPlain},
      {"TButton", "ModalResult", vkPlain},
      // Handlers are names of methods: Button1.OnClick := Button1Click;
      {"TButton", "OnClick", vkPlain},
      {"TEdit", "OnKeyDown", vkPlain},
      {"TTimer", "OnTimer", vkPlain},
      {"TStringGrid", "OnDrawCell", vkPlain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.className) + "." + c.property);
    std::string type = TypeOf(c.className, c.property);
    ASSERT_FALSE(type.empty());
    EXPECT_EQ(Catalogue().KindOfType(type), c.kind) << type;
  }
}

// A quoted handler name (OnClick := 'Button1Click') does not compile; a handler is wired by
// its name as it stands, or left unwired when its type is skipped.
TEST_F(ShippedData, NoEventOfAnyClassIsQuoted) {
  int events = 0;
  for (const std::string& section : ClassFileSections()) {
    if (section == "StringTypes" || section == "NonVisual") continue;
    const StringList& props = PropsOf(section);
    for (int i = 0; i < props.Count(); ++i) {
      if (!IsEventName(props.Name(i))) continue;
      ++events;
      ValueKind kind = Catalogue().KindOfType(props.ValueFromIndex(i));
      EXPECT_TRUE(kind == vkPlain || kind == vkSkipped) << section << "." << props.Get(i);
    }
  }
  EXPECT_GT(events, 100);
}

// Generated code sets a class's members in its section's order and outside loading, where some
// setters change other members: Align sets Anchors and, from a horizontal alignment to a
// vertical one, swaps width and height (a status bar or splitter starts aligned); a bit
// button's Kind sets its caption, default button and modal result; a bar's orientation or kind
// swaps its width and height. What they change comes after them, so that the form's values win.
TEST_F(ShippedData, WhatResetsOtherMembersComesBeforeThem) {
  auto position = [](const StringList& props, std::string_view name) {
    for (int i = 0; i < props.Count(); ++i)
      if (AnsiSameText(props.Name(i), name)) return i;
    return -1;
  };
  int aligned = 0;
  for (const std::string& section : ClassFileSections()) {
    if (section == "StringTypes" || section == "NonVisual") continue;
    const StringList& props = PropsOf(section);
    int align = position(props, "Align");
    if (align < 0) continue;
    ++aligned;
    for (const char* later :
         {"Left", "Top", "Width", "Height", "ClientWidth", "ClientHeight", "Anchors"}) {
      int at = position(props, later);
      if (at < 0) continue;
      EXPECT_LT(align, at) << section << ": Align behind " << later;
    }
  }
  EXPECT_GT(aligned, 50);

  struct Case {
    const char* className;
    const char* resetting;
    std::vector<const char*> later;
  };
  const Case cases[] = {
      {"TBitBtn", "Kind", {"Caption", "Default", "Cancel", "ModalResult", "Width", "Height"}},
      {"TTrackBar", "Orientation", {"Width", "Height"}},
      {"TScrollBar", "Kind", {"Width", "Height"}},
      {"TUpDown", "Orientation", {"Width", "Height"}},
      {"TProgressBar", "Orientation", {"Width", "Height"}},
      {"TDBNavigator", "Kind", {"Width", "Height"}},
  };
  for (const Case& c : cases) {
    const StringList& props = PropsOf(c.className);
    int resetting = position(props, c.resetting);
    ASSERT_GE(resetting, 0) << c.className << "." << c.resetting;
    for (const char* later : c.later) {
      int at = position(props, later);
      EXPECT_GE(at, 0) << c.className << "." << later;
      EXPECT_LT(resetting, at) << c.className << ": " << c.resetting << " behind " << later;
    }
  }
}

TEST_F(ShippedData, ObjectsThatAreNotControlsAreMarkedAndHaveNoPlace) {
  struct Case {
    const char* className;
    bool nonVisual;
  };
  const Case cases[] = {
      {"TTimer", true},      {"TMainMenu", true},  {"TPopupMenu", true},  {"TMenuItem", true},
      {"TOpenDialog", true}, {"TImageList", true}, {"TDataSource", true}, {"TActionList", true},
      {"TTable", true},      {"ttimer", true},     {"TButton", false},    {"TPanel", false},
      {"TLabel", false},     {"TImage", false},    {"TPaintBox", false},  {"TTabSheet", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Catalogue().IsNonVisual(c.className), c.nonVisual) << c.className;

  // The designer stores the place of a non-visual object's icon as Left and Top; they are no
  // properties of it, and code that set them would not compile.
  int checked = 0;
  for (const std::string& section : ClassFileSections()) {
    if (section == "StringTypes" || section == "NonVisual" || !Catalogue().IsNonVisual(section))
      continue;
    ++checked;
    EXPECT_EQ(TypeOf(section, "Left"), "") << section;
    EXPECT_EQ(TypeOf(section, "Top"), "") << section;
  }
  EXPECT_GT(checked, 10);
}

TEST_F(ShippedData, TheExampleIsTheDialogItsUnitDeclares) {
  Scan(kExample);
  EXPECT_EQ(messages, std::vector<std::string>{});
  EXPECT_EQ(context.FormClassName, "TNoteDialog");
  EXPECT_EQ(context.FormObjectName, "NoteDialog");

  std::vector<std::string> nodes;
  tree.ForEach([&nodes](TreeNode& node) {
    std::string indent;
    for (TreeNode* p = node.Parent(); p; p = p->Parent()) indent += "  ";
    nodes.push_back(indent + node.Text() + " " + node.Data().ObjName + "|" + node.Data().ObjClass +
                    (node.Data().IsComponent ? " *" : ""));
  });
  EXPECT_EQ(nodes, (std::vector<std::string>{
                       "Dialog NoteDialog|TNoteDialog *",
                       "  TPanel:TopPanel TopPanel|TPanel *",
                       "    TLabel:TitleLabel TitleLabel|TLabel *",
                       "    TEdit:TitleEdit TitleEdit|TEdit *",
                       "    TCheckBox:UrgentCheck UrgentCheck|TCheckBox *",
                       "  THeaderControl:ColumnHeader ColumnHeader|THeaderControl *",
                       "    Sections Sections|HeaderSections",
                       "      Sections |Section",
                       "      Sections |Section",
                       "  TMemo:NoteMemo NoteMemo|TMemo *",
                       "    TStrings:Lines.Strings Lines.Strings|TStrings",
                       "  TPanel:ButtonPanel ButtonPanel|TPanel *",
                       "    TBevel:TopBevel TopBevel|TBevel *",
                       "    TLabel:CountLabel CountLabel|TLabel *",
                       "    TButton:ClearButton ClearButton|TButton *",
                       "    TButton:OkButton OkButton|TButton *",
                       "    TButton:CancelButton CancelButton|TButton *",
                   }));

  // The pseudo nodes' contents: the memo's lines (one of them wide in the stream) and the
  // header's sections.
  TreeNode* header = tree.First()->Item(1);
  TreeNode* lines = tree.First()->Item(2)->Item(0);
  ASSERT_TRUE(lines->Data().Props);
  EXPECT_EQ(lines->Data().Props->Count(), 3);
  EXPECT_EQ(lines->Data().Props->Get(1), "12:00  Lunch at the caf\u00E9");
  EXPECT_EQ(lines->Data().Props->Get(0), "09:30  Call Ann's office");
  for (int i = 0; i < 2; ++i) {
    const PropList& section = *header->Item(0)->Item(i)->Data().Props;
    EXPECT_EQ(section.Value("Text"), i == 0 ? "Time" : "Note");
    EXPECT_EQ(KindAt(section, section.IndexOfName("Text")), vkQuoted);
    EXPECT_EQ(KindAt(section, section.IndexOfName("Width")), vkPlain);
  }

  // One field per object, in the form's order, as the designer keeps the unit.
  std::vector<std::string> objects;
  tree.ForEach([&](TreeNode& node) {
    if (node.Data().IsComponent && &node != tree.First())
      objects.push_back("    " + node.Data().ObjName + ": " + node.Data().ObjClass + ";");
  });
  std::vector<std::string> fields;
  std::vector<std::string> unit = Lines(ReadText(kExample));
  auto line = std::find(unit.begin(), unit.end(), "  TNoteDialog = class(TForm)");
  ASSERT_NE(line, unit.end());
  for (++line; line != unit.end() && line->find("procedure") == std::string::npos; ++line)
    fields.push_back(*line);
  EXPECT_EQ(fields, objects);
  EXPECT_NE(
      std::find(unit.begin(), unit.end(), "procedure TNoteDialog.FormCreate(Sender: TObject);"),
      unit.end());
}

TEST_F(ShippedData, TheExampleShowsEveryValueButTheFormsOwn) {
  Scan(kExample);
  int objects = 0;
  tree.ForEach([&](TreeNode& node) {
    if (!node.Data().IsComponent) return;
    ++objects;
    SCOPED_TRACE(node.Text());
    EXPECT_GT(Catalogue().ClassPropCount(ShownClass(node)), 0);
    std::vector<std::string> expected;
    // The component takes the form's client size, colour, caption and font, not its place on
    // the screen, its frame or its form handlers (OnCreate becomes the constructor).
    if (&node == tree.First())
      expected = {"Left",     "Top",           "BorderStyle", "Position",
                  "OnCreate", "PixelsPerInch", "TextHeight"};
    EXPECT_EQ(Unshown(node), expected);
  });
  EXPECT_EQ(objects, 13);
}

// What a panel cannot take from a form: its place on the screen, its window and frame, and
// the handlers of events that only forms have.
const std::set<std::string> kFormOnly = {"Left",
                                         "Top",
                                         "ActiveControl",
                                         "AutoScroll",
                                         "BorderIcons",
                                         "BorderStyle",
                                         "FormStyle",
                                         "HorzScrollBar.Range",
                                         "Icon",
                                         "VertScrollBar.Range",
                                         "KeyPreview",
                                         "Menu",
                                         "OldCreateOrder",
                                         "PixelsPerInch",
                                         "Position",
                                         "Scaled",
                                         "TextHeight",
                                         "WindowMenu",
                                         "WindowState",
                                         "OnActivate",
                                         "OnClose",
                                         "OnCloseQuery",
                                         "OnCreate",
                                         "OnDeactivate",
                                         "OnDestroy",
                                         "OnKeyDown",
                                         "OnPaint",
                                         "OnShow"};

// Left out of the class file on purpose: the designer's own bookkeeping (Explicit...,
// IsControl) and the place of non-visual objects' icons.
bool LeftOut(const TpropertyMasterList& catalogue, const std::string& className,
             const std::string& name) {
  if (catalogue.IsDesignerOnly(name)) return true;
  bool place = name == "Left" || name == "Top";
  return place && catalogue.IsNonVisual(className);
}

TEST_F(ShippedData, RealFormsShowWhatTheyStore) {
  const fs::path forms = fs::path(PANELWRIGHT_SHARED_DIR) / "forms";
  if (!fs::is_directory(forms)) GTEST_SKIP() << "no sample forms beside the clone";
  int scanned = 0;
  std::vector<fs::path> files;
  for (const fs::path& folder : {forms, forms / "binary-and-unicode"})
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
      if (entry.path().extension() == ".dfm") files.push_back(entry.path());
  for (const fs::path& file : files) {
    const fs::directory_entry entry(file);
    SCOPED_TRACE(entry.path().filename().string());
    ++scanned;
    messages.clear();
    Scan(entry.path());
    EXPECT_EQ(messages, std::vector<std::string>{});
    tree.ForEach([&](TreeNode& node) {
      if (!node.Data().IsComponent) return;
      std::string shownClass = ShownClass(node);
      SCOPED_TRACE(node.Text());
      EXPECT_GT(Catalogue().ClassPropCount(shownClass), 0);
      for (const std::string& name : Unshown(node)) {
        bool expected = &node == tree.First() ? kFormOnly.count(name) > 0
                                              : LeftOut(Catalogue(), shownClass, name);
        EXPECT_TRUE(expected) << name;
      }
    });
  }
  EXPECT_GT(scanned, 0);
}

}  // namespace
}  // namespace pw
