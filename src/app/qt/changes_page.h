#pragma once
// The Changes page: the generated unit against the form's unit, line by line, with a summary
// and Previous/Next (Shift+F7, F7) to jump between the changes. The listing is worked out when
// the page is in sight, once per change of either unit, off the window's thread when long.

#include <QObject>
#include <functional>
#include <memory>
#include <string>

#include "app/code_document.h"

class QLabel;
class QPushButton;
class QTabWidget;

namespace pw {

class CodeView;
class MainWindowModel;

class ChangesPage : public QObject {
  Q_OBJECT

 public:
  struct Controls {
    QTabWidget* nb;
    QWidget* page;
    CodeView* view;
    QLabel* summary;
    QPushButton* previous;
    QPushButton* next;
  };
  // Runs work that prepares a listing of so many lines, which reads the model and nothing else.
  using Preparer = std::function<void(const std::string& what, std::size_t lines,
                                      const std::function<void()>& work)>;
  ChangesPage(const MainWindowModel& model, Controls controls, Preparer prepare,
              QObject* parent = nullptr);

  // The documents of the Code and Results pages, which show the model's two line lists.
  void UnitsChanged(std::shared_ptr<const UnitDocument> source,
                    std::shared_ptr<const UnitDocument> result);
  const ChangesDocument* Listing() const { return listing_.get(); }

  void JumpNext();
  void JumpPrevious();

 private:
  void RefreshIfShown();

  const MainWindowModel& model_;
  Controls c_;
  Preparer prepare_;
  std::shared_ptr<const UnitDocument> source_;
  std::shared_ptr<const UnitDocument> result_;
  std::shared_ptr<const ChangesDocument> listing_;
  bool stale_ = true;
};

}  // namespace pw
