// The desktop program: the application, the main window, then the welcome box and the readme
// viewer, hidden; then the main window is shown and events run until it closes.

#include <QApplication>
#include <iostream>
#include <string>
#include <vector>

#include "app/program_arguments.h"
#include "app/qt/about_box.h"
#include "app/qt/app_icon.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/main_form.h"
#include "app/qt/vw_box.h"
#include "app/version.h"
#include "platform/large_blocks.h"
#include "platform/paths.h"

namespace {

std::vector<std::string> Arguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

}  // namespace

int main(int argc, char** argv) {
  using Action = pw::ProgramArguments::Action;
  // Answered before the application exists, which needs a display.
  pw::ProgramArguments asked = pw::ParseProgramArguments(Arguments(argc, argv));
  if (asked.action == Action::Help) {
    std::cout << pw::ProgramUsage();
    return 0;
  }
  if (asked.action == Action::Version) {
    std::cout << "panelwright " << pw::ProgramVersion() << "\n";
    return 0;
  }

  pw::MapLargeBlocksApart();
  QApplication application(argc, argv);
  // The application has taken its own options out of argv.
  pw::ProgramArguments parsed = pw::ParseProgramArguments(Arguments(argc, argv));
  if (parsed.action == Action::Error) {
    std::cerr << "panelwright: " << parsed.error << "\nTry 'panelwright --help'.\n";
    return 2;
  }
  QApplication::setApplicationName(QString::fromUtf8(pw::kApplicationTitle));
  QApplication::setApplicationVersion(QString::fromUtf8(pw::ProgramVersion()));
  QApplication::setDesktopFileName(QStringLiteral(PANELWRIGHT_APP_ID));
  QApplication::setWindowIcon(pw::AppIcon());

  pw::QtDialogProvider dialogs;
  const pw::Environment env = pw::RealEnvironment();
  pw::TMainForm mainForm(env, dialogs);
  auto* aboutBox = new pw::TAboutBox(dialogs, &mainForm);
  auto* vwBox = new pw::TVwBox(env, &mainForm);
  aboutBox->SetViewer(vwBox);
  mainForm.SetAboutBox(aboutBox);
  // Beside the user's configuration file.
  if (const std::string folder = pw::UserConfigFolder(); !folder.empty())
    mainForm.UseSettings(QString::fromStdString(pw::JoinPath(folder, "window.ini")));
  if (!parsed.files.empty()) {
    mainForm.OpenAtFirstShow(parsed.files.front());
    // One window holds one form; a desktop may hand over several files at once.
    for (std::size_t i = 1; i < parsed.files.size(); ++i)
      std::cerr << "panelwright: opens one file; " << parsed.files[i] << " is left alone\n";
  }

  mainForm.show();
  return QApplication::exec();
}
