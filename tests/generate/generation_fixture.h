#pragma once
// A class file in memory and the pieces a generation reads: scan context with its catalogue,
// a component tree built by hand and the published table.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/memory_file_system.h"
#include "publish/published_table.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::test {

inline constexpr const char* kGenerateClassFile =
    "[StringTypes]\r\n"
    "String=s\r\n"
    "TCaption=s\r\n"
    "Char=s\r\n"
    "TStrings=x\r\n"
    "THeaderSections=a\r\n"
    "TNoSource=x\r\n"
    "TOtherItems=a\r\n"
    "TPicture=b\r\n"
    "TBitmap=b\r\n"
    "TTreeNodes=b\r\n"
    "[NonVisual]\r\n"
    "TTimer=1\r\n"
    "tmainmenu=yes\r\n"
    "TActionList=1\r\n"
    "[FormOnly]\r\n"
    "Left=1\r\n"
    "Caption=1\r\n"
    "PixelsPerInch=1\r\n"
    "HorzScrollBar=1\r\n"
    "[DesignerOnly]\r\n"
    "ExplicitLeft=1\r\n"
    "[Units]\r\n"
    "TLabel=StdCtrls\r\n"
    "TTrackBar=ComCtrls\r\n"
    "TPopupMenu=Menus\r\n"
    "TCustomImageList=ImgList\r\n"
    "TImageIndex=ImgList\r\n"
    "[Late]\r\n"
    "TabOrder=t\r\n"
    "TRadioGroup.ItemIndex=l\r\n"
    "TRadioGroup.Items=h\r\n"
    "TListBox.ItemIndex=h\r\n"
    "TListBox.Items=h\r\n"
    "TPageControl.ActivePage=h\r\n"
    "TTabSheet.PageIndex=t\r\n"
    "TTreeView.Items=h\r\n"
    "[TPanel]\r\n"
    "ClientHeight=Integer\r\n"
    "Caption=TCaption\r\n"
    "Color=TColor\r\n"
    "Font.Style=TFontStyles\r\n"
    "ParentFont=Boolean\r\n"
    "Sections=THeaderSections\r\n"
    "Lines=TStrings\r\n"
    "PopupMenu=TPopupMenu\r\n"
    "[TButton]\r\n"
    "Caption=TCaption\r\n"
    "Left=Integer\r\n"
    "Hint=String\r\n"
    "Tag=TNoSource\r\n"
    "Sections=THeaderSections\r\n"
    "Panels=TOtherItems\r\n"
    "Font.Color=TColor\r\n"
    "ParentFont=Boolean\r\n"
    "PopupMenu=TPopupMenu\r\n"
    "Images=TCustomImageList\r\n"
    "ImageIndex=TImageIndex\r\n"
    "[TMemo]\r\n"
    "Lines=TStrings\r\n"
    "[TStringGrid]\r\n"
    "ColWidths=TColWidths\r\n"
    "[THeaderControl]\r\n"
    "Sections=THeaderSections\r\n"
    "[TTimer]\r\n"
    "Interval=Integer\r\n"
    "[TMenuItem]\r\n"
    "Caption=TCaption\r\n"
    "[TAction]\r\n"
    "Caption=TCaption\r\n"
    "[TLabel]\r\n"
    "Caption=TCaption\r\n"
    "FocusControl=TWinControl\r\n"
    "[TPageControl]\r\n"
    "ActivePage=TTabSheet\r\n"
    "[TTabSheet]\r\n"
    "Caption=TCaption\r\n"
    "PageIndex=Integer\r\n"
    "[TRadioGroup]\r\n"
    "ItemIndex=Integer\r\n"
    "Items=TStrings\r\n"
    "TabOrder=TTabOrder\r\n"
    "OnClick=TNotifyEvent\r\n"
    "[TListBox]\r\n"
    "ItemIndex=Integer\r\n"
    "Items=TStrings\r\n"
    "TabOrder=TTabOrder\r\n"
    "OnDblClick=TNotifyEvent\r\n"
    "[TEdit]\r\n"
    "PasswordChar=Char\r\n"
    "[TImage]\r\n"
    "Left=Integer\r\n"
    "Picture=TPicture\r\n"
    "Stretch=Boolean\r\n"
    "[TBitBtn]\r\n"
    "Glyph=TBitmap\r\n"
    "NumGlyphs=Integer\r\n"
    "[TTreeView]\r\n"
    "Items=TTreeNodes\r\n"
    "[TDateTimePicker]\r\n"
    "Date=TDateTime\r\n"
    // The properties of a collection's items, under the collection's type.
    "[THeaderSections]\r\n"
    "Alignment=TAlignment\r\n"
    "Text=String\r\n"
    "Width=Integer\r\n";

struct Entry {
  std::string name;
  std::string value;
  ValueKind kind;
};

class GenerationFixture : public ::testing::Test {
 protected:
  GenerationFixture() {
    files_.Put("/cfg/panelwrt.ini", "[Main]\r\nClassFile=/cfg/classes.ini\r\n");
    files_.Put("/cfg/classes.ini", kGenerateClassFile);
    context.EnsureCatalogue();
  }

  // An object node (or the root when parent is null), its class loaded as a scan would.
  TreeNode* Object(TreeNode* parent, const std::string& name, const std::string& className,
                   std::initializer_list<Entry> props = {}) {
    ObjectData data(name, className, true);
    for (const Entry& e : props) SetProp(data, e.name, e.value, e.kind);
    context.Catalogue->LoadClassProps(className);
    return tree.Add(parent, parent ? className + ":" + name : "Dialog", std::move(data));
  }
  // A string-list node and the owner's entry for it.
  TreeNode* StringList(TreeNode* owner, const std::string& streamName,
                       std::initializer_list<std::pair<std::string, ValueKind>> lines) {
    ObjectData data(streamName, "TStrings", false);
    for (const auto& [text, kind] : lines) {
      AddItem(data, text);
      data.Props->SetObject(data.Props->Count() - 1, kind);
    }
    SetProp(owner->Data(), streamName.substr(0, streamName.find('.')), streamName, vkStringList);
    return tree.Add(owner, "TStrings:" + streamName, std::move(data));
  }
  // A collection node, its owner's entry, and one item node per list of entries.
  TreeNode* Collection(TreeNode* owner, const std::string& name,
                       std::initializer_list<std::vector<Entry>> items) {
    TreeNode* node = tree.Add(owner, "Sections", ObjectData(name, "HeaderSections", false));
    for (const auto& entries : items) Item(node, entries);
    SetProp(owner->Data(), name, name, vkCollection);
    return node;
  }
  TreeNode* Item(TreeNode* collection, const std::vector<Entry>& entries) {
    ObjectData item("", "Section", false);
    for (const Entry& e : entries) SetProp(item, e.name, e.value, e.kind);
    return tree.Add(collection, "Sections", std::move(item));
  }

  void Publish(const std::string& publishedName, const std::string& type,
               const std::string& value, const std::string& comp, const std::string& name) {
    published.AddPublished({publishedName, name, comp, type, value});
  }

 private:
  MemoryFileSystem files_;

 protected:
  ScanContext context{Environment{&files_, {}}, "/cfg/panelwrt.ini"};
  ComponentTree tree;
  PublishedTable published;
};

}  // namespace pw::test
