// Generation of the shipped example's component from any unit text: the unit is refused with
// an error, or the result names the new unit and class.
#include <optional>
#include <string>

#include "app/batch_session.h"
#include "app/main_window_model.h"
#include "fuzz_harness.h"
#include "generation_checks.h"
#include "platform/error.h"
#include "platform/text_file.h"

namespace {

// The example scanned, named and with properties of the root and of nested objects published,
// once for all runs: a generation changes none of it.
struct Session {
  pw::fuzz::FuzzFiles files{pw::fuzz::Shipped("data/classes.ini")};
  pw::MainWindowModel model{files.Env(), pw::fuzz::kConfigFile};

  Session() {
    files.files.Put("/f/NoteDlg.dfm", pw::fuzz::Shipped("data/examples/NoteDlg.dfm"));
    files.files.Put("/f/NoteDlg.pas", pw::fuzz::Shipped("data/examples/NoteDlg.pas"));
    pw::BatchOptions options;
    options.form = "/f/NoteDlg.dfm";
    options.componentName = "TNotePanel";
    options.publish = {".Color", "TitleEdit.Text", "OkButton.Caption=OkText",
                       "UrgentCheck.Font.Style"};
    pw::RunBatchSession(model, options);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pw;
  static Session session;
  MainWindowModel& model = session.model;
  model.SetSourceLines(SplitLines(fuzz::Bytes(data, size)));
  fuzz::GenerateAndCheck(model, "TNotePanel");
  return 0;
}
