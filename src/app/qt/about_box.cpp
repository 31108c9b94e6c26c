#include "app/qt/about_box.h"

#include <QLabel>
#include <QPushButton>

#include "app/qt/app_icon.h"
#include "app/qt/dialog_provider.h"
#include "app/qt/form_font.h"
#include "app/qt/vw_box.h"
#include "app/version.h"
#include "platform/error.h"
#include "platform/format.h"

namespace pw {

namespace {

QLabel* AddLabel(QWidget* parent, const char* name, const QString& text, QRect place) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromUtf8(name));
  label->setAlignment(Qt::AlignCenter);
  label->setGeometry(place);
  return label;
}

}  // namespace

TAboutBox::TAboutBox(DialogProvider& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs) {
  setObjectName(QStringLiteral("AboutBox"));
  setWindowTitle(QStringLiteral("Welcome..."));
  setWindowIcon(AppIcon());
  setWindowFlag(Qt::WindowContextHelpButtonHint, false);
  setWindowFlag(Qt::MSWindowsFixedSizeDialogHint, true);
  setFixedSize(313, 135);
  setFont(FormFont(13));
  QPalette black = palette();
  black.setColor(QPalette::WindowText, Qt::black);
  black.setColor(QPalette::ButtonText, Qt::black);
  setPalette(black);

  // Created in tab order: OK first, so it has the focus when the box opens.
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setGeometry(207, 106, 75, 25);
  Button1 = new QPushButton(QStringLiteral("View Readme"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button1->setGeometry(15, 106, 94, 25);
  Button1->setDefault(true);
  setTabOrder(OKBtn, Button1);
  OKBtn->setFocus();

  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setGeometry(0, 4, 41, 41);
  Image1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Image1->setPixmap(AppIconPixmap());
  Label1 = AddLabel(this, "Label1", QStringLiteral("Panelwright"), QRect(44, 4, 217, 16));
  Label4 = AddLabel(this, "Label4", QStringLiteral("Delphi2 edition"), QRect(44, 20, 217, 16));
  VerLbl = AddLabel(this, "VerLbl", QString::fromUtf8(Format("Version %s ", ProgramVersion())),
                    QRect(44, 40, 217, 16));
  Label3 = AddLabel(this, "Label3",
                    QString::fromUtf8("Copyright \u00a9 2026 the Panelwright developers"),
                    QRect(4, 60, 309, 16));
  Label5 = AddLabel(this, "Label5", QStringLiteral("All rights reserved."), QRect(4, 80, 309, 16));

  connect(OKBtn, &QPushButton::clicked, this, &TAboutBox::OKBtnClick);
  connect(Button1, &QPushButton::clicked, this, &TAboutBox::Button1Click);
}

void TAboutBox::OKBtnClick() { accept(); }

void TAboutBox::Button1Click() {
  if (!viewer_) return;
  try {
    viewer_->LoadReadme();
  } catch (const Error& error) {
    ReportError(dialogs_, this, error.Message());
    return;
  } catch (const std::exception& error) {
    ReportError(dialogs_, this, error.what());
    return;
  }
  viewer_->setWindowTitle(QStringLiteral("Readme.Txt"));
  viewer_->exec();
}

void TAboutBox::showEvent(QShowEvent* event) {
  CenterOnScreen(*this);
  QDialog::showEvent(event);
}

}  // namespace pw
