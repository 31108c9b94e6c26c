#include "app/qt/code_view.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QThread>
#include <array>

#include "app/qt/code_find_bar.h"

namespace pw {

namespace {

QFont CodeFont() {
  QFont font;
  font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                    QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  font.setPixelSize(12);
  return font;
}

std::size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead >> 5) == 0x6) return 2;
  if ((lead >> 4) == 0xE) return 3;
  return 4;
}

// Walks a UTF-8 line from its start, counting UTF-16 units: a view's rows are valid UTF-8 and
// a block's text is the row converted.
class Utf16Walk {
 public:
  explicit Utf16Walk(std::string_view line) : line_(line) {}
  // The UTF-16 index of a byte offset at or after the last one asked for.
  int ToByte(std::size_t target) {
    while (byte_ < target && byte_ < line_.size()) Step();
    return units_;
  }
  // The byte offset of a UTF-16 index at or after the last one asked for.
  std::size_t ToUnit(int target) {
    while (units_ < target && byte_ < line_.size()) Step();
    return byte_;
  }

 private:
  void Step() {
    std::size_t length = Utf8Length(static_cast<unsigned char>(line_[byte_]));
    byte_ += length;
    units_ += length == 4 ? 2 : 1;
  }
  std::string_view line_;
  std::size_t byte_ = 0;
  int units_ = 0;
};

}  // namespace

// The line numbers at the view's left edge, painted by the view.
class CodeGutter : public QWidget {
 public:
  explicit CodeGutter(CodeView* view) : QWidget(view), view_(view) {
    setObjectName(QStringLiteral("Gutter"));
  }

 protected:
  void paintEvent(QPaintEvent* event) override { view_->PaintGutter(event, this); }

 private:
  CodeView* view_;
};

CodeView::CodeView(QWidget* parent) : QPlainTextEdit(parent) {
  setReadOnly(true);
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setUndoRedoEnabled(false);
  setLineWrapMode(QPlainTextEdit::NoWrap);
  // Tab moves on to the next control rather than trapping the focus.
  setTabChangesFocus(true);
  setFont(CodeFont());
  setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 8);

  for (CodeColour colour : {CodeColour::Keyword, CodeColour::String, CodeColour::Comment,
                            CodeColour::Directive, CodeColour::Number}) {
    QTextCharFormat& format = formats_[static_cast<std::size_t>(colour)];
    format.setForeground(ColourOf(colour));
    if (colour == CodeColour::Keyword) format.setFontWeight(QFont::Bold);
    if (colour == CodeColour::Comment) format.setFontItalic(true);
  }
  gutter_ = new CodeGutter(this);
  findBar_ = new CodeFindBar(this);
  goToBar_ = new GoToLineBar(this);
  findBar_->setFont(parent ? parent->font() : QFont());
  goToBar_->setFont(findBar_->font());
  findBar_->hide();
  goToBar_->hide();

  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    if (dy)
      gutter_->scroll(0, dy);
    else
      gutter_->update(0, rect.y(), gutter_->width(), rect.height());
  });
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
    viewport()->update();
    gutter_->update();
  });
  connect(findBar_, &CodeFindBar::textEdited, this, &CodeView::FindTextEdited);
  connect(findBar_, &CodeFindBar::findNext, this, &CodeView::FindNext);
  connect(findBar_, &CodeFindBar::findPrevious, this, &CodeView::FindPrevious);
  connect(findBar_, &CodeFindBar::closed, this, &CodeView::CloseBars);
  connect(goToBar_, &GoToLineBar::entered, this, &CodeView::GoToLineEntered);
  connect(goToBar_, &GoToLineBar::closed, this, &CodeView::CloseBars);

  const struct {
    QKeySequence keys;
    void (CodeView::*run)();
  } keys[] = {{QKeySequence(Qt::CTRL | Qt::Key_F), &CodeView::OpenFind},
              {QKeySequence(Qt::Key_F3), nullptr},
              {QKeySequence(Qt::SHIFT | Qt::Key_F3), nullptr},
              {QKeySequence(Qt::CTRL | Qt::Key_G), &CodeView::OpenGoToLine}};
  for (const auto& key : keys) {
    auto* shortcut = new QShortcut(key.keys, this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    if (key.run)
      connect(shortcut, &QShortcut::activated, this, key.run);
    else if (key.keys == QKeySequence(Qt::Key_F3))
      connect(shortcut, &QShortcut::activated, this, [this] { FindNext(); });
    else
      connect(shortcut, &QShortcut::activated, this, [this] { FindPrevious(); });
  }
  UpdateMargins();
}

CodeView::~CodeView() = default;

QColor CodeView::ColourOf(CodeColour colour) {
  switch (colour) {
    case CodeColour::Keyword:
      return QColor(0, 0, 160);
    case CodeColour::String:
      return QColor(163, 21, 21);
    case CodeColour::Comment:
      return QColor(0, 112, 0);
    case CodeColour::Directive:
      return QColor(0, 120, 140);
    case CodeColour::Number:
      return QColor(128, 0, 128);
  }
  return QColor();
}

QColor CodeView::BackgroundOf(LineMark mark) {
  switch (mark) {
    case LineMark::None:
      return QColor();
    case LineMark::Added:
      return QColor(212, 244, 212);
    case LineMark::Removed:
      return QColor(250, 214, 214);
    case LineMark::ChangedFrom:
      return QColor(250, 230, 196);
    case LineMark::ChangedTo:
      return QColor(234, 240, 190);
  }
  return QColor();
}

void CodeView::SetDocument(std::shared_ptr<const CodeDocument> shown) {
  std::unique_ptr<QTextDocument> text = LayOut(shown.get(), TextSettings());
  SetDocument(std::move(shown), std::move(text));
}

CodeTextSettings CodeView::TextSettings() const {
  return {font(), document()->defaultTextOption(), thread()};
}

std::unique_ptr<QTextDocument> CodeView::LayOut(const CodeDocument* shown,
                                                const CodeTextSettings& settings) {
  std::string joined;
  if (shown) {
    std::size_t size = 0;
    for (std::string_view line : shown->Rows()) size += line.size() + 1;
    joined.reserve(size);
    bool first = true;
    for (std::string_view line : shown->Rows()) {
      if (!first) joined += '\n';
      joined += line;
      first = false;
    }
  }
  auto text = std::make_unique<QTextDocument>();
  text->setUndoRedoEnabled(false);
  text->setDefaultFont(settings.font);
  text->setDefaultTextOption(settings.option);
  text->setPlainText(QString::fromUtf8(joined.data(), static_cast<qsizetype>(joined.size())));
  // Only the thread an object lives in can hand it on.
  if (settings.owner && settings.owner != QThread::currentThread())
    text->moveToThread(settings.owner);
  return text;
}

void CodeView::SetDocument(std::shared_ptr<const CodeDocument> shown,
                           std::unique_ptr<QTextDocument> text) {
  // A new generation keeps the place the user was looking at.
  const int scrolled = verticalScrollBar()->value();
  const int row = CurrentRow();
  document_ = std::move(shown);
  if (!text) text = LayOut(document_.get(), TextSettings());
  text->setDocumentLayout(new QPlainTextDocumentLayout(text.get()));
  text->setParent(this);
  // The first text belongs to the editor, which deletes it; later ones are the view's.
  QTextDocument* previous = document()->parent() == this ? document() : nullptr;
  setDocument(text.release());
  delete previous;
  goToBar_->SetLastLine(document_ ? document_->LastLineNumber() : 0);
  UpdateMargins();
  if (row > 0 && row < blockCount()) {
    QTextCursor cursor(document()->findBlockByNumber(row));
    setTextCursor(cursor);
  }
  verticalScrollBar()->setValue(scrolled);
}

int CodeView::CurrentRow() const { return textCursor().blockNumber(); }

void CodeView::GoToRow(std::size_t row) {
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(row));
  if (!block.isValid()) return;
  setTextCursor(QTextCursor(block));
  centerCursor();
}

int CodeView::GutterWidth() const {
  const std::size_t digits = document_ ? document_->GutterWidth() : 1;
  return fontMetrics().horizontalAdvance(QLatin1Char('9')) * static_cast<int>(digits) + 10;
}

void CodeView::UpdateMargins() {
  int bar = 0;
  if (findBar_->isVisibleTo(this)) bar = findBar_->sizeHint().height();
  if (goToBar_->isVisibleTo(this)) bar = goToBar_->sizeHint().height();
  setViewportMargins(GutterWidth(), 0, 0, bar);
  PlaceBars();
}

void CodeView::PlaceBars() {
  const QRect contents = contentsRect();
  const QRect text = viewport()->geometry();
  gutter_->setGeometry(contents.left(), text.top(), GutterWidth(), text.height());
  for (QWidget* bar : {static_cast<QWidget*>(findBar_), static_cast<QWidget*>(goToBar_)})
    bar->setGeometry(contents.left(), text.bottom() + 1, text.right() + 1 - contents.left(),
                     bar->sizeHint().height());
}

void CodeView::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  PlaceBars();
}

void CodeView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && (findBar_->isVisible() || goToBar_->isVisible())) {
    CloseBars();
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// Rows get their colours when they first come into sight: colouring a whole unit of
// hundreds of thousands of lines up front would hold the window up.
void CodeView::ColourVisibleRows() {
  if (!document_) return;
  const int bottom = viewport()->height();
  const QPointF offset = contentOffset();
  constexpr int kColoured = 1;
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    if (blockBoundingGeometry(block).translated(offset).top() > bottom) break;
    const auto row = static_cast<std::size_t>(block.blockNumber());
    if (block.userState() == kColoured || row >= document_->Rows().size()) continue;
    block.setUserState(kColoured);
    QList<QTextLayout::FormatRange> ranges;
    Utf16Walk walk(document_->Rows()[row]);
    for (const ColourSpan& span : document_->Colours(row)) {
      const int start = walk.ToByte(span.start);
      const int end = walk.ToByte(span.start + span.length);
      ranges.push_back({start, end - start, formats_[static_cast<std::size_t>(span.colour)]});
    }
    if (ranges.isEmpty()) continue;
    block.layout()->setFormats(ranges);
    document()->markContentsDirty(block.position(), block.length());
  }
}

void CodeView::paintEvent(QPaintEvent* event) {
  ColourVisibleRows();
  const QRect area = event->rect();
  const int current = CurrentRow();
  QRectF currentRect;
  {
    QPainter painter(viewport());
    const QPointF offset = contentOffset();
    for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
      const QRectF r = blockBoundingGeometry(block).translated(offset);
      if (r.top() > area.bottom()) break;
      const QRectF line(0, r.top(), viewport()->width(), r.height());
      const LineMark mark =
          document_ && static_cast<std::size_t>(block.blockNumber()) < document_->Rows().size()
              ? document_->Mark(block.blockNumber())
              : LineMark::None;
      if (mark != LineMark::None)
        painter.fillRect(line, BackgroundOf(mark));
      else if (block.blockNumber() == current)
        painter.fillRect(line, QColor(236, 242, 252));
      if (block.blockNumber() == current) currentRect = line;
    }
  }
  QPlainTextEdit::paintEvent(event);
  if (!currentRect.isNull()) {
    QPainter painter(viewport());
    painter.setPen(QColor(170, 182, 214));
    painter.drawRect(currentRect.adjusted(0, 0, -1, -1));
  }
}

void CodeView::PaintGutter(QPaintEvent* event, QWidget* gutter) {
  QPainter painter(gutter);
  painter.fillRect(event->rect(), QColor(240, 240, 240));
  QTextBlock block = firstVisibleBlock();
  const QPointF offset = contentOffset();
  const int current = CurrentRow();
  const int height = fontMetrics().height();
  for (; block.isValid(); block = block.next()) {
    const QRectF r = blockBoundingGeometry(block).translated(offset);
    if (r.top() > event->rect().bottom()) break;
    if (r.bottom() < event->rect().top()) continue;
    const auto row = static_cast<std::size_t>(block.blockNumber());
    const QString text = document_ && row < document_->Rows().size()
                             ? QString::fromStdString(document_->Gutter(row))
                             : QString::number(row + 1);
    const LineMark mark =
        document_ && row < document_->Rows().size() ? document_->Mark(row) : LineMark::None;
    if (mark != LineMark::None)
      painter.fillRect(QRectF(0, r.top(), gutter->width(), r.height()), BackgroundOf(mark));
    painter.setPen(block.blockNumber() == current ? QColor(0, 0, 0) : QColor(128, 128, 128));
    painter.drawText(QRectF(0, r.top(), gutter->width() - 5, height), Qt::AlignRight, text);
  }
}

TextPosition CodeView::PositionOf(int cursorPosition) const {
  QTextBlock block = document()->findBlock(cursorPosition);
  const auto row = static_cast<std::size_t>(std::max(0, block.blockNumber()));
  if (!document_ || row >= document_->Rows().size()) return {};
  Utf16Walk walk(document_->Rows()[row]);
  return {row, walk.ToUnit(cursorPosition - block.position())};
}

int CodeView::CursorPositionOf(TextPosition at) const {
  QTextBlock block = document()->findBlockByNumber(static_cast<int>(at.line));
  if (!block.isValid() || !document_) return 0;
  Utf16Walk walk(document_->Rows()[at.line]);
  return block.position() + walk.ToByte(at.column);
}

void CodeView::OpenFind() {
  goToBar_->hide();
  const QString selected = textCursor().selectedText();
  if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
    findBar_->FindEd->setText(selected);
  findBar_->show();
  UpdateMargins();
  findBar_->FindEd->setFocus(Qt::ShortcutFocusReason);
  findBar_->FindEd->selectAll();
}

void CodeView::OpenGoToLine() {
  findBar_->hide();
  goToBar_->StatusLbl->clear();
  goToBar_->show();
  UpdateMargins();
  goToBar_->LineEd->setFocus(Qt::ShortcutFocusReason);
  goToBar_->LineEd->selectAll();
}

void CodeView::CloseBars() {
  const bool hadFocus =
      findBar_->isAncestorOf(focusWidget()) || goToBar_->isAncestorOf(focusWidget());
  findBar_->hide();
  goToBar_->hide();
  UpdateMargins();
  if (hadFocus || !hasFocus()) setFocus(Qt::OtherFocusReason);
}

bool CodeView::FindNext() {
  if (findBar_->FindEd->text().isEmpty()) {
    OpenFind();
    return false;
  }
  return Find(true, false);
}

bool CodeView::FindPrevious() {
  if (findBar_->FindEd->text().isEmpty()) {
    OpenFind();
    return false;
  }
  return Find(false, false);
}

// Typing more of the text keeps the match where it was while it still fits.
void CodeView::FindTextEdited() { Find(true, true); }

bool CodeView::Find(bool forward, bool fromSelectionStart) {
  const QString needle = findBar_->FindEd->text();
  TextFinder finder(needle.toStdString(),
                    {findBar_->MatchCaseBox->isChecked(), findBar_->WholeWordBox->isChecked()});
  const QTextCursor cursor = textCursor();
  const int from = forward && !fromSelectionStart ? cursor.selectionEnd() : cursor.selectionStart();
  std::optional<TextMatch> match;
  if (document_ && !needle.isEmpty())
    match = finder.Find(document_->Rows(), PositionOf(from), forward);
  if (match) {
    QTextCursor selection = textCursor();
    selection.setPosition(CursorPositionOf(match->at));
    selection.setPosition(CursorPositionOf({match->at.line, match->at.column + match->length}),
                          QTextCursor::KeepAnchor);
    setTextCursor(selection);
    centerCursor();
  }
  ShowFindStatus(match, finder);
  return match.has_value();
}

void CodeView::ShowFindStatus(const std::optional<TextMatch>& match, const TextFinder& finder) {
  QLabel* status = findBar_->StatusLbl;
  if (findBar_->FindEd->text().isEmpty() || !document_) {
    status->clear();
    return;
  }
  if (!match) {
    status->setText(tr("Not found"));
    return;
  }
  const std::vector<std::string_view>& rows = document_->Rows();
  std::size_t index = 1;
  for (std::size_t row = 0; row < match->at.line; ++row)
    index += finder.MatchesIn(rows[row]).size();
  for (std::size_t at : finder.MatchesIn(rows[match->at.line]))
    if (at < match->at.column) ++index;
  status->setText(tr("%1 of %2").arg(index).arg(finder.Count(rows)));
}

void CodeView::GoToLineEntered() {
  const QString typed = goToBar_->LineEd->text().trimmed();
  bool ok = false;
  const qulonglong number = typed.toULongLong(&ok);
  std::optional<std::size_t> row;
  if (ok && document_) row = document_->RowOfLine(number);
  if (!row) {
    goToBar_->StatusLbl->setText(tr("No line %1").arg(typed));
    return;
  }
  CloseBars();
  GoToRow(*row);
}

}  // namespace pw
