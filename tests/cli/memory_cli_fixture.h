#pragma once
// A small form, its unit and a class file on an in-memory file system, and a runner for one
// panelwright-cli subcommand that keeps what it printed.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/commands.h"
#include "platform/memory_file_system.h"
#include "platform/paths.h"
#include "scan/stream_builder.h"

namespace pw::test {

inline constexpr const char* kClasses =
    "[TPanel]\r\nCaption=TCaption\r\nColor=TColor\r\n"
    "[TButton]\r\nCaption=TCaption\r\nLeft=Integer\r\n"
    "[StringTypes]\r\nTCaption=s\r\n";

inline constexpr const char* kUnit =
    "unit Unit1;\r\n\r\ninterface\r\n\r\nuses\r\n  Forms, StdCtrls;\r\n\r\ntype\r\n"
    "  TForm1 = class(TForm)\r\n    Button1: TButton;\r\n  private\r\n  public\r\n  end;\r\n\r\n"
    "var\r\n  Form1: TForm1;\r\n\r\nimplementation\r\n\r\n{$R *.DFM}\r\n\r\nend.\r\n";

inline std::string Form() {
  StreamBuilder s;
  s.Signature().Object("TForm1", "Form1").Name("Color").Ident("clBtnFace").End();
  s.Object("TButton", "Button1").Name("Caption").String("OK").End().End();
  s.End();
  return s.Str();
}

class MemoryCliTest : public ::testing::Test {
 protected:
  MemoryCliTest() {
    files.Put("/cfg/panelwrt.ini", "[Main]\r\nClassFile=classes.ini\r\n");
    files.Put("/cfg/classes.ini", kClasses);
    files.Put("/forms/Unit1.dfm", Form());
    files.Put("/forms/Unit1.pas", kUnit);
  }

  // args start with the subcommand.
  int RunCommand(std::vector<std::string> args) {
    CLI::App app;
    app.require_subcommand(1);
    cli::CommandContext context{Environment{&files, {"/cfg"}}, -1, {}};
    cli::AddProjectCommand(app, context);
    cli::AddGenerateCommand(app, context);
    cli::AddCheckCommand(app, context);
    args.insert(args.begin(), "panelwright-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    app.parse(static_cast<int>(argv.size()), argv.data());
    out = testing::internal::GetCapturedStdout();
    err = testing::internal::GetCapturedStderr();
    return context.exitStatus;
  }

  std::string Written(const std::string& path) { return files.Get(path).value_or("<none>"); }

  MemoryFileSystem files;
  std::string out;
  std::string err;
};

}  // namespace pw::test
