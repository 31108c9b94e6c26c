// The desktop program: the application, the main window, then the welcome box and the readme
// viewer, hidden; then the main window is shown and events run until it closes.

#include <QApplication>

#include "app/qt/about_box.h"
#include "app/qt/app_icon.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/main_form.h"
#include "app/qt/vw_box.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QString::fromUtf8(pw::kApplicationTitle));
  QApplication::setWindowIcon(pw::AppIcon());

  pw::TMainForm mainForm;
  auto* aboutBox = new pw::TAboutBox(&mainForm);
  auto* vwBox = new pw::TVwBox(&mainForm);
  aboutBox->SetViewer(vwBox);
  mainForm.SetAboutBox(aboutBox);

  mainForm.show();
  return QApplication::exec();
}
