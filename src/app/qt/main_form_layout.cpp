// The main window's controls, placed as the form places them.

#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "app/qt/anchors.h"
#include "app/qt/app_icon.h"
#include "app/qt/code_view.h"
#include "app/qt/form_font.h"
#include "app/qt/form_group_box.h"
#include "app/qt/header_control.h"
#include "app/qt/main_form.h"
#include "app/qt/string_grid_view.h"
#include "app/qt/struct_tree_widget.h"

namespace pw {

namespace {

// Outer size 600 x 318 with a sizeable frame and a caption around the client area.
constexpr int kLeft = 194;
constexpr int kTop = 119;
constexpr int kClientWidth = 592;
constexpr int kClientHeight = 291;
constexpr int kPagesWidth = 411;
constexpr int kPagesHeight = 287;
// Narrow enough to give the pages room, wide enough for a node's class.
constexpr int kTreeMinWidth = 60;

const QColor kNavy(0, 0, 128);

// The code pages of the Windows character sets that forms name.
constexpr struct {
  int number;
  const char* script;
} kCodePages[] = {
    {1250, "Central European"},
    {1251, "Cyrillic"},
    {1252, "Western"},
    {1253, "Greek"},
    {1254, "Turkish"},
    {1255, "Hebrew"},
    {1256, "Arabic"},
    {1257, "Baltic"},
    {1258, "Vietnamese"},
    {874, "Thai"},
    {932, "Japanese"},
    {936, "Simplified Chinese"},
    {949, "Korean"},
    {950, "Traditional Chinese"},
};
const QColor kBlue(0, 0, 255);

template <class Widget, class... Args>
Widget* Make(QWidget* parent, const char* name, QRect place, Args&&... args) {
  auto* widget = new Widget(std::forward<Args>(args)..., parent);
  widget->setObjectName(QString::fromUtf8(name));
  widget->setGeometry(place);
  return widget;
}

QWidget* MakeTab(QTabWidget* nb, const char* name, const char* caption) {
  auto* tab = new QWidget;
  tab->setObjectName(QString::fromUtf8(name));
  nb->addTab(tab, QString::fromUtf8(caption));
  return tab;
}

QToolButton* MakeSpeedButton(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* button = Make<QToolButton>(parent, name, place);
  button->setText(QString::fromUtf8(caption));
  button->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A speed button never takes the focus, so a pending exit of an edit stays pending.
  button->setFocusPolicy(Qt::NoFocus);
  return button;
}

void SetTextColour(QWidget* widget, const QColor& colour) {
  QPalette coloured = widget->palette();
  coloured.setColor(QPalette::Active, QPalette::ButtonText, colour);
  coloured.setColor(QPalette::Inactive, QPalette::ButtonText, colour);
  widget->setPalette(coloured);
}

QGroupBox* MakeGroupBox(QWidget* parent, const char* name, QRect place, const char* caption) {
  return Make<FormGroupBox>(parent, name, place, QString::fromUtf8(caption));
}

// A label that grows to its text, as the form's labels do; place is its size for the form's
// own font.
QLabel* MakeLabel(QWidget* parent, const char* name, QRect place, const char* caption) {
  auto* label = Make<QLabel>(parent, name, place, QString::fromUtf8(caption));
  label->resize(std::max(place.width(), label->sizeHint().width()), place.height());
  return label;
}

}  // namespace

void TMainForm::CreateControls() {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QString::fromUtf8(kMainFormCaption));
  setWindowIcon(AppIcon());
  setFont(FormFont(11));
  move(kLeft, kTop);

  Client = new QWidget(this);
  Client->setObjectName(QStringLiteral("Client"));
  setCentralWidget(Client);
  Client->resize(kClientWidth, kClientHeight);
  // Every control of the form stays whole: the window never gets smaller than the form.
  Client->setMinimumSize(kClientWidth, kClientHeight);

  // The splitter's one-pixel handle is the gap between tree and pages; Qt widens its grip.
  Split = Make<QSplitter>(Client, "Split", QRect(2, 2, 587, 287), Qt::Horizontal);
  Split->setHandleWidth(1);
  Split->setChildrenCollapsible(false);
  TreePane = new QWidget;
  TreePane->setObjectName(QStringLiteral("TreePane"));
  TreePane->resize(175, 287);
  TreePane->setMinimumWidth(kTreeMinWidth);
  Split->addWidget(TreePane);
  StructView = Make<StructTreeWidget>(TreePane, "StructView", QRect(0, 0, 175, 285));
  StructView->setHeaderHidden(true);
  StructView->setColumnCount(1);
  StructView->setIndentation(19);
  StructView->setUniformRowHeights(true);
  // Long node texts scroll sideways rather than being cut short.
  StructView->header()->setStretchLastSection(false);
  StructView->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
  StructView->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // The selection is drawn paler while the keys go elsewhere.
  QPalette treeColours = StructView->palette();
  treeColours.setColor(QPalette::Inactive, QPalette::Highlight,
                       treeColours.color(QPalette::Active, QPalette::Midlight));
  treeColours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                       treeColours.color(QPalette::Active, QPalette::Text));
  StructView->setPalette(treeColours);

  NB = new QTabWidget;
  NB->setObjectName(QStringLiteral("NB"));
  NB->resize(kPagesWidth, kPagesHeight);
  NB->setMinimumSize(kPagesWidth, kPagesHeight);
  Split->addWidget(NB);
  // The pages take what the window grows by; the tree keeps its width.
  Split->setStretchFactor(0, 0);
  Split->setStretchFactor(1, 1);
  Split->setSizes({175, kPagesWidth});
  AtStart = MakeTab(NB, "AtStart", "Commands");
  PGProp = MakeTab(NB, "PGProp", "Details");
  VCode = MakeTab(NB, "VCode", "Code");
  CompProps = MakeTab(NB, "CompProps", "Published Properties");
  rCode = MakeTab(NB, "rCode", "Results...");
  rDiff = MakeTab(NB, "rDiff", "Changes");
  // With a wide font the tabs overflow and the bar shows scroll arrows; like the page
  // control's own arrows they are for the mouse and stay out of the tab order.
  for (QToolButton* arrow : NB->findChildren<QToolButton*>()) arrow->setFocusPolicy(Qt::NoFocus);

  // Commands.
  GroupBox1 = MakeGroupBox(AtStart, "GroupBox1", QRect(0, 4, 385, 81), "New Project");
  Label1 = MakeLabel(GroupBox1, "Label1", QRect(8, 16, 115, 13), "Selected Source Project");
  SrcName = Make<QLabel>(GroupBox1, "SrcName", QRect(14, 28, 367, 19), QStringLiteral("<None>"));
  // A path is shown as it stands, also when it looks like markup.
  SrcName->setTextFormat(Qt::PlainText);
  ScnBtn =
      Make<QPushButton>(GroupBox1, "ScnBtn", QRect(10, 46, 125, 27), QStringLiteral("&Scan Source"));
  SetTextColour(ScnBtn, kNavy);
  // Nothing to scan until a source is selected.
  ScnBtn->setEnabled(false);
  // Between the two buttons, in the tab order too.
  Label4 = MakeLabel(GroupBox1, "Label4", QRect(142, 56, 52, 13), "Code &page");
  CodePageBox = Make<QComboBox>(GroupBox1, "CodePageBox", QRect(198, 52, 98, 21));
  CodePageBox->addItem(QStringLiteral("Form's own"), 0);
  for (const auto& [number, script] : kCodePages)
    CodePageBox->addItem(QString::number(number) + QStringLiteral(" ") + QString::fromUtf8(script),
                         number);
  CodePageBox->setToolTip(QStringLiteral(
      "The code page of the form's ANSI strings, read at the next Scan Source; the form's own "
      "is the one its font names, else 1252"));
  SelSrcBtn = Make<QPushButton>(GroupBox1, "SelSrcBtn", QRect(302, 52, 75, 23),
                                QStringLiteral("Se&lect Source"));

  GroupBox2 = MakeGroupBox(AtStart, "GroupBox2", QRect(0, 88, 385, 61), "Manage Project");
  SpeedButton1 = MakeSpeedButton(GroupBox2, "SpeedButton1", QRect(8, 16, 109, 25), "Save Project");
  SpeedButton2 =
      MakeSpeedButton(GroupBox2, "SpeedButton2", QRect(124, 16, 101, 25), "Load Project");
  NewPrjBtn = MakeSpeedButton(GroupBox2, "NewPrjBtn", QRect(232, 16, 69, 25), "New Project");
  Button1 = Make<QPushButton>(GroupBox2, "Button1", QRect(308, 12, 69, 45), QStringLiteral("E&xit"));

  GroupBox3 = MakeGroupBox(AtStart, "GroupBox3", QRect(4, 160, 381, 93), "Final Excitement");
  Label2 = MakeLabel(GroupBox3, "Label2", QRect(18, 16, 85, 13), "Component &Name");
  cNameEd = Make<QLineEdit>(GroupBox3, "cNameEd", QRect(116, 12, 169, 21));
  Label3 = MakeLabel(GroupBox3, "Label3", QRect(54, 38, 50, 13), "&Unit Name");
  uNameEd = Make<QLineEdit>(GroupBox3, "uNameEd", QRect(116, 36, 169, 21));
  GenBtn = MakeSpeedButton(GroupBox3, "GenBtn", QRect(6, 62, 175, 25), "Generate Component");
  QFont bold = GenBtn->font();
  bold.setPixelSize(13);
  bold.setBold(true);
  GenBtn->setFont(bold);
  SetTextColour(GenBtn, kBlue);
  GenBtn->setEnabled(false);
  SavGenBtn = Make<QPushButton>(GroupBox3, "SavGenBtn", QRect(192, 62, 179, 23),
                                QStringLiteral("Save Generated Fil&e"));
  SavGenBtn->setEnabled(false);
  // Alt and the marked letter reach the edits and the code page too.
  Label2->setBuddy(cNameEd);
  Label3->setBuddy(uNameEd);
  Label4->setBuddy(CodePageBox);

  // Details.
  PropHdr = Make<HeaderControl>(
      PGProp, "PropHdr", QRect(5, 4, 330, 17),
      std::vector<HeaderControl::Section>{{"Property Name", 120}, {"Type", 80}, {"Value", 130}});
  PropGrid = Make<StringGridView>(PGProp, "PropGrid", QRect(4, 24, 332, 233), 111);
  PubPropBtn =
      Make<QPushButton>(PGProp, "PubPropBtn", QRect(348, 24, 53, 21), QStringLiteral("&Publish!"));

  // Code.
  Code = Make<CodeView>(VCode, "Code", QRect(2, 2, 395, 255));

  // Published Properties.
  PubHdr = Make<HeaderControl>(
      CompProps, "PubHdr", QRect(0, 0, 400, 17),
      std::vector<HeaderControl::Section>{
          {"Property Name", 100}, {"Type", 60}, {"Value", 80}, {"Comp", 100}, {"Name", 60}});
  PubGrid = Make<StringGridView>(CompProps, "PubGrid", QRect(0, 16, 402, 209), 66);
  UnPubBtn = Make<QPushButton>(CompProps, "UnPubBtn", QRect(320, 232, 81, 25),
                               QStringLiteral("&UnPublish"));

  // Results.
  resCode = Make<CodeView>(rCode, "resCode", QRect(4, 0, 397, 229));
  resCode->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  resCode->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  RepSum = Make<QLabel>(rCode, "RepSum", QRect(6, 238, 310, 13));
  RepSum->setTextFormat(Qt::PlainText);
  RepBtn = Make<QPushButton>(rCode, "RepBtn", QRect(320, 232, 81, 25), QStringLiteral("Left &out..."));
  RepBtn->setToolTip(QStringLiteral("List what the generated unit leaves out of the form, and why"));
  RepBtn->setEnabled(false);

  // Changes.
  DiffView = Make<CodeView>(rDiff, "DiffView", QRect(4, 0, 397, 229));
  DiffSum = Make<QLabel>(rDiff, "DiffSum", QRect(6, 238, 228, 13));
  DiffSum->setTextFormat(Qt::PlainText);
  PrevDiffBtn =
      Make<QPushButton>(rDiff, "PrevDiffBtn", QRect(238, 232, 81, 25), QStringLiteral("P&revious"));
  NextDiffBtn =
      Make<QPushButton>(rDiff, "NextDiffBtn", QRect(320, 232, 81, 25), QStringLiteral("&Next"));

  NB->setCurrentIndex(0);
  AnchorControls();
}

void TMainForm::AnchorControls() {
  using E = Anchors::Edge;
  auto* client = new Anchors(Client, Client, QSize(kClientWidth, kClientHeight));
  client->Add(Split, E::kAll);
  auto* tree = new Anchors(TreePane, TreePane, QSize(175, 287));
  tree->Add(StructView, E::kAll);
  const QSize pages(kPagesWidth, kPagesHeight);
  // The Commands page stays as drawn; the other pages give what they gain to their grids and
  // code views, and their buttons keep to the right and the bottom.
  auto* details = new Anchors(PGProp, NB, pages);
  details->Add(PropHdr, E::kLeft | E::kTop | E::kRight);
  details->Add(PropGrid, E::kAll);
  details->Add(PubPropBtn, E::kTop | E::kRight);
  auto* code = new Anchors(VCode, NB, pages);
  code->Add(Code, E::kAll);
  auto* published = new Anchors(CompProps, NB, pages);
  published->Add(PubHdr, E::kLeft | E::kTop | E::kRight);
  published->Add(PubGrid, E::kAll);
  published->Add(UnPubBtn, E::kRight | E::kBottom);
  auto* results = new Anchors(rCode, NB, pages);
  results->Add(resCode, E::kAll);
  results->Add(RepSum, E::kLeft | E::kRight | E::kBottom);
  results->Add(RepBtn, E::kRight | E::kBottom);
  auto* changes = new Anchors(rDiff, NB, pages);
  changes->Add(DiffView, E::kAll);
  changes->Add(DiffSum, E::kLeft | E::kRight | E::kBottom);
  changes->Add(PrevDiffBtn, E::kRight | E::kBottom);
  changes->Add(NextDiffBtn, E::kRight | E::kBottom);
  // The last column takes what its header gains; the sections fill the headers exactly as
  // drawn, so nothing changes at the form's size.
  for (HeaderControl* header : {PropHdr, PubHdr}) header->setStretchLastSection(true);
}

}  // namespace pw
