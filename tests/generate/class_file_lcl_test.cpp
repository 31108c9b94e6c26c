// The shipped class file against the LCL's own RTTI, as scripts/lcl-properties.pas lists it:
// every published LCL property of a class the file names is listed, unless it is the LCL's
// alone; whatever the file lists that the LCL lacks is marked Delphi-only; and the types
// agree, Delphi's names and the LCL's compared through a mapping.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>
#ifndef _WIN32
#include <unistd.h>
#endif

#include "fpc_toolchain.h"
#include "platform/ansi.h"
#include "platform/environment.h"
#include "platform/ini_file.h"
#include "platform/text_file.h"
#include "scan/class_catalogue.h"

#ifndef _WIN32
namespace pw {
namespace {

namespace fs = std::filesystem;

const std::string kClassFile = PANELWRIGHT_SOURCE_DIR "/data/classes.ini";

// Sections of the class file that name no class.
const std::set<std::string> kNoClasses = {
    "StringTypes", "NonVisual", "FormOnly", "DesignerOnly", "Late", "Units", "DelphiOnly",
    "Form root",
    // Item types of collections.
    "THeaderSections", "TStatusPanels", "TListColumns", "TDBGridColumns", "TCoolBands",
    "TFieldDefs", "TIndexDefs", "TParams", "TAggregates", "TColumnCollection", "TRowCollection",
    "TControlCollection", "TComboExItems", "TFileTypeItems", "TFavoriteLinkItems",
    "TTaskDialogButtons", "TTaskDialogRadioButtons", "TGrpButtonItems", "TButtonCategories",
    "TListGroups"};

// Classes of the class file that the LCL's widgetless core does not have.
const std::set<std::string> kNotInTheLcl = {
    // Delphi's alone.
    "TActionManager", "TActivityIndicator", "TAnimate", "TApplicationEvents", "TBalloonHint",
    "TButtonGroup", "TButtonedEdit", "TCategoryButtons", "TCategoryPanel", "TCategoryPanelGroup",
    "TColorGrid", "TDdeClientConv", "TDdeClientItem", "TDdeServerConv", "TDdeServerItem",
    "TDockTabSet", "TFileOpenDialog", "TFileSaveDialog", "TGauge", "TGridPanel", "THotKey",
    "TLinkLabel", "TMediaPlayer", "TMonthCalendar", "TOleContainer", "TOpenTextFileDialog",
    "TPageScroller", "TRichEdit", "TSaveTextFileDialog", "TSpinButton", "TTabSet", "TTaskDialog",
    "TTrayIcon", "TXPManifest",
    // The Borland Database Engine's.
    "TDatabase", "TQuery", "TTable",
    // In packages of the LCL built for a widgetset only.
    "TDateTimePicker", "TPageSetupDialog", "TPrintDialog", "TPrinterSetupDialog"};

// Stored through the form stream's own entries in both libraries, published in neither; a name
// or Class.Name.
const std::set<std::string> kUnpublishedInBoth = {"COLWIDTHS", "ROWHEIGHTS", "TIMAGELIST.BITMAP"};

// Published LCL properties the class file leaves out, for classes (empty: every class) and why.
// A name ending in "*" stands for every name it begins.
struct LclOnly {
  const char* classes;
  const char* properties;
  const char* reason;
};
const LclOnly kLclOnly[] = {
    {"",
     "AnchorSide* BorderSpacing.* ChildSizing.* EditLabel.AnchorSide* EditLabel.BorderSpacing.*",
     "the LCL's own layout"},
    {"", "Name EditLabel.Name", "the name is the object's header, not an entry"},
    {"",
     "OnChangeBounds OnEditingDone OnUTF8KeyPress OnMouseWheelHorz OnMouseWheelLeft "
     "OnMouseWheelRight Constraints.OnChange EditLabel.Constraints.OnChange OnShowHint "
     "OnGetDockCaption",
     "events Delphi does not have"},
    {"",
     "OnMouseWheel OnMouseWheelDown OnMouseWheelUp EditLabel.OnMouseWheel* OnResize OnPaint "
     "ClientHeight ClientWidth AutoSize",
     "published on more controls by the LCL than by Delphi"},
    {"", "*ImagesWidth ImageWidth", "widths for scaled image lists, which Delphi has not"},
    {"TBitBtn TButton TSpeedButton TUpDown TDBNavigator TProgressBar TTrackBar TPage",
     "Color ParentColor", "drawn in the system's colours by Delphi"},
    {"TDBNavigator TProgressBar TTrackBar", "Font.* ParentFont", "drawn without a font by Delphi"},
    {"TBevel TPage", "OnMouseDown OnMouseEnter OnMouseLeave OnMouseMove OnMouseUp OnContextPopup",
     "Delphi's bevel and notebook page take no mouse events"},
    {"TSpeedButton", "OnDragDrop OnDragOver OnEndDrag OnStartDrag ShowCaption",
     "Delphi's speed button neither drags nor hides its caption"},
    {"TBitBtn TMenuItem", "DefaultCaption GlyphShowMode", "the LCL's glyph handling"},
    {"TCheckBox TRadioButton TDBCheckBox TDBLookupComboBox", "OnChange",
     "Delphi tells of a click instead"},
    {"TCheckListBox TListBox TColorListBox TDBListBox TDBLookupListBox TComboBoxEx",
     "ItemIndex TopIndex ClickOnSelChange OnSelectionChange OnItemClick Options",
     "public, not published, in Delphi's lists"},
    {"TColorBox TColorListBox",
     "ColorDialog ColorRectOffset ColorRectWidth ExtendedSelect IntegralHeight",
     "the LCL's colour boxes do more"},
    {"TColorBox TComboBox TComboBoxEx TDBComboBox TDBLookupComboBox",
     "ArrowKeysTraverseList AutoCompleteText AutoSelect ItemWidth OnGetItems BorderStyle "
     "ReadOnly",
     "the LCL's combo boxes do more"},
    {"TComboBoxEx TDBLookupComboBox", "AutoComplete AutoDropDown CharCase MaxLength",
     "the LCL's combo boxes do more"},
    {"TDBLookupComboBox TDBLookupListBox",
     "DisplayEmpty EmptyValue LookupCache ScrollListDataset Sorted Style OnDrawItem OnSelect "
     "DropDownCount",
     "the LCL's lookup controls do more"},
    {"TCalendar",
     "DateTime DisplaySettings FirstDayOfWeek OnDayChanged OnMonthChanged OnYearChanged",
     "the LCL's calendar is another control under Delphi's name"},
    {"TCoolBar", "GrabStyle GrabWidth HorizontalSpacing Themed VerticalSpacing",
     "the LCL's cool bar draws its own bands"},
    {"TStringGrid TDrawGrid TDBGrid TValueListEditor",
     "AlternateColor AutoAdvance AutoEdit AutoFillColumns CellHintPriority ColRowDraggingCursor "
     "ColRowDragIndicatorColor ColSizingCursor ColumnClickSorts Columns ExtendedSelect Flat "
     "GridLineColor GridLineStyle HeaderHotZones HeaderPushZones ImageIndexSortAsc "
     "ImageIndexSortDesc MouseWheelOption Options2 OptionsExtra RangeSelectMode RowSizingCursor "
     "TabAdvance TitleFont.* TitleImageList TitleImageListWidth TitleStyle UseXORFeatures "
     "VisibleColCount "
     "VisibleRowCount FixedHotColor Scrollbars DefaultRowHeight FixedCols DropDownRows "
     "GridLineWidth RowCount OnAfterSelection OnBeforeSelection OnButtonClick OnCellProcess "
     "OnCheckboxToggled OnColRowDeleted OnColRowExchanged OnColRowInserted OnColRowMoved "
     "OnColumnSized OnCompareCells OnDrawColumnTitle OnEditButtonClick OnFieldEditMask "
     "OnGetCellHint OnGetCheckboxState OnHeaderClick OnHeaderSized OnHeaderSizing "
     "OnPickListSelect OnPrepareCanvas OnSelectEditor OnSelection OnSetCheckboxState "
     "OnUserCheckboxBitmap OnUserCheckboxImage OnUserCheckboxState OnValidateEntry",
     "the LCL's grids do more"},
    {"TTreeView",
     "BackgroundColor DefaultItemHeight DisabledFontColor ExpandSignColor ExpandSignSize "
     "ExpandSignType HotTrackColor Options ScrollBars SelectionColor SelectionFontColor "
     "SelectionFontColorUsed SeparatorColor TreeLineColor TreeLinePenStyle OnCustomCreateItem "
     "OnCustomDrawArrow OnEditingEnd OnHasChildren OnNodeChanged OnSelectionChanged",
     "the LCL's tree view does more"},
    {"TListView",
     "AutoSort AutoSortIndicator AutoWidthLastColumn ScrollBars SortColumn SortDirection ToolTips",
     "the LCL's list view sorts itself"},
    {"TImage TDBImage",
     "AntialiasingMode KeepOriginXWhenClipped KeepOriginYWhenClipped StretchInEnabled "
     "StretchOutEnabled OnPaintBackground OnPictureChanged Transparent OnDBImageRead "
     "OnDBImageWrite WriteHeader",
     "the LCL's images do more"},
    {"TRadioGroup TDBRadioGroup", "AutoFill ColumnLayout OnItemEnter OnItemExit OnSelectionChanged",
     "the LCL's radio groups lay out their buttons"},
    {"TDBNavigator",
     "Alignment BevelInner BevelOuter BevelWidth BidiMode BorderStyle BorderWidth Caption "
     "Direction Images Options ParentBidiMode",
     "the LCL's navigator is a panel"},
    {"TColorDialog TFindDialog TFontDialog TReplaceDialog", "Title OnCanClose",
     "Delphi's dialogs take Windows' titles"},
    {"TFindDialog TReplaceDialog TOpenDialog TSaveDialog TOpenPictureDialog TSavePictureDialog",
     "OnHelpClicked", "the LCL's dialogs have a help button of their own"},
    {"TFontDialog", "OnApplyClicked PreviewText", "the LCL's font dialog does more"},
    {"TMainMenu TPopupMenu", "Items", "menu items are the menu's child objects in the stream"},
    {"TMainMenu TPopupMenu", "OnDrawItem OnMeasureItem OnClose", "the LCL's menus do more"},
    {"TMenuItem", "RightJustify ShortCutKey2 ShowAlwaysCheckable", "the LCL's menus do more"},
    {"TBCDField TBlobField TBytesField TGraphicField TLargeintField TVarBytesField "
     "TWideStringField TWordField",
     "Index", "public, not published, in Delphi's fields"},
    {"TAction", "DisableIfNoHandler", "public, not published, in Delphi's actions"},
    {"TDBEdit", "CustomEditMask EditMask", "Delphi's data edit takes the field's mask"},
    {"TEdit TLabeledEdit", "EchoMode", "Delphi has the password character only"},
    {"TLabeledEdit", "EditLabel.Left EditLabel.Top",
     "the labelled edit places its label; Delphi stores neither"},
    {"TMaskEdit", "SpaceChar", "Delphi's mask names its blank in the mask"},
    {"TDBText TLabel", "OptimalFill", "the LCL's labels fit their font to their size"},
    {"TFlowPanel", "ControlList FlowLayout", "the LCL's flow panel lays out otherwise"},
    {"THeaderControl", "OnSectionSeparatorDblClick", "the LCL's header control does more"},
    {"TImageList", "OnGetWidthForPPI Scaled", "the LCL's image lists scale"},
    {"TNotebook TTabSheet TPage", "BiDiMode ParentBiDiMode",
     "Delphi's pages take their control's reading order"},
    {"TPage",
     "Cursor HelpKeyword HelpType Hint ParentShowHint PopupMenu TabOrder TabStop "
     "Visible OnBeforeShow",
     "Delphi's notebook page publishes its caption alone"},
    {"TPageControl TTabControl", "OnCloseTabClicked Options ShowTabs TabIndex",
     "the LCL's page controls do more"},
    {"TPanel", "BevelColor Wordwrap", "the LCL's panel does more"},
    {"TProgressBar", "BarShowText", "the LCL's progress bar shows its text"},
    {"TScrollBox", "HorzScrollBar.Page VertScrollBar.Page", "the LCL's scroll bars have a page"},
    {"TShape", "Pen.Cosmetic Pen.EndCap Pen.JoinStyle", "the LCL's pens do more"},
    {"TSplitter", "Anchors DoubleBuffered OnCanOffset ParentDoubleBuffered PopupMenu ResizeAnchor",
     "the LCL's splitter does more"},
    {"TTimer", "OnStartTimer OnStopTimer", "the LCL's timer does more"},
    {"TToolBar", "DropDownWidth OnEnter OnExit OnPaintButton", "the LCL's tool bar does more"},
    {"TToolButton", "OnArrowClick ShowCaption", "the LCL's tool button does more"},
    {"TTrackBar", "Reversed ScalePos", "the LCL's track bar does more"},
    {"TUpDown", "Flat MinRepeatInterval", "the LCL's up-down control does more"},
};

// Type names that the two libraries spell differently for one type, both sides mapped to one.
const std::map<std::string, std::string> kSameType = {
    {"TTRANSLATESTRING", "STRING"},
    {"TCAPTION", "STRING"},
    {"ANSISTRING", "STRING"},
    {"UNICODESTRING", "STRING"},
    {"WIDESTRING", "STRING"},
    {"TFONTNAME", "STRING"},
    {"TEDITMASK", "STRING"},
    {"TFILENAME", "STRING"},
    {"TIMAGENAME", "STRING"},
    {"LONGINT", "INTEGER"},
    {"INT64", "INTEGER"},
    {"LARGEINT", "INTEGER"},
    {"LONGWORD", "INTEGER"},
    {"CARDINAL", "INTEGER"},
    {"SMALLINT", "INTEGER"},
    {"WORD", "INTEGER"},
    {"BYTE", "INTEGER"},
    {"NATURALNUMBER", "INTEGER"},
    {"TNUMGLYPHS", "INTEGER"},
    {"TGRAPHICSCOLOR", "TCOLOR"},
    {"TGRAPHICSBEVELCUT", "TBEVELCUT"},
    {"TPANELBEVEL", "TBEVELCUT"},
    {"TFPBRUSHSTYLE", "TBRUSHSTYLE"},
    {"TFPPENMODE", "TPENMODE"},
    {"TFPPENSTYLE", "TPENSTYLE"},
    {"TONDRAWCELL", "TDRAWCELLEVENT"},
    {"TONSELECTCELLEVENT", "TSELECTCELLEVENT"},
    {"TCUSTOMSECTIONNOTIFYEVENT", "TSECTIONNOTIFYEVENT"},
    {"TCUSTOMSECTIONTRACKEVENT", "TSECTIONTRACKEVENT"},
    {"TCUSTOMHCCREATESECTIONCLASSEVENT", "TCUSTOMSECTIONCREATECLASSEVENT"},
    {"TSBCREATEPANELCLASSEVENT", "TSTATUSPANELCLASSEVENT"},
    {"TDBNAVCLICKEVENT", "ENAVCLICK"},
    {"TDBNAVBUTTONSET", "TBUTTONSET"},
    {"TLVDELETEDEVENT", "TLVOWNERDATAEVENT"},
    {"TLVDATAFINDEVENT", "TLVOWNERDATAFINDEVENT"},
    {"TLVDATAHINTEVENT", "TLVOWNERDATAHINTEVENT"},
    {"TLVDATASTATECHANGEEVENT", "TLVOWNERDATASTATECHANGEEVENT"},
    {"TCOLORBOXSTYLE", "TCOLORLISTBOXSTYLE"},
    {"TVALUELISTSTRINGS", "TSTRINGS"},
};

std::string SameType(const std::string& type) {
  std::string upper = AnsiUpperCase(type);
  auto it = kSameType.find(upper);
  return it == kSameType.end() ? upper : it->second;
}

std::vector<std::string> Words(const char* text) {
  std::istringstream in(text);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

bool Matches(const std::string& pattern, const std::string& name) {
  if (pattern.front() == '*')
    return AnsiUpperCase(name).ends_with(AnsiUpperCase(pattern.substr(1)));
  if (pattern.back() == '*')
    return AnsiUpperCase(name).starts_with(AnsiUpperCase(pattern.substr(0, pattern.size() - 1)));
  return AnsiSameText(pattern, name);
}

bool IsLclOnly(const std::string& className, const std::string& property) {
  for (const LclOnly& entry : kLclOnly) {
    std::vector<std::string> classes = Words(entry.classes);
    if (!classes.empty() && std::find(classes.begin(), classes.end(), className) == classes.end())
      continue;
    for (const std::string& pattern : Words(entry.properties))
      if (Matches(pattern, property)) return true;
  }
  return false;
}

// Class -> upper-cased property -> type, as the LCL publishes them; classes it lacks empty.
using Listing = std::map<std::string, std::map<std::string, std::string>>;

class ClassFileAgainstTheLcl : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::optional<std::vector<std::string>> folders = test::LclUnitFolders("nogui");
    if (!folders) return;
    const fs::path work =
        fs::temp_directory_path() / ("panelwright-lcl-rtti-" + std::to_string(::getpid()));
    fs::create_directories(work);
    std::vector<test::CompileJob> jobs(1);
    jobs[0].name = "lcl-properties";
    jobs[0].source = work / "lcl-properties.pas";
    jobs[0].log = work / "fpc.log";
    fs::copy_file(PANELWRIGHT_SOURCE_DIR "/scripts/lcl-properties.pas", jobs[0].source);
    test::CompileAll(jobs, *folders, "");
    if (jobs[0].status != 0) {
      compileLog_ = new std::string(test::ReadWholeFile(jobs[0].log));
      return;
    }
    std::string names;
    for (const std::string& section : Sections())
      if (!kNoClasses.count(section)) names += section + "\n";
    std::ofstream(work / "classes.txt") << names;
    std::string out = test::ShellOutput(test::ShellQuoted((work / "lcl-properties").string()) +
                                        " <" + test::ShellQuoted((work / "classes.txt").string()));
    listing_ = new Listing;
    std::istringstream lines(out);
    // Other lines are what the LCL itself prints while the classes are made.
    for (std::string line; std::getline(lines, line);) {
      if (line.starts_with("absent ")) {
        (*listing_)[line.substr(7)];
        continue;
      }
      if (!line.starts_with("property ")) continue;
      line.erase(0, 9);
      std::size_t point = line.find('.');
      std::size_t equals = line.find('=');
      (*listing_)[line.substr(0, point)]
                 [AnsiUpperCase(line.substr(point + 1, equals - point - 1))] =
                     line.substr(equals + 1);
    }
    fs::remove_all(work);
  }
  static void TearDownTestSuite() {
    delete listing_;
    delete compileLog_;
    listing_ = nullptr;
    compileLog_ = nullptr;
  }

  void SetUp() override {
    if (compileLog_) FAIL() << "scripts/lcl-properties.pas does not compile:\n" << *compileLog_;
    if (!listing_) GTEST_SKIP() << "fpc or the LCL units are not installed";
  }

  static std::vector<std::string> Sections() {
    std::vector<std::string> sections;
    for (const std::string& line : ReadTextLines(RealFileSystem(), kClassFile))
      if (line.size() > 2 && line.front() == '[' && line.back() == ']')
        sections.push_back(line.substr(1, line.size() - 2));
    return sections;
  }

  // The class file's entries of a section, as the catalogue reads them.
  static StringList Entries(const std::string& section) {
    static const IniDocument classFile = IniFile(RealFileSystem(), kClassFile).Load();
    StringList entries;
    classFile.ReadSectionValues(section, entries);
    return entries;
  }

  // Every property the class file lists for a class the LCL has, with the LCL's type of it;
  // null when the LCL does not publish it.
  static void ForEachListed(
      const std::function<void(const std::string& className, const std::string& name,
                               const std::string& type, const std::string* lclType)>& visit) {
    for (const auto& [className, props] : Present()) {
      StringList listed = Entries(className);
      for (int i = 0; i < listed.Count(); ++i) {
        auto lcl = props.find(AnsiUpperCase(listed.Name(i)));
        visit(className, listed.Name(i), listed.ValueFromIndex(i),
              lcl == props.end() ? nullptr : &lcl->second);
      }
    }
  }

  // The classes the LCL has, each with its published properties.
  static std::map<std::string, std::map<std::string, std::string>> Present() {
    std::map<std::string, std::map<std::string, std::string>> present;
    for (const auto& [className, props] : *listing_)
      if (!props.empty()) present[className] = props;
    return present;
  }

  static Listing* listing_;
  static std::string* compileLog_;
};

Listing* ClassFileAgainstTheLcl::listing_ = nullptr;
std::string* ClassFileAgainstTheLcl::compileLog_ = nullptr;

TEST_F(ClassFileAgainstTheLcl, TheClassesTheLclLacksAreTheOnesKnownToBeDelphis) {
  std::set<std::string> absent;
  for (const auto& [className, props] : *listing_)
    if (props.empty()) absent.insert(className);
  EXPECT_EQ(absent, kNotInTheLcl);
  EXPECT_GT(Present().size(), 90u);
}

TEST_F(ClassFileAgainstTheLcl, EveryPublishedLclPropertyIsListedUnlessItIsTheLclsAlone) {
  std::vector<std::string> missing;
  for (const auto& [className, props] : Present()) {
    StringList listed = Entries(className);
    for (const auto& [upper, type] : props) {
      (void)type;
      if (listed.IndexOfName(upper) >= 0 || IsLclOnly(className, upper)) continue;
      missing.push_back(className + "." + upper);
    }
  }
  EXPECT_EQ(missing, std::vector<std::string>{});
}

TEST_F(ClassFileAgainstTheLcl, WhatTheLclLacksIsMarkedDelphiOnly) {
  TpropertyMasterList catalogue(Environment{&RealFileSystem(), {PANELWRIGHT_SOURCE_DIR "/data"}});
  catalogue.LoadClassProps("TPanel");
  std::vector<std::string> unmarked;
  int marked = 0;
  ForEachListed([&](const std::string& className, const std::string& name, const std::string&,
                    const std::string* lclType) {
    if (lclType || kUnpublishedInBoth.count(AnsiUpperCase(name)) ||
        kUnpublishedInBoth.count(AnsiUpperCase(className + "." + name)))
      return;
    if (catalogue.IsDelphiOnly(className, name))
      ++marked;
    else
      unmarked.push_back(className + "." + name);
  });
  EXPECT_EQ(unmarked, std::vector<std::string>{});
  // Margins, AlignWithMargins, Padding and the like on most controls.
  EXPECT_GT(marked, 1000);
}

TEST_F(ClassFileAgainstTheLcl, TypesAgreeThroughTheMapping) {
  std::vector<std::string> differ;
  int compared = 0;
  ForEachListed([&](const std::string& className, const std::string& name, const std::string& type,
                    const std::string* lclType) {
    if (!lclType) return;
    ++compared;
    if (SameType(type) != SameType(*lclType))
      differ.push_back(className + "." + name + ": " + type + " against " + *lclType);
  });
  EXPECT_EQ(differ, std::vector<std::string>{});
  EXPECT_GT(compared, 3000);
}

}  // namespace
}  // namespace pw
#endif  // the compiler is run through a POSIX shell
