// The welcome box and the readme viewer: their layout, the welcome box at the main window's
// first showing only, and "View Readme" with and without a readme in the current directory or
// among the shipped data.

#include "app/qt/about_box.h"

#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/qt/app_icon.h"
#include "app/qt/main_form.h"
#include "app/qt/vw_box.h"
#include "gui_test_support.h"

namespace pw {

class AboutBoxTest : public QObject {
  Q_OBJECT

 private slots:
  void labels_data();
  void labels();
  void boxIsFixedWithOkFocusedAndViewReadmeDefault();
  void iconFilesKeepTheWindowsDesign();
  void welcomeBoxAtFirstShowingOnly();
  void viewReadmeWithoutFileReportsAndStaysOpen();
  void viewReadmeShowsFileFillingTheViewer();
  void viewReadmeReloadsTheFile();
  void viewReadmePrefersTheCurrentDirectoryToTheShippedOne();
};

void AboutBoxTest::labels_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QRect>("place");
  QTest::newRow("Label1") << "Panelwright" << QRect(44, 4, 217, 16);
  QTest::newRow("Label4") << "Delphi2 edition" << QRect(44, 20, 217, 16);
  // The build's version, "0.9 Beta" today.
  QTest::newRow("VerLbl") << "Version " PANELWRIGHT_VERSION_TEXT " " << QRect(44, 40, 217, 16);
  QTest::newRow("Label3") << QString() << QRect(4, 60, 309, 16);
  QTest::newRow("Label5") << QString() << QRect(4, 80, 309, 16);
  QTest::newRow("OKBtn") << "OK" << QRect(207, 106, 75, 25);
  QTest::newRow("Button1") << "View Readme" << QRect(15, 106, 94, 25);
  QTest::newRow("Image1") << QString() << QRect(0, 4, 41, 41);
}

void AboutBoxTest::labels() {
  QFETCH(QString, text);
  QFETCH(QRect, place);
  test::ScriptedDialogs dialogs;
  TAboutBox box(dialogs);
  auto* control = box.findChild<QWidget*>(QString::fromUtf8(QTest::currentDataTag()));
  QVERIFY(control);
  QCOMPARE(control->geometry(), place);
  QString shown;
  if (auto* label = qobject_cast<QLabel*>(control)) {
    shown = label->text();
    if (label != box.Image1) QCOMPARE(label->alignment(), Qt::AlignCenter);
  } else {
    shown = qobject_cast<QPushButton*>(control)->text();
  }
  if (text.isEmpty())
    QVERIFY(control == box.Image1 ? !box.Image1->pixmap().isNull() : !shown.isEmpty());
  else
    QCOMPARE(shown, text);
}

void AboutBoxTest::boxIsFixedWithOkFocusedAndViewReadmeDefault() {
  test::ScriptedDialogs dialogs;
  TAboutBox box(dialogs);
  QCOMPARE(box.windowTitle(), QStringLiteral("Welcome..."));
  QCOMPARE(box.size(), QSize(313, 135));
  QCOMPARE(box.minimumSize(), box.maximumSize());
  QCOMPARE(box.Image1->pixmap().size(), QSize(32, 32));
  QVERIFY(box.Button1->isDefault());
  QVERIFY(!box.OKBtn->isDefault());
  QCOMPARE(box.OKBtn->nextInFocusChain(), box.Button1);
  box.show();
  QVERIFY(QTest::qWaitForWindowActive(&box));
  QCOMPARE(QApplication::focusWidget(), box.OKBtn);
  QTest::mouseClick(box.OKBtn, Qt::LeftButton);
  QVERIFY(!box.isVisible());
  QCOMPARE(box.result(), int(QDialog::Accepted));
}

void AboutBoxTest::iconFilesKeepTheWindowsDesign() {
  test::ScriptedDialogs dialogs;
  const QImage design = TAboutBox(dialogs).Image1->pixmap().toImage().convertToFormat(
      QImage::Format_ARGB32);
  QCOMPARE(design.size(), QSize(32, 32));
  // Whole multiples repeat each pixel; the rest are scaled, and keep the panel's frame.
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
    QImage image = AppIconImage(size);
    QCOMPARE(image.size(), QSize(size, size));
    if (size % 32 == 0) {
      int scale = size / 32;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          if (image.pixel(x, y) != design.pixel(x / scale, y / scale))
            QFAIL(qPrintable(QStringLiteral("%1 px: pixel %2,%3").arg(size).arg(x).arg(y)));
    }
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
  }
  // The SVG's rectangles, painted in their order on its 32 x 32 grid, give the same picture.
  QString svg = AppIconSvg();
  QVERIFY(svg.contains(QStringLiteral("viewBox=\"0 0 32 32\"")));
  QImage painted(32, 32, QImage::Format_ARGB32);
  painted.fill(Qt::transparent);
  QPainter painter(&painted);
  static const QRegularExpression rect(
      QStringLiteral("<rect x=\"(\\d+)\" y=\"(\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" "
                     "fill=\"(#[0-9a-f]{6})\"/>"));
  int rects = 0;
  for (const QRegularExpressionMatch& m : rect.globalMatch(svg)) {
    painter.fillRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(),
                     m.captured(4).toInt(), QColor(m.captured(5)));
    ++rects;
  }
  painter.end();
  QCOMPARE(svg.count(QStringLiteral("<rect")), rects);
  QCOMPARE(painted, design);
}

void AboutBoxTest::welcomeBoxAtFirstShowingOnly() {
  test::ScriptedDialogs dialogs;
  TMainForm form(test::ShippedEnvironment(), dialogs);
  auto* box = new TAboutBox(dialogs, &form);
  form.SetAboutBox(box);
  QVERIFY(form.Model().FirstShow());
  bool mainShownBehind = false;
  bool opened = test::WhileShowing(form, [&](QWidget* modal) {
    QCOMPARE(modal, box);
    mainShownBehind = form.isVisible();
    QTest::mouseClick(box->OKBtn, Qt::LeftButton);
  });
  QVERIFY(opened);
  QVERIFY(mainShownBehind);
  QVERIFY(!form.Model().FirstShow());
  form.hide();
  opened = test::WhileShowing(form, [&](QWidget* modal) { modal->close(); });
  QVERIFY(!opened);
}

void AboutBoxTest::viewReadmeWithoutFileReportsAndStaysOpen() {
  test::ScriptedDialogs dialogs;
  QTemporaryDir empty;
  test::ScopedCurrentDir inEmpty(empty.path());
  TAboutBox box(dialogs);
  TVwBox viewer(test::ShippedEnvironment(empty.path()));
  box.SetViewer(&viewer);
  viewer.View->setPlainText(QStringLiteral("earlier"));
  viewer.setWindowTitle(QStringLiteral("before"));
  box.show();
  QVERIFY(QTest::qWaitForWindowExposed(&box));
  bool opened = test::WhileModal([&] { QTest::mouseClick(box.Button1, Qt::LeftButton); },
                                 [&](QWidget* modal) { modal->close(); });
  QVERIFY(!opened);
  QCOMPARE(dialogs.reports.size(), std::size_t(1));
  QCOMPARE(dialogs.reports[0].caption, QStringLiteral("Panelwright"));
  QCOMPARE(dialogs.reports[0].text, QStringLiteral("Cannot open file readme.txt."));
  QCOMPARE(viewer.View->toPlainText(), QStringLiteral("earlier"));
  QCOMPARE(viewer.windowTitle(), QStringLiteral("before"));
  QVERIFY(box.isVisible());
}

void AboutBoxTest::viewReadmeShowsFileFillingTheViewer() {
  QTemporaryDir dir;
  // CR LF, LF and a lone CR each end a line; the bytes are Windows-1252.
  test::WriteBytes(dir.filePath("readme.txt"), "First\r\nSecond\nCaf\xE9\rLast");
  test::ScopedCurrentDir inDir(dir.path());
  test::ScriptedDialogs dialogs;
  TAboutBox box(dialogs);
  TVwBox viewer(test::ShippedEnvironment());
  box.SetViewer(&viewer);
  box.show();
  QString text;
  QString caption;
  QRect viewPlace;
  QSize client;
  QRect resizedPlace;
  QSize resizedClient;
  bool opened = test::WhileModal([&] { QTest::mouseClick(box.Button1, Qt::LeftButton); },
                                 [&](QWidget* modal) {
                                   QCOMPARE(modal, &viewer);
                                   text = viewer.View->toPlainText();
                                   caption = viewer.windowTitle();
                                   viewPlace = viewer.View->geometry();
                                   client = viewer.size();
                                   viewer.resize(300, 120);
                                   resizedClient = viewer.size();
                                   resizedPlace = viewer.View->geometry();
                                   viewer.close();
                                 });
  QVERIFY(opened);
  QCOMPARE(text, QString::fromUtf8("First\nSecond\nCaf\u00e9\nLast"));
  QCOMPARE(caption, QStringLiteral("Readme.Txt"));
  QCOMPARE(viewPlace, QRect(QPoint(0, 0), client));
  QCOMPARE(resizedPlace, QRect(QPoint(0, 0), resizedClient));
  QCOMPARE(viewer.View->lineWrapMode(), QPlainTextEdit::NoWrap);
  QVERIFY(box.isVisible());
}

void AboutBoxTest::viewReadmeReloadsTheFile() {
  QTemporaryDir dir;
  test::WriteBytes(dir.filePath("readme.txt"), "Read me\r\n");
  test::ScopedCurrentDir inDir(dir.path());
  test::ScriptedDialogs dialogs;
  TAboutBox box(dialogs);
  TVwBox viewer(test::ShippedEnvironment());
  box.SetViewer(&viewer);
  box.show();
  auto open = [&](const std::function<void()>& whileOpen) {
    return test::WhileModal([&] { QTest::mouseClick(box.Button1, Qt::LeftButton); },
                            [&](QWidget*) {
                              whileOpen();
                              viewer.close();
                            });
  };
  QVERIFY(open([&] {
    viewer.View->setFocus();
    viewer.View->moveCursor(QTextCursor::End);
    QTest::keyClicks(viewer.View, "typed");
  }));
  QCOMPARE(viewer.View->toPlainText(), QStringLiteral("Read metyped"));
  QString reopened;
  QVERIFY(open([&] { reopened = viewer.View->toPlainText(); }));
  QCOMPARE(reopened, QStringLiteral("Read me"));
}

void AboutBoxTest::viewReadmePrefersTheCurrentDirectoryToTheShippedOne() {
  QTemporaryDir current;
  QTemporaryDir shipped;
  test::WriteBytes(shipped.filePath("readme.txt"), "Shipped\r\n");
  test::ScopedCurrentDir inCurrent(current.path());
  test::ScriptedDialogs dialogs;
  TAboutBox box(dialogs);
  TVwBox viewer(test::ShippedEnvironment(shipped.path()));
  box.SetViewer(&viewer);
  box.show();
  auto shown = [&] {
    QString text;
    bool opened = test::WhileModal([&] { QTest::mouseClick(box.Button1, Qt::LeftButton); },
                                   [&](QWidget*) {
                                     text = viewer.View->toPlainText();
                                     viewer.close();
                                   });
    return opened ? text : QStringLiteral("<not opened>");
  };
  QCOMPARE(shown(), QStringLiteral("Shipped"));
  test::WriteBytes(current.filePath("readme.txt"), "Current\r\n");
  QCOMPARE(shown(), QStringLiteral("Current"));
}

}  // namespace pw

QTEST_MAIN(pw::AboutBoxTest)
#include "about_box_test.moc"
