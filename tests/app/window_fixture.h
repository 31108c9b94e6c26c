#pragma once
// A main window model on in-memory files: a configuration in the INI search folder, a class
// file, and a small binary form with its unit in /forms.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window_model.h"
#include "platform/memory_file_system.h"
#include "platform/paths.h"
#include "scan/stream_builder.h"

namespace pw::test {

inline constexpr const char* kClasses =
    "[TPanel]\r\n"
    "Caption=TCaption\r\n"
    "Color=TColor\r\n"
    "Font.Style=TFontStyles\r\n"
    "[TButton]\r\n"
    "Caption=TCaption\r\n"
    "Font.Style=TFontStyles\r\n"
    "Left=Integer\r\n"
    "[StringTypes]\r\n"
    "TCaption=s\r\n";

// Form1 of class TForm1 holding Button1 and Button2.
inline std::string SmallForm() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1");
  s.Name("Caption").String("Hello").Name("Color").Ident("clBtnFace").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").Name("Left").Int16(8).End().End();
  s.Object("TButton", "Button2").Name("Caption").String("Cancel").End().End();
  s.End();
  return s.Str();
}

// The designer's unit of SmallForm, for the tests that generate from it.
inline constexpr const char* kSmallFormUnit =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls;\r\n\r\ntype\r\n"
    "  TForm1 = class(TForm)\r\n    Button1: TButton;\r\n    Button2: TButton;\r\n"
    "  private\r\n  public\r\n  end;\r\n\r\nvar\r\n  Form1: TForm1;\r\n\r\n"
    "implementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";

class WindowFixture : public ::testing::Test {
 protected:
  WindowFixture() {
    files.Put("/cfg/panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
    files.Put("/cfg/classes.ini", kClasses);
    files.Put("/forms/Unit1.dfm", SmallForm());
    files.Put("/forms/Unit1.pas", "unit Unit1;\r\n\r\ninterface\r\n");
    MainWindowHooks& hooks = model.Hooks();
    hooks.focusComponentName = [this] { events.push_back("focus"); };
    hooks.readerMessage = [this](const std::string& m) { events.push_back("message " + m); };
    hooks.busy = [this](bool busy) { events.push_back(busy ? "busy" : "idle"); };
    hooks.changed = [this](ModelChange what) { changes.push_back(what); };
  }

  // Select Source and Scan Source.
  void Scan(const std::string& path = "/forms/Unit1.dfm") {
    model.SelSrcBtnClick(path);
    model.ScnBtnClick();
  }

  // The first node whose record bears objName.
  TreeNode* Node(const std::string& objName) {
    TreeNode* found = nullptr;
    model.Tree().ForEach([&](TreeNode& node) {
      if (!found && node.Data().ObjName == objName) found = &node;
    });
    return found;
  }

  // The files in memory, with /cfg the one folder of bare INI names.
  Environment Env() { return {&files, {"/cfg"}}; }

  MemoryFileSystem files;
  MainWindowModel model{Env()};
  std::vector<std::string> events;
  std::vector<ModelChange> changes;
};

}  // namespace pw::test
