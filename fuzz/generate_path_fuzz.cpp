// The whole road from form bytes to a generated unit, as the window takes it: scan, name,
// publish, generate. Every step ends in a result or an error; a generated unit names the
// new unit and class.
#include <memory>
#include <optional>
#include <string>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "fuzz_harness.h"
#include "generate/code_text.h"
#include "generation_checks.h"
#include "platform/error.h"
#include "platform/format.h"
#include "platform/text_file.h"
#include "publish/publish_by_name.h"

namespace {

constexpr const char* kForm = "/f/Fuzz.dfm";

// A designer's unit for a form of the given class.
std::string UnitFor(const std::string& className) {
  return pw::Format(
      "unit Fuzz;\r\n\r\ninterface\r\n\r\nuses\r\n  SysUtils, Classes, Controls, Forms, StdCtrls;"
      "\r\n\r\ntype\r\n  %s = class(TForm)\r\n    procedure FormCreate(Sender: TObject);\r\n"
      "  private\r\n    { Private declarations }\r\n  public\r\n    { Public declarations }\r\n"
      "  end;\r\n\r\nvar\r\n  Form1: %s;\r\n\r\nimplementation\r\n\r\n{$R *.dfm}\r\n\r\n"
      "procedure %s.FormCreate(Sender: TObject);\r\nbegin\r\n  Tag := 1;\r\nend;\r\n\r\nend.\r\n",
      className, className, className);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pw;
  static fuzz::FuzzFiles files(fuzz::Shipped("data/classes.ini"));
  std::string_view bytes = fuzz::Bytes(data, size);
  files.files.Put(kForm, std::string(bytes));
  files.files.Put("/f/Fuzz.pas", UnitFor("TForm1"));

  MainWindowModel model(files.Env(), fuzz::kConfigFile);
  // The catalogue answers the same for a class whenever it was loaded, so one serves every
  // run and the class file is read only for classes no run has met; renewed now and then to
  // keep the memory that fuzzed class names take bounded.
  static std::unique_ptr<TpropertyMasterList> catalogue;
  if (catalogue && catalogue->ClassCount() > 5000) catalogue.reset();
  model.Context().Catalogue = std::move(catalogue);
  struct GiveBack {
    MainWindowModel& model;
    ~GiveBack() { catalogue = std::move(model.Context().Catalogue); }
  } giveBack{model};
  BatchOptions options;
  options.form = kForm;
  options.componentName = "TFuzzPanel";
  try {
    RunBatchSession(model, options);
  } catch (const Error&) {
    return 0;  // the reader's own target checks its errors
  }
  // The unit declares the form's class, as the designer's would.
  model.SetSourceLines(SplitLines(UnitFor(model.Context().FormClassName)));
  // The first stored property of each of the first objects, as a user would pick them.
  int published = 0;
  model.Tree().ForEach([&](TreeNode& node) {
    const ObjectData& record = node.Data();
    if (published >= 4 || !record.IsComponent || !record.Props || record.Props->Empty()) return;
    PublishRequest request{&node == model.Tree().First() ? "" : record.ObjName,
                           PropNameAt(record.Props.get(), 0), std::nullopt};
    try {
      PublishByName(model, request);
      ++published;
    } catch (const Error&) {
    }
  });
  if (!fuzz::GenerateAndCheck(model, "TFuzzPanel")) return 0;
  // The names it wrote as they stand are identifiers.
  model.Tree().ForEach([&](TreeNode& node) {
    const ObjectData& record = node.Data();
    if (&node == model.Tree().First() || !record.IsComponent) return;
    // Objects without a name are written without one (as sample forms have them).
    fuzz::Check(
        (record.ObjName.empty() || IsIdentifier(record.ObjName)) && IsIdentifier(record.ObjClass),
        "objects written are named by identifiers", node.Text());
  });
  for (const PublishedProperty& row : model.Published().Rows())
    fuzz::Check(!IsPublishedRow(row) || IsIdentifier(row.PublishedName),
                "published names written are identifiers", row.PublishedName);
  return 0;
}
