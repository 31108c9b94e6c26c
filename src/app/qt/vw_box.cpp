#include "app/qt/vw_box.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>

#include "app/qt/app_icon.h"
#include "app/qt/form_font.h"
#include "app/qt/qt_text.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace pw {

namespace {

constexpr const char* kReadme = "readme.txt";

// Outer size 435 x 327 with a sizeable frame around the client area.
constexpr int kClientWidth = 427;
constexpr int kClientHeight = 300;

}  // namespace

TVwBox::TVwBox(Environment env, QWidget* parent) : QDialog(parent), env_(std::move(env)) {
  setObjectName(QStringLiteral("VwBox"));
  setWindowIcon(AppIcon());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setSizeGripEnabled(false);
  setFont(FormFont(11));
  resize(kClientWidth, kClientHeight);

  View = new QPlainTextEdit(this);
  View->setObjectName(QStringLiteral("View"));
  View->setLineWrapMode(QPlainTextEdit::NoWrap);
  View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  FormResize();
}

void TVwBox::LoadReadme() {
  // The current directory's first; a program started from a desktop menu has the shipped one.
  std::string file = kReadme;
  if (!env_.files->Exists(file))
    if (std::string shipped = LocateShippedFile(env_, kReadme); !shipped.empty()) file = shipped;
  std::vector<std::string> lines = ReadTextLines(*env_.files, file);
  View->setPlainText(LinesToQt(lines));
}

void TVwBox::FormResize() { View->setGeometry(0, 0, width(), height()); }

void TVwBox::resizeEvent(QResizeEvent* event) {
  QDialog::resizeEvent(event);
  FormResize();
}

void TVwBox::changeEvent(QEvent* event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) FormResize();
}

void TVwBox::showEvent(QShowEvent* event) {
  CenterOnScreen(*this);
  QDialog::showEvent(event);
}

void CenterOnScreen(QWidget& window) {
  QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect area = screen->availableGeometry();
  window.move(area.center() - QPoint(window.width() / 2, window.height() / 2));
}

}  // namespace pw
