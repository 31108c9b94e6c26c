#pragma once
// TAboutBox, the welcome box: the tool's name, edition and version, and the way to the readme.

#include <QDialog>

class QLabel;
class QPushButton;

namespace pw {

class DialogProvider;
class TVwBox;

class TAboutBox : public QDialog {
  Q_OBJECT

 public:
  // dialogs reports a readme that cannot be read.
  explicit TAboutBox(DialogProvider& dialogs, QWidget* parent = nullptr);

  // The readme viewer that "View Readme" opens.
  void SetViewer(TVwBox* viewer) { viewer_ = viewer; }

  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label4;
  QLabel* VerLbl;
  QLabel* Label3;
  QLabel* Label5;
  QPushButton* OKBtn;
  QPushButton* Button1;

  void OKBtnClick();
  // View Readme: loads the readme and shows the viewer modally; a file that cannot be read is
  // reported and nothing else happens.
  void Button1Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  DialogProvider& dialogs_;
  TVwBox* viewer_ = nullptr;
};

}  // namespace pw
