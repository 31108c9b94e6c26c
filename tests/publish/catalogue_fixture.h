#pragma once
// A small class file in memory and a hand-built tree: a form with a button, a label, an
// object of a class the file does not list, and a string-list pseudo node.

#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.h"
#include "scan/component_tree.h"
#include "scan/scan_context.h"

namespace pw::test {

inline constexpr const char* kClassFile =
    "[TPanel]\r\n"
    "Caption=TCaption\r\n"
    "Color=TColor\r\n"
    "Font.Style=TFontStyles\r\n"
    "[TButton]\r\n"
    "Caption=TCaption\r\n"
    "Default=Boolean\r\n"
    "Font.Style=TFontStyles\r\n"
    "Hint=String\r\n"
    "Left=Integer\r\n"
    "[TLabel]\r\n"
    "Caption=TCaption\r\n"
    "Color=TColor\r\n"
    "[StringTypes]\r\n"
    "TCaption=s\r\n";

class CatalogueFixture : public ::testing::Test {
 protected:
  CatalogueFixture() : files_(MakeFiles()), context(Environment{&files_, {}}, "/cfg/panelwrt.ini") {
    TpropertyMasterList& catalogue = context.EnsureCatalogue();
    for (const char* name : {"TButton", "TLabel", "TMemo", "TUnlisted"})
      catalogue.LoadClassProps(name);

    ObjectData form("Form1", "TForm1", true);
    SetProp(form, "Caption", "Hello", vkQuoted);
    SetProp(form, "Color", "clBtnFace", vkQuoted);
    root = tree.Add(nullptr, "Dialog", std::move(form));

    ObjectData button("Button1", "TButton", true);
    SetProp(button, "Caption", "OK", vkQuoted);
    SetProp(button, "Left", "8", vkPlain);
    SetProp(button, "Default", "True", vkPlain);
    button1 = tree.Add(root, "TButton:Button1", std::move(button));

    ObjectData other("Button2", "TButton", true);
    SetProp(other, "CAPTION", "Cancel", vkQuoted);  // spelled otherwise than in the class file
    button2 = tree.Add(root, "TButton:Button2", std::move(other));

    label = tree.Add(root, "TLabel:Label1", ObjectData("Label1", "TLabel", true));  // no Props

    ObjectData memo("Memo1", "TMemo", true);
    SetProp(memo, "Lines", "Lines.Strings", vkStringList);
    memo1 = tree.Add(root, "TMemo:Memo1", std::move(memo));
    ObjectData lines("Lines.Strings", "TStrings", false);
    AddItem(lines, "Hello");
    strings = tree.Add(memo1, "TStrings:Lines.Strings", std::move(lines));
  }

  static MemoryFileSystem MakeFiles() {
    MemoryFileSystem files;
    files.Put("/cfg/panelwrt.ini", "[Main]\r\nClassFile=/cfg/classes.ini\r\n");
    files.Put("/cfg/classes.ini", kClassFile);
    return files;
  }

  MemoryFileSystem files_;
  ScanContext context;
  ComponentTree tree;
  TreeNode* root = nullptr;
  TreeNode* button1 = nullptr;
  TreeNode* button2 = nullptr;
  TreeNode* label = nullptr;
  TreeNode* memo1 = nullptr;
  TreeNode* strings = nullptr;
};

}  // namespace pw::test
