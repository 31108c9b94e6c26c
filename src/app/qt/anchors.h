#pragma once
// Anchored controls: each keeps its distance to the edges it is anchored to while its parent
// grows, measured against a reference widget's design size, so the layout of the form stands
// exactly as drawn at that size.

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

namespace pw {

class Anchors : public QObject {
  Q_OBJECT

 public:
  enum Edge { kLeft = 1, kTop = 2, kRight = 4, kBottom = 8, kAll = 15 };

  // parent: whose controls move; reference: the widget whose growth beyond designSize they
  // follow (the parent itself, or the page control around a page).
  Anchors(QWidget* parent, QWidget* reference, QSize designSize);

  // Anchors control at its present place, which is its place at the design size. A control
  // anchored to neither left nor right keeps its place (as one anchored left).
  void Add(QWidget* control, int edges);
  // Places the controls for the reference's present size.
  void Apply();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Anchored {
    QWidget* control;
    QRect design;
    int edges;
  };
  QWidget* parent_;
  QWidget* reference_;
  QSize designSize_;
  std::vector<Anchored> controls_;
};

}  // namespace pw
