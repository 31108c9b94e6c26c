#include "app/qt/changes_page.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTextDocument>

#include "app/main_window_model.h"
#include "app/qt/code_view.h"

namespace pw {

ChangesPage::ChangesPage(const MainWindowModel& model, Controls controls, Preparer prepare,
                         QObject* parent)
    : QObject(parent), model_(model), c_(controls), prepare_(std::move(prepare)) {
  c_.view->setPlaceholderText(tr("Generate the component to see what it changes."));
  c_.previous->setToolTip(tr("Previous change (Shift+F7)"));
  c_.next->setToolTip(tr("Next change (F7)"));
  connect(c_.previous, &QPushButton::clicked, this, &ChangesPage::JumpPrevious);
  connect(c_.next, &QPushButton::clicked, this, &ChangesPage::JumpNext);
  for (auto [keys, jump] :
       {std::pair{QKeySequence(Qt::Key_F7), &ChangesPage::JumpNext},
        std::pair{QKeySequence(Qt::SHIFT | Qt::Key_F7), &ChangesPage::JumpPrevious}}) {
    auto* shortcut = new QShortcut(keys, c_.page);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, jump);
  }
  connect(c_.nb, &QTabWidget::currentChanged, this, [this] { RefreshIfShown(); });
  c_.previous->setEnabled(false);
  c_.next->setEnabled(false);
}

void ChangesPage::UnitsChanged(std::shared_ptr<const UnitDocument> source,
                               std::shared_ptr<const UnitDocument> result) {
  source_ = std::move(source);
  result_ = std::move(result);
  stale_ = true;
  RefreshIfShown();
}

void ChangesPage::RefreshIfShown() {
  if (!stale_ || c_.nb->currentWidget() != c_.page || !source_ || !result_) return;
  stale_ = false;
  listing_.reset();
  std::unique_ptr<QTextDocument> text;
  if (model_.ResultGenerated()) {
    const CodeTextSettings settings = c_.view->TextSettings();
    std::shared_ptr<const ChangesDocument> listing;
    auto work = [&] {
      auto compared = std::make_shared<ChangesDocument>(source_, model_.SourceLines(), result_,
                                                        model_.ResultLines());
      text = CodeView::LayOut(compared.get(), settings);
      listing = std::move(compared);
    };
    const std::size_t lines = model_.SourceLines().size() + model_.ResultLines().size();
    if (prepare_)
      prepare_("Comparing the units", lines, work);
    else
      work();
    listing_ = std::move(listing);
  }
  c_.view->SetDocument(listing_, std::move(text));
  const bool any = listing_ && !listing_->ChangeStarts().empty();
  c_.previous->setEnabled(any);
  c_.next->setEnabled(any);
  if (!listing_)
    c_.summary->clear();
  else if (!any)
    c_.summary->setText(tr("No changes"));
  else
    c_.summary->setText(tr("%1 added, %2 removed, %3 changed")
                            .arg(listing_->Added())
                            .arg(listing_->Removed())
                            .arg(listing_->Changed()));
}

// Both jumps go round: after the last change comes the first.
void ChangesPage::JumpNext() {
  if (!listing_ || listing_->ChangeStarts().empty()) return;
  const auto row = static_cast<std::size_t>(c_.view->CurrentRow());
  c_.view->GoToRow(listing_->NextChange(row).value_or(listing_->ChangeStarts().front()));
}

void ChangesPage::JumpPrevious() {
  if (!listing_ || listing_->ChangeStarts().empty()) return;
  const auto row = static_cast<std::size_t>(c_.view->CurrentRow());
  c_.view->GoToRow(listing_->PreviousChange(row).value_or(listing_->ChangeStarts().back()));
}

}  // namespace pw
